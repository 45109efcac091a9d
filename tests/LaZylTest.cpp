// The laterally multipolar cylinder: kernels against reference values, the field against an
// independent dipole quadrature of its magnetisation, the symmetries of the computed path,
// the input checks and command with the shape confirmation, the file record, every page kind
// through the page engine and the 3D body.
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
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/LaZyl/CLaZylDlg.h"
#include "magnets/cylinder/LaZyl/LaZylInput.h"
#include "magnets/Registry.h"
#include "magnets/common/pages/PageEngine.h"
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
#include "view3d/CLaZylX.h"
#include "view3d/SceneBodies.h"
#include "support/TestMath.h"

namespace lazyl_test {

using namespace lazyl_dlg;
using namespace message_texts;

// ---- kernels --------------------------------------------------------------------------------

TEST(LaZylKernels, ReferenceValuesAndTheDistortedForms) {
  CLaZyl m;
  m.m_nPoles = 6, m.m_dInnerRadius = 10, m.m_dOuterRadius = 16, m.m_dHeight = 12;
  const double r = 20, phi = 0.3, z = 2, s = 0.9, rs = 13;
  struct Case {
    const char* name;
    double got, expected;
  };
  const Case cases[] = {
      {"WallRadialInnerLower", m.WallRadialInnerLower(r, phi, z, s), -0.0867126273986},
      {"WallRadialInnerUpper", m.WallRadialInnerUpper(r, phi, z, s), -0.154606843926},
      {"WallRadialOuterLower", m.WallRadialOuterLower(r, phi, z, s), -0.121289215764},
      {"WallTangentialOuterUpper", m.WallTangentialOuterUpper(r, phi, z, s), 0.279273313341},
      {"WallAxialInnerLower", m.WallAxialInnerLower(r, phi, z, s), -0.313483281362},
      {"WallAxialOuterUpper", m.WallAxialOuterUpper(r, phi, z, s), 0.493772050525},
      {"DistVolumeRadialUpper", m.DistVolumeRadialUpper(r, phi, z, rs, s), 0.0192836753317},
      {"DistVolumeAxialLower", m.DistVolumeAxialLower(r, phi, z, rs, s), 0.0415801993489},
      {"VolumeRadialPlane", m.VolumeRadialPlane(r, phi, z, rs, s), 0.0344135171612},
      {"VolumeChargeDensity", m.VolumeChargeDensity(r, phi, z, rs, s), -0.519045946988},
      {"HeightFactorTransverse", m.HeightFactorTransverse(r, phi, z, rs, s), 0.88078736832},
      {"HeightFactorAxial", m.HeightFactorAxial(r, phi, z, rs, s), -0.010064927475},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-10) << c.name;
  // At a = b = 1 the distorted pairs are the undistorted products.
  EXPECT_NEAR(m.DistVolumeRadialUpper(r, phi, z, rs, s) + m.DistVolumeRadialLower(r, phi, z, rs, s),
              m.VolumeRadialPlane(r, phi, z, rs, s) * m.HeightFactorTransverse(r, phi, z, rs, s),
              1e-12);
  EXPECT_NEAR(m.DistVolumeAxialUpper(r, phi, z, rs, s) + m.DistVolumeAxialLower(r, phi, z, rs, s),
              m.VolumeChargeDensity(r, phi, z, rs, s) * m.HeightFactorAxial(r, phi, z, rs, s),
              1e-12);
  EXPECT_DOUBLE_EQ(m.NormWallTangentialInnerUpper(r, phi, z, s),
                   m.WallTangentialInnerUpper(r, phi, z, s));
  m.m_dAxisA = 2.0;
  EXPECT_NEAR(m.NormWallRadialInnerLower(r, phi, z, s), -0.0696951219388, 1e-10);
  EXPECT_NEAR(m.DistVolumeRadialUpper(r, phi, z, rs, s), 0.0516585334891, 1e-10);
  // Pole boundary: every charge kernel vanishes.
  EXPECT_NEAR(m.WallAxialOuterUpper(r, phi, z, 2 * kPi / 6), 0.0, 1e-14);
  EXPECT_NEAR(m.DistVolumeTangentialLower(r, phi, z, rs, 2 * kPi / 6), 0.0, 1e-14);
}

// ---- the field against an independent computation --------------------------------------------

// B (T) of the undistorted magnetisation summed as point dipoles over a midpoint grid of the
// ring: B = Br/(4 pi) * integral of (3 (m.d) d / |d|^5 - m / |d|^3) dV, in Cartesian parts.
std::array<double, 3> DipoleField(const CLaZyl& m, double x, double y, double z, int nr, int nphi,
                                  int nz) {
  const double Ri = m.m_dInnerRadius, Ro = m.m_dOuterRadius, h = m.m_dHeight;
  const double k = m.m_nPoles / 2;
  const double dr = (Ro - Ri) / nr, dp = 2 * kPi / nphi, dz = h / nz;
  std::array<double, 3> b{0, 0, 0};
  for (int i = 0; i < nr; ++i) {
    const double rs = Ri + (i + 0.5) * dr;
    const double t = m.m_nPoles * (Ro - rs) / Ro;
    const double f = std::exp(-t * t / 16);
    for (int j = 0; j < nphi; ++j) {
      const double ps = (j + 0.5) * dp;
      const double mr = f * std::sin(k * ps), mp = f * std::cos(k * ps);
      const double mx = mr * std::cos(ps) - mp * std::sin(ps);
      const double my = mr * std::sin(ps) + mp * std::cos(ps);
      const double dv = rs * dr * dp * dz;
      for (int l = 0; l < nz; ++l) {
        const double zs = -h / 2 + (l + 0.5) * dz;
        const double d[3] = {x - rs * std::cos(ps), y - rs * std::sin(ps), z - zs};
        const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        const double d1 = std::sqrt(d2), d3 = d2 * d1, d5 = d3 * d2;
        const double md = mx * d[0] + my * d[1];
        const double mv[3] = {mx, my, 0.0};
        for (int c = 0; c < 3; ++c) b[c] += (3 * md * d[c] / d5 - mv[c] / d3) * dv;
      }
    }
  }
  for (double& v : b) v *= m.m_dRemanence / (4 * kPi);
  return b;
}

TEST(LaZylField, AgreesWithADipoleQuadratureOfTheMagnetisation) {
  CLaZyl m;
  m.m_nPoles = 4, m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = 8;
  m.m_dRemanence = 1.2;
  const LaZylMagnet magnet = m.FieldMagnet();
  struct Point {
    double r, phi, z;
  };
  for (const Point& p : {Point{16, 0.4, 1.5}, Point{14, 1.1, -6}, Point{2, 0.7, 0.5}}) {
    SCOPED_TRACE(testing::Message() << p.r << " " << p.phi << " " << p.z);
    const double x = p.r * std::cos(p.phi), y = p.r * std::sin(p.phi);
    const auto b = DipoleField(m, x, y, p.z, 60, 480, 60);
    const double br = LaZylField(magnet, 1e-7, 0, p.r, p.phi, p.z);
    const double bp = LaZylField(magnet, 1e-7, 1, p.r, p.phi, p.z);
    const double bz = LaZylField(magnet, 1e-7, 2, p.r, p.phi, p.z);
    ExpectCylindricalMatchesCartesian(b, br, bp, bz, p.phi, 2e-3);
  }
}

// The magnetisation written out here (not taken from the field model): Br f(r') (a sin k phi' e_r
// + b cos k phi' e_phi) / N with the profile f and a = 36 d^3 + 1, b = 1 for the deformation d,
// and the Cartesian field of its charges by an adaptive quadrature: -M_r(Ri) on the inner wall,
// M_r(Ro) on the outer one and -div M (by central differences) in the volume.
struct LateralMagnetisation {
  double Br, Ri, Ro, h, a;
  int p;
  double Radial(double rs, double ps) const {
    return Profile(rs) * a * std::sin(p / 2 * ps) / Norm(ps);
  }
  double Tangential(double rs, double ps) const {
    return Profile(rs) * std::cos(p / 2 * ps) / Norm(ps);
  }
  double Profile(double rs) const {
    const double t = p * (Ro - rs) / Ro;
    return Br * std::exp(-t * t / 16);
  }
  double Norm(double ps) const {
    return std::hypot(a * std::sin(p / 2 * ps), std::cos(p / 2 * ps));
  }
  double Divergence(double rs, double ps) const {
    const double e = 1e-5;
    return ((rs + e) * Radial(rs + e, ps) - (rs - e) * Radial(rs - e, ps)) / (2 * e * rs) +
           (Tangential(rs, ps + e) - Tangential(rs, ps - e)) / (2 * e * rs);
  }
  // Cylindrical (Br, Bphi, Bz) in T at (r, phi, z), each within about tol.
  graded::Vec3 Field(double r, double phi, double z, double tol) const {
    const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
    const graded::AdaptivePanels rule{4 * kPi * tol};  // the sums are 4 pi times the field
    graded::Vec3 b = graded::WallChargeField(
        Ri, 0, 2 * kPi, -h / 2, h / 2, [&](double ps, double) { return -Radial(Ri, ps); }, P, rule);
    b += graded::WallChargeField(
        Ro, 0, 2 * kPi, -h / 2, h / 2, [&](double ps, double) { return Radial(Ro, ps); }, P, rule);
    b += graded::VolumeChargeField(
        Ri, Ro, 0, 2 * kPi, -h / 2, h / 2,
        [&](double rs, double ps) { return -Divergence(rs, ps); }, P, rule);
    return graded::ToCylindrical(1 / (4 * kPi) * b, phi);
  }
};

// Points 0.3 mm from each wall and face of a thick ring, at 1e-6 T, undistorted and deformed:
// every component within 2 p times the accuracy of the charge quadrature.
TEST(LaZylField, AgreesWithAChargeQuadratureNextToEveryWallAndFace) {
  // clang-format off
  const std::vector<FieldProbe> points = {
      {"beside the outer wall", 10.3, 0.5, 1.0},    {"inside the bore", 4.7, 2.0, -2.5},
      {"above the top face", 7.5, 0.2, 4.3},        {"below the bottom face", 9.0, 4.0, -4.3},
      {"off the outer top edge", 10.3, 1.3, 4.2},   {"on the axis", 0.0, 0.0, 3.0},
      {"far out", 25.0, 0.9, 7.0},
  };
  // clang-format on
  ExpectDeformableRingAgreesAtProbes<CLaZyl>(
      8, points, [](double a, double r, double phi, double z) {
        return LateralMagnetisation{1.2, 5, 10, 8, a, 4}.Field(r, phi, z, 1e-7);
      });
}

// The deformation takes the axis factors a = 36 d^3 + 1, b = 1 into the kernels and the field
// (checked against the quadrature above); d = 0 keeps a = b = 1.
TEST(LaZylField, TheDeformationStretchesTheRadialMagnetisation) {
  CLaZyl m;
  m.m_nPoles = 6, m.m_dInnerRadius = 6, m.m_dOuterRadius = 9, m.m_dHeight = 5, m.m_dRemanence = 1;
  const LaZylMagnet plain = m.FieldMagnet();
  EXPECT_EQ(plain.dAxisA, 1.0);
  EXPECT_EQ(plain.dAxisB, 1.0);
  const double before = m.NormWallRadialInnerLower(20, 0.3, 2, 0.9);
  EXPECT_EQ(before, m.WallRadialInnerLower(20, 0.3, 2, 0.9));
  m.m_dDistortion = 0.5;
  const LaZylMagnet deformed = m.FieldMagnet();
  EXPECT_DOUBLE_EQ(deformed.dAxisA, 5.5);
  EXPECT_EQ(deformed.dAxisB, 1.0);
  EXPECT_GT(std::fabs(m.NormWallRadialInnerLower(20, 0.3, 2, 0.9) - before), 1e-3);
  // clang-format off
  for (int c = 0; c < 2; ++c)
    EXPECT_GT(std::fabs(LaZylField(deformed, 1e-6, c, 10, 0.3, 0.5) -
                        LaZylField(plain, 1e-6, c, 10, 0.3, 0.5)), 1e-2) << c;
  // clang-format on
}

// The computation moves a radius on a wall 1e-6 mm off it: there, and as close to a face edge,
// every component converges within the point's budget at the finest accuracy.
TEST(LaZylField, ConvergesAtTheWallGuard) {
  CLaZyl m;
  SetDeformableRing(m, 8, 0.5);
  ExpectFieldConvergesAtProbes(m.FieldFunction(), 1e-8, WallGuardProbes(5, 10, 8, 7.0));
}

// ---- document, computation and record ---------------------------------------------------------

class LaZylDocTest : public CylinderDocTest<CLaZyl> {
 protected:
  CLaZyl& Define(int p, int nPathType) { return Put(nPathType, TestRing(p)); }
};

TEST_F(LaZylDocTest, ConstructionAndTheResetLayouts) {
  ASSERT_EQ(CLaZyl::kTypeCode, 4);
  ExpectFreshDeformable<CLaZyl>();
  ExpectQuarterPoleCircleLayouts(m_doc, Define(4, 1));
}

TEST_F(LaZylDocTest, CircularComputationMirrorsThePolesAndIsOddInHeight) {
  CLaZyl& m = Define(4, 1);
  m.m_dMeasHeight = 0;
  ProgressRecorder progress;
  ComputeWithoutMessages(m, 40, 10, 1e-6, progress);
  ASSERT_EQ(m.m_aResults[1].GetSize(), 41);
  const LaZylMagnet magnet = m.FieldMagnet();
  for (long i : {0L, 3L, 10L})
    for (int c = 0; c < 2; ++c)
      EXPECT_EQ(m.m_aResults[1 + c][i], LaZylField(magnet, 1e-6, c, 14, 2 * kPi * i / 40, 0));
  for (long k : {1L, 2L, 4L}) {
    // The mirror rule agrees with the field computed directly in the second pole.
    const double phi = 2 * kPi * (10 + k) / 40;
    EXPECT_NEAR(m.m_aResults[1][10 + k], LaZylField(magnet, 1e-7, 0, 14, phi, 0), 1e-5);
    EXPECT_NEAR(m.m_aResults[2][10 + k], LaZylField(magnet, 1e-7, 1, 14, phi, 0), 1e-5);
    EXPECT_NEAR(m.m_aResults[1][10 + k], -m.m_aResults[1][10 - k], 1e-12);
    EXPECT_NEAR(m.m_aResults[2][10 + k], m.m_aResults[2][10 - k], 1e-12);
    // In the mid-plane the axial field vanishes.
    EXPECT_NEAR(m.m_aResults[3][k], 0.0, 1e-6);
  }
  EXPECT_GT(m.m_dMaximum[0], 0.0);
  EXPECT_EQ(progress.m_nUpper, 60);
  // Height parity of the field itself.
  EXPECT_NEAR(LaZylField(magnet, 1e-7, 0, 14, 0.5, 3), LaZylField(magnet, 1e-7, 0, 14, 0.5, -3),
              1e-6);
  EXPECT_NEAR(LaZylField(magnet, 1e-7, 2, 14, 0.5, 3), -LaZylField(magnet, 1e-7, 2, 14, 0.5, -3),
              1e-6);
}

TEST_F(LaZylDocTest, StraightComputationInCartesianComponents) {
  CLaZyl& m = Define(4, 0);
  m_doc.m_nPathPoints = 6;
  m_doc.m_nResultCsys = 0;
  m_doc.m_dAccuracy = 1e-7;
  m.m_nPoints = 6;
  m.ResetResults();
  ScriptedUi ui;
  ComputeOnDocumentPath(m_doc);
  const LaZylMagnet magnet = m.FieldMagnet();
  ExpectLineMatchesField(m, {0L, 2L, 6L}, 1e-6, [&](int c, double r, double phi, double z) {
    return LaZylField(magnet, 1e-7, c, r, phi, z);
  });
}

// Both paths of a deformed ring at 1e-6 T, 0.3 mm beside its outer wall (circle, cylindrical
// results, mirrored poles included) and 0.3 mm above its top face (line, Cartesian results).
TEST_F(LaZylDocTest, BothPathsNextToTheMagnetAgreeWithTheChargeQuadrature) {
  const LateralMagnetisation ref{1.2, 5, 10, 8, 36 * 0.125 + 1, 4};
  const double bound = 2 * 4 * 1e-6;
  {
    CLaZyl& m = Define(4, 1);
    m.m_dMeasRadius = 10.3, m.m_dDistortion = 0.5;
    m_doc.m_nPathPoints = 40, m_doc.m_nResultCsys = 1, m_doc.m_dAccuracy = 1e-6;
    m.m_nPoints = 10;
    m.ResetResults();
    ScriptedUi ui;
    ComputeOnDocumentPath(m_doc);
    ASSERT_EQ(m.m_aResults[1].GetSize(), 41);
    for (long i : {0L, 4L, 13L, 27L}) {
      const graded::Vec3 b = ref.Field(10.3, 2 * kPi * i / 40, 1, 1e-7);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.m_aResults[1 + c][i], b[c], bound) << i << " " << c;
    }
  }
  CLaZyl& m = Define(4, 0);
  m.m_dStartX = -12, m.m_dStartY = 2, m.m_dStartZ = 4.3;
  m.m_dEndX = 12, m.m_dEndY = 2, m.m_dEndZ = 4.3;
  m.m_dDistortion = 0.5;
  m_doc.m_nPathPoints = 8, m_doc.m_nResultCsys = 0, m_doc.m_dAccuracy = 1e-6;
  m.m_nPoints = 8;
  m.ResetResults();
  ScriptedUi ui;
  ComputeOnDocumentPath(m_doc);
  for (long i : {1L, 3L, 6L}) {
    const double x = -12 + 3.0 * i, phi = std::atan2(2.0, x);
    const graded::Vec3 b = ref.Field(std::hypot(x, 2.0), phi, 4.3, 1e-7);
    EXPECT_NEAR(m.m_aResults[1][i], b[0] * std::cos(phi) - b[1] * std::sin(phi), bound) << i;
    EXPECT_NEAR(m.m_aResults[2][i], b[0] * std::sin(phi) + b[1] * std::cos(phi), bound) << i;
    EXPECT_NEAR(m.m_aResults[3][i], b[2], bound) << i;
  }
}

