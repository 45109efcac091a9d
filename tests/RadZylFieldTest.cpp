// The field of the radially multipolar cylinder: its kernels, the published reference values,
// the symmetries of the pole pattern and an independent computation from the magnetic charges
// (charges +-Br on the mantles, volume charge -Br/r', by brute-force quadrature).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/cylinder/RadZyl/RadZylField.h"
#include "support/CylinderChargeFields.h"
#include "support/NearFieldCheck.h"
#include "support/TestMath.h"

namespace {

RadZylMagnet RadRing(int p, double Ri = 5, double Ro = 10, double h = 8, double br = 1.0) {
  return {{Ri, Ro, h}, p, br};
}

struct RadVec {
  double r = 0, phi = 0, z = 0;
};

// H (as mu0 H, in T) of the magnet's charges at (r, phi, z) in cylindrical components, by
// midpoint sums over the mantles (surface charge s_k Br on Ro, -s_k Br on Ri) and the volume
// (charge -s_k Br / r'). A charge q dA gives q dA / (4 pi) * d / |d|^3.
RadVec ChargeField(const RadZylMagnet& m, double r, double phi, double z, int nPhi, int nZ,
                   int nR) {
  const double Ri = m.geometry.dInnerRadius, Ro = m.geometry.dOuterRadius, h = m.geometry.dHeight;
  const double px = r * std::cos(phi), py = r * std::sin(phi);
  double fx = 0, fy = 0, fz = 0;
  auto add = [&](double q, double xs, double ys, double zs) {
    const double dx = px - xs, dy = py - ys, dz = z - zs;
    const double d3 = std::pow(dx * dx + dy * dy + dz * dz, 1.5);
    fx += q * dx / d3, fy += q * dy / d3, fz += q * dz / d3;
  };
  const int p = m.nPoles;
  const double dphi = 2 * kPi / nPhi, dz = h / nZ, dr = (Ro - Ri) / nR;
  for (int i = 0; i < nPhi; ++i) {
    const double a = (i + 0.5) * dphi;
    const int k = static_cast<int>(a / (2 * kPi / p));  // 0-based pole
    const double s = (k % 2 == 0 ? 1.0 : -1.0) * m.dRemanence;
    const double c = std::cos(a), sn = std::sin(a);
    for (int j = 0; j < nZ; ++j) {
      const double zs = -h / 2 + (j + 0.5) * dz;
      add(s * Ro * dphi * dz, Ro * c, Ro * sn, zs);
      if (Ri > 0) add(-s * Ri * dphi * dz, Ri * c, Ri * sn, zs);
      for (int l = 0; l < nR; ++l) {
        const double rs = Ri + (l + 0.5) * dr;
        // -s/r' per volume r' dr' dphi dz: the r' cancels.
        add(-s * dr * dphi * dz, rs * c, rs * sn, zs);
      }
    }
  }
  const double f = 1.0 / (4 * kPi);
  fx *= f, fy *= f, fz *= f;
  return {fx * std::cos(phi) + fy * std::sin(phi), -fx * std::sin(phi) + fy * std::cos(phi), fz};
}

RadVec Field(const RadZylMagnet& m, double r, double phi, double z, double acc = 1e-9) {
  return {RadZylField(m, acc, 0, r, phi, z), RadZylField(m, acc, 1, r, phi, z),
          RadZylField(m, acc, 2, r, phi, z)};
}

TEST(RadZylField, ReferenceValuesOfTheTwoPoleRing) {
  // Pole sums divided by Br/(4 pi) for p 2, Ri 5, Ro 10, h 8.
  const RadZylMagnet m = RadRing(2, 5, 10, 8, 4 * kPi);
  const RadVec a = Field(m, 14, 0.4, 1);
  EXPECT_NEAR(a.r, 1.09047, 2e-5);
  EXPECT_NEAR(a.phi, -0.52597, 2e-5);
  EXPECT_NEAR(a.z, 0.17098, 2e-5);
  const RadVec b = Field(m, 14, kPi / 2, 0);
  EXPECT_NEAR(b.r, 1.21826, 2e-5);
  EXPECT_NEAR(b.phi, 0.0, 1e-7);
  EXPECT_NEAR(b.z, 0.0, 1e-7);
}

TEST(RadZylField, AgreesWithTheChargesOfTheMagnetisation) {
  struct Case {
    const char* name;
    RadZylMagnet m;
    double r, phi, z;
    bool bInside;  // inside the body B = mu0 H + the magnetisation
  };
  const Case cases[] = {
      {"p 2 outside, above the middle", RadRing(2, 5, 10, 8, 1.2), 14, 0.4, 1, false},
      {"p 4 above the end face", RadRing(4, 5, 10, 8, -0.8), 7.5, 1.0, 6, false},
      {"p 4 in the bore", RadRing(4, 5, 10, 8, 1.0), 3, 2.0, -2, false},
      {"p 1 outside", RadRing(1, 5, 10, 8, 1.0), 12, 0.7, 3, false},
      {"p 6 solid ring outside", RadRing(6, 0, 10, 8, 1.0), 11, 0.3, -2, false},
      {"p 2 in the material", RadRing(2, 5, 10, 8, 1.0), 7.5, 1.2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RadVec got = Field(c.m, c.r, c.phi, c.z);
    RadVec ref = ChargeField(c.m, c.r, c.phi, c.z, 1440, 160, 40);
    if (c.bInside) {
      const int k = static_cast<int>(c.phi / (2 * kPi / c.m.nPoles));
      ref.r += (k % 2 == 0 ? 1.0 : -1.0) * c.m.dRemanence;
    }
    const double scale = std::fabs(c.m.dRemanence);
    EXPECT_NEAR(got.r, ref.r, 2e-3 * scale);
    EXPECT_NEAR(got.phi, ref.phi, 2e-3 * scale);
    EXPECT_NEAR(got.z, ref.z, 2e-3 * scale);
  }
}

TEST(RadZylField, SymmetriesOfThePolePattern) {
  const RadZylMagnet m = RadRing(4, 5, 10, 8, 1.0);
  const double P = kPi / 2, centre = P / 2;
  for (double z : {0.0, 2.5, -6.0}) {
    SCOPED_TRACE(z);
    for (double x : {0.1, 0.5}) {
      const RadVec a = Field(m, 12, centre + x, z), b = Field(m, 12, centre - x, z);
      EXPECT_NEAR(a.r, b.r, 1e-7);       // even about the pole centre
      EXPECT_NEAR(a.phi, -b.phi, 1e-7);  // odd
      EXPECT_NEAR(a.z, b.z, 1e-7);
      const RadVec c = Field(m, 12, centre + x + P, z);
      EXPECT_NEAR(c.r, -a.r, 1e-7);  // one pitch on: every sign turns
      EXPECT_NEAR(c.phi, -a.phi, 1e-7);
      EXPECT_NEAR(c.z, -a.z, 1e-7);
    }
    const RadVec edge = Field(m, 12, P, z);
    EXPECT_NEAR(edge.r, 0.0, 1e-7);
    EXPECT_NEAR(edge.z, 0.0, 1e-7);
  }
  // The middle plane: no axial field; above and below mirror.
  EXPECT_NEAR(Field(m, 12, 0.3, 0).z, 0.0, 1e-7);
  const RadVec up = Field(m, 12, 0.3, 3), down = Field(m, 12, 0.3, -3);
  EXPECT_NEAR(up.r, down.r, 1e-7);
  EXPECT_NEAR(up.z, -down.z, 1e-7);
  // One pole: no tangential field, the same at every azimuth; outwards for Br > 0.
  const RadZylMagnet one = RadRing(1, 5, 10, 8, 1.0);
  const RadVec o1 = Field(one, 12, 0.2, 3), o2 = Field(one, 12, 2.9, 3);
  EXPECT_NEAR(o1.phi, 0.0, 1e-7);
  EXPECT_NEAR(o1.r, o2.r, 1e-7);
  EXPECT_NEAR(o1.z, o2.z, 1e-7);
  // Two poles: the field leaves the outward pole.
  EXPECT_GT(Field(RadRing(2), 14, kPi / 2, 0).r, 0.0);
}

TEST(RadZylField, KernelsAndTheirGuards) {
  CRadZyl m;
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = 8;
  // A point in the plane of the upper face: that face's kernels give 0.
  EXPECT_EQ(m.FaceB1OuterUpper(12, 0.3, 4, 0.1), 0.0);
  EXPECT_EQ(m.FaceB2InnerUpper(12, 0.3, 4, 0.1), 0.0);
  EXPECT_NE(m.FaceB1OuterLower(12, 0.3, 4, 0.1), 0.0);
  // The primitives' special cases.
  EXPECT_EQ(m.PlaneB1RadialPrimitive(12, 0.3, 1, 7, 0.3, 2), 0.0);
  const double R = std::sqrt(5.0 * 5.0 + 1.0);
  EXPECT_DOUBLE_EQ(m.PlaneB2RadialPrimitive(12, 0.3, 1, 7, 0.3, 2), -1.0 / R);
  // Start kernels are the end kernels' negatives.
  EXPECT_DOUBLE_EQ(m.PlaneB1StartUpper(12, 0.3, 1, 7, 0.1), -m.PlaneB1EndUpper(12, 0.3, 1, 7, 0.1));
  EXPECT_DOUBLE_EQ(m.PlaneB2StartLower(12, 0.3, 1, 7, 0.1), -m.PlaneB2EndLower(12, 0.3, 1, 7, 0.1));
  // Derivatives of the primitives over the source radius are the integrands.
  const double r = 12, phi = 0.7, z = 1.5, ps = 0.2, zs = 3, rs = 7, e = 1e-5;
  const double c = std::cos(phi - ps), s = std::sin(phi - ps);
  const double R3 = std::pow(r * r + rs * rs - 2 * r * rs * c + (z - zs) * (z - zs), 1.5);
  // clang-format off
  EXPECT_NEAR((m.PlaneB1RadialPrimitive(r, phi, z, rs + e, ps, zs) -
               m.PlaneB1RadialPrimitive(r, phi, z, rs - e, ps, zs)) / (2 * e),
              rs * s / R3, 1e-7);
  EXPECT_NEAR((m.PlaneB2RadialPrimitive(r, phi, z, rs + e, ps, zs) -
               m.PlaneB2RadialPrimitive(r, phi, z, rs - e, ps, zs)) / (2 * e),
              -(r - rs * c) / R3, 1e-7);
  // clang-format on
  // The axial face term: ratio and log parts make the integral of r'(r' - r c)/R^3.
  double sum = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const double w = 5 + (i + 0.5) * 5.0 / n;
    sum += w * (w - r * c) / std::pow(r * r + w * w - 2 * r * w * c + (z - zs) * (z - zs), 1.5) *
           5.0 / n;
  }
  EXPECT_NEAR(m.FaceB3Ratio(r, phi, z, 10, ps, zs) - m.FaceB3Ratio(r, phi, z, 5, ps, zs) +
                  m.FaceB3Log(r, phi, z, ps, zs),
              sum, 1e-8);
}

TEST(RadZylField, PointsInAnEndPlaneOutsideTheRingStayFinite) {
  // In the plane of a face beyond the outer radius, on the azimuth of source nodes.
  const RadZylMagnet m = RadRing(2, 5, 10, 8, 1.0);
  for (double phi : {0.0, kPi / 2, kPi / 360.0}) {
    const RadVec v = Field(m, 14, phi, 4, 1e-6);
    EXPECT_TRUE(std::isfinite(v.r) && std::isfinite(v.phi) && std::isfinite(v.z)) << phi;
    const RadVec ref = ChargeField(m, 14, phi, 4, 720, 80, 20);
    EXPECT_NEAR(v.z, ref.z, 5e-3) << phi;
  }
}

}  // namespace

