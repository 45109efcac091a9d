// Input commands of the two-dimensional machines: every check of both dialogs with its
// message, the motor box on and off, as tables run for both types; the values stored; the
// pole-pattern fitting after every check.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Mu2D/CMu2DDlg.h"
#include "magnets/machine2d/Mu2D/Mu2DInput.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/machine2d/Rad2D/CRad2DDlg.h"
#include "magnets/machine2d/Rad2D/Rad2DInput.h"
#include "support/DialogEntry.h"
#include "support/MachineSubdomainReference.h"
#include "support/MessageTexts.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"

namespace {

struct Mu2DKind {
  using Magnet = CMu2D;
  using Circle = CMu2DDlg;
  using Line = CMu2DCsys0Dlg;
  static void Run(CQuelix2EDoc& doc) { On2DMachineCircumferentiallyMultipolar(doc); }
};
struct Rad2DKind {
  using Magnet = CRad2D;
  using Circle = CRad2DDlg;
  using Line = CRad2DCsys0Dlg;
  static void Run(CQuelix2EDoc& doc) { On2DMachineRadiallyMultipolar(doc); }
};

template <class K>
class Machine2DInput : public InputDocTest {
 protected:
  using D = typename K::Circle;
  using L = typename K::Line;

  // Inner rotor 20 / 25 / 30, 4 poles, measuring radius 27, motor data valid.
  static Fields Circle(const Fields& changes = {}) {
    // clang-format off
    return With({{D::IDC_POLES, "4"},          {D::IDC_MAGNET_RADIUS, "25"},
                 {D::IDC_FILLING_FACTOR, "0.8"}, {D::IDC_ROTOR_RADIUS, "20"},
                 {D::IDC_ARMATURE_RADIUS, "30"}, {D::IDC_REMANENCE, "1.2"},
                 {D::IDC_PERMEABILITY, "1.05"},  {D::IDC_MEAS_RADIUS, "27"},
                 {D::IDC_MOTOR_CONSTANT, "100"}, {D::IDC_RESISTANCE, "2"},
                 {D::IDC_FRICTION_TORQUE, "5"},  {D::IDC_VOLTAGE, "12"},
                 {D::IDC_ARMATURE_LENGTH, "50"}},
                changes);
    // clang-format on
  }
  // Inner rotor 10 / 15 / 20 from (16, -5) to (16, 5).
  static Fields Line(const Fields& changes = {}) {
    // clang-format off
    return With({{D::IDC_POLES, "4"},           {D::IDC_MAGNET_RADIUS, "15"},
                 {D::IDC_FILLING_FACTOR, "0.8"}, {D::IDC_ROTOR_RADIUS, "10"},
                 {D::IDC_ARMATURE_RADIUS, "20"}, {D::IDC_REMANENCE, "1.2"},
                 {D::IDC_PERMEABILITY, "1.05"},  {L::IDC_START_X, "16"},
                 {L::IDC_START_Y, "-5"},         {L::IDC_END_X, "16"},
                 {L::IDC_END_Y, "5"}},
                changes);
    // clang-format on
  }

  // Enters `fields` (and the motor box), presses OK; when refused cancels the second showing.
  // Returns the messages shown.
  std::vector<CString> Enter(const Fields& fields, bool bMotor = false, bool bRefused = false) {
    ui.QueueDialog([&](DialogSession& s) {
      EnterFields(s, fields);
      if (s.Dialog().HasControl(D::IDC_MOTOR)) s.SetCheck(D::IDC_MOTOR, bMotor);
      s.PressOk();
    });
    // A refused entry shows the dialog again, with the values as entered: leave it by Cancel.
    if (bRefused)
      ui.QueueDialog([&](DialogSession& s) {
        EXPECT_EQ(s.Text(fields.front().first), fields.front().second);
        s.PressCancel();
      });
    K::Run(doc);
    std::vector<CString> m = ui.MessageTexts();
    ui.ClearMessages();
    return m;
  }

  typename K::Magnet* Machine() { return dynamic_cast<typename K::Magnet*>(doc.m_pMagnet); }
};

using MachineKinds = ::testing::Types<Mu2DKind, Rad2DKind>;
TYPED_TEST_SUITE(Machine2DInput, MachineKinds);

using namespace message_texts;

const CString kEqual = "Error,radius of rotor and stator must be different !!!";
const CString kGap = "Error,measuring radius is outside air gap location !!!";
const CString kPath = "Error, path not completely inside airgap !!!";
const CString kEven = "Error, magnet must have even and full number of poles";

}  // namespace