// Paths through the material, which the dialogs accept, entered by the dialogs and computed at
// 1e-6 T: a circle 0.1 mm inside the outer wall and below the top face (mirrored poles included),
// and a chord of the deformed ring that passes 0.1 mm from the bore's wall. Every value is mu0 H
// within 2 p times the accuracy of the sum over the magnetisation's dipoles, and none is told as
// short of its accuracy.
TEST_F(LaZylDocTest, PathsThroughTheMaterialAgreeWithTheDipolesOfTheMagnetisation) {
  auto reference = [](double d) {
    const LateralMagnetisation mag{1.2, 5, 10, 8, 36 * d * d * d + 1, 4};
    return [mag](double r, double phi, double z) {
      return interior::CylindricalDipoleField(
          mag.Ri, mag.Ro, mag.h,
          [&](double rs, double ps, double) {
            return graded::Vec3{mag.Radial(rs, ps), mag.Tangential(rs, ps), 0};
          },
          r, phi, z, 2e-5);
    };
  };
  // clang-format off
  ExpectPathThroughTheMaterial(
      &OnCylinderLaterallyMultipolar, 1,
      ScriptedUi::FillAndOk({{kPoles, "4"}, {kInnerRadius, "5"}, {kOuterRadius, "10"},
                             {kHeight, "8"}, {kRemanence, "1.2"}, {kMeasRadius, "9.9"},
                             {kMeasHeight, "3.9"}, {kDeformation, "0"}}),
      false, 1e-6, {7, 200}, reference(0));
  ExpectPathThroughTheMaterial(
      &OnCylinderLaterallyMultipolar, 0,
      ScriptedUi::FillAndOk({{kPoles, "4"}, {kInnerRadius, "5"}, {kOuterRadius, "10"},
                             {kHeight, "8"}, {kRemanence, "1.2"}, {kStartX, "5.1"},
                             {kStartY, "-2"}, {kStartZ, "-3.5"}, {kEndX, "5.1"}, {kEndY, "2"},
                             {kEndZ, "3.5"}, {kDeformation, "0.5"}}),
      true, 1e-6, {0, 50}, reference(0.5));
  // clang-format on
}

