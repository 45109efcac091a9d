// Adaptive midpoint integration, as every magnet type integrates its kernels over a source
// coordinate (the angle of a pole, the radius of a side face ...).
//
// The estimate with Q midpoints of [lo, hi] is  sum_m f(lo + (m - 0.5)*d) * d,  d = (hi - lo)/Q.
// Q doubles until two successive estimates differ by no more than the accuracy. The first
// estimate is compared with 0, so an integral whose first estimate is at most the accuracy in
// magnitude is accepted at once.
//
// Safety: the doublings are bounded by kMaxMidpointDoublings, and an estimate that is NaN or
// infinite never counts as converged. At the bound the last finite estimate is kept (NaN when
// there was none), so no input can make the loop run on for ever.
#pragma once

#include <cmath>
#include <numbers>

// Upper bound on the doublings of one adaptive integral: the last estimate uses the first
// number of midpoints times 2^16. Sane input converges long before; it exists so that a
// pathological point (a field point almost on a charged wall, a NaN kernel) ends in bounded time.
inline constexpr int kMaxMidpointDoublings = 16;

struct AdaptiveIntegral {
  double dValue = 0.0;      // accepted estimate
  int nDoublings = 0;       // doublings done
  long nLastMidpoints = 0;  // midpoints of the accepted estimate
  bool bConverged = false;  // false when the bound ended the refinement
};

// Integrates f over [lo, hi] starting with nFirst midpoints (at least 1). f returns the
// integrand already scaled by any constant factor, so that the accuracy applies to the result.
template <class F>
AdaptiveIntegral AdaptiveMidpoint(double lo, double hi, long nFirst, double dAccuracy, F&& f) {
  AdaptiveIntegral out;
  long q = nFirst < 1 ? 1 : nFirst;
  double previous = 0.0;
  double lastFinite = NAN;
  for (int doubling = 0;; ++doubling) {
    const double d = (hi - lo) / static_cast<double>(q);
    double sum = 0.0;
    for (long m = 1; m <= q; ++m) sum += f(lo + (static_cast<double>(m) - 0.5) * d) * d;
    const bool finite = std::isfinite(sum);
    if (finite) lastFinite = sum;
    out.nDoublings = doubling;
    out.nLastMidpoints = q;
    if (finite && std::fabs(previous - sum) <= dAccuracy) {
      out.dValue = sum;
      out.bConverged = true;
      return out;
    }
    if (doubling >= kMaxMidpointDoublings) {
      out.dValue = lastFinite;
      return out;
    }
    previous = sum;
    q *= 2;
  }
}

// Number of midpoints a pole integral of a circumferential pole pattern starts with:
// 360/p in integer division, and 2 when that is less.
inline long FirstPoleMidpoints(int nPoles) {
  const long q = nPoles > 0 ? 360 / nPoles : 2;
  return q < 2 ? 2 : q;
}

// Superposition over the p poles of a circumferential pattern: pole k (k = 1 .. p) spans
// (k-1)*2pi/p .. k*2pi/p with centre (k-0.5)*2pi/p and sign firstSign, -firstSign, ...
// Returns  sum_k sk * Br/(4 pi) * integral over the pole of kernelSum(phi', phic) dphi',
// each pole refined on its own to dAccuracy (T).
template <class KernelSum>
double IntegrateCircumferentialPoles(int nPoles, double dRemanence, double dAccuracy, int firstSign,
                                     KernelSum&& kernelSum) {
  const double pi = std::numbers::pi;
  const double pitch = 2.0 * pi / nPoles;
  const long first = FirstPoleMidpoints(nPoles);
  double field = 0.0;
  double sign = firstSign < 0 ? -1.0 : 1.0;
  for (int k = 1; k <= nPoles; ++k, sign = -sign) {
    const double start = (k - 1) * pitch;
    const double centre = (k - 0.5) * pitch;
    const double scale = sign * dRemanence / (4.0 * pi);
    const AdaptiveIntegral pole =
        AdaptiveMidpoint(start, start + pitch, first, dAccuracy,
                         [&](double phiSrc) { return kernelSum(phiSrc, centre) * scale; });
    field += pole.dValue;
  }
  return field;
}
