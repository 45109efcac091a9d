// A smooth vector function of one variable, approximated span by span by Chebyshev series, for
// integrands that are cheap sharp factors times expensive smooth parts. Interpolation at the
// Chebyshev points of the first kind and the geometric fall of an analytic function's
// coefficients: L. N. Trefethen, Approximation Theory and Approximation Practice, SIAM, 2013.
//
// The fields of the multipolar rings are integrals over the source angle of a few magnetisation
// factors (cheap closed forms; a distortion turns them sharply at the pole boundaries) times
// geometric parts (integrals over the source's height or radius: expensive, but smooth apart
// from a peak towards the field point). Integrated as one product, the sharp turns would cost
// expensive evaluations. Instead the geometric parts are sampled on spans cut at their own
// peak, each span's series refined until it is accurate enough for the products, and the
// products are then integrated with the series in their place: the turns cost cheap evaluations.
//
// Error: a span's series of kChebyshevNodes terms (interpolating at the Chebyshev nodes of the
// first kind, never at the span's ends) has for each component the error estimate of its last
// three coefficients (the coefficients of an analytic function fall geometrically, so the
// interpolant is closer than that). With a factor w_c whose integral of |w_c| over the span is at
// most W_c, the span's error in the products' integral is at most the largest estimate times
// W_c; the span with the largest error is halved until the sum over the spans is within the
// tolerance. Then each span drops the terms at the end of its series that fit into an equal
// share of what is left of the tolerance (fewer terms to sum at each use). The refinement is
// bounded (kMaxChebyshevSpans spans, none narrower than a 1e-13 part of the interval) and stops
// when the point's budget is spent; it then keeps the spans it has and reports the value short
// of its accuracy.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "numerics/GaussKronrod.h"
#include "numerics/PointBudget.h"

inline constexpr int kChebyshevNodes = 20;
inline constexpr int kMaxChebyshevSpans = 256;

namespace chebyshev {

// cos(pi k (j + 1/2) / n) for the n = kChebyshevNodes nodes of the first kind (interior: the
// function is never sampled at a span's ends).
struct Table {
  double node[kChebyshevNodes];
  double cosine[kChebyshevNodes][kChebyshevNodes];  // [k][j]
  Table() {
    const double pi = std::numbers::pi;
    for (int j = 0; j < kChebyshevNodes; ++j) node[j] = std::cos(pi * (j + 0.5) / kChebyshevNodes);
    for (int k = 0; k < kChebyshevNodes; ++k)
      for (int j = 0; j < kChebyshevNodes; ++j)
        cosine[k][j] = std::cos(pi * k * (j + 0.5) / kChebyshevNodes);
  }
};
inline const Table& Nodes() {
  static const Table table;
  return table;
}

}  // namespace chebyshev

template <int N>
class ChebyshevSpans {
 public:
  using Value = std::array<double, N>;

  // Approximates f (a Value of t) over [pBreaks[0], pBreaks[nBreaks - 1]], the breaks ascending
  // (at least two), for products with factors w_c (one per component c) whose integral of |w_c|
  // over [lo, hi] is at most weight(lo, hi, c): refined until the sum over the spans of the
  // largest of a span's components' errors times that bound is within dTolerance, the worst
  // span halved first. Returns false when a bound ended the refinement (the value is then
  // reported short of its accuracy).
  template <class F, class WeightBound>
  bool Build(const double* pBreaks, int nBreaks, double dTolerance, F&& f, WeightBound&& weight) {
    m_spans.clear();
    m_lows.clear();
    m_bConverged = false;
    for (int i = 0; i + 1 < nBreaks && static_cast<int>(m_spans.size()) < kMaxChebyshevSpans; ++i)
      if (pBreaks[i + 1] > pBreaks[i])
        m_spans.push_back(Fit(pBreaks[i], pBreaks[i + 1], f, weight));
    if (m_spans.empty()) return m_bConverged = true;
    const double smallest = 1e-13 * std::fabs(pBreaks[nBreaks - 1] - pBreaks[0]);
    for (;;) {
      double error = 0.0;
      std::size_t worst = 0;
      for (std::size_t i = 0; i < m_spans.size(); ++i) {
        error += m_spans[i].error;
        if (m_spans[i].error > m_spans[worst].error) worst = i;
      }
      if (error <= dTolerance) {
        m_bConverged = true;
        // What the spans leave of the tolerance, shared out among them: each cuts the terms
        // at its end that fit into its share (fewer terms to sum at every use).
        const double share = (dTolerance - error) / static_cast<double>(m_spans.size());
        for (Span& span : m_spans) {
          double dropped[N] = {};
          while (span.nTerms > 1) {
            double worstDropped = 0.0;
            for (int c = 0; c < N; ++c)
              worstDropped =
                  std::max(worstDropped, (dropped[c] + std::fabs(span.c[span.nTerms - 1][c])) *
                                             weight(span.lo, span.hi, c));
            if (!(worstDropped <= share)) break;
            for (int c = 0; c < N; ++c) dropped[c] += std::fabs(span.c[span.nTerms - 1][c]);
            --span.nTerms;
          }
        }
        break;
      }
      const Span w = m_spans[worst];
      const double mid = 0.5 * (w.lo + w.hi);
      if (static_cast<int>(m_spans.size()) == kMaxChebyshevSpans || w.hi - w.lo < smallest ||
          !ChargePointWork(0))
        break;
      m_spans[worst] = Fit(w.lo, mid, f, weight);
      m_spans.push_back(Fit(mid, w.hi, f, weight));
    }
    std::sort(m_spans.begin(), m_spans.end(),
              [](const Span& x, const Span& y) { return x.lo < y.lo; });
    for (const Span& p : m_spans) m_lows.push_back(p.lo);
    if (!m_bConverged) ReportShortOfAccuracy();
    return m_bConverged;
  }

