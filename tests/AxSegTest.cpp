// The axially multipolar segments as the document uses them: construction, result layout, the
// file record of every format, refused records, the computation with the plate's force stage
// and its cancel, and the input command with every check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/segments/AxSeg/AxSegInput.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/AxSeg/CAxSegDlg.h"
#include "magnets/Registry.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderDocTest.h"
#include "support/CylinderTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/SegmentTestSupport.h"

namespace {

// Fixture of the tests that need a document. Define hands back a reference to the magnet made by
// Put, so a test goes on changing that same object, while m_doc supplies the settings that belong
// to the document, such as the path type, the point count and the force divisions.
class AxSegDocTest : public CylinderDocTest<CAxSeg> {
 protected:
  // A ring Ri 5, Ro 15, h 10, Br 1.2 with three unequal poles on the given path.
  CAxSeg& Define(int nPathType) {
    CAxSeg& m = Put(nPathType, {.dRemanence = 1.2,
                                .dInnerRadius = 5,
                                .dOuterRadius = 15,
                                .dHeight = 10,
                                .dMeasRadius = 20,
                                .dMeasHeight = 2,
                                .dStartX = -30,
                                .dStartZ = 8,
                                .dEndX = 30,
                                .dEndZ = 8,
                                .nPoles = 3});
    // Row 0 is a filler, so that the rows match the magnet's pole arrays, which count from 1. The
    // widths are 90, 30 and 150 degrees. Poles 1 and 2 touch at 90, and gaps remain at 120 to 200
    // and 350 to 360, so no symmetry of the ring can hide an error.
    const double poles[4][2] = {{0, 0}, {0, 90}, {90, 120}, {200, 350}};
    for (int k = 1; k <= 3; ++k) m.m_aPoleStart[k] = poles[k][0], m.m_aPoleEnd[k] = poles[k][1];
    return m;
  }
};

// Writes the record with the magnet's own path type and coordinate system, which ArchivedRecord
// takes as separate arguments. Nothing is checked here, so a test can also store a magnet with
// impossible values and see whether loading refuses it.
std::vector<unsigned char> Store(CAxSeg& m) {
  return ArchivedRecord(m, m.m_nPathType, m.m_nResultCsys);
}

// ---- construction and reset -----------------------------------------------------------------

TEST(AxSegClass, ConstructorGivesTheDefaultPoleTableAndNoPlate) {
  // Nine entries hold eight poles, because slot 0 stays unused and has polarity 0. Odd poles start
  // north (1) and even ones south (-1), with all angles 0.
  CAxSeg m;
  ASSERT_EQ(m.m_aPoleStart.GetSize(), 9);
  ASSERT_EQ(m.m_aPoleEnd.GetSize(), 9);
  ASSERT_EQ(m.m_aPolarity.GetSize(), 9);
  EXPECT_EQ(m.m_aPolarity[0], 0);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(m.m_aPolarity[k], k % 2 == 1 ? 1 : -1);
    EXPECT_EQ(m.m_aPoleStart[k], 0.0);
    EXPECT_EQ(m.m_aPoleEnd[k], 0.0);
  }
  EXPECT_EQ(m.m_bPlateTop + m.m_bPlateBottom, 0);
  EXPECT_EQ(m.m_dPlateDistance, 0.0);
  EXPECT_EQ(m.m_dForce, 0.0);
  for (double d : m.m_dDistortion) EXPECT_EQ(d, 0.0);
  // The factory returns a plain pointer that the caller must delete, hence the unique_ptr. Type 10
  // is also the number the input command leaves in the document.
  std::unique_ptr<CMagnet> made(CreateMagnetOfType(10));
  EXPECT_NE(dynamic_cast<CAxSeg*>(made.get()), nullptr);
}

