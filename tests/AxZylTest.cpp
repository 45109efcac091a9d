// The axially multipolar cylinder as the document uses it: result layout, file record of every
// format, computation with counter-magnet and force, and the input command with its checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/AxZyl/AxZylInput.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/AxZyl/CAxZylDlg.h"
#include "magnets/Registry.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderDocTest.h"
#include "support/DocumentTestSupport.h"
#include "support/InputChecks.h"
#include "support/ScriptedUi.h"

namespace axzyl_test {

using namespace axzyl_dlg;
using namespace message_texts;

// These tests put an axially multipolar ring into a document and check it from construction and
// reset through its file record and computation to the input dialogs. Most work on the fixture's
// document m_doc, whose path and force settings the magnet reads, so a test sets those together
// with the magnet's own fields. ResetResults comes before any value is written into the result
// arrays, because it sizes them and clears the force. Records are loaded through Archive with the
// format number and path type passed in beside the bytes. Computed values are compared with the
// free functions AxZylField, AxZylImageField and AxZylForce, called with the magnet's own
// Arrangement.
class AxZylDocTest : public CylinderDocTest<CAxZyl> {
 protected:
  // A ring Ri 5, Ro 15, h 10, Br 1.2 with p poles on the document's path settings.
  CAxZyl& Define(int p, int nPathType) {
    // clang-format off
    return Put(nPathType, {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 15, .dHeight = 10,
                           .dMeasRadius = 20, .dMeasHeight = 2, .dStartX = -30, .dStartZ = 8,
                           .dEndX = 30, .dEndZ = 8, .nPoles = p});
    // clang-format on
  }
};

// ---- construction and reset -----------------------------------------------------------------

TEST(AxZylClass, ConstructorLeavesNothingUnset) {
  CAxZyl m;
  EXPECT_EQ(m.m_nPoints, 0u);
  EXPECT_EQ(m.m_dPathLength, 0.0);
  EXPECT_EQ(m.m_dForce, 0.0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(m.m_dIv[k], 0.0);
    EXPECT_EQ(m.m_dBmax[k], 0.0);
    EXPECT_EQ(m.m_dDistortion[k], 0.0);
  }
  EXPECT_EQ(m.m_bBearingTop + m.m_bBearingBottom + m.m_bPlateTop + m.m_bPlateBottom, 0);
  // Type number 3 is also what the document holds as m_nMagnetType for this magnet, so the factory
  // and the document must agree on it. The caller owns the object the factory returns.
  std::unique_ptr<CMagnet> made(CreateMagnetOfType(3));
  EXPECT_NE(dynamic_cast<CAxZyl*>(made.get()), nullptr);
}

TEST(AxZylClass, ResetWithoutADocumentTakesTheStraightPathAndKeepsTheSettings) {
  // The case only means something while no document is active, because with one the reset takes
  // its path settings from there. A document left active by another test would spoil it, so this
  // stops at once.
  ASSERT_EQ(GetActiveDocument(), nullptr);
  CAxZyl m;
  m.m_nPathType = 1;
  m.m_nResultCsys = 1;
  m.m_dTiltAlpha = 10, m.m_dTiltBeta = 20, m.m_dTiltGamma = 30;
  m.m_nPoles = 4;
  m.m_nPoints = 10;
  m.m_dMeasRadius = 7;
  // With the start left at the origin, the end (3, 4, 12) gives a whole length: 9 + 16 + 144 =
  // 169, whose root is 13. That allows the exact comparison below.
  m.m_dEndX = 3, m.m_dEndY = 4, m.m_dEndZ = 12;
  m.ResetResults();
  EXPECT_EQ(m.m_nPathType, 0);
  EXPECT_EQ(m.m_nResultCsys, 1);
  EXPECT_EQ(m.m_dTiltAlpha, 10);
  EXPECT_EQ(m.m_dTiltBeta, 20);
  EXPECT_EQ(m.m_dTiltGamma, 30);
  EXPECT_EQ(m.m_dPathLength, 13.0);
  // Ten intervals have eleven points, as both ends of the path are stored. The last abscissa, at
  // index 10, is therefore the full length of 13.
  EXPECT_EQ(m.m_aResults[CMagnet::kB23].GetSize(), 11);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][10], 13.0);
  EXPECT_EQ(m.m_aFourier[7].GetSize(), 6);
  EXPECT_EQ(m.m_aWaveNumbers.GetSize(), 6);
}

