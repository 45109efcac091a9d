// The radially multipolar cylinder as the document uses it: construction, result layout, file
// record, computation on both paths, and the input command with its dialogs and checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Registry.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/cylinder/RadZyl/CRadZylDlg.h"
#include "magnets/cylinder/RadZyl/RadZylInput.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderDocTest.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/TestMath.h"

namespace radzyl_test {

using namespace radzyl_dlg;
using namespace message_texts;

// Takes the magnet from bare construction through reset, file record and computation to the input
// command that a user starts. The document tests put a ring on a document with Define, set counts
// on the magnet and often on the document, and call ResetResults to size the arrays before
// anything is computed or archived. Path type 1 is the circle and 0 the straight line, and the
// path type decides both the array layout and which dialog appears. Input checks run directly on
// dialog members, whereas the command tests type text into scripted dialogs, so they also cover
// the data exchange.
class RadZylDocTest : public CylinderDocTest<CRadZyl> {
 protected:
  // The test ring (Ri 5, Ro 10, h 8, Br 1.2) with p poles on the document's path settings.
  CRadZyl& Define(int p, int nPathType) { return Put(nPathType, TestRing(p)); }
};

// ---- construction and reset -----------------------------------------------------------------

TEST(RadZylClass, ConstructorLeavesNothingUnsetAndTheRegistryMakesIt) {
  // Nothing is reset or put on a document here, so the values checked below come from the
  // constructor alone.
  CRadZyl m;
  EXPECT_EQ(m.m_dRemanence, 0.0);
  EXPECT_EQ(m.m_nPoles, 0);
  EXPECT_EQ(m.m_dInnerRadius + m.m_dOuterRadius + m.m_dHeight + m.m_dMeasRadius, 0.0);
  EXPECT_EQ(m.m_dStartX + m.m_dEndZ, 0.0);
  // The Fourier arrays must be empty, not filled with zeros, as no layout has been chosen yet.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(m.m_aFourier[k].GetSize(), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(m.m_dDistortion[k], 0.0);
  // The registry hands back a base pointer that the caller owns; the cast then proves that code 8
  // yields this class.
  std::unique_ptr<CMagnet> made(CreateMagnetOfType(8));
  EXPECT_NE(dynamic_cast<CRadZyl*>(made.get()), nullptr);
}

TEST_F(RadZylDocTest, ResetSizesEveryResultForThePathSettings) {
  for (const ResetLayout& c : PerPoleResetLayouts(14, 60.0)) {
    SCOPED_TRACE(c.name);
    CRadZyl& m = Define(c.p, c.nPathType);
    // ResetResults takes no arguments, so the result system and counts have to be in place on the
    // document and the magnet before the call.
    m_doc.m_nResultCsys = c.nCsys;
    m.m_nPoints = c.N;
    // A nonzero integral is planted first. Otherwise the zero expected after the reset would also
    // be met by a reset that never touches the integrals.
    m.m_dIntegral[1] = 3.0;
    m.ResetResults();
    ExpectResetLayout(m, c);
    EXPECT_EQ(m.m_dIntegral[1], 0.0);
    if (c.nPathType == 1) {
      EXPECT_EQ(m.m_dStartX, 0.0);  // a magnet on the circle holds no straight path
    }
  }
}

// ---- file record ----------------------------------------------------------------------------

TEST_F(RadZylDocTest, RecordRoundTripRestoresEverythingBitForBit) {
  // Four poles with nine points each make 36 intervals on the circle, hence 37 values per array
  // with both ends counted.
  CRadZyl& m = Define(4, 1);
  m.m_nPoints = 9;
  m.m_strDescription = "radial";
  m.ResetResults();
  // The sine gives neighbouring points different values, so shifted or swapped entries show up. It
  // reaches about 0.9996 at i = 16, which is why the maximum found after loading must exceed 0.9.
  for (long i = 0; i < m.m_aResults[1].GetSize(); ++i) m.m_aResults[1][i] = std::sin(0.1 * i);
  // The expected size works out to 104 + 7 + 4 x 298 = 1303 bytes. A field added to the record
  // changes this sum.
  const std::vector<unsigned char> bytes = OwnRecord(m);
  // Fields remanence .. points are 104 bytes, the description 7, four arrays of 37 values.
  EXPECT_EQ(bytes.size(), 104u + 7u + 4u * (2u + 8u * 37u));

  CRadZyl back;
  std::vector<unsigned char> data = bytes;
  CArchive in(data, CArchive::load);
  // Format 33, the circle and result system 1 are passed in because the record is read on its own
  // here. They must match how it was written, since the array sizes are checked against the path
  // type.
  back.Archive(in, 33, 1, 1, 0, 0, 0);
  EXPECT_EQ(back.m_strDescription, "radial");
  EXPECT_EQ(back.m_nPoles, 4);
  EXPECT_EQ(back.m_nPoints, 9u);
  EXPECT_EQ(back.m_dHeight, 8.0);
  EXPECT_EQ(back.m_dMeasHeight, 1.0);
  // Comparing bytes is stricter than ==, which would accept 0.0 for -0.0.
  for (long i = 0; i < m.m_aResults[1].GetSize(); ++i)
    ASSERT_EQ(std::memcmp(&back.m_aResults[1][i], &m.m_aResults[1][i], sizeof(double)), 0);
  // The load evaluates: the maximum of |B1| is back.
  EXPECT_GT(back.m_dMaximum[0], 0.9);
}

TEST_F(RadZylDocTest, RecordsThatCannotDescribeTheMagnetAreRefused) {
  // Loads a copy of the bytes into a fresh magnet and returns the cause of the archive exception,
  // or -1 when the load succeeds. A new magnet per call keeps a refused load from affecting the
  // next. Exceptions of another type are not caught and fail the test.
  auto causeOf = [](const std::vector<unsigned char>& bytes, int nFormat, int nPathType) {
    CRadZyl m;
    std::vector<unsigned char> data = bytes;
    CArchive in(data, CArchive::load);
    try {
      m.Archive(in, nFormat, nPathType, 1, 0, 0, 0);
    } catch (const CArchiveException& e) {
      return static_cast<int>(e.m_cause);
    }
    return -1;
  };
  CRadZyl& good = Define(2, 1);
  good.m_nPoints = 4;
  good.ResetResults();
  const std::vector<unsigned char> bytes = OwnRecord(good);
  // The unchanged record has to load first; the refusals after it then come from the one argument
  // that differs.
  EXPECT_EQ(causeOf(bytes, 33, 1), -1);
  // Formats on either side of 33 are refused as a schema mismatch, a different cause from the
  // generic one for a layout that does not fit.
  EXPECT_EQ(causeOf(bytes, 29, 1), CArchiveException::badSchema);
  EXPECT_EQ(causeOf(bytes, 34, 1), CArchiveException::badSchema);
  // Nine values per array fit 2 poles x 4 points on the circle, not 4 intervals of a line.
  EXPECT_EQ(causeOf(bytes, 33, 0), CArchiveException::generic);
  // The pole count is changed after the reset, so the arrays keep their 2 x 4 + 1 = 9 values while
  // the record claims another count. Three poles would need 13 values. Any archive cause is
  // accepted here, as just the refusal matters.
  for (int p : {3, 0, -2}) {
    SCOPED_TRACE(p);
    CRadZyl& bad = Define(2, 1);
    bad.m_nPoints = 4;
    bad.ResetResults();
    bad.m_nPoles = p;
    EXPECT_NE(causeOf(OwnRecord(bad), 33, 1), -1);
  }
}

TEST_F(RadZylDocTest, ComputedMagnetSavesAndLoadsThroughTheDocument) {
  CRadZyl& m = Define(2, 0);
  m.m_strDescription = "saved";
  // The document and the magnet each hold a point count, and both are set to 6 before the reset
  // sizes the arrays.
  m_doc.m_nPathPoints = 6;
  m.m_nPoints = 6;
  m.ResetResults();
  // The scripted interface must exist before the computation, so that messages from computing,
  // saving and opening are all collected for the final check.
  ScriptedUi ui;
  ComputeOnDocumentPath(m_doc);
  const auto loaded = SavedAndOpened("radial.qlx");
  // The pointer refers to the magnet held by the loaded document, so that document has to outlive
  // every use of it.
  const auto* l = dynamic_cast<const CRadZyl*>(loaded->m_pMagnet);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(loaded->m_nMagnetType, 8);
  EXPECT_EQ(loaded->m_nPathPoints, 6u);
  for (int a = 0; a < CMagnet::kResultArrays; ++a)
    EXPECT_EQ(l->m_aResults[a], m.m_aResults[a]) << a;
  // The integrals are compared exactly, without a tolerance, like the result arrays above.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(l->m_dIntegral[k], m.m_dIntegral[k]);
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// ---- computation ----------------------------------------------------------------------------

TEST_F(RadZylDocTest, CircularComputationIntegratesOnePitchAndMirrorsTheOthers) {
  CRadZyl& m = Define(4, 1);
  ProgressRecorder progress;
  // Forty intervals in all and ten per pole agree with the four poles: 4 x 10 = 40, which gives 41
  // values.
  ComputeWithoutMessages(m, 40, 10, 1e-6, progress);
  ASSERT_EQ(m.m_aResults[1].GetSize(), 41);
  const RadZylMagnet magnet = m.FieldMagnet();
  // Indices 0, 3 and 10 lie at 0, 27 and 90 degrees, within the first pole pitch. These points are
  // integrated directly, so they must equal the field function exactly when it gets the same
  // accuracy, radius 14 and height 1.
  for (long i : {0L, 3L, 10L})
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(m.m_aResults[1 + c][i], RadZylField(magnet, 1e-6, c, 14, 2 * kPi * i / 40, 1));
  // Pole 2 mirrors pole 1 about 90 degrees: B1, B3 change sign, B2 keeps it; one pitch on
  // every sign turns.
  for (long k : {1L, 2L, 4L}) {
    // Index 10 is the 90 degree mirror line, so k = 4 compares 126 with 54 degrees. The tolerance
    // is wider than the accuracy of 1e-6, because both sides are computed values.
    EXPECT_NEAR(m.m_aResults[1][10 + k], -m.m_aResults[1][10 - k], 1e-5);
    EXPECT_NEAR(m.m_aResults[2][10 + k], m.m_aResults[2][10 - k], 1e-5);
    EXPECT_NEAR(m.m_aResults[3][10 + k], -m.m_aResults[3][10 - k], 1e-5);
    // Twenty intervals are two pitches, so the sign has turned twice and is back: for k = 4 the
    // value at 216 degrees equals that at 36.
    EXPECT_NEAR(m.m_aResults[1][20 + k], m.m_aResults[1][k], 1e-5);
  }
  EXPECT_DOUBLE_EQ(m.m_aResults[0][40], 360.0);
  EXPECT_EQ(progress.m_nUpper, 60);
  EXPECT_GT(m.m_dMaximum[0], 0.0);
}

TEST_F(RadZylDocTest, StraightComputationInCartesianComponents) {
  CRadZyl& m = Define(2, 0);
  m_doc.m_nPathPoints = 8;
  m_doc.m_nResultCsys = 0;
  // The reference field below is evaluated with the same 1e-7; change both together.
  m_doc.m_dAccuracy = 1e-7;
  m.m_nPoints = 8;
  m.ResetResults();
  ScriptedUi ui;
  ComputeOnDocumentPath(m_doc);
  const RadZylMagnet magnet = m.FieldMagnet();
  ExpectLineMatchesField(m, {0L, 3L, 8L}, 1e-6, [&](int c, double r, double phi, double z) {
    return RadZylField(magnet, 1e-7, c, r, phi, z);
  });
  // Eight intervals put the end of the path at index 8, where the abscissa equals the full path
  // length.
  EXPECT_DOUBLE_EQ(m.m_aResults[0][8], 60.0);
}

// ---- input checks ---------------------------------------------------------------------------

TEST(RadZylInputChecks, CircularChecksInOrderWithTheirMessages) {
  // Each row edits a valid dialog and names the message expected, nullptr meaning that it passes.
  // The ring reaches from z = -4 to 4, so radius 5 at height 2 touches the wall, while radius 10
  // at height 5 is clear of it. The pole count is still a double here: 4.1 is accepted and 4.3 is
  // not.
  ExpectRingCircleChecks<CRadZylDlg>(
      {
          {"2 on the inner wall", [](CRadZylDlg& d) { d.m_dMeasRadius = 5, d.m_dMeasHeight = 2; },
           kSurface},
          {"outer radius above the magnet passes",
           [](CRadZylDlg& d) { d.m_dMeasRadius = 10, d.m_dMeasHeight = 5; }, nullptr},
          {"inside the material passes", [](CRadZylDlg& d) { d.m_dMeasRadius = 7; }, nullptr},
          {"5 three poles", [](CRadZylDlg& d) { d.m_dPoles = 3; }, kPoleRule},
          {"5 p 4.3", [](CRadZylDlg& d) { d.m_dPoles = 4.3; }, kPoleRule},
          {"p 4.1 passes", [](CRadZylDlg& d) { d.m_dPoles = 4.1; }, nullptr},
          {"p 1 passes", [](CRadZylDlg& d) { d.m_dPoles = 1; }, nullptr},
          {"remanence -0.5 passes", [](CRadZylDlg& d) { d.m_dRemanence = -0.5; }, nullptr},
      },
      RadZylCircularInputError);
}

TEST(RadZylInputChecks, StraightChecksInOrderWithTheirMessages) {
  auto none = [](CRadZylCsys0Dlg&) {};
  // Touching a surface is what gets a path refused, not lying in the material: from radius 6 to 9
  // between z = -1 and 1 it meets no wall and passes. The axis is free in the bore, but with inner
  // radius 0 it pierces both end faces. A line at y = 10 touches the outer wall at z = 1 and
  // misses it at z = 6, above the face at 4.
  ExpectRingLineChecks<CRadZylCsys0Dlg>(
      8,
      {
          {"2 three poles",
           {20, 0, -5},
           {20, 0, 5},
           [](CRadZylCsys0Dlg& d) { d.m_dPoles = 3; },
           kPoleRule},
          {"4 zero length inside the magnet", {7, 0, 0}, {7, 0, 0}, none, kZeroLength},
          {"along the axis of the bore", {0, 0, -16}, {0, 0, 16}, none, nullptr},
          {"along the axis at radius Ri", {5, 0, -16}, {5, 0, 16}, none, kWall},
          {"along the axis of a solid ring",
           {0, 0, -16},
           {0, 0, 16},
           [](CRadZylCsys0Dlg& d) { d.m_dInnerRadius = 0; },
           kWall},
          {"through the magnet", {-30, 0, 0}, {30, 0, 0}, none, kWall},
          {"in the upper face plane across the ring", {3, 0, 4}, {12, 0, 4}, none, kWall},
          {"in the plane z = 2h", {3, 0, 16}, {12, 0, 16}, none, nullptr},
          {"tangent to the outer wall within the height", {-20, 10, 1}, {20, 10, 1}, none, kWall},
          {"tangent to the outer wall above", {-20, 10, 6}, {20, 10, 6}, none, nullptr},
          {"both ends in the material", {6, 0, -1}, {9, 0, 1}, none, nullptr},
          {"ending on the outer wall", {20, 0, 0}, {10, 0, 0}, none, kWall},
      },
      RadZylStraightInputError);
}

// ---- the input command ----------------------------------------------------------------------

ScriptedUi::DialogScript CircleDialog(const char* poles) {
  // clang-format off
  return ScriptedUi::FillAndOk({{kPoles, poles}, {kInnerRadius, "5"}, {kOuterRadius, "10"},
                                {kHeight, "8"}, {kRemanence, "1.2"}, {kMeasRadius, "14"},
                                {kMeasHeight, "0"}});
  // clang-format on
}

// Three is a whole number within the dialog's range, so the data exchange lets it through and the
// pole rule checked after OK has to catch it.
TEST_F(RadZylDocTest, AFailedCheckShowsItsMessageAndTheDialogAgain) {
  ExpectNewEntryRefused(&OnCylinderRadiallyMultipolar, CircleDialog("3"), 174, kPoles, "3",
                        kPoleRule, "Cylinder radially multipolar");
}

// In each row the fitted count is poles times points per pole: 360 / 16 = 22.5 becomes 22, giving
// 352. For 8 poles, 10 values are raised to 2 per pole, giving 16. With 4 poles 360 already fits,
// so no message is due.
TEST_F(RadZylDocTest, NewCircularMagnetAndTheFitOfAnExistingOne) {
  ScriptedUi ui;
  // A new magnet takes the layout of 360 values, silently, so that the document's count and
  // the compute loop agree; an existing one is fitted with a message.
  auto* m = ExpectCircleFits<CRadZyl>(
      m_doc, ui, &OnCylinderRadiallyMultipolar, CircleDialog,
      {{"16", 0, 352, 22, nullptr},
       {"16", 360, 352, 22, "Number of field values changed to 352 to fit to pole pattern !"},
       {"8", 10, 16, 2, "Number of field values changed to 16 to fit to pole pattern !"},
       {"4", 360, 360, 90, nullptr}});
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m_doc.m_nMagnetType, 8);
  // The magnet returned is the one left by the last row, which entered four poles.
  EXPECT_EQ(m->m_nPoles, 4);
}

// The path runs at z = 6, above the upper face at 4; at z = 0 the same line would cross the ring
// and be refused.
TEST_F(RadZylDocTest, StraightInputShowsOnlyItsDialogAndMakesOneHundredPoints) {
  // clang-format off
  ExpectStraightInputOfOneHundredPoints<CRadZyl>(
      m_doc, &OnCylinderRadiallyMultipolar,
      ScriptedUi::FillAndOk({{kPoles, "2"}, {kInnerRadius, "5"}, {kOuterRadius, "10"},
                             {kHeight, "8"}, {kRemanence, "1"}, {kStartX, "-30"}, {kStartY, "0"},
                             {kStartZ, "6"}, {kEndX, "30"}, {kEndY, "0"}, {kEndZ, "6"}}),
      185);
  // clang-format on
}

TEST_F(RadZylDocTest, DialogRangesComeFromTheDataExchange) {
  // An nId of 0 means that nothing is typed and the dialog is confirmed with the values it opens
  // with.
  struct Case {
    const char* name;
    int nPathType;
    int nId;
    const char* text;
    const char* message;  // nullptr: accepted by the dialog
    bool bAgain = false;  // the command refuses it and shows the dialog again
  };
  const Case cases[] = {
      {"circle, zeros stop at the height", 1, 0, "", "Enter a number between 1e-06 and 1000000."},
      // A height of 0 or below is no ring (its field came out wrong, and its file could not be
      // read back): both dialogs refuse it.
      {"circle refuses height -5", 1, kHeight, "-5", "Enter a number between 1e-06 and 1000000."},
      {"circle refuses height 0", 1, kHeight, "0", "Enter a number between 1e-06 and 1000000."},
      {"circle refuses 300 poles", 1, kPoles, "300", "Enter a number between 1 and 256."},
      {"circle refuses 2.5 poles", 1, kPoles, "2.5", "Enter an integer."},
      {"circle refuses inner -1", 1, kInnerRadius, "-1", "Enter a number between 0 and 1000000."},
      {"straight, zeros stop at the height", 0, 0, "", "Enter a number between 1e-06 and 1000000."},
      {"straight refuses height 0", 0, kHeight, "0", "Enter a number between 1e-06 and 1000000."},
      {"straight takes 300 poles", 0, kPoles, "300", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Contents are cleared before each case, so a magnet accepted earlier cannot satisfy or spoil
    // the type check at the end. The path type is set afterwards, as it selects the dialog.
    m_doc.DeleteContents();
    m_doc.m_nPathType = c.nPathType;
    ScriptedUi ui;
    // The script is queued ahead of the command, which runs the dialog before it returns.
    ui.QueueDialog([&](DialogSession& s) {
      if (c.nId != 0) {
        // Every field first gets a valid value, and then the one under test is overwritten. The
        // single message expected can therefore come from that field alone.
        const std::vector<std::pair<int, const char*>> good =
            c.nPathType == 1
                ? std::vector<std::pair<int, const char*>>{{kPoles, "4"},
                                                           {kInnerRadius, "5"},
                                                           {kOuterRadius, "10"},
                                                           {kHeight, "8"},
                                                           {kRemanence, "1"},
                                                           {kMeasRadius, "14"},
                                                           {kMeasHeight, "0"}}
                : std::vector<std::pair<int, const char*>>{
                      {kPoles, "4"},     {kInnerRadius, "5"}, {kOuterRadius, "10"}, {kHeight, "8"},
                      {kRemanence, "1"}, {kStartX, "20"},     {kStartY, "0"},       {kStartZ, "0"},
                      {kEndX, "30"},     {kEndY, "0"},        {kEndZ, "0"}};
        for (const auto& [id, text] : good) s.SetText(id, text);
        s.SetText(c.nId, c.text);
      }
      const bool closed = s.PressOk();
      if (c.message) {
        EXPECT_FALSE(closed);
        EXPECT_EQ(s.NewMessages(), std::vector<CString>{c.message});
        // A refused dialog is still open, so it has to be cancelled for the command to return.
        s.PressCancel();
      } else {
        EXPECT_TRUE(closed);
      }
    });
    if (c.bAgain) ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });
    OnCylinderRadiallyMultipolar(m_doc);
    if (c.message) {
      // After a refusal and cancel the document must still hold no magnet type, so nothing was
      // entered halfway.
      EXPECT_EQ(m_doc.m_nMagnetType, 0);
    }
  }
}

}  // namespace radzyl_test
