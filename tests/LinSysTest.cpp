// The multipolar cuboid: its input command with every check, its computation on both paths
// (against the cuboid kernels at the same points), the plate's force stage, and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cuboid/LinSys/LinSysInput.h"
#include "magnets/cuboid/LinSys/CLinSysDlg.h"
#include "magnets/common/CMShapeDlg.h"
#include "magnets/common/pages/PageEngine.h"
#include "magnets/cuboid/CuboidKernels.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/ComputingDocTest.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderPageDraw.h"
#include "support/DialogEntry.h"
#include "support/MessageTexts.h"
#include "support/RecordBytes.h"
#include "support/RecordSlices.h"
#include "support/ScriptedUi.h"
#include "support/TestMath.h"
#include "view2d/CQuelix2EView.h"

namespace {

using namespace message_texts;

// Check boxes and radio buttons of both dialogs take "1" (checked) or "0".
bool IsButton(int id) {
  // One set holds the ids of both dialogs, so a single predicate serves entry into either one. A
  // button id left out would be taken for a text field when the fields are entered.
  static const std::set<int> buttons = {
      CLinSysDlg::IDC_PLATE_TOP,         CLinSysDlg::IDC_PLATE_BOTTOM,
      CLinSysDlg::IDC_BOW_SHAPED,        CLinSysCsys1Dlg::IDC_PLATE_TOP,
      CLinSysCsys1Dlg::IDC_PLATE_BOTTOM, CLinSysCsys1Dlg::IDC_DIRECTION_X,
      CLinSysCsys1Dlg::IDC_DIRECTION_Y,  CLinSysCsys1Dlg::IDC_DIRECTION_Z};
  return buttons.count(id) != 0;
}

// The cuboid of the checks' examples: 10 x 20 x 10 on the circle, 10 x 10 x 10 on the line.
Fields LinCircle(const Fields& changes = {}) {
  using D = CLinSysCsys1Dlg;
  // The defaults pass every check by themselves: half sides of 5 and 10 put the corner at
  // sqrt(125) = 11.18 from the axis, inside the radius of 15. A case therefore names only the
  // fields it changes, and `changes` wins over the defaults.
  return With({{D::IDC_POLES, "2"},
               {D::IDC_LENGTH_X, "10"},
               {D::IDC_LENGTH_Y, "20"},
               {D::IDC_LENGTH_Z, "10"},
               {D::IDC_REMANENCE, "1.2"},
               {D::IDC_MEAS_RADIUS, "15"},
               {D::IDC_MEAS_HEIGHT, "0"},
               {D::IDC_PLATE_DISTANCE, "1"},
               {D::IDC_DEFORMATION, "0"},
               {D::IDC_PLATE_TOP, "0"},
               {D::IDC_PLATE_BOTTOM, "0"},
               {D::IDC_BOW_SHAPED, "0"},
               {D::IDC_DIRECTION_Z, "1"}},
              changes);
}

// The default line runs parallel to x from -20 to 20 at z = 6. The top face lies at z = 5, so the
// line passes 1 above it and is exactly level with the face of a top plate at distance 1.
Fields LinLine(const Fields& changes = {}) {
  using D = CLinSysDlg;
  // Every field of the dialog that the checks depend on is given here, so a case doesn't lean on
  // what an earlier entry left in the document.
  return With({{D::IDC_POLES, "2"},
               {D::IDC_LENGTH_X, "10"},
               {D::IDC_LENGTH_Y, "10"},
               {D::IDC_LENGTH_Z, "10"},
               {D::IDC_REMANENCE, "1.2"},
               {D::IDC_START_X, "-20"},
               {D::IDC_START_Y, "0"},
               {D::IDC_START_Z, "6"},
               {D::IDC_END_X, "20"},
               {D::IDC_END_Y, "0"},
               {D::IDC_END_Z, "6"},
               {D::IDC_PLATE_DISTANCE, "1"},
               {D::IDC_DEFORMATION, "0"},
               {D::IDC_PLATE_TOP, "0"},
               {D::IDC_PLATE_BOTTOM, "0"},
               {D::IDC_BOW_SHAPED, "0"}},
              changes);
}

// The command under test is the template argument, and the fixture runs it on its own document.
// The constructor only supplies the predicate that tells buttons from text fields for both
// dialogs.
class LinSysInput : public InputCommandTest<&OnCuboidMultipolar> {
 protected:
  LinSysInput() { m_isButton = &IsButton; }

  // The cast is unchecked: call this only once the document holds a CLinSys, which is why the
  // tests first assert the magnet type or an accepted entry. It reads m_pMagnet anew at each call,
  // so it follows the document's present magnet.
  CLinSys& Magnet() { return static_cast<CLinSys&>(*doc.m_pMagnet); }
};

// Expected on both paths when a plate is chosen together with the bow. The bow flag alone is
// enough to cause it, as the circular case with deformation 0 shows.
const CString kUndeformed =
    "Error, Soft magnetic plates only perrmitted for undeformed magnetization !!!";

}  // namespace