TEST_F(AxZylDocTest, ResetSizesEveryResultForThePathSettings) {
  for (const ResetLayout& c : PerPoleResetLayouts(20, 13.0)) {
    SCOPED_TRACE(c.name);
    CAxZyl& m = Define(c.p, c.nPathType);
    m_doc.m_nResultCsys = c.nCsys;
    m.m_dStartX = 0, m.m_dStartZ = 0, m.m_dEndX = 3, m.m_dEndY = 4, m.m_dEndZ = 12;
    m.m_nPoints = c.N;
    // Force and distortion start from values other than zero, so the zeros expected after the
    // reset can only come from the reset itself.
    m.m_dForce = 5.0;
    m.m_dDistortion[2] = 7.0;
    m.ResetResults();
    ExpectResetLayout(m, c);
    EXPECT_EQ(m.m_dPathLength, c.length);
    EXPECT_EQ(m.m_dForce, 0.0);          // no force for erased results
    EXPECT_EQ(m.m_dDistortion[2], 0.0);  // nor a distortion
    // On a circular path the reset also clears the end height, which was set to 12 above. On a
    // straight path it would be part of the line.
    if (c.nPathType == 1) {
      EXPECT_EQ(m.m_dEndZ, 0.0);
    }
  }
}

// ---- file record ----------------------------------------------------------------------------

TEST_F(AxZylDocTest, RecordRoundTripRestoresEverythingBitForBit) {
  CAxZyl& m = Define(4, 1);
  // On the circle the points count per pole: 4 poles of 90 points make 360 intervals and 361
  // values in each array, the number that enters the record size at the end.
  m.m_nPoints = 90;
  m.m_strDescription = "bearing test";
  m.m_bBearingBottom = 1;
  m.m_dMutualDistance = 2.5;
  m.m_dForce = 123.456;
  m.m_bPlateTop = 0;
  m.m_dPlateDistance = 0.75;
  m.ResetResults();
  // ResetResults sets the force to zero, so it has to be set again here before the record is
  // written. Without this line the record would hold 0 and the check for 123.456 would fail.
  m.m_dForce = 123.456;
  // Sine values use the full precision of a double, so a detour through text or a shorter type
  // would change their bits. That is why they are compared below with memcmp and not within a
  // tolerance.
  for (long i = 0; i < m.m_aResults[1].GetSize(); ++i) m.m_aResults[1][i] = std::sin(0.1 * i);
  const std::vector<unsigned char> bytes = OwnRecord(m);

  CAxZyl back;
  std::vector<unsigned char> data = bytes;
  CArchive in(data, CArchive::load);
  // The format and the path type are arguments and not part of the record. Path type 1 has to
  // match the one the magnet was stored with, as the array sizes are checked against it.
  back.Archive(in, 33, 1, 1, 0, 0, 0);
  EXPECT_EQ(back.m_strDescription, "bearing test");
  EXPECT_EQ(back.m_bBearingBottom, 1);
  EXPECT_EQ(back.m_dMutualDistance, 2.5);
  EXPECT_EQ(back.m_dForce, 123.456);
  EXPECT_EQ(back.m_dPlateDistance, 0.75);
  EXPECT_EQ(back.m_nPoles, 4);
  for (long i = 0; i < m.m_aResults[1].GetSize(); ++i)
    ASSERT_EQ(std::memcmp(&back.m_aResults[1][i], &m.m_aResults[1][i], sizeof(double)), 0);
  // Fields 1 to 14 are 104 bytes, the description 13, the plate and bearing fields 40.
  EXPECT_EQ(bytes.size(), 104u + 13u + 40u + 4u * (2u + 8u * 361u));
}

// A record of an older format, written field by field.
std::vector<unsigned char> OldRecord(int nFormat, bool bPath, bool bPlateBlock) {
  // The archive writes into this vector, so it is declared first and outlives the archive.
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  // Six doubles come first. With the six of the path, the pole count and the point count they make
  // the 14 fields of the newer formats: 48 + 48 + 4 + 4 = 104 bytes.
  ar << 1.2 << 5.0 << 15.0 << 10.0 << 20.0 << 2.0;
  if (bPath) ar << 0.0 << 0.0 << 8.0 << 30.0 << 0.0 << 8.0;
  // clang-format off
  if (nFormat == 23) ar << std::int32_t{2} << 1.0 << 2.0 << 3.0 << 4.0 << 5.0 << 6.0;
  else ar << std::int32_t{2};
  // clang-format on
  ar << std::uint32_t{4};
  // Format 23 has one more double between the point count and the description. A loader that does
  // not read past it would take its bytes for the start of the text.
  if (nFormat == 23) ar << 62.83186;
  ar << CString("old");
  if (nFormat >= 32)  // plates, then the counter-magnet block, then the force
    ar << std::int32_t{0} << std::int32_t{1} << 3.5 << std::int32_t{0} << std::int32_t{0} << 2.25
       << -41.0;
  else if (bPlateBlock)
    ar << std::int32_t{1} << std::int32_t{0} << 3.5 << 77.0;  // the force follows directly
  // Four arrays follow, each a 16-bit count and then its doubles: the abscissa and three field
  // components. Nine values are 2 poles x 4 points plus the closing point at 360 degrees.
  for (int a = 0; a < 4; ++a) {
    ar << std::uint16_t{9};
    // The abscissa as laid out: 2 poles of 4 points, 45 degrees apart.
    for (int i = 0; i < 9; ++i) ar << (a == 0 ? 45.0 * i : 0.1 * (a + i));
  }
  // Whatever the archive still buffers has to reach the vector before the vector is returned, or
  // the record would end too early.
  ar.Flush();
  return bytes;
}