TYPED_TEST(Machine2DInput, CircleChecksInOrder) {
  using D = typename TypeParam::Circle;
  struct Case {
    Fields changes;
    bool bMotor;
    CString message;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {{{D::IDC_ARMATURE_RADIUS, "20"}, {D::IDC_REMANENCE, "0"}}, false, kEqual},
      {{{D::IDC_REMANENCE, "0.0000005"}}, false, kRemanenceMessage},
      {{{D::IDC_MAGNET_RADIUS, "20"}},
       false,
       "Error,for inner rotor open radius of magnet must be greater than radius of rotor body !!!"},
      {{{D::IDC_MAGNET_RADIUS, "30"}},
       false,
       "Error,for inner rotor open radius of magnet must be smaller than radius of stator body "
       "!!!"},
      {{{D::IDC_MEAS_RADIUS, "25"}}, false, kGap},  // the gap's bounds are excluded
      {{{D::IDC_MEAS_RADIUS, "30"}}, false, kGap},
      {{{D::IDC_ROTOR_RADIUS, "25"},
        {D::IDC_MAGNET_RADIUS, "10"},
        {D::IDC_ARMATURE_RADIUS, "10"},
        {D::IDC_MEAS_RADIUS, "15"}},
       false,
       "Error,for outer rotor open radius of magnet must be greater than radius of stator body "
       "!!!"},
      {{{D::IDC_ROTOR_RADIUS, "25"},
        {D::IDC_MAGNET_RADIUS, "26"},
        {D::IDC_ARMATURE_RADIUS, "10"},
        {D::IDC_MEAS_RADIUS, "15"}},
       false,
       "Error,for outer rotor open radius of magnet must be smaller than radius of rotor body !!!"},
      {{{D::IDC_ROTOR_RADIUS, "25"},
        {D::IDC_MAGNET_RADIUS, "20"},
        {D::IDC_ARMATURE_RADIUS, "10"},
        {D::IDC_MEAS_RADIUS, "15"}},
       false,
       ""},
      {{{D::IDC_POLES, "5"}}, false, kEven},
      {{{D::IDC_POLES, "7"}}, false, kEven},
      {{{D::IDC_POLES, "4"}}, false, ""},
      {{{D::IDC_MOTOR_CONSTANT, "0"}, {D::IDC_RESISTANCE, "0"}},
       true,
       "Please enter a number between 1.e-6 and 1.e+6 for motor constant!"},
      {{{D::IDC_RESISTANCE, "0"}},
       true,
       "Please enter a number between 1.e-6 and 1.e+6 for electrical resistance!"},
      {{{D::IDC_FRICTION_TORQUE, "2e6"}},
       true,
       "Please enter a number between 1.e-6 and 1.e+6 for frictional torque!"},
      {{{D::IDC_VOLTAGE, "-1"}},
       true,
       "Please enter a number between 1.e-6 and 1.e+6 for input voltage!"},
      {{{D::IDC_ARMATURE_LENGTH, "0"}},
       true,
       "Please enter a number between 1.e-6 and 1.e+6 for armature length!"},
      {{{D::IDC_MOTOR_CONSTANT, "0"}, {D::IDC_ARMATURE_LENGTH, "0"}}, false, ""},  // box off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.empty() ? CString("accepted") : c.message);
    this->doc.DeleteContents();
    this->doc.m_nPathType = 1;
    const std::vector<CString> messages =
        this->Enter(this->Circle(c.changes), c.bMotor, !c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(messages.empty());
      ASSERT_NE(this->Machine(), nullptr);
    } else {
      EXPECT_EQ(messages, std::vector<CString>{c.message});
      EXPECT_EQ(this->doc.m_nMagnetType, 0);
    }
  }
}

TYPED_TEST(Machine2DInput, CircleStoresTheValuesAndTheMotorBox) {
  this->doc.m_nPathType = 1;
  EXPECT_TRUE(this->Enter(this->Circle({{TypeParam::Circle::IDC_POLES, "4"}}), true).empty());
  auto* m = this->Machine();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_nPoles, 4);
  EXPECT_EQ(m->m_bMotor, 1);
  EXPECT_EQ(m->m_dVoltage, 12.0);
  EXPECT_EQ(m->m_dMeasRadius, 27.0);
  EXPECT_EQ(this->doc.m_nPathPoints, 360);
  EXPECT_EQ(m->m_nPoints, 90u);
  // The box off: the motor values become 0.
  EXPECT_TRUE(this->Enter(this->Circle()).empty());
  EXPECT_EQ(m->m_bMotor, 0);
  EXPECT_EQ(m->m_dMotorConstant, 0.0);
  // 14 poles on 360 values: fitted to 350 with the message.
  EXPECT_EQ(this->Enter(this->Circle({{TypeParam::Circle::IDC_POLES, "14"}})),
            std::vector<CString>{"Number of field values changed to 350 to fit to pole pattern !"});
  EXPECT_EQ(m->m_nPoints, 25u);
}

