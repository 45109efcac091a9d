// Reference fields of magnetic charges for the physics tests, computed by plain quadrature of
// Coulomb's law over the charged surfaces and volumes: no closed form of the magnet's kernels is
// used. Each integral runs on Gauss panels graded geometrically towards the point of the source
// nearest to the field point, so that a field point a fraction of a millimetre from a charged
// face is resolved as well as a distant one. The panels are fixed (the default), or halved until
// they agree within a tolerance where a density varies fast (AdaptivePanels).
//
// Everything lives in namespace graded. All field functions return the sum of
// sigma * (P - X) / |P - X|^3 dA (or rho dV) in Cartesian components; the field in tesla is that
// times Br/(4 pi) when the densities are in units of Br.
#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace graded {

struct Vec3 {
  double x = 0, y = 0, z = 0;
  double operator[](int c) const { return c == 0 ? x : c == 1 ? y : z; }
  Vec3& operator+=(const Vec3& o) {
    x += o.x, y += o.y, z += o.z;
    return *this;
  }
  friend Vec3 operator*(double f, const Vec3& v) { return {f * v.x, f * v.y, f * v.z}; }
  friend Vec3 operator+(Vec3 a, const Vec3& b) { return a += b; }
  friend Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
};

// Integral of f over [a, b] cut into n equal panels of five Gauss-Legendre points each (exact
// for polynomials of degree 9 on each panel) ...
template <class T = double, class F>
T PanelGauss(double a, double b, int n, F&& f);

// ... and over [a, b] x [c, d] with the same rule in both directions.
template <class F>
double PanelGauss2(double a, double b, int nU, double c, double d, int nV, F&& f) {
  return PanelGauss(
      a, b, nU, [&](double u) { return PanelGauss(c, d, nV, [&](double v) { return f(u, v); }); });
}

