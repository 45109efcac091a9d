// Field of the circumferentially multipolar cylinder: the kernels and the adaptive pole
// integration against independent computations of the same magnet.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/MuZyl/MuZylField.h"
#include "support/CylinderChargeFields.h"
#include "support/NearFieldCheck.h"
#include "support/TestMath.h"

namespace {

// ---- independent reference ----------------------------------------------------------------

// Legendre polynomial P_n(t) and its derivative.
std::pair<double, double> Legendre(int n, double t) {
  double p0 = 1.0, p1 = t;
  for (int k = 2; k <= n; ++k) {
    const double p2 = ((2.0 * k - 1.0) * t * p1 - (k - 1.0) * p0) / k;
    p0 = p1;
    p1 = p2;
  }
  return {p1, n * (t * p1 - p0) / (t * t - 1.0)};
}

// Gauss-Legendre nodes and weights on [-1, 1] (Newton on the Legendre recurrence).
struct GaussRule {
  std::vector<double> x, w;
  explicit GaussRule(int n) : x(n), w(n) {
    for (int i = 0; i < n; ++i) {
      double t = std::cos(kPi * (i + 0.75) / (n + 0.5));
      for (int it = 0; it < 100; ++it) {
        const auto [p, dp] = Legendre(n, t);
        t -= p / dp;
        if (std::fabs(p / dp) < 1e-15) break;
      }
      const double dp = Legendre(n, t).second;
      x[i] = t;
      w[i] = 2.0 / ((1.0 - t * t) * dp * dp);
    }
  }
};

// Composite Gauss-Legendre nodes over [a, b]: `panels` panels of the rule.
std::vector<std::pair<double, double>> Nodes(double a, double b, int panels, const GaussRule& g) {
  std::vector<std::pair<double, double>> out;
  const double h = (b - a) / panels;
  for (int k = 0; k < panels; ++k) {
    const double m = a + (k + 0.5) * h;
    for (std::size_t i = 0; i < g.x.size(); ++i)
      out.push_back({m + 0.5 * h * g.x[i], 0.5 * h * g.w[i]});
  }
  return out;
}

struct MuVec {
  double x = 0, y = 0, z = 0;
};

struct Magnet {
  double Ri, Ro, h, Br;
  int p;
};

// B (T, Cartesian) at (x, y, z) of p ring sectors, each magnetised uniformly along the radial
// direction of its centre with the sign +, -, +, ...: the Coulomb field of the surface charges
// M.n on every face of every sector (outer and inner wall and both side faces; the end faces
// carry none), integrated by plain 2D Gauss-Legendre quadrature.
MuVec SurfaceChargeField(const Magnet& m, double x, double y, double z) {
  static const GaussRule g(8);
  const int panels = 24;
  MuVec B;
  auto add = [&](double sigma, double xs, double ys, double zs, double dA) {
    const double dx = x - xs, dy = y - ys, dz = z - zs;
    const double d2 = dx * dx + dy * dy + dz * dz;
    const double f = sigma * dA / (4.0 * kPi * d2 * std::sqrt(d2));
    B.x += f * dx;
    B.y += f * dy;
    B.z += f * dz;
  };
  const auto zNodes = Nodes(-m.h / 2, m.h / 2, panels, g);
  const auto rNodes = Nodes(m.Ri, m.Ro, panels, g);
  for (int k = 1; k <= m.p; ++k) {
    const double s = (k % 2 == 1) ? 1.0 : -1.0;
    const double a0 = (k - 1) * 2 * kPi / m.p, a1 = k * 2 * kPi / m.p,
                 c = (k - 0.5) * 2 * kPi / m.p;
    const MuVec M{s * m.Br * std::cos(c), s * m.Br * std::sin(c), 0};
    for (const auto& [phi, wphi] : Nodes(a0, a1, panels, g)) {
      const double cp = std::cos(phi), sp = std::sin(phi);
      const double sigmaOut = M.x * cp + M.y * sp;  // outward normal of the outer wall
      for (const auto& [zz, wz] : zNodes) {
        add(sigmaOut, m.Ro * cp, m.Ro * sp, zz, m.Ro * wphi * wz);
        if (m.Ri > 0) add(-sigmaOut, m.Ri * cp, m.Ri * sp, zz, m.Ri * wphi * wz);
      }
    }
    // Side faces: outward normals -phi_hat(a0) and +phi_hat(a1).
    const double sigmaStart = M.x * std::sin(a0) - M.y * std::cos(a0);
    const double sigmaEnd = -M.x * std::sin(a1) + M.y * std::cos(a1);
    for (const auto& [rr, wr] : rNodes)
      for (const auto& [zz, wz] : zNodes) {
        add(sigmaStart, rr * std::cos(a0), rr * std::sin(a0), zz, wr * wz);
        add(sigmaEnd, rr * std::cos(a1), rr * std::sin(a1), zz, wr * wz);
      }
  }
  return B;
}

// The same magnet as a volume of point dipoles m = M dV on a Gauss-Legendre grid:
// B = 1/(4 pi) * (3 (M.d) d / d^5 - M / d^3) dV.
MuVec VolumeDipoleField(const Magnet& m, double x, double y, double z) {
  static const GaussRule g(6);
  MuVec B;
  const auto zNodes = Nodes(-m.h / 2, m.h / 2, 4, g);
  const auto rNodes = Nodes(m.Ri, m.Ro, 4, g);
  for (int k = 1; k <= m.p; ++k) {
    const double s = (k % 2 == 1) ? 1.0 : -1.0;
    const double a0 = (k - 1) * 2 * kPi / m.p, a1 = k * 2 * kPi / m.p,
                 c = (k - 0.5) * 2 * kPi / m.p;
    const double Mx = s * m.Br * std::cos(c), My = s * m.Br * std::sin(c);
    for (const auto& [phi, wphi] : Nodes(a0, a1, 8, g))
      for (const auto& [rr, wr] : rNodes)
        for (const auto& [zz, wz] : zNodes) {
          const double dV = rr * wr * wphi * wz;
          const double dx = x - rr * std::cos(phi), dy = y - rr * std::sin(phi), dz = z - zz;
          const double d2 = dx * dx + dy * dy + dz * dz, d = std::sqrt(d2);
          const double md = Mx * dx + My * dy;
          const double f = dV / (4 * kPi);
          B.x += f * (3 * md * dx / (d2 * d2 * d) - Mx / (d2 * d));
          B.y += f * (3 * md * dy / (d2 * d2 * d) - My / (d2 * d));
          B.z += f * (3 * md * dz / (d2 * d2 * d));
        }
  }
  return B;
}

// Cylindrical components (Br, Bphi, Bz) of a Cartesian field at angle phi.
MuVec MuToCylindrical(const MuVec& b, double phi) {
  return {b.x * std::cos(phi) + b.y * std::sin(phi), -b.x * std::sin(phi) + b.y * std::cos(phi),
          b.z};
}

MuVec Field(const Magnet& m, double accuracy, double r, double phi, double z) {
  const MuZylGeometry g{m.Ri, m.Ro, m.h};
  return {MuZylField(g, m.p, m.Br, accuracy, 0, r, phi, z),
          MuZylField(g, m.p, m.Br, accuracy, 1, r, phi, z),
          MuZylField(g, m.p, m.Br, accuracy, 2, r, phi, z)};
}

}  // namespace