  // The approximation at t (inside the interval; outside it the nearest span's series).
  Value operator()(double t) const {
    Value out{};
    if (m_spans.empty()) return out;
    const auto it = std::upper_bound(m_lows.begin(), m_lows.end(), t);
    const Span& p = m_spans[it == m_lows.begin() ? 0 : (it - m_lows.begin()) - 1];
    const double x = (2.0 * t - p.lo - p.hi) / (p.hi - p.lo), x2 = 2.0 * x;
    // Clenshaw's recurrence (C. W. Clenshaw, "A note on the summation of Chebyshev series",
    // Math. Tables Aids Comput. 9 (1955) 118-120), all components together, two terms a step
    // (b and d take turns).
    double b[N] = {}, d[N] = {};
    int k = p.nTerms - 1;
    for (; k >= 2; k -= 2) {
      for (int c = 0; c < N; ++c) d[c] = p.c[k][c] + x2 * b[c] - d[c];
      for (int c = 0; c < N; ++c) b[c] = p.c[k - 1][c] + x2 * d[c] - b[c];
    }
    if (k == 1) {  // one term left: b_1 into d, b_2 into b
      for (int c = 0; c < N; ++c) {
        const double b1 = p.c[1][c] + x2 * b[c] - d[c];
        d[c] = b[c];
        b[c] = b1;
      }
    }
    for (int c = 0; c < N; ++c) out[c] = p.c[0][c] + x * b[c] - d[c];
    return out;
  }

  // A function approximated over [0, hi] only, whose components are even or odd in t (odd where
  // bit c of nOddComponents is set), at t in [-hi, hi].
  Value Reflected(double t, unsigned nOddComponents) const {
    Value v = (*this)(std::fabs(t));
    if (t < 0.0)
      for (int c = 0; c < N; ++c)
        if ((nOddComponents >> c) & 1u) v[c] = -v[c];
    return v;
  }

  // The spans' ends: Spans() + 1 ascending values.
  int Spans() const { return static_cast<int>(m_spans.size()); }
  double End(int i) const { return i < Spans() ? m_spans[i].lo : m_spans.back().hi; }
  bool Converged() const { return m_bConverged; }

 private:
  struct Span {
    double lo, hi;
    int nTerms;
    double error;  // the largest of the components' errors times its weight bound
    double c[kChebyshevNodes][N];
  };

  // The series of f on [lo, hi]: the coefficients from the values at the nodes, each
  // component's error estimated by its last three coefficients and the terms it no longer
  // needs (those whose sum is below that estimate) cut off.
  template <class F, class WeightBound>
  static Span Fit(double lo, double hi, F& f, WeightBound& weight) {
    const chebyshev::Table& table = chebyshev::Nodes();
    Span span{lo, hi, 1, 0.0, {}};
    Value values[kChebyshevNodes];
    const double centre = 0.5 * (lo + hi), half = 0.5 * (hi - lo);
    for (int j = 0; j < kChebyshevNodes; ++j) values[j] = f(centre + half * table.node[j]);
    for (int c = 0; c < N; ++c) {
      double coefficient[kChebyshevNodes];
      for (int k = 0; k < kChebyshevNodes; ++k) {
        double s = 0.0;
        for (int j = 0; j < kChebyshevNodes; ++j) s += table.cosine[k][j] * values[j][c];
        coefficient[k] = (k == 0 ? 1.0 : 2.0) / kChebyshevNodes * s;
        span.c[k][c] = coefficient[k];
      }
      const double tail = std::fabs(coefficient[kChebyshevNodes - 1]) +
                          std::fabs(coefficient[kChebyshevNodes - 2]) +
                          std::fabs(coefficient[kChebyshevNodes - 3]);
      double cut = 0.0;
      int need = kChebyshevNodes;
      while (need > 1 && cut + std::fabs(coefficient[need - 1]) <= tail)
        cut += std::fabs(coefficient[--need]);
      span.nTerms = std::max(span.nTerms, need);
      double error = (tail + cut) * weight(lo, hi, c);
      if (!std::isfinite(error)) error = std::numeric_limits<double>::infinity();
      span.error = std::max(span.error, error);
    }
    return span;
  }
  std::vector<Span> m_spans;
  std::vector<double> m_lows;
  bool m_bConverged = true;
};

