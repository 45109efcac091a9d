// Input command of the circumferentially multipolar cylinder: both dialogs, every check in its
// order with its message, the pole-pattern rounding, the path-versus-ring test.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/MuZyl/CMuZylCsys0Dlg.h"
#include "magnets/cylinder/MuZyl/CMuZylDlg.h"
#include "magnets/cylinder/MuZyl/MuZylInput.h"
#include "support/CylinderDocTest.h"
#include "support/MessageTexts.h"
#include "support/DialogEntry.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"

namespace {

using namespace message_texts;

// A valid ring on the circular path: 8 poles, Ri 5, Ro 10, h 8, Br 1.2, r 12, z 1.
Fields Circle(const Fields& changes = {}) {
  // clang-format off
  return With({{CMuZylDlg::IDC_POLES, "8"},       {CMuZylDlg::IDC_INNER_RADIUS, "5"},
               {CMuZylDlg::IDC_OUTER_RADIUS, "10"}, {CMuZylDlg::IDC_HEIGHT, "8"},
               {CMuZylDlg::IDC_REMANENCE, "1.2"},   {CMuZylDlg::IDC_MEAS_RADIUS, "12"},
               {CMuZylDlg::IDC_MEAS_HEIGHT, "1"}},
              changes);
  // clang-format on
}

// A valid ring on the straight path from (20, 0, -5) to (20, 0, 5).
Fields Line(const Fields& changes = {}) {
  // clang-format off
  return With({{CMuZylCsys0Dlg::IDC_POLES, "8"},        {CMuZylCsys0Dlg::IDC_INNER_RADIUS, "5"},
               {CMuZylCsys0Dlg::IDC_OUTER_RADIUS, "10"}, {CMuZylCsys0Dlg::IDC_HEIGHT, "8"},
               {CMuZylCsys0Dlg::IDC_REMANENCE, "1.2"},   {CMuZylCsys0Dlg::IDC_START_X, "20"},
               {CMuZylCsys0Dlg::IDC_START_Y, "0"},       {CMuZylCsys0Dlg::IDC_START_Z, "-5"},
               {CMuZylCsys0Dlg::IDC_END_X, "20"},        {CMuZylCsys0Dlg::IDC_END_Y, "0"},
               {CMuZylCsys0Dlg::IDC_END_Z, "5"}},
              changes);
  // clang-format on
}

// The objects doc, ui and view come from InputDocTest. A test queues one script per dialog it
// expects, calls the input command on doc and then inspects the magnet left in the document.
class MuZylInput : public InputDocTest {
 protected:
  // The cast is unchecked, so it holds only once m_nMagnetType is known to be 2. It reads
  // doc.m_pMagnet anew on each call, so it follows the document if the magnet object is exchanged.
  CMuZyl& Magnet() { return static_cast<CMuZyl&>(*doc.m_pMagnet); }
};

}  // namespace

