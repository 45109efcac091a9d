// Reference fields of magnetic charges for the physics tests, computed by plain quadrature of
// Coulomb's law over the charged surfaces and volumes: no closed form of the magnet's kernels is
// used. Each integral runs on Gauss panels graded geometrically towards the point of the source
// nearest to the field point, so that a field point a fraction of a millimetre from a charged
// face is resolved as well as a distant one.
//
// Everything lives in namespace graded (the panel quadrature has names of its own alike).
// All functions return the sum of sigma * (P - X) / |P - X|^3 dA (or rho dV) in Cartesian
// components; the field in tesla is that times Br/(4 pi) when the densities are in units of Br.
#pragma once

#include <algorithm>
#include <cmath>

namespace graded {

struct Vec3 {
  double x = 0, y = 0, z = 0;
  Vec3& operator+=(const Vec3& o) {
    x += o.x, y += o.y, z += o.z;
    return *this;
  }
  friend Vec3 operator*(double f, const Vec3& v) { return {f * v.x, f * v.y, f * v.z}; }
  friend Vec3 operator+(Vec3 a, const Vec3& b) { return a += b; }
};

namespace charge_quadrature {

inline constexpr double kNode[5] = {0.0, -0.5384693101056831, 0.5384693101056831,
                                    -0.9061798459386640, 0.9061798459386640};
inline constexpr double kWeight[5] = {0.5688888888888889, 0.4786286704993665,
                                      0.4786286704993665, 0.2369268850561891,
                                      0.2369268850561891};

template <class T, class F>
T Gauss(double a, double b, int n, F& f) {
  T sum{};
  const double w = (b - a) / n;
  for (int k = 0; k < n; ++k) {
    const double c = a + (k + 0.5) * w;
    for (int i = 0; i < 5; ++i) sum += (kWeight[i] * 0.5 * w) * f(c + 0.5 * w * kNode[i]);
  }
  return sum;
}

// One side of x0, from x0 to end: panels doubling in width from |end - x0| 2^-nLevels at x0 up
// to an eighth of the side, each cut into nSub five-point Gauss panels.
template <class T, class F>
T GradedSide(double x0, double end, int nLevels, int nSub, F& f) {
  T sum{};
  const double span = end - x0, dir = span < 0 ? -1.0 : 1.0;
  const double maxWidth = std::fabs(span) / 8.0;
  double width = std::fabs(span) * std::ldexp(1.0, -nLevels);
  double pos = 0.0;  // distance from x0 covered so far
  while (pos < std::fabs(span)) {
    const double w = std::min({width, maxWidth, std::fabs(span) - pos});
    sum += dir * Gauss<T>(x0 + dir * pos, x0 + dir * (pos + w), nSub, f);
    pos += w;
    width *= 2.0;
  }
  return sum;
}

}  // namespace charge_quadrature

// Integral of f over [a, b] on panels graded towards x0 (clamped into [a, b]): on each side of
// x0 the panels halve in width towards it (nLevels times), each cut into nSub five-point Gauss
// panels.
template <class T, class F>
T GradedGauss(double a, double b, double x0, F&& f, int nLevels = 24, int nSub = 2) {
  if (!(b > a)) return T{};
  x0 = std::clamp(x0, a, b);
  T sum{};
  if (x0 > a) sum += charge_quadrature::GradedSide<T>(x0, a, nLevels, nSub, f);
  if (x0 < b) sum += charge_quadrature::GradedSide<T>(x0, b, nLevels, nSub, f);
  return sum;
}

// sigma * (P - X) / |P - X|^3 for a charge sigma at X.
Vec3 Coulomb(const Vec3& P, double x, double y, double z, double sigma);
// The angle phi + 2 pi m nearest to the middle of [a, b].
double NearestAngle(double a, double b, double phi);

// The angle interval to integrate and the angle to grade towards for the field point's angle
// phiP: [a, b] itself and the nearest image of phiP; a whole turn (periodic densities) is moved
// to [phiP - pi, phiP + pi], where the peak lies inside instead of at an end.
struct AngleRange {
  double a, b, peak;
};
AngleRange AngleRangeFor(double a, double b, double phiP);

// The cylindrical wall r' = R, phi0 <= phi' <= phi1, z0 <= z' <= z1 with density sigma(phi', z').
template <class Sigma>
Vec3 WallChargeField(double R, double phi0, double phi1, double z0, double z1, Sigma&& sigma,
                     const Vec3& P) {
  const AngleRange range = AngleRangeFor(phi0, phi1, std::atan2(P.y, P.x));
  return GradedGauss<Vec3>(range.a, range.b, range.peak, [&](double a) {
    const double x = R * std::cos(a), y = R * std::sin(a);
    return GradedGauss<Vec3>(z0, z1, P.z,
                             [&](double zs) { return Coulomb(P, x, y, zs, sigma(a, zs) * R); });
  });
}

// The face z' = zf, r0 <= r' <= r1, phi0 <= phi' <= phi1 with density sigma(r', phi').
template <class Sigma>
Vec3 FaceChargeField(double zf, double r0, double r1, double phi0, double phi1, Sigma&& sigma,
                     const Vec3& P) {
  const AngleRange range = AngleRangeFor(phi0, phi1, std::atan2(P.y, P.x));
  const double rP = std::hypot(P.x, P.y);
  return GradedGauss<Vec3>(range.a, range.b, range.peak, [&](double a) {
    const double ca = std::cos(a), sa = std::sin(a);
    return GradedGauss<Vec3>(r0, r1, rP, [&](double rs) {
      return Coulomb(P, rs * ca, rs * sa, zf, sigma(rs, a) * rs);
    });
  });
}

// The radial plane phi' = phiB, r0 <= r' <= r1, z0 <= z' <= z1 with density sigma(r', z').
template <class Sigma>
Vec3 PlaneChargeField(double phiB, double r0, double r1, double z0, double z1, Sigma&& sigma,
                      const Vec3& P) {
  const double cb = std::cos(phiB), sb = std::sin(phiB);
  const double rP = P.x * cb + P.y * sb;  // the point's projection on the plane's radius
  return GradedGauss<Vec3>(r0, r1, rP, [&](double rs) {
    return GradedGauss<Vec3>(z0, z1, P.z,
                             [&](double zs) { return Coulomb(P, rs * cb, rs * sb, zs, sigma(rs, zs)); });
  });
}

// The ring sector r0..r1, phi0..phi1, z0..z1 with volume density rho(r', phi'); coarser grading
// (the volume's field is less peaked than a face's).
template <class Rho>
Vec3 VolumeChargeField(double r0, double r1, double phi0, double phi1, double z0, double z1,
                       Rho&& rho, const Vec3& P) {
  const AngleRange range = AngleRangeFor(phi0, phi1, std::atan2(P.y, P.x));
  const double rP = std::hypot(P.x, P.y);
  return GradedGauss<Vec3>(
      range.a, range.b, range.peak,
      [&](double a) {
        const double ca = std::cos(a), sa = std::sin(a);
        return GradedGauss<Vec3>(
            r0, r1, rP,
            [&](double rs) {
              const double density = rho(rs, a) * rs;
              return GradedGauss<Vec3>(
                  z0, z1, P.z,
                  [&](double zs) { return Coulomb(P, rs * ca, rs * sa, zs, density); }, 14, 1);
            },
            14, 1);
      },
      18, 2);
}

// The point at cylinder coordinates (r, phi, z), and a Cartesian field turned into the
// cylindrical components (radial, tangential, axial) at the angle phi.
Vec3 CylinderPoint(double r, double phi, double z);
Vec3 ToCylindrical(const Vec3& b, double phi);

}  // namespace graded
