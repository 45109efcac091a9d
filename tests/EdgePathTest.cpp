// Every type's path on walls, edge lines and corners of its body, from a file: finite numbers
// only in the results, the pages, the export and the file saved; on the cuboids the field just
// off the edge by an independent closed form. The guards themselves: PathGeometryTest.cpp and
// GuardEvaluationTest.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/common/PathGeometry.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/machine2d/MachineInput.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "platform/CRecordingDC.h"
#include "support/CylinderTestSupport.h"
#include "support/DocumentTestSupport.h"
#include "support/MachineTestSupport.h"
#include "support/MagnetPageBench.h"
#include "support/NonFiniteText.h"
#include "support/RegisteredTypes.h"
#include "support/ScriptedUi.h"
#include "support/SectorReference.h"
#include "support/SegmentTestSupport.h"
#include "support/TestMath.h"

namespace {

// The ring Ri 5 (0: solid), Ro 10, h 8 mm, Br 1.2 T of the cylinder families, with the circle
// on its top outer edge (r 10, z 4) and the line in its top face's plane through the axis along
// y (x = 0, y -20 .. 20, z 4): across both walls and both top edges, and for the segments of
// the record example (poles 0..90, 90..120, 200..350 degrees) along the side face at 90 degrees.
template <class Magnet>
Magnet& PutRingOnEdges(CQuelix2EDoc& doc, int nPoles, double dInner) {
  // clang-format off
  return PutCylinder<Magnet>(
      doc, {.dRemanence = 1.2, .dInnerRadius = dInner, .dOuterRadius = 10, .dHeight = 8,
            .dMeasRadius = 10, .dMeasHeight = 4, .dStartX = 0, .dStartY = -20, .dStartZ = 4,
            .dEndX = 0, .dEndY = 20, .dEndZ = 4, .nPoles = nPoles, .nPoints = 1});
  // clang-format on
}

template <class Magnet>
void PutSegmentsOnEdges(CQuelix2EDoc& doc) {
  SetSegmentExamplePoles(PutRingOnEdges<Magnet>(doc, 3, 5));
}

// A sensor body R 10, H 8 with a top bore r 3, depth 2: the circle on the top outer edge, the
// line along x in the top face's plane at y = 0 (where the two poles of the axial sensor meet).
template <class Magnet>
void PutSensorOnEdges(CQuelix2EDoc& doc) {
  Magnet& m = PutRingOnEdges<Magnet>(doc, 2, 0);
  m.m_bVol[0] = 1, m.m_dVolRadius[0] = 3, m.m_dVolHeight[0] = 2;
  m.m_dStartX = -20, m.m_dStartY = 0, m.m_dEndX = 20, m.m_dEndY = 0;
}

// The cuboids: blocks of Ly 6 and Lz 4 about the x axis; the circle r 3 in the top plane z 2
// touches the top edges at x = 0 (a pole boundary), the line runs along the top edge y 3, z 2
// over the pole boundaries and the end corners.
template <class Magnet>
Magnet& PutCuboid(CQuelix2EDoc& doc) {
  auto* m = new Magnet;
  m->m_dRemanence = 1.1, m->m_nDirection = 3;
  m->m_dLengthX = 12, m->m_dLengthY = 6, m->m_dLengthZ = 4;
  m->m_dMeasRadius = 3, m->m_dMeasHeight = 2;
  m->m_dStartX = -12, m->m_dStartY = 3, m->m_dStartZ = 2;
  m->m_dEndX = 12, m->m_dEndY = 3, m->m_dEndZ = 2;
  delete doc.m_pMagnet;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = Magnet::kTypeCode;
  return *m;
}

void PutLinSysOnEdges(CQuelix2EDoc& doc) { PutCuboid<CLinSys>(doc).m_nPoles = 2; }

void PutCubSegOnEdges(CQuelix2EDoc& doc) {
  CCubSeg& m = PutCuboid<CCubSeg>(doc);
  m.m_nPoles = 4;
  const double poles[4][2] = {{-12, -6}, {-5, 1}, {1, 4}, {6.5, 12}};
  for (int i = 1; i <= 4; ++i)
    m.m_aPoleStart[i] = poles[i - 1][0], m.m_aPoleEnd[i] = poles[i - 1][1];
}

void PutCubKitOnEdges(CQuelix2EDoc& doc) {
  CCubKit& m = PutCuboid<CCubKit>(doc);
  m.m_nPoles = 2;
  // Two blocks side by side, the first magnetised along z, the second along y.
  const double blocks[2][9] = {{-6, -3, -2, 6, 6, 4, 1.2, 0, 0}, {0, -3, -2, 6, 6, 4, 1.0, 90, 90}};
  CDoubleArray* tables[9] = {&m.m_aBlockX,  &m.m_aBlockY,     &m.m_aBlockZ,
                             &m.m_aBlockLx, &m.m_aBlockLy,    &m.m_aBlockLz,
                             &m.m_aBlockBr, &m.m_aBlockAlpha, &m.m_aBlockGamma};
  for (int b = 0; b < 2; ++b)
    for (int t = 0; t < 9; ++t) (*tables[t])[b + 1] = blocks[b][t];
}

// The machines (inner rotor, magnet surface at 25 mm, armature at 26 mm): the circle on the
// magnet surface, a chord between two points of the gap that cuts through the magnet.
template <class Machine>
void PutMachineOnEdges(CQuelix2EDoc& doc) {
  auto* m = new Machine;
  SetMachineValues(*m);
  m->m_nPoles = 4;
  m->m_dMeasRadius = 25;
  const double a = 20.0 * kPi / 180.0;
  m->m_dStartX = m->m_dEndX = 25.9 * std::cos(a);
  m->m_dStartY = -25.9 * std::sin(a), m->m_dEndY = 25.9 * std::sin(a);
  delete doc.m_pMagnet;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = Machine::kTypeCode;
}

struct EdgePathCase {
  const char* name;
  int nType;
  void (*put)(CQuelix2EDoc& doc);
  // The circle's and the line's message of a type whose field has no meaning there, else null.
  const char* refusal[2] = {nullptr, nullptr};
};

// Every list and graph page of the document's magnet on its path, through the recording device
// context: no number word that is not finite, no drawn coordinate out of all proportion.
void ExpectFinitePages(CMagnet& m, bool bLinear) {
  static constexpr int kListKinds[] = {0, 1, 2, 3, 7, 9, 11, 13, 19, 20, 21, 22, 28, 29, 30};
  static constexpr int kGraphKinds[] = {4,  5,  6,  8,  10, 12, 14, 15, 16, 17,
                                        18, 23, 24, 25, 26, 27, 31, 32, 33};
  const auto expectFinite = [](const CRecordingDC& dc) {
    for (const DcRecord& r : dc.Records()) {
      if (r.IsText()) {
        EXPECT_FALSE(HoldsNonFiniteNumber(r.text)) << r.text;
        for (const CString& line : r.lines) EXPECT_FALSE(HoldsNonFiniteNumber(line)) << line;
      }
      std::vector<CPoint> points = r.points;
      if (r.type == DcRecord::Type::lineTo) points.insert(points.end(), {r.from, {r.x, r.y}});
      for (const CPoint& p : points) {
        EXPECT_LT(std::abs(p.x), 1000000) << "x";
        EXPECT_LT(std::abs(p.y), 1000000) << "y";
      }
    }
  };
  for (bool bPrint : {false, true}) {
    const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
    for (int nKind : kListKinds) {
      SCOPED_TRACE(testing::Message() << "list " << nKind << (bPrint ? " print" : ""));
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      const int nLast = static_cast<int>(m.m_aResults[0].GetSize()) - 1;
      auto draw = bLinear ? &CMagnet::DrawListLinear : &CMagnet::DrawListCircular;
      (m.*draw)(&dc, nKind, bPrint ? TRUE : FALSE, L.nPageWidth, L.nPageHeight, L.nLeft, L.nRight,
                L.nBottom, L.nTop, L.nLineHeight, 0, nLast);
      expectFinite(dc);
    }
    for (int nKind : kGraphKinds) {
      SCOPED_TRACE(testing::Message() << "graph " << nKind << (bPrint ? " print" : ""));
      int flags[15] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      COLORREF colours[11] = {};
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      const bool bSpectrum = nKind >= 23 && nKind <= 26;
      const double dTo = bSpectrum ? 3.0 : (bLinear ? 40.0 : 360.0);
      if (nKind == 27) {
        m.DrawMotorCharacteristics(&dc, nKind, L.nGraphWidth, L.nGraphHeight, L.nLeft,
                                   L.nLineHeight, L.nBottom, L.nTop, L.nGraphX, L.nGraphY);
      } else {
        auto draw = bLinear ? &CMagnet::DrawGraphLinear : &CMagnet::DrawGraphCircular;
        (m.*draw)(&dc, nKind, flags, colours, 0.0, dTo, L.nGraphWidth, L.nGraphHeight, L.nLeft,
                  L.nLineHeight, L.nBottom, L.nTop, L.nGraphX, L.nGraphY);
      }
      expectFinite(dc);
    }
  }
}

// The abscissa and the field components (the angle arrays mark an undefined angle with 1e39).
void ExpectFiniteResults(const CMagnet& m) {
  for (int a = CMagnet::kAbscissa; a <= CMagnet::kBSum; ++a)
    for (long i = 0; i < m.m_aResults[a].GetSize(); ++i)
      ASSERT_TRUE(std::fabs(m.m_aResults[a][i]) < 1e6)
          << "array " << a << " point " << i << ": " << m.m_aResults[a][i];
}

}  // namespace