TEST(RadZylField, BesideAWallWhereTwoSectorsMeetTheFieldFollowsTheSheetEdgeLaw) {
  // The plane between two sectors of opposite radial magnetisation carries an axial sheet current
  // mu0 K = 2 Br, which ends at the mantles. Beside the end of such a sheet the tangential field
  // grows like (mu0 K / 2 pi) ln(1/d) = (Br / pi) ln(1/d), d the distance from the edge, so the
  // field a micrometre off the wall and ten micrometres off it differ by (Br / pi) ln 10 (higher
  // terms are of order d). Here the squared distances lose their digits unless they are formed
  // without the law of cosines.
  const RadZylMagnet m = RadRing(4, 5, 10, 8, 1.25);
  const double accuracy = 1e-6;
  const double boundary = kPi / 2;  // between sectors 1 and 2
  const double law = 1.25 / kPi * std::log(10.0);
  struct Case {
    const char* name;
    double wall;
    double outwards;  // +1 outside the outer wall, -1 in the bore
  } cases[] = {{"outer wall", 10, 1}, {"inner wall", 5, -1}};
  for (const Case& k : cases) {
    for (double z : {0.0, 2.5}) {
      SCOPED_TRACE(testing::Message() << k.name << " z " << z);
      const double near = RadZylField(m, accuracy, 1, k.wall + k.outwards * 1e-6, boundary, z);
      const double far = RadZylField(m, accuracy, 1, k.wall + k.outwards * 1e-5, boundary, z);
      EXPECT_NEAR(near - far, k.outwards * law, 2 * m.nPoles * accuracy);
    }
  }
}

// ---- near the walls and faces, against the charges ------------------------------------------

namespace {

TEST(RadZylField, HoldsTheAccuracyNearEveryWallAndFace) {
  const RadZylMagnet m = RadRing(4, 5, 10, 8, 1.25);
  const double accuracy = 1e-6;
  const NearPoint points[] = {
      {"0.4 mm above the top face, 1 degree from a pole boundary", 7.5, 91, 4.4},
      {"0.3 mm above the top face", 8.0, 30, 4.3},
      {"0.3 mm below the bottom face", 6.0, 150, -4.3},
      {"0.3 mm outside the outer wall", 10.3, 60, 1.0},
      {"0.3 mm outside the outer wall beside the top edge", 10.3, 10, 3.9},
      {"0.3 mm inside the bore", 4.7, 225, -2.0},
  };
  ExpectFieldNear(
      points, 2 * m.nPoles * accuracy,
      [&](int c, double r, double phi, double z) { return RadZylField(m, accuracy, c, r, phi, z); },
      [&](double r, double phi, double z) { return RadZylChargeField(m, r, phi, z); });
}

}  // namespace
