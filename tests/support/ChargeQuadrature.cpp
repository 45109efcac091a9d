/*
 * Gives the header's field templates their integrand, the angles to grade towards and the width of
 * the first adaptive panel.
 */
#include "support/ChargeQuadrature.h"

#include <algorithm>
#include <cmath>

namespace graded {

Vec3 Coulomb(const Vec3& P, double x, double y, double z, double sigma) {
  const double dx = P.x - x, dy = P.y - y, dz = P.z - z;
  const double d2 = dx * dx + dy * dy + dz * dz;
  const double f = sigma / (d2 * std::sqrt(d2));
  return {f * dx, f * dy, f * dz};
}

double SourceGap(double rP, double zP, double r0, double r1, double z0, double z1) {
  const double dr = rP < r0 ? r0 - rP : (rP > r1 ? rP - r1 : 0.0);
  const double dz = zP < z0 ? z0 - zP : (zP > z1 ? zP - z1 : 0.0);
  // A point inside the source has distance 0; without the floor GradedPanels would start at width
  // 0 and never advance.
  return std::max(std::hypot(dr, dz), 1e-3);
}

double NearestAngle(double a, double b, double phi) {
  const double twoPi = 2 * std::acos(-1.0);
  // For [0, 1] and phi = 6 the quotient is about -0.88, rounded to -1, which gives -0.28.
  return phi + twoPi * std::round((0.5 * (a + b) - phi) / twoPi);
}

AngleRange AngleRangeFor(double a, double b, double phiP) {
  const double pi = std::acos(-1.0);
  // The tolerance lets a turn that rounding left slightly short still count as whole.
  if (b - a >= 2 * pi * (1 - 1e-12)) return {phiP - pi, phiP + pi, phiP};
  return {a, b, NearestAngle(a, b, phiP)};
}

Vec3 CylinderPoint(double r, double phi, double z) {
  return {r * std::cos(phi), r * std::sin(phi), z};
}

Vec3 ToCylindrical(const Vec3& b, double phi) {
  return {b.x * std::cos(phi) + b.y * std::sin(phi), -b.x * std::sin(phi) + b.y * std::cos(phi),
          b.z};
}

}  // namespace graded