namespace charge_quadrature {

inline constexpr double kNode[5] = {0.0, -0.5384693101056831, 0.5384693101056831,
                                    -0.9061798459386640, 0.9061798459386640};
inline constexpr double kWeight[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                      0.2369268850561891, 0.2369268850561891};

// One side of x0, from x0 to end: panel(from, to, direction) for panels growing in width by
// `growth` from `width` at x0 up to `maxShare` of the side (direction -1 where end lies below x0).
template <class Panel>
void GradedPanels(double x0, double end, double width, double growth, double maxShare,
                  Panel&& panel) {
  const double span = end - x0, dir = span < 0 ? -1.0 : 1.0;
  const double maxWidth = std::fabs(span) * maxShare;
  double pos = 0.0;  // distance from x0 covered so far
  while (pos < std::fabs(span)) {
    const double w = std::min({width, maxWidth, std::fabs(span) - pos});
    panel(x0 + dir * pos, x0 + dir * (pos + w), dir);
    pos += w;
    width *= growth;
  }
}

// One side of x0, from x0 to end: panels doubling in width from |end - x0| 2^-nLevels at x0 up
// to an eighth of the side, each cut into nSub five-point Gauss panels.
template <class T, class F>
T GradedSide(double x0, double end, int nLevels, int nSub, F& f) {
  T sum{};
  GradedPanels(
      x0, end, std::fabs(end - x0) * std::ldexp(1.0, -nLevels), 2.0, 1.0 / 8.0,
      [&](double from, double to, double dir) { sum += dir * PanelGauss<T>(from, to, nSub, f); });
  return sum;
}

inline double Largest(double v) { return std::fabs(v); }
inline double Largest(const Vec3& v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// The five-point rule on [a, b] (its value `whole`) halved recursively until the halves agree
// with the whole within tol.
template <class T, class F>
T Refined(double a, double b, const T& whole, double tol, int depth, F& f) {
  const double m = 0.5 * (a + b);
  const T left = PanelGauss<T>(a, m, 1, f), right = PanelGauss<T>(m, b, 1, f);
  const T halves = left + right;
  if (Largest(halves - whole) <= tol || depth > 40) return halves;
  return Refined(a, m, left, 0.5 * tol, depth + 1, f) +
         Refined(m, b, right, 0.5 * tol, depth + 1, f);
}

}  // namespace charge_quadrature

template <class T, class F>
T PanelGauss(double a, double b, int n, F&& f) {
  using charge_quadrature::kNode;
  using charge_quadrature::kWeight;
  T sum{};
  const double w = (b - a) / n;
  for (int k = 0; k < n; ++k) {
    const double c = a + (k + 0.5) * w;
    for (int i = 0; i < 5; ++i) sum += (kWeight[i] * 0.5 * w) * f(c + 0.5 * w * kNode[i]);
  }
  return sum;
}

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

// Integral of f over [a, b] on panels graded towards x0 (clamped into [a, b]): on each side of
// x0 panels tripling in width from w, each halved recursively until its halves agree with it
// within its share of tol (in the largest component).
template <class T, class F>
T AdaptiveGauss(double a, double b, double x0, double w, double tol, F&& f) {
  if (!(b > a)) return T{};
  x0 = std::clamp(x0, a, b);
  struct Panel {
    double from, to, dir;
  };
  std::vector<Panel> panels;
  auto add = [&](double from, double to, double dir) { panels.push_back({from, to, dir}); };
  if (x0 > a) charge_quadrature::GradedPanels(x0, a, w, 3.0, 1.0, add);
  if (x0 < b) charge_quadrature::GradedPanels(x0, b, w, 3.0, 1.0, add);
  const double share = tol / static_cast<double>(panels.size());
  T sum{};
  for (const Panel& p : panels)
    sum += p.dir *
           charge_quadrature::Refined(p.from, p.to, PanelGauss<T>(p.from, p.to, 1, f), share, 0, f);
  return sum;
}

// How the field functions below integrate each dimension: on the fixed graded panels of
// GradedGauss (the default) ...
struct FixedPanels {
  template <class F>
  Vec3 operator()(double a, double b, double peak, double /*w*/, F&& f, int nLevels = 24,
                  int nSub = 2) const {
    return GradedGauss<Vec3>(a, b, peak, f, nLevels, nSub);
  }
  FixedPanels Inner(double /*outerLength*/) const { return *this; }
};

// ... or adaptively (AdaptiveGauss), for densities that vary faster than the fixed panels
// resolve: panels from w (the point's distance from the source, in the dimension's unit) until
// they agree within tol (in the units of the sum), the inner integrals within tol over the
// outer interval's length.
struct AdaptivePanels {
  double tol;
  template <class F>
  Vec3 operator()(double a, double b, double peak, double w, F&& f, int = 0, int = 0) const {
    return AdaptiveGauss<Vec3>(a, b, peak, w, tol, f);
  }
  AdaptivePanels Inner(double outerLength) const { return {tol / outerLength}; }
};

// The distance of the point at radius rP and height zP from the ring r0..r1, z0..z1 (at least
// 1e-3): where the adaptive panels start.
double SourceGap(double rP, double zP, double r0, double r1, double z0, double z1);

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
template <class Sigma, class Rule = FixedPanels>
Vec3 WallChargeField(double R, double phi0, double phi1, double z0, double z1, Sigma&& sigma,
                     const Vec3& P, const Rule& rule = {}) {
  const AngleRange range = AngleRangeFor(phi0, phi1, std::atan2(P.y, P.x));
  const double gap = SourceGap(std::hypot(P.x, P.y), P.z, R, R, z0, z1);
  const auto inner = rule.Inner(range.b - range.a);
  return rule(range.a, range.b, range.peak, gap / R, [&](double a) {
    const double x = R * std::cos(a), y = R * std::sin(a);
    return inner(z0, z1, P.z, gap,
                 [&](double zs) { return Coulomb(P, x, y, zs, sigma(a, zs) * R); });
  });
}

// The face z' = zf, r0 <= r' <= r1, phi0 <= phi' <= phi1 with density sigma(r', phi').
template <class Sigma, class Rule = FixedPanels>
Vec3 FaceChargeField(double zf, double r0, double r1, double phi0, double phi1, Sigma&& sigma,
                     const Vec3& P, const Rule& rule = {}) {
  const AngleRange range = AngleRangeFor(phi0, phi1, std::atan2(P.y, P.x));
  const double rP = std::hypot(P.x, P.y);
  const double gap = SourceGap(rP, P.z, r0, r1, zf, zf);
  const auto inner = rule.Inner(range.b - range.a);
  return rule(range.a, range.b, range.peak, gap / r1, [&](double a) {
    const double ca = std::cos(a), sa = std::sin(a);
    return inner(r0, r1, rP, gap,
                 [&](double rs) { return Coulomb(P, rs * ca, rs * sa, zf, sigma(rs, a) * rs); });
  });
}

// The radial plane phi' = phiB, r0 <= r' <= r1, z0 <= z' <= z1 with density sigma(r', z').
template <class Sigma>
Vec3 PlaneChargeField(double phiB, double r0, double r1, double z0, double z1, Sigma&& sigma,
                      const Vec3& P) {
  const double cb = std::cos(phiB), sb = std::sin(phiB);
  const double rP = P.x * cb + P.y * sb;  // the point's projection on the plane's radius
  return GradedGauss<Vec3>(r0, r1, rP, [&](double rs) {
    return GradedGauss<Vec3>(
        z0, z1, P.z, [&](double zs) { return Coulomb(P, rs * cb, rs * sb, zs, sigma(rs, zs)); });
  });
}

// The ring sector r0..r1, phi0..phi1, z0..z1 with volume density rho(r', phi') or
// rho(r', phi', z'); coarser fixed grading (the volume's field is less peaked than a face's).
template <class Rho, class Rule = FixedPanels>
Vec3 VolumeChargeField(double r0, double r1, double phi0, double phi1, double z0, double z1,
                       Rho&& rho, const Vec3& P, const Rule& rule = {}) {
  const AngleRange range = AngleRangeFor(phi0, phi1, std::atan2(P.y, P.x));
  const double rP = std::hypot(P.x, P.y);
  const double gap = SourceGap(rP, P.z, r0, r1, z0, z1);
  const auto inR = rule.Inner(range.b - range.a);
  const auto inZ = inR.Inner(r1 - r0);
  return rule(
      range.a, range.b, range.peak, gap / r1,
      [&](double a) {
        const double ca = std::cos(a), sa = std::sin(a);
        return inR(
            r0, r1, rP, gap,
            [&](double rs) {
              if constexpr (std::is_invocable_v<Rho&, double, double, double>) {
                return inZ(
                    z0, z1, P.z, gap,
                    [&](double zs) {
                      return Coulomb(P, rs * ca, rs * sa, zs, rho(rs, a, zs) * rs);
                    },
                    14, 1);
              } else {
                const double density = rho(rs, a) * rs;
                return inZ(
                    z0, z1, P.z, gap,
                    [&](double zs) { return Coulomb(P, rs * ca, rs * sa, zs, density); }, 14, 1);
              }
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
