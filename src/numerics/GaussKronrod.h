// Globally adaptive Gauss-Kronrod integration (7-point Gauss rule embedded in the 15-point
// Kronrod rule) for integrands that are smooth apart from known near-singular places.
// The rule: A. S. Kronrod, Nodes and Weights of Quadrature Formulas, Consultants Bureau, 1965;
// its nodes, weights and error scaling as the rule QK15 of R. Piessens, E. de Doncker-Kapenga,
// C. W. Ueberhuber, D. K. Kahaner, QUADPACK, Springer, 1983.
//
// The caller cuts the interval at its breakpoints: where the integrand peaks (the angle or the
// height of the field point, the pole boundaries), with panels graded geometrically towards a
// peak (GradedBreaks), so that no first panel straddles an unresolved peak. Every panel gets the
// 15-point estimate and an error estimate from its difference to the 7-point one (scaled as in
// the classic rule: the Kronrod estimate is far more accurate than that difference). The panel
// with the largest error is halved until the errors together are within the tolerance.
//
// A peak much narrower than the gap between a panel's end and its outermost node (a field
// point a micrometre from a charged wall, seen from panels a tenth of a radian wide) hides from
// both rules: they agree on the smooth tail beside it, however large the peak's own share. So
// where the caller names the breakpoints at which the integrand may peak (IntegrateKronrod's:
// the field point's angle or radius, or the end nearest to it), the integrand's value there is
// compared with the value that the fifteen nodes of each panel ending there extrapolate to it;
// the difference times the width a hidden peak could have bounds the peak's share and adds to
// the panel's error. Such a panel is cut near that end (an eighth of its width from it) until
// its nodes see the peak.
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
#include <type_traits>

#include "numerics/PointBudget.h"
#include "numerics/Vec3.h"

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
inline constexpr double kNodes[8] = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
inline constexpr double kKronrodWeights[8] = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
inline constexpr double kGaussWeights[4] = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};
// Node k (0 .. 14, in ascending order) of the panel centre -+ half: its index into kNodes and
// the node itself (the centre for k = 7).
inline constexpr int NodeIndex(int k) { return k < 8 ? k : 14 - k; }
inline double Node(double centre, double half, int k) {
  const int m = NodeIndex(k);
  return k < 7 ? centre - half * kNodes[m] : k == 7 ? centre : centre + half * kNodes[m];
}
// The weights that extrapolate the fifteen values of a panel (in the ascending order of their
// nodes) to its lower end: the value there of the polynomial through them (the Lagrange basis
// polynomials of the nodes at -1). Reversed, to its upper end.
inline constexpr double kEndWeights[15] = {
    1.4539837311033124,   -0.7066739934045738,  0.4200471997208829,   -0.2914186959199906,
    0.22117597022489272,  -0.17457035156224132, 0.13978343178290836,  -0.11292917291898148,
    0.09168729684857096,  -0.07377897964426246, 0.057719118618911436, -0.04325081597817398,
    0.030438309530367934, -0.01845157704696343, 0.006238528645340283};
// The share of a hidden peak at an end is taken as at most its height times this many times the
// gap between the end and the outermost node (a peak of the shape 1/(1 + x^2) has pi/2 of it).
inline constexpr double kHiddenPeakWidths = 2.0;
// Where a panel is cut when its error comes from a peak at one end: this part of its width
// from that end.
inline constexpr double kPeakCut = 0.125;

}  // namespace gauss_kronrod

namespace gauss_kronrod {

template <class T>
struct Panel {
  double lo, hi;
  T value;
  double error;
  // The places at lo and at hi where the integrand may peak (indices into the caller's list),
  // -1 for none; where a halving cuts the panel: 0 in the middle, -1 near lo, +1 near hi.
  signed char peakLo, peakHi, split;
};

// The components of a value (1 for a double, 3 for a Vec3) and their access. The three
// components of a vector integrand are integrated together: every evaluation gives all three,
// and a panel's error is the largest of its components' errors, so each component meets the
// tolerance that a scalar integral of it would meet.
// clang-format off
inline constexpr int Components(double) { return 1; }
inline constexpr int Components(const Vec3&) { return 3; }
inline double& Component(double& v, int) { return v; }
inline double Component(const double& v, int) { return v; }
inline double& Component(Vec3& v, int i) { return v[i]; }
inline double Component(const Vec3& v, int i) { return v[i]; }
template <std::size_t N>
constexpr int Components(const std::array<double, N>&) { return static_cast<int>(N); }
template <std::size_t N>
double& Component(std::array<double, N>& v, int i) { return v[i]; }
template <std::size_t N>
double Component(const std::array<double, N>& v, int i) { return v[i]; }

// clang-format on
// The error estimate of one component of a panel from the sums of its 15 values (the classic
// rule's scaling of the difference of the two rules against the spread of the values: QUADPACK's
// QK15, min(1, (200 |K - G| / spread)^1.5) spread, and no less than 50 ulp of the value).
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
  if (!std::isfinite(value) || !std::isfinite(error))
    error = std::numeric_limits<double>::infinity();
  *pValue = value;
  return error;
}