TEST_F(AxZylDocTest, OlderFormatsLoadTheirFieldsAndDefaultTheRest) {
  struct Case {
    int nFormat;
    bool bPath, bPlate;
  };
  // In these records formats 23 and 24 have neither path nor plate block, while 25 to 31 have
  // both. The two flags choose what OldRecord writes and also which values are expected after
  // loading.
  for (const Case c : {Case{23, false, false}, Case{24, false, false}, Case{25, true, true},
                       Case{28, true, true}, Case{31, true, true}}) {
    SCOPED_TRACE(c.nFormat);
    CAxZyl m;
    m.m_bBearingTop = 0;
    const std::vector<unsigned char> bytes = OldRecord(c.nFormat, c.bPath, c.bPlate);
    std::vector<unsigned char> data = bytes;
    CArchive in(data, CArchive::load);
    m.Archive(in, c.nFormat, 1, 1, 0, 0, 0);
    EXPECT_EQ(m.m_nPoles, 2);
    EXPECT_EQ(m.m_nPoints, 4u);
    EXPECT_EQ(m.m_strDescription, "old");
    EXPECT_EQ(m.m_dEndX, c.bPath ? 30.0 : 0.0);
    EXPECT_EQ(m.m_bPlateTop, c.bPlate ? 1 : 0);
    // Up to format 31 the force stands directly behind the plate distance. A loader that looked
    // for the counter-magnet block there would not arrive at 77.
    EXPECT_EQ(m.m_dForce, c.bPlate ? 77.0 : 0.0);
    EXPECT_EQ(m.m_bBearingTop + m.m_bBearingBottom, 0);
    EXPECT_EQ(m.m_dMutualDistance, 0.0);
    EXPECT_EQ(m.m_aResults[CMagnet::kBSum].GetSize(), 9);  // evaluated after loading
  }
  // Formats 32 and 33 hold the counter-magnet between the plate distance and the force.
  for (int nFormat : {32, 33}) {
    SCOPED_TRACE(nFormat);
    CAxZyl m;
    // From format 32 on OldRecord takes its first branch, so the last argument makes no difference
    // here.
    std::vector<unsigned char> data = OldRecord(nFormat, true, true);
    CArchive in(data, CArchive::load);
    m.Archive(in, nFormat, 1, 1, 0, 0, 0);
    EXPECT_EQ(m.m_dEndX, 30.0);
    EXPECT_EQ(m.m_bPlateTop, 0);
    EXPECT_EQ(m.m_bPlateBottom, 1);
    EXPECT_EQ(m.m_dPlateDistance, 3.5);
    EXPECT_EQ(m.m_bBearingTop, 0);
    EXPECT_EQ(m.m_bBearingBottom, 0);
    EXPECT_EQ(m.m_dMutualDistance, 2.25);
    EXPECT_EQ(m.m_dForce, -41.0);
    EXPECT_EQ(m.m_strDescription, "old");
    // The last value of the third component, computed by the same expression that wrote it, so
    // exact equality holds. Together with the empty archive below it shows that no field before it
    // was skipped or read twice.
    EXPECT_EQ(m.m_aResults[3][8], 0.1 * (3 + 8));
    EXPECT_EQ(in.GetBytesLeft(), 0u);
  }
}

