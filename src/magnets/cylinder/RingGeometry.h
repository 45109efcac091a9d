// Geometry of ring sources shared by the cylinder kernels.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numerics/KronrodIntegrator.h"
#include "numerics/PointBudget.h"
#include "numerics/TaylorSeries.h"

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

// The angular width (rad) of the peak that a ring's field, integrated over the source angle,
// has at the field point's own angle t = 0, for the ring Ri <= r' <= Ro, |z'| <= h2 (Ri 0: a solid
// one) and the field point (r, z). Outside the ring: the point's distance from the ring as seen
// from the axis. In the material the parts integrated over the source radius or height are
// bounded at t = 0 but not smooth there (a step, a kink, t^2 ln|t|) and change their form where
// the source line's nearest point meets a wall or face: the width is the distance to the nearest
// wall or face as seen from the axis. (Grading towards t = 0 down to a 1e-12 part of the turn
// instead would ask the inner integrals for peaks narrower than their finest panel.) 0 on a wall
// or face.
inline double RingAngularPeakWidth(double r, double z, double Ri, double Ro, double h2) {
  const double dzOut = std::max(0.0, std::fabs(z) - h2);
  const double rNear = std::clamp(r, Ri, Ro);
  const double gap = std::hypot(r - rNear, dzOut);
  if (gap > 0.0) return gap / std::sqrt(std::max(r * rNear, 1e-300));
  double depth = std::min(Ro - r, h2 - std::fabs(z));
  if (Ri > 0.0) depth = std::min(depth, r - Ri);
  return depth / std::max(r, 1e-300);
}

// The thin part that the angle integrals of the ring Ri <= r' <= Ro, |z'| <= h2 (Ri 0: a solid
// one) must resolve at the field point (r, z): the thinner of its wall and its height, and
// the point's distance from it (RingAngularPeakWidth), both as angles seen from the axis. The
// charges of the two walls (or the two faces) nearly cancel beside a thin wall (a thin ring's
// height), and the peaks they leave at the point's angle are as narrow as the point is near.
inline ThinPart RingThinPart(double r, double z, double Ri, double Ro, double h2) {
  const double wall = Ri > 0.0 ? Ro - Ri : Ro;
  const double radius = std::max(r, 1e-300);
  return {std::min(wall, 2.0 * h2) / radius, RingAngularPeakWidth(r, z, Ri, Ro, h2)};
}

// The face band of the rings magnetised along or across their axis: a point whose height z lies
// within a relative kFaceBand of a face plane, |(|z| - h/2)/(h/2)| (h the ring's height), is
// taken as in that plane: the axially magnetised faces give the mean of their two sides there,
// the radially magnetised faces' currents no field along the plane. A point in the band but not
// exactly in the plane lies on one side of the face, where the field is that side's.
inline constexpr double kFaceBand = 1e-6;

// The point at the height z in the band of a face plane (bClosed: its edge included) and not
// exactly in the plane: its height above that plane, z - h/2 or z + h/2 (never 0); else 0.
inline double FaceBandOffPlane(double dHeight, double z, bool bClosed) {
  const double half = 0.5 * dHeight;
  const double u = z < 0.0 ? z + half : z - half;
  const double rel = std::fabs(u) / half;
  return (bClosed ? rel <= kFaceBand : rel < kFaceBand) ? u : 0.0;
}

// A point off a face plane in its band (dOffPlane from FaceBandOffPlane, not 0) whose value the
// band's rule moves by up to dError (T), more than its share of the accuracy (kRuleShare): short
// of its accuracy.
inline void CountFaceBandSide(double dOffPlane, double dError, double dAccuracy) {
  if (dOffPlane != 0.0 && !(dError <= kRuleShare * dAccuracy)) ReportShortOfAccuracy();
}

// The angle of a side plane phiPlane (rad) as a source of the field at the angle phi (both within
// a turn or so of 0): phi itself where the two name the same angle a whole turn apart, so that
// a point on the plane is seen on it rather than a rounding error beside it (2 pi is no double:
// sin(0 - 2 pi) is 2.4e-16); else phiPlane as given.
inline double PlaneAngleSeenFrom(double phi, double phiPlane) {
  const double d = std::fabs(phi - phiPlane);
  return d == 0.0 || d == 2.0 * std::numbers::pi ? phi : phiPlane;
}

