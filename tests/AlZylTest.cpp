// The axially lateral cylinder: kernels against reference values, the field against an
// independent dipole quadrature of its magnetisation, the symmetries of the computed path,
// the input checks and command with the shape confirmation, the file record, every page kind
// through the page engine and the 3D body.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/AlZyl/AlZylInput.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AlZyl/CAlZylDlg.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/Registry.h"
#include "platform/CArchive.h"
#include "platform/CRecordingDC.h"
#include "platform/Exceptions.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderBodyTest.h"
#include "support/CylinderDocTest.h"
#include "support/CylinderPageDraw.h"
#include "support/DocumentTestSupport.h"
#include "support/InteriorDipoleField.h"
#include "support/NearFieldCheck.h"
#include "support/MagnetPageBench.h"
#include "support/ScriptedUi.h"
#include "view3d/CAlZylX.h"
#include "view3d/CAxZylX.h"
#include "view3d/SceneBodies.h"
#include "support/TestMath.h"

namespace alzyl_test {

using namespace alzyl_dlg;
using namespace message_texts;

// ---- kernels --------------------------------------------------------------------------------

TEST(AlZylKernels, ReferenceValuesPlainAndShaped) {
  CAlZyl m;
  m.m_dInnerRadius = 10, m.m_dOuterRadius = 20, m.m_dHeight = 5, m.m_nPoles = 8;
  const double r = 25, phi = 0.3, z = 3, ps = 0.2, zs = 1.0;
  struct Case {
    const char* name;
    double plain, shaped;
    double expectedPlain, expectedShaped;
  };
  auto cases = [&] {
    return std::vector<Case>{
        {"FaceBradTopOuter", m.FaceBradTopOuter(r, phi, z, ps),
         m.FaceBradTopOuterShaped(r, phi, z, ps), -1.109954704, -1.39185448},
        {"FaceBradBottomInner", m.FaceBradBottomInner(r, phi, z, ps),
         m.FaceBradBottomInnerShaped(r, phi, z, ps), 0.4138959121, 0.5190147644},
        {"FaceBphiTopOuter", m.FaceBphiTopOuter(r, phi, z, ps),
         m.FaceBphiTopOuterShaped(r, phi, z, ps), 13.47062623, 16.89181674},
        {"FaceBzBottomOuter", m.FaceBzBottomOuter(r, phi, z, ps),
         m.FaceBzBottomOuterShaped(r, phi, z, ps), -4.888526698, -6.130085991},
        {"VolumeBphiOuter", m.VolumeBphiOuter(r, phi, z, zs, ps),
         m.VolumeBphiOuterShaped(r, phi, z, zs, ps), -0.1076411134, 0.00929631675},
        {"VolumeBradCosInner", m.VolumeBradCosInner(r, phi, z, zs, ps),
         m.VolumeBradCosInnerShaped(r, phi, z, zs, ps), -1.188818664, 0.1026711311},
        {"VolumeBradRadiusOuter", m.VolumeBradRadiusOuter(r, phi, z, zs, ps),
         m.VolumeBradRadiusOuterShaped(r, phi, z, zs, ps), -0.9993262087, 0.08630580528},
        {"VolumeBzInner", m.VolumeBzInner(r, phi, z, zs, ps),
         m.VolumeBzInnerShaped(r, phi, z, zs, ps), 0.09347870622, -0.008073194665},
    };
  };
  // With A = B every shaped kernel is its plain twin.
  m.m_dAxisA = m.m_dAxisB = 0.7;
  for (const Case& c : cases())
    EXPECT_NEAR(c.shaped, c.plain, 1e-12 * (1 + std::fabs(c.plain))) << c.name;
  m.m_dAxisA = 1.0, m.m_dAxisB = 0.5;
  for (const Case& c : cases()) {
    EXPECT_NEAR(c.plain, c.expectedPlain, 1e-8 * (1 + std::fabs(c.expectedPlain))) << c.name;
    EXPECT_NEAR(c.shaped, c.expectedShaped, 1e-8 * (1 + std::fabs(c.expectedShaped))) << c.name;
  }
}

// ---- the field against an independent computation --------------------------------------------

// B (T) of the magnetisation Br E(z') (sin theta e_z + cos theta e_phi), theta = p phi'/2,
// E = exp(-0.25 (p (h/2 - z')/Rm)^2), summed as point dipoles over a midpoint grid of the
// ring: B = Br/(4 pi) * integral of (3 (m.d) d / |d|^5 - m / |d|^3) dV, Cartesian parts.
std::array<double, 3> DipoleField(const CAlZyl& m, double x, double y, double z, int nr, int nphi,
                                  int nz) {
  const double Ri = m.m_dInnerRadius, Ro = m.m_dOuterRadius, h = m.m_dHeight;
  const double rm = (Ri + Ro) / 2, p = m.m_nPoles;
  const double dr = (Ro - Ri) / nr, dp = 2 * kPi / nphi, dz = h / nz;
  std::array<double, 3> b{0, 0, 0};
  for (int l = 0; l < nz; ++l) {
    const double zs = -h / 2 + (l + 0.5) * dz;
    const double t = p * (h / 2 - zs) / rm;
    const double e = std::exp(-0.25 * t * t);
    for (int j = 0; j < nphi; ++j) {
      const double ps = (j + 0.5) * dp, th = p / 2 * ps;
      const double mp = e * std::cos(th);
      const double mv[3] = {-mp * std::sin(ps), mp * std::cos(ps), e * std::sin(th)};
      for (int i = 0; i < nr; ++i) {
        const double rs = Ri + (i + 0.5) * dr;
        const double dv = rs * dr * dp * dz;
        const double d[3] = {x - rs * std::cos(ps), y - rs * std::sin(ps), z - zs};
        const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        const double d1 = std::sqrt(d2), d3 = d2 * d1, d5 = d3 * d2;
        const double md = mv[0] * d[0] + mv[1] * d[1] + mv[2] * d[2];
        for (int c = 0; c < 3; ++c) b[c] += (3 * md * d[c] / d5 - mv[c] / d3) * dv;
      }
    }
  }
  for (double& v : b) v *= m.m_dRemanence / (4 * kPi);
  return b;
}

// The charge model takes r' = Rm in the axial derivative of the volume charge, exact for a
// thin ring: a ring 1 mm wide at Rm = 15 agrees with the dipoles to a few parts in a thousand.
TEST(AlZylField, AgreesWithADipoleQuadratureOfTheMagnetisation) {
  CAlZyl m;
  m.m_nPoles = 8, m.m_dInnerRadius = 14.5, m.m_dOuterRadius = 15.5, m.m_dHeight = 5;
  m.m_dRemanence = 1.2;
  const AlZylGeometry g = m.Geometry();
  struct Point {
    double r, phi, z;
  };
  for (const Point& pt : {Point{18, 0.3, 1.0}, Point{12, 1.1, -1.5}, Point{16, 0.5, 4.5}}) {
    SCOPED_TRACE(testing::Message() << pt.r << " " << pt.phi << " " << pt.z);
    const double x = pt.r * std::cos(pt.phi), y = pt.r * std::sin(pt.phi);
    const auto b = DipoleField(m, x, y, pt.z, 20, 1600, 100);
    const double br = AlZylField(g, 1.2, 1e-6, 0, pt.r, pt.phi, pt.z);
    const double bp = AlZylField(g, 1.2, 1e-6, 1, pt.r, pt.phi, pt.z);
    const double bz = AlZylField(g, 1.2, 1e-6, 2, pt.r, pt.phi, pt.z);
    ExpectCylindricalMatchesCartesian(b, br, bp, bz, pt.phi, 5e-3);
  }
}

// The magnetisation written out here (not taken from the field model): Br E(z') (A sin theta e_z
// + cos theta e_phi) / N, theta = p phi'/2, E = exp(-0.25 (p (h/2 - z')/Rm)^2), A = 36 d^3 + 1
// for the deformation d, and the Cartesian field of its charges by an adaptive quadrature: M_z
// on the top face, -M_z on the bottom face and -div M (by central differences) in the volume.
struct AxialLateralMagnetisation {
  double Br, Ri, Ro, h, A;
  int p;
  double Depth(double zs) const {
    const double t = p * (h / 2 - zs) / ((Ri + Ro) / 2);
    return Br * std::exp(-0.25 * t * t);
  }
  double Norm(double ps) const {
    return std::hypot(A * std::sin(p / 2 * ps), std::cos(p / 2 * ps));
  }
  double Axial(double ps, double zs) const {
    return Depth(zs) * A * std::sin(p / 2 * ps) / Norm(ps);
  }
  double Tangential(double ps, double zs) const {
    return Depth(zs) * std::cos(p / 2 * ps) / Norm(ps);
  }
  double Divergence(double rs, double ps, double zs) const {
    const double e = 1e-5;
    return (Tangential(ps + e, zs) - Tangential(ps - e, zs)) / (2 * e * rs) +
           (Axial(ps, zs + e) - Axial(ps, zs - e)) / (2 * e);
  }
  // Cylindrical (Br, Bphi, Bz) in T at (r, phi, z), each within about tol.
  graded::Vec3 Field(double r, double phi, double z, double tol) const {
    const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
    const graded::AdaptivePanels rule{4 * kPi * tol};  // the sums are 4 pi times the field
    graded::Vec3 b = graded::FaceChargeField(
        h / 2, Ri, Ro, 0, 2 * kPi, [&](double, double ps) { return Axial(ps, h / 2); }, P, rule);
    b += graded::FaceChargeField(
        -h / 2, Ri, Ro, 0, 2 * kPi, [&](double, double ps) { return -Axial(ps, -h / 2); }, P, rule);
    b += graded::VolumeChargeField(
        Ri, Ro, 0, 2 * kPi, -h / 2, h / 2,
        [&](double rs, double ps, double zs) { return -Divergence(rs, ps, zs); }, P, rule);
    return graded::ToCylindrical(1 / (4 * kPi) * b, phi);
  }
};

// A thick ring (Ri 5, Ro 10, h 10, p 4), where the axial derivative taken at the mean radius
// would be off by up to a fifth of |B|: points 0.3 mm from each wall and face at 1e-6 T,
// undistorted and deformed, every component within 2 p times the accuracy of the charge
// quadrature.
TEST(AlZylField, AgreesWithAChargeQuadratureOfAThickRingNextToEveryWallAndFace) {
  const std::vector<FieldProbe> points = {
      {"beside the outer wall", 10.3, 0.5, 1.0},  {"inside the bore", 4.7, 2.0, -2.5},
      {"above the top face", 7.5, 0.2, 5.3},      {"below the bottom face", 9.0, 4.0, -5.3},
      {"off the outer top edge", 10.3, 1.3, 5.2}, {"far out", 25.0, 0.9, 7.0},
  };
  ExpectDeformableRingAgreesAtProbes<CAlZyl>(
      10, points, [](double a, double r, double phi, double z) {
        return AxialLateralMagnetisation{1.2, 5, 10, 10, a, 4}.Field(r, phi, z, 1e-7);
      });
}

// The deformation takes the shape coefficients A = 36 d^3 + 1, B = 1 into the kernels and the
// field (checked against the quadrature above); d = 0 keeps A = B = 1.
TEST(AlZylField, TheDeformationStretchesTheAxialMagnetisation) {
  CAlZyl m;
  m.m_nPoles = 6, m.m_dInnerRadius = 6, m.m_dOuterRadius = 9, m.m_dHeight = 5, m.m_dRemanence = 1;
  const AlZylGeometry plain = m.Geometry();
  EXPECT_EQ(plain.dAxisA, 1.0);
  EXPECT_EQ(plain.dAxisB, 1.0);
  const double before = m.FaceBzTopOuterShaped(10, 0.3, 3, 0.2);
  EXPECT_EQ(before, m.FaceBzTopOuter(10, 0.3, 3, 0.2));
  m.m_dDistortion = 0.5;
  const AlZylGeometry deformed = m.Geometry();
  EXPECT_DOUBLE_EQ(deformed.dAxisA, 5.5);
  EXPECT_EQ(deformed.dAxisB, 1.0);
  EXPECT_GT(std::fabs(m.FaceBzTopOuterShaped(10, 0.3, 3, 0.2) - before), 1e-2);
  // clang-format off
  for (int c = 0; c < 3; ++c)
    EXPECT_GT(std::fabs(AlZylField(deformed, 1, 1e-6, c, 10, 0.3, 0.5) -
                        AlZylField(plain, 1, 1e-6, c, 10, 0.3, 0.5)), 1e-3) << c;
  // clang-format on
}

// The computation moves a radius on a wall 1e-6 mm off it: there, and as close to a face edge,
// every component converges within the point's budget at the finest accuracy.
TEST(AlZylField, ConvergesAtTheWallGuard) {
  CAlZyl m;
  SetDeformableRing(m, 10, 0.5);
  ExpectFieldConvergesAtProbes(m.FieldFunction(), 1e-8, WallGuardProbes(5, 10, 10, 7.0));
}

// ---- document, computation and record ---------------------------------------------------------

class AlZylDocTest : public CylinderDocTest<CAlZyl> {
 protected:
  CAlZyl& Define(int p, int nPathType) { return Put(nPathType, TestRing(p)); }
};

TEST_F(AlZylDocTest, ConstructionAndTheResetLayouts) {
  ASSERT_EQ(CAlZyl::kTypeCode, 13);
  ExpectFreshDeformable<CAlZyl>();
  EXPECT_EQ(CAlZyl().m_nPoles, 0);
  ExpectQuarterPoleCircleLayouts(m_doc, Define(4, 1));
}

TEST_F(AlZylDocTest, CircularComputationMirrorsThePoles) {
  CAlZyl& m = Define(4, 1);
  ProgressRecorder progress;
  ComputeWithoutMessages(m, 40, 10, 1e-4, progress);
  ASSERT_EQ(m.m_aResults[1].GetSize(), 41);
  const AlZylGeometry g = m.Geometry();
  for (long i : {0L, 3L, 10L})
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(m.m_aResults[1 + c][i], AlZylField(g, 1.2, 1e-4, c, 14, 2 * kPi * i / 40, 1));
  for (long k : {1L, 2L, 4L}) {
    // The mirror rule agrees with the field computed directly in the second pole.
    const double phi = 2 * kPi * (10 + k) / 40;
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(m.m_aResults[1 + c][10 + k], AlZylField(g, 1.2, 1e-5, c, 14, phi, 1), 1e-3) << c;
    EXPECT_NEAR(m.m_aResults[1][10 + k], -m.m_aResults[1][10 - k], 1e-12);
    EXPECT_NEAR(m.m_aResults[2][10 + k], m.m_aResults[2][10 - k], 1e-12);
    EXPECT_NEAR(m.m_aResults[3][10 + k], -m.m_aResults[3][10 - k], 1e-12);
  }
  EXPECT_GT(m.m_dMaximum[0], 0.0);
  EXPECT_EQ(progress.m_nUpper, 60);
}

TEST_F(AlZylDocTest, StraightComputationInCartesianComponents) {
  CAlZyl& m = Define(4, 0);
  m_doc.m_nPathPoints = 6;
  m_doc.m_nResultCsys = 0;
  m_doc.m_dAccuracy = 1e-4;
  m.m_nPoints = 6;
  m.ResetResults();
  ScriptedUi ui;
  ComputeOnDocumentPath(m_doc);
  const AlZylGeometry g = m.Geometry();
  ExpectLineMatchesField(m, {0L, 2L, 6L}, 1e-12, [&](int c, double r, double phi, double z) {
    return AlZylField(g, 1.2, 1e-4, c, r, phi, z);
  });
}

// Paths through the material, which the dialogs accept, entered by the dialogs and computed at
// 1e-6 T: a circle 0.1 mm from the bore's wall and below the top face (mirrored poles included),
// and a chord of the deformed ring that passes 0.1 mm inside the outer wall and ends
// 0.2 mm below the top face. Every value is mu0 H within 2 p times the accuracy of the sum over
// the magnetisation's dipoles, and none is told as short of its accuracy.
TEST_F(AlZylDocTest, PathsThroughTheMaterialAgreeWithTheDipolesOfTheMagnetisation) {
  auto reference = [](double d) {
    const AxialLateralMagnetisation mag{1.2, 5, 10, 10, 36 * d * d * d + 1, 4};
    return [mag](double r, double phi, double z) {
      return interior::CylindricalDipoleField(
          mag.Ri, mag.Ro, mag.h,
          [&](double, double ps, double zs) {
            return graded::Vec3{0, mag.Tangential(ps, zs), mag.Axial(ps, zs)};
          },
          r, phi, z, 2e-5);
    };
  };
  // clang-format off
  ExpectPathThroughTheMaterial(
      &OnCylinderAxiallyLateral, 1,
      ScriptedUi::FillAndOk({{kPoles, "4"}, {kInnerRadius, "5"}, {kOuterRadius, "10"},
                             {kHeight, "10"}, {kRemanence, "1.2"}, {kMeasRadius, "5.1"},
                             {kMeasHeight, "4.9"}, {kDeformation, "0"}}),
      false, 1e-6, {7, 200}, reference(0));
  ExpectPathThroughTheMaterial(
      &OnCylinderAxiallyLateral, 0,
      ScriptedUi::FillAndOk({{kPoles, "4"}, {kInnerRadius, "5"}, {kOuterRadius, "10"},
                             {kHeight, "10"}, {kRemanence, "1.2"}, {kStartX, "9.9"},
                             {kStartY, "-1"}, {kStartZ, "-4.5"}, {kEndX, "9.9"}, {kEndY, "1"},
                             {kEndZ, "4.8"}, {kDeformation, "0.5"}}),
      true, 1e-6, {50, 100}, reference(0.5));
  // clang-format on
}

TEST_F(AlZylDocTest, RecordKeepsTheDeformationOnlyInTheNewestFormat) {
  CAlZyl& m = Define(4, 1);
  m_doc.m_nResultCsys = 1;
  const std::vector<unsigned char> bytes = ExpectDeformationRecord(m);
  // Fewer than four poles are refused.
  std::vector<unsigned char> bad = bytes;
  const std::int32_t two32 = 2;
  std::memcpy(&bad[96], &two32, 4);
  CArchive ar(bad, CArchive::load);
  CAlZyl x;
  EXPECT_THROW(x.Archive(ar, 33, 1, 1, 0, 0, 0), CArchiveException);
}

// ---- input checks and the command -------------------------------------------------------------

TEST(AlZylInputChecks, CircularChecksInOrderWithTheirMessages) {
  ExpectRingCircleChecks<CAlZylDlg>(
      {
          {"2 on the inner wall", [](CAlZylDlg& d) { d.m_dMeasRadius = 5, d.m_dMeasHeight = 4; },
           kSurface},
          {"2 inner radius above the ring",
           [](CAlZylDlg& d) { d.m_dMeasRadius = 5, d.m_dMeasHeight = 4.001; }, nullptr},
          {"inside the material passes",
           [](CAlZylDlg& d) { d.m_dMeasRadius = 7, d.m_dMeasHeight = 1; }, nullptr},
          {"5 five poles", [](CAlZylDlg& d) { d.m_dPoles = 5; }, kPoleRule},
          {"5 p 6.05 passes", [](CAlZylDlg& d) { d.m_dPoles = 6.05; }, nullptr},
          {"6 two poles", [](CAlZylDlg& d) { d.m_dPoles = 2; }, kFourPoles},
          {"6 one pole", [](CAlZylDlg& d) { d.m_dPoles = 1; }, kFourPoles},
          {"7 remanence 1e-6 passes", [](CAlZylDlg& d) { d.m_dRemanence = 1e-6; }, nullptr},
          {"remanence -1.2 passes", [](CAlZylDlg& d) { d.m_dRemanence = -1.2; }, nullptr},
      },
      AlZylCircularInputError);
}

TEST(AlZylInputChecks, StraightChecksInOrderWithTheirMessages) {
  auto none = [](CAlZylCsys0Dlg&) {};
  ExpectRingLineChecks<CAlZylCsys0Dlg>(
      4,
      {
          {"2 odd poles",
           {20, 0, -5},
           {20, 0, 5},
           [](CAlZylCsys0Dlg& d) { d.m_dPoles = 5; },
           kPoleRule},
          {"3 two poles",
           {20, 0, -5},
           {20, 0, 5},
           [](CAlZylCsys0Dlg& d) { d.m_dPoles = 2; },
           kFourPoles},
          {"inside the material passes", {7, -1, 0}, {7, 1, 0}, none, nullptr},
          {"ends on the outer wall", {30, 0, 0}, {10, 0, 0}, none, kWall},
          {"parallel on the outer wall", {10, 0, -10}, {10, 0, 10}, none, kWall},
          {"parallel on the outer wall above", {10, 0, 3}, {10, 0, 10}, none, nullptr},
          {"bore axis passes", {0, 0, -10}, {0, 0, 10}, none, nullptr},
          {"solid cylinder axis",
           {0, 0, -10},
           {0, 0, 10},
           [](CAlZylCsys0Dlg& d) { d.m_dInnerRadius = 0; },
           kWall},
          {"through the ring", {-20, 0, 0}, {20, 0, 0}, none, kWall},
      },
      AlZylStraightInputError);
}

ScriptedUi::DialogScript CircleDialog(const char* poles, const char* deformation = "0") {
  // clang-format off
  return ScriptedUi::FillAndOk({{kPoles, poles}, {kInnerRadius, "5"}, {kOuterRadius, "10"},
                                {kHeight, "8"}, {kRemanence, "1.2"}, {kMeasRadius, "14"},
                                {kMeasHeight, "0"}, {kDeformation, deformation}});
  // clang-format on
}

TEST_F(AlZylDocTest, InputCommandFitsThePointsAndConfirmsADeformedShape) {
  ScriptedUi ui;
  // A new magnet's 360 values are fitted to its poles at once, without a message.
  auto* m = ExpectCircleFits<CAlZyl>(
      m_doc, ui, &OnCylinderAxiallyLateral, [](const char* poles) { return CircleDialog(poles); },
      {{"14", 0, 350, 25, nullptr},
       {"256", 0, 512, 2, "Number of field values changed to 512 to fit to pole pattern !"}});
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m_doc.m_nMagnetType, 13);