TEST_F(AxZylDocTest, RecordsThatCannotDescribeTheMagnetAreRefused) {
  // Returns the cause of the archive exception, or -1 when the record loads. An exception of
  // another type is not caught and fails the test.
  auto causeOf = [](const std::vector<unsigned char>& bytes, int nFormat, int nPathType) {
    CAxZyl m;
    std::vector<unsigned char> data = bytes;
    CArchive in(data, CArchive::load);
    try {
      m.Archive(in, nFormat, nPathType, 1, 0, 0, 0);
    } catch (const CArchiveException& e) {
      return static_cast<int>(e.m_cause);
    }
    return -1;
  };
  const std::vector<unsigned char> old = OldRecord(25, true, true);
  // Formats 29 and 34 are refused by their number alone. The same bytes load as format 30, so the
  // record itself is not the reason.
  EXPECT_EQ(causeOf(old, 29, 1), CArchiveException::badSchema);
  EXPECT_EQ(causeOf(old, 34, 1), CArchiveException::badSchema);
  EXPECT_EQ(causeOf(old, 30, 1), -1);
  // Nine values per array fit 2 poles x 4 points on the circle, not 4 intervals of a line.
  EXPECT_EQ(causeOf(old, 25, 0), CArchiveException::generic);
  // Sixty bytes hold the first six doubles (48) and break off inside the second number of the
  // path. The test asks only for a refusal and leaves the cause open.
  const std::vector<unsigned char> cut(old.begin(), old.begin() + 60);
  EXPECT_NE(causeOf(cut, 25, 1), -1);
  // Pole numbers no input gives: odd (not 1), above 256, none.
  for (int p : {3, 258, 0}) {
    SCOPED_TRACE(p);
    // The arrays are laid out for the bad pole number before the record is written. With 3 poles
    // of 4 points they have 13 values, which fits, so it is the pole number that is refused.
    CAxZyl& bad = Define(p, 1);
    bad.m_nPoints = 4;
    bad.ResetResults();
    EXPECT_EQ(causeOf(OwnRecord(bad), 33, 1), CArchiveException::generic);
  }
}

TEST_F(AxZylDocTest, ComputedBearingSavesAndLoadsThroughTheDocument) {
  CAxZyl& m = Define(2, 0);
  m.m_bBearingTop = 1;
  m.m_dMutualDistance = 4;
  m.m_strDescription = "bearing";
  // The point count is set in the document and in the magnet, and the two have to agree: the reset
  // takes the path settings from the document.
  m_doc.m_nPathPoints = 6;
  m_doc.m_nForceDivR = m_doc.m_nForceDivPhi = 4;
  m.m_nPoints = 6;
  m.ResetResults();
  ScriptedUi ui;
  // ComputeLinear is called directly here, so the test itself clears the idle flag for the
  // computation and sets it again before the document is saved.
  m_doc.m_bIdle = 0;
  m.ComputeLinear();
  m_doc.m_bIdle = 1;
  ASSERT_LT(m.m_dForce, 0.0);  // the counter-magnet above pushes the magnet down
  const auto loaded = SavedAndOpened("bearing.qlx");
  const auto* l = dynamic_cast<const CAxZyl*>(loaded->m_pMagnet);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(loaded->m_nMagnetType, 3);
  EXPECT_EQ(loaded->m_nPathPoints, 6u);
  EXPECT_EQ(l->m_dForce, m.m_dForce);
  EXPECT_EQ(l->m_bBearingTop, 1);
  // The file record holds four arrays, so the others are evaluated again on loading. From
  // bit-identical input they must come out equal without a tolerance.
  for (int a = 0; a < CMagnet::kResultArrays; ++a)
    EXPECT_EQ(l->m_aResults[a], m.m_aResults[a]) << a;
  // The record has no field for the integrals: its 40 bytes of plate and bearing fields are four
  // flags and three doubles. Equal values therefore show that loading runs the same evaluation as
  // the computation.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(l->m_dIv[k], m.m_dIv[k]);
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// ---- computation ----------------------------------------------------------------------------

TEST_F(AxZylDocTest, CircularComputationIntegratesOnePitchMirrorsAndAddsTheForce) {
  CAxZyl& m = Define(4, 1);
  m.m_bBearingBottom = 1;
  m.m_dMutualDistance = 3;
  // These divisions go into the force integration, and AxZylForce is called below with the same 6
  // and 6. Other numbers there would give another approximation of the force.
  m_doc.m_nForceDivR = m_doc.m_nForceDivPhi = 6;
  ProgressRecorder progress;
  ComputeWithoutMessages(m, 40, 10, 1e-6, progress);
  // Forty intervals over 4 poles are 10 per pole and 41 values. The checks below index up to 40,
  // so a wrong size has to stop the test here.
  ASSERT_EQ(m.m_aResults[1].GetSize(), 41);
  const AxZylArrangement a = m.Arrangement();
  const double pi = std::acos(-1.0);
  // Points 0 to 10 cover the first pole pitch, 0 to 90 degrees, and are computed directly. The
  // same function called with the same arguments must give the same bits; point 3, for example,
  // lies at 27 degrees.
  for (long i : {0L, 3L, 10L}) {
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(m.m_aResults[1 + c][i], AxZylField(a, 1e-6, c, 20, 2 * pi * i / 40, 2));
  }
  // Pole 2 mirrors pole 1 about 90 degrees: B1, B3 change sign, B2 keeps it.
  EXPECT_NEAR(m.m_aResults[1][13], -m.m_aResults[1][7], 1e-9);
  // Points 7 and 13 lie at 63 and 117 degrees, each 27 degrees from the pole boundary at 90.
  EXPECT_NEAR(m.m_aResults[2][13], m.m_aResults[2][7], 1e-9);
  EXPECT_NEAR(m.m_aResults[3][13], -m.m_aResults[3][7], 1e-9);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][40], 360.0);
  // A counter-magnet below pushes the magnet up, the opposite sign to one above. The next line
  // also needs a positive force, since it scales its tolerance with it.
  EXPECT_GT(m.m_dForce, 0.0);
  EXPECT_NEAR(m.m_dForce, AxZylForce(a, 1e-6, 6, 6), 1e-9 * m.m_dForce);
  EXPECT_EQ(progress.m_nUpper, 80);
  EXPECT_EQ(progress.m_positions.back(), 80);
  EXPECT_GT(m.m_aResults[CMagnet::kBSum][5], 0.0);
}

