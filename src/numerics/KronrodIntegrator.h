// The Gauss-Kronrod rule (GaussKronrod.h) as the cylinder types integrate their source angle and
// radius: an interval cut at the places where the integrand peaks or bends (the field point's
// angle or radius, the pole boundaries) and into first panels no wider than a given width; the
// pole sum of a circumferential pole pattern; a whole turn centred on the field point's angle.
//
// The rule's error estimate is per panel, so nothing is accepted because it happens to lie near a
// starting value. A peak at a break point (or beyond the end nearest to it) shows as a large
// difference of the two rules on the panel that ends there, or, when it is too narrow for that
// panel's nodes to see, as a difference between the integrand's value at the break point and the
// value the nodes extrapolate to it.
//
// Neither sees a feature that two sources of opposite charge make together when they lie closer
// to each other than the nodes to the break point: the two walls of a thin ring seen from a point
// in or beside it give peaks whose tails cancel, and an odd peak (the tangential field) is 0 at
// the break point itself. The caller names such a thin part of the source (ThinPart); the first
// panels are then graded towards the break point down to the field point's distance from it.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>

#include <type_traits>

#include "numerics/GaussKronrod.h"

// A thin part of the source about the first break point of an integral (the field point's angle
// or radius): a wall, a pair of faces, a narrow annulus, whose charges of opposite sign nearly
// cancel. Both lengths in the unit of the integration variable (an angle: the length over the
// field point's radius).
struct ThinPart {
  double dThickness = std::numeric_limits<double>::infinity();  // its thinnest dimension
  double dGap = 0.0;  // the field point's distance from its nearest surface (0 on it)
};

// A thin part whose thickness and distance from the field point are both below this share of
// the first panel at the break point makes features there (peaks as wide as the point is near
// each of its sides) that may hide between the panel's nodes (the outermost lies a 0.0043 part
// of the panel from its end): the panels are then graded towards the break point from the
// point's distance. Wider features show in the difference of the two rules, and the panels
// keep their places.
inline constexpr double kThinPartShare = 0.125;

// The first panels of IntegrateKronrod: [lo, hi] cut at the break points inside it and into
// pieces no wider than dMaxPanel (if positive); where `thin` lies within kThinPartShare of such
// a piece from the field point and is thinner than that, graded geometrically towards the first
// break point (clamped into [lo, hi]) from the point's distance from the part, or from the break
// point's distance beyond the end when larger (GradedBreaks). At most kMaxKronrodPanels / 2
// values to pOut.
inline int KronrodBreaks(double lo, double hi, double dMaxPanel,
                         std::initializer_list<double> breaks, double* pOut,
                         const ThinPart& thin = {}) {
  const double widest = dMaxPanel > 0.0 ? std::min(dMaxPanel, hi - lo) : hi - lo;
  const int nBreaks = static_cast<int>(breaks.size());
  if (nBreaks > 0) {
    const double peak = *breaks.begin(), at = std::clamp(peak, lo, hi);
    const double scale = std::max(thin.dGap, std::fabs(peak - at));
    if (std::max(thin.dThickness, scale) < kThinPartShare * widest)
      return GradedBreaks(lo, hi, at, std::max(scale, std::numeric_limits<double>::min()),
                          dMaxPanel, breaks.begin(), nBreaks, pOut, kMaxKronrodPanels / 2);
  }
  return GradedBreaks(lo, hi, lo, hi - lo, dMaxPanel, breaks.begin(), nBreaks, pOut,
                      kMaxKronrodPanels / 2);
}

// How far beyond an end of the interval, as a part of its width, a break point still counts as
// a place where the integrand may peak at that end: a peak further out varies over a width that
// the nodes of the panel at that end resolve.
inline constexpr double kPeakReach = 0.01;

// The places of IntegrateKronrod at which the integrand may peak: each break point, or the end
// of [lo, hi] nearest to it when it lies outside within kPeakReach (a peak just beyond an end
// shows there), at most kMaxPeakPlaces to pOut; returns their number.
inline int KronrodPeaks(double lo, double hi, std::initializer_list<double> breaks, double* pOut) {
  int n = 0;
  for (double b : breaks) {
    const double at = std::clamp(b, lo, hi);
    if (n < gauss_kronrod::kMaxPeakPlaces && std::fabs(b - at) <= kPeakReach * (hi - lo) &&
        std::find(pOut, pOut + n, at) == pOut + n)
      pOut[n++] = at;
  }
  return n;
}

// Integral of f over [lo, hi] to the absolute accuracy dAccuracy (f already scaled, so that the
// accuracy applies to the result). The break points are where f peaks or may peak (the field
// point's angle or radius): inside (lo, hi) they cut the panels; there, or at the nearest end for
// one just outside, the panels are checked for a peak too narrow for their nodes (GaussKronrod.h).
// dMaxPanel > 0 caps the width of the first panels (at most 16 per piece between break points).
// `thin`: a thin part of the source near the first break point (KronrodBreaks).
template <class F>
AdaptiveIntegral IntegrateKronrod(double lo, double hi, double dAccuracy, double dMaxPanel,
                                  std::initializer_list<double> breaks, F&& f,
                                  const ThinPart& thin = {}) {
  if (!(hi - lo > 0.0)) return AdaptiveIntegral{0.0, 0, 0, true};
  double pts[kMaxKronrodPanels / 2], peaks[gauss_kronrod::kMaxPeakPlaces];
  const int n = KronrodBreaks(lo, hi, dMaxPanel, breaks, pts, thin);
  return AdaptiveGaussKronrod(pts, n, dAccuracy, f, peaks, KronrodPeaks(lo, hi, breaks, peaks));
}

