// Every older format the document reads, for every magnet type: a file laid out as the format's
// tables say (the document part of the format, then the type's record of the format, made here
// from the record of format 33 with the fields the format lacks cut out and the oldest
// format's integrals, maxima and path length put in) opens, and the magnet holds the file's
// values and, for what the format lacks, the values of a new magnet. Where those are values no
// computation can use (the segmented cuboid's measuring circle of format 24 and the pole tables
// before format 27), the magnet awaits its input: Start Computation shows the type's dialog
// first and computes only after OK; Cancel computes nothing. Also runs under AddressSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/CubSeg/CCubSegDlg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/machine2d/CMachine2D.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "platform/CArchive.h"
#include "support/DocumentTestSupport.h"
#include "support/RecordBytes.h"
#include "support/RecordLimitCases.h"
#include "support/ScriptedUi.h"

namespace {

using record_limits::kCircle;
using record_limits::kLine;
using record_limits::TypeCase;
using Bytes = std::vector<unsigned char>;

// The formats the document reads (23 only for the oldest files, of types 1 to 5).
constexpr int kDocumentFormats[] = {24, 25, 26, 27, 28, 30, 31, 32, 33};

// The formats a type's record is read in, as its record's table lists them.
std::vector<int> FormatsOf(int nType) {
  std::vector<int> formats;
  if (nType <= 5) formats.push_back(23);
  for (int f : kDocumentFormats)
    if (!((nType == 6 || nType == 7) && f == 24)) formats.push_back(f);
  return formats;
}

Bytes Slice(const Bytes& b, std::size_t from, std::size_t to) {
  return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(to));
}

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The integrals of B1, B2, B3, their maxima (six doubles) and the path length of the oldest
// format, which the evaluation after loading replaces.
Bytes OldestResults() {
  return RecordBytes().Put(0.25).Put(0.5).Put(0.75).Put(1.0).Put(1.25).Put(1.5).b;
}
Bytes OldestLength() { return RecordBytes().Put(99.0).b; }

// The description every record here holds: "old", 4 bytes with its length.
constexpr std::size_t kDescription = 4;

// The record of format `f` of type nType made from the record `b` of format 33 (the fields, then
// the result arrays). Offsets are those of the format-33 tables: the cylinder head (remanence,
// radii, height, measuring radius and height: 48 bytes; the straight path: 48; p, N: 8; the
// description), the cuboid head (remanence, direction, p, three lengths and the straight path,
// measuring radius and height, N, the description), the machine record (96 bytes, the
// description, motor flag and values: 44).
Bytes OlderRecord(int nType, int f, const Bytes& b) {
  auto cylinderHead = [&](std::size_t& a) {
    a = 104 + kDescription;
    if (f >= 25) return Slice(b, 0, a);
    if (f == 24) return Joined({Slice(b, 0, 48), Slice(b, 96, a)});
    return Joined({Slice(b, 0, 48), Slice(b, 96, 100), OldestResults(), Slice(b, 100, 104),
                   OldestLength(), Slice(b, 104, a)});
  };
  auto cuboidHead = [&](std::size_t& a) {
    a = 108 + kDescription;
    if (f >= 25) return Slice(b, 0, a);
    if (f == 24) return Joined({Slice(b, 0, 8), Slice(b, 12, 88), Slice(b, 104, a)});
    return Joined({Slice(b, 0, 8), Slice(b, 12, 88), OldestResults(), Slice(b, 104, 108),
                   OldestLength(), Slice(b, 108, a)});
  };
  std::size_t a = 0;  // where the fields after the description start
  Bytes head, tail;
  std::size_t end = 0;  // where the result arrays start
  switch (nType) {
    case 1:
    case 2:
    case 8: head = cylinderHead(a), end = a; break;
    case 3:  // plates, distance, counter-magnets, mutual distance, force (from 32)
      head = cylinderHead(a), end = a + 40;
      // clang-format off
      if (f >= 32) tail = Slice(b, a, end);
      else if (f >= 25) tail = Joined({Slice(b, a, a + 16), Slice(b, a + 32, end)});
      // clang-format on
      break;
    // clang-format off
    case 4: case 13:  // the distortion (33 only)
      // clang-format on
      head = cylinderHead(a), end = a + 8;
      if (f == 33) tail = Slice(b, a, end);
      break;
    case 5:  // plates, distance, force (from 25), deformation, bow (33 only)
      head = cuboidHead(a), end = a + 36;
      // clang-format off
      if (f == 33) tail = Slice(b, a, end);
      else if (f >= 25) tail = Slice(b, a, a + 24);
      // clang-format on
      break;
    // clang-format off
    case 6: case 7:  // the motor flag and values (from 26)
      // clang-format on
      a = 96 + kDescription, head = Slice(b, 0, a), end = a + 44;
      if (f >= 26) tail = Slice(b, a, end);
      break;
    case 10:  // plates, distance, force (from 25), the pole table (from 27)
      head = cylinderHead(a), end = a + 24 + 160;
      // clang-format off
      if (f >= 27) tail = Slice(b, a, end);
      else if (f >= 25) tail = Slice(b, a, a + 24);
      // clang-format on
      break;
    case 11:
      head = cuboidHead(a), end = a + 24 + 160;
      // clang-format off
      if (f >= 27) tail = Slice(b, a, end);
      else if (f >= 25) tail = Slice(b, a, a + 24);
      // clang-format on
      break;
    // clang-format off
    case 12: case 17:  // the pole table (from 27)
      // clang-format on
      head = cylinderHead(a), end = a + 160;
      if (f >= 27) tail = Slice(b, a, end);
      break;
    default:  // one record for every format (9, 14, 15, 16, 18)
      return b;
  }
  return Joined({head, tail, Slice(b, end, b.size())});
}