TEST_F(AxZylDocTest, CancelDuringTheForceLeavesNoPartialForce) {
  CAxZyl& m = Define(2, 0);
  m.m_bBearingTop = 1;
  m.m_dMutualDistance = 1;
  m.m_dStartX = 25, m.m_dEndX = 40;
  m_doc.m_nPathPoints = 4;
  m_doc.m_nForceDivR = m_doc.m_nForceDivPhi = 4;
  m.m_nPoints = 4;
  m.ResetResults();
  ProgressRecorder progress;
  EXPECT_EQ(ComputeCancelledInTheForceStage(m_doc),
            std::vector<CString>{"Attention, computation being canceld !"});
  EXPECT_EQ(m.m_dForce, 0.0);
  // Cancelling discards the field as well as the force: the component is back at zero at all five
  // points, though the field stage comes before the force stage.
  for (long i = 0; i <= 4; ++i) EXPECT_EQ(m.m_aResults[3][i], 0.0);
  // Each progress display that was opened has to be closed on the cancelled way out too.
  EXPECT_EQ(progress.m_nClosed, progress.m_nOpened);
}

TEST_F(AxZylDocTest, PlateAddsItsImageAndTheAttractionInTheForceStage) {
  CAxZyl& m = Define(4, 0);
  m.m_bPlateBottom = 1;
  m.m_dPlateDistance = 2;
  m.m_dStartX = -30, m.m_dStartZ = 8, m.m_dEndX = 30, m.m_dEndZ = 8;
  m_doc.m_nForceDivR = m_doc.m_nForceDivPhi = 6;
  ProgressRecorder progress;
  ComputeWithoutMessages(m, 6, 6, 1e-6, progress);
  const AxZylArrangement a = m.Arrangement();
  EXPECT_TRUE(a.bPlateBottom);
  // Point 2 at x = -10 above the ring, on a pole boundary where the tangential field is left:
  // the magnet's field plus its image below the plate.
  AxZylArrangement alone = a;
  // A copy without the plate gives the field of the magnet alone. The image is then added
  // separately, so the sum checks both parts of what the computation stores.
  alone.bPlateBottom = false;
  const double image = AxZylImageField(a, 1e-6, 1, 10, std::acos(-1.0), 8);
  // The image has to be far larger than the tolerance of 1e-12 used next, or a computation that
  // left it out would still pass.
  EXPECT_GT(std::fabs(image), 1e-4);
  EXPECT_NEAR(m.m_aResults[2][2], AxZylField(alone, 1e-6, 1, 10, std::acos(-1.0), 8) + image,
              1e-12);
  // The force stage ran: the plate below pulls the magnet down.
  EXPECT_LT(m.m_dForce, 0.0);
  EXPECT_NEAR(m.m_dForce, AxZylForce(a, 1e-6, 6, 6), 1e-9 * std::fabs(m.m_dForce));
  EXPECT_EQ(progress.m_nUpper, 80);
  EXPECT_EQ(progress.m_positions.back(), 80);
}