TEST(PathGuard, APathFromAFileOnAWallEdgeOrCornerGivesOnlyFiniteNumbersForEveryType) {
  // Each type's magnet with its path on walls, edge lines and corners of its body (the dialogs
  // refuse such paths; a file carries them): saved, opened, computed. Every result, every page
  // and the export hold finite numbers only, and so does the file saved after the computation.
  // The machines, whose field has no meaning outside the air gap, refuse the path with the
  // dialog's message and keep no result.
  // clang-format off
  const EdgePathCase cases[] = {
      {"diametrical", 1, [](CQuelix2EDoc& d) { PutRingOnEdges<CDiZyl>(d, 2, 5); }},
      {"circumferentially multipolar", 2, [](CQuelix2EDoc& d) { PutRingOnEdges<CMuZyl>(d, 4, 5); }},
      {"axially multipolar", 3, [](CQuelix2EDoc& d) { PutRingOnEdges<CAxZyl>(d, 4, 5); }},
      {"laterally multipolar", 4, [](CQuelix2EDoc& d) { PutRingOnEdges<CLaZyl>(d, 4, 5); }},
      {"multipolar cuboid", 5, &PutLinSysOnEdges},
      {"machine 6", 6, &PutMachineOnEdges<CMu2D>,
       {MachineTexts::kMeasOutsideGap, MachineTexts::kPathOutsideGap}},
      {"machine 7", 7, &PutMachineOnEdges<CRad2D>,
       {MachineTexts::kMeasOutsideGap, MachineTexts::kPathOutsideGap}},
      {"radially multipolar", 8, [](CQuelix2EDoc& d) { PutRingOnEdges<CRadZyl>(d, 4, 5); }},
      {"Halbach", 9, [](CQuelix2EDoc& d) { PutRingOnEdges<CHalbach>(d, 4, 5); }},
      {"axial segments", 10, &PutSegmentsOnEdges<CAxSeg>},
      {"segmented cuboid", 11, &PutCubSegOnEdges},
      {"radial segments", 12, &PutSegmentsOnEdges<CRadSeg>},
      {"axially lateral", 13, [](CQuelix2EDoc& d) { PutRingOnEdges<CAlZyl>(d, 4, 5); }},
      {"diametrical sensor", 14, &PutSensorOnEdges<CSensDi>},
      {"axial sensor", 15, &PutSensorOnEdges<CSensAx>},
      {"axial-lateral sensor", 16, &PutSensorOnEdges<CSensAl>},
      {"segments", 17, &PutSegmentsOnEdges<CMSeg>},
      {"cuboid kit", 18, &PutCubKitOnEdges},
  };
  // clang-format on
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      registered_types::CodesOf(cases, &EdgePathCase::nType)));
  TempFolder folder;
  for (const EdgePathCase& c : cases) {
    for (int nPathType : {1, 0}) {
      SCOPED_TRACE(testing::Message()
                   << c.nType << " " << c.name << (nPathType ? " circle" : " line"));
      const std::string path = folder.File("edges.qlx");
      {
        CQuelix2EDoc made{CQuelix2EDoc::NoPersonalData{}};
        ScopedActiveDocument active(&made);
        c.put(made);
        ASSERT_EQ(made.m_nMagnetType, c.nType);
        made.m_nPathType = nPathType;
        made.m_nResultCsys = 1;
        made.m_dAccuracy = 1e-4;
        made.m_nPathPoints = nPathType ? 24 : 48;
        made.m_pMagnet->m_nPoints = made.m_nPathPoints;
        made.m_pMagnet->ResetResults();
        ASSERT_TRUE(made.OnSaveDocument(FilePath(path)));
      }
      CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
      ScopedActiveDocument active(&doc);
      ASSERT_TRUE(doc.OnOpenDocument(FilePath(path)));
      ScriptedUi ui;
      doc.OnStartComputation();
      CMagnet& m = *doc.m_pMagnet;
      const char* refusal = c.refusal[nPathType == 1 ? 0 : 1];
      if (refusal != nullptr) {
        EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{refusal});
      } else {
        // Values at the work bound (on an edge the field grows like the log of the distance)
        // are told, nothing else.
        EXPECT_GT(m.m_aResults[CMagnet::kBSum].GetSize(), 20);
        EXPECT_LE(ui.MessageTexts().size(), 1u);
        for (const CString& text : ui.MessageTexts())
          EXPECT_TRUE(std::regex_match(std::string(text),
                                       std::regex("Attention, [0-9]+ field values? did not "
                                                  "reach the requested accuracy !")))
              << text;
      }
      ExpectFiniteResults(m);
      ExpectFinitePages(m, nPathType == 0);
      for (bool bAngles : {false, true})
        EXPECT_FALSE(HoldsNonFiniteNumber(doc.ExportText(bAngles)));
      const std::string saved = folder.File("computed.qlx");
      ASSERT_TRUE(doc.OnSaveDocument(FilePath(saved)));
      CQuelix2EDoc reopened{CQuelix2EDoc::NoPersonalData{}};
      ASSERT_TRUE(reopened.OnOpenDocument(FilePath(saved)));
      ExpectFiniteResults(*reopened.m_pMagnet);
    }
  }
}

