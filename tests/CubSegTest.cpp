// The segmented cuboid: its input command with every check, its field from the pole table on
// both paths, plates on both sides, and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/CubSeg/CCubSegDlg.h"
#include "magnets/cuboid/CubSeg/CubSegInput.h"
#include "magnets/cuboid/CuboidKernels.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/ComputingTestMagnet.h"
#include "support/ComputingDocTest.h"
#include "support/DialogEntry.h"
#include "support/MessageTexts.h"
#include "support/RecordBytes.h"
#include "support/RecordSlices.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"
#include "support/TestMath.h"

namespace {

using namespace message_texts;
using SegDlg = CubSegInputDialog;

// w = h = 10, poles 1: -20..0 (N), 2: 0..20 (S); plates off, distance 1.
Fields Bar(const Fields& changes) {
  // Pole i takes two bound fields, its start at IDC_POLE_BOUNDS + 2(i - 1) and its end one above,
  // so + 2 and + 3 are pole 2. Width and height lie symmetrically about the x axis: the faces are
  // at y, z = ±5, and a plate at distance 1 has its plane at z = 6 or -6. The caller's changes
  // come last so that a case can replace any of these values.
  return With({{SegDlg::IDC_POLES, "2"},
               {SegDlg::IDC_LENGTH_Y, "10"},
               {SegDlg::IDC_LENGTH_Z, "10"},
               {SegDlg::IDC_REMANENCE, "1.1"},
               {SegDlg::IDC_PLATE_TOP, "0"},
               {SegDlg::IDC_PLATE_BOTTOM, "0"},
               {SegDlg::IDC_PLATE_DISTANCE, "1"},
               {SegDlg::IDC_POLE_BOUNDS, "-20"},
               {SegDlg::IDC_POLE_BOUNDS + 1, "0"},
               {SegDlg::IDC_POLE_BOUNDS + 2, "0"},
               {SegDlg::IDC_POLE_BOUNDS + 3, "20"}},
              changes);
}

Fields SegLine(const Fields& changes = {}) {
  // The line runs parallel to x at z = 6, one above the top face, so the unchanged entry is
  // accepted and each case fails only through its own change. The changes are merged with the path
  // fields first and then laid over the bar, so one list can alter both.
  return Bar(With({{CCubSegDlg::IDC_START_X, "-50"},
                   {CCubSegDlg::IDC_START_Y, "0"},
                   {CCubSegDlg::IDC_START_Z, "6"},
                   {CCubSegDlg::IDC_END_X, "50"},
                   {CCubSegDlg::IDC_END_Y, "0"},
                   {CCubSegDlg::IDC_END_Z, "6"}},
                  changes));
}

Fields SegCircle(const Fields& changes = {}) {
  // A circle of radius 30 in the plane z = 0 goes round the whole bar, whose farthest corner is at
  // sqrt(20² + 5²) = 20.6. Without changes the entry is therefore accepted.
  return Bar(
      With({{CCubSegCsys1Dlg::IDC_MEAS_RADIUS, "30"}, {CCubSegCsys1Dlg::IDC_MEAS_HEIGHT, "0"}},
           changes));
}

class CubSegInput : public InputCommandTest<&OnSegmentedCuboidMultipolar> {
 protected:
  CubSegInput() {
    // EnterFields has to know which ids are buttons and which are text fields. The polarity range
    // is 16 ids long because each of the 8 poles has two buttons, N at IDC_POLARITY + 2(i - 1) and
    // S one above. A new button in the dialog must be added here too.
    m_isButton = [](int id) {
      return id == SegDlg::IDC_PLATE_TOP || id == SegDlg::IDC_PLATE_BOTTOM ||
             (id >= SegDlg::IDC_POLARITY && id < SegDlg::IDC_POLARITY + 16);
    };
  }

  // The cast is unchecked: call this only once the command has stored a segmented cuboid, which
  // the test below asserts through m_nMagnetType first.
  CCubSeg& Magnet() { return static_cast<CCubSeg&>(*doc.m_pMagnet); }
};

const CString kOrder = "Error, poles have to be defined in ascending direction with no overlapping";

}  // namespace

