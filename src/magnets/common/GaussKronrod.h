// Globally adaptive Gauss-Kronrod integration (7-point Gauss rule embedded in the 15-point
// Kronrod rule) for integrands that are smooth apart from known near-singular places.
//
// The caller cuts the interval at its breakpoints: where the integrand peaks (the angle or the
// height of the field point, the pole boundaries), with panels graded geometrically towards a
// peak (GradedBreaks), so that no first panel straddles an unresolved peak. Every panel gets the
// 15-point estimate and an error estimate from its difference to the 7-point one (scaled as in
// the classic rule: the Kronrod estimate is far more accurate than that difference). The panel
// with the largest error is halved until the errors together are within the tolerance.
//
// Safety: at most kMaxKronrodPanels panels; a panel narrower than a 1e-13 part of the interval
// is not halved again. Either ends the refinement with the current estimate, not converged (and
// reported as short of its accuracy to the point's PointScope). A NaN or infinite panel value
// counts as an infinite error.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "magnets/common/PointBudget.h"

inline constexpr int kMaxKronrodPanels = 2048;

// The result of an adaptive integral.
struct AdaptiveIntegral {
  double dValue = 0.0;      // accepted estimate
  int nDoublings = 0;       // refinements done (panels halved)
  long nLastMidpoints = 0;  // evaluations of the integrand
  bool bConverged = false;  // false when a bound ended the refinement
};

namespace gauss_kronrod {

// Nodes of the 15-point Kronrod rule on [-1, 1] (the positive half; odd indices are the 7-point
// Gauss nodes) and the weights of both rules.
inline constexpr double kNodes[8] = {0.991455371120812639206854697526329,
                                     0.949107912342758524526189684047851,
                                     0.864864423359769072789712788640926,
                                     0.741531185599394439863864773280788,
                                     0.586087235467691130294144845693013,
                                     0.405845151377397166906606412076961,
                                     0.207784955007898467600689403773245,
                                     0.0};
inline constexpr double kKronrodWeights[8] = {0.022935322010529224963732008058970,
                                              0.063092092629978553290700663189204,
                                              0.104790010322250183839876322541518,
                                              0.140653259715525918745189590510238,
                                              0.169004726639267902826583426598550,
                                              0.190350578064785409913256402421014,
                                              0.204432940075298892414161999234649,
                                              0.209482141084727828012999174891714};
inline constexpr double kGaussWeights[4] = {0.129484966168869693270611432679082,
                                            0.279705391489276667901467771423780,
                                            0.381830050505118944950369775488975,
                                            0.417959183673469387755102040816327};

}  // namespace gauss_kronrod

// The three components of a vector integrand, integrated together: every evaluation gives all
// three, and a panel's error is the largest of its components' errors, so each component meets
// the tolerance that a scalar integral of it would meet.
// (No default member values: the panel store of the rule holds thousands of them, and Triple{}
// is zero.)
struct Triple {
  double v[3];
  double& operator[](int i) { return v[i]; }
  double operator[](int i) const { return v[i]; }
};

