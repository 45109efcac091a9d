// Adaptive Gauss-Kronrod integration with an error estimate, for source integrals whose
// integrand peaks where the field point comes close to a charged face.
//
// The interval is first cut at the given break points (the angle of the field point, a pole
// boundary, the radius of the field point: where the integrand peaks or bends) and into panels
// no wider than a given width. Each panel is integrated by the 15-point Kronrod rule and its
// embedded 7-point Gauss rule; the difference of the two bounds the panel's error. While the
// bounds of all panels add up to more than the accuracy, the panel with the largest bound is
// halved (global adaptive refinement). Unlike comparing two successive
// estimates of a whole interval, this never accepts an estimate because it happens to lie near a
// starting value, and a narrow peak at a break point shows as a large difference of the two rules
// on the panel that ends there.
//
// Safety: halving stops at kMaxKronrodDepth levels of one panel and kMaxKronrodPanels panels; a
// panel whose estimate is NaN or infinite is halved first and left out when the halving stops.
// The evaluations are charged to the point's budget (ChargePointWork); when the budget refuses,
// the panels are taken as they are and nothing more is halved.
#pragma once

#include <cmath>
#include <initializer_list>
#include <utility>

#include "magnets/common/PointBudget.h"

// Largest number of halvings of a panel, and of panels of one integral.
inline constexpr int kMaxKronrodDepth = 30;
inline constexpr long kMaxKronrodPanels = 2000;
// Relative size of the rounding noise of a panel: a bound below this part of the panel's
// integral of |f| counts as met, so a request finer than the arithmetic can give ends.
inline constexpr double kKronrodRoundoff = 1e-13;

struct KronrodResult {
  double dValue = 0.0;
  long nEvaluations = 0;
  bool bConverged = true;  // false when a panel hit the depth bound or the budget
};

namespace kronrod_detail {

// Abscissae of the 15-point Kronrod rule on [-1, 1] (positive half, the centre last) and its
// weights; the 7-point Gauss rule uses every second abscissa (1, 3, 5 and the centre).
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

// Kronrod estimate of the integral of f over [a, b]; error bound |Kronrod - Gauss| in err and
// the Kronrod estimate of the integral of |f| in abs.
template <class F>
double Panel(double a, double b, F& f, double& err, double& abs) {
  const double c = 0.5 * (a + b), h = 0.5 * (b - a);
  const double fc = f(c);
  double k = kKronrodWeights[7] * fc, g = kGaussWeights[3] * fc;
  double ka = kKronrodWeights[7] * std::fabs(fc);
  for (int i = 0; i < 7; ++i) {
    const double dx = h * kNodes[i];
    const double f1 = f(c - dx), f2 = f(c + dx);
    k += kKronrodWeights[i] * (f1 + f2);
    ka += kKronrodWeights[i] * (std::fabs(f1) + std::fabs(f2));
    if (i % 2 == 1) g += kGaussWeights[i / 2] * (f1 + f2);
  }
  err = std::fabs((k - g) * h);
  abs = ka * std::fabs(h);
  return k * h;
}

}  // namespace kronrod_detail