TEST(PathGuard, GuardedValuesOnACuboidsEdgeAreTheFieldJustOffIt) {
  // The one block |x| <= 6, |y| <= 3, |z| <= 2 along z as each cuboid type holds it, measured
  // along its top edge y = 3, z = 2 from x = -12 to 12 over the corners at x = -6 and 6: every
  // point of the edge moves off the planes it lies on by the guard's step, its field is that
  // of the block there, by the closed form of its face charges (support/SectorReference.h), and
  // it is told short of its accuracy (on the edge itself the field has no finite value).
  const double br = 1.1;
  const std::function<void(CQuelix2EDoc&)> puts[] = {
      [](CQuelix2EDoc& d) { PutCuboid<CLinSys>(d).m_nPoles = 1; },
      [](CQuelix2EDoc& d) {
        CCubSeg& m = PutCuboid<CCubSeg>(d);
        m.m_nPoles = 1;
        m.m_aPoleStart[1] = -6, m.m_aPoleEnd[1] = 6;
      },
      [](CQuelix2EDoc& d) {
        CCubKit& m = PutCuboid<CCubKit>(d);
        m.m_nPoles = 1;
        m.m_aBlockX[1] = -6, m.m_aBlockY[1] = -3, m.m_aBlockZ[1] = -2;
        m.m_aBlockLx[1] = 12, m.m_aBlockLy[1] = 6, m.m_aBlockLz[1] = 4;
        m.m_aBlockBr[1] = 1.1;
      },
  };
  ScriptedUi ui;
  for (const auto& put : puts) {
    CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
    ScopedActiveDocument active(&doc);
    put(doc);
    SCOPED_TRACE(doc.m_nMagnetType);
    doc.m_nPathType = 0;
    doc.m_nResultCsys = 0;
    doc.m_dAccuracy = 1e-6;
    doc.m_nPathPoints = 24;
    CMagnet& m = *doc.m_pMagnet;
    m.m_nPoints = 24;
    m.ResetResults();
    ComputeOnDocumentPath(doc);
    ASSERT_EQ(m.m_aResults[CMagnet::kB1].GetSize(), 25);
    for (int i = 0; i <= 24; ++i) {
      SCOPED_TRACE(i);
      // On the edge the point moves off both faces, at a corner off all three; beyond the
      // corners it lies in the faces' planes only, where the field is continuous, and stays
      // (the closed form, 0/0 in the planes, is taken a picometre off them there).
      const double x = -12.0 + i;
      const double off = std::fabs(x) <= 6 ? kWallGuard : 1e-9;
      const sector_reference::Field3 want = sector_reference::UniformBlockField(
          {-6, -3, -2}, {6, 3, 2}, {0, 0, br}, std::fabs(x) == 6 ? x + kWallGuard : x, 3 + off,
          2 + off);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.m_aResults[CMagnet::kB1 + c][i], want[c], 1e-9);
    }
    // At the corner the field has the edges' logarithms: large, but a number.
    EXPECT_GT(std::fabs(m.m_aResults[CMagnet::kB1][6]), 0.5);
  }
  // On the edge of a charged face the field grows like the logarithm of the distance: the
  // thirteen points on it (corners included) are told, for each type.
  const CString told("Attention, 13 field values did not reach the requested accuracy !");
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>(3, told));
}