TEST_F(CubSegInput, NewMagnetStoresTheWholePoleTable) {
  // The dialog script is queued before Run, since it is played while the command has its dialog
  // open. Offset 14 = 2 * (8 - 1) addresses pole 8 in both the bounds and the polarity buttons.
  ui.QueueDialog([this](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 198u);
    EXPECT_EQ(s.Caption(), "Segmented Cuboid multipolar");
    EXPECT_TRUE(s.Checked(SegDlg::IDC_POLARITY + 3));  // pole 2 south ("S" of its group) by default
    EnterFields(s,
                SegCircle({{SegDlg::IDC_POLES, "2"},
                           {SegDlg::IDC_POLE_BOUNDS + 14, "70"},
                           {SegDlg::IDC_POLARITY + 14, "1"}}),
                m_isButton);
    s.PressOk();
  });
  Run(1);
  ASSERT_EQ(doc.m_nMagnetType, 11);
  EXPECT_EQ(doc.m_nPathPoints, 360u);
  EXPECT_EQ(Magnet().m_nPoles, 2);
  EXPECT_EQ(Magnet().m_aPoleStart[2], 0.0);
  EXPECT_EQ(Magnet().m_aPoleEnd[2], 20.0);
  EXPECT_EQ(Magnet().m_aPolarity[2], -1);
  EXPECT_EQ(Magnet().m_aPoleStart[8], 70.0);  // stored though above the pole count
  EXPECT_EQ(Magnet().m_aPolarity[8], 1);
  EXPECT_EQ(Magnet().m_dMeasRadius, 30.0);
  EXPECT_EQ(Magnet().m_nDirection, 3);
}

// Every case starts from the accepted SegLine entry and names the message expected, an empty text
// meaning that the entry is taken. Where an entry breaks two rules, the message also pins which
// check comes first.
TEST_F(CubSegInput, StraightChecksInTheirOrder) {
  using L = CCubSegDlg;
  // Sets both ends to the same height, so the line stays parallel to the bar.
  auto at = [](const char* z) { return Fields{{L::IDC_START_Z, z}, {L::IDC_END_Z, z}}; };
  // The line reaching the bottom plate goes from (-50, 6) to (60, -6) and passes x = 5, z = 0,
  // inside pole 2. It breaks the wall rule as well, so kIron shows that the plates are checked
  // before the walls. A line at 5.999 is still below the plate plane at 6, while one at 5 lies in
  // the top face and counts as touching the magnet. The line from x = -1 to 1 crosses no outer
  // face and is refused all the same.
  const std::vector<EntryCase> cases = {
      {"no width", {{SegDlg::IDC_LENGTH_Y, "0"}}, kMagnetVolume},
      {"negative height", {{SegDlg::IDC_LENGTH_Z, "-10"}}, kMagnetVolume},
      {"tiny remanence", {{SegDlg::IDC_REMANENCE, "1e-7"}}, kRemanenceMessage},
      {"zero length", {{L::IDC_END_X, "-50"}}, kZeroLength},
      {"on the top plate", With(at("6"), {{SegDlg::IDC_PLATE_TOP, "1"}}), kIron},
      {"below the top plate", With(at("5.999"), {{SegDlg::IDC_PLATE_TOP, "1"}}), ""},
      {"wholly inside the top plate, inclined",
       {{SegDlg::IDC_PLATE_TOP, "1"}, {L::IDC_START_Z, "8"}, {L::IDC_END_Z, "9"}},
       kIron},
      {"reaching the bottom plate",
       {{SegDlg::IDC_PLATE_BOTTOM, "1"}, {L::IDC_END_Z, "-6"}, {L::IDC_END_X, "60"}},
       kIron},
      {"both plates",
       With(at("5.5"), {{SegDlg::IDC_PLATE_TOP, "1"}, {SegDlg::IDC_PLATE_BOTTOM, "1"}}), ""},
      {"pole of no length", {{SegDlg::IDC_POLE_BOUNDS + 3, "0"}}, kPoleVolume},
      {"overlapping poles", {{SegDlg::IDC_POLE_BOUNDS + 1, "5"}}, kOrder},
      {"through the start face", at("0"), kWall},
      {"in the top face plane", at("5"), kWall},
      {"wholly inside",
       {{L::IDC_START_X, "-1"}, {L::IDC_END_X, "1"}, {L::IDC_START_Z, "0"}, {L::IDC_END_Z, "0"}},
       kWall},
      {"above", at("6"), ""},
  };
  ExpectEntries(cases, 0, SegLine);
}