// The error a peak at one end of a panel may hide: the difference between the integrand's value
// at that end (atEnd) and the value the panel's nodes extrapolate to it (fv in the order of the
// nodes from that end inwards: fv[j] for the lower end, fv[14 - j] for the upper one), in the
// largest component, times the width such a peak could have.
template <class T, class Node>
double HiddenPeakError(const T& atEnd, double half, Node&& fv) {
  double miss = 0.0;
  for (int c = 0; c < Components(atEnd); ++c) {
    double extrapolated = 0.0;
    for (int j = 0; j < 15; ++j) extrapolated += kEndWeights[j] * Component(fv(j), c);
    miss = std::max(miss, std::fabs(Component(atEnd, c) - extrapolated));
  }
  const double error = kHiddenPeakWidths * (1.0 - kNodes[0]) * std::fabs(half) * miss;
  return std::isfinite(error) ? error : std::numeric_limits<double>::infinity();
}

// A panel's estimate. An integrand with a member Panel(centre, half, values) gives the values at
// the fifteen nodes at once (values[k] at Node(centre, half, k)); else it is called node by node.
// pLow, pHigh: the integrand's value at lo, at hi where it may peak there (else null): the panel's
// error then includes what a peak there may hide from its nodes (HiddenPeakError).
template <class T, class F>
Panel<T> Estimate(double lo, double hi, F& f, const T* pLow = nullptr, const T* pHigh = nullptr) {
  const double centre = 0.5 * (lo + hi), half = 0.5 * (hi - lo);
  T fv[15];
  if constexpr (requires { f.Panel(centre, half, fv); }) {
    // An integrand that takes the whole panel at once: its values at the nodes in this order.
    f.Panel(centre, half, fv);
  } else {
    fv[7] = f(centre);
    for (int j = 0; j < 7; ++j) {
      fv[j] = f(Node(centre, half, j));
      fv[14 - j] = f(Node(centre, half, 14 - j));
    }
  }
  Panel<T> p{lo, hi, T{}, 0.0, -1, -1, 0};  // value zero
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
    p.error = std::max(
        p.error, ComponentError(kronrod[c], gauss[c], spread[c], half, &Component(p.value, c)));
  if (pLow != nullptr || pHigh != nullptr) {
    const double low =
        pLow ? HiddenPeakError(*pLow, half, [&](int j) -> const T& { return fv[j]; }) : 0.0;
    const double high =
        pHigh ? HiddenPeakError(*pHigh, half, [&](int j) -> const T& { return fv[14 - j]; }) : 0.0;
    // Cut near the end whose peak the nodes miss more than the rules disagree.
    if (std::max(low, high) > p.error) p.split = low >= high ? -1 : 1;
    p.error += low + high;
  }
  ChargePointWork(15);
  return p;
}

}  // namespace gauss_kronrod

// The accepted estimate of an adaptive integral of a vector integrand (AdaptiveGaussKronrod).
struct AdaptiveIntegral3 {
  Vec3 value{};
  bool bConverged = false;
};

namespace gauss_kronrod {

// The most places at which one integral's integrand may peak (PeakPlaces).
inline constexpr int kMaxPeakPlaces = 8;

// The places of an integral at which its integrand may peak, with its values there: the panels
// that end at one of them check for a peak their nodes miss (Estimate). A place whose value is
// not finite is a singularity of the integrand itself, which the rules see: it is not checked.
// An integrand that gives whole panels only (a member Panel) is not checked.
template <class T>
struct PeakPlaces {
  int n = 0;
  double at[kMaxPeakPlaces];
  T value[kMaxPeakPlaces];
  bool bChecked[kMaxPeakPlaces];