TEST_F(MuZylInput, NewMagnetOnTheCircularPath) {
  view.m_nPageKind = 12;
  // A count of 100 would give 7 values per pole and 98 in all. The expected 25 and 350 come from
  // 360 instead, which shows that a new magnet does not take over the count set here.
  doc.m_nPathPoints = 100;
  ui.QueueDialog(ScriptedUi::FillAndOk(Circle({{CMuZylDlg::IDC_POLES, "14"}})));
  OnCylinderCircumferentiallyMultipolar(doc);
  EXPECT_EQ(ui.DialogsShown(), std::vector<unsigned>{131});
  EXPECT_TRUE(ui.Messages().empty());  // no rounding message for a new magnet
  ASSERT_EQ(doc.m_nMagnetType, 2);
  CMuZyl& m = Magnet();
  EXPECT_EQ(m.m_nPoles, 14);
  // On the circular path m_nPoints counts per pole: floor(360 / 14) = 25, and 25 * 14 = 350 for
  // the whole circle.
  EXPECT_EQ(m.m_nPoints, 25u);
  // The layout of 360 values: the document's count agrees with the points per pole.
  EXPECT_EQ(doc.m_nPathPoints, 350u);
  // One value more than the 350 intervals, since the array holds both ends of the path.
  EXPECT_EQ(m.m_aResults[0].GetSize(), 351);
  EXPECT_EQ(m.m_dInnerRadius, 5);
  EXPECT_EQ(m.m_dOuterRadius, 10);
  EXPECT_EQ(m.m_dHeight, 8);
  EXPECT_EQ(m.m_dRemanence, 1.2);
  EXPECT_EQ(m.m_dMeasRadius, 12);
  EXPECT_EQ(m.m_dMeasHeight, 1);
  // The page kind was set to 12 above so that the 0 here can only come from the command.
  EXPECT_EQ(view.m_nPageKind, 0);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(MuZylInput, RefillRoundsTheFieldValuesToThePolePattern) {
  // This first entry creates the magnet. The rounding message belongs to a refill, so the rows
  // below need a magnet already in place.
  ui.QueueDialog(ScriptedUi::FillAndOk(Circle()));
  OnCylinderCircumferentiallyMultipolar(doc);
  // Each row holds the poles entered, the document's count beforehand, the count expected
  // afterwards, the values per pole and the message, with nullptr for none. With 16 poles and a
  // count of 20, the division gives 1 per pole, which is raised to 2, hence 32.
  ExpectCircleFits<CMuZyl>(
      doc, ui, &OnCylinderCircumferentiallyMultipolar,
      [](const char* poles) {
        return ScriptedUi::FillAndOk(Circle({{CMuZylDlg::IDC_POLES, poles}}));
      },
      {// floor(360/14) * 14
       {"14", 360, 350, 25, "Number of field values changed to 350 to fit to pole pattern !"},
       // below two per pole: 2 * 16
       {"16", 20, 32, 2, "Number of field values changed to 32 to fit to pole pattern !"},
       {"8", 360, 360, 45, nullptr},  // fits already
       {"4", 360, 360, 90, nullptr}});
}

TEST_F(MuZylInput, RefillShowsTheMagnetsValues) {
  ui.QueueDialog(ScriptedUi::FillAndOk(Circle()));
  OnCylinderCircumferentiallyMultipolar(doc);
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(CMuZylDlg::IDC_POLES), "8");
    EXPECT_EQ(s.Text(CMuZylDlg::IDC_REMANENCE), "1.2");
    EXPECT_EQ(s.Text(CMuZylDlg::IDC_MEAS_RADIUS), "12");
    s.PressCancel();
  });
  const CMagnet* before = doc.m_pMagnet;
  // The first entry set the flag. Cleared here, it can only be set again by the second, cancelled
  // command.
  doc.SetModifiedFlag(FALSE);
  OnCylinderCircumferentiallyMultipolar(doc);
  EXPECT_EQ(doc.m_pMagnet, before);
  EXPECT_FALSE(doc.IsModified());  // Cancel changes nothing
}

TEST_F(MuZylInput, CircularChecksInTheirOrder) {
  // Each row changes the valid entry of Circle(). Height 8 puts the end faces at z = 4 and z = -4,
  // so a circle at r 10, z -4 lies on both the outer wall and the bottom face; the outer wall's
  // message wins. One pole is odd but gets the four-pole message, while 3 and 5 get the pole rule.
  // The negative remanence shows that a tiny value is refused whatever its sign.
  const std::vector<EntryCase> cases = {
      {"inner = outer", {{CMuZylDlg::IDC_INNER_RADIUS, "10"}}, kRadii},
      {"on the inner wall",
       {{CMuZylDlg::IDC_MEAS_RADIUS, "5"}, {CMuZylDlg::IDC_MEAS_HEIGHT, "4"}},
       kSurface},
      {"on the outer wall",
       {{CMuZylDlg::IDC_MEAS_RADIUS, "10"}, {CMuZylDlg::IDC_MEAS_HEIGHT, "-3"}},
       kOuterSurface},
      {"on the top face",
       {{CMuZylDlg::IDC_MEAS_RADIUS, "7"}, {CMuZylDlg::IDC_MEAS_HEIGHT, "4"}},
       kSurface},
      {"on the bottom edge",
       {{CMuZylDlg::IDC_MEAS_RADIUS, "10"}, {CMuZylDlg::IDC_MEAS_HEIGHT, "-4"}},
       kOuterSurface},
      {"5 poles", {{CMuZylDlg::IDC_POLES, "5"}}, kPoleRule},
      {"1 pole", {{CMuZylDlg::IDC_POLES, "1"}}, kFourPoles},
      {"2 poles", {{CMuZylDlg::IDC_POLES, "2"}}, kFourPoles},
      {"0 poles", {{CMuZylDlg::IDC_POLES, "0"}}, kFourPoles},
      {"tiny remanence", {{CMuZylDlg::IDC_REMANENCE, "-9e-07"}}, kRemanenceMessage},
      // The first failing check wins: the ring before the poles before the remanence.
      {"several", {{CMuZylDlg::IDC_POLES, "3"}, {CMuZylDlg::IDC_REMANENCE, "0"}}, kPoleRule},
  };
  ExpectRowsRefused(&OnCylinderCircumferentiallyMultipolar, cases, Circle);
  // Off the surface by height: accepted on either wall.
  for (const char* r : {"5", "10"}) {
    ui.QueueDialog(ScriptedUi::FillAndOk(
        Circle({{CMuZylDlg::IDC_MEAS_RADIUS, r}, {CMuZylDlg::IDC_MEAS_HEIGHT, "4.5"}})));
    OnCylinderCircumferentiallyMultipolar(doc);
    EXPECT_EQ(doc.m_nMagnetType, 2) << r;
  }
}