TEST_F(LaZylDocTest, RecordKeepsTheDistortionOnlyInTheNewestFormat) {
  CLaZyl& m = Define(4, 1);
  m_doc.m_nResultCsys = 1;
  ExpectDeformationRecord(m);
}

// ---- input checks and the command -------------------------------------------------------------

TEST(LaZylInputChecks, CircularChecksInOrderWithTheirMessages) {
  ExpectRingCircleChecks<CLaZylDlg>(
      {
          {"2 on the inner wall", [](CLaZylDlg& d) { d.m_dMeasRadius = 5, d.m_dMeasHeight = 2; },
           kSurface},
          {"5 five poles", [](CLaZylDlg& d) { d.m_dPoles = 5; }, kPoleRule},
          {"5 p 4.5", [](CLaZylDlg& d) { d.m_dPoles = 4.5; }, kPoleRule},
          {"6 two poles", [](CLaZylDlg& d) { d.m_dPoles = 2; }, kFourPoles},
          {"remanence -0.5 passes", [](CLaZylDlg& d) { d.m_dRemanence = -0.5; }, nullptr},
      },
      LaZylCircularInputError);
}

TEST(LaZylInputChecks, StraightChecksInOrderWithTheirMessages) {
  auto none = [](CLaZylCsys0Dlg&) {};
  ExpectRingLineChecks<CLaZylCsys0Dlg>(
      4,
      {
          {"2 odd poles",
           {20, 0, -5},
           {20, 0, 5},
           [](CLaZylCsys0Dlg& d) { d.m_dPoles = 5; },
           kPoleRule},
          {"bore axis passes", {0, 0, -10}, {0, 0, 10}, none, nullptr},
          {"solid cylinder axis",
           {0, 0, -10},
           {0, 0, 10},
           [](CLaZylCsys0Dlg& d) { d.m_dInnerRadius = 0; },
           kWall},
          {"through the ring", {-20, 0, 0}, {20, 0, 0}, none, kWall},
      },
      LaZylStraightInputError);
}

