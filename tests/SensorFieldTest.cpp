// Field models of the axial (type 15) and the diametrical (type 14) sensor magnets: their
// kernels against direct quadrature of Coulomb's law, published values of the axial magnet,
// and both fields, with and without recesses, against an independent charge quadrature of the
// whole body minus the removed volumes (each recess a ring of the same magnetisation), near
// every wall and face.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "magnets/sensor/SensorKernels.h"
#include "support/ChargeQuadrature.h"
#include "support/NearFieldCheck.h"
#include "support/TestMath.h"

namespace {

// Composite 8-point Gauss-Legendre of f over [a, b] on n panels.
template <class F>
double Gauss(double a, double b, int n, F&& f) {
  static constexpr double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                  0.9602898564975363};
  static constexpr double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                  0.1012285362903763};
  const double h = (b - a) / n;
  double s = 0;
  for (int i = 0; i < n; ++i) {
    const double c = a + (i + 0.5) * h;
    for (int j = 0; j < 4; ++j)
      s += w[j] * 0.5 * h * (f(c - 0.5 * h * x[j]) + f(c + 0.5 * h * x[j]));
  }
  return s;
}

// The components of grad(1/S) at the field point (r, phi, z) for a source (rs, ps, zs) in the
// field point's cylinder frame.
graded::Vec3 GradInverseDistance(double r, double phi, double z, double rs, double ps, double zs) {
  const double u = phi - ps;
  const double dx = r - rs * std::cos(u), dy = rs * std::sin(u), dz = z - zs;
  const double S3 = std::pow(dx * dx + dy * dy + dz * dz, 1.5);
  return {-dx / S3, -dy / S3, -dz / S3};
}

SensorBody SolidBody(double R, double H) {
  SensorBody b;
  b.dOuterRadius = R, b.dHeight = H;
  return b;
}

// The recesses of the published example: (r, h) = (1.5, 1.0), (1.0, 0.8), (2.0, 1.2), (0.7, 0.4).
SensorBody Recessed() {
  SensorBody b = SolidBody(5, 4);
  const double r[4] = {1.5, 1.0, 2.0, 0.7}, h[4] = {1.0, 0.8, 1.2, 0.4};
  for (int k = 0; k < 4; ++k) b.bVol[k] = 1, b.dVolRadius[k] = r[k], b.dVolHeight[k] = h[k];
  return b;
}

// The removed volumes of a body as rings rLo..rHi, zLo..zHi.
struct Ring {
  double rLo, rHi, zLo, zHi;
};
std::vector<Ring> Removed(const SensorBody& b) {
  const double R = b.dOuterRadius, t = b.dHeight / 2;
  const double* r = b.dVolRadius;
  const double* h = b.dVolHeight;
  std::vector<Ring> out;
  if (b.bVol[0]) out.push_back({0, r[0], t - h[0], t});
  if (b.bVol[1]) out.push_back({R - r[1], R, t - h[1], t});
  if (b.bVol[2]) out.push_back({0, r[2], -t, -t + h[2]});
  if (b.bVol[3]) out.push_back({R - r[3], R, -t, -t + h[3]});
  return out;
}

// A ring magnetised along +z on y > 0 and along -z on y < 0: charges +-1 on its faces.
graded::Vec3 AxialRingCharges(const Ring& g, const graded::Vec3& P) {
  graded::Vec3 sum;
  for (double half : {0.0, kPi}) {
    const double s = half == 0.0 ? 1.0 : -1.0;
    auto up = [s](double, double) { return s; };
    auto down = [s](double, double) { return -s; };
    sum += graded::FaceChargeField(g.zHi, g.rLo, g.rHi, half, half + kPi, up, P);
    sum += graded::FaceChargeField(g.zLo, g.rLo, g.rHi, half, half + kPi, down, P);
  }
  return sum;
}

// A ring magnetised along +y: +sin phi' on its outer wall, -sin phi' on its inner one.
graded::Vec3 DiametricalRingCharges(const Ring& g, const graded::Vec3& P) {
  graded::Vec3 sum = graded::WallChargeField(
      g.rHi, 0, 2 * kPi, g.zLo, g.zHi, [](double a, double) { return std::sin(a); }, P);
  if (g.rLo > 0)
    sum += graded::WallChargeField(
        g.rLo, 0, 2 * kPi, g.zLo, g.zHi, [](double a, double) { return -std::sin(a); }, P);
  return sum;
}

