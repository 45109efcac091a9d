// What the cylinder types' document tests share: the message texts of their checks, a fixture
// with a windowless active document (with a path through the material entered and computed as
// the user does), the usual test ring, tables of straight-path checks, the straight path compared
// with the field function, the wall-guard probes, and the record and layouts of the deformable
// types.
//
//   class LaZylDocTest : public CylinderDocTest<CLaZyl> { ... Put(nPathType, TestRing(p)) ... };
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnets/Registry.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderTestSupport.h"
#include "support/MessageTexts.h"
#include "support/DocumentTestSupport.h"
#include "support/InputChecks.h"
#include "support/NearFieldCheck.h"
#include "support/RecordBytes.h"
#include "support/ScriptedUi.h"

// A windowless document that is the active one while the fixture lives.
template <class Magnet>
class CylinderDocTest : public ::testing::Test {
 protected:
  CylinderDocTest() : m_doc(CQuelix2EDoc::NoPersonalData{}), m_active(&m_doc) {}

  // The document emptied, on the path type given, with a new magnet of the values v.
  Magnet& Put(int nPathType, const CylinderValues& v) {
    m_doc.DeleteContents();
    m_doc.m_nPathType = nPathType;
    return PutCylinder<Magnet>(m_doc, v);
  }

  // m computed on the document's path of nValues values, nPoints a run, Cartesian results at
  // dAccuracy, with a scripted user who must be shown no message; `progress` (alive for the
  // call) records the progress dialog.
  void ComputeWithoutMessages(Magnet& m, std::uint32_t nValues, std::uint32_t nPoints,
                              double dAccuracy, const ProgressRecorder& progress) {
    (void)progress;
    m_doc.m_nPathPoints = nValues;
    m_doc.m_nResultCsys = 1;
    m_doc.m_dAccuracy = dAccuracy;
    m.m_nPoints = nPoints;
    m.ResetResults();
    ScriptedUi ui;
    ComputeOnDocumentPath(m_doc);
    EXPECT_TRUE(ui.MessageTexts().empty());
  }

  // A path through the ring's material as the user makes one: `entry` in the input dialog of
  // `command` for a new magnet on the path type nPathType (the shape preview accepted when
  // bDeformed), then Start Computation at dAccuracy with cylindrical results. No value is told
  // as short of its accuracy, and at the path points `at` every component lies within 2 p times
  // the accuracy of reference(r, phi, z) (cylindrical components, T).
  void ExpectPathThroughTheMaterial(
      void (*command)(CQuelix2EDoc&), int nPathType, const ScriptedUi::DialogScript& entry,
      bool bDeformed, double dAccuracy, std::initializer_list<long> at,
      const std::function<graded::Vec3(double, double, double)>& reference) {
    m_doc.DeleteContents();
    m_doc.m_nPathType = nPathType;
    m_doc.m_nResultCsys = 1;
    ScriptedUi ui;
    ui.QueueDialog(entry);
    if (bDeformed) ui.QueueDialog([](DialogSession& s) { s.PressOk(); });
    command(m_doc);
    auto* m = dynamic_cast<Magnet*>(m_doc.m_pMagnet);
    ASSERT_NE(m, nullptr);
    m_doc.m_dAccuracy = dAccuracy;
    m_doc.OnStartComputation();
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
    const double bound = 2 * m->m_nPoles * dAccuracy, n = static_cast<double>(m->m_nPoints);
    for (long i : at) {
      double r = m->m_dMeasRadius, phi = m->m_aResults[0][i] * std::numbers::pi / 180,
             z = m->m_dMeasHeight;
      if (nPathType == 0) {
        const double x = m->m_dStartX + (m->m_dEndX - m->m_dStartX) * i / n;
        const double y = m->m_dStartY + (m->m_dEndY - m->m_dStartY) * i / n;
        r = std::hypot(x, y), phi = std::atan2(y, x);
        z = m->m_dStartZ + (m->m_dEndZ - m->m_dStartZ) * i / n;
      }
      const graded::Vec3 want = reference(r, phi, z);
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(m->m_aResults[1 + c][i], want[c], bound)
            << "point " << i << ", component " << c;
    }
  }