  // A deformation: the shape preview follows the checks; declining it shows the input dialog
  // again with the values entered, accepting it writes the magnet.
  ui.ClearMessages();
  ui.QueueDialog(CircleDialog("8", "0.5"));
  QueuePreviewDeclinedThenAccepted(ui, kDeformation, "0.5");
  OnCylinderAxiallyLateral(m_doc);
  EXPECT_EQ(ui.DialogsShown(), (std::vector<unsigned>{201, 201, 201, 213, 201, 213}));
  EXPECT_EQ(m->m_dDistortion, 0.5);
  EXPECT_EQ(m->m_dAxisA, 1.0);
  EXPECT_EQ(m_doc.m_pMagnet, m);

  // A failed check shows its message and the dialog again.
  ui.ClearMessages();
  ui.QueueDialog(ScriptedUi::FillAndOk({{kPoles, "5"}}));
  ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });
  OnCylinderAxiallyLateral(m_doc);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kPoleRule});
  EXPECT_EQ(m->m_nPoles, 8);
}

TEST_F(AlZylDocTest, StraightInputShowsItsDialogAndMakesOneHundredPoints) {
  // clang-format off
  ExpectStraightInputOfOneHundredPoints<CAlZyl>(
      m_doc, &OnCylinderAxiallyLateral,
      ScriptedUi::FillAndOk({{kPoles, "4"}, {kInnerRadius, "5"}, {kOuterRadius, "10"},
                             {kHeight, "8"}, {kRemanence, "1"}, {kStartX, "-30"}, {kStartY, "0"},
                             {kStartZ, "6"}, {kEndX, "30"}, {kEndY, "0"}, {kEndZ, "6"},
                             {kDeformation, "0"}}),
      202);
  // clang-format on
}

