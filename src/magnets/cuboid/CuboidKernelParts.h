// What the cuboid's kernel files share (CuboidKernels.cpp, the closed forms; CuboidLanes.cpp,
// the blocks side by side in vector lanes; CuboidPlates.cpp, the plates' images and their force;
// CuboidBow.cpp, the bow-shaped magnetisation): the closed forms of a charged rectangle for
// doubles and Taylor series alike, and the adaptive integration over graded breaks. Inline, so
// that every file inlines them as the one file did.
#pragma once

#include <array>
#include <cmath>
#include <type_traits>
#include <vector>

#include "magnet/MathConstants.h"
#include "magnets/cuboid/CuboidKernels.h"
#include "numerics/GaussKronrod.h"
#include "numerics/TaylorSeries.h"

namespace cuboid {

inline constexpr double kInv4Pi = 1.0 / (4.0 * kPi);

// The two axes of a face plane, in the order x, y, z.
inline void PlaneAxes(int nAxis, int& a1, int& a2) {
  a1 = nAxis == 0 ? 1 : 0;
  a2 = nAxis == 2 ? 1 : 2;
}

// Breakpoints of [lo, hi] for an integrand that peaks at c with the width dScale, every panel
// at most dMaxWidth wide, and the extra points (pole boundaries) inside.
inline int Breaks(double lo, double hi, double c, double dScale, double dMaxWidth,
                  const std::vector<double>& extra, double* pOut, int nCapacity) {
  return GradedBreaks(lo, hi, c, dScale, dMaxWidth, extra.data(), static_cast<int>(extra.size()),
                      pOut, nCapacity);
}

// The integral of f (its values doubles or Vec3s) over [lo, hi] with the breaks of Breaks.
template <class F>
auto Integrate(double lo, double hi, double c, double dScale, double dMaxWidth,
               const std::vector<double>& extra, double dTolerance, bool& bConverged, F&& f) {
  double breaks[200];
  const int n = Breaks(lo, hi, c, dScale, dMaxWidth, extra, breaks, 200);
  if constexpr (std::is_same_v<std::invoke_result_t<F&, double>, Vec3>) {
    const AdaptiveIntegral3 r = AdaptiveGaussKronrod3(breaks, n, dTolerance, f);
    if (!r.bConverged) bConverged = false;
    return r.value;
  } else {
    const AdaptiveIntegral r = AdaptiveGaussKronrod(breaks, n, dTolerance, f);
    if (!r.bConverged) bConverged = false;
    return r.dValue;
  }
}

// ln((v2 + R2) / (v1 + R1)) of LogRatio, for doubles and Taylor series alike (each argument
// either).
// The same with R1 and R2 given.
template <class TV, class TR, class T>
T LogRatioFrom(const TV& v1, const TV& v2, const TR& rho2, const T& r1, const T& r2) {
  using namespace taylor;
  if (v2 >= 0.0) return T(log((v2 + r2) / (v1 + r1)));
  if (v1 <= 0.0) return T(log((r1 - v1) / (r2 - v2)));  // v + R = rho2 / (R - v) at both ends
  return T(log(rho2 / ((r2 - v2) * (v1 + r1))));
}
template <class TV, class TR>
auto LogRatioOf(const TV& v1, const TV& v2, const TR& rho2) {
  using namespace taylor;
  const auto r1 = sqrt(rho2 + v1 * v1), r2 = sqrt(rho2 + v2 * v2);
  return LogRatioFrom(v1, v2, rho2, r1, r2);
}

// Component (kNormal, kFirst or kSecond axis of the plane) of RectangleIntegral from the
// point's offsets: dn from the plane, u from the ends along the first axis, v along the
// second. Each may be a double or a Taylor series; only the ones that are series cost as such.
enum class PlaneComponent { kNormal, kFirst, kSecond };
template <class TN, class TU, class TV>
auto PlaneComponentOf(const TN& dn, const TU (&u)[2], const TV (&v)[2], PlaneComponent c) {
  using namespace taylor;
  const auto dn2 = dn * dn;
  using T = decltype(dn2 + u[0] * v[0]);
  if (c == PlaneComponent::kNormal) {
    const double sn = dn >= 0.0 ? 1.0 : -1.0;
    const TN an = fabs(dn);
    T normal = 0.0;
    for (int m = 0; m < 2; ++m)
      for (int n = 0; n < 2; ++n) {
        const T rr = sqrt(u[m] * u[m] + v[n] * v[n] + dn2);
        const double w = (m == n) ? sn : -sn;
        normal += w * T(atan2(T(u[m] * v[n]), T(an * rr)));
      }
    return normal;
  }
  if (c == PlaneComponent::kFirst)
    return T(LogRatioOf(v[0], v[1], u[0] * u[0] + dn2) - LogRatioOf(v[0], v[1], u[1] * u[1] + dn2));
  return T(LogRatioOf(u[0], u[1], v[0] * v[0] + dn2) - LogRatioOf(u[0], u[1], v[1] * v[1] + dn2));
}

inline PlaneComponent PlaneComponentFor(int nAxis, int c) {
  int a1 = 0, a2 = 0;
  PlaneAxes(nAxis, a1, a2);
  return c == nAxis ? PlaneComponent::kNormal
                    : (c == a1 ? PlaneComponent::kFirst : PlaneComponent::kSecond);
}

// Component c of RectangleIntegral of the rectangle r (its charge aside) at the point (x, y, z).
inline double RectangleComponentOf(const ChargedRectangle& r, const double p[3], int c) {
  int a1 = 0, a2 = 0;
  PlaneAxes(r.nAxis, a1, a2);
  const double u[2] = {p[a1] - r.lo1, p[a1] - r.hi1};
  const double v[2] = {p[a2] - r.lo2, p[a2] - r.hi2};
  return PlaneComponentOf(p[r.nAxis] - r.dPlane, u, v, PlaneComponentFor(r.nAxis, c));
}

// All three components of RectangleIntegral (normal, first and second axis of the plane) from
// the point's offsets, as PlaneComponentOf: the four corner distances serve the normal
// component and the logarithms of both in-plane ones.
template <class TN, class TU, class TV>
auto PlaneComponentsOf(const TN& dn, const TU (&u)[2], const TV (&v)[2]) {
  using namespace taylor;
  const auto dn2 = dn * dn;
  using T = decltype(dn2 + u[0] * v[0]);
  const double sn = dn >= 0.0 ? 1.0 : -1.0;
  const TN an = fabs(dn);
  T R[2][2];
  T normal = 0.0;
  for (int m = 0; m < 2; ++m)
    for (int n = 0; n < 2; ++n) {
      R[m][n] = sqrt(u[m] * u[m] + v[n] * v[n] + dn2);
      normal += ((m == n) ? sn : -sn) * T(atan2(T(u[m] * v[n]), T(an * R[m][n])));
    }
  return std::array<T, 3>{normal,
                          T(LogRatioFrom(v[0], v[1], u[0] * u[0] + dn2, R[0][0], R[0][1]) -
                            LogRatioFrom(v[0], v[1], u[1] * u[1] + dn2, R[1][0], R[1][1])),
                          T(LogRatioFrom(u[0], u[1], v[0] * v[0] + dn2, R[0][0], R[1][0]) -
                            LogRatioFrom(u[0], u[1], v[1] * v[1] + dn2, R[0][1], R[1][1]))};
}

// The plane's components in the order x, y, z.
template <class T>
std::array<T, 3> FromPlane(int nAxis, const std::array<T, 3>& plane) {
  int a1 = 0, a2 = 0;
  PlaneAxes(nAxis, a1, a2);
  std::array<T, 3> out;
  out[nAxis] = plane[0];
  out[a1] = plane[1];
  out[a2] = plane[2];
  return out;
}

// All three components of RectangleIntegral of r at p at once.
inline Vec3 RectangleIntegralOf(const ChargedRectangle& r, const double p[3]) {
  int a1 = 0, a2 = 0;
  PlaneAxes(r.nAxis, a1, a2);
  const double u[2] = {p[a1] - r.lo1, p[a1] - r.hi1};
  const double v[2] = {p[a2] - r.lo2, p[a2] - r.hi2};
  const std::array<double, 3> b =
      FromPlane(r.nAxis, PlaneComponentsOf(p[r.nAxis] - r.dPlane, u, v));
  return Vec3{b[0], b[1], b[2]};
}

// The same with z a Taylor series (x and y fixed): z is the plane's normal offset for a face
// normal to z, else the second axis of the plane.
template <int N>
TaylorSeries<N> RectangleComponentOf(const ChargedRectangle& r, double x, double y,
                                     const TaylorSeries<N>& z, int c) {
  using S = TaylorSeries<N>;
  const PlaneComponent pc = PlaneComponentFor(r.nAxis, c);
  if (r.nAxis == 2) {
    const double u[2] = {x - r.lo1, x - r.hi1}, v[2] = {y - r.lo2, y - r.hi2};
    return S(PlaneComponentOf(z - r.dPlane, u, v, pc));
  }
  const double q = r.nAxis == 0 ? y : x;  // the first axis of an x or y face
  const double u[2] = {q - r.lo1, q - r.hi1};
  const S v[2] = {z - r.lo2, z - r.hi2};
  return S(PlaneComponentOf((r.nAxis == 0 ? x : y) - r.dPlane, u, v, pc));
}

// All three components of the same at once.
template <int N>
std::array<TaylorSeries<N>, 3> RectangleIntegralOf(const ChargedRectangle& r, double x, double y,
                                                   const TaylorSeries<N>& z) {
  using S = TaylorSeries<N>;
  if (r.nAxis == 2) {
    const double u[2] = {x - r.lo1, x - r.hi1}, v[2] = {y - r.lo2, y - r.hi2};
    return FromPlane(r.nAxis, PlaneComponentsOf(z - r.dPlane, u, v));
  }
  const double q = r.nAxis == 0 ? y : x;
  const double u[2] = {q - r.lo1, q - r.hi1};
  const S v[2] = {z - r.lo2, z - r.hi2};
  return FromPlane(r.nAxis, PlaneComponentsOf((r.nAxis == 0 ? x : y) - r.dPlane, u, v));
}

}  // namespace cuboid