TEST_F(CubSegInput, CircularChecksInTheirOrder) {
  using C = CCubSegCsys1Dlg;
  // Unlike the straight path, the circle allows only one plate. At radius 10 and height 0 it meets
  // the side faces y = ±5 at x = sqrt(100 - 25) = 8.66, which is within pole 2 (0..20). At radius
  // 3 it never reaches a face but lies wholly in the material. Raised to height 6, the circle of
  // radius 10 passes over the bar and is accepted.
  const std::vector<EntryCase> cases = {
      {"no height", {{SegDlg::IDC_LENGTH_Z, "0"}}, kMagnetVolume},
      {"both plates", {{SegDlg::IDC_PLATE_TOP, "1"}, {SegDlg::IDC_PLATE_BOTTOM, "1"}}, kOnePlate},
      {"on the bottom plate", {{SegDlg::IDC_PLATE_BOTTOM, "1"}, {C::IDC_MEAS_HEIGHT, "-6"}}, kIron},
      {"on the top plate", {{SegDlg::IDC_PLATE_TOP, "1"}, {C::IDC_MEAS_HEIGHT, "6"}}, kIron},
      {"overlapping poles", {{SegDlg::IDC_POLE_BOUNDS + 1, "5"}}, kOrder},
      {"meeting the side faces in pole 2", {{C::IDC_MEAS_RADIUS, "10"}}, kWall},
      {"inside the bar", {{C::IDC_MEAS_RADIUS, "3"}}, kWall},
      {"in the top face plane", {{C::IDC_MEAS_RADIUS, "3"}, {C::IDC_MEAS_HEIGHT, "5"}}, kWall},
      {"above", {{C::IDC_MEAS_RADIUS, "10"}, {C::IDC_MEAS_HEIGHT, "6"}}, ""},
      {"outside both poles", {}, ""},
      // A pole at negative x only: the circle meets its side face at x = -8.66.
      {"pole at negative x",
       {{SegDlg::IDC_POLES, "1"},
        {SegDlg::IDC_POLE_BOUNDS, "-20"},
        {SegDlg::IDC_POLE_BOUNDS + 1, "-5"},
        {C::IDC_MEAS_RADIUS, "10"}},
       kWall},
  };
  ExpectEntries(cases, 1, SegCircle);
}

// ---- field ----------------------------------------------------------------------------------

namespace {

// Put builds the magnet under test and Poles computes the expected field straight from the charged
// faces, without the class. Both hold their own copy of the pole bounds, the cross-section and the
// remanence, so a change to one must be made in the other.
class CubSegMagnet : public ComputingDocTest {
 protected:
  // Poles 1: -15..-5 N, 2: -5..4 S, 3: 6..14 N (a gap between 2 and 3), w 6, h 4, Br 1.2; a
  // fourth table entry that is not in use.
  CCubSeg& Put(int nPathType, std::uint32_t n) {
    auto* m = new CCubSeg;
    m->m_dRemanence = 1.2;
    // The polarities are left as the constructor sets them, and Poles relies on that: pole 2 is
    // south, poles 1 and 3 are north.
    m->m_nPoles = 3;
    m->m_dLengthY = 6, m->m_dLengthZ = 4;
    const double bounds[4][2] = {{-15, -5}, {-5, 4}, {6, 14}, {20, 40}};
    // The table is filled from index 1. Were the fourth entry counted by mistake, its block at
    // 20..40 would add to the field and the comparison with Poles would fail.
    for (int i = 1; i <= 4; ++i)
      m->m_aPoleStart[i] = bounds[i - 1][0], m->m_aPoleEnd[i] = bounds[i - 1][1];
    // Both paths stay outside the material: the circle of radius 18 clears the farthest corner at
    // sqrt(15² + 3²) = 15.3, and the line falls from z = 3 to 2.5 above the top face at z = 2.
    m->m_dMeasRadius = 18, m->m_dMeasHeight = 1;
    m->m_dStartX = -30, m->m_dStartY = 0, m->m_dStartZ = 3;
    m->m_dEndX = 30, m->m_dEndY = 0, m->m_dEndZ = 2.5;
    doc.m_nResultCsys = 0;
    return PutOnPath(doc, m, nPathType, n);
  }

  // The faces of all three poles are gathered in one list and their field is taken at p in a
  // single call. The middle pole, i == 1, gets the opposite sign.
  static Vec3 Poles(const Vec3& p) {
    std::vector<cuboid::ChargedRectangle> faces;
    const double bounds[3][2] = {{-15, -5}, {-5, 4}, {6, 14}};
    for (int i = 0; i < 3; ++i)
      cuboid::AddUniformBlockFaces({{bounds[i][0], -3, -2}, {bounds[i][1], 3, 2}}, 2,
                                   i == 1 ? -1.2 : 1.2, faces);
    return cuboid::RectanglesField(faces, p);
  }
};

}  // namespace