// What a new magnet holds where the format `f` of type nType stores nothing, as the record's
// table says: the straight path 0 before format 25 (it held none); the axially multipolar
// cylinder without plates before 25 and without counter-magnets before 32; no distortion
// before 33; the cuboid's direction z, measuring circle 0, no plates before 25 and no bow
// before 33; the machines' motor data 0 before 26; the segments' plates before 25 and the
// constructor's pole table (angles or places 0, polarities north, south, ...) before 27.
void NewMagnetValuesWhereTheFormatLacks(CMagnet& m, int nType, int f) {
  auto noStraightPath = [f](auto& c) {
    if (f < 25) c.m_dStartX = c.m_dStartY = c.m_dStartZ = c.m_dEndX = c.m_dEndY = c.m_dEndZ = 0;
  };
  auto newPoleTable = [f](auto& c) {
    if (f >= 27) return;
    for (int k = 1; k <= 8; ++k) {
      c.m_aPoleStart[k] = c.m_aPoleEnd[k] = 0.0;
      c.m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
    }
  };
  auto noPlates = [](auto& c) {
    c.m_bPlateTop = c.m_bPlateBottom = 0;
    c.m_dPlateDistance = 0;
  };
  switch (nType) {
    // clang-format off
    case 1: case 2: case 8:
      // clang-format on
      if (auto* c = dynamic_cast<CylinderMembers*>(&m)) noStraightPath(*c);
      break;
    case 3: {
      auto& c = dynamic_cast<CAxZyl&>(m);
      noStraightPath(c);
      if (f < 25) noPlates(c), c.m_dForce = 0;
      if (f < 32) c.m_bBearingTop = c.m_bBearingBottom = 0, c.m_dMutualDistance = 0;
      break;
    }
    case 4:
      noStraightPath(dynamic_cast<CLaZyl&>(m));
      if (f < 33) dynamic_cast<CLaZyl&>(m).m_dDistortion = 0;
      break;
    case 13:
      noStraightPath(dynamic_cast<CAlZyl&>(m));
      if (f < 33) dynamic_cast<CAlZyl&>(m).m_dDistortion = 0;
      break;
    // clang-format off
    case 5: case 11: {
      // clang-format on
      auto& c = dynamic_cast<CuboidMagnet&>(m);
      if (f < 25) {
        c.m_nDirection = 3, c.m_dMeasRadius = c.m_dMeasHeight = 0;
        noPlates(c), c.m_dAttractingForce = 0;
      }
      if (auto* l = dynamic_cast<CLinSys*>(&m); l != nullptr && f < 33)
        l->m_dDeformation = 0, l->m_bBowShaped = 0;
      if (auto* s = dynamic_cast<CCubSeg*>(&m)) newPoleTable(*s);
      break;
    }
    // clang-format off
    case 6: case 7:
      // clang-format on
      if (f < 26) {
        auto& c = dynamic_cast<CMachine2D&>(m);
        c.m_bMotor = 0;
        c.m_dMotorConstant = c.m_dResistance = c.m_dFrictionTorque = c.m_dVoltage = 0;
        c.m_dArmatureLength = 0;
      }
      break;
    case 10: {
      auto& c = dynamic_cast<CAxSeg&>(m);
      noStraightPath(c), newPoleTable(c);
      if (f < 25) noPlates(c), c.m_dForce = 0;
      break;
    }
    case 12:
      noStraightPath(dynamic_cast<CRadSeg&>(m)), newPoleTable(dynamic_cast<CRadSeg&>(m));
      break;
    case 17: noStraightPath(dynamic_cast<CMSeg&>(m)), newPoleTable(dynamic_cast<CMSeg&>(m)); break;
    default: break;
  }
}

