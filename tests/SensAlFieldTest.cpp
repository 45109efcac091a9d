// The axial-lateral sensor magnet's field model: kernels and charge densities against reference
// values, the composed field against a sum of point dipoles over its magnetisation in the
// volume (written here, from the magnetisation alone), with and without recesses and near its
// faces and walls, the jump conditions across a face and the mantle, and the symmetries; the
// far surfaces as point charges against both that sum and the integrated surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "magnets/sensor/SensAl/CSensAl.h"
#include "numerics/PointBudget.h"
#include "magnets/sensor/SensAl/SensAlField.h"
#include "support/ChargeQuadrature.h"
#include "support/TestMath.h"

namespace {

TEST(SensAlKernels, ReferenceValues) {
  // Point kernels at (10, 0.5, 3) from (8, 1.2, 2); densities of a body of height 6 with the
  // focal line 3 above the top face and the band 2 wide, at (8, 1.2, 2).
  struct Case {
    const char* name;
    double value, expected;
  } const cases[] = {
      {"PointKernelR", PointKernelR(10, 0.5, 3, 8, 1.2, 2), -1.394674e-2},
      {"PointKernelPhi", PointKernelPhi(10, 0.5, 3, 8, 1.2, 2), 1.851920e-2},
      {"PointKernelZ", PointKernelZ(10, 0.5, 3, 8, 1.2, 2), -3.593351e-3},
      {"FaceChargeDensity", FaceChargeDensity(6, 8, 1.2, 2, 3, 2), 0.1366003},
      {"WallChargeDensity", WallChargeDensity(6, 8, 1.2, 2, 3, 2), -0.06830015},
      {"FaceIntegrandZ", FaceIntegrandZ(6, 10, 0.5, 3, 8, 1.2, 2, 3, 2), 0.1366003 * -3.593351e-3},
      {"WallIntegrandPhi", WallIntegrandPhi(6, 10, 0.5, 3, 8, 1.2, 2, 3, 2),
       -0.06830015 * 1.851920e-2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.value, c.expected, 2e-6 * std::fabs(c.expected));
  }
}

TEST(SensAlKernels, DensitiesVanishOnThePoleBoundaryAndPeakOnTheFocalCircle) {
  const double H = 6, z0 = 3, w = 2;  // focal line at z = 6
  // On the x-z plane (phi' = 0 or pi) both densities are 0; they change sign between the poles.
  for (double phiSrc : {0.0, kPi}) {
    EXPECT_NEAR(FaceChargeDensity(H, 4, phiSrc, 3, z0, w), 0.0, 1e-15);
    EXPECT_NEAR(WallChargeDensity(H, 4, phiSrc, 1, z0, w), 0.0, 1e-15);
  }
  EXPECT_DOUBLE_EQ(FaceChargeDensity(H, 4, -0.7, 3, z0, w),
                   -FaceChargeDensity(H, 4, 0.7, 3, z0, w));
  EXPECT_DOUBLE_EQ(WallChargeDensity(H, 4, -0.7, 1, z0, w),
                   -WallChargeDensity(H, 4, 0.7, 1, z0, w));
  // A wall point at the distance z0 from the focal line (45 degrees below it, on y > 0): weight
  // 1 and the magnetisation's radial part -cos(45 deg) there.
  const double c45 = std::cos(kPi / 4);
  EXPECT_NEAR(WallChargeDensity(H, 3 * c45, kPi / 2, 6 - 3 * c45, z0, w), -c45, 1e-12);
  // At rho = z0 -+ 2w the weight is 1/e (band 1: rho = 1 and 5, straight beside the focal line,
  // where the face density is the weight itself).
  for (double rho : {1.0, 5.0}) {
    SCOPED_TRACE(rho);
    EXPECT_NEAR(FaceChargeDensity(H, rho, kPi / 2, 6, z0, 1.0), std::exp(-1.0), 1e-12);
  }
}

// ---- the composed field --------------------------------------------------------------------

// The body in the r-z half plane as the cells of the grid through every recess edge that lie in
// the material; each cell a ring r0..r1, z0..z1.
struct Cell {
  double r0, r1, z0, z1;
};
std::vector<Cell> MaterialCells(const SensorBody& g) {
  const double R = g.dOuterRadius, h2 = g.dHeight / 2;
  const double* rv = g.dVolRadius;
  const double* hv = g.dVolHeight;
  std::vector<double> rs = {0, R, rv[0], rv[2], R - rv[1], R - rv[3]};
  std::vector<double> zs = {-h2, h2, h2 - hv[0], h2 - hv[1], -h2 + hv[2], -h2 + hv[3]};
  std::sort(rs.begin(), rs.end());
  std::sort(zs.begin(), zs.end());
  auto removed = [&](double r, double z) {
    return (r < rv[0] && z > h2 - hv[0]) || (r > R - rv[1] && z > h2 - hv[1]) ||
           (r < rv[2] && z < -h2 + hv[2]) || (r > R - rv[3] && z < -h2 + hv[3]);
  };
  std::vector<Cell> cells;
  for (std::size_t i = 0; i + 1 < rs.size(); ++i)
    for (std::size_t j = 0; j + 1 < zs.size(); ++j)
      if (rs[i + 1] > rs[i] && zs[j + 1] > zs[j] &&
          !removed(0.5 * (rs[i] + rs[i + 1]), 0.5 * (zs[j] + zs[j + 1])))
        cells.push_back({rs[i], rs[i + 1], zs[j], zs[j + 1]});
  return cells;
}

// The flux density (cylinder components at the point's angle, T) of the magnetisation as point
// dipoles filling the material: M = Br E t, t = (y' e_z - zeta' e_y)/rho about the focal line
// y = 0, z = H/2 + z0, E = exp(-(rho - z0)^2 / (4 w^2)); a dipole m dV at X gives
// (1/4 pi) (3 (m.d) d / |d|^5 - m / |d|^3), d = P - X. Graded Gauss panels in all three
// coordinates towards the point. Outside the material only.
graded::Vec3 DipoleSum(const SensorBody& g, double z0, double w, double Br, double r, double phi,
                       double z) {
  const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
  const double zF = g.dHeight / 2 + z0;
  graded::Vec3 sum;
  for (const Cell& cell : MaterialCells(g)) {
    sum += graded::GradedGauss<graded::Vec3>(
        phi - kPi, phi + kPi, phi,
        [&](double a) {
          const double ca = std::cos(a), sa = std::sin(a);
          return graded::GradedGauss<graded::Vec3>(
              cell.r0, cell.r1, r,
              [&](double rs) {
                const double x = rs * ca, y = rs * sa;
                return graded::GradedGauss<graded::Vec3>(
                    cell.z0, cell.z1, z,
                    [&](double zs) {
                      const double zeta = zs - zF, rho = std::hypot(y, zeta);
                      const double e = std::exp(-(rho - z0) * (rho - z0) / (4 * w * w));
                      const double my = -Br * e * zeta / rho, mz = Br * e * y / rho;
                      const double dx = P.x - x, dy = P.y - y, dz = P.z - zs;
                      const double d2 = dx * dx + dy * dy + dz * dz, d = std::sqrt(d2);
                      const double md = my * dy + mz * dz, d3 = d2 * d;
                      const double f = rs / (4 * kPi);
                      return graded::Vec3{f * 3 * md * dx / (d3 * d2),
                                          f * (3 * md * dy / d2 - my) / d3,
                                          f * (3 * md * dz / d2 - mz) / d3};
                    },
                    9, 1);
              },
              9, 1);
        },
        12, 1);
  }
  return graded::ToCylindrical(sum, phi);
}

SensorBody Body(double R, double H) {
  SensorBody g;
  g.dOuterRadius = R;
  g.dHeight = H;
  return g;
}

TEST(SensAlField, ComposedReferenceValue) {
  // R 5, H 4, focal line 2 above the top face, band 1.5, Br 1 T, at r 2, phi 1 rad, z 4.
  const SensorBody g = Body(5, 4);
  const double expected[3] = {-0.071456, -0.054189, 0.096668};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    EXPECT_NEAR(SensAlField(g, 2, 1.5, 1.0, 1e-8, c, 2, 1, 4), expected[c], 1.5e-6);
  }
}