TEST_F(CubSegMagnet, BothPathsAreTheFieldOfThePolesInUse) {
  CCubSeg& m = Put(1, 36);
  doc.OnStartComputation();
  // 36 steps give 37 points, the last repeating the first at phi = 2 pi. The size is asserted
  // because the loop below indexes up to 36.
  ASSERT_EQ(m.m_aResults[1].GetSize(), 37);
  for (long j = 0; j <= 36; ++j) {
    const double phi = 2 * kPi * j / 36;
    const Vec3 b = Poles({18 * std::cos(phi), 18 * std::sin(phi), 1});
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.m_aResults[1 + c][j], b[c], 1e-12) << j;
  }
  CCubSeg& line = Put(0, 20);
  doc.OnStartComputation();
  for (long j = 0; j <= 20; ++j) {
    // The 20 steps cover 60 in x and -0.5 in z, that is 3 and -0.025 each. Point 10, for example,
    // is at (0, 0, 2.75).
    const Vec3 b = Poles({-30 + 3.0 * j, 0, 3 - 0.025 * j});
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(line.m_aResults[1 + c][j], b[c], 1e-12) << j;
    EXPECT_NEAR(line.m_aResults[2][j], 0.0, 1e-15);  // the plane y = 0 is a plane of symmetry
  }
}

TEST_F(CubSegMagnet, TwoPlatesAtTheSameDistancePullEquallyAndMakeTheFieldNormalOnBoth) {
  // The components are compared with zero within 1e-6, so the accuracy asked for has to be set to
  // match before the computation.
  doc.m_dAccuracy = 1e-6;
  CCubSeg& m = Put(0, 4);
  m.m_bPlateTop = m.m_bPlateBottom = 1;
  m.m_dPlateDistance = 2;
  // The top face is at z = 2 and the plate 2 above it, hence the plane z = 4.
  m.m_dStartZ = 4, m.m_dEndZ = 4;  // in the top plate's plane
  m.ResetResults();
  // Set after ResetResults, so that the zero found below can only come from the computation
  // itself.
  m.m_dAttractingForce = 7.5;  // a stale force goes
  doc.OnStartComputation();
  EXPECT_EQ(progress.m_nUpper, 60);  // no force stage: the pulls cancel
  EXPECT_EQ(m.m_dAttractingForce, 0.0);
  for (long j = 0; j <= 4; ++j) {
    EXPECT_NEAR(m.m_aResults[1][j], 0.0, 1e-6) << j;  // tangential
    EXPECT_NEAR(m.m_aResults[2][j], 0.0, 1e-6) << j;
  }
  // Guards against a field that is zero throughout, which would pass the tangential checks. Point
  // 2 is at x = 0, over pole 2.
  EXPECT_GT(std::fabs(m.m_aResults[3][2]), 1e-3);
}

TEST_F(CubSegMagnet, ImageSeriesStoppedAtTheirCapAreToldAfterTheComputation) {
  // Asked for no error at all, the image series between two plates cannot settle: each stops at
  // its cap, and every point of the path (5 points, each short in its 3 components) is told as
  // short of its accuracy in one message. The values stay finite. At 1e-6 every series settles: no
  // message.
  CCubSeg& m = Put(0, 4);
  // With the faces at z = ±2 the plates are at ±3.5, and the path, falling from z = 3 to 2.5,
  // stays between them.
  m.m_bPlateTop = m.m_bPlateBottom = 1;
  m.m_dPlateDistance = 1.5;
  m.m_dStartX = -8, m.m_dEndX = 8;
  m.m_dStartY = m.m_dEndY = 1;  // off the plane y = 0, where By is 0 by symmetry and settles
  doc.m_dAccuracy = 0.0;
  doc.OnStartComputation();
  EXPECT_EQ(
      ui.MessageTexts(),
      std::vector<CString>{"Attention, 5 field values did not reach the requested accuracy !"});
  ASSERT_EQ(m.m_aResults[3].GetSize(), 5);
  for (long j = 0; j <= 4; ++j) EXPECT_TRUE(std::isfinite(m.m_aResults[3][j])) << j;
  doc.m_dAccuracy = 1e-6;
  m.ResetResults();
  doc.OnStartComputation();
  // The list still holds the message of the first run, so a size of 1 means that the second run
  // added none.
  EXPECT_EQ(ui.MessageTexts().size(), 1u);
}