  // `entry` for a new magnet on the circle, refused by `command` with `message` alone: the
  // dialog (template nDialog, caption `caption` unless nullptr) comes back with control nId
  // as entered (`text`) and is cancelled; no magnet is made.
  void ExpectNewEntryRefused(void (*command)(CQuelix2EDoc&), const ScriptedUi::DialogScript& entry,
                             unsigned nDialog, int nId, const char* text, const char* message,
                             const char* caption = nullptr) {
    m_doc.m_nPathType = 1;
    ScriptedUi ui;
    ui.QueueDialog(entry);
    ui.QueueDialog([&](DialogSession& s) {
      if (caption != nullptr) {
        EXPECT_EQ(s.Caption(), caption);
      }
      EXPECT_EQ(s.Text(nId), text);
      s.PressCancel();
    });
    command(m_doc);
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{message});
    EXPECT_EQ(m_doc.m_pMagnet, nullptr);
    EXPECT_EQ(ui.DialogsShown(), (std::vector<unsigned>{nDialog, nDialog}));
  }

  // The document saved to a file named `name` and opened in a new document (both must succeed).
  std::unique_ptr<CQuelix2EDoc> SavedAndOpened(const std::string& name) {
    TempFolder folder;
    const std::string path = folder.File(name);
    EXPECT_TRUE(m_doc.OnSaveDocument(FilePath(path)));
    auto loaded = std::make_unique<CQuelix2EDoc>(CQuelix2EDoc::NoPersonalData{});
    EXPECT_TRUE(loaded->OnOpenDocument(FilePath(path)));
    return loaded;
  }

  CQuelix2EDoc m_doc;
  ScopedActiveDocument m_active;
};

// The ring Ri 5, Ro 10, h 8, Br 1.2 with p poles, the circle of radius 14 at height 1 and the
// line from (-30, 3, 6) to (30, 3, 6).
CylinderValues TestRing(int p);

// A row of a reset-layout table: p poles of N points on the path type and result system given
// lay out every result array with `results` values, every Fourier array with `fourier`,
// `waves` wave numbers and the path length (the last abscissa: 360 degrees or the length).
struct ResetLayout {
  const char* name;
  int nPathType, nCsys, p;
  unsigned N;
  long results, fourier, waves;
  double length;
};

// The rows of a type that computes one pole and mirrors the others, on the circle of radius r
// and on the line of length dLineLength: p 4 in both result systems, p 1, N 100 and 101.
inline std::vector<ResetLayout> PerPoleResetLayouts(double r, double dLineLength) {
  return {
      {"circle, p 4, cylindrical", 1, 1, 4, 90, 361, 91, 91, r * 6.283186},
      {"circle, p 4, Cartesian", 1, 0, 4, 90, 361, 181, 91, r * 6.283186},
      {"circle, p 1, Cartesian", 1, 0, 1, 360, 361, 181, 361, r * 6.283186},
      {"line, N 100", 0, 1, 4, 100, 101, 51, 51, dLineLength},
      {"line, N 101", 0, 1, 4, 101, 102, 51, 51, dLineLength},
  };
}

// The layout the reset of the document's magnet m gave, as the row c names it.
template <class Magnet>
void ExpectResetLayout(const Magnet& m, const ResetLayout& c) {
  for (int a = 0; a < CMagnet::kResultArrays; ++a) EXPECT_EQ(m.m_aResults[a].GetSize(), c.results);
  for (int a = 0; a < 8; ++a) EXPECT_EQ(m.m_aFourier[a].GetSize(), c.fourier);
  EXPECT_EQ(m.m_aWaveNumbers.GetSize(), c.waves);
  EXPECT_DOUBLE_EQ(m.m_dPathLength, c.length);
  if (m.m_aResults[0].GetSize() == c.results) {
    EXPECT_DOUBLE_EQ(m.m_aResults[0][c.results - 1], c.nPathType == 1 ? 360.0 : c.length);
  }
}

// The record `m` stores (format 33, its own path type and result system).
inline std::vector<unsigned char> OwnRecord(CMagnet& m) {
  return ArchivedRecord(m, m.m_nPathType, m.m_nResultCsys);
}

// A row of a straight dialog's check table (InputChecks.h) whose path runs from s to e: the
// path is entered after the dialog's valid values, before the row's change.
template <class Dlg>
struct LineCase {
  const char* name;
  double s[3], e[3];
  std::function<void(Dlg&)> change;
  const char* message;  // nullptr: accepted
};

template <class Dlg>
void ExpectInputChecks(const std::vector<LineCase<Dlg>>& cases,
                       const std::function<void(Dlg&)>& fill,
                       const std::function<const char*(const Dlg&)>& check) {
  std::vector<InputCase<Dlg>> rows;
  for (const LineCase<Dlg>& c : cases)
    rows.push_back({c.name,
                    [&c](Dlg& d) {
                      d.m_dStartX = c.s[0], d.m_dStartY = c.s[1], d.m_dStartZ = c.s[2];
                      d.m_dEndX = c.e[0], d.m_dEndY = c.e[1], d.m_dEndZ = c.e[2];
                      c.change(d);
                    },
                    c.message});
  ExpectInputChecks<Dlg>(rows, fill, check);
}