TEST_F(AxSegDocTest, ResetLaysOutTheWholeTurnOrTheLine) {
  struct Case {
    const char* name;
    int nPathType;
    unsigned N;
    long results, fourier;
    double last, length;
  };
  // N intervals need N + 1 values, and the Fourier arrays hold N / 2 + 1 in whole numbers: N 7
  // gives 8 and 4, N 101 gives 102 and 51. The last abscissa is 360 degrees on the circle but the
  // path length on the line. The circle's length uses the rounded 6.283186 for the full turn, and
  // a more exact value would fail the comparison.
  const Case cases[] = {{"circle, N 360", 1, 360, 361, 181, 360, 20 * 6.283186},
                        {"circle, N 7", 1, 7, 8, 4, 360, 20 * 6.283186},
                        {"line, N 100", 0, 100, 101, 51, 50, 50},
                        {"line, N 101", 0, 101, 102, 51, 50, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAxSeg& m = Define(c.nPathType);
    // The line runs 30 in x and 40 in y, which gives the length 50 expected above. The circle gets
    // the same end point, so that clearing it can be seen.
    m.m_dStartX = 0, m.m_dStartZ = 0, m.m_dEndX = 30, m.m_dEndY = 40, m.m_dEndZ = 0;
    m.m_nPoints = c.N;
    // Values other than zero are planted before the reset, since otherwise a cleared field could
    // not be told from one left alone.
    m.m_dForce = 5;
    m.m_dDistortion[2] = 7;
    m.ResetResults();
    for (int a = 0; a < CMagnet::kResultArrays; ++a)
      EXPECT_EQ(m.m_aResults[a].GetSize(), c.results);
    for (int a = 0; a < 8; ++a) EXPECT_EQ(m.m_aFourier[a].GetSize(), c.fourier);
    EXPECT_EQ(m.m_aWaveNumbers.GetSize(), c.fourier);
    EXPECT_DOUBLE_EQ(m.m_aResults[0][c.results - 1], c.last);
    EXPECT_DOUBLE_EQ(m.m_dPathLength, c.length);
    EXPECT_EQ(m.m_dForce, 0.0);          // no force of erased results
    EXPECT_EQ(m.m_dDistortion[2], 7.0);  // only a circular evaluation writes them
    if (c.nPathType == 1) {
      EXPECT_EQ(m.m_dEndY, 0.0);  // the circle keeps no line
    }
    EXPECT_EQ(m.m_dMeasRadius, 20.0);
    EXPECT_EQ(m.m_aPoleEnd[3], 350.0);
  }
}

// ---- record ---------------------------------------------------------------------------------

TEST_F(AxSegDocTest, Format33IsWrittenFieldByFieldAndReadBack) {
  // The record is compared with bytes put together by hand as well as read back. A round trip
  // alone would miss a field order that is wrong in the same way in writing and reading.
  CAxSeg& m = Define(1);
  m.m_nPoints = 4;
  m.m_strDescription = "seg";
  m.m_bPlateBottom = 1;
  m.m_dPlateDistance = 2.5;
  m.ResetResults();
  // This has to follow ResetResults, which sets the force to 0.
  m.m_dForce = 12.25;  // as a computation leaves it
  SetSegmentExamplePoles(m);
  for (long i = 0; i <= 4; ++i) m.m_aResults[3][i] = 0.1 * i;
  const std::vector<unsigned char> bytes = Store(m);

  RecordBytes want = SegmentExampleHead();
  // The type's own part, between the common head and the tail: top flag 0 and bottom flag 1 with 4
  // bytes each, then the plate distance and the force with 8 bytes each, 24 bytes in all.
  want.Put(std::int32_t{0}).Put(std::int32_t{1}).Put(2.5).Put(12.25);
  PutSegmentExampleTail(want);
  EXPECT_EQ(bytes, want.b);

  CAxSeg back;
  // LoadCause gives -1 when the record loads without an exception, otherwise the cause of the
  // exception.
  ASSERT_EQ(LoadCause(back, bytes, 33), -1);
  EXPECT_EQ(back.m_strDescription, "seg");
  EXPECT_EQ(back.m_bPlateBottom, 1);
  EXPECT_EQ(back.m_dPlateDistance, 2.5);
  EXPECT_EQ(back.m_dForce, 12.25);  // the stored force is kept
  EXPECT_EQ(back.m_aPoleEnd[7], 22.0);
  EXPECT_EQ(back.m_aPolarity[2], -1);
  // Storing the loaded magnet again must give the same bytes, which also covers the fields not
  // compared one by one above.
  EXPECT_EQ(Store(back), bytes);
}

// A record of an older format with the plate fields (from format 25 on).
std::vector<unsigned char> OldRecord(int nFormat) { return SegmentOldRecord(nFormat, true); }

// Two limits decide what is expected: from format 25 on the record holds the path and plate
// fields, from 27 on the pole table. Format 26 therefore gives the plate distance 3.5 but still
// the constructor's polarity 1 for pole 1. Format 29 is left out because the next test expects it
// to be refused.
TEST_F(AxSegDocTest, EveryFormatLoadsItsFieldsAndKeepsTheDefaultsOfTheRest) {
  for (int nFormat : {23, 24, 25, 26, 27, 28, 30, 31, 32, 33}) {
    SCOPED_TRACE(nFormat);
    // A new magnet for each format, so that a field the record lacks shows the constructor's value
    // and not one from the format before.
    CAxSeg m;
    ASSERT_EQ(LoadCause(m, OldRecord(nFormat), nFormat), -1);
    EXPECT_EQ(m.m_strDescription, "old");
    EXPECT_EQ(m.m_nPoles, 2);
    EXPECT_EQ(m.m_nPoints, 4u);
    EXPECT_EQ(m.m_dStartX, nFormat >= 25 ? 1.0 : 0.0);
    EXPECT_EQ(m.m_bPlateTop, nFormat >= 25 ? 1 : 0);
    EXPECT_EQ(m.m_dPlateDistance, nFormat >= 25 ? 3.5 : 0.0);
    EXPECT_EQ(m.m_dForce, nFormat >= 25 ? -7.0 : 0.0);
    // Formats before 27 hold no pole table: the constructor's stays.
    EXPECT_EQ(m.m_aPoleEnd[2], nFormat >= 27 ? 25.0 : 0.0);
    EXPECT_EQ(m.m_aPolarity[1], nFormat >= 27 ? -1 : 1);
    // The derived results are rebuilt from the arrays, not taken from format 23.
    EXPECT_DOUBLE_EQ(m.m_dMaximum[2], 0.3 + 0.4);
    EXPECT_DOUBLE_EQ(m.m_dPathLength, 20 * 6.283186);
  }
}

TEST_F(AxSegDocTest, RecordsThatCannotDescribeTheMagnetAreRefusedUnchanged) {
  CAxSeg probe;
  // The bytes are those of a valid format 33 record, so only the format number can cause the
  // refusal. Its cause is badSchema, while impossible contents under a known format give generic.
  for (int nFormat : {22, 29, 34}) {
    SCOPED_TRACE(nFormat);
    EXPECT_EQ(LoadCause(probe, OldRecord(33), nFormat), CArchiveException::badSchema);
  }
  EXPECT_EQ(probe.m_nPoles, 0);  // nothing was read
  // Five values per array fit N 4 on both paths; N 4 with nine values does not.
  struct Case {
    const char* name;
    std::function<void(CAxSeg&)> change;
  };
  // Each case spoils one thing in a ring with poles 0 to 90, 90 to 120 and 200 to 350. Starting
  // pole 2 at 80 cuts into pole 1, and ending it at 90 leaves no width. Nine poles exceed the
  // eight usable slots. Pole 6 lies above the pole count of 3, yet its angle and polarity are
  // still checked.
  const Case cases[] = {
      {"no pole", [](CAxSeg& m) { m.m_nPoles = 0; }},
      {"nine poles", [](CAxSeg& m) { m.m_nPoles = 9; }},
      {"no point", [](CAxSeg& m) { m.m_nPoints = 0; }},
      {"overlapping poles", [](CAxSeg& m) { m.m_aPoleStart[2] = 80; }},
      {"pole without width", [](CAxSeg& m) { m.m_aPoleEnd[2] = 90; }},
      {"pole beyond the turn", [](CAxSeg& m) { m.m_aPoleEnd[3] = 361; }},
      {"pole before the turn", [](CAxSeg& m) { m.m_aPoleStart[1] = -1; }},
      {"no polarity", [](CAxSeg& m) { m.m_aPolarity[3] = 0; }},
      {"unused pole's angle beyond the turn", [](CAxSeg& m) { m.m_aPoleEnd[6] = 4e43; }},
      {"unused pole without polarity", [](CAxSeg& m) { m.m_aPolarity[6] = 5; }},
      {"plate flag 2", [](CAxSeg& m) { m.m_bPlateTop = 2; }},
      {"negative plate distance", [](CAxSeg& m) { m.m_dPlateDistance = -1; }},
      {"arrays of another N", [](CAxSeg& m) { m.m_nPoints = 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAxSeg& m = Define(1);
    m.m_nPoints = 4;
    m.ResetResults();
    // The change comes after ResetResults so that the arrays keep the five values of N 4. With N
    // then set to 5, six would be needed, and that mismatch is what the last case tests.
    c.change(m);
    const std::vector<unsigned char> bytes = Store(m);
    EXPECT_EQ(LoadCause(*std::make_unique<CAxSeg>(), bytes, 33), CArchiveException::generic);
  }
  // Poles above p need not ascend, only keep the dialog's ranges; touching poles are allowed.
  CAxSeg& m = Define(1);
  m.m_nPoints = 4;
  m.ResetResults();
  // Pole 6 runs backwards from 300 to 10, which would be refused for one of the three poles in
  // use. Poles 1 and 2 meeting at 90 are accepted in the same record.
  m.m_aPoleStart[6] = 300, m.m_aPoleEnd[6] = 10;
  EXPECT_EQ(LoadCause(*std::make_unique<CAxSeg>(), Store(m), 33), -1);
}

// ---- computation ----------------------------------------------------------------------------

TEST_F(AxSegDocTest, ThePlateEndsTheComputationWithTheForceStage) {
  CAxSeg& m = Define(1);
  m.m_bPlateTop = 1;
  m.m_dPlateDistance = 3;
  // The same 3 by 3 division goes to AxSegForce below. With different divisions the two forces
  // would not agree within 1e-9.
  m_doc.m_nForceDivR = m_doc.m_nForceDivPhi = 3;
  ProgressRecorder progress;
  ComputeWithoutMessages(m, 8, 8, 1e-5, progress);
  const AxSegArrangement a = m.Arrangement();
  // The tolerance is relative to the force, so it is only usable because the force is positive,
  // which the next check confirms.
  EXPECT_NEAR(m.m_dForce, AxSegForce(a, 1e-5, 3, 3), 1e-9 * m.m_dForce);
  EXPECT_GT(m.m_dForce, 0.0);
  EXPECT_EQ(progress.m_nUpper, 80);
  EXPECT_EQ(progress.m_positions.back(), 80);
  // Every point of the turn is integrated: the poles have no symmetry.
  const double pi = std::acos(-1.0);
  // Points 1, 5 and 7 of 8 lie at 45, 225 and 315 degrees, the first in pole 1 and the others in
  // pole 3. The comparison is exact, so a value copied or mirrored from another point would show
  // up.
  for (long i : {1L, 5L, 7L})
    EXPECT_EQ(m.m_aResults[3][i], AxSegField(a, 1e-5, 2, 20, 2 * pi * i / 8, 2));
}

// The cancel comes in the force stage, after the field stage. Field values, maxima and force must
// all be 0 afterwards, so a half-finished computation cannot be taken for a result.
TEST_F(AxSegDocTest, CancelLeavesTheLayoutAndNoPartialResult) {
  CAxSeg& m = Define(0);
  m.m_bPlateBottom = 1;
  m.m_dPlateDistance = 1;
  m_doc.m_nPathPoints = 4;
  m_doc.m_nForceDivR = m_doc.m_nForceDivPhi = 3;
  m.m_nPoints = 4;
  m.ResetResults();
  ProgressRecorder progress;
  EXPECT_EQ(ComputeCancelledInTheForceStage(m_doc),
            std::vector<CString>{"Attention, computation being canceld !"});
  EXPECT_EQ(m.m_dForce, 0.0);
  for (long i = 0; i <= 4; ++i) {
    EXPECT_EQ(m.m_aResults[1][i], 0.0);
    // The line from x -30 to 30 is 60 long, and N 4 makes steps of 15, so the abscissa runs 0, 15,
    // 30, 45, 60.
    EXPECT_DOUBLE_EQ(m.m_aResults[0][i], 15.0 * i);  // the abscissa stays
  }
  for (double d : m.m_dMaximum) EXPECT_EQ(d, 0.0);
}

TEST_F(AxSegDocTest, BothPathsIntegrateTheMagnitudeOfEachSignedSegment) {
  for (int nPath : {1, 0}) {
    CAxSeg& m = Define(nPath);
    m.m_nPoints = 4;
    m.ResetResults();
    // The values are 1, -1, 1, -1, 1, so each of the four segments joins opposite signs and has
    // the mean 0. The magnitude is taken per segment, which gives the integral 0, whereas taking
    // it per point first would give a positive number. Array 1 feeds slot 0 of the integrals and
    // maxima, as array 0 holds the abscissa.
    for (long i = 0; i <= 4; ++i) m.m_aResults[1][i] = (i % 2 == 0) ? 1.0 : -1.0;
    if (nPath == 1)
      m.EvaluateCircular();
    else
      m.EvaluateLinear();
    EXPECT_EQ(m.m_dIntegral[0], 0.0) << nPath;
    EXPECT_EQ(m.m_dMaximum[0], 1.0) << nPath;
  }
}

// ---- input ----------------------------------------------------------------------------------

using namespace segment_texts;
using message_texts::kInPlate;
using message_texts::kIron;
using message_texts::kOnePlate;
using message_texts::kOuterSurface;
using message_texts::kSurface;

// The checks from the valid segment entry (poles 0..90 N, 90..180 S; ring Ri 5, Ro 15, h 10).
template <class Dlg>
void CheckInputCases(const std::vector<InputCase<Dlg>>& cases) {
  // The dialog type picks the matching AxSegInputError, so this one helper serves both the
  // circular and the straight dialog.
  ExpectSegmentInputChecks<Dlg>(cases, [](const Dlg& d) { return AxSegInputError(d); });
}

// A null text means the entry is accepted. Cases with two errors fix the order of the checks:
// radii before remanence, plates before poles, pole width before pole order. The dialog's pole
// arrays count from 0, unlike the magnet's, so m_dPoleStart[1] belongs to pole 2.
TEST(AxSegInputChecks, CircularChecksInOrderWithTheirMessages) {
  using D = CAxSegDlg;
  // With height 10 the faces lie at 5 and -5. A top plate at distance 2 therefore begins at 7,
  // where a circle at 7 is still allowed and one at 7.001 is not. The bottom plate begins at -7,
  // so -7.5 is inside it. The pole count is cut to a whole number: 2.9 gives 2, and pole 3 with
  // its end at 0 is not looked at.
  CheckInputCases<D>({
      {"valid", [](D&) {}, nullptr},
      {"inner radius 0", [](D& d) { d.m_dInnerRadius = 0; }, nullptr},
      {"radii equal", [](D& d) { d.m_dInnerRadius = 15; }, kRadii},
      {"radii equal beats the remanence", [](D& d) { d.m_dInnerRadius = 15, d.m_dRemanence = 0; },
       kRadii},
      {"on the inner wall", [](D& d) { d.m_dMeasRadius = 5, d.m_dMeasHeight = 5; }, kSurface},
      {"on the outer wall", [](D& d) { d.m_dMeasRadius = 15, d.m_dMeasHeight = -5; },
       kOuterSurface},
      {"in the upper face", [](D& d) { d.m_dMeasRadius = 10, d.m_dMeasHeight = 5; }, kSurface},
      {"inside, even in a gap", [](D& d) { d.m_dMeasRadius = 10, d.m_dPoles = 1; }, kInside},
      {"on the inner radius above", [](D& d) { d.m_dMeasRadius = 5, d.m_dMeasHeight = 6; },
       nullptr},
      {"remanence 0", [](D& d) { d.m_dRemanence = 0; }, kRemanence},
      {"remanence -1e-7", [](D& d) { d.m_dRemanence = -1e-7; }, kRemanence},
      {"remanence -0.5", [](D& d) { d.m_dRemanence = -0.5; }, nullptr},
      {"top plate, circle on it",
       [](D& d) { d.m_bPlateTop = 1, d.m_dPlateDistance = 2, d.m_dMeasHeight = 7; }, nullptr},
      {"top plate, circle in it",
       [](D& d) { d.m_bPlateTop = 1, d.m_dPlateDistance = 2, d.m_dMeasHeight = 7.001; }, kInPlate},
      {"bottom plate, circle in it",
       [](D& d) { d.m_bPlateBottom = 1, d.m_dPlateDistance = 2, d.m_dMeasHeight = -7.5; },
       kInPlate},
      {"both plates", [](D& d) { d.m_bPlateTop = d.m_bPlateBottom = 1, d.m_dPlateDistance = 1; },
       kOnePlate},
      {"plate beats the poles",
       [](D& d) { d.m_bPlateTop = d.m_bPlateBottom = 1, d.m_dPoleEnd[0] = 0; }, kOnePlate},
      {"pole without width", [](D& d) { d.m_dPoleStart[1] = 180; }, kVolume},
      {"pole 45 to 45 before the order", [](D& d) { d.m_dPoleStart[1] = 45, d.m_dPoleEnd[1] = 45; },
       kVolume},
      {"pole 2 starting at 89", [](D& d) { d.m_dPoleStart[1] = 89; }, kOrder},
      {"2.9 poles are two", [](D& d) { d.m_dPoles = 2.9, d.m_dPoleEnd[2] = 0; }, nullptr},
      {"poles above p unchecked", [](D& d) { d.m_dPoleStart[4] = 300; }, nullptr},
  });
}

// Unlike the circle, a straight path may have both plates, as long as it stays clear of them. The
// remanence limit applies to the magnitude: 9.9e-7 is refused and -1e-6 accepted.
TEST(AxSegInputChecks, StraightChecksInOrderWithTheirMessages) {
  using D = CAxSegCsys0Dlg;
  // The valid line is level at height 8. A top plate at distance 3 begins at 5 + 3 = 8 and is
  // touched, which counts as iron, while 3.5 puts it at 8.5 and leaves the line free. At height 0
  // the line y 10 crosses the poles between 0 and 180 degrees, but y -10 passes through the open
  // half of the ring. Touching a face at height 5 already counts as a hit.
  CheckInputCases<D>({
      {"valid", [](D&) {}, nullptr},
      {"radii equal", [](D& d) { d.m_dInnerRadius = 16; }, kRadii},
      {"remanence", [](D& d) { d.m_dRemanence = 9.9e-7; }, kRemanence},
      {"remanence 1e-6", [](D& d) { d.m_dRemanence = -1e-6; }, nullptr},
      {"zero length", [](D& d) { d.m_dStartX = d.m_dEndX = d.m_dStartZ = d.m_dEndZ = 0; }, kZero},
      {"zero length before the poles", [](D& d) { d.m_dEndX = -30, d.m_dPoleEnd[0] = 0; }, kZero},
      {"vertical through the bottom plate",
       [](D& d) {
         // The bottom plate begins at -5 - 1 = -6, and the line from -10 to 10 crosses that
         // height.
         d.m_bPlateBottom = 1, d.m_dPlateDistance = 1;
         d.m_dStartX = d.m_dEndX = 30, d.m_dStartZ = -10, d.m_dEndZ = 10;
       },
       kIron},
      {"level in the top plate", [](D& d) { d.m_bPlateTop = 1, d.m_dPlateDistance = 3; }, kIron},
      {"level below the top plate", [](D& d) { d.m_bPlateTop = 1, d.m_dPlateDistance = 3.5; },
       nullptr},
      {"inclined wholly beyond the top plate",
       [](D& d) { d.m_bPlateTop = 1, d.m_dPlateDistance = 1, d.m_dStartZ = 20, d.m_dEndZ = 30; },
       nullptr},
      {"both plates allowed",
       [](D& d) { d.m_bPlateTop = d.m_bPlateBottom = 1, d.m_dPlateDistance = 4; }, nullptr},
      {"pole without width", [](D& d) { d.m_dPoleEnd[0] = 0; }, kVolume},
      {"poles overlapping", [](D& d) { d.m_dPoleEnd[0] = 100; }, kOrder},
      {"through a pole", [](D& d) { d.m_dStartZ = d.m_dEndZ = 0, d.m_dStartY = d.m_dEndY = 10; },
       kWall},
      {"through the gap of the poles",
       [](D& d) { d.m_dStartZ = d.m_dEndZ = 0, d.m_dStartY = d.m_dEndY = -10; }, nullptr},
      {"touching a pole's face",
       [](D& d) { d.m_dStartZ = 5, d.m_dEndZ = 5, d.m_dStartY = d.m_dEndY = 10; }, kWall},
  });
}

// The command runs twice on one document, first to create the magnet on a circle, then to edit the
// same magnet on a straight path.
TEST_F(AxSegDocTest, InputOfANewMagnetStoresAllEightPolesAndThePlate) {
  m_doc.m_nPathType = 1;
  ScriptedUi ui;
  const SegmentDialogIds ids = axseg_dlg::Ids(true);
  // The queued function plays the user and runs while the command has its dialog open, so it must
  // be queued before the command is called.
  ui.QueueDialog([&](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 195u);
    EXPECT_EQ(s.Caption(), "Segments axially multipolar");
    EXPECT_TRUE(s.Checked(ids.nSouth[1]));  // N, S, N, S, ... by default
    for (auto [id, text] :
         std::vector<std::pair<int, const char*>>{{ids.nPoles, "2"},
                                                  {ids.nInnerRadius, "5"},
                                                  {ids.nOuterRadius, "15"},
                                                  {ids.nHeight, "10"},
                                                  {ids.nRemanence, "-0.5"},
                                                  {ids.nMeasRadius, "20"},
                                                  {ids.nMeasHeight, "3"},
                                                  {axseg_dlg::kPlateDistance, "1.5"},
                                                  {ids.nPoleStart[0], "10"},
                                                  {ids.nPoleEnd[0], "90"},
                                                  {ids.nPoleStart[1], "90"},
                                                  {ids.nPoleEnd[1], "200"},
                                                  {ids.nPoleStart[5], "300"},
                                                  {ids.nPoleEnd[5], "301"}})
      s.SetText(id, text);
    s.SetCheck(axseg_dlg::kPlateBottom, true);
    // Pole 2 is south by default and is switched to north here, so the stored polarity 1 can only
    // come from the entry. Index 5 is pole 6, above the entered count of 2, and serves to show
    // that unused poles are stored too.
    s.SetCheck(ids.nNorth[1], true);
    s.SetCheck(ids.nNorth[5], true);
    EXPECT_TRUE(s.PressOk());
  });
  OnSegmentsAxiallyMultipolar(m_doc);
  auto* m = dynamic_cast<CAxSeg*>(m_doc.m_pMagnet);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_EQ(m_doc.m_nMagnetType, 10);
  // A circular entry sets 360 points in both the document and the magnet, which makes 361 values
  // per result array.
  EXPECT_EQ(m_doc.m_nPathPoints, 360u);
  EXPECT_EQ(m->m_nPoints, 360u);
  EXPECT_EQ(m->m_nPoles, 2);
  EXPECT_EQ(m->m_dRemanence, -0.5);
  EXPECT_EQ(m->m_bPlateBottom, 1);
  EXPECT_EQ(m->m_dPlateDistance, 1.5);
  EXPECT_EQ(m->m_dForce, 0.0);
  EXPECT_EQ(m->m_aPolarity[2], 1);
  EXPECT_EQ(m->m_aPolarity[6], 1);  // beyond p, stored as entered
  EXPECT_EQ(m->m_aPoleEnd[6], 301.0);
  EXPECT_EQ(m->m_aResults[0].GetSize(), 361);

  // Refilled: the dialog shows the magnet; the straight path keeps the document's count.
  m_doc.m_nPathType = 0;
  // A count other than 360 shows that the straight path takes its number of points from the
  // document.
  m_doc.m_nPathPoints = 50;
  const SegmentDialogIds line = axseg_dlg::Ids(false);
  ui.QueueDialog([&](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 196u);
    EXPECT_EQ(s.Text(line.nPoleEnd[1]), "200");
    EXPECT_TRUE(s.Checked(axseg_dlg::kPlateBottom));
    // Only the tick is removed, and the distance 1.5 stays in its field. The command itself must
    // turn it into the 0 checked below.
    s.SetCheck(axseg_dlg::kPlateBottom, false);
    for (auto [id, text] : std::vector<std::pair<int, const char*>>{
             {line.nStartX, "-30"}, {line.nStartZ, "8"}, {line.nEndX, "30"}, {line.nEndZ, "8"}})
      s.SetText(id, text);
    EXPECT_TRUE(s.PressOk());
  });
  OnSegmentsAxiallyMultipolar(m_doc);
  // The existing magnet is edited in place, so the pointer m from the first entry remains valid
  // for the checks that follow.
  EXPECT_EQ(m_doc.m_pMagnet, m);
  EXPECT_EQ(m->m_nPoints, 50u);
  EXPECT_EQ(m->m_dPlateDistance, 0.0);  // no plate, no distance
  EXPECT_EQ(m->m_dPathLength, 60.0);
}

// The single pole from 45 to 45 has no width, and the other entries are acceptable, so only the
// volume message can appear. The dialog shown again must still hold the entered 45.
TEST_F(AxSegDocTest, AFailedCheckShowsItsMessageAndTheDialogAgain) {
  const SegmentDialogIds ids = axseg_dlg::Ids(true);
  ExpectNewEntryRefused(&OnSegmentsAxiallyMultipolar,
                        ScriptedUi::FillAndOk({{ids.nPoles, "1"},
                                               {ids.nInnerRadius, "5"},
                                               {ids.nOuterRadius, "15"},
                                               {ids.nHeight, "10"},
                                               {ids.nRemanence, "1"},
                                               {ids.nMeasRadius, "20"},
                                               {ids.nMeasHeight, "0"},
                                               {axseg_dlg::kPlateDistance, "0"},
                                               {ids.nPoleStart[0], "45"},
                                               {ids.nPoleEnd[0], "45"}}),
                        195, ids.nPoleStart[0], "45", kVolume);
}

}  // namespace