// The path type the document gives a file of format `f` holding type nType: the oldest
// formats know only the circle, but for the cuboid (type 5) only the straight path; the
// others store it.
std::vector<int> PathsOf(int nType, int f) {
  if (f <= 24) return {nType == 5 ? kLine : kCircle};
  return {kCircle, kLine};
}

class OlderFormats : public ::testing::Test {
 protected:
  // The type's valid analysis on the path, with values in the fields older formats lack that a
  // new magnet does not hold, its description "old" and its results laid out by a reset.
  CMagnet* Made(const TypeCase& t, int nPathType) {
    CQuelix2EDoc made{CQuelix2EDoc::NoPersonalData{}};
    made.m_nPathType = made.m_nResultCsys = nPathType;
    ScopedActiveDocument active(&made);
    CMagnet* m = t.make();
    t.valid(*m);
    if (auto* a = dynamic_cast<CAxZyl*>(m)) a->m_bBearingBottom = 1, a->m_dMutualDistance = 2;
    if (auto* l = dynamic_cast<CLaZyl*>(m)) l->m_dDistortion = 0.5;
    if (auto* l = dynamic_cast<CAlZyl*>(m)) l->m_dDistortion = 0.25;
    if (auto* c = dynamic_cast<CLinSys*>(m)) c->m_dMeasRadius = 30, c->m_dMeasHeight = 2;
    m->m_strDescription = "old";
    m->ResetResults();
    for (long i = 0; i < m->m_aResults[CMagnet::kB1].GetSize(); ++i)
      m->m_aResults[CMagnet::kB1][i] = 1e-3 * static_cast<double>(i);
    return m;
  }

  // The document file of format `f` (the oldest: format 23) holding `record`.
  Bytes File(int nType, int f, int nPathType, const Bytes& record) {
    DocValues v;
    v.nType = static_cast<std::uint32_t>(nType);
    v.nPathType = v.nResultCsys = static_cast<std::uint32_t>(nPathType);
    Bytes bytes;
    {
      CArchive ar(bytes, CArchive::store);
      WriteDocPart(ar, f == 23 ? static_cast<std::uint32_t>(nType) : static_cast<std::uint32_t>(f),
                   v);
      ar.Flush();
    }
    bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
  }

  bool Open(const Bytes& bytes) {
    const std::string path = folder.File("old.qlx");
    std::remove(path.c_str());
    WriteBytes(path, bytes);
    ui.ClearMessages();
    const bool bOpened = shown.OnOpenDocument(FilePath(path));
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
    return bOpened;
  }

  // Opens the file of type nType in format `f` on the path the format gives it.
  void OpenOlder(int nType, int f) {
    for (const TypeCase& t : record_limits::RecordLimitCases()) {
      if (t.nType != nType) continue;
      const int nPathType = PathsOf(nType, f).front();
      std::unique_ptr<CMagnet> m(Made(t, nPathType));
      ASSERT_TRUE(Open(File(nType, f, nPathType,
                            OlderRecord(nType, f, ArchivedRecord(*m, nPathType, nPathType)))));
    }
  }

  TempFolder folder;
  CQuelix2EDoc shown{CQuelix2EDoc::NoPersonalData{}};
  ScriptedUi ui;
};

TEST_F(OlderFormats, EveryFormatOfEveryTypeOpensWithANewMagnetsValuesForWhatItLacks) {
  for (const TypeCase& t : record_limits::RecordLimitCases()) {
    for (int f : FormatsOf(t.nType)) {
      for (int nPathType : PathsOf(t.nType, f)) {
        SCOPED_TRACE(testing::Message()
                     << "type " << t.nType << ", format " << f << ", path " << nPathType);
        std::unique_ptr<CMagnet> m(Made(t, nPathType));
        const Bytes record = OlderRecord(t.nType, f, ArchivedRecord(*m, nPathType, nPathType));
        ASSERT_TRUE(Open(File(t.nType, f, nPathType, record)));
        EXPECT_EQ(shown.m_nMagnetType, t.nType);
        EXPECT_EQ(shown.m_nPathType, nPathType);
        EXPECT_EQ(shown.m_nFileVersion, f);
        // The oldest files are marked changed, so that closing offers to save them anew.
        EXPECT_EQ(shown.IsModified() != 0, f == 23);
        NewMagnetValuesWhereTheFormatLacks(*m, t.nType, f);
        EXPECT_EQ(ArchivedRecord(*shown.m_pMagnet, nPathType, nPathType),
                  ArchivedRecord(*m, nPathType, nPathType));
        // Poles without width (the tables before format 27) and the cuboid's missing circle
        // are asked for before a computation.
        const bool bNoPoles =
            f < 27 && (t.nType == 10 || t.nType == 11 || t.nType == 12 || t.nType == 17);
        EXPECT_EQ(shown.m_pMagnet->AwaitsInput(), bNoPoles);
        // Saved again, the analysis opens again as it was.
        const std::string path = folder.File("again.qlx");
        ASSERT_TRUE(shown.OnSaveDocument(FilePath(path)));
        const Bytes saved = ArchivedRecord(*shown.m_pMagnet, nPathType, nPathType);
        ASSERT_TRUE(Open(ReadBytes(path)));
        EXPECT_EQ(ArchivedRecord(*shown.m_pMagnet, nPathType, nPathType), saved);
        EXPECT_EQ(shown.m_pMagnet->AwaitsInput(), bNoPoles);
      }
    }
  }
}