// ---- kernels ------------------------------------------------------------------------------

TEST(MuZylKernels, SumsEqualTheSingleKernelsInTheirOrder) {
  CMuZyl m;
  m.m_dInnerRadius = 4;
  m.m_dOuterRadius = 9;
  m.m_dHeight = 6;
  const MuZylGeometry g{4, 9, 6};
  for (double phiSrc : {0.1, 0.7, 2.9}) {
    const double r = 11, phi = 0.4, z = 2.5, c = 0.6;
    const double b1 =
        m.RadialInnerTop(r, phi, z, phiSrc, c) + m.RadialInnerBottom(r, phi, z, phiSrc, c) +
        m.RadialOuterTop(r, phi, z, phiSrc, c) + m.RadialOuterBottom(r, phi, z, phiSrc, c);
    const double b2 =
        m.TangentialInnerBottom(r, phi, z, phiSrc, c) + m.TangentialInnerTop(r, phi, z, phiSrc, c) +
        m.TangentialOuterTop(r, phi, z, phiSrc, c) + m.TangentialOuterBottom(r, phi, z, phiSrc, c);
    const double b3 =
        m.AxialInnerTop(r, phi, z, phiSrc, c) + m.AxialInnerBottom(r, phi, z, phiSrc, c) +
        m.AxialOuterTop(r, phi, z, phiSrc, c) + m.AxialOuterBottom(r, phi, z, phiSrc, c);
    EXPECT_EQ(MuZylKernelSum(g, 0, r, phi, z, phiSrc, c), b1);
    EXPECT_EQ(MuZylKernelSum(g, 1, r, phi, z, phiSrc, c), b2);
    EXPECT_EQ(MuZylKernelSum(g, 2, r, phi, z, phiSrc, c), b3);
  }
}