ScriptedUi::DialogScript CircleDialog(const char* poles, const char* deformation = "0") {
  // clang-format off
  return ScriptedUi::FillAndOk({{kPoles, poles}, {kInnerRadius, "5"}, {kOuterRadius, "10"},
                                {kHeight, "8"}, {kRemanence, "1.2"}, {kMeasRadius, "14"},
                                {kMeasHeight, "0"}, {kDeformation, deformation}});
  // clang-format on
}

TEST_F(LaZylDocTest, InputCommandFitsThePointsAndConfirmsADistortedShape) {
  ScriptedUi ui;
  auto* m = ExpectCircleFits<CLaZyl>(
      m_doc, ui, &OnCylinderLaterallyMultipolar,
      [](const char* poles) { return CircleDialog(poles); },
      {{"200", 0, 200, 1, nullptr},
       {"8", 100, 96, 12, "Number of field values changed to 96 to fit to pole pattern !"}});
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m_doc.m_nMagnetType, 4);

  // A distortion: the shape preview follows the checks; declining it shows the input dialog
  // again with the values entered, accepting it writes the magnet.
  ui.ClearMessages();
  ui.QueueDialog(CircleDialog("8", "0.5"));
  QueuePreviewDeclinedThenAccepted(ui, kDeformation, "0.5");
  OnCylinderLaterallyMultipolar(m_doc);
  EXPECT_EQ(ui.DialogsShown(), (std::vector<unsigned>{133, 133, 133, 213, 133, 213}));
  EXPECT_EQ(m->m_dDistortion, 0.5);
  EXPECT_EQ(m->m_dAxisA, 1.0);

  // The deformation range comes from the data exchange.
  ui.QueueDialog([](DialogSession& s) {
    s.SetText(kDeformation, "1.5");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter a number between 0 and 1."});
    s.PressCancel();
  });
  OnCylinderLaterallyMultipolar(m_doc);
  EXPECT_EQ(m->m_dDistortion, 0.5);
}