// The segmented cuboid of format 24 has no measuring circle (radius 0) and no pole table:
// Start Computation shows its dialog with the values it holds; Cancel computes nothing, the
// radius 0 is refused with the range message, and once the circle and the poles are entered
// the computation runs.
TEST_F(OlderFormats, ACircleOfRadiusZeroIsAskedForByTheDialogBeforeTheFirstComputation) {
  using D = CCubSegCsys1Dlg;
  ASSERT_NO_FATAL_FAILURE(OpenOlder(11, 24));
  ScopedActiveDocument active(&shown);
  CMagnet& m = *shown.m_pMagnet;
  ASSERT_TRUE(m.AwaitsInput());
  const CDoubleArray stored = m.m_aResults[CMagnet::kB1];
  shown.SetModifiedFlag(FALSE);

  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), static_cast<unsigned>(D::IDD));
    EXPECT_EQ(s.Text(D::IDC_MEAS_RADIUS), "0");
    EXPECT_EQ(s.Text(D::IDC_MEAS_HEIGHT), "0");
    s.PressCancel();
  });
  shown.OnStartComputation();
  EXPECT_EQ(ui.DialogsShown().size(), 1u);
  EXPECT_EQ(m.m_aResults[CMagnet::kB1], stored);
  EXPECT_FALSE(shown.IsModified());
  EXPECT_TRUE(m.AwaitsInput());

  ui.QueueDialog([](DialogSession& s) {
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter a number between 1e-06 and 1000000."});
    EXPECT_EQ(s.Focus(), D::IDC_MEAS_RADIUS);
    s.SetText(D::IDC_MEAS_RADIUS, "150");
    for (int i = 0; i < 8; ++i) {
      s.SetText(D::IDC_POLE_BOUNDS + 2 * i, DialogNumberText(10.0 * (i + 1)));
      s.SetText(D::IDC_POLE_BOUNDS + 2 * i + 1, DialogNumberText(10.0 * (i + 1) + 8));
    }
    EXPECT_TRUE(s.PressOk());
  });
  ui.ClearMessages();
  shown.OnStartComputation();
  EXPECT_EQ(ui.DialogsShown().size(), 2u);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Enter a number between 1e-06 and 1000000."});
  ASSERT_EQ(shown.m_pMagnet, &m);
  EXPECT_FALSE(m.AwaitsInput());
  EXPECT_EQ(dynamic_cast<CCubSeg&>(m).m_dMeasRadius, 150.0);
  // Computed: the poles' field on the circle (along z in the bar's middle plane), not the
  // stored values and not zero.
  double largest = 0;
  for (double b : m.m_aResults[CMagnet::kB3].Vector()) largest = std::max(largest, std::fabs(b));
  EXPECT_GT(largest, 1e-6);
  EXPECT_NE(m.m_aResults[CMagnet::kB1], stored);

  // A magnet that awaits nothing computes at once.
  shown.OnStartComputation();
  EXPECT_EQ(ui.DialogsShown().size(), 2u);
}

// The ring segments of format 25 hold no pole table: Start Computation shows the type's dialog
// of the path; Cancel computes nothing.
TEST_F(OlderFormats, PolesWithoutWidthAreAskedForByTheDialogBeforeTheFirstComputation) {
  for (int nType : {10, 12, 17}) {
    SCOPED_TRACE(nType);
    ASSERT_NO_FATAL_FAILURE(OpenOlder(nType, 25));
    ScopedActiveDocument active(&shown);
    CMagnet& m = *shown.m_pMagnet;
    ASSERT_TRUE(m.AwaitsInput());
    const CDoubleArray stored = m.m_aResults[CMagnet::kB1];
    const std::size_t before = ui.DialogsShown().size();
    ui.QueueDialog(ScriptedUi::Cancel());
    shown.OnStartComputation();
    EXPECT_EQ(ui.DialogsShown().size(), before + 1);
    EXPECT_EQ(m.m_aResults[CMagnet::kB1], stored);
    EXPECT_TRUE(m.AwaitsInput());
  }
}

}  // namespace
