// The Halbach cylinder's field model against references computed here in another way: the
// magnet as a volume of point dipoles (Gauss quadrature over every segment, and over the
// continuous magnetisation), and the closed form of a long continuous ring. Also the kernels'
// closed forms and symmetries.
#include <gtest/gtest.h>

#include <cmath>

#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/Halbach/HalbachField.h"
#include "support/CylinderChargeFields.h"
#include "support/NearFieldCheck.h"
#include "support/TestMath.h"

namespace {

using Vec = graded::Vec3;

// Flux density (T) at the cylinder point (r, phi, z), components (Br, Bphi, Bz), of the ring
// Ri..Ro, -h/2..h/2 filled with point dipoles whose direction at the source angle a is
// direction(a); Br the remanence. B = Br/(4 pi) * integral of (3 (u.R) R / R^5 - u / R^3) dV.
template <class Direction>
Vec DipoleField(double Ri, double Ro, double h, double Br, double a0, double a1,
                Direction direction, double r, double phi, double z, int nPanels) {
  const double px = r * std::cos(phi), py = r * std::sin(phi);
  auto component = [&](int c) {
    return graded::PanelGauss(a0, a1, nPanels, [&](double a) {
      const double t = direction(a);
      const double ux = std::cos(t), uy = std::sin(t);
      return graded::PanelGauss2(
          Ri, Ro, nPanels, -h / 2, h / 2, nPanels, [&](double rs, double zs) {
            const double Rx = px - rs * std::cos(a), Ry = py - rs * std::sin(a), Rz = z - zs;
            const double R2 = Rx * Rx + Ry * Ry + Rz * Rz, R = std::sqrt(R2);
            const double uR = ux * Rx + uy * Ry;
            const double R5 = R2 * R2 * R, R3 = R2 * R;
            const double b[3] = {3 * uR * Rx / R5 - ux / R3, 3 * uR * Ry / R5 - uy / R3,
                                 3 * uR * Rz / R5};
            return b[c] * rs;
          });
    });
  };
  const double bx = component(0), by = component(1), bz = component(2);
  const double f = Br / (4 * kPi);
  return {f * (bx * std::cos(phi) + by * std::sin(phi)),
          f * (-bx * std::sin(phi) + by * std::cos(phi)), f * bz};
}

// The segmented magnet as dipoles: each segment uniform in the direction of its centre.
Vec SegmentedDipoleField(const HalbachGeometry& g, double r, double phi, double z) {
  Vec sum;
  const long n = HalbachSegmentCount(g);
  const double delta = 2 * kPi / (g.nPoles * g.dSegmentsPerPole);
  for (long k = 1; k <= n; ++k) {
    const double theta = HalbachSegmentDirection(g.nPoles, (k - 0.5) * delta);
    const Vec b = DipoleField(
        g.dInnerRadius, g.dOuterRadius, g.dHeight, g.dRemanence, (k - 1) * delta, k * delta,
        [&](double) { return theta; }, r, phi, z, 4);
    sum.x += b.x, sum.y += b.y, sum.z += b.z;
  }
  return sum;
}

HalbachGeometry HalbachRing(int p, double s) {
  HalbachGeometry g;
  g.dInnerRadius = 10;
  g.dOuterRadius = 20;
  g.dHeight = 10;
  g.nPoles = p;
  g.dSegmentsPerPole = s;
  g.dRemanence = 1.2;
  return g;
}

TEST(HalbachField, SegmentModelMatchesTheDipoleVolumeOfTheSameSegments) {
  struct Case {
    int p;
    double s;
    double r, phi, z;
  };
  const Case cases[] = {
      {4, 1, 5.0, 0.3, 0.0},   // bore, mid-plane
      {4, 2, 5.0, 1.1, 3.0},   // bore, above the mid-plane
      {2, 3, 26.0, 0.7, 4.0},  // outside the ring
      {6, 1, 15.0, 0.2, 9.0},  // above the end face
  };
  for (const Case& c : cases) {
    const HalbachGeometry g = HalbachRing(c.p, c.s);
    const Vec ref = SegmentedDipoleField(g, c.r, c.phi, c.z);
    const double b[3] = {ref.x, ref.y, ref.z};
    const double scale = std::sqrt(ref.x * ref.x + ref.y * ref.y + ref.z * ref.z);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(HalbachSegmentField(g, 1e-8, k, c.r, c.phi, c.z), b[k], 1e-4 * scale + 1e-7)
          << "p " << c.p << " s " << c.s << " r " << c.r << " component " << k;
  }
}

TEST(HalbachField, ContinuousMagnetMatchesTheContinuouslyTurningDipoleVolume) {
  CHalbach m;
  m.m_dInnerRadius = 10, m.m_dOuterRadius = 20, m.m_dHeight = 10, m.m_dRemanence = 1.0;
  m.m_nPoles = 4;
  m.m_bSegmented = 0;
  m.m_dSegmentsPerPole = 0;  // what a magnet entered without segments holds
  EXPECT_TRUE(m.Geometry().bContinuous);
  const int q = 2;
  auto direction = [&](double a) { return a + q * (a - kPi / 4); };
  for (double phi : {0.2, 0.9}) {
    const Vec ref = DipoleField(10, 20, 10, 1.0, 0, 2 * kPi, direction, 6, phi, 2, 24);
    const double b[3] = {ref.x, ref.y, ref.z};
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(m.FieldFunction()(k, 6, phi, 2, 1e-7), b[k], 2e-4) << phi << " " << k;
  }
}

TEST(HalbachField, LongContinuousDipoleRingHasTheClosedFormBoreField) {
  // A long two-pole ring: a uniform field Br ln(Ro/Ri) across the bore, along +y (the
  // magnetisation points out at the top, in at the bottom and along -y at the sides).
  CHalbach m;
  m.m_dInnerRadius = 10, m.m_dOuterRadius = 20, m.m_dHeight = 4000, m.m_dRemanence = 1.0;
  m.m_nPoles = 2;
  const double expected = std::log(2.0);
  for (double phi : {0.0, 0.8, 2.5}) {
    const double br = m.FieldFunction()(0, 4, phi, 0, 1e-8);
    const double bphi = m.FieldFunction()(1, 4, phi, 0, 1e-8);
    EXPECT_NEAR(std::hypot(br, bphi), expected, 2e-3) << phi;
    // The direction is the same everywhere in the bore: along +y.
    EXPECT_NEAR(br * std::sin(phi) + bphi * std::cos(phi), expected, 2e-3) << phi;
  }
}

TEST(HalbachField, KernelsFollowTheirClosedFormsAndSymmetries) {
  const int p = 4;
  // Level with the source end: the in-plane kernels vanish, the axial ones are -charge r'/rho.
  const double r = 7, phi = 0.4, rs = 12, phis = 1.0, phic = kPi / 4;
  const double theta = HalbachSegmentDirection(p, phic);
  EXPECT_DOUBLE_EQ(theta, kPi / 4);  // outward at the centre of the first pole
  EXPECT_DOUBLE_EQ(HalbachSegmentDirection(4, 3 * kPi / 4), 7 * kPi / 4);
  const double rho = std::sqrt(r * r + rs * rs - 2 * r * rs * std::cos(phi - phis));
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(HalbachWallKernel(c, p, r, phi, 2, rs, phis, 2, phic), 0.0);
    EXPECT_EQ(HalbachSideKernel(c, p, r, phi, 2, rs, phis, 2, phic), 0.0);
  }
  EXPECT_NEAR(HalbachWallKernel(2, p, r, phi, 2, rs, phis, 2, phic),
              -std::cos(theta - phis) * rs / rho, 1e-14);
  EXPECT_NEAR(HalbachSideKernel(2, p, r, phi, 2, rs, phis, 2, phic), -std::sin(theta - phis) / rho,
              1e-14);
  // In-plane kernels odd in zeta, axial ones even.
  for (int c = 0; c < 3; ++c) {
    const double sign = c < 2 ? -1.0 : 1.0;
    EXPECT_NEAR(HalbachWallKernel(c, p, r, phi, 3, rs, phis, 0, phic),
                sign * HalbachWallKernel(c, p, r, phi, -3, rs, phis, 0, phic), 1e-14);
    EXPECT_NEAR(HalbachSideKernel(c, p, r, phi, 3, rs, phis, 0, phic),
                sign * HalbachSideKernel(c, p, r, phi, -3, rs, phis, 0, phic), 1e-14);
  }
  // The member kernels are these.
  CHalbach m;
  m.m_nPoles = p;
  EXPECT_EQ(m.SegmentWallBr(r, phi, 3, rs, phis, 1, phic),
            HalbachWallKernel(0, p, r, phi, 3, rs, phis, 1, phic));
  EXPECT_EQ(m.SegmentSideBphi(r, phi, 3, rs, phis, 1, phic),
            HalbachSideKernel(1, p, r, phi, 3, rs, phis, 1, phic));
  EXPECT_EQ(m.SegmentWallBz(r, phi, 3, rs, phis, 1, phic),
            HalbachWallKernel(2, p, r, phi, 3, rs, phis, 1, phic));
}