// The check tables of the test ring (Ri 5, Ro 10, 4 poles) in a type's circle dialog (h 8,
// Br 1.2, measured at radius 14, height 0) and its straight dialog (height h, Br 1): the rows
// every such type shares come first, then the type's own rows `own`.
template <class Dlg>
void ExpectRingCircleChecks(std::vector<InputCase<Dlg>> own,
                            const std::function<const char*(const Dlg&)>& check) {
  using namespace message_texts;
  std::vector<InputCase<Dlg>> rows = {
      {"valid", [](Dlg&) {}, nullptr},
      {"1 Ri >= Ro", [](Dlg& d) { d.m_dInnerRadius = 10; }, kRadii},
      {"3 on the outer wall", [](Dlg& d) { d.m_dMeasRadius = 10; }, kOuterSurface},
      {"4 on an end face", [](Dlg& d) { d.m_dMeasRadius = 7, d.m_dMeasHeight = -4; }, kSurface},
      {"remanence 5e-7", [](Dlg& d) { d.m_dRemanence = 5e-7; }, kRemanenceMessage},
  };
  rows.insert(rows.end(), own.begin(), own.end());
  ExpectInputChecks<Dlg>(
      rows,
      [](Dlg& d) {
        d.m_dHeight = 8, d.m_dInnerRadius = 5, d.m_dOuterRadius = 10, d.m_dPoles = 4;
        d.m_dRemanence = 1.2, d.m_dMeasRadius = 14, d.m_dMeasHeight = 0;
      },
      check);
}

template <class Dlg>
void ExpectRingLineChecks(double h, std::vector<LineCase<Dlg>> own,
                          const std::function<const char*(const Dlg&)>& check) {
  using namespace message_texts;
  auto none = [](Dlg&) {};
  std::vector<LineCase<Dlg>> rows = {
      {"beside the magnet", {20, 0, -5}, {20, 0, 5}, none, nullptr},
      {"1 Ri >= Ro", {20, 0, -5}, {20, 0, 5}, [](Dlg& d) { d.m_dInnerRadius = 12; }, kRadii},
      {"remanence", {20, 0, -5}, {20, 0, 5}, [](Dlg& d) { d.m_dRemanence = 0; }, kRemanenceMessage},
      {"zero length", {20, 0, 5}, {20, 0, 5}, none, kZeroLength},
  };
  rows.insert(rows.end(), own.begin(), own.end());
  ExpectInputChecks<Dlg>(
      rows,
      [h](Dlg& d) {
        d.m_dHeight = h, d.m_dInnerRadius = 5, d.m_dOuterRadius = 10, d.m_dPoles = 4;
        d.m_dRemanence = 1;
      },
      check);
}

// The computed straight path of `m` (Cartesian results) at the points `indices` against
// field(c, r, phi, z) (cylindrical components) at each point, within dBound.
template <class Magnet, class Field>
void ExpectLineMatchesField(const Magnet& m, std::initializer_list<long> indices, double dBound,
                            Field&& field) {
  const double n = static_cast<double>(m.m_nPoints);
  for (long i : indices) {
    SCOPED_TRACE(i);
    const double x = m.m_dStartX + (m.m_dEndX - m.m_dStartX) * i / n;
    const double y = m.m_dStartY + (m.m_dEndY - m.m_dStartY) * i / n;
    const double z = m.m_dStartZ + (m.m_dEndZ - m.m_dStartZ) * i / n;
    const double r = std::hypot(x, y), phi = std::atan2(y, x);
    const double br = field(0, r, phi, z), bp = field(1, r, phi, z);
    EXPECT_NEAR(m.m_aResults[1][i], br * std::cos(phi) - bp * std::sin(phi), dBound);
    EXPECT_NEAR(m.m_aResults[2][i], br * std::sin(phi) + bp * std::cos(phi), dBound);
    EXPECT_NEAR(m.m_aResults[3][i], field(2, r, phi, z), dBound);
  }
}

// The cylindrical components (br, bphi, bz) at the angle phi against the Cartesian b within
// dRelative times |b|, which must not vanish.
void ExpectCylindricalMatchesCartesian(const std::array<double, 3>& b, double br, double bp,
                                       double bz, double phi, double dRelative);