// The reference of a body: the whole cylinder minus its removed volumes, in T (cylindrical).
template <class RingCharges>
graded::Vec3 BodyReference(const SensorBody& b, double br, double r, double phi, double z,
                           RingCharges charges) {
  const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
  graded::Vec3 sum = charges({0, b.dOuterRadius, -b.dHeight / 2, b.dHeight / 2}, P);
  for (const Ring& g : Removed(b)) sum += -1.0 * charges(g, P);
  return graded::ToCylindrical(br / (4 * kPi) * sum, phi);
}

// Points 0.3 mm beside every wall and face of the recessed body (R 5, H 4), and beside edges.
const NearPoint kNearRecessed[] = {
    {"outside the mantle", 5.3, 50, 0.0},
    {"outside the mantle beside the step's edge", 5.3, 130, 1.0},
    {"above the top face", 3.0, 120, 2.3},
    {"in bore 1 beside its wall", 1.2, 200, 1.8},
    {"in bore 1 above its floor", 0.6, 20, 1.3},
    {"above the top step's floor", 4.5, 300, 1.5},
    {"beside the top step's inner wall", 4.3, 75, 1.7},
    {"below the bottom face", 3.0, 250, -2.3},
    {"in bore 3 beside its wall", 1.7, 160, -1.5},
    {"in bore 3 below its ceiling", 0.5, 340, -1.1},
    {"below the bottom step's ceiling", 4.7, 10, -1.9},
    {"above the top edge", 5.2, 95, 2.2},
};

// Points 0.3 mm beside the faces and the mantle of the plain cylinder (R 5, H 4).
const NearPoint kNearPlain[] = {
    {"outside the mantle", 5.3, 40, 0.5},
    {"above the top face", 2.5, 100, 2.3},
    {"above the top face on the axis side", 0.3, 250, 2.3},
    {"below the bottom face", 4.0, 200, -2.3},
    {"beside the top edge", 5.2, 300, 2.2},
    {"in the top face's plane 0.3 mm beside its edge", 5.3, 70, 2.0},
    {"far above", 1.0, 60, 12.0},
};

}  // namespace

TEST(SensorKernels, AnnulusKernelsMatchTheirRadialQuadrature) {
  // Published values: R, Phi, Z at (0, 5, 2, 1, 7, 0.3, 4, 1.1).
  EXPECT_NEAR(AnnulusFieldR(0, 5, 2, 1, 7, 0.3, 4, 1.1), -0.3087766, 1e-7);
  EXPECT_NEAR(AnnulusFieldPhi(0, 5, 2, 1, 7, 0.3, 4, 1.1), 0.1723616, 1e-7);
  EXPECT_NEAR(AnnulusFieldZ(0, 5, 2, 1, 7, 0.3, 4, 1.1), -0.1360505, 1e-7);
  // On the axis: zeta (1/sqrt(b^2 + zeta^2) - 1/|zeta|).
  EXPECT_NEAR(AnnulusFieldZ(0, 5, 2, 1, 0, 0.4, 4, 2.0), 2 * (1 / std::sqrt(29.0) - 0.5), 1e-12);
  struct Case {
    const char* name;
    double a, b, c, r, phi, z, ps;
  };
  const Case cases[] = {
      {"off the plane", 1, 4, 0.5, 3, 0.2, 1.5, 1.0},
      {"in the plane beyond the outer edge, near the source ray", 1, 4, 0.5, 4.3, 0.0, 0.5, 1e-3},
      {"in the plane inside the inner edge", 2, 4, 0.5, 1.0, 0.3, 0.5, 0.3},
      {"just above the face", 0, 4, 0.5, 2.0, 0.1, 0.5 + 1e-3, 0.7},
      {"on the axis", 0, 3, -1, 0, 0.5, 2, 2.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (int comp = 0; comp < 3; ++comp) {
      // Panels graded by splitting at the field point's radius, where the integrand peaks.
      auto f = [&](double rho) {
        const graded::Vec3 g = GradInverseDistance(k.r, k.phi, k.z, rho, k.ps, k.c);
        return (comp == 0 ? g.x : comp == 1 ? g.y : g.z) * rho;
      };
      double want = 0;
      const double split = std::clamp(k.r, k.a, k.b);
      if (split > k.a) want += Gauss(k.a, split, 4000, f);
      if (split < k.b) want += Gauss(split, k.b, 4000, f);
      const double got = comp == 0   ? AnnulusFieldR(k.a, k.b, k.c, 1, k.r, k.phi, k.z, k.ps)
                         : comp == 1 ? AnnulusFieldPhi(k.a, k.b, k.c, 1, k.r, k.phi, k.z, k.ps)
                                     : AnnulusFieldZ(k.a, k.b, k.c, 1, k.r, k.phi, k.z, k.ps);
      EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::fabs(want))) << comp;
      // n = -1 negates, a = b gives 0, exchanging a and b negates.
      EXPECT_DOUBLE_EQ(AnnulusFieldZ(k.a, k.b, k.c, -1, k.r, k.phi, k.z, k.ps),
                       -AnnulusFieldZ(k.a, k.b, k.c, 1, k.r, k.phi, k.z, k.ps));
      EXPECT_EQ(AnnulusFieldR(k.b, k.b, k.c, 1, k.r, k.phi, k.z, k.ps), 0.0);
      EXPECT_DOUBLE_EQ(AnnulusFieldPhi(k.b, k.a, k.c, 1, k.r, k.phi, k.z, k.ps),
                       -AnnulusFieldPhi(k.a, k.b, k.c, 1, k.r, k.phi, k.z, k.ps));
    }
  }
}

