#include "support/InteriorDipoleField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace interior {

namespace {

using graded::Vec3;

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// 3 (m.w) w - m: the direction factor of a dipole m seen along the unit vector w.
Vec3 DipoleDirection(const Vec3& m, const Vec3& w) { return 3 * Dot(m, w) * w - m; }

// The pieces of the line from (px, py) along the unit direction (cx, cy) that lie in the annulus
// Ri <= r <= Ro, as distances in the plane; (px, py) lies in it, so the first piece starts at 0.
int PlanePieces(double Ri, double Ro, double px, double py, double cx, double cy,
                double (&pieces)[2][2]) {
  const double b = px * cx + py * cy, c = px * px + py * py;
  const double out = -b + std::sqrt(b * b - c + Ro * Ro);
  const double disc = b * b - c + Ri * Ri;
  if (Ri > 0 && disc > 0 && -b - std::sqrt(disc) > 0) {
    pieces[0][0] = 0, pieces[0][1] = -b - std::sqrt(disc);
    pieces[1][0] = -b + std::sqrt(disc), pieces[1][1] = out;
    return 2;
  }
  pieces[0][0] = 0, pieces[0][1] = out;
  return 1;
}

}  // namespace

Vec3 DipoleField(double Ri, double Ro, double h,
                 const std::function<Vec3(double, double, double)>& M, const Vec3& P,
                 double dTolerance) {
  const double pi = std::acos(-1.0), inf = std::numeric_limits<double>::infinity();
  const Vec3 mP = M(P.x, P.y, P.z);
  const double rP = std::hypot(P.x, P.y), phiP = std::atan2(P.y, P.x);
  const double above = h / 2 - P.z, below = h / 2 + P.z;
  // The sums are 4 pi times the field; the inner integrals take a share of the tolerance.
  const double tol = 4 * pi * dTolerance;
  // The integral over the elevation mu = cos(theta) of the rays of azimuth psi.
  auto azimuth = [&](double psi) {
    const double cx = std::cos(psi), cy = std::sin(psi);
    double plane[2][2];
    const int n = PlanePieces(Ri, Ro, P.x, P.y, cx, cy, plane);
    // The elevations at which a ray of this azimuth meets a face just at a piece's end.
    std::vector<double> cuts = {-1.0, 0.0, 1.0};
    for (int k = 0; k < n; ++k)
      for (double l : plane[k])
        if (l > 0) {
          cuts.push_back(above / std::hypot(l, above));
          cuts.push_back(-below / std::hypot(l, below));
        }
    std::sort(cuts.begin(), cuts.end());
    auto elevation = [&](double mu) {
      const double st = std::sqrt(std::max(0.0, 1 - mu * mu));
      const Vec3 w{st * cx, st * cy, mu};
      const double face = mu > 0 ? above / mu : mu < 0 ? -below / mu : inf;
      Vec3 sum;
      double logs = 0;
      for (int k = 0; k < n; ++k) {
        const double a = st > 0 ? plane[k][0] / st : (k == 0 ? 0.0 : inf);
        const double b = std::min(st > 0 ? plane[k][1] / st : inf, face);
        if (!(b > a)) continue;
        logs += std::log(b) - (a > 0 ? std::log(a) : 0.0);
        sum += graded::AdaptiveGauss<Vec3>(a, b, a, b - a, tol / 64, [&](double s) {
          return (1 / s) * DipoleDirection(M(P.x + s * w.x, P.y + s * w.y, P.z + s * w.z) - mP, w);
        });
      }
      return sum + logs * DipoleDirection(mP, w);
    };
    Vec3 v;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
      if (cuts[i + 1] > cuts[i])
        v += graded::AdaptiveGauss<Vec3>(cuts[i], cuts[i + 1], cuts[i], cuts[i + 1] - cuts[i],
                                         tol / 16, elevation);
    return v;
  };
  // Azimuths cut at the wall's normal through P and where the rays start to pass the bore.
  std::vector<double> cuts = {phiP - pi, phiP, phiP + pi};
  if (Ri > 0) {
    const double t = std::asin(std::min(1.0, Ri / rP));
    cuts.push_back(phiP + pi - t), cuts.push_back(phiP - pi + t);
  }
  std::sort(cuts.begin(), cuts.end());
  Vec3 sum;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
    sum += graded::AdaptiveGauss<Vec3>(cuts[i], cuts[i + 1], cuts[i], cuts[i + 1] - cuts[i],
                                       tol / 4, azimuth);
  return (-1.0 / 3) * mP + (1 / (4 * pi)) * sum;
}

Vec3 CylindricalDipoleField(double Ri, double Ro, double h,
                            const std::function<Vec3(double, double, double)>& M, double r,
                            double phi, double z, double dTolerance) {
  auto cartesian = [&](double x, double y, double zs) {
    const double ps = std::atan2(y, x), c = std::cos(ps), s = std::sin(ps);
    const Vec3 m = M(std::hypot(x, y), ps, zs);
    return Vec3{m.x * c - m.y * s, m.x * s + m.y * c, m.z};
  };
  return graded::ToCylindrical(
      DipoleField(Ri, Ro, h, cartesian, graded::CylinderPoint(r, phi, z), dTolerance), phi);
}

}  // namespace interior