TEST_F(MuZylInput, CircularRangeChecksComeFromTheDataExchange) {
  // A refused OK leaves the dialog open, so one script can try several bad entries in the same
  // session.
  ui.QueueDialog([](DialogSession& s) {
    for (const auto& [id, text] : Circle()) s.SetText(id, text);
    s.SetText(CMuZylDlg::IDC_POLES, "300");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter a number between 0 and 256."});
    // The pole count is made valid again first, so that the height is the only field left to
    // object to.
    s.SetText(CMuZylDlg::IDC_POLES, "8");
    s.SetText(CMuZylDlg::IDC_HEIGHT, "abc");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter a number."});
    s.PressCancel();
  });
  OnCylinderCircumferentiallyMultipolar(doc);
  EXPECT_EQ(doc.m_nMagnetType, 0);
}

TEST_F(MuZylInput, StraightPathInput) {
  // The path type decides which dialog the command opens, so it has to be set before the call: 0
  // gives template 184, where the circular path gives 131.
  doc.m_nPathType = 0;
  ui.QueueDialog(ScriptedUi::FillAndOk(Line()));
  OnCylinderCircumferentiallyMultipolar(doc);
  EXPECT_EQ(ui.DialogsShown(), std::vector<unsigned>{184});
  ASSERT_EQ(doc.m_nMagnetType, 2);
  EXPECT_EQ(doc.m_nPathPoints, 100u);
  CMuZyl& m = Magnet();
  // On the straight path m_nPoints counts the intervals of the whole path, not those of one pole,
  // and so equals the document's count.
  EXPECT_EQ(m.m_nPoints, 100u);
  EXPECT_EQ(m.m_nPoles, 8);
  EXPECT_EQ(m.m_dStartX, 20);
  EXPECT_EQ(m.m_dEndZ, 5);
  EXPECT_DOUBLE_EQ(m.m_dPathLength, 10);
  EXPECT_EQ(m.m_aResults[0].GetSize(), 101);
  // A refill keeps the document's count as it is (no rounding on the straight path).
  doc.m_nPathPoints = 37;
  // 37 is not a multiple of 6. The circular path would cut it to 6 * 6 = 36 and report that; here
  // it must survive without a message.
  ui.QueueDialog(ScriptedUi::FillAndOk(Line({{CMuZylCsys0Dlg::IDC_POLES, "6"}})));
  OnCylinderCircumferentiallyMultipolar(doc);
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_EQ(Magnet().m_nPoints, 37u);
  EXPECT_EQ(Magnet().m_nPoles, 6);
}