TEST_F(AxZylDocTest, CircularIntegralTakesTheMagnitudeOfEachSignedSegment) {
  CAxZyl& m = Define(1, 1);
  m.m_nPoints = 4;
  // Sizes the arrays for 1 pole of 4 points, five values from 0 to 360 degrees, before they are
  // filled by hand.
  m.ResetResults();
  // B1 +1, -1, +1, -1, +1 at 0, 90, ... degrees: every segment's signed area is 0.
  for (long i = 0; i <= 4; ++i) m.m_aResults[1][i] = (i % 2 == 0) ? 1.0 : -1.0;
  for (long i = 0; i <= 4; ++i) m.m_aResults[3][i] = 0.5;
  m.EvaluateCircular();
  // The magnitude is taken after each segment is integrated: (1 - 1) / 2 x 90 = 0 for each of the
  // four. Taking it of the single values first would give 360 instead.
  EXPECT_EQ(m.m_dIv[0], 0.0);
  // A constant 0.5 gives 45 for each 90 degree segment and 180 in total, so segments of one sign
  // add up as usual.
  EXPECT_DOUBLE_EQ(m.m_dIv[2], 0.5 * 360.0);
  EXPECT_DOUBLE_EQ(m.m_dBmax[0], 1.0);
}

// ---- input ----------------------------------------------------------------------------------

void FillCircleDialog(CAxZylDlg& d) {
  // A valid input from which each case changes only what it names. The ring spans r 5 to 15 and z
  // -5 to 5, and the circle at r 20 runs outside it.
  d.m_dHeight = 10, d.m_dInnerRadius = 5, d.m_dOuterRadius = 15, d.m_dPoles = 4;
  d.m_dRemanence = 1.2, d.m_dMeasRadius = 20, d.m_dMeasHeight = 0;
}

TEST(AxZylInputChecks, CircularChecksInOrderWithTheirMessages) {
  const char* other = "Error,field path in other magnet not permitted !!!";
  const char* onlyOne =
      "Only one soft magnetic plate or countermagnet allowed, please correct your choice !!!";
  // The number in a case's name is the place of its check in the order. A case must pass the
  // checks before its own, or it would get an earlier message.
  ExpectInputChecks<CAxZylDlg>(
      {
          {"valid", [](CAxZylDlg&) {}, nullptr},
          {"1 Ri >= Ro", [](CAxZylDlg& d) { d.m_dInnerRadius = 15; }, kRadii},
          {"2 on inner wall", [](CAxZylDlg& d) { d.m_dMeasRadius = 5, d.m_dMeasHeight = 5; },
           kSurface},
          {"3 on outer wall", [](CAxZylDlg& d) { d.m_dMeasRadius = 15; }, kOuterSurface},
          {"4 on a face", [](CAxZylDlg& d) { d.m_dMeasRadius = 10, d.m_dMeasHeight = -5; },
           kSurface},
          {"inside the magnet passes", [](CAxZylDlg& d) { d.m_dMeasRadius = 10; }, nullptr},
          {"5 three poles", [](CAxZylDlg& d) { d.m_dPoles = 3; }, kPoleRule},
          {"5 p 2.3", [](CAxZylDlg& d) { d.m_dPoles = 2.3; }, kPoleRule},
          {"p 2.1 passes", [](CAxZylDlg& d) { d.m_dPoles = 2.1; }, nullptr},
          {"p 1 passes", [](CAxZylDlg& d) { d.m_dPoles = 1; }, nullptr},
          {"6 remanence", [](CAxZylDlg& d) { d.m_dRemanence = 5e-7; }, kRemanenceMessage},
          {"7 in bottom plate",
           [](CAxZylDlg& d) {
             // The plate begins at z = -5 - 1 = -6 and goes on downwards, so -6.5 lies in it. The
             // next case shows that its surface at -6 is still allowed.
             d.m_bPlateBottom = 1, d.m_dPlateDistance = 1, d.m_dMeasHeight = -6.5;
           },
           kInPlate},
          {"bottom plate z -6 passes",
           [](CAxZylDlg& d) { d.m_bPlateBottom = 1, d.m_dPlateDistance = 1, d.m_dMeasHeight = -6; },
           nullptr},
          {"8 in top plate", [](CAxZylDlg& d) { d.m_bPlateTop = 1, d.m_dMeasHeight = 6; },
           kInPlate},
          {"9 both plates",
           [](CAxZylDlg& d) { d.m_bPlateTop = d.m_bPlateBottom = 1, d.m_dPlateDistance = 10; },
           kOnePlate},
          {"10 in bottom counter-magnet",
           [](CAxZylDlg& d) {
             // The counter-magnet has the ring's own size and begins 2 below it, so it spans z -7
             // to -17. The height of -17 is its far face, which counts as inside.
             d.m_bBearingBottom = 1, d.m_dMutualDistance = 2, d.m_dMeasRadius = 10,
             d.m_dMeasHeight = -17;
           },
           other},
          {"bottom counter-magnet, z -6.9",
           [](CAxZylDlg& d) {
             // Just 0.1 above the counter-magnet's upper face at -7, so the circle runs in the gap
             // between the two rings.
             d.m_bBearingBottom = 1, d.m_dMutualDistance = 2, d.m_dMeasRadius = 10,
             d.m_dMeasHeight = -6.9;
           },
           nullptr},
          {"bottom counter-magnet, r < Ri",
           [](CAxZylDlg& d) {
             // Height -10 is within the counter-magnet's span, but radius 3 is inside its bore of
             // radius 5, where there is no material.
             d.m_bBearingBottom = 1, d.m_dMutualDistance = 2, d.m_dMeasRadius = 3,
             d.m_dMeasHeight = -10;
           },
           nullptr},
          {"11 in top counter-magnet",
           [](CAxZylDlg& d) {
             // The counter-magnet above begins at z = 5 + 2 = 7. Its near face is refused just as
             // the far one is.
             d.m_bBearingTop = 1, d.m_dMutualDistance = 2, d.m_dMeasRadius = 10,
             d.m_dMeasHeight = 7;
           },
           other},
          {"12 both counter-magnets",
           [](CAxZylDlg& d) { d.m_bBearingTop = d.m_bBearingBottom = 1; },
           "Other magnet allowed on one side only, please correct your choice !!!"},
          {"13 plate and counter-magnet",
           [](CAxZylDlg& d) { d.m_bPlateTop = 1, d.m_dPlateDistance = 10, d.m_bBearingBottom = 1; },
           onlyOne},
      },
      FillCircleDialog, [](const CAxZylDlg& d) { return AxZylCircularInputError(d); });
}