namespace gauss_kronrod {

template <class T>
struct Panel {
  double lo, hi;
  T value;
  double error;
};

// The components of a value (1 for a double, 3 for a Triple) and their access.
inline constexpr int Components(double) { return 1; }
inline constexpr int Components(const Triple&) { return 3; }
inline double& Component(double& v, int) { return v; }
inline double Component(const double& v, int) { return v; }
inline double& Component(Triple& v, int i) { return v[i]; }
inline double Component(const Triple& v, int i) { return v[i]; }
template <std::size_t N>
constexpr int Components(const std::array<double, N>&) { return static_cast<int>(N); }
template <std::size_t N>
double& Component(std::array<double, N>& v, int i) { return v[i]; }
template <std::size_t N>
double Component(const std::array<double, N>& v, int i) { return v[i]; }

// The error estimate of one component of a panel from the sums of its 15 values (the classic
// rule's scaling of the difference of the two rules against the spread of the values).
inline double ComponentError(double kronrod, double gauss, double spread, double half,
                             double* pValue) {
  const double value = kronrod * half;
  double error = std::fabs((kronrod - gauss) * half);
  spread *= std::fabs(half);
  if (spread != 0.0 && error != 0.0) {
    const double ratio = 200.0 * error / spread;  // ratio^1.5, without pow's cost
    error = spread * std::min(1.0, ratio * std::sqrt(ratio));
  }
  error = std::max(error, 50.0 * std::numeric_limits<double>::epsilon() * std::fabs(value));
  if (!std::isfinite(value) || !std::isfinite(error)) error = std::numeric_limits<double>::infinity();
  *pValue = value;
  return error;
}

// A panel's estimate. An integrand with a member Panel(centre, half, values) gives the values at
// the fifteen nodes at once (values[7] at the centre, values[j] at centre - half * kNodes[j],
// values[14 - j] at centre + half * kNodes[j]); else it is called node by node.
template <class T, class F>
Panel<T> Estimate(double lo, double hi, F& f) {
  const double centre = 0.5 * (lo + hi), half = 0.5 * (hi - lo);
  T fv[15];
  if constexpr (requires { f.Panel(centre, half, fv); }) {
    // An integrand that takes the whole panel at once: its values at the nodes in this order.
    f.Panel(centre, half, fv);
  } else {
    fv[7] = f(centre);
    for (int j = 0; j < 7; ++j) {
      fv[j] = f(centre - half * kNodes[j]);
      fv[14 - j] = f(centre + half * kNodes[j]);
    }
  }
  Panel<T> p{lo, hi, T{}, 0.0};  // value zero
  // The sums of both rules and the spread, the components side by side.
  constexpr int nComponents = Components(T{});
  double kronrod[nComponents], gauss[nComponents], mean[nComponents], spread[nComponents];
  for (int c = 0; c < nComponents; ++c) {
    kronrod[c] = kKronrodWeights[7] * Component(fv[7], c);
    gauss[c] = kGaussWeights[3] * Component(fv[7], c);
  }
  double pair[7][nComponents];
#pragma GCC unroll 7
  for (int j = 0; j < 7; ++j)
    for (int c = 0; c < nComponents; ++c) {
      pair[j][c] = Component(fv[j], c) + Component(fv[14 - j], c);
      kronrod[c] += kKronrodWeights[j] * pair[j][c];
    }
#pragma GCC unroll 3
  for (int j = 1; j < 7; j += 2)
    for (int c = 0; c < nComponents; ++c) gauss[c] += kGaussWeights[j / 2] * pair[j][c];
  for (int c = 0; c < nComponents; ++c) {
    mean[c] = 0.5 * kronrod[c];
    spread[c] = kKronrodWeights[7] * std::fabs(Component(fv[7], c) - mean[c]);
  }
#pragma GCC unroll 7
  for (int j = 0; j < 7; ++j)
    for (int c = 0; c < nComponents; ++c)
      spread[c] += kKronrodWeights[j] * (std::fabs(Component(fv[j], c) - mean[c]) +
                                         std::fabs(Component(fv[14 - j], c) - mean[c]));
  for (int c = 0; c < nComponents; ++c)
    p.error = std::max(p.error, ComponentError(kronrod[c], gauss[c], spread[c], half,
                                               &Component(p.value, c)));
  ChargePointWork(15);
  return p;
}

}  // namespace gauss_kronrod

// The accepted estimate of an adaptive integral of a vector integrand (AdaptiveGaussKronrod).
struct AdaptiveIntegral3 {
  Triple value{};
  bool bConverged = false;
};

namespace gauss_kronrod {

// The refinement of AdaptiveGaussKronrod for an integrand of values T: the sum of the panels'
// values and whether the errors met the tolerance; nDoublings and nPanels the work done.
template <class T, class F>
T Refine(const double* pBreaks, int nBreaks, double dTolerance, F& f, bool& bConverged,
         int& nDoublings, int& nPanels) {
  Panel<T> panels[kMaxKronrodPanels];
  int n = 0;
  // (A cancel ends the first panels too: an integrand may itself be an integral or a sum.)
  for (int i = 0; i + 1 < nBreaks && n < kMaxKronrodPanels && !PointCancelled(); ++i)
    panels[n++] = Estimate<T>(pBreaks[i], pBreaks[i + 1], f);
  bConverged = false;
  nDoublings = 0;
  nPanels = n;
  T sum{};
  if (n == 0) return sum;
  const double smallest = 1e-13 * std::fabs(pBreaks[nBreaks - 1] - pBreaks[0]);
  for (;;) {
    double error = 0.0;
    int worst = 0;
    for (int i = 0; i < n; ++i) {
      error += panels[i].error;
      if (panels[i].error > panels[worst].error) worst = i;
    }
    if (error <= dTolerance) {
      bConverged = true;
      break;
    }
    const Panel<T> w = panels[worst];
    const double mid = 0.5 * (w.lo + w.hi);
    if (n == kMaxKronrodPanels || w.hi - w.lo < smallest || !ChargePointWork(0)) break;
    panels[worst] = Estimate<T>(w.lo, mid, f);
    panels[n++] = Estimate<T>(mid, w.hi, f);
    ++nDoublings;
  }
  nPanels = n;
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < Components(sum); ++c) Component(sum, c) += Component(panels[i].value, c);
  if (!bConverged) ReportShortOfAccuracy();
  return sum;
}

}  // namespace gauss_kronrod

// Integral of f over [pBreaks[0], pBreaks[nBreaks - 1]], the breakpoints ascending (at least
// two), refined until the estimated error is at most dTolerance. nDoublings of the result
// holds the halvings done, nLastMidpoints the evaluations.
template <class F>
AdaptiveIntegral AdaptiveGaussKronrod(const double* pBreaks, int nBreaks, double dTolerance,
                                      F&& f) {
  AdaptiveIntegral out;
  int nPanels = 0;
  out.dValue = gauss_kronrod::Refine<double>(pBreaks, nBreaks, dTolerance, f, out.bConverged,
                                             out.nDoublings, nPanels);
  out.nLastMidpoints = 15L * (nPanels + out.nDoublings);
  return out;
}

