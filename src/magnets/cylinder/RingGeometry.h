// Geometry of ring sources shared by the cylinder kernels.
#pragma once

#include <cmath>

// Squared distance in the plane between the field point (r, phi) and the source point
// (R, phi'), dphi = phi - phi'. The law of cosines r^2 + R^2 - 2 r R cos(dphi) loses all its
// digits when both points are close to each other away from the axis (a field point a micrometre
// from a wall: 200 - 200 cos 1e-7 keeps about two correct digits), and a kernel built on it
// becomes noise that no adaptive rule can integrate. This form has no such cancellation.
// The same from sHalf = sin(dphi / 2), for integrands that form it once for many radii.
inline double RingDistance2Half(double r, double R, double sHalf) {
  return (r - R) * (r - R) + 4.0 * r * R * sHalf * sHalf;
}

inline double RingDistance2(double r, double R, double dphi) {
  return RingDistance2Half(r, R, std::sin(0.5 * dphi));
}

// The same from c = cos(dphi) and s = sin(dphi): 1 - c is taken as s^2 / (1 + c) where c > 0, so
// it keeps its digits for small angles.
inline double RingDistance2(double r, double R, double c, double s) {
  const double oneMinusC = c > 0.0 ? s * s / (1.0 + c) : 1.0 - c;
  return (r - R) * (r - R) + 2.0 * r * R * oneMinusC;
}