// A refused entry changes nothing: the number of field values is fitted to a new pole number
// only after every check passed (also for type 7, where fitting before the motor checks would
// leave a changed count behind a refused entry).
TYPED_TEST(Machine2DInput, PoleFitOnlyAfterEveryCheck) {
  using D = typename TypeParam::Circle;
  this->doc.m_nPathType = 1;
  ASSERT_TRUE(this->Enter(this->Circle()).empty());
  ASSERT_EQ(this->doc.m_nPathPoints, 360);
  EXPECT_EQ(
      this->Enter(this->Circle({{D::IDC_POLES, "14"}, {D::IDC_MOTOR_CONSTANT, "0"}}), true, true),
      std::vector<CString>{"Please enter a number between 1.e-6 and 1.e+6 for motor constant!"});
  EXPECT_EQ(this->doc.m_nPathPoints, 360);
  EXPECT_EQ(this->Machine()->m_nPoles, 4);  // the magnet is unchanged
  EXPECT_EQ(this->Enter(this->Circle({{D::IDC_POLES, "14"}}), true),
            std::vector<CString>{"Number of field values changed to 350 to fit to pole pattern !"});
  EXPECT_EQ(this->doc.m_nPathPoints, 350);
}

TYPED_TEST(Machine2DInput, LineChecksInOrder) {
  // The machine's edits have the same ids in both templates.
  using D = typename TypeParam::Circle;
  using L = typename TypeParam::Line;
  struct Case {
    Fields changes;
    CString message;
  };
  const std::vector<Case> cases = {
      {{{L::IDC_END_Y, "-5"}, {D::IDC_ARMATURE_RADIUS, "10"}}, kZeroLength},
      // A path too short to square is of no length, as in every other type's dialog: no step
      // of its abscissa nor wave number could be formed (1e-150 is a path).
      {{{L::IDC_START_Y, "0"}, {L::IDC_END_Y, "1e-310"}}, kZeroLength},
      {{{L::IDC_START_Y, "0"}, {L::IDC_END_Y, "1e-200"}}, kZeroLength},
      {{{L::IDC_START_Y, "0"}, {L::IDC_END_Y, "1e-150"}}, ""},
      {{{D::IDC_ARMATURE_RADIUS, "10"}}, kEqual},
      {{{D::IDC_MAGNET_RADIUS, "21"}},
       "Error,for inner rotor open radius of magnet must be smaller than radius of stator body "
       "!!!"},
      {{{L::IDC_START_X, "0"}, {L::IDC_START_Y, "17"}, {L::IDC_END_X, "17"}, {L::IDC_END_Y, "0"}},
       kPath},  // the chord passes 12.02 from the axis
      {{{L::IDC_START_X, "15"}, {L::IDC_START_Y, "0"}}, kPath},    // an end on the magnet
      {{{L::IDC_START_X, "16"}, {L::IDC_START_Y, "-13"}}, kPath},  // beyond the armature
      // Outer rotor 10 / 20 / 25: the nearest approach 10.6 passes, 9.19 does not.
      {{{D::IDC_ROTOR_RADIUS, "25"},
        {D::IDC_MAGNET_RADIUS, "20"},
        {D::IDC_ARMATURE_RADIUS, "10"},
        {L::IDC_START_X, "0"},
        {L::IDC_START_Y, "15"},
        {L::IDC_END_X, "15"},
        {L::IDC_END_Y, "0"}},
       ""},
      {{{D::IDC_ROTOR_RADIUS, "25"},
        {D::IDC_MAGNET_RADIUS, "20"},
        {D::IDC_ARMATURE_RADIUS, "10"},
        {L::IDC_START_X, "0"},
        {L::IDC_START_Y, "13"},
        {L::IDC_END_X, "13"},
        {L::IDC_END_Y, "0"}},
       kPath},
      {{{D::IDC_POLES, "7"}}, kEven},
      {{{D::IDC_POLES, "5"}, {D::IDC_REMANENCE, "0"}}, kEven},  // the remanence comes last
      {{{D::IDC_REMANENCE, "0"}}, kRemanenceMessage},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.empty() ? CString("accepted") : c.message);
    this->doc.DeleteContents();
    this->doc.m_nPathType = 0;
    const std::vector<CString> messages =
        this->Enter(this->Line(c.changes), false, !c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(messages.empty());
      ASSERT_NE(this->Machine(), nullptr);
      EXPECT_EQ(this->doc.m_nPathPoints, 100);
      EXPECT_EQ(this->Machine()->m_bMotor, 0);
    } else {
      EXPECT_EQ(messages, std::vector<CString>{c.message});
    }
  }
}