// Every recess, and a through-hole where the two bores meet.
SensorBody WithRecesses(bool bThroughHole) {
  SensorBody g = Body(5, 4);
  const double r[4] = {1.5, 1.0, bThroughHole ? 1.5 : 2.0, 0.7};
  const double h[4] = {1.0, 0.8, bThroughHole ? 3.0 : 1.2, 0.4};
  for (int i = 0; i < 4; ++i) g.bVol[i] = 1, g.dVolRadius[i] = r[i], g.dVolHeight[i] = h[i];
  return g;
}

TEST(SensAlField, AgreesWithTheDipoleSumOverTheVolume) {
  struct Case {
    const char* name;
    bool bRecesses, bThroughHole;
    double r, phi, z;
  } const cases[] = {
      {"reference point, no recesses", false, false, 2, 1, 4},
      {"0.05 mm above the top face", false, false, 3.1, 0.8, 2.05},
      {"0.05 mm beside the mantle", false, false, 5.05, 2.0, 1.3},
      {"below the bottom face, other pole", false, false, 1.2, -2.5, -2.3},
      {"above the recessed top", true, false, 3, 0.7, 3.5},
      {"in the bore 0.05 mm above its floor", true, false, 0.8, 1.3, 1.05},
      {"in the rim step beside its wall", true, false, 4.05, 2.2, 1.6},
      {"in the bottom bore beside its wall", true, false, 1.95, -1.0, -1.5},
      {"in the through-hole", true, true, 0.6, 0.4, 0.3},
  };
  const double z0 = 2, w = 1.5, Br = 1.2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SensorBody g = c.bRecesses ? WithRecesses(c.bThroughHole) : Body(5, 4);
    const graded::Vec3 ref = DipoleSum(g, z0, w, Br, c.r, c.phi, c.z);
    const double want[3] = {ref.x, ref.y, ref.z};
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(SensAlField(g, z0, w, Br, 1e-7, k, c.r, c.phi, c.z), want[k], 2e-7)
          << "component " << k;
  }
}