TEST(CubSegMagnetOperations, MagnetisationAtAndTheCircleTest) {
  CCubSeg m;
  m.m_dRemanence = 1.5, m.m_nPoles = 2, m.m_dLengthY = 10, m.m_dLengthZ = 10;
  // The two poles overlap on -5..0, which the dialog would refuse. Setting the table directly is
  // what lets the order of precedence be tested.
  m.m_aPoleStart[1] = -20, m.m_aPoleEnd[1] = 0, m.m_aPoleStart[2] = -5, m.m_aPoleEnd[2] = 20;
  EXPECT_EQ(m.MagnetisationAt(-10), 1.5);
  EXPECT_EQ(m.MagnetisationAt(-3), -1.5);  // in both: the later pole wins
  EXPECT_EQ(m.MagnetisationAt(20), 0.0);   // on a boundary
  m.m_dMeasRadius = 30, m.m_dMeasHeight = 6;
  // False means that the circle does not meet the magnet. The bar ends at z = 5, below the plane z
  // = 6; at height 0 the circle of radius 30 goes round the bar.
  EXPECT_FALSE(m.TestCircularPath());  // the plane misses the height
  m.m_dMeasHeight = 0;
  EXPECT_FALSE(m.TestCircularPath());  // the x diameter runs through the poles
}

// ---- record ---------------------------------------------------------------------------------

namespace {

void Fill(CCubSeg& m) {
  m.m_dRemanence = 0.9, m.m_nPoles = 2, m.m_dLengthX = 40, m.m_dLengthY = 6, m.m_dLengthZ = 4;
  m.m_dEndX = 10, m.m_nPoints = 2, m.m_strDescription = "seg";
  m.m_bPlateTop = 1, m.m_dPlateDistance = 1.5, m.m_dAttractingForce = 3.25;
  // All eight entries are filled although two are in use, since the record holds the whole table.
  // The poles run 10..15, 20..25 and so on, ascending with gaps, so they pass the order check on
  // loading.
  for (int i = 1; i <= 8; ++i) m.m_aPoleStart[i] = 10.0 * i, m.m_aPoleEnd[i] = 10.0 * i + 5;
  m.m_aPolarity[3] = 1;
  for (int a = 0; a < 4; ++a) {
    // m_nPoints = 2 steps make 3 points. Array 0 holds 0, 5, 10, ending at m_dEndX, and the other
    // arrays get values that differ from one another, so that swapped arrays would show.
    m.m_aResults[a].SetSize(3);
    for (long i = 0; i < 3; ++i) m.m_aResults[a][i] = a == 0 ? 5.0 * i : 0.1 * a + i;
  }
}

std::vector<unsigned char> Stored(CCubSeg& m) { return ArchivedRecord(m, 0, 0); }

}  // namespace

TEST(CubSegRecord, Format33SavesByteForByteAndOlderFormatsLoadAsTheyStore) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  CCubSeg m;
  Fill(m);
  const std::vector<unsigned char> bytes = Stored(m);
  // 132 bytes and the description's record, 160 of the pole table, four arrays of 2 + 3 * 8.
  ASSERT_EQ(bytes.size(), 132u + 4 + 160 + 4 * 26);
  {
    CCubSeg loaded;
    // LoadCause gives -1 when the record loads without an archive exception.
    ASSERT_EQ(LoadCause(loaded, bytes, 33, 0, 0), -1);
    EXPECT_EQ(loaded.m_aPoleEnd[8], 85.0);
    EXPECT_EQ(loaded.m_aPolarity[3], 1);
    EXPECT_EQ(loaded.m_dAttractingForce, 3.25);
    EXPECT_EQ(Stored(loaded), bytes);
  }
  {
    // Format 26: no pole table; the constructor's stays.
    std::vector<unsigned char> f26;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (i < 136 || i >= 136 + 160) f26.push_back(bytes[i]);
    CCubSeg loaded;
    ASSERT_EQ(LoadCause(loaded, f26, 26, 0, 0), -1);
    // Fill stored 15 for this bound, so 0 shows that the constructor's value was kept.
    EXPECT_EQ(loaded.m_aPoleEnd[1], 0.0);
    EXPECT_EQ(loaded.m_aPolarity[2], -1);
    EXPECT_EQ(loaded.m_bPlateTop, 1);
  }
  ExpectFormatsRefused<CCubSeg>(bytes, {23, 29, 34}, 0, 0);
}