TEST(HalbachField, FieldSymmetriesOfTheSegmentModel) {
  const HalbachGeometry g = HalbachRing(4, 2);
  const double a = 1e-8, pitch = kPi / 2;
  // Mid-plane: no axial field. Mirror in z: in-plane even, axial odd.
  EXPECT_NEAR(HalbachSegmentField(g, a, 2, 6, 0.3, 0), 0.0, 1e-7);
  for (int c = 0; c < 3; ++c) {
    const double sign = c == 2 ? -1.0 : 1.0;
    EXPECT_NEAR(HalbachSegmentField(g, a, c, 6, 0.3, 2.5),
                sign * HalbachSegmentField(g, a, c, 6, 0.3, -2.5), 1e-6);
  }
  // The next pole: Br and Bz mirrored about the pole boundary with the sign reversed, Bphi
  // with it kept (the mirror the computation fills the other poles with).
  for (double d : {0.2, 0.6}) {
    const double b1 = HalbachSegmentField(g, a, 0, 6, pitch - d, 2);
    const double b2 = HalbachSegmentField(g, a, 0, 6, pitch + d, 2);
    EXPECT_NEAR(b2, -b1, 1e-6);
    EXPECT_NEAR(HalbachSegmentField(g, a, 1, 6, pitch + d, 2),
                HalbachSegmentField(g, a, 1, 6, pitch - d, 2), 1e-6);
    EXPECT_NEAR(HalbachSegmentField(g, a, 2, 6, pitch + d, 2),
                -HalbachSegmentField(g, a, 2, 6, pitch - d, 2), 1e-6);
  }
  // The field scales with the remanence; no segments, no field.
  HalbachGeometry g2 = g;
  g2.dRemanence *= -2;
  EXPECT_NEAR(HalbachSegmentField(g2, a, 0, 6, 0.3, 1),
              -2 * HalbachSegmentField(g, a, 0, 6, 0.3, 1), 1e-6);
  g2.dSegmentsPerPole = 0;
  EXPECT_EQ(HalbachSegmentCount(g2), 0);
  EXPECT_EQ(HalbachSegmentField(g2, a, 0, 6, 0.3, 1), 0.0);
  EXPECT_EQ(HalbachSegmentCount(HalbachRing(120, 40)), 4800);
}