// With the point-charge clouds of a computation: far from the body (a line beside it) the
// surfaces are sums of point charges, near a face or in a recess some are integrated.
TEST(SensAlField, PointChargeCloudsAgreeWithTheDipoleSum) {
  struct Case {
    const char* name;
    double r, phi, z;
  } const cases[] = {
      {"beside the body, 7 mm from the mantle", 12, 1.2, -1.5},
      {"1 mm above the rim, beyond the mantle", 6, 0.4, 3},
      {"in the bore 0.05 mm above its floor", 0.8, 1.3, 1.05},
  };
  const SensorBody g = WithRecesses(false);
  const double z0 = 2, w = 1.5, Br = 1.2;
  const SensAlSurfaces s = SensAlSurfacesOf(g, z0, w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const graded::Vec3 ref = DipoleSum(g, z0, w, Br, c.r, c.phi, c.z);
    const double want[3] = {ref.x, ref.y, ref.z};
    double b[3];
    SensAlField3(s, z0, w, Br, 1e-7, c.r, c.phi, c.z, b);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(b[k], want[k], 2e-7) << "component " << k;
  }
}

// The clouds' rule stays within the accuracy on bodies whose charges vary fast over the turn
// (a wide flat disc: the density is analytic in a narrow strip only) or over the height (a
// tall rod), from a micrometre to several sizes off the surfaces, against the integrated
// surfaces at a far finer accuracy.
TEST(SensAlField, PointChargeCloudsKeepTheAccuracyOnEveryShape) {
  struct Shape {
    const char* name;
    SensorBody body;
  } const shapes[] = {
      {"recessed", WithRecesses(false)}, {"wide disc", Body(20, 1)}, {"tall rod", Body(2, 20)}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const SensorBody& g = shape.body;
    const double R = g.dOuterRadius, H = g.dHeight, Br = 1.2;
    const double z0 = SensAlFocalDistance(H), w = SensAlBandWidth(H);
    const SensAlSurfaces plain = SensAlSurfacesOf(g), clouds = SensAlSurfacesOf(g, z0, w);
    const double size = std::max(R, H);
    // Off the top face's middle, off the mantle's middle and off the top rim, at distances.
    for (double d : {1e-3, 0.05, 0.3, 1.0, 3.0}) {
      const double points[3][3] = {{0.5 * R, 0.7, 0.5 * H + d * size},
                                   {R + d * size, 2.0, 0.1 * H},
                                   {R + 0.7 * d * size, -1.1, 0.5 * H + 0.7 * d * size}};
      for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << "d " << d << " r " << p[0] << " z " << p[2]);
        double ref[3], b[3];
        SensAlField3(plain, z0, w, Br, 1e-10, p[0], p[1], p[2], ref);
        for (double acc : {1e-5, 1e-7}) {
          SensAlField3(clouds, z0, w, Br, acc, p[0], p[1], p[2], b);
          for (int k = 0; k < 3; ++k) EXPECT_NEAR(b[k], ref[k], acc) << "component " << k;
        }
      }
    }
  }
}