// Points at the computation's guard distance (1e-6 mm) off the outer and inner wall, the outer
// top edge and the top face (at radius rFace) of the ring Ri .. Ro of height h, on the side the
// guard moves a radius to (outward: off the inner wall into the material).
std::vector<FieldProbe> WallGuardProbes(double ri, double ro, double h, double rFace);

// The straight path's input command with `script` for its dialog: a new magnet of the class
// with 100 points on its path of dLength mm, dialog nDialog the only one shown (unless 0).
template <class Magnet>
Magnet* ExpectStraightInputOfOneHundredPoints(CQuelix2EDoc& doc, void (*command)(CQuelix2EDoc&),
                                              const ScriptedUi::DialogScript& script,
                                              unsigned nDialog, double dLength = 60.0) {
  doc.m_nPathType = 0;
  ScriptedUi ui;
  ui.QueueDialog(script);
  command(doc);
  auto* m = dynamic_cast<Magnet*>(doc.m_pMagnet);
  EXPECT_NE(m, nullptr);
  if (m == nullptr) return nullptr;
  if (nDialog != 0) {
    EXPECT_EQ(ui.DialogsShown(), (std::vector<unsigned>{nDialog}));
  }
  EXPECT_EQ(doc.m_nPathPoints, 100u);
  EXPECT_EQ(m->m_nPoints, 100u);
  EXPECT_EQ(m->m_dPathLength, dLength);
  return m;
}

// A step of a circle input command: the document's count of field values set to nBefore (0:
// left as it is), the dialog entered with `poles`; the count becomes nAfter, laid out with
// nPerPole points a pole, and the fit's message is shown (nullptr: none).
struct CircleFit {
  const char* poles;
  std::uint32_t nBefore, nAfter, nPerPole;
  const char* message;
};

// The steps on the circle path, each entered by script(poles) with `ui`; returns the magnet.
// Every layout is the whole pole pattern: p times the points a pole.
template <class Magnet>
Magnet* ExpectCircleFits(CQuelix2EDoc& doc, ScriptedUi& ui, void (*command)(CQuelix2EDoc&),
                         const std::function<ScriptedUi::DialogScript(const char*)>& script,
                         std::initializer_list<CircleFit> steps) {
  doc.m_nPathType = 1;
  for (const CircleFit& s : steps) {
    SCOPED_TRACE(testing::Message() << s.poles << " poles, " << s.nBefore << " values before");
    ui.ClearMessages();
    if (s.nBefore != 0) doc.m_nPathPoints = s.nBefore;
    ui.QueueDialog(script(s.poles));
    command(doc);
    auto* m = dynamic_cast<Magnet*>(doc.m_pMagnet);
    EXPECT_NE(m, nullptr);
    if (m == nullptr) return nullptr;
    EXPECT_EQ(doc.m_nPathPoints, s.nAfter);
    EXPECT_EQ(m->m_nPoints, s.nPerPole);
    EXPECT_EQ(static_cast<std::uint32_t>(m->m_nPoles) * m->m_nPoints, s.nAfter);
    EXPECT_EQ(m->m_aResults[0].GetSize(), static_cast<long>(s.nAfter) + 1);
    if (s.message != nullptr) {
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{s.message});
    } else {
      EXPECT_TRUE(ui.MessageTexts().empty());
    }
  }
  return dynamic_cast<Magnet*>(doc.m_pMagnet);
}

// ---- the deformable types (axis factors A, B and the deformation) ----------------------------

// The deformable ring Ri 5, Ro 10 of height h with 4 poles, Br 1.2 and the deformation d.
template <class Magnet>
void SetDeformableRing(Magnet& m, double h, double d) {
  m.m_nPoles = 4, m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = h;
  m.m_dRemanence = 1.2, m.m_dDistortion = d;
}

// The field of that ring undeformed and at the deformation 0.5, at `points` at 1e-6 T, against
// reference(A, r, phi, z) of the shape factor A = 36 d^3 + 1 within 2 p times the accuracy.
template <class Magnet, class Reference>
void ExpectDeformableRingAgreesAtProbes(double h, const std::vector<FieldProbe>& points,
                                        Reference&& reference) {
  const double accuracy = 1e-6;
  for (double d : {0.0, 0.5}) {
    Magnet m;
    SetDeformableRing(m, h, d);
    SCOPED_TRACE(testing::Message() << "d " << d);
    const double a = 36 * d * d * d + 1;
    ExpectFieldAtProbes(m.FieldFunction(), accuracy, 2 * 4 * accuracy, points,
                        [&](double r, double phi, double z) { return reference(a, r, phi, z); });
  }
}