TEST(SensorKernels, MantleKernelsMatchTheirHeightQuadrature) {
  struct Case {
    const char* name;
    double a, z1, z2, r, phi, z, ps;
  };
  const Case cases[] = {
      {"beside the wall", 5, -2, 2, 6, 0.4, 0.5, 0.9},
      {"above the wall, a micrometre off its radius", 5, -2, 1.2, 5 + 1e-6, 0.3, 2.5, 0.3},
      {"below the wall", 2, -2, -0.8, 1.0, 2.0, -3.0, 1.5},
      {"inside the bore", 1.5, 1, 2, 0.5, 0.1, 1.5, 2.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (int s : {1, -1}) {
      const double sin = std::sin(k.ps);
      auto integrand = [&](int comp, double zs) {
        const graded::Vec3 g = GradInverseDistance(k.r, k.phi, k.z, k.a, k.ps, zs);
        // The charge line's field is -grad(1/S); the tangential kernel has the opposite sign.
        const double v = comp == 0 ? -g.x : comp == 1 ? g.y : -g.z;
        return s * k.a * sin * v;
      };
      const double want[3] = {Gauss(k.z1, k.z2, 400, [&](double zs) { return integrand(0, zs); }),
                              Gauss(k.z1, k.z2, 400, [&](double zs) { return integrand(1, zs); }),
                              Gauss(k.z1, k.z2, 400, [&](double zs) { return integrand(2, zs); })};
      const double got[3] = {MantleKernelBr(k.a, k.z1, k.z2, s, k.r, k.phi, k.z, k.ps),
                             MantleKernelBphi(k.a, k.z1, k.z2, s, k.r, k.phi, k.z, k.ps),
                             MantleKernelBz(k.a, k.z1, k.z2, s, k.r, k.phi, k.z, k.ps)};
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], want[c], 1e-9 * std::max(1.0, std::fabs(want[c]))) << c;
    }
  }
}

TEST(SensAxField, ReproducesThePublishedValues) {
  struct Case {
    const char* name;
    SensorBody body;
    double r, phiDeg, z, br, bphi, bz;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"plain, 30 degrees", SolidBody(5, 4), 3, 30, 3, -0.034060, -0.153701, 0.241112},
      {"plain, 90 degrees", SolidBody(5, 4), 3, 90, 3, nan, 0.0, 0.277666},
      {"plain, between the poles", SolidBody(5, 4), 3, 0, 3, 0.0, -0.316500, 0.0},
      {"recessed, 40 degrees", Recessed(), 3, 40, 3.5, -0.009674, -0.081764, 0.173190},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double phi = c.phiDeg * kPi / 180;
    const double want[3] = {c.br, c.bphi, c.bz};
    for (int k = 0; k < 3; ++k) {
      if (std::isnan(want[k])) continue;
      EXPECT_NEAR(SensAxField(c.body, 1, 1e-8, k, c.r, phi, c.z), want[k], 1e-6) << k;
    }
  }
}