TEST(AxZylInputChecks, StraightChecksInOrderWithTheirMessages) {
  auto none = [](CAxZylCsys0Dlg&) {};
  // Each case gives the start and end of the line, a change to the valid input and the message
  // expected. The faces lie at z -5 and 5. With distance 5 the plates begin at -10 and 10, and
  // with distance 2 the counter-magnets begin at -7 and 7, so a line at z 6 stays in the gap. Both
  // plates are set 100 away so that the line does not meet iron first and get that message
  // instead.
  const std::vector<LineCase<CAxZylCsys0Dlg>> cases = {
      {"beside the magnet", {20, 0, -5}, {20, 0, 5}, none, nullptr},
      {"1 Ri >= Ro",
       {20, 0, -5},
       {20, 0, 5},
       [](CAxZylCsys0Dlg& d) { d.m_dInnerRadius = 20; },
       kRadii},
      {"2 three poles",
       {20, 0, -5},
       {20, 0, 5},
       [](CAxZylCsys0Dlg& d) { d.m_dPoles = 3; },
       kPoleRule},
      {"along the axis through the bore", {0, 0, -20}, {0, 0, 20}, none, nullptr},
      {"along the axis, solid ring",
       {0, 0, -20},
       {0, 0, 20},
       [](CAxZylCsys0Dlg& d) { d.m_dInnerRadius = 0; },
       kWall},
      {"3 remanence",
       {20, 0, -5},
       {20, 0, 5},
       [](CAxZylCsys0Dlg& d) { d.m_dRemanence = 0; },
       kRemanenceMessage},
      {"4 zero length", {20, 0, 5}, {20, 0, 5}, none, kZeroLength},
      {"5 through the magnet", {-30, 0, 0}, {30, 0, 0}, none, kWall},
      {"5 in the face plane across the ring", {4, 0, 5}, {16, 0, 5}, none, kWall},
      {"5 in the face plane on the annulus", {8, 0, 5}, {12, 0, 5}, none, kWall},
      {"in the face plane inside the bore", {-3, 0, 5}, {3, 0, 5}, none, nullptr},
      {"5 parallel on the inner wall", {5, 0, -2}, {5, 0, 2}, none, kWall},
      {"6 into the bottom plate",
       {20, 0, -5},
       {20, 0, -20},
       [](CAxZylCsys0Dlg& d) { d.m_bPlateBottom = 1, d.m_dPlateDistance = 5; },
       kIron},
      {"7 top plate, horizontal above",
       {20, 0, 30},
       {-20, 0, 30},
       [](CAxZylCsys0Dlg& d) { d.m_bPlateTop = 1, d.m_dPlateDistance = 5; },
       kIron},
      {"8 both counter-magnets",
       {20, 0, -5},
       {20, 0, 5},
       [](CAxZylCsys0Dlg& d) { d.m_bBearingTop = d.m_bBearingBottom = 1; },
       "Other magnet allowed on one side only, please correct your choice !!!"},
      {"9 both plates",
       {20, 0, -5},
       {20, 0, 5},
       [](CAxZylCsys0Dlg& d) { d.m_bPlateTop = d.m_bPlateBottom = 1, d.m_dPlateDistance = 100; },
       "Only one soft magnetic plate or countermagnet allowed, please correct your choice !!!"},
      {"10 through the top counter-magnet's face",
       {10, 0, 6},
       {10, 0, 9},
       [](CAxZylCsys0Dlg& d) { d.m_bBearingTop = 1, d.m_dMutualDistance = 2; },
       kWall},
      {"10 through the bottom counter-magnet's face",
       {10, 0, -6},
       {10, 0, -9},
       [](CAxZylCsys0Dlg& d) { d.m_bBearingBottom = 1, d.m_dMutualDistance = 2; },
       kWall},
      {"in the gap",
       {-30, 0, 6},
       {30, 0, 6},
       [](CAxZylCsys0Dlg& d) { d.m_bBearingTop = 1, d.m_dMutualDistance = 2; },
       nullptr},
  };
  ExpectInputChecks<CAxZylCsys0Dlg>(
      cases,
      [](CAxZylCsys0Dlg& d) {
        // The same ring as in the circular checks, so the walls are at r 5 and 15.
        d.m_dHeight = 10, d.m_dInnerRadius = 5, d.m_dOuterRadius = 15, d.m_dPoles = 4;
        d.m_dRemanence = 1;
      },
      AxZylStraightInputError);
}