// The same for an integrand whose value is a Triple: each component to dTolerance.
template <class F>
AdaptiveIntegral3 AdaptiveGaussKronrod3(const double* pBreaks, int nBreaks, double dTolerance,
                                        F&& f) {
  AdaptiveIntegral3 out;
  int nDoublings = 0, nPanels = 0;
  out.value = gauss_kronrod::Refine<Triple>(pBreaks, nBreaks, dTolerance, f, out.bConverged,
                                            nDoublings, nPanels);
  return out;
}

// The same for an integrand whose value is a std::array<double, N>: each component to dTolerance;
// bConverged false when a bound ended the refinement.
template <std::size_t N, class F>
std::array<double, N> AdaptiveGaussKronrodN(const double* pBreaks, int nBreaks, double dTolerance,
                                            F&& f, bool* pConverged = nullptr) {
  bool bConverged = false;
  int nDoublings = 0, nPanels = 0;
  const std::array<double, N> value = gauss_kronrod::Refine<std::array<double, N>>(
      pBreaks, nBreaks, dTolerance, f, bConverged, nDoublings, nPanels);
  if (pConverged != nullptr) *pConverged = bConverged;
  return value;
}

// Breakpoints of [lo, hi] for an integrand that peaks at c (clamped into the interval) with the
// width dScale, that is with its nearest singularity dScale off the real axis there: c -+ dScale,
// c -+ 5 dScale, c -+ 25 dScale ... inside the interval (the first panel spans the peak), and c
// itself only when dScale is 0 (a real singularity). None of them when dScale is at least the
// interval's length: the rule then resolves the peak on one panel. Then every panel wider than
// dMaxWidth (if positive) is cut into equal parts, and the extra breakpoints
// pExtra[0 .. nExtra-1] inside the interval are added. Writes at most nCapacity ascending values
// to pOut (lo first, hi last) and returns their number.
inline int GradedBreaks(double lo, double hi, double c, double dScale, double dMaxWidth,
                        const double* pExtra, int nExtra, double* pOut, int nCapacity) {
  double pts[kMaxKronrodPanels];
  int n = 0;
  c = std::clamp(c, lo, hi);
  pts[n++] = lo;
  pts[n++] = hi;
  const double scale = std::max(dScale, 1e-12 * (hi - lo));
  if (!(dScale > 0.0) && c > lo && c < hi) pts[n++] = c;
  for (double d = scale; d < hi - lo && n + 2 <= 40; d *= 5.0) {
    if (c - d > lo) pts[n++] = c - d;
    if (c + d < hi) pts[n++] = c + d;
  }
  for (int i = 0; i < nExtra && n < kMaxKronrodPanels; ++i)
    if (pExtra[i] > lo && pExtra[i] < hi) pts[n++] = pExtra[i];
  std::sort(pts, pts + n);
  n = static_cast<int>(std::unique(pts, pts + n) - pts);
  int m = 0;
  for (int i = 0; i + 1 < n && m + 1 < nCapacity; ++i) {
    const double width = pts[i + 1] - pts[i];
    const int parts =
        dMaxWidth > 0.0 ? std::min(16, static_cast<int>(std::ceil(width / dMaxWidth))) : 1;
    for (int j = 0; j < parts && m + 1 < nCapacity; ++j) pOut[m++] = pts[i] + width * j / parts;
  }
  pOut[m++] = hi;
  return m;
}

// Breakpoints of a source angle measured from the field point's angle phi, over one turn
// (-pi .. pi): the boundaries j 2 pi / p of a pattern of p poles, where it changes sign. When
// dTurnWidth (rad) is below an eighth of the pitch, the magnetisation turns within about that
// width there (a distortion): each boundary is then flanked at -+ dTurnWidth and -+ 4 dTurnWidth
// instead (the panel across it resolves the turn, whose nearest singularity lies about
// dTurnWidth off the real axis).
// Writes at most nCapacity values to pOut and returns their number.
inline int PoleBoundaryBreaks(double phi, int nPoles, double dTurnWidth, double* pOut,
                              int nCapacity) {
  const double pi = std::numbers::pi;
  const double pitch = 2.0 * pi / nPoles;
  const bool flanked = dTurnWidth < pitch / 8;
  int n = 0;
  for (int j = static_cast<int>(std::floor((phi - pi) / pitch));
       n + 5 <= nCapacity && j * pitch - phi < pi; ++j) {
    const double t = j * pitch - phi;
    if (!flanked) {
      pOut[n++] = t;
      continue;
    }
    for (double w : {dTurnWidth, 4.0 * dTurnWidth}) {
      pOut[n++] = t - w;
      pOut[n++] = t + w;
    }
  }
  return n;
}