// ---- near the walls and faces, against the charges ------------------------------------------

// The ring of the measurements: Ri 5, Ro 10, h 8 mm, Br 1.25 T.
HalbachGeometry NearRing(int p, double s, bool bContinuous) {
  HalbachGeometry g = HalbachRing(p, s);
  g.dInnerRadius = 5, g.dOuterRadius = 10, g.dHeight = 8, g.dRemanence = 1.25;
  g.bContinuous = bContinuous;
  return g;
}

// 0.3 mm from each wall and face (and 0.4 mm inside the bore, where the one-degree segments
// that once stood in for the continuous magnet were off by 1.2e-4 T), at mid-height and near the
// ends; the point where the first estimate of a side-face integral once cancelled to nearly 0.
const NearPoint kNearPoints[] = {
    {"bore 0.4 mm from the inner wall", 4.6, 20, 0.0},
    {"bore 0.3 mm from the inner wall, near the top", 4.7, 61, 3.5},
    {"0.3 mm outside the outer wall", 10.3, 33, 1.0},
    {"0.3 mm outside the outer wall beside the top edge", 10.3, 71, 3.9},
    {"0.3 mm above the top face", 7.5, 12, 4.3},
    {"0.3 mm below the bottom face", 6.0, 100, -4.3},
    {"above a pole boundary", 8.0, 90.5, 4.3},
    {"first estimate near zero", 4.6, 47, 0.7},
};

TEST(HalbachField, ContinuousMagnetHoldsTheAccuracyNearEveryWallAndFace) {
  const HalbachGeometry g = NearRing(4, 0, true);
  const double accuracy = 1e-6;
  ExpectFieldNear(
      kNearPoints, 2 * g.nPoles * accuracy,
      [&](int c, double r, double phi, double z) {
        return HalbachField(g, accuracy, c, r, phi, z);
      },
      [&](double r, double phi, double z) { return HalbachContinuousChargeField(g, r, phi, z); });
}

TEST(HalbachField, ContinuousMagnetOnTheAxisInTheFacePlanes) {
  // On the axis the volume charge's axial kernel is asinh(t / 0) at both radii in the plane of a
  // face; the field has its finite limit there (two poles: a field across the axis), as the
  // charges give it, and just off the axis and off the plane the same.
  const HalbachGeometry g = NearRing(2, 0, true);
  const double accuracy = 1e-6;
  const NearPoint points[] = {
      {"on the axis in the top face's plane", 0.0, 0.0, 4.0},
      {"on the axis in the bottom face's plane", 0.0, 70.0, -4.0},
      {"1e-9 mm off the axis in the top face's plane", 1e-9, 30.0, 4.0},
      {"on the axis 1e-9 mm above the top face's plane", 0.0, 0.0, 4.0 + 1e-9},
  };
  ExpectFieldNear(
      points, 2 * g.nPoles * accuracy,
      [&](int c, double r, double phi, double z) {
        return HalbachField(g, accuracy, c, r, phi, z);
      },
      [&](double r, double phi, double z) { return HalbachContinuousChargeField(g, r, phi, z); });
}

TEST(HalbachField, SegmentedMagnetHoldsTheAccuracyNearEveryWallAndFace) {
  const HalbachGeometry g = NearRing(4, 3, false);
  const double accuracy = 1e-6;
  ExpectFieldNear(
      kNearPoints, 2 * g.nPoles * accuracy,
      [&](int c, double r, double phi, double z) {
        return HalbachField(g, accuracy, c, r, phi, z);
      },
      [&](double r, double phi, double z) { return HalbachSegmentChargeField(g, r, phi, z); });
}

}  // namespace