// The template number shows which dialog the path type led to: 188 for the circular path, 134 for
// the straight one.
TEST_F(LinSysInput, NewMagnetOnEitherPath) {
  // A value other than 0 is set beforehand, so that the 0 found after the command proves that the
  // command reset it.
  view.m_nPageKind = 12;
  // The answer has to be queued before the command is run, because the dialog opens and closes
  // within Run.
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 188u);
    EXPECT_TRUE(s.Checked(CLinSysCsys1Dlg::IDC_DIRECTION_Z));  // z preset
    EnterFields(s, LinCircle({{CLinSysCsys1Dlg::IDC_POLES, "2"}}), IsButton);
    s.PressOk();
  });
  Run(1);
  // An assertion rather than an expectation, since Magnet() below casts without a check.
  ASSERT_EQ(doc.m_nMagnetType, 5);
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_EQ(doc.m_nPathPoints, 360u);
  EXPECT_EQ(Magnet().m_nPoints, 360u);
  EXPECT_EQ(Magnet().m_nPoles, 2);
  EXPECT_EQ(Magnet().m_nDirection, 3);
  EXPECT_EQ(Magnet().m_dLengthY, 20);
  EXPECT_EQ(Magnet().m_dMeasRadius, 15);
  // The dialog was given a distance of 1, but both plate boxes are off, so the command stores 0
  // instead of the number entered.
  EXPECT_EQ(Magnet().m_dPlateDistance, 0);  // no plate chosen
  // 360 steps around the circle give 361 values, because the end point is stored as well as the
  // start.
  EXPECT_EQ(Magnet().m_aResults[0].GetSize(), 361);
  EXPECT_EQ(view.m_nPageKind, 0);

  // A second, empty document is made the active one for the straight path, so nothing from the
  // circular entry can be carried over into it.
  CQuelix2EDoc other{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument otherActive(&other);
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 134u);
    EnterFields(s, LinLine(), IsButton);
    s.PressOk();
  });
  // Run works on the fixture's own document, so here the path type is set and the command called
  // by hand.
  other.m_nPathType = 0;
  OnCuboidMultipolar(other);
  ASSERT_EQ(other.m_nMagnetType, 5);
  EXPECT_EQ(other.m_nPathPoints, 100u);
  EXPECT_EQ(static_cast<CLinSys*>(other.m_pMagnet)->m_dEndX, 20);
}

// The force belongs to the plate distance it was computed for. Entering the magnet again must
// therefore set it to 0 and take it off the graph until the next computation fills it in.
TEST_F(LinSysInput, AnotherPlateDistanceLeavesNoOldForceOnTheGraphPages) {
  using D = CLinSysDlg;
  // Enters the same straight magnet with a top plate each time, so that only the plate distance
  // differs between two calls.
  auto enter = [this](const char* distance) {
    ui.QueueDialog([distance](DialogSession& s) {
      EnterFields(s, LinLine({{D::IDC_PLATE_TOP, "1"}, {D::IDC_PLATE_DISTANCE, distance}}),
                  IsButton);
      s.PressOk();
    });
    Run(0);
  };
  // Draws the graph into a recording device context and looks for the force as the page would
  // write it, so the test sees what a reader of the page sees and not just the member.
  auto graphShows = [this](double dForce) {
    CRecordingDC dc(FALSE);
    int flags[5] = {1, 1, 1, 1, 0};
    DrawCylinderGraph(Magnet(), dc, true, false, 4, flags);
    return dc.FindText(PageNumber(dForce)) != nullptr;
  };
  doc.m_dAccuracy = 1e-5;
  enter("1");
  doc.OnStartComputation();
  const double near = Magnet().m_dAttractingForce;
  // Without a force above 0 here, neither the later 0 nor the search for the old number would
  // prove anything.
  ASSERT_GT(near, 0.0);
  EXPECT_TRUE(graphShows(near));
  enter("3");  // the same magnet entered again, the plate farther away
  EXPECT_EQ(Magnet().m_dPlateDistance, 3.0);
  EXPECT_EQ(Magnet().m_dAttractingForce, 0.0);
  EXPECT_FALSE(graphShows(near));
  doc.OnStartComputation();
  // From distance 1 to 3 the attraction has to fall but not vanish, so the new value lies strictly
  // between 0 and the old one.
  EXPECT_GT(Magnet().m_dAttractingForce, 0.0);
  EXPECT_LT(Magnet().m_dAttractingForce, near);
  EXPECT_TRUE(graphShows(Magnet().m_dAttractingForce));
}