TEST_F(LaZylDocTest, StraightInputShowsItsDialogAndMakesOneHundredPoints) {
  // clang-format off
  ExpectStraightInputOfOneHundredPoints<CLaZyl>(
      m_doc, &OnCylinderLaterallyMultipolar,
      ScriptedUi::FillAndOk({{kPoles, "4"}, {kInnerRadius, "5"}, {kOuterRadius, "10"},
                             {kHeight, "8"}, {kRemanence, "1"}, {kStartX, "-30"}, {kStartY, "0"},
                             {kStartZ, "6"}, {kEndX, "30"}, {kEndY, "0"}, {kEndZ, "6"},
                             {kDeformation, "0"}}),
      183);
  // clang-format on
}

// ---- pages and body ---------------------------------------------------------------------------

TEST(LaZylPages, EveryKindOnBothPathsInBothSystemsOnScreenAndPaper) {
  MagnetPageBench bench;
  ExpectEveryCylinderPage<CLaZyl>(
      [&](bool bLinear, int nCsys) -> CLaZyl& {
        ScriptedUi ui;
        ProgressRecorder progress;
        return bench.MakeCylinder<CLaZyl>(bLinear, nCsys, 4, bLinear ? 10u : 6u, true,
                                          [](CLaZyl& l) { l.m_dDistortion = 0.25; });
      },
      "CYLINDER LATERALLY MULTIPOLAR",
      [](const CRecordingDC& dc, bool bLinear, bool bPrint, int nKind) {
        if (nKind != 0) return;
        EXPECT_NE(dc.FindText(bLinear  ? "Polarization Distortion:"
                              : bPrint ? "Polariz. distortion:"
                                       : "Polarization distortion:"),
                  nullptr)
            << dc.Dump();
        EXPECT_NE(dc.FindText(PageNumber(0.25)), nullptr) << dc.Dump();
      });
}

TEST(LaZylBody, RingMeshAndTheDistortionLine) {
  CLaZyl m;
  BodyRing(m, 4);
  m.m_dDistortion = 0.25;
  std::unique_ptr<CMagKoerpX> body(CreateSceneBody(4));
  ASSERT_NE(dynamic_cast<CLaZylX*>(body.get()), nullptr);
  body->BuildMesh(&m);
  EXPECT_EQ(body->m_nVertices, 9216u);
  EXPECT_EQ(body->m_nTriangles, 4608u);
  EXPECT_EQ(body->m_dDistortion, 0.25);
  EXPECT_EQ(body->m_strDescription,
            "Cylinder Laterally Multipolar \n\nInner radius (mm): 5\nOuter radius (mm): 12.5\n"
            "Height (mm): 10\nRemanence (T): 1.2\nNumber of poles: 4\n\n"
            "Path system: Cylindric \nPath radius (mm): 20\nAxial path position (mm): 0\n"
            "Polarization distortion: 0.25\n");
}

}  // namespace lazyl_test