// Each kernel pair (top + bottom of one wall and component) is the height integral of the
// Coulomb integrand of a charge line; check it against plain quadrature over z'.
TEST(MuZylKernels, WallPairsAreHeightIntegralsOfTheChargeLine) {
  const MuZylGeometry g{4, 9, 6};
  const double r = 7.5, phi = 0.9, z = 4.2, phiSrc = 0.3, phic = 0.5;
  const double K = std::cos(phiSrc - phic);
  static const GaussRule rule(16);
  for (double R : {4.0, 9.0}) {
    SCOPED_TRACE(R);
    const double wallSign = R == 9.0 ? 1.0 : -1.0;  // +K outer, -K inner
    const double cd = std::cos(phi - phiSrc), sd = std::sin(phi - phiSrc);
    double radial = 0, tangential = 0, axial = 0;
    for (const auto& [zs, w] : Nodes(-3, 3, 8, rule)) {
      const double u = z - zs;
      const double F3 = std::pow(R * R + r * r - 2 * r * R * cd + u * u, 1.5);
      radial += w * R * (r - R * cd) / F3;
      tangential += w * R * R * sd / F3;
      axial += w * R * u / F3;
    }
    const bool outer = R == 9.0;
    const double kr = outer ? MuZylRadialOuterTop(g, r, phi, z, phiSrc, phic) +
                                  MuZylRadialOuterBottom(g, r, phi, z, phiSrc, phic)
                            : MuZylRadialInnerTop(g, r, phi, z, phiSrc, phic) +
                                  MuZylRadialInnerBottom(g, r, phi, z, phiSrc, phic);
    const double kt = outer ? MuZylTangentialOuterTop(g, r, phi, z, phiSrc, phic) +
                                  MuZylTangentialOuterBottom(g, r, phi, z, phiSrc, phic)
                            : MuZylTangentialInnerTop(g, r, phi, z, phiSrc, phic) +
                                  MuZylTangentialInnerBottom(g, r, phi, z, phiSrc, phic);
    const double ka = outer ? MuZylAxialOuterTop(g, r, phi, z, phiSrc, phic) +
                                  MuZylAxialOuterBottom(g, r, phi, z, phiSrc, phic)
                            : MuZylAxialInnerTop(g, r, phi, z, phiSrc, phic) +
                                  MuZylAxialInnerBottom(g, r, phi, z, phiSrc, phic);
    EXPECT_NEAR(kr, wallSign * K * radial, 1e-10);
    EXPECT_NEAR(kt, wallSign * K * tangential, 1e-10);
    EXPECT_NEAR(ka, wallSign * K * axial, 1e-10);
  }
}

TEST(MuZylKernels, InnerWallOfASolidCylinderIsExactlyZero) {
  const MuZylGeometry g{0, 9, 6};
  for (double phiSrc : {0.0, 1.0, 3.0, 5.5}) {
    EXPECT_EQ(MuZylRadialInnerTop(g, 3, 0.2, 1, phiSrc, 0.5), 0.0);
    EXPECT_EQ(MuZylRadialInnerBottom(g, 3, 0.2, 1, phiSrc, 0.5), 0.0);
    EXPECT_EQ(MuZylTangentialInnerTop(g, 3, 0.2, 1, phiSrc, 0.5), 0.0);
    EXPECT_EQ(MuZylTangentialInnerBottom(g, 3, 0.2, 1, phiSrc, 0.5), 0.0);
    EXPECT_EQ(MuZylAxialInnerTop(g, 3, 0.2, 1, phiSrc, 0.5), 0.0);
    EXPECT_EQ(MuZylAxialInnerBottom(g, 3, 0.2, 1, phiSrc, 0.5), 0.0);
  }
}

// ---- the field against independent computations -------------------------------------------

struct FieldCase {
  const char* name;
  Magnet m;
  double r, phi, z;  // field point, outside the magnet
};

TEST(MuZylField, AgreesWithSurfaceChargeQuadratureOfUniformSectors) {
  const FieldCase cases[] = {
      {"mid-plane outside", {5, 10, 8, 1.2, 4}, 12, 0.3, 0},
      {"off the mid-plane outside", {5, 10, 8, 1.2, 4}, 12, 1.0, 3},
      {"below, far out", {5, 10, 8, 1.2, 4}, 15, 2.2, -5},
      {"in the bore", {5, 10, 8, 1.2, 4}, 3, 0.2, 1},
      {"above the top face", {5, 10, 8, 1.2, 4}, 8, 0.5, 6},
      {"eight poles, near the wall", {6, 10, 5, -1.0, 8}, 11, 0.1, 1.5},
      {"eight poles, pole boundary", {6, 10, 5, -1.0, 8}, 12, kPi / 4, -2},
      {"solid cylinder", {0, 10, 10, 1.0, 6}, 11.5, 0.7, 2},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MuVec want = MuToCylindrical(
        SurfaceChargeField(c.m, c.r * std::cos(c.phi), c.r * std::sin(c.phi), c.z), c.phi);
    // Each of the p pole integrals is refined to the accuracy: within p times the accuracy,
    // from a coarse setting to a fine one (the reference is converged below the finest).
    for (double accuracy : {1e-3, 1e-5, 1e-7}) {
      SCOPED_TRACE(accuracy);
      const MuVec got = Field(c.m, accuracy, c.r, c.phi, c.z);
      const double tol = c.m.p * accuracy;
      EXPECT_NEAR(got.x, want.x, tol);
      EXPECT_NEAR(got.y, want.y, tol);
      EXPECT_NEAR(got.z, want.z, tol);
    }
    // The point is in a real field, not in a trivially small one.
    EXPECT_GT(std::hypot(want.x, want.y, want.z), 20 * c.m.p * 1e-5);
  }
}