// The cross-section is 10 x 20, so a circle at height 0 touches the sides at radius 5 and clears
// the corner only beyond sqrt(25 + 100) = 11.1803: 11.18 is refused, 11.2 accepted. The faces lie
// at z = 5 and -5 and a plate 1 farther out, at 6 or -6. A circle exactly on the plate's face (-6)
// is refused here, unlike a straight path.
TEST_F(LinSysInput, CircularChecksInTheirOrder) {
  using D = CLinSysCsys1Dlg;
  // clang-format off
  const std::vector<EntryCase> cases = {
      {"tiny remanence", {{D::IDC_REMANENCE, "5e-7"}}, kRemanenceMessage},
      {"inside the cross-section", {{D::IDC_MEAS_RADIUS, "4.9"}}, kWall},
      {"touching the side", {{D::IDC_MEAS_RADIUS, "5"}}, kWall},
      {"just inside the corner", {{D::IDC_MEAS_RADIUS, "11.18"}}, kWall},
      {"beyond the corner", {{D::IDC_MEAS_RADIUS, "11.2"}}, ""},
      {"in the top face plane over the face",
       {{D::IDC_MEAS_RADIUS, "8"}, {D::IDC_MEAS_HEIGHT, "5"}}, kWall},
      {"above the top face", {{D::IDC_MEAS_RADIUS, "8"}, {D::IDC_MEAS_HEIGHT, "5.1"}}, ""},
      {"on the bottom plate",
       {{D::IDC_PLATE_BOTTOM, "1"}, {D::IDC_MEAS_HEIGHT, "-6"}}, kIron},
      {"over the bottom plate",
       {{D::IDC_PLATE_BOTTOM, "1"}, {D::IDC_MEAS_HEIGHT, "-5.99"}}, ""},
      {"in the top plate", {{D::IDC_PLATE_TOP, "1"}, {D::IDC_MEAS_HEIGHT, "7"}}, kIron},
      {"plate with the bow",
       {{D::IDC_PLATE_TOP, "1"}, {D::IDC_BOW_SHAPED, "1"}, {D::IDC_DEFORMATION, "0"}}, kUndeformed},
      {"both plates", {{D::IDC_PLATE_TOP, "1"}, {D::IDC_PLATE_BOTTOM, "1"}}, kOnePlate},
      {"plate along y",
       {{D::IDC_DIRECTION_Y, "1"}, {D::IDC_PLATE_TOP, "1"}},
       "Error, treatment of iron walls only possible when M in z-direction !!!"},
      {"bow along x",
       {{D::IDC_DIRECTION_X, "1"}, {D::IDC_BOW_SHAPED, "1"}},
       "Error, Defomrmed magnetization can be treaetd only with M in z-direction !!!"},
      {"along x", {{D::IDC_DIRECTION_X, "1"}}, ""},
  };
  // clang-format on
  ExpectEntries(cases, 1, LinCircle);
}

// The faces lie at z = 5 and -5, the plates' faces at 6 and -6. A line in a plate's face is
// accepted, one at -6.01 is not, and one end at 6.5 is enough for a refusal. The line wholly
// inside crosses no face of the cuboid, so a check that only looked for crossings would miss it.
// The case without a path ends where it starts, at (-20, 0, 6).
TEST_F(LinSysInput, StraightChecksInTheirOrder) {
  using D = CLinSysDlg;
  // Gives both ends the same z, so the line stays parallel to the faces and its whole length is at
  // the height being tried.
  auto along = [](const char* z) { return Fields{{D::IDC_START_Z, z}, {D::IDC_END_Z, z}}; };
  const std::vector<EntryCase> cases = {
      {"no path", {{D::IDC_END_X, "-20"}, {D::IDC_END_Z, "6"}}, "Error, no path defined !!!"},
      {"tiny remanence", {{D::IDC_REMANENCE, "-5e-7"}}, kRemanenceMessage},
      {"through the cuboid", along("0"), kWall},
      {"touching the top face", along("5"), kWall},
      {"just above", along("5.001"), ""},
      {"wholly inside",
       {{D::IDC_START_X, "-2"}, {D::IDC_START_Z, "0"}, {D::IDC_END_X, "2"}, {D::IDC_END_Z, "0"}},
       kWall},
      {"on the bottom plate's face", With(along("-6"), {{D::IDC_PLATE_BOTTOM, "1"}}), ""},
      {"in the bottom plate", With(along("-6.01"), {{D::IDC_PLATE_BOTTOM, "1"}}), kInPlate},
      {"one end in the top plate", {{D::IDC_PLATE_TOP, "1"}, {D::IDC_END_Z, "6.5"}}, kInPlate},
      {"plate with the bow", {{D::IDC_PLATE_BOTTOM, "1"}, {D::IDC_BOW_SHAPED, "1"}}, kUndeformed},
      {"both plates", {{D::IDC_PLATE_TOP, "1"}, {D::IDC_PLATE_BOTTOM, "1"}}, kOnePlate},
  };
  ExpectEntries(cases, 0, LinLine);
}