TEST_F(MuZylInput, StraightChecksAndTheRingTest) {
  doc.m_nPathType = 0;
  using D = CMuZylCsys0Dlg;
  struct Case {
    const char* name;
    Fields changes;
    std::vector<CString> messages;  // empty: accepted
  };
  // The ring fills r 5 to 10 and z -4 to 4, with its surface counted as part of it. A path at x =
  // 5 is refused from z -5 to 5 but accepted from z 5 to 9, above the top face. The line x = 10
  // comes as close as r = 10 at y = 0 and touches the wall, whereas x = 10.5 stays clear.
  const std::vector<Case> cases = {
      {"inner above outer", {{D::IDC_INNER_RADIUS, "11"}}, {kRadii}},
      {"5 poles", {{D::IDC_POLES, "5"}}, {kPoleRule}},
      {"tiny remanence", {{D::IDC_REMANENCE, "5e-7"}}, {kRemanenceMessage}},
      {"zero length", {{D::IDC_END_Z, "-5"}}, {kZeroLength}},
      {"along the axis through the bore",
       {{D::IDC_START_X, "0"}, {D::IDC_END_X, "0"}, {D::IDC_START_Z, "-10"}, {D::IDC_END_Z, "10"}},
       {}},
      {"through the ring",
       {{D::IDC_START_X, "-20"}, {D::IDC_START_Z, "0"}, {D::IDC_END_Z, "0"}},
       {kWall}},
      {"through the top face",
       {{D::IDC_START_X, "7"}, {D::IDC_END_X, "7"}, {D::IDC_START_Z, "2"}, {D::IDC_END_Z, "9"}},
       {kWall}},
      {"on the inner wall", {{D::IDC_START_X, "5"}, {D::IDC_END_X, "5"}}, {kWall}},
      {"on the inner wall, above",
       {{D::IDC_START_X, "5"}, {D::IDC_END_X, "5"}, {D::IDC_START_Z, "5"}, {D::IDC_END_Z, "9"}},
       {}},
      {"touching the outer edge",
       {{D::IDC_START_X, "10"}, {D::IDC_END_X, "10"}, {D::IDC_START_Z, "4"}, {D::IDC_END_Z, "9"}},
       {kWall}},
      {"tangent to the outer wall",
       {{D::IDC_START_X, "10"},
        {D::IDC_START_Y, "-20"},
        {D::IDC_END_X, "10"},
        {D::IDC_END_Y, "20"},
        {D::IDC_START_Z, "0"},
        {D::IDC_END_Z, "0"}},
       {kWall}},
      {"beside the ring",
       {{D::IDC_START_X, "10.5"},
        {D::IDC_START_Y, "-20"},
        {D::IDC_END_X, "10.5"},
        {D::IDC_END_Y, "20"},
        {D::IDC_START_Z, "0"},
        {D::IDC_END_Z, "0"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.messages.empty()) {
      ui.QueueDialog(ScriptedUi::FillAndOk(Line(c.changes)));
    } else {
      // A refused entry brings the dialog up again, so a Cancel must be queued to end the command.
      // An accepted row must not queue one, because the next row's dialog would then take it.
      ui.QueueDialog(ScriptedUi::FillAndOk(Line(c.changes)));
      ui.QueueDialog(ScriptedUi::Cancel());
    }
    // A refused row must leave the document as it was. The type is 0 until the path through the
    // bore is accepted and 2 from then on, so the expected value depends on the rows before.
    const int typeBefore = doc.m_nMagnetType;
    OnCylinderCircumferentiallyMultipolar(doc);
    EXPECT_EQ(ui.MessageTexts(), c.messages);
    if (c.messages.empty())
      EXPECT_EQ(doc.m_nMagnetType, 2);
    else
      EXPECT_EQ(doc.m_nMagnetType, typeBefore);
    // The recorder keeps its messages from row to row, and each row compares the full list.
    ui.ClearMessages();
  }
  // For a solid ring the axis path crosses both end faces.
  ui.QueueDialog(ScriptedUi::FillAndOk(Line({{D::IDC_INNER_RADIUS, "0"},
                                             {D::IDC_START_X, "0"},
                                             {D::IDC_END_X, "0"},
                                             {D::IDC_START_Z, "-10"},
                                             {D::IDC_END_Z, "10"}})));
  ui.QueueDialog(ScriptedUi::Cancel());
  OnCylinderCircumferentiallyMultipolar(doc);
  // The same path was accepted above with an inner radius of 5, where it ran through the bore.
  // With inner radius 0 there is material on the axis between z -4 and 4.
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kWall});
}