  template <class F>
  PeakPlaces(const double* pPlaces, int nPlaces, F& f) {
    if constexpr (std::is_invocable_r_v<T, F&, double>) {
      n = std::clamp(nPlaces, 0, kMaxPeakPlaces);
      for (int i = 0; i < n; ++i) {
        at[i] = pPlaces[i];
        value[i] = f(at[i]);
        bChecked[i] = true;
        for (int c = 0; c < Components(value[i]); ++c)
          bChecked[i] = bChecked[i] && std::isfinite(Component(value[i], c));
      }
      if (n > 0) ChargePointWork(n);
    }
  }
  // The index of the checked place at x, -1 for none.
  signed char At(double x) const {
    for (int i = 0; i < n; ++i)
      if (at[i] == x && bChecked[i]) return static_cast<signed char>(i);
    return -1;
  }
  const T* Value(signed char i) const { return i < 0 ? nullptr : &value[i]; }
};

// The refinement of AdaptiveGaussKronrod for an integrand of values T: the sum of the panels'
// values and whether the errors met the tolerance; nDoublings and nPanels the work done.
// pPeaks[0 .. nPeaks-1]: breakpoints at which the integrand may peak (PeakPlaces).
template <class T, class F>
T Refine(const double* pBreaks, int nBreaks, double dTolerance, F& f, bool& bConverged,
         int& nDoublings, int& nPanels, const double* pPeaks = nullptr, int nPeaks = 0) {
  const PeakPlaces<T> peaks(pPeaks, nPeaks, f);
  // The panel lo .. hi with the peak places lo and hi where it may peak there.
  const auto estimate = [&](double lo, double hi, signed char peakLo, signed char peakHi) {
    Panel<T> p = Estimate<T>(lo, hi, f, peaks.Value(peakLo), peaks.Value(peakHi));
    p.peakLo = peakLo;
    p.peakHi = peakHi;
    return p;
  };
  Panel<T> panels[kMaxKronrodPanels];
  int n = 0;
  // (A cancel ends the first panels too: an integrand may itself be an integral or a sum.)
  for (int i = 0; i + 1 < nBreaks && n < kMaxKronrodPanels && !PointCancelled(); ++i)
    panels[n++] =
        estimate(pBreaks[i], pBreaks[i + 1], peaks.At(pBreaks[i]), peaks.At(pBreaks[i + 1]));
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
    const double mid = w.split < 0   ? w.lo + kPeakCut * (w.hi - w.lo)
                       : w.split > 0 ? w.hi - kPeakCut * (w.hi - w.lo)
                                     : 0.5 * (w.lo + w.hi);
    if (n == kMaxKronrodPanels || w.hi - w.lo < smallest || !ChargePointWork(0)) break;
    panels[worst] = estimate(w.lo, mid, w.peakLo, -1);
    panels[n++] = estimate(mid, w.hi, -1, w.peakHi);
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
// holds the halvings done, nLastMidpoints the evaluations. pPeaks[0 .. nPeaks-1] (at most
// kMaxPeakPlaces): breakpoints at which f may peak, checked for a peak the panels miss.
template <class F>
AdaptiveIntegral AdaptiveGaussKronrod(const double* pBreaks, int nBreaks, double dTolerance, F&& f,
                                      const double* pPeaks = nullptr, int nPeaks = 0) {
  AdaptiveIntegral out;
  int nPanels = 0;
  out.dValue = gauss_kronrod::Refine<double>(pBreaks, nBreaks, dTolerance, f, out.bConverged,
                                             out.nDoublings, nPanels, pPeaks, nPeaks);
  out.nLastMidpoints = 15L * (nPanels + out.nDoublings) + nPeaks;
  return out;
}

// The same for an integrand whose value is a Vec3: each component to dTolerance.
template <class F>
AdaptiveIntegral3 AdaptiveGaussKronrod3(const double* pBreaks, int nBreaks, double dTolerance,
                                        F&& f, const double* pPeaks = nullptr, int nPeaks = 0) {
  AdaptiveIntegral3 out;
  int nDoublings = 0, nPanels = 0;
  out.value = gauss_kronrod::Refine<Vec3>(pBreaks, nBreaks, dTolerance, f, out.bConverged,
                                          nDoublings, nPanels, pPeaks, nPeaks);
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