// The straight dialog has no choice of direction, so OK stands for z (3). The test starts from x,
// because with z already set neither the change on OK nor its absence on Cancel could be seen.
TEST_F(LinSysInput, TheStraightDialogSetsTheDirectionOnlyOnOk) {
  ASSERT_TRUE(Accepted(LinCircle({{CLinSysCsys1Dlg::IDC_DIRECTION_X, "1"}}), 1));
  ASSERT_EQ(Magnet().m_nDirection, 1);
  // Switches the path type while keeping the magnet, so the command now opens the straight dialog
  // on a cuboid that was entered for the circle.
  doc.m_nPathType = 0;
  ui.QueueDialog(ScriptedUi::Cancel());
  OnCuboidMultipolar(doc);
  EXPECT_EQ(Magnet().m_nDirection, 1);  // Cancel changes nothing
  ui.QueueDialog([](DialogSession& s) {
    EnterFields(s, LinLine(), IsButton);
    s.PressOk();
  });
  ui.ClearMessages();
  OnCuboidMultipolar(doc);
  EXPECT_EQ(Magnet().m_nDirection, 3);
}

// The command goes from input to preview, back to input on Cancel, and to the preview again. The
// four queued answers are used in this order, so their sequence here is the check of that loop.
TEST_F(LinSysInput, TheBowIsAcceptedInTheShapePreview) {
  using D = CLinSysCsys1Dlg;
  // clang-format off
  const Fields bow = LinCircle({{D::IDC_BOW_SHAPED, "1"}, {D::IDC_DEFORMATION, "0.4"},
                             {D::IDC_LENGTH_X, "3"}, {D::IDC_POLES, "4"}});
  // clang-format on
  ui.QueueDialog([&](DialogSession& s) {
    EnterFields(s, bow, IsButton);
    s.PressOk();
  });
  // Each pole is 3 / 4 = 0.75 mm wide. A preview that rounded lengths or pole widths to whole
  // numbers would lose this shape.
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 213u);
    EXPECT_EQ(s.As<CMShapeDlg>().m_dLength, 3.0);  // 3 mm over 4 poles: no integer widths
    EXPECT_EQ(s.As<CMShapeDlg>().m_nPoles, 4);
    s.PressCancel();
  });
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(D::IDC_DEFORMATION), "0.4");  // back to the input, values kept
    s.PressOk();
  });
  // OK without any entry in the second preview is what finally puts the magnet into the document.
  ui.QueueDialog(ScriptedUi::FillAndOk({}));  // the preview again: accepted
  Run(1);
  EXPECT_TRUE(ui.Messages().empty());
  ASSERT_EQ(doc.m_nMagnetType, 5);
  EXPECT_EQ(Magnet().m_bBowShaped, 1);
  EXPECT_EQ(Magnet().m_dDeformation, 0.4);
}

// ---- computation ----------------------------------------------------------------------------

namespace {

class LinSysMagnet : public ComputingDocTest {
 protected:
  // Both paths stay outside the 12 x 6 x 4 cuboid: the circle's radius of 9 exceeds the corner's
  // sqrt(36 + 9) = 6.71, and the line falls from z = 3 to 2.1, still above the top face at 2. The
  // three lengths differ and the line is skew to all axes, so an exchange of axes changes the
  // result.
  CLinSys& Put(int nPathType, std::uint32_t n) {
    auto* m = new CLinSys;
    m->m_dRemanence = 1.1;
    m->m_nPoles = 2;
    m->m_dLengthX = 12, m->m_dLengthY = 6, m->m_dLengthZ = 4;
    m->m_dMeasRadius = 9, m->m_dMeasHeight = 2.5;
    m->m_dStartX = -10, m->m_dStartY = 3.5, m->m_dStartZ = 3;
    m->m_dEndX = 10, m->m_dEndY = -3.2, m->m_dEndZ = 2.1;
    // The new magnet is handed over together with the document and is not deleted here; tests work
    // on the reference returned.
    return PutOnPath(doc, m, nPathType, n);
  }
};

}  // namespace