TEST(SensorField, EqualsTheChargesOfTheBodyMinusItsRecesses) {
  const double accuracy = 1e-6;
  using Field = double (*)(const SensorBody&, double, double, int, double, double, double);
  using Charges = graded::Vec3 (*)(const Ring&, const graded::Vec3&);
  struct Type {
    const char* name;
    Field field;
    Charges charges;
    double br, bound;
  };
  const Type types[] = {
      // Two poles, each integrated to the accuracy.
      {"axial", &SensAxField, &AxialRingCharges, 1.2, 2 * 2 * accuracy},
      {"diametrical", &SensDiField, &DiametricalRingCharges, -0.9, 2 * accuracy},
  };
  for (const Type& t : types)
    for (const SensorBody& body : {SolidBody(5, 4), Recessed()}) {
      SCOPED_TRACE(std::string(t.name) + (body.bVol[0] ? ", recessed" : ", plain"));
      auto field = [&](int c, double r, double phi, double z) {
        return t.field(body, t.br, accuracy, c, r, phi, z);
      };
      auto reference = [&](double r, double phi, double z) {
        return BodyReference(body, t.br, r, phi, z, t.charges);
      };
      if (body.bVol[0])
        ExpectFieldNear(kNearRecessed, t.bound, field, reference);
      else
        ExpectFieldNear(kNearPlain, t.bound, field, reference);
    }
}

TEST(SensorField, ThroughHoleIsARingAndStaysFiniteOnItsAxis) {
  // Bores of one radius meeting at z = 0.2: no charge at the meeting height.
  SensorBody hole = SolidBody(5, 4);
  hole.bVol[0] = hole.bVol[2] = 1;
  hole.dVolRadius[0] = hole.dVolRadius[2] = 1.5;
  hole.dVolHeight[0] = 1.8, hole.dVolHeight[2] = 2.2;
  ASSERT_TRUE(hole.BoresMeet());
  const Ring ring{1.5, 5, -2, 2};
  for (double z : {0.2, 1.0, 2.5}) {
    SCOPED_TRACE(z);
    for (double phiDeg : {0.0, 35.0}) {
      const double phi = phiDeg * kPi / 180, r = 1e-6;
      const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
      const graded::Vec3 ax = graded::ToCylindrical(1 / (4 * kPi) * AxialRingCharges(ring, P), phi);
      const graded::Vec3 di =
          graded::ToCylindrical(1 / (4 * kPi) * DiametricalRingCharges(ring, P), phi);
      const double wantAx[3] = {ax.x, ax.y, ax.z}, wantDi[3] = {di.x, di.y, di.z};
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(SensAxField(hole, 1, 1e-7, c, r, phi, z), wantAx[c], 1e-6) << c;
        EXPECT_NEAR(SensDiField(hole, 1, 1e-7, c, r, phi, z), wantDi[c], 1e-6) << c;
      }
    }
  }
}

TEST(SensorField, HalfTurnMirrorsTheOtherHalf) {
  // The circle integrates 0..180 degrees and mirrors the rest: B_R and B_Z odd in phi, B_Phi
  // even, with the recesses too (they are coaxial).
  const SensorBody body = Recessed();
  for (double phiDeg : {17.0, 90.0, 151.0}) {
    const double phi = phiDeg * kPi / 180;
    for (int c = 0; c < 3; ++c) {
      const double sign = c == 1 ? 1.0 : -1.0;
      EXPECT_NEAR(SensAxField(body, 1, 1e-8, c, 6, -phi, 1.0),
                  sign * SensAxField(body, 1, 1e-8, c, 6, phi, 1.0), 1e-7);
      EXPECT_NEAR(SensDiField(body, 1, 1e-8, c, 6, -phi, 1.0),
                  sign * SensDiField(body, 1, 1e-8, c, 6, phi, 1.0), 1e-7);
    }
  }
}