// Every other format the file may hold: 27 to 32 hold the record of format 33, 25 has no pole
// table (the constructor's stays), 24 neither direction, measuring circle nor plates.
TEST(CubSegRecord, EveryOlderFormatLoadsItsLayout) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  CCubSeg m;
  Fill(m);
  const std::vector<unsigned char> full = Stored(m);
  // 29 is left out on purpose: it lies within the range but is refused, as the test above checks.
  for (int format : {27, 28, 30, 31, 32}) {
    SCOPED_TRACE(format);
    CCubSeg loaded;
    ASSERT_EQ(LoadCause(loaded, full, format, 0, 0), -1);
    EXPECT_EQ(loaded.m_aPoleEnd[8], 85.0);
    EXPECT_EQ(Stored(loaded), full);
  }
  {
    std::vector<unsigned char> bytes = BytesWithout(full, {{136, 296}});
    CCubSeg loaded;
    ASSERT_EQ(LoadCause(loaded, bytes, 25, 0, 0), -1);
    // The force is stored before the table and the result arrays after it, so only the table is
    // cut out here.
    EXPECT_EQ(loaded.m_dAttractingForce, 3.25);
    EXPECT_EQ(loaded.m_aPoleStart[2], 0.0);
    EXPECT_EQ(loaded.m_aPolarity[2], -1);
  }
  {
    // Without direction (bytes 8..12), measuring circle (88..104), plates and pole table.
    // clang-format off
    std::vector<unsigned char> bytes =
        BytesWithout(full, {{8, 12}, {88, 104}, {112, 296}});
    // clang-format on
    CCubSeg loaded;
    // The cuts take 4 + 16 + 184 bytes and leave 196 of the 400. The values checked below lie
    // between and behind the cuts, so a field read too many or too few would shift them. The
    // description is stored before byte 112 and survives.
    ASSERT_EQ(LoadCause(loaded, bytes, 24, 0, 0), -1);
    EXPECT_EQ(loaded.m_dRemanence, 0.9);
    EXPECT_EQ(loaded.m_nPoles, 2);
    EXPECT_EQ(loaded.m_dLengthZ, 4);
    EXPECT_EQ(loaded.m_dEndX, 10);
    EXPECT_EQ(loaded.m_nDirection, 3);
    EXPECT_EQ(loaded.m_dMeasRadius, 0.0);
    EXPECT_EQ(loaded.m_bPlateTop, 0);
    EXPECT_EQ(loaded.m_strDescription, "seg");
    EXPECT_EQ(loaded.m_aResults[CMagnet::kBSum].GetSize(), 3);
  }
}

TEST(CubSegRecord, ValuesNoInputCanMakeAreRefused) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  // Each case makes one change to the record of Fill, which is valid by itself, so the refusal is
  // due to that change. Ending pole 1 at 25 overlaps pole 2, which starts at 20. Polarity 0 is put
  // in entry 7, above the pole count of 2, so entries not in use are checked as well. NaN needs a
  // case of its own because every ordered comparison with it is false.
  ExpectChangedRecordsRefused<CCubSeg>(
      &Fill,
      {
          {"9 poles", [](CCubSeg& m) { m.m_nPoles = 9; }},
          {"no pole", [](CCubSeg& m) { m.m_nPoles = 0; }},
          {"direction 5", [](CCubSeg& m) { m.m_nDirection = 5; }},
          {"no width", [](CCubSeg& m) { m.m_dLengthY = 0; }},
          {"negative height", [](CCubSeg& m) { m.m_dLengthZ = -4; }},
          {"pole of no length", [](CCubSeg& m) { m.m_aPoleEnd[2] = m.m_aPoleStart[2]; }},
          {"overlapping poles", [](CCubSeg& m) { m.m_aPoleEnd[1] = 25; }},
          {"pole bound NaN", [](CCubSeg& m) { m.m_aPoleStart[1] = std::nan(""); }},
          {"polarity 0", [](CCubSeg& m) { m.m_aPolarity[7] = 0; }},
          {"plate distance NaN", [](CCubSeg& m) { m.m_dPlateDistance = std::nan(""); }},
          {"remanence infinite", [](CCubSeg& m) { m.m_dRemanence = INFINITY; }},
          {"start y NaN", [](CCubSeg& m) { m.m_dStartY = std::nan(""); }},
          {"end x minus infinite", [](CCubSeg& m) { m.m_dEndX = -INFINITY; }},
          {"measuring height NaN", [](CCubSeg& m) { m.m_dMeasHeight = std::nan(""); }},
          {"width infinite", [](CCubSeg& m) { m.m_dLengthY = INFINITY; }},
      },
      CArchiveException::generic, 0, 0);
}