TEST_F(LinSysMagnet, CircularPathEqualsTheFacesAtEveryPointInBothSystems) {
  for (int csys : {0, 1})
    for (int direction : {1, 2, 3}) {
      // The trace number holds both loop values: 13 is coordinate system 1 with direction 3.
      SCOPED_TRACE(csys * 10 + direction);
      doc.m_nResultCsys = csys;
      CLinSys& m = Put(1, 24);
      m.m_nDirection = direction;
      doc.OnStartComputation();
      ASSERT_EQ(m.m_aResults[1].GetSize(), 25);
      // The expected field comes straight from the cuboid kernels, built from the same lengths,
      // poles, direction and remanence that Put assigns. A change in Put has to be repeated in
      // these arguments.
      const auto faces =
          cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(12, 6, 4, 2, direction, 1.1));
      for (long j = 0; j <= 24; ++j) {
        // 24 steps of 15 degrees, with j = 24 back at the start point.
        const double phi = 2 * kPi * j / 24;
        Vec3 b = cuboid::RectanglesField(faces, {9 * std::cos(phi), 9 * std::sin(phi), 2.5});
        if (csys == 1) {
          // The radial part goes into a variable of its own, because the tangential part on the
          // next line still needs the old b.x.
          const double br = std::cos(phi) * b.x + std::sin(phi) * b.y;
          b.y = -std::sin(phi) * b.x + std::cos(phi) * b.y;
          b.x = br;
        }
        // Array 0 is the abscissa, so component c of the field is found in array 1 + c.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.m_aResults[1 + c][j], b[c], 1e-12) << j;
      }
      // The circle closes, so the extra last value must repeat the first.
      for (int c = 1; c <= 3; ++c) EXPECT_NEAR(m.m_aResults[c][24], m.m_aResults[c][0], 1e-12);
      // Whole-turn Fourier orders 0 .. N/2.
      EXPECT_EQ(m.m_aFourier[0].GetSize(), 13);
    }
}

// The bow has no closed set of faces to compare with here, so the path is checked against BowField
// point by point, within a tolerance that allows for both being computed to a limited accuracy.
TEST_F(LinSysMagnet, StraightPathOfTheBowEqualsTheBowField) {
  doc.m_dAccuracy = 1e-6;
  doc.m_nResultCsys = 0;
  CLinSys& m = Put(0, 4);
  m.m_bBowShaped = 1;
  m.m_dDeformation = 0.5;
  doc.OnStartComputation();
  // Both shape values are left unset by the test and must come out of the computation: 1 + 36 *
  // 0.125 = 5.5, and a wave number for one full wave over the length of 12, which holds the two
  // poles.
  EXPECT_EQ(m.m_dShapeA, 1 + 36 * 0.125);  // set by the computation
  EXPECT_EQ(m.m_dShapeWaveNumber, 2 * kPi / 12);
  const cuboid::BowShape s = cuboid::BowShape::Of(1.1, 12, 6, 4, 2, 0.5);
  for (long j = 0; j <= 4; ++j) {
    // The line's four equal steps written out: x grows by 5, y falls by 6.7 / 4 and z by 0.9 / 4,
    // so j = 2 is the point (0, 0.15, 2.55).
    const Vec3 p{-10 + 5.0 * j, 3.5 - 6.7 * j / 4, 3 - 0.9 * j / 4};
    // The reference is asked for 1e-7, ten times finer than the document's 1e-6, so the allowed
    // 2e-6 is left almost wholly to the computation under test.
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(m.m_aResults[1 + c][j], cuboid::BowField(s, c, p, 1e-7), 2e-6) << j << " " << c;
  }
}

TEST_F(LinSysMagnet, ThePlateAddsItsImageAndTheForceStage) {
  doc.m_dAccuracy = 1e-6;
  CLinSys& m = Put(1, 8);
  m.m_bPlateTop = 1;
  m.m_dPlateDistance = 1.5;
  doc.OnStartComputation();
  // Direction 3 is given here while the test leaves m_nDirection as the constructor set it; the
  // comparison needs the two to agree.
  const auto faces = cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(12, 6, 4, 2, 3, 1.1));
  const cuboid::Plates plates = m.PlatesOf();
  // The plate's face is the half height plus the distance, 4 / 2 + 1.5 = 3.5. The circle at height
  // 2.5 runs in the gap between the top face at 2 and the plate.
  EXPECT_EQ(plates.zTop, 3.5);
  // This is point 0 of the circle, at angle 0. There the radial and tangential axes are x and y,
  // so the comparison holds in either coordinate system.
  const Vec3 p{9, 0, 2.5};
  const Vec3 own = cuboid::RectanglesField(faces, p);
  const Vec3 image = cuboid::PlateImagesField(faces, plates, p, 1e-6).b;
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.m_aResults[1 + c][0], own[c] + image[c], 1e-12);
  // Makes sure the image is well above the tolerance; otherwise the sum would also match a
  // computation that ignored the plate.
  EXPECT_GT(std::fabs(image.z), 1e-3);  // the plate changes the field
  const double force = cuboid::PlateAttraction(faces, plates, 1e-6).dForce;
  EXPECT_GT(force, 0.0);
  EXPECT_NEAR(m.m_dAttractingForce, force, 1e-9 * force);
  EXPECT_EQ(progress.m_nUpper, 80);
}