// For an entry with a deformation: the shape preview declined, the input dialog shown again
// with the deformation `text` entered (control nId) and confirmed, the preview accepted.
inline void QueuePreviewDeclinedThenAccepted(ScriptedUi& ui, int nId, const char* text) {
  ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });
  ui.QueueDialog([nId, text](DialogSession& s) {
    EXPECT_EQ(s.Text(nId), text);
    EXPECT_TRUE(s.PressOk());
  });
  ui.QueueDialog([](DialogSession& s) { s.PressOk(); });
}

// A fresh magnet has A = B = 1, no deformation and no Fourier arrays; the registry makes one of
// its type code.
template <class Magnet>
void ExpectFreshDeformable() {
  Magnet fresh;
  EXPECT_EQ(fresh.m_dAxisA, 1.0);
  EXPECT_EQ(fresh.m_dAxisB, 1.0);
  EXPECT_EQ(fresh.m_dDistortion, 0.0);
  EXPECT_EQ(fresh.m_aFourier[7].GetSize(), 0);
  std::unique_ptr<CMagnet> made(CreateMagnetOfType(Magnet::kTypeCode));
  EXPECT_NE(dynamic_cast<Magnet*>(made.get()), nullptr);
}

// The document's magnet m of 4 poles on the circle of radius 10 with 90 points a pole: the
// layouts of the cylindrical and of the Cartesian results.
template <class Magnet>
void ExpectQuarterPoleCircleLayouts(CQuelix2EDoc& doc, Magnet& m) {
  m.m_nPoints = 90;
  doc.m_nResultCsys = 1;
  m.m_dMeasRadius = 10;
  m.ResetResults();
  EXPECT_EQ(m.m_aResults[0].GetSize(), 361);
  EXPECT_EQ(m.m_aResults[0][360], 360.0);
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 91);
  EXPECT_EQ(m.m_dPathLength, 10 * 6.283186);
  EXPECT_EQ(m.m_dStartX, 0.0);
  doc.m_nResultCsys = 0;
  m.ResetResults();
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 181);
  EXPECT_EQ(m.m_aWaveNumbers.GetSize(), 91);
}

// The record of the document's magnet m (4 poles on the circle, cylindrical results) with 2
// points a pole, a 20-character description and the deformation 0.25: the cylinder's head, the
// deformation at byte 125, four arrays of 9 values. It loads back; without the deformation it
// loads as format 32 (the deformation and the straight path's start stay 0); formats 29 and 34
// and a deformation of 2 are refused. Returns the record.
template <class Magnet>
std::vector<unsigned char> ExpectDeformationRecord(Magnet& m) {
  m.m_nPoints = 2;
  m.m_strDescription = std::string(20, 'd');
  m.m_dDistortion = 0.25;
  m.ResetResults();
  const std::vector<unsigned char> bytes = OwnRecord(m);
  EXPECT_EQ(bytes.size(), 96u + 8 + 1 + 20 + 8 + 4 * (2 + 9 * 8));
  if (bytes.size() != 96u + 8 + 1 + 20 + 8 + 4 * (2 + 9 * 8)) return bytes;
  EXPECT_EQ(bytes[104], 0x14);
  EXPECT_EQ(RecordDouble(bytes, 125), 0.25);
  auto load = [](std::vector<unsigned char> b, Magnet& into, int nFormat) {
    CArchive ar(b, CArchive::load);
    into.Archive(ar, nFormat, 1, 1, 0, 0, 0);
  };
  Magnet l;
  load(bytes, l, 33);
  EXPECT_EQ(l.m_dDistortion, 0.25);
  EXPECT_EQ(l.m_dAxisA, 1.0);
  EXPECT_EQ(l.m_aResults[0], m.m_aResults[0]);
  std::vector<unsigned char> old = bytes;
  old.erase(old.begin() + 125, old.begin() + 133);
  Magnet o;
  load(old, o, 32);
  EXPECT_EQ(o.m_dDistortion, 0.0);
  EXPECT_EQ(o.m_dStartX, 0.0);
  EXPECT_EQ(o.m_aResults[3].GetSize(), 9);
  for (int v : {29, 34}) {
    Magnet x;
    EXPECT_THROW(load(bytes, x, v), CArchiveException) << v;
  }
  Magnet x;
  EXPECT_THROW(load(WithRecordDouble(bytes, 125, 2.0), x, 33), CArchiveException);
  return bytes;
}