// Integral of f over [lo, hi] to the absolute accuracy dAccuracy (f already scaled, so that the
// accuracy applies to the result). Break points outside (lo, hi) are ignored; dMaxPanel > 0 caps
// the width of the first panels (at most 32 per piece between break points).
template <class F>
KronrodResult IntegrateKronrod(double lo, double hi, double dAccuracy, double dMaxPanel,
                               std::initializer_list<double> breaks, F&& f) {
  KronrodResult out;
  if (!(hi - lo > 0.0)) return out;
  // The first panels: between sorted break points, each cut into panels of at most dMaxPanel.
  double cuts[16];
  int nCuts = 0;
  cuts[nCuts++] = lo;
  for (double b : breaks)
    if (b > lo && b < hi && nCuts < 15) cuts[nCuts++] = b;
  for (int i = 1; i < nCuts; ++i)  // insertion sort of the few break points
    for (int j = i; j > 1 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  cuts[nCuts++] = hi;

  struct Panel {
    double a, b, value, err;
    int depth;
  };
  static constexpr int kCapacity = static_cast<int>(kMaxKronrodPanels);
  // Thread-local store of the panels: field functions run on many threads at once, and the
  // store is too large for the stack of a worker thread. One store per integrand type, so an
  // integrand may itself call this function with an integrand of another type.
  static thread_local Panel panels[kCapacity];
  int n = 0;
  bool granted = true;
  double total = 0.0;  // sum of the panels' error bounds
  auto evaluate = [&](double a, double b, int depth) {
    double err = 0.0, abs = 0.0;
    const double value = kronrod_detail::Panel(a, b, f, err, abs);
    out.nEvaluations += 15;
    if (granted && !ChargePointWork(15)) granted = false;
    Panel p{a, b, value, err, depth};
    if (!(std::isfinite(value) && std::isfinite(err)))
      p.err = HUGE_VAL;  // refined first; left out at the depth bound
    else if (!(err > kKronrodRoundoff * abs))
      p.err = 0.0;  // at the rounding noise: nothing to gain by halving
    return p;
  };
  for (int i = 1; i < nCuts; ++i) {
    const double a = cuts[i - 1], b = cuts[i];
    if (!(b > a)) continue;
    long pieces = 1;
    if (dMaxPanel > 0.0) pieces = static_cast<long>(std::ceil((b - a) / dMaxPanel));
    pieces = pieces < 1 ? 1 : pieces > 32 ? 32 : pieces;
    for (long k = 0; k < pieces && n < kCapacity; ++k) {
      const double step = (b - a) / static_cast<double>(pieces);
      const double pa = a + step * static_cast<double>(k);
      const double pb = k + 1 == pieces ? b : a + step * static_cast<double>(k + 1);
      panels[n] = evaluate(pa, pb, 0);
      total += panels[n].err;
      ++n;
    }
  }
  // Halve the panel with the largest error bound until the bounds add up to the accuracy.
  while (total > dAccuracy) {
    int worst = 0;
    for (int i = 1; i < n; ++i)
      if (panels[i].err > panels[worst].err) worst = i;
    const Panel p = panels[worst];
    if (!granted || n >= kCapacity || p.depth >= kMaxKronrodDepth) {
      out.bConverged = false;
      break;
    }
    const double mid = 0.5 * (p.a + p.b);
    panels[worst] = evaluate(p.a, mid, p.depth + 1);
    panels[n] = evaluate(mid, p.b, p.depth + 1);
    ++n;
    // Recomputed, not updated: an infinite bound leaves the running sum undefined.
    total = 0.0;
    for (int i = 0; i < n; ++i) total += panels[i].err;
  }
  double sum = 0.0;
  for (int i = 0; i < n; ++i)
    if (std::isfinite(panels[i].value)) sum += panels[i].value;
  out.dValue = sum;
  return out;
}

// The sum of the integrals of f over [breaks_i, breaks_{i+1}]: the angle of a pole pattern cut at
// the field point's angle. Convenience for a whole turn: integrates over [phi - pi, phi + pi],
// where a 2 pi periodic integrand that peaks at phi has its peak at the middle break.
template <class F>
KronrodResult IntegrateTurnKronrod(double phi, double dAccuracy, double dMaxPanel, F&& f) {
  const double pi = 3.14159265358979323846;
  return IntegrateKronrod(phi - pi, phi + pi, dAccuracy, dMaxPanel, {phi}, f);
}

// The angle phi + 2 pi m that lies in [lo, lo + 2 pi).
inline double AngleFrom(double lo, double phi) {
  const double twoPi = 2.0 * 3.14159265358979323846;
  double a = std::fmod(phi - lo, twoPi);
  if (a < 0.0) a += twoPi;
  return lo + a;
}

// Superposition over the p poles of a circumferential pattern: pole k (k = 1 .. p) spans
// (k-1)*2pi/p .. k*2pi/p with centre (k-0.5)*2pi/p and sign firstSign, -firstSign, ...
// Returns  sum_k sk * Br/(4 pi) * integral over the pole of kernelSum(phi', phic) dphi', each
// pole to dAccuracy (T) by the Kronrod rule, cut at the field point's angle phi where it falls
// inside the pole (the integrand peaks there when the point is close to a charged face).
template <class KernelSum>
double IntegratePolesKronrod(int nPoles, double dRemanence, double dAccuracy, int firstSign,
                             double phi, KernelSum&& kernelSum) {
  const double pi = 3.14159265358979323846;
  if (nPoles < 1) return 0.0;
  const double pitch = 2.0 * pi / nPoles;
  const double maxPanel = pi / 4.0;
  double field = 0.0;
  double sign = firstSign < 0 ? -1.0 : 1.0;
  for (int k = 1; k <= nPoles; ++k, sign = -sign) {
    const double start = (k - 1) * pitch;
    const double centre = (k - 0.5) * pitch;
    const double scale = sign * dRemanence / (4.0 * pi);
    field += IntegrateKronrod(start, start + pitch, dAccuracy, maxPanel, {AngleFrom(start, phi)},
                              [&](double phiSrc) { return kernelSum(phiSrc, centre) * scale; })
                 .dValue;
  }
  return field;
}