// A pattern of nPoles poles magnetised with the shape a : b (k = nPoles / 2 pole pairs,
// N = sqrt((a sin k phi')^2 + (b cos k phi')^2)): where it turns and how steeply. Its
// boundaries: the breaks of PoleBoundaryBreaks for the source angle measured from phi, flanked
// at the turn's width b / (a k) (none for a = b). Turning(width): a bound of the integral of
// |k a^2 b sin(k phi') / N^3| (the derivative of b cos(k phi') / N) over an interval of that
// width: at most k max(a/b, b/a) everywhere, and 2 over each stretch of a pole pitch, where
// b cos / N runs from 1 to -1 or back.
struct PoleTurns {
  PoleTurns(double phi, int nPoles, double a, double b)
      : k(0.5 * nPoles), steepest(k * std::max(a / b, b / a)) {
    if (a != b) n = PoleBoundaryBreaks(phi, nPoles, b / (a * k), boundaries, kMaxKronrodPanels / 2);
  }
  double Turning(double width) const {
    return std::min(steepest * width, 2.0 * (k * width / std::numbers::pi + 1.0));
  }
  double k, steepest;
  double boundaries[kMaxKronrodPanels / 2];
  int n = 0;
};

// The integral over the turn -pi <= t <= pi of the products w1(t) G1(t) + w2(t) G2(t), each
// component to dTolerance: G = (G1, G2) the six geometric parts (G1 and G2 three field
// components each, the second odd in t and the others even: a ring symmetric about the plane
// through its axis and the field point at t = 0), approximated over the half turn 0 .. pi in
// spans graded towards t = 0 (a peak of width dPeakWidth) to dSpanTolerance; factors(t) gives
// (w1, w2), and weight(lo, hi, c) bounds the integral of |w| over [lo, hi] of the factor of part
// c (< 3: w1). The products are cut at the spans' ends and at the breaks pExtra[0 .. nExtra-1]
// (the pole boundaries where the factors turn), into first panels no wider than dMaxPanel.
template <class Geometric, class Factors, class WeightBound>
Vec3 IntegrateFactoredTurn(double dPeakWidth, double dSpanTolerance, double dTolerance,
                           double dMaxPanel, const double* pExtra, int nExtra,
                           Geometric&& geometric, WeightBound&& weight, Factors&& factors) {
  const double pi = std::numbers::pi;
  constexpr unsigned kTangential = (1u << 1) | (1u << 4);
  double breaks[kMaxKronrodPanels];
  int n = GradedBreaks(0.0, pi, 0.0, dPeakWidth, 0.0, nullptr, 0, breaks, kMaxKronrodPanels);
  ChebyshevSpans<6> parts;
  // A span stands for [lo, hi] and [-hi, -lo].
  parts.Build(breaks, n, dSpanTolerance, geometric,
              [&](double lo, double hi, int c) { return 2.0 * weight(lo, hi, c); });
  double cuts[kMaxKronrodPanels];
  int nCuts = 0;
  cuts[nCuts++] = 0.0;
  for (int i = 1; i < parts.Spans() && nCuts + 2 < kMaxKronrodPanels; ++i)
    cuts[nCuts++] = parts.End(i), cuts[nCuts++] = -parts.End(i);
  for (int i = 0; i < nExtra && nCuts < kMaxKronrodPanels; ++i) cuts[nCuts++] = pExtra[i];
  n = GradedBreaks(-pi, pi, 0.0, 2.0 * pi, dMaxPanel, cuts, nCuts, breaks, kMaxKronrodPanels);
  auto product = [&](double t) {
    const std::array<double, 2> w = factors(t);
    const std::array<double, 6> g = parts.Reflected(t, kTangential);
    return Vec3{w[0] * g[0] + w[1] * g[3], w[0] * g[1] + w[1] * g[4], w[0] * g[2] + w[1] * g[5]};
  };
  return AdaptiveGaussKronrod3(breaks, n, dTolerance, product).value;
}
