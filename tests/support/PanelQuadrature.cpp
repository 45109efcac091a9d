/*
 * Integrates functions numerically with one five-point rule, used in two ways. Scalar integrals
 * cut the interval into a fixed number of equal panels, while vector-valued ones halve each panel
 * until the estimates agree. The charge fields nest the adaptive form, angle outermost, then
 * radius or height, and each level hands a tightened tolerance to the one inside it. Their
 * breakpoints crowd around the source nearest to the field point, where the integrand is steepest.
 */
#include "support/PanelQuadrature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Nodes on [-1, 1] and their weights.
const double kNode[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                         0.9061798459386640};
// Entry i belongs to kNode[i]. The weights sum to 2, the length of [-1, 1], so every use scales
// them by half the panel width.
const double kWeight[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                           0.2369268850561891, 0.2369268850561891};

}  // namespace

double PanelGauss(double a, double b, int nPanels, const std::function<double(double)>& f) {
  const double width = (b - a) / nPanels;
  double sum = 0.0;
  for (int k = 0; k < nPanels; ++k) {
    const double centre = a + (k + 0.5) * width;
    for (int i = 0; i < 5; ++i) sum += kWeight[i] * 0.5 * width * f(centre + 0.5 * width * kNode[i]);
  }
  return sum;
}

double PanelGauss2(double a, double b, int nPanelsU, double c, double d, int nPanelsV,
                   const std::function<double(double, double)>& f) {
  // The inner integral is redone at every u node, so f is called 25 * nPanelsU * nPanelsV times.
  return PanelGauss(a, b, nPanelsU, [&](double u) {
    return PanelGauss(c, d, nPanelsV, [&](double v) { return f(u, v); });
  });
}

// ---- adaptive reference quadrature of charge distributions -----------------------------------

std::vector<double> BreaksToward(double a, double b, double c, double w) {
  c = std::clamp(c, a, b);
  std::vector<double> v{a, b};
  if (c > a && c < b) v.push_back(c);
  // The floor on w keeps d growing, since a zero would triple to zero forever. For [0, 10] with c
  // = 2 and w = 1, d runs 1, 3, 9 and the result is 0, 1, 2, 3, 5, 10.
  for (double d = std::max(w, 1e-9); d < b - a; d *= 3) {
    if (c - d > a) v.push_back(c - d);
    if (c + d < b) v.push_back(c + d);
  }
  std::sort(v.begin(), v.end());
  return v;
}

namespace {

Vec3 Gauss5(double a, double b, const std::function<Vec3(double)>& f) {
  Vec3 s{0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    const Vec3 v = f(0.5 * (a + b) + 0.5 * (b - a) * kNode[i]);
    for (int c = 0; c < 3; ++c) s[c] += kWeight[i] * 0.5 * (b - a) * v[c];
  }
  return s;
}

Vec3 Refine(double a, double b, const Vec3& whole, double tol, int depth,
            const std::function<Vec3(double)>& f) {
  const double m = 0.5 * (a + b);
  const Vec3 left = Gauss5(a, m, f), right = Gauss5(m, b, f);
  Vec3 halves;
  double diff = 0;
  for (int c = 0; c < 3; ++c) {
    halves[c] = left[c] + right[c];
    diff = std::max(diff, std::fabs(halves[c] - whole[c]));
  }
  // Each half gets half the tolerance, so the parts together stay within tol. The depth limit ends
  // the recursion where the halves never agree, and returns the last estimate as it is. left and
  // right are passed on as the next `whole`, which saves evaluating them again.
  if (diff <= tol || depth > 40) return halves;
  const Vec3 l = Refine(a, m, left, 0.5 * tol, depth + 1, f);
  const Vec3 r = Refine(m, b, right, 0.5 * tol, depth + 1, f);
  return {l[0] + r[0], l[1] + r[1], l[2] + r[2]};
}

constexpr double kPi = std::numbers::pi;

// The Coulomb field of the charge q at s, at x, divided by 4 pi.
Vec3 Coulomb(double q, const Vec3& x, double sx, double sy, double sz) {
  const double d[3] = {x[0] - sx, x[1] - sy, x[2] - sz};
  const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const double f = q / (4 * kPi * d2 * std::sqrt(d2));
  return {f * d[0], f * d[1], f * d[2]};
}

struct PointGeometry {
  double r, phi, gap;
};

// The point's radius, angle and distance from the ring Ri .. Ro, zLo .. zHi.
PointGeometry Geometry(const Vec3& x, double Ri, double Ro, double zLo, double zHi) {
  const double r = std::hypot(x[0], x[1]);
  // Both distances are 0 within the ring's own range. For a ring 10 .. 20 by 0 .. 5, a point at r
  // = 23, z = 9 has dr = 3, dz = 4 and a gap of 5. The gap sets the first panel width, so it is
  // kept at 1e-3 or more even on or inside the ring.
  const double dr = r < Ri ? Ri - r : (r > Ro ? r - Ro : 0.0);
  const double dz = x[2] < zLo ? zLo - x[2] : (x[2] > zHi ? x[2] - zHi : 0.0);
  return {r, std::atan2(x[1], x[0]), std::max(std::hypot(dr, dz), 1e-3)};
}

}  // namespace