TEST_F(LinSysMagnet, ResetKeepsTheDistortionsButClearsTheForceAndTheOtherResults) {
  doc.m_dAccuracy = 1e-6;
  CLinSys& m = Put(1, 8);
  // Without a plate there would be no force for the reset to clear.
  m.m_bPlateTop = 1;
  m.m_dPlateDistance = 1.5;
  doc.OnStartComputation();
  const double force = m.m_dAttractingForce;
  // The distortions are copied before the reset, since they are the one result here that must come
  // through unchanged.
  double distortion[4];
  std::copy(std::begin(m.m_dHarmDistortion), std::end(m.m_dHarmDistortion), distortion);
  // The values have to differ from 0 before the reset, or the zeros afterwards and the kept
  // distortions would prove nothing.
  ASSERT_GT(force, 0.0);
  ASSERT_GT(distortion[0], 0.0);
  ASSERT_GT(m.m_dBmax[3], 0.0);
  m.ResetResults();
  EXPECT_EQ(m.m_dAttractingForce, 0.0);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(m.m_dHarmDistortion[c], distortion[c]);
    EXPECT_EQ(m.m_dBmax[c], 0.0);
    EXPECT_EQ(m.m_dIv[c], 0.0);
  }
  EXPECT_EQ(m.m_aResults[1][3], 0.0);
}

// ---- record ---------------------------------------------------------------------------------

namespace {

std::vector<unsigned char> Stored(CLinSys& m) { return ArchivedRecord(m, 0, 0); }

// A computed-looking cuboid on the straight path with N = 4.
void FillLinSys(CLinSys& m) {
  // Nearly every member gets a value other than 0, so one that the record drops shows up after
  // loading. N = 4 has to go with arrays of 5 values, or the record is refused.
  m.m_dRemanence = -1.25, m.m_nDirection = 3, m.m_nPoles = 3;
  m.m_dLengthX = 30, m.m_dLengthY = 8, m.m_dLengthZ = 5;
  m.m_dStartX = -20, m.m_dStartY = 1, m.m_dStartZ = 4, m.m_dEndX = 20, m.m_dEndY = 2, m.m_dEndZ = 4;
  m.m_dMeasRadius = 7, m.m_dMeasHeight = 3, m.m_nPoints = 4;
  m.m_strDescription = "bow";
  m.m_bPlateTop = 0, m.m_bPlateBottom = 1, m.m_dPlateDistance = 0.5, m.m_dAttractingForce = 12.5;
  m.m_dDeformation = 0.3, m.m_bBowShaped = 1;
  for (int a = 0; a < 4; ++a) {
    m.m_aResults[a].SetSize(5);
    // The abscissa runs 0, 10, 20, 30, 40. The other arrays differ by the factor a, so an exchange
    // of two shows: value 3 is 0.04 in array 1 and 0.08 in array 2.
    for (long i = 0; i < 5; ++i) m.m_aResults[a][i] = a == 0 ? 10.0 * i : 0.01 * (i + 1) * a;
  }
}

}  // namespace

TEST(LinSysRecord, Format33SavesByteForByteAndLoadsEveryValue) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  CLinSys m;
  FillLinSys(m);
  m.m_bPlateBottom = 0;  // the bow-shaped magnetisation takes no plate
  const std::vector<unsigned char> bytes = Stored(m);
  // Head 108 bytes, description 1 + 3, 36 bytes of plates and bow, four arrays of 2 + 5 * 8.
  ASSERT_EQ(bytes.size(), 108u + 4 + 36 + 4 * 42);
  // The sum is 108 + 4 + 36 + 168 = 316 bytes. The head is remanence 8, direction 4, poles 4,
  // three lengths 24, six coordinates 48, measuring circle 16 and N 4.
  CLinSys loaded;
  ASSERT_EQ(LoadCause(loaded, bytes, 33, 0, 0), -1);
  EXPECT_EQ(loaded.m_nPoles, 3);
  EXPECT_EQ(loaded.m_dRemanence, -1.25);
  EXPECT_EQ(loaded.m_dAttractingForce, 12.5);
  EXPECT_EQ(loaded.m_dDeformation, 0.3);
  EXPECT_EQ(loaded.m_bBowShaped, 1);
  EXPECT_EQ(loaded.m_bPlateBottom, 0);
  EXPECT_EQ(loaded.m_dPlateDistance, 0.5);
  EXPECT_EQ(loaded.m_strDescription, "bow");
  EXPECT_EQ(loaded.m_aResults[CMagnet::kBSum].GetSize(), 5);
  // Storing the loaded magnet again also covers the members not compared one by one above.
  EXPECT_EQ(Stored(loaded), bytes);
}