// 1 - cos of an angle from its cosine c and sine s: s^2 / (1 + c) where c > 0, so that it keeps
// its digits for small angles.
inline double OneMinusCos(double c, double s) { return c > 0.0 ? s * s / (1.0 + c) : 1.0 - c; }

// The same from c = cos(dphi) and s = sin(dphi).
inline double RingDistance2(double r, double R, double c, double s) {
  return (r - R) * (r - R) + 2.0 * r * R * OneMinusCos(c, s);
}

// Integral over the source height -h/2 <= z' <= h/2 of 1 / (rho2 + (z - z')^2)^(3/2), from the
// ends as the field point sees them, uLow = z + h/2 and uUp = z - h/2:
// (uLow/SLow - uUp/SUp) / rho2. Above or below the ring both quotients are close to 1 where
// rho2 is small (a point over a wall's line or in a side face's plane), and their difference
// over rho2 loses every digit; the form used there, a difference of 1/(S (S + |u|)) terms, has
// no such cancellation and stays finite at rho2 = 0. Beside the ring the quotients have
// opposite signs and the plain form is exact (infinite only on the source line itself).
// The same with the roots sLow = sqrt(rho2 + uLow^2) and sUp = sqrt(rho2 + uUp^2) given.
inline double HeightInverseCube(double rho2, double uLow, double uUp, double sLow, double sUp) {
  if (uUp >= 0.0) return 1.0 / (sUp * (sUp + uUp)) - 1.0 / (sLow * (sLow + uLow));
  if (uLow <= 0.0) return 1.0 / (sLow * (sLow - uLow)) - 1.0 / (sUp * (sUp - uUp));
  return (uLow / sLow - uUp / sUp) / rho2;
}
inline double HeightInverseCube(double rho2, double uLow, double uUp) {
  return HeightInverseCube(rho2, uLow, uUp, std::sqrt(rho2 + uLow * uLow),
                           std::sqrt(rho2 + uUp * uUp));
}

// Integral over the same height of (z - z') / (rho2 + (z - z')^2)^(3/2): 1/SUp - 1/SLow,
// written as (uLow^2 - uUp^2) / (SUp SLow (SUp + SLow)), exactly odd in z and 0 in the
// mid-plane.
// (The roots given as in HeightInverseCube.)
inline double HeightAxialInverseCube(double uLow, double uUp, double sLow, double sUp) {
  return (uLow - uUp) * (uLow + uUp) / (sUp * sLow * (sUp + sLow));
}
inline double HeightAxialInverseCube(double rho2, double uLow, double uUp) {
  return HeightAxialInverseCube(uLow, uUp, std::sqrt(rho2 + uLow * uLow),
                                std::sqrt(rho2 + uUp * uUp));
}

// Component nComponent (0 radial, 1 tangential, 2 axial at the field point's angle) of the field
// of a vertical line of unit charge per length over the height (ends uLow, uUp as above) at
// radius R, whose angle makes cosD, sinD of phi - phi' with the field point at radius r:
// integral of (x - x') / |x - x'|^3 dz'.
inline double ChargeLineField(int nComponent, double r, double R, double cosD, double sinD,
                              double uLow, double uUp) {
  const double rho2 = RingDistance2(r, R, cosD, sinD);
  if (nComponent == 2) return HeightAxialInverseCube(rho2, uLow, uUp);
  const double along = (r - R) + R * OneMinusCos(cosD, sinD);  // r - R cos, beside a wall too
  return (nComponent == 0 ? along : R * sinD) * HeightInverseCube(rho2, uLow, uUp);
}