// The same for an integrand whose value is a Vec3: each component to dAccuracy.
template <class F>
AdaptiveIntegral3 IntegrateKronrod3(double lo, double hi, double dAccuracy, double dMaxPanel,
                                    std::initializer_list<double> breaks, F&& f,
                                    const ThinPart& thin = {}) {
  if (!(hi - lo > 0.0)) return AdaptiveIntegral3{Vec3{}, true};
  double pts[kMaxKronrodPanels / 2], peaks[gauss_kronrod::kMaxPeakPlaces];
  const int n = KronrodBreaks(lo, hi, dMaxPanel, breaks, pts, thin);
  return AdaptiveGaussKronrod3(pts, n, dAccuracy, f, peaks, KronrodPeaks(lo, hi, breaks, peaks));
}

// The angle phi + 2 pi m that lies in [lo, lo + 2 pi).
inline double AngleFrom(double lo, double phi) {
  const double twoPi = 2.0 * std::numbers::pi;
  double a = std::fmod(phi - lo, twoPi);
  if (a < 0.0) a += twoPi;
  return lo + a;
}

// The angle phi + 2 pi m nearest to the interval [lo, hi] (shorter than a turn): inside it where
// one lies there, else just beyond the nearer end. As the break point of an integral over a
// source angle, the place where the integrand peaks for the field point's angle phi.
inline double NearestAngle(double lo, double hi, double phi) {
  return AngleFrom(0.5 * (lo + hi) - std::numbers::pi, phi);
}

// A 2 pi periodic integrand over the turn [phi - pi, phi + pi], cut at phi: where it peaks when
// the field point is near a charged face, now a break in the middle. `thin` as IntegrateKronrod's.
template <class F>
AdaptiveIntegral IntegrateTurnKronrod(double phi, double dAccuracy, double dMaxPanel, F&& f,
                                      const ThinPart& thin = {}) {
  const double pi = std::numbers::pi;
  return IntegrateKronrod(phi - pi, phi + pi, dAccuracy, dMaxPanel, {phi}, f, thin);
}
// The same for an integrand whose value is a Vec3: each component to dAccuracy.
template <class F>
AdaptiveIntegral3 IntegrateTurnKronrod3(double phi, double dAccuracy, double dMaxPanel, F&& f,
                                        const ThinPart& thin = {}) {
  const double pi = std::numbers::pi;
  return IntegrateKronrod3(phi - pi, phi + pi, dAccuracy, dMaxPanel, {phi}, f, thin);
}

// Superposition over the p poles of a circumferential pattern: pole k (k = 1 .. p) spans
// (k-1)*2pi/p .. k*2pi/p with centre (k-0.5)*2pi/p and sign firstSign, -firstSign, ...
// Returns  sum_k sk * Br/(4 pi) * integral over the pole of kernelSum(phi', phic) dphi', each
// pole to dAccuracy (T), cut at the field point's angle phi where it falls inside the pole: a
// double, or a Vec3 (each component to dAccuracy) when kernelSum gives Vec3s. `thin`: a thin
// part of the ring seen from the field point (IntegrateKronrod). A cancel of the computation
// ends the sum at the next pole.
template <class KernelSum>
auto IntegratePolesKronrod(int nPoles, double dRemanence, double dAccuracy, int firstSign,
                           double phi, KernelSum&& kernelSum, const ThinPart& thin = {}) {
  const double pi = std::numbers::pi;
  using T = std::invoke_result_t<KernelSum&, double, double>;
  T field{};
  if (nPoles < 1) return field;
  const double pitch = 2.0 * pi / nPoles;
  double sign = firstSign < 0 ? -1.0 : 1.0;
  for (int k = 1; k <= nPoles && !PointCancelled(); ++k, sign = -sign) {
    const double start = (k - 1) * pitch;
    const double centre = (k - 0.5) * pitch;
    const double scale = sign * dRemanence / (4.0 * pi);
    const auto pole = [&](double phiSrc) {
      T v = kernelSum(phiSrc, centre);
      for (int c = 0; c < gauss_kronrod::Components(v); ++c)
        gauss_kronrod::Component(v, c) *= scale;
      return v;
    };
    const double cut = NearestAngle(start, start + pitch, phi);
    if constexpr (std::is_same_v<T, Vec3>) {
      const Vec3 part =
          IntegrateKronrod3(start, start + pitch, dAccuracy, pi / 4.0, {cut}, pole, thin).value;
      for (int c = 0; c < 3; ++c) field[c] += part[c];
    } else {
      field +=
          IntegrateKronrod(start, start + pitch, dAccuracy, pi / 4.0, {cut}, pole, thin).dValue;
    }
  }
  return field;
}