// ---- pages and body ---------------------------------------------------------------------------

TEST(AlZylPages, EveryKindOnBothPathsInBothSystemsOnScreenAndPaper) {
  MagnetPageBench bench;
  ExpectEveryCylinderPage<CAlZyl>(
      [&](bool bLinear, int nCsys) -> CAlZyl& {
        ScriptedUi ui;
        ProgressRecorder progress;
        return bench.MakeCylinder<CAlZyl>(bLinear, nCsys, 4, bLinear ? 10u : 6u, true,
                                          [](CAlZyl& l) { l.m_dDistortion = 0.25; });
      },
      "CYLINDER AXIALLY LATERAL",
      [](const CRecordingDC& dc, bool, bool, int nKind) {
        if (nKind == 0) {
          EXPECT_NE(dc.FindText("0.25"), nullptr) << dc.Dump();
        }
      });
}

TEST(AlZylBody, PolesOnTheFacesAndTheTextLines) {
  CAlZyl m;
  BodyRing(m, 4);
  m.m_dDistortion = 0.5;
  std::unique_ptr<CMagKoerpX> body(CreateSceneBody(13));
  ASSERT_NE(dynamic_cast<CAlZylX*>(body.get()), nullptr);
  body->BuildMesh(&m);
  EXPECT_EQ(body->m_nVertices, 9216u);
  EXPECT_EQ(body->m_nTriangles, 4608u);
  EXPECT_EQ(body->m_dDistortion, 0.5);
  EXPECT_EQ(body->m_strDescription,
            "Cylinder Axially Lateral \n\nInner radius (mm): 5\nOuter radius (mm): 12.5\n"
            "Height (mm): 10\nRemanence (T): 1.2\nNumber of poles: 4\n\n"
            "Path system: Cylindric \nPath radius (mm): 20\nAxial path position (mm): 0\n"
            "Position softmagnetic plate: -\nDistance softmagnetic plate: 0\n"
            "Polarization distortion: 0.5\n");
  // The mesh is the face-poled ring of the axially multipolar cylinder's body (north on top
  // of the first sector), also with a negative remanence, and the deformation does not show.
  for (double br : {1.2, -1.2}) {
    SCOPED_TRACE(br);
    CAxZyl ax;
    BodyRing(ax, 4, br);
    m.m_dRemanence = br;
    CAlZylX mine;
    CAxZylX reference;
    mine.BuildMesh(&m);
    reference.BuildMesh(&ax);
    ASSERT_EQ(mine.m_vertices.size(), reference.m_vertices.size());
    EXPECT_EQ(std::memcmp(mine.m_vertices.data(), reference.m_vertices.data(),
                          mine.m_vertices.size() * sizeof(Vertex)),
              0);
    EXPECT_EQ(mine.m_indices, reference.m_indices);
  }
}

}  // namespace alzyl_test