// A computation's workers form the clouds' levels as they first need them: whichever thread
// forms one, every point gets the bits one thread alone gives it.
TEST(SensAlField, PointChargeCloudsGiveTheSameBitsOnEveryThread) {
  const SensorBody g = WithRecesses(false);
  const double z0 = 2, w = 4.0 / 3, Br = 1.2, acc = 1e-6;
  std::vector<std::array<double, 3>> points;
  for (int i = 0; i < 24; ++i) {
    points.push_back({6.0, 0.26 * i, 3.0});                     // 1 mm above the rim's height
    points.push_back({8.0 + 0.5 * i, -0.2 * i, -6 + 0.5 * i});  // beside the body
  }
  auto compute = [&](const SensAlSurfaces& s, int first, int step, std::vector<double>& out) {
    for (std::size_t i = first; i < points.size(); i += step)
      SensAlField3(s, z0, w, Br, acc, points[i][0], points[i][1], points[i][2], &out[3 * i]);
  };
  std::vector<double> alone(3 * points.size()), shared(3 * points.size());
  compute(SensAlSurfacesOf(g, z0, w), 0, 1, alone);
  const SensAlSurfaces s = SensAlSurfacesOf(g, z0, w);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back([&, t] { compute(s, t, 4, shared); });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(shared, alone);
}

// Clouds formed for one magnetisation serve no other (the surfaces are integrated instead),
// and a point that is not a number is left to the integration as before.
TEST(SensAlField, PointChargeCloudsServeOnlyTheirMagnetisation) {
  const SensorBody g = WithRecesses(false);
  const SensAlSurfaces plain = SensAlSurfacesOf(g), clouds = SensAlSurfacesOf(g, 2, 1.5);
  struct Case {
    double z0, w, r;
  } const cases[] = {{2, 1.2, 12}, {2.5, 1.5, 12}, {2, 1.5, std::nan("")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "z0 " << c.z0 << " w " << c.w << " r " << c.r);
    double want[3], b[3];
    {
      PointScope scope(nullptr, 50000);  // the point that is not a number runs to the bound
      SensAlField3(plain, c.z0, c.w, 1.2, 1e-6, c.r, 0.4, 1.0, want);
    }
    {
      PointScope scope(nullptr, 50000);
      SensAlField3(clouds, c.z0, c.w, 1.2, 1e-6, c.r, 0.4, 1.0, b);
    }
    for (int k = 0; k < 3; ++k) {
      // clang-format off
      if (std::isnan(want[k])) EXPECT_TRUE(std::isnan(b[k]));
      else EXPECT_EQ(b[k], want[k]);
      // clang-format on
    }
  }
}