// Both radii are 15 and the other values would pass, so the first check is the one that fails. The
// dialog has to come back with the entered 15 still in its field.
TEST_F(AxZylDocTest, AFailedCheckShowsItsMessageAndTheDialogAgain) {
  // clang-format off
  ExpectNewEntryRefused(
      &OnCylinderAxiallyMultipolar,
      ScriptedUi::FillAndOk({{kPoles, "4"}, {kInnerRadius, "15"}, {kOuterRadius, "15"},
                             {kHeight, "10"}, {kRemanence, "1"}, {kMeasRadius, "20"},
                             {kMeasHeight, "0"}}),
      132, kInnerRadius, "15", kRadii,
      "Cylinder axially multipolar");
  // clang-format on
}

// The number of field values is rounded down to a whole number per pole: 100 values on 8 poles
// give 12 each, 96 in all, with a message. The 96 then divide evenly over 2 poles, 48 each, so
// nothing is changed or reported.
TEST_F(AxZylDocTest, InputOfANewCircularMagnetAndTheFitOfAnExistingOne) {
  ScriptedUi ui;
  auto fill = [](const char* poles) {
    // clang-format off
    return ScriptedUi::FillAndOk({{kPoles, poles}, {kInnerRadius, "5"}, {kOuterRadius, "15"},
                                  {kHeight, "10"}, {kRemanence, "1.2"}, {kMeasRadius, "20"},
                                  {kMeasHeight, "0"}, {kPlateDistance, "0"},
                                  {kMutualDistance, "0"}});
    // clang-format on
  };
  // The layout of 360 values fitted to the poles: one point per pole. Then 2.1 poles are 2:
  // the count is truncated before it fits the layout (not 100/2.1 -> 94).
  auto* m = ExpectCircleFits<CAxZyl>(
      m_doc, ui, &OnCylinderAxiallyMultipolar, fill,
      {{"256", 0, 256, 1, nullptr},
       {"8", 100, 96, 12, "Number of field values changed to 96 to fit to pole pattern !"},
       {"2", 0, 96, 48, nullptr}});
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m_doc.m_nMagnetType, 3);
  EXPECT_EQ(m->m_nPoles, 2);
}

// The line runs at z 8, 3 above the ring's upper face, so it passes the wall check although it
// crosses the whole diameter.
TEST_F(AxZylDocTest, StraightInputMakesANewMagnetOfOneHundredPoints) {
  // clang-format off
  ExpectStraightInputOfOneHundredPoints<CAxZyl>(
      m_doc, &OnCylinderAxiallyMultipolar,
      ScriptedUi::FillAndOk({{kPoles, "2"}, {kInnerRadius, "5"}, {kOuterRadius, "15"},
                             {kHeight, "10"}, {kRemanence, "1"}, {kStartX, "-30"}, {kStartY, "0"},
                             {kStartZ, "8"}, {kEndX, "30"}, {kEndY, "0"}, {kEndZ, "8"},
                             {kPlateDistance, "0"}, {kMutualDistance, "0"}}),
      0);
  // clang-format on
}

}  // namespace axzyl_test