// The motor edits follow the box, from the first filling on.
TYPED_TEST(Machine2DInput, MotorEditsFollowTheBox) {
  using D = typename TypeParam::Circle;
  this->doc.m_nPathType = 1;
  this->ui.QueueDialog([&](DialogSession& s) {
    EXPECT_FALSE(s.Dialog().IsDlgItemEnabled(D::IDC_VOLTAGE));
    EnterFields(s, this->Circle());
    s.SetCheck(D::IDC_MOTOR, true);
    EXPECT_TRUE(s.Dialog().IsDlgItemEnabled(D::IDC_VOLTAGE));
    EXPECT_TRUE(s.Dialog().IsDlgItemEnabled(D::IDC_ARMATURE_LENGTH));
    s.SetCheck(D::IDC_MOTOR, false);
    EXPECT_FALSE(s.Dialog().IsDlgItemEnabled(D::IDC_MOTOR_CONSTANT));
    s.PressCancel();
  });
  TypeParam::Run(this->doc);
  EXPECT_EQ(this->doc.m_pMagnet, nullptr);
}

// Two poles without a rotor body (inner rotor, rotor radius 0: the magnets reach the axis) or
// without an armature (outer rotor, armature radius 0: air down to the axis), as the circular
// dialog accepts them: the computed field is finite at every point and equals the subdomain
// series whose solution stays finite on the axis; a file of the machine opens with the same
// field and computes it again.
TYPED_TEST(Machine2DInput, TwoPolesWithoutRotorBodyOrArmature) {
  using D = typename TypeParam::Circle;
  using Magnet = typename TypeParam::Magnet;
  struct Case {
    const char* name;
    Fields changes;
    double rr, rs, r;
  };
  // clang-format off
  const Case cases[] = {
      {"inner rotor, rotor radius 0",
       {{D::IDC_POLES, "2"}, {D::IDC_ROTOR_RADIUS, "0"}, {D::IDC_ARMATURE_RADIUS, "26"},
        {D::IDC_MEAS_RADIUS, "25.5"}},
       0, 26, 25.5},
      {"outer rotor, armature radius 0",
       {{D::IDC_POLES, "2"}, {D::IDC_ROTOR_RADIUS, "30"}, {D::IDC_ARMATURE_RADIUS, "0"},
        {D::IDC_MEAS_RADIUS, "24.5"}},
       30, 0, 24.5},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    this->doc.DeleteContents();
    this->doc.m_nPathType = 1;
    this->doc.m_nResultCsys = 1;
    this->doc.m_dAccuracy = 1e-8;
    ASSERT_TRUE(this->Enter(this->Circle(c.changes)).empty());
    ASSERT_NE(this->Machine(), nullptr);
    this->doc.OnStartComputation();
    const CMachine2D& m = *this->Machine();
    ASSERT_EQ(m.m_aResults[1].GetSize(), 361);
    MachineSubdomainReference reference(2, c.rr, 25, c.rs, 1.2, 1.05, 0.8, Magnet::kTypeCode == 7);
    for (long i = 0; i <= 360; ++i) {
      ASSERT_TRUE(std::isfinite(m.m_aResults[1][i]) && std::isfinite(m.m_aResults[2][i])) << i;
      if (i % 15 != 0) continue;
      double br = 0, bphi = 0;
      reference.Field(c.r, i * std::numbers::pi / 180, br, bphi);
      EXPECT_NEAR(m.m_aResults[1][i], br, 1e-8) << i;
      EXPECT_NEAR(m.m_aResults[2][i], bphi, 1e-8) << i;
    }
    EXPECT_TRUE(std::isfinite(m.m_dIntegral[0]) && m.m_dIntegral[0] > 0);

    const std::string path = ::testing::TempDir() + "two-poles-to-the-axis.qlx";
    ASSERT_TRUE(this->doc.OnSaveDocument(FilePath(path)));
    CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
    ScopedActiveDocument active(&opened);
    ASSERT_TRUE(opened.OnOpenDocument(FilePath(path)));
    auto* loaded = dynamic_cast<Magnet*>(opened.m_pMagnet);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_dRotorRadius, c.rr);
    EXPECT_EQ(loaded->m_dArmatureRadius, c.rs);
    EXPECT_EQ(loaded->m_aResults[1], m.m_aResults[1]);
    loaded->ResetResults();
    opened.OnStartComputation();
    EXPECT_EQ(loaded->m_aResults[1], m.m_aResults[1]);
    EXPECT_EQ(loaded->m_aResults[2], m.m_aResults[2]);
  }
}