TEST(MuZylField, AgreesWithVolumeDipolesAwayFromTheMagnet) {
  const Magnet m{5, 10, 8, 1.2, 4};
  const double accuracy = 1e-6;
  for (const MuVec& pt : {MuVec{18, 0.4, 3}, MuVec{25, 1.3, -6}, MuVec{14, 0.0, 9}}) {
    const MuVec want = MuToCylindrical(
        VolumeDipoleField(m, pt.x * std::cos(pt.y), pt.x * std::sin(pt.y), pt.z), pt.y);
    const MuVec got = Field(m, accuracy, pt.x, pt.y, pt.z);
    EXPECT_NEAR(got.x, want.x, m.p * accuracy);
    EXPECT_NEAR(got.y, want.y, m.p * accuracy);
    EXPECT_NEAR(got.z, want.z, m.p * accuracy);
  }
}

TEST(MuZylField, Symmetries) {
  const Magnet m{5, 10, 8, 1.2, 6};
  const double accuracy = 1e-6;
  // Bz vanishes on the mid-plane and is odd in z; Br, Bphi are even in z.
  for (double phi : {0.1, 0.6, 1.7}) {
    EXPECT_EQ(Field(m, accuracy, 12, phi, 0).z, 0.0);
    const MuVec up = Field(m, accuracy, 12, phi, 2.5), down = Field(m, accuracy, 12, phi, -2.5);
    EXPECT_NEAR(up.z, -down.z, 1e-12);
    EXPECT_NEAR(up.x, down.x, 1e-12);
    EXPECT_NEAR(up.y, down.y, 1e-12);
  }
  // Bphi vanishes at every pole centre; Br changes sign from pole to pole.
  for (int k = 1; k <= m.p; ++k) {
    const double centre = (k - 0.5) * 2 * kPi / m.p;
    const MuVec b = Field(m, accuracy, 12, centre, 1.0);
    EXPECT_NEAR(b.y, 0.0, 1e-12);
    EXPECT_GT((k % 2 ? 1 : -1) * b.x, 0.01);
  }
  // On the axis the poles cancel (p >= 4): hollow at r = 0, solid next to the axis.
  const Magnet solid{0, 10, 8, 1.2, 4};
  for (double z : {0.0, 3.0, 7.0}) {
    const MuVec hollow = Field(m, accuracy, 0.0, 0.3, z);
    EXPECT_NEAR(std::hypot(hollow.x, hollow.y, hollow.z), 0.0, m.p * accuracy);
    const MuVec b = Field(solid, accuracy, 1e-6, 0.3, z);
    EXPECT_NEAR(std::hypot(b.x, b.y, b.z), 0.0, solid.p * accuracy);
  }
}

// ---- near the walls and faces, against the wall charges --------------------------------------

namespace {

TEST(MuZylField, HoldsTheAccuracyNearEveryWallAndFace) {
  const MuZylGeometry g{5, 10, 8};
  const int p = 4;
  const double br = 1.25, accuracy = 1e-6;
  const NearPoint points[] = {
      {"0.3 mm outside the outer wall", 10.3, 20, 1.0},
      {"0.3 mm outside the outer wall, 1 degree from a pole boundary", 10.3, 89, 0.0},
      {"0.3 mm outside the outer wall beside the top edge", 10.3, 50, 3.9},
      {"0.3 mm inside the bore", 4.7, 200, 2.0},
      {"0.3 mm above the top face at the outer edge", 10.0, 30, 4.3},
      {"0.3 mm below the bottom face at the inner edge", 5.0, 300, -4.3},
  };
  ExpectFieldNear(
      points, 2 * p * accuracy,
      [&](int c, double r, double phi, double z) {
        return MuZylField(g, p, br, accuracy, c, r, phi, z);
      },
      [&](double r, double phi, double z) { return MuZylChargeField(g, p, br, r, phi, z); });
}

}  // namespace