// Across a charged surface the normal flux density and the tangential H are continuous. Inside
// the material the charge model gives H; B = H + M there. A micrometre from the face the
// integrals peak most sharply.
TEST(SensAlField, JumpConditionsAcrossTheTopFaceAndTheMantle) {
  const SensorBody g = WithRecesses(false);
  const double z0 = 2, w = 1.5, Br = 1, zF = 2 + z0, acc = 1e-7;
  auto field = [&](int c, double r, double phi, double z) {
    return SensAlField(g, z0, w, Br, acc, c, r, phi, z);
  };
  auto magnetisation = [&](double r, double phi, double z) {  // (M_y, M_z) at the point
    const double y = r * std::sin(phi), zeta = z - zF, rho = std::hypot(y, zeta);
    const double e = std::exp(-(rho - z0) * (rho - z0) / (4 * w * w));
    return std::array<double, 2>{-Br * e * zeta / rho, Br * e * y / rho};
  };
  const double d = 1e-6;
  {
    SCOPED_TRACE("top face at r 3, phi 1.1");
    const double r = 3, phi = 1.1;
    const auto m = magnetisation(r, phi, 2 - d);
    EXPECT_NEAR(field(2, r, phi, 2 + d), field(2, r, phi, 2 - d) + m[1], 5e-7);
    EXPECT_NEAR(field(0, r, phi, 2 + d), field(0, r, phi, 2 - d), 5e-7);
    EXPECT_NEAR(field(1, r, phi, 2 + d), field(1, r, phi, 2 - d), 5e-7);
  }
  {
    SCOPED_TRACE("mantle at z 0.5, phi 1.9");
    const double phi = 1.9, z = 0.5;
    const auto m = magnetisation(5 - d, phi, z);
    const double mR = m[0] * std::sin(phi);  // M_r = M_y sin(phi)
    EXPECT_NEAR(field(0, 5 + d, phi, z), field(0, 5 - d, phi, z) + mR, 5e-7);
    EXPECT_NEAR(field(1, 5 + d, phi, z), field(1, 5 - d, phi, z), 5e-7);
    EXPECT_NEAR(field(2, 5 + d, phi, z), field(2, 5 - d, phi, z), 5e-7);
  }
}

TEST(SensAlField, SymmetriesOfThePolesAndSignOfTheRemanence) {
  // The magnetisation has no x component and depends on y and z: mirrored in the x-z plane it
  // reverses (B_R, B_Z odd in phi, B_Phi even), mirrored in the y-z plane it stays (B_R, B_Z even
  // about 90 degrees, B_Phi odd).
  const SensorBody g = WithRecesses(false);
  const double r = 3.4, z = 2.6, phi = 0.6, acc = 1e-9;
  auto f = [&](int c, double p, double br = 1.0) {
    return SensAlField(g, 2, 1.5, br, acc, c, r, p, z);
  };
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    const double s = c == 1 ? 1.0 : -1.0;
    EXPECT_NEAR(f(c, -phi), s * f(c, phi), 1e-8);
    EXPECT_NEAR(f(c, kPi - phi), -s * f(c, phi), 1e-8);
    EXPECT_NEAR(f(c, phi, -0.7), -0.7 * f(c, phi), 1e-8);
  }
  // Above the first pole (y > 0) the top face carries the positive charge: B_Z > 0.
  EXPECT_GT(f(2, kPi / 2), 0.0);
  EXPECT_LT(f(2, -kPi / 2), 0.0);
}

// The type's members: the densities and integrands read its height, the annulus kernels are the
// family's; its field function places the focal line H/2 above the top face with the band H/3.
TEST(SensAlMagnet, MembersAndFieldFunction) {
  CSensAl m;
  m.m_dHeight = 6;
  EXPECT_NEAR(m.FaceChargeDensity(8, 1.2, 2, 3, 2), 0.1366003, 1e-7);
  EXPECT_NEAR(m.WallIntegrandZ(10, 0.5, 3, 8, 1.2, 2, 3, 2), -0.06830015 * -3.593351e-3, 1e-9);
  EXPECT_NEAR(m.AnnulusFieldR(0, 5, 2, 1, 7, 0.3, 4, 1.1), -0.3087766, 1e-7);
  EXPECT_NEAR(m.AnnulusFieldPhi(0, 5, 2, 1, 7, 0.3, 4, 1.1), 0.1723616, 1e-7);
  EXPECT_NEAR(m.AnnulusFieldZ(0, 5, 2, 1, 7, 0.3, 4, 1.1), -0.1360505, 1e-7);

  m.m_dOuterRadius = 5, m.m_dHeight = 4, m.m_dRemanence = 1.1;
  m.m_bVol[0] = 1, m.m_dVolRadius[0] = 1.5, m.m_dVolHeight[0] = 1;
  const ComponentField field = m.FieldFunction();
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(field(c, 2, 1, 4, 1e-8), SensAlField(m.Body(), 2, 4.0 / 3, 1.1, 1e-10, c, 2, 1, 4),
                2e-8);
  EXPECT_EQ(field(2, 1e4, 1, 4, 1e-6), 0.0);  // far beyond the body
}

}  // namespace