TEST(LinSysRecord, OlderFormatsLoadAsTheyStoreAndOthersAreRefused) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  CLinSys m;
  FillLinSys(m);
  const std::vector<unsigned char> full = Stored(m);
  // Format 30: the same record without deformation and bow flag.
  std::vector<unsigned char> f30;
  // Leaves out bytes 136 to 147, the last 12 of the 36 for plates and bow: a double for the
  // deformation and a 32-bit flag. The arrays behind them move up.
  for (std::size_t i = 0; i < full.size(); ++i)
    if (i < 108 + 4 + 24 || i >= 108 + 4 + 36) f30.push_back(full[i]);
  CLinSys a;
  ASSERT_EQ(LoadCause(a, f30, 30, 0, 0), -1);
  EXPECT_EQ(a.m_bBowShaped, 0);
  EXPECT_EQ(a.m_dDeformation, 0.0);
  EXPECT_EQ(a.m_dAttractingForce, 12.5);
  // Format 24: remanence, poles, nine lengths and coordinates, N, description.
  std::vector<unsigned char> f24;
  {
    // Written by hand in the order the loader reads. The types matter as much as the order: an int
    // in place of a double would shift everything behind it.
    CArchive out(f24, CArchive::store);
    out << 1.5 << std::int32_t{2};
    for (double v : {10.0, 10.0, 10.0, -20.0, 0.0, 6.0, 20.0, 0.0, 6.0}) out << v;
    out << std::uint32_t{4};
    out << CString("old");
    for (int arr = 0; arr < 4; ++arr) {
      CDoubleArray values;
      values.SetSize(5);
      // The abscissa as laid out on the path of 40 mm, the fields 0.
      if (arr == 0)
        for (long i = 0; i < 5; ++i) values[i] = 10.0 * static_cast<double>(i);
      SerializeArray(out, values);
    }
    // The archive buffers what it is given, so the bytes are complete only after this.
    out.Flush();
  }
  CLinSys b;
  ASSERT_EQ(LoadCause(b, f24, 24, 0, 0), -1);
  // The format has no direction, so the loader has to supply z, just as the straight dialog does.
  EXPECT_EQ(b.m_nDirection, 3);
  EXPECT_EQ(b.m_bPlateTop + b.m_bPlateBottom, 0);
  EXPECT_EQ(b.m_dEndZ, 6.0);
  EXPECT_EQ(b.m_strDescription, "old");
  // 22 and 34 lie just outside the accepted range, while 29 lies within it, between 28 and 30,
  // which both load.
  ExpectFormatsRefused<CLinSys>(full, {22, 29, 34}, 0, 0);
}

// Every format the file may hold loads: formats 25 to 32 are format 33 without deformation and
// bow, 24 the head without direction, measuring circle and plates, and 23 the oldest layout
// with its integrals, maxima and path length, which the evaluation after loading replaces.
TEST(LinSysRecord, EveryOlderFormatLoadsItsLayout) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  CLinSys m;
  FillLinSys(m);
  const std::vector<unsigned char> full = Stored(m);
  const std::size_t plates = 108 + 4;  // behind the description "bow"
  // 29 is missing on purpose: it is among the formats that have to be refused.
  for (int format : {25, 26, 27, 28, 30, 31, 32}) {
    SCOPED_TRACE(format);
    // Cuts bytes 136 to 147, deformation and bow, and keeps the 24 before them with the plate
    // flags, the distance and the force.
    std::vector<unsigned char> bytes = BytesWithout(full, {{plates + 24, plates + 36}});
    CLinSys loaded;
    ASSERT_EQ(LoadCause(loaded, bytes, format, 0, 0), -1);
    EXPECT_EQ(loaded.m_nDirection, 3);
    EXPECT_EQ(loaded.m_dMeasRadius, 7);
    EXPECT_EQ(loaded.m_bPlateBottom, 1);
    EXPECT_EQ(loaded.m_dAttractingForce, 12.5);
    EXPECT_EQ(loaded.m_dDeformation, 0.0);
    EXPECT_EQ(loaded.m_bBowShaped, 0);
    EXPECT_EQ(loaded.m_aResults[3].Vector(), m.m_aResults[3].Vector());
    EXPECT_EQ(loaded.m_aResults[CMagnet::kBSum].GetSize(), 5);
  }
  {
    // Format 24: no direction (bytes 8..12), measuring circle (88..104) nor plates.
    std::vector<unsigned char> bytes =
        BytesWithout(full, {{8, 12}, {88, 104}, {plates, plates + 36}});
    // The cuts take 4, 16 and 36 bytes from the 316, leaving 260. All offsets count in the full
    // record, not in what remains after an earlier cut.
    CLinSys loaded;
    ASSERT_EQ(LoadCause(loaded, bytes, 24, 0, 0), -1);
    EXPECT_EQ(loaded.m_nPoles, 3);
    EXPECT_EQ(loaded.m_dLengthZ, 5);
    EXPECT_EQ(loaded.m_dEndY, 2);
    EXPECT_EQ(loaded.m_nDirection, 3);
    // The saved magnet had a radius of 7, so the 0 shows that the loader didn't take other bytes
    // for the missing circle.
    EXPECT_EQ(loaded.m_dMeasRadius, 0.0);
    EXPECT_EQ(loaded.m_bPlateBottom, 0);
    EXPECT_EQ(loaded.m_strDescription, "bow");
  }
  // Format 23: the old integrals, maxima and path length are read and replaced.
  auto format23 = [&](double remanence, double startX) {
    std::vector<unsigned char> bytes;
    CArchive out(bytes, CArchive::store);
    out << remanence << std::int32_t{3};
    for (double v : {30.0, 8.0, 5.0, startX, 1.0, 4.0, 20.0, 2.0, 4.0}) out << v;
    // 99 is a mark that the evaluation of this magnet cannot give for these members; finding it
    // after loading would mean that an old value was kept.
    for (int i = 0; i < 6; ++i) out << 99.0;
    out << std::uint32_t{4} << 99.0;
    out << CString("old");
    for (int a = 0; a < 4; ++a) SerializeArray(out, m.m_aResults[a]);
    // Needed before the return: the vector is handed back before the archive's destructor runs, so
    // bytes still in the buffer would be lost.
    out.Flush();
    return bytes;
  };
  {
    std::vector<unsigned char> bytes = format23(-1.25, -20);
    CLinSys loaded;
    ASSERT_EQ(LoadCause(loaded, bytes, 23, 0, 0), -1);
    EXPECT_EQ(loaded.m_dRemanence, -1.25);
    EXPECT_EQ(loaded.m_dStartX, -20);
    EXPECT_EQ(loaded.m_strDescription, "old");
    EXPECT_NE(loaded.m_dIv[0], 99.0);
    EXPECT_NE(loaded.m_dBmax[0], 99.0);
    // The line goes from (-20, 1, 4) to (20, 2, 4), so its length is sqrt(1601) = 40.01, not the
    // 99 in the record.
    EXPECT_NEAR(loaded.m_dPathLength, 40, 0.1);
  }
  // One case spoils a value at the head of the record and the other a coordinate, each with the
  // rest left valid.
  for (const auto& [remanence, startX] :
       {std::pair<double, double>{NAN, -20.0}, std::pair<double, double>{1.0, INFINITY}}) {
    std::vector<unsigned char> bytes = format23(remanence, startX);
    CArchive in(bytes, CArchive::load);
    CLinSys loaded;
    // Archive is called directly here, so that the type of the exception itself is checked.
    EXPECT_THROW(loaded.Archive(in, 23, 0, 0, 0, 0, 0), CArchiveException);
  }
}

