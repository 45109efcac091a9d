// Adaptive midpoint integration, as every magnet type integrates its kernels over a source
// coordinate (the angle of a pole, the radius of a side face ...).
//
// The estimate with Q midpoints of [lo, hi] is  sum_m f(lo + (m - 0.5)*d) * d,  d = (hi - lo)/Q.
// Q doubles until two successive estimates differ by no more than the accuracy. The first
// estimate is never accepted on its own (its midpoints may cancel to nearly nothing while the
// integral is not small): at least two estimates are compared.
//
// Safety: the doublings are bounded by kMaxMidpointDoublings, and an estimate that is NaN or
// infinite never counts as converged. At the bound the last finite estimate is kept (NaN when
// there was none), so no input can make the loop run on for ever. The evaluations are charged to
// the point's budget (PointBudget.h) every kPointWorkChunk midpoints; when the budget refuses,
// the refinement stops at once with the last finite complete estimate, not converged. The first
// estimate always completes, so that there is one.
#pragma once

#include <cmath>
#include <numbers>

#include "magnets/common/PointBudget.h"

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

// Runs step(i) for i = 0 .. n-1 in order, each step nPerStep kernel evaluations, charging the
// point's budget at least every kPointWorkChunk evaluations. Returns false when the budget
// refused; the steps then end at once unless bFinish, which runs all n regardless.
template <class Step>
bool ChargedSteps(long n, long nPerStep, bool bFinish, Step&& step) {
  const long chunk = nPerStep < kPointWorkChunk ? kPointWorkChunk / nPerStep : 1;
  bool granted = true;
  long charged = 0;
  for (long i = 0; i < n; ++i) {
    step(i);
    if (i + 1 - charged == chunk || i + 1 == n) {
      if (!ChargePointWork((i + 1 - charged) * nPerStep)) granted = false;
      charged = i + 1;
      if (!granted && !bFinish) return false;
    }
  }
  return granted;
}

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
    const bool granted = ChargedSteps(q, 1, doubling == 0, [&](long i) {
      sum += f(lo + (static_cast<double>(i) + 0.5) * d) * d;
    });
    if (!granted && doubling > 0) {  // an incomplete level: the previous estimate stays
      out.dValue = lastFinite;
      return out;
    }
    const bool finite = std::isfinite(sum);
    if (finite) lastFinite = sum;
    out.nDoublings = doubling;
    out.nLastMidpoints = q;
    if (finite && doubling > 0 && std::fabs(previous - sum) <= dAccuracy) {
      out.dValue = sum;
      out.bConverged = true;
      return out;
    }
    if (!granted || doubling >= kMaxMidpointDoublings) {
      out.dValue = lastFinite;
      return out;
    }
    previous = sum;
    q *= 2;
  }
}

// Integral of f over [lo, hi] on nPanels equal panels of the 8-point Gauss-Legendre rule. false
// when the point's budget refused before the last panel (the sum is then incomplete).
template <class F>
bool GaussPanels(double lo, double hi, long nPanels, bool bFinish, double& sum, F&& f) {
  // Nodes and weights of the 8-point rule on [-1, 1], one half (the rule is symmetric).
  static constexpr double kNodes[4] = {0.1834346424956498, 0.5255324099163290,
                                       0.7966664774136267, 0.9602898564975363};
  static constexpr double kWeights[4] = {0.3626837833783620, 0.3137066458778873,
                                         0.2223810344533745, 0.1012285362903763};
  const double w = (hi - lo) / static_cast<double>(nPanels), half = 0.5 * w;
  sum = 0.0;
  return ChargedSteps(nPanels, 8, bFinish, [&](long i) {
    const double c = lo + (static_cast<double>(i) + 0.5) * w;
    for (int j = 0; j < 4; ++j)
      sum += kWeights[j] * half * (f(c - half * kNodes[j]) + f(c + half * kNodes[j]));
  });
}

// Panels of the 8-point Gauss rule, doubling from nFirst until two estimates differ by no more
// than dAccuracy; bounded like the midpoint rule (kMaxMidpointDoublings) and by the point's
// budget; a NaN or infinite estimate never counts as converged.
template <class F>
double AdaptiveGauss(double lo, double hi, long nFirst, double dAccuracy, F&& f) {
  long n = nFirst < 1 ? 1 : nFirst;
  double previous = 0.0;
  if (!GaussPanels(lo, hi, n, true, previous, f)) return previous;
  double lastFinite = std::isfinite(previous) ? previous : NAN;
  for (int doubling = 0; doubling < kMaxMidpointDoublings; ++doubling) {
    n *= 2;
    double next = 0.0;
    if (!GaussPanels(lo, hi, n, false, next, f)) return lastFinite;
    if (std::isfinite(next)) {
      lastFinite = next;
      if (std::fabs(next - previous) <= dAccuracy) return next;
    }
    previous = next;
  }
  return lastFinite;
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