// Component nComponent (0 radial, 1 tangential, 2 axial at the field point's angle) of the
// primitive over the source radius R of the field of a radial line of face charge (density per
// area, the area element R dR) at the angle whose cosine c and sine s of phi - phi' it makes
// with the field point at radius r, zeta the height of the field point above the line:
//   F1 = c ln(2E) + u + r c (u - c) / E
//   F2 = R s / W - s ln(2E) + c (r R s / W + r s) / E
//   F3 = zeta / W + r c zeta / (W E)
// with a = R - r c, W = sqrt(a^2 + r^2 s^2 + zeta^2), E = W + a, u = (r - c R) / W, and
// dF1/dR = -(r - c R) R / W^3, dF2/dR = -R^2 s / W^3, dF3/dR = -zeta R / W^3. A field point
// near the face (zeta small) where the source line lies between it and the axis (R < r c) has
// W and -a nearly equal: E is formed there as (r^2 s^2 + zeta^2) / (W - a), and W (u - c) as
// r s^2 - c E, so that the peak of 1 / E under the point keeps its digits. Undefined (0/0) only
// on the line's end itself. zeta may be a Taylor series (TaylorSeries.h): the value then
// carries its derivatives along the height.
// The components of FaceLinePrimitive into out: all three when nOnly < 0 (W, E and ln(2E)
// computed once), else only component nOnly (the others left as they are).
template <class T>
void FaceLinePrimitives(double r, double R, double c, double s, const T& zeta, T* out,
                        int nOnly = -1) {
  using namespace taylor;
  const double omc = OneMinusCos(c, s);
  const double a = (R - r) + r * omc;  // R - r c
  const T across2 = r * s * r * s + zeta * zeta;
  const T W = sqrt(a * a + across2);
  const T E = a >= 0.0 ? T(W + a) : T(across2 / (W - a));
  if (nOnly != 2) {
    const T log2E = log(2.0 * E);
    if (nOnly != 1) {
      const T u = ((r - R) + R * omc) / W;  // (r - c R) / W
      out[0] = c * log2E + u + r * c * (r * s * s - c * E) / (W * E);
    }
    if (nOnly != 0) out[1] = R * s / W - s * log2E + c * (r * R * s / W + r * s) / E;
  }
  if (nOnly < 0 || nOnly == 2) out[2] = zeta / W + r * c * zeta / (W * E);
}
template <class T>
T FaceLinePrimitive(int nComponent, double r, double R, double c, double s, const T& zeta) {
  const int n = nComponent == 0 || nComponent == 1 ? nComponent : 2;
  T out[3];
  FaceLinePrimitives(r, R, c, s, zeta, out, n);
  return out[n];
}

// The primitive over the height of FaceLinePrimitive (dPhi/dzeta = F): the field of the radial
// line swept along z, for the images of a ring between two plates. Terms that depend on R
// alone or on zeta alone are left out (they cancel in the sum over both radii and both faces).
// With a = R - r c, b2 = r^2 s^2, W = sqrt(a^2 + b2 + zeta^2), Q = ln((W - zeta) / (W + zeta)):
//   Phi1 = c zeta ln(a + W) - r (s^2 - c^2) Q / 2 - 2 r c s atan(zeta a / (r s W))
//   Phi2 = -s zeta ln(a + W) - r c s Q - r (c^2 - s^2) atan(zeta a / (r s W))
//   Phi3 = W + r c ln(a + W)
// (the atan terms, whose jump at s = 0 is the same for both faces, are 0 there).
// The components of SweptFaceLinePrimitive into out: all three when nOnly < 0 (W and the
// logarithms computed once), else only component nOnly (the others left as they are).
inline void SweptFaceLinePrimitives(double r, double R, double c, double s, double zeta,
                                    double* out, int nOnly = -1) {
  const double omc = OneMinusCos(c, s);
  const double a = (R - r) + r * omc;
  const double b2 = r * s * r * s, lateral2 = a * a + b2;
  const double W = std::sqrt(lateral2 + zeta * zeta);
  const double logAW = a >= 0.0 ? std::log(a + W) : std::log((b2 + zeta * zeta) / (W - a));
  if (nOnly < 0 || nOnly == 2) out[2] = W + r * c * logAW;
  if (nOnly == 2) return;
  const double az = std::fabs(zeta);
  const double q = (zeta < 0.0 ? 1.0 : -1.0) * (2.0 * std::log(W + az) - std::log(lateral2));
  const double t = (s == 0.0) ? 0.0 : std::atan(zeta * a / (r * s * W));
  if (nOnly != 1) out[0] = c * zeta * logAW - 0.5 * r * (s * s - c * c) * q - 2.0 * r * c * s * t;
  if (nOnly != 0) out[1] = -s * zeta * logAW - r * c * s * q - r * (c * c - s * s) * t;
}
inline double SweptFaceLinePrimitive(int nComponent, double r, double R, double c, double s,
                                     double zeta) {
  const int n = nComponent == 0 || nComponent == 1 ? nComponent : 2;
  double out[3] = {0.0, 0.0, 0.0};
  SweptFaceLinePrimitives(r, R, c, s, zeta, out, n);
  return out[n];
}