TEST(LinSysRecord, ValuesNoInputCanMakeAreRefused) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  // Each case starts from FillLinSys and changes one member before storing. Poles are tried at 0
  // and 257 and the direction at 0 and 4, on either side of 1 to 3. An N of 7 calls for 8 values
  // in each array where 5 are stored. NaN and infinity are tried separately, because NaN fails
  // every ordered comparison while infinity passes a test such as "greater than 0".
  ExpectChangedRecordsRefused<CLinSys>(
      &FillLinSys,
      {
          {"no pole", [](CLinSys& m) { m.m_nPoles = 0; }},
          {"257 poles", [](CLinSys& m) { m.m_nPoles = 257; }},
          {"direction 0", [](CLinSys& m) { m.m_nDirection = 0; }},
          {"direction 4", [](CLinSys& m) { m.m_nDirection = 4; }},
          {"length x 0", [](CLinSys& m) { m.m_dLengthX = 0; }},
          {"negative width", [](CLinSys& m) { m.m_dLengthY = -8; }},
          {"height NaN", [](CLinSys& m) { m.m_dLengthZ = std::nan(""); }},
          {"plate flag 2", [](CLinSys& m) { m.m_bPlateTop = 2; }},
          {"negative plate distance", [](CLinSys& m) { m.m_dPlateDistance = -1; }},
          {"deformation 2", [](CLinSys& m) { m.m_dDeformation = 2; }},
          {"bow flag 3", [](CLinSys& m) { m.m_bBowShaped = 3; }},
          {"N disagrees with the arrays", [](CLinSys& m) { m.m_nPoints = 7; }},
          {"remanence NaN", [](CLinSys& m) { m.m_dRemanence = std::nan(""); }},
          {"start x infinite", [](CLinSys& m) { m.m_dStartX = INFINITY; }},
          {"end z minus infinite", [](CLinSys& m) { m.m_dEndZ = -INFINITY; }},
          {"measuring radius NaN", [](CLinSys& m) { m.m_dMeasRadius = std::nan(""); }},
          {"measuring height infinite", [](CLinSys& m) { m.m_dMeasHeight = INFINITY; }},
          {"length x infinite", [](CLinSys& m) { m.m_dLengthX = INFINITY; }},
          {"plate distance infinite", [](CLinSys& m) { m.m_dPlateDistance = INFINITY; }},
          {"force NaN", [](CLinSys& m) { m.m_dAttractingForce = std::nan(""); }},
      },
      CArchiveException::generic, 0, 0);
}