Vec3 AdaptivePanelGauss(const std::vector<double>& breaks, double tol,
                        const std::function<Vec3(double)>& f) {
  Vec3 s{0, 0, 0};
  // Needs at least two breakpoints; each panel gets an equal share, whatever its length.
  const double share = tol / static_cast<double>(breaks.size() - 1);
  for (size_t i = 0; i + 1 < breaks.size(); ++i) {
    const Vec3 v = Refine(breaks[i], breaks[i + 1], Gauss5(breaks[i], breaks[i + 1], f), share, 0, f);
    for (int c = 0; c < 3; ++c) s[c] += v[c];
  }
  return s;
}

Vec3 WallChargeField(double R, double zLo, double zHi, const std::function<double(double, double)>& q,
                     const Vec3& x, double tol) {
  const PointGeometry g = Geometry(x, R, R, zLo, zHi);
  const double span = 2 * kPi * R + (zHi - zLo);
  // The full turn is centred on the point's own angle, so the peak lies mid-interval. q therefore
  // receives angles beyond -pi .. pi and must be periodic. Dividing the gap by R turns it into an
  // angle.
  return AdaptivePanelGauss(BreaksToward(g.phi - kPi, g.phi + kPi, g.phi, g.gap / R), tol,
                            [&](double ps) {
    const double c = std::cos(ps), s = std::sin(ps);
    return AdaptivePanelGauss(BreaksToward(zLo, zHi, x[2], g.gap), tol / span, [&](double zs) {
      return Coulomb(q(ps, zs) * R, x, R * c, R * s, zs);
    });
  });
}

Vec3 FaceChargeField(double Ri, double Ro, double zFace,
                     const std::function<double(double, double)>& q, const Vec3& x, double tol) {
  const PointGeometry g = Geometry(x, Ri, Ro, zFace, zFace);
  return AdaptivePanelGauss(BreaksToward(g.phi - kPi, g.phi + kPi, g.phi, g.gap / Ro), tol,
                            [&](double ps) {
    const double c = std::cos(ps), s = std::sin(ps);
    // Inner errors add up over the 2 pi of the outer angle, hence the division. The factor rs
    // below belongs to the area element.
    return AdaptivePanelGauss(BreaksToward(Ri, Ro, g.r, g.gap), tol / (2 * kPi), [&](double rs) {
      return Coulomb(q(rs, ps) * rs, x, rs * c, rs * s, zFace);
    });
  });
}

Vec3 VolumeChargeField(double Ri, double Ro, double zLo, double zHi,
                       const std::function<double(double, double, double)>& q, const Vec3& x,
                       double tol) {
  const PointGeometry g = Geometry(x, Ri, Ro, zLo, zHi);
  return AdaptivePanelGauss(BreaksToward(g.phi - kPi, g.phi + kPi, g.phi, g.gap / Ro), tol,
                            [&](double ps) {
    const double c = std::cos(ps), s = std::sin(ps);
    return AdaptivePanelGauss(BreaksToward(Ri, Ro, g.r, g.gap), tol / (2 * kPi), [&](double rs) {
      // Divided by the radial width as well, because these errors also add up over Ri .. Ro; Ro
      // must exceed Ri.
      return AdaptivePanelGauss(BreaksToward(zLo, zHi, x[2], g.gap), tol / (2 * kPi * (Ro - Ri)),
                                [&](double zs) { return Coulomb(q(rs, ps, zs) * rs, x, rs * c, rs * s, zs); });
    });
  });
}