TEST_F(MuZylInput, StraightDialogRefusesFewerThanFourPolesByItsRange) {
  doc.m_nPathType = 0;
  ui.QueueDialog([](DialogSession& s) {
    for (const auto& [id, text] : Line()) s.SetText(id, text);
    // This dialog's range starts at 4, so the entry fails in the data exchange. The circular
    // dialog's range starts at 0 and leaves small counts to the command's own checks.
    s.SetText(CMuZylCsys0Dlg::IDC_POLES, "2");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter a number between 4 and 256."});
    s.PressCancel();
  });
  OnCylinderCircumferentiallyMultipolar(doc);
  EXPECT_EQ(doc.m_nMagnetType, 0);
}

TEST_F(MuZylInput, AnotherTypeIsReplacedAndNothingRunsDuringAComputation) {
  // Only one script is queued for two calls. The first call returns before it opens a dialog, so
  // the script is still there for the second.
  ui.QueueDialog(ScriptedUi::FillAndOk(Circle()));
  doc.m_bIdle = 0;  // a computation runs
  OnCylinderCircumferentiallyMultipolar(doc);
  EXPECT_TRUE(ui.DialogsShown().empty());
  EXPECT_EQ(doc.m_nMagnetType, 0);
  doc.m_bIdle = 1;
  OnCylinderCircumferentiallyMultipolar(doc);
  EXPECT_EQ(doc.m_nMagnetType, 2);
}

TEST_F(MuZylInput, PathTypeOpensTheOtherDialogAndCancelKeepsTheComputedCircle) {
  doc.m_dAccuracy = 1e-3;
  ui.QueueDialog(ScriptedUi::FillAndOk(Circle()));
  OnCylinderCircumferentiallyMultipolar(doc);
  doc.OnStartComputation();
  const CMuZyl& m = Magnet();
  // Both results are copied by value, because the path change below erases the magnet's own and
  // the comparison needs the computed ones.
  const CDoubleArray b1 = m.m_aResults[1];
  const double distortion = m.m_dDistortion[0];
  ASSERT_GT(distortion, 0.0);

  // Path type -> straight: the straight dialog follows; Cancel there restores the circle.
  ui.QueueDialog([](DialogSession& s) {
    // OnPathType opens two dialogs in turn: the path choice, where control 1178 selects the
    // straight path, and then the straight input dialog. The scripts must be queued in that order.
    EXPECT_EQ(s.TemplateId(), 189u);
    s.SetCheck(1178, true);
    EXPECT_TRUE(s.PressOk());
  });
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 184u);
    s.PressCancel();
  });
  doc.OnPathType();
  // The message appears even though the cancelled dialog brings the results back.
  EXPECT_EQ(
      ui.MessageTexts(),
      std::vector<CString>{"Attention, due to change of path type results have been erased !"});
  EXPECT_EQ(doc.m_nPathType, 1);
  EXPECT_EQ(doc.m_nPathPoints, 360u);
  EXPECT_EQ(Magnet().m_nPathType, 1);
  // The whole computed array must return unchanged, not just a layout of the right size.
  EXPECT_EQ(Magnet().m_aResults[1], b1);
  EXPECT_EQ(Magnet().m_dDistortion[0], distortion);

  // Path type -> straight again, now with a path entered: a straight magnet of 100 intervals.
  ui.ClearMessages();
  ui.QueueDialog([](DialogSession& s) {
    s.SetCheck(1178, true);
    EXPECT_TRUE(s.PressOk());
  });
  ui.QueueDialog(ScriptedUi::FillAndOk(Line()));
  doc.OnPathType();
  EXPECT_EQ(doc.m_nPathType, 0);
  EXPECT_EQ(Magnet().m_nPoints, 100u);
  EXPECT_EQ(Magnet().m_aResults[0].GetSize(), 101);
  // The straight dialog has no field for the measuring radius, so the 12 can only be the value
  // entered for the circle.
  EXPECT_EQ(Magnet().m_dMeasRadius, 12);  // kept for the way back
}
