#include "magnets/common/DerivedResults.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "magnet/MathConstants.h"
#include "magnet/PointLayout.h"
#include "numerics/FourierTransform.h"
#include "numerics/VectorMath.h"

namespace {

constexpr double kNoComponent = 1e-12;      // a component or pair magnitude below this is 0
constexpr double kFundamentalFloor = 1e-8;  // amplitude an order needs to be the fundamental
constexpr double kDistortionFloor = 1e-10;  // root of the summed squares below this: 0 %

// Points of the per-point results a worker takes at least.
constexpr long kMinPointsPerRange = 48;

// The field angles of the pairs (first[i], second[i]) of the given magnitudes, as FieldAngle
// gives them, i < n (at most kAngleBlock): the arc cosines taken together.
constexpr std::size_t kAngleBlock = 64;
void FieldAngles(const double* first, const double* second, const double* magnitude, double* angle,
                 std::size_t n) {
  double cosine[kAngleBlock] = {};
  for (std::size_t i = 0; i < n; ++i)
    // The quotient can exceed 1 by a rounding step; acos would then give NaN. (1 where the
    // pair has no angle.)
    cosine[i] = magnitude[i] > kNoComponent ? std::clamp(first[i] / magnitude[i], -1.0, 1.0) : 1.0;
  vecmath::Acos(cosine, cosine, n);
  for (std::size_t i = 0; i < n; ++i) {
    const double psi = cosine[i] * 180.0 / kPi;
    const double sign = std::fabs(second[i]) < kNoComponent ? 0.0 : second[i];
    angle[i] = !(magnitude[i] > kNoComponent) ? CMagnet::kNoAngle : sign < 0.0 ? -psi : psi;
  }
}

// Integral and maximum of one array of values over points 0 .. n-1.
void IntegrateMagnitude(const CDoubleArray& x, const CDoubleArray& b, long n, IntegralRule rule,
                        double& integral, double& maximum) {
  integral = 0.0;
  maximum = 0.0;
  for (long z = 0; z + 1 < n; ++z) {
    const double x0 = x[z], x1 = x[z + 1];
    const double v0 = b[z], v1 = b[z + 1];
    const double area = rule == IntegralRule::kMagnitudes
                            ? SegmentArea(x0, x1, std::fabs(v0), std::fabs(v1))
                            : SegmentArea(x0, x1, v0, v1);
    integral += std::fabs(area);
    if (std::fabs(v1) > maximum) maximum = std::fabs(v1);
  }
}

// Equally spaced samples as one discrete Fourier transform. When the samples lie at x_j = j h
// and a period 2 pi / w of the base frequency w holds a whole number M of steps h, the sum of
// y_j e^(i f w x_j) over the samples is the transform of length M of the y_j folded into one
// period (sample j at j mod M; samples beyond a period add to those a period earlier, fewer
// samples than a period leave the rest 0): every order from M log M operations instead of one
// rotation per sample and order (numerics/FourierTransform.h). The four components ride in the
// four lanes of one transform, each lane on its own.

// Samples off the equal steps by at most this many rounding units of the largest abscissa, and
// a period off a whole number of steps by at most this many of it, count as equally spaced:
// the roundings of the abscissa as the computation and the files produce it.
constexpr double kSpacingUlps = 8.0;
constexpr double kPeriodUlps = 16.0;

using numerics::Lanes;

// The sums of FourierSums by one transform when the samples allow it (see above):
// sums[8 f + 2 k] and [8 f + 2 k + 1] for every order; false, nothing written, otherwise.
bool TransformSums(const std::vector<double>& x, const std::vector<double> weighted[4],
                   double dBase, std::size_t orders, double* sums) {
  const std::size_t n = x.size();
  if (n < 2 || orders == 0) return false;
  const double last = x[n - 1];
  const double h = last / static_cast<double>(n - 1);
  if (!(h > 0.0) || !std::isfinite(last) || !(dBase > 0.0) || !std::isfinite(dBase)) return false;
  const double spacing = kSpacingUlps * std::numeric_limits<double>::epsilon() * last;
  for (std::size_t j = 0; j < n; ++j)
    if (!(std::fabs(x[j] - static_cast<double>(j) * h) <= spacing)) return false;
  const double period = 2.0 * kPi / (dBase * h);  // in steps
  // At most four periods' worth of zeros beyond the samples.
  if (!(period >= 1.0 && period <= 4.0 * static_cast<double>(n))) return false;
  const double whole = std::round(period);
  if (!(std::fabs(period - whole) <= kPeriodUlps * std::numeric_limits<double>::epsilon() * period))
    return false;
  const std::size_t length = static_cast<std::size_t>(whole);
  // The plan and the room of the last length, kept on each thread: a path is evaluated again
  // and again at the same length.
  thread_local numerics::RealQuadTransform transform;
  thread_local std::vector<Lanes<4>> folded;
  if (!transform.Plan(length)) return false;
  folded.assign(length, Lanes<4>{});
  for (std::size_t j = 0; j < n; ++j)
    folded[j % length] += Lanes<4>{weighted[0][j], weighted[1][j], weighted[2][j], weighted[3][j]};
  transform.Run(folded, orders, sums);
  return true;
}

// The trapezoid sums of B cos(f w x) and B sin(f w x) over the samples x (the exact integrals
// of the straight lines between the sample values, as SegmentArea gives them), for the four
// components B1, B2, B3, Bsum and every order f = 0 .. nOrders-1; store(f, c, cos sum,
// sin sum) receives them. A segment's trapezoid shares its ends with its neighbours, so each
// sum is a weighted sum of the samples. Equally spaced samples (every path the computation
// lays out) take one transform; others, order by order, the cosines and sines of order f + 1
// from those of order f by the angle addition, one rotation per sample instead of two calls of
// the trigonometric functions.
template <class Store>
void FourierSums(const std::vector<double>& x, const CDoubleArray* aResults, double dBase,
                 long nOrders, Store store) {
  const std::size_t n = x.size();
  // weighted[c][j]: the trapezoid weight of sample j times component c there.
  std::vector<double> weighted[4];
  for (int c = 0; c < 4; ++c) {
    const CDoubleArray& b = aResults[CMagnet::kB1 + c];
    weighted[c].assign(n, 0.0);
    for (std::size_t j = 0; j + 1 < n; ++j) {
      const double half = (x[j + 1] - x[j]) / 2.0;
      weighted[c][j] += half * b[static_cast<long>(j)];
      weighted[c][j + 1] += half * b[static_cast<long>(j + 1)];
    }
  }
  const std::size_t orders = static_cast<std::size_t>(std::max(0L, nOrders));
  std::vector<double> sums(8 * orders);
  if (!TransformSums(x, weighted, dBase, orders, sums.data())) {
    const double* const columns[4] = {weighted[0].data(), weighted[1].data(), weighted[2].data(),
                                      weighted[3].data()};
    numerics::OrderSums(x.data(), n, columns, dBase, orders, sums.data());
  }
  for (std::size_t f = 0; f < orders; ++f)
    for (int k = 0; k < 4; ++k)
      store(static_cast<long>(f), k, sums[8 * f + 2 * k], sums[8 * f + 2 * k + 1]);
}

}  // namespace

double SegmentArea(double x0, double x1, double y0, double y1) {
  if (x1 == x0) return 0.0;
  const double s = (y1 - y0) / (x1 - x0);
  const double q = y1 - x1 * s;
  const double area = s * (x1 * x1) / 2.0 + q * x1 - s * (x0 * x0) / 2.0 - q * x0;
  // Over a step so short that the slope overflows, the form gives inf - inf or 0 * inf; the
  // trapezoid it equals has no quotient.
  return std::isfinite(area) ? area : (x1 - x0) * (y0 + y1) / 2.0;
}

double FieldAngle(double first, double second) {
  const double magnitude = std::sqrt(first * first + second * second);
  double angle;
  FieldAngles(&first, &second, &magnitude, &angle, 1);
  return angle;
}

void EvaluateFieldResults(CDoubleArray* aResults, long nPoints, IntegralRule rule,
                          double* pIntegral, double* pMaximum) {
  const long n = nPoints < 0 ? 0 : nPoints;
  for (int a = CMagnet::kBSum; a <= CMagnet::kB23; ++a) aResults[a].SetSize(n);
  // Each point on its own, so the points may be shared out among the computation's workers;
  // blocks of points, whose angles are taken together. The magnitude of a pair is that of its
  // plane (b3 b3 + b1 b1 is b1 b1 + b3 b3).
  // Bounds checked once (a short array is an improper argument), the blocks then on the
  // arrays' own storage.
  if (n > 0)
    for (int c = CMagnet::kB1; c <= CMagnet::kB3; ++c) static_cast<void>(aResults[c][n - 1]);
  ForEachRange(n, kMinPointsPerRange, [aResults](long begin, long end) {
    const double* b[3] = {aResults[CMagnet::kB1].GetData(), aResults[CMagnet::kB2].GetData(),
                          aResults[CMagnet::kB3].GetData()};
    double* sum = aResults[CMagnet::kBSum].GetData();
    double* plane[3] = {aResults[CMagnet::kB12].GetData(), aResults[CMagnet::kB23].GetData(),
                        aResults[CMagnet::kB13].GetData()};
    double* angle[3] = {aResults[CMagnet::kAlpha].GetData(), aResults[CMagnet::kBeta].GetData(),
                        aResults[CMagnet::kGamma].GetData()};
    for (long i = begin; i < end; ++i) {
      const double b1 = b[0][i], b2 = b[1][i], b3 = b[2][i];
      sum[i] = std::sqrt(b1 * b1 + b2 * b2 + b3 * b3);
      plane[0][i] = std::sqrt(b1 * b1 + b2 * b2);
      plane[1][i] = std::sqrt(b2 * b2 + b3 * b3);
      plane[2][i] = std::sqrt(b1 * b1 + b3 * b3);
    }
    // Alpha from (B1, B2), Beta from (B2, B3), Gamma from (B3, B1).
    for (long i = begin; i < end; i += static_cast<long>(kAngleBlock)) {
      const std::size_t count = static_cast<std::size_t>(std::min<long>(end - i, kAngleBlock));
      for (int k = 0; k < 3; ++k)
        FieldAngles(b[k] + i, b[(k + 1) % 3] + i, plane[k] + i, angle[k] + i, count);
    }
  });
  const CDoubleArray& x = aResults[CMagnet::kAbscissa];
  for (int c = 0; c < 4; ++c)
    IntegrateMagnitude(x, aResults[CMagnet::kB1 + c], n, rule, pIntegral[c], pMaximum[c]);
}

void EvaluateCircularFourier(const CDoubleArray* aResults, long nSamples, long nOrders,
                             double dPeriod, double dBase, CDoubleArray* aFourier) {
  const long orders = std::max(0L, nOrders);
  const long samples = std::max(0L, nSamples);
  for (int k = 0; k < 8; ++k) aFourier[k].SetSize(orders);
  std::vector<double> theta(static_cast<std::size_t>(samples));
  for (long j = 0; j < samples; ++j) theta[j] = kPi * aResults[CMagnet::kAbscissa][j] / 180.0;
  const double factor = 2.0 / dPeriod;
  FourierSums(theta, aResults, dBase, orders, [&](long f, int c, double re, double im) {
    aFourier[2 * c][f] = re * factor;
    aFourier[2 * c + 1][f] = im * factor;
  });
}

double HarmonicDistortion(const CDoubleArray& a, const CDoubleArray& b) {
  const long orders = std::min(a.GetSize(), b.GetSize());
  long fundamental = 0;
  for (long f = 1; f < orders; ++f) {
    if (std::sqrt(a[f] * a[f] + b[f] * b[f]) > kFundamentalFloor) {
      fundamental = f;
      break;
    }
  }
  if (orders < 1) return 0.0;
  double sum = 0.0;
  for (long f = fundamental; f < orders; ++f) sum += a[f] * a[f] + b[f] * b[f];
  if (!(std::sqrt(sum) > kDistortionFloor)) return 0.0;
  const double rest = sum - (a[fundamental] * a[fundamental] + b[fundamental] * b[fundamental]);
  // The difference of nearly equal sums can fall a rounding step below 0.
  return std::sqrt(std::max(0.0, rest)) / std::sqrt(sum) * 100.0;
}

void EvaluateLinearFourier(const CDoubleArray* aResults, long nPoints, long nOrders, double dLength,
                           CDoubleArray* aFourier, CDoubleArray* pWaveNumbers) {
  const long orders = std::max(0L, nOrders);
  const long points = std::max(0L, nPoints);
  for (int k = 0; k < 8; ++k) aFourier[k].SetSize(orders);
  if (pWaveNumbers) pWaveNumbers->SetSize(orders);
  std::vector<double> s(static_cast<std::size_t>(points));
  for (long i = 0; i < points; ++i) s[i] = aResults[CMagnet::kAbscissa][i];
  FourierSums(s, aResults, 2.0 * kPi / dLength, orders, [&](long m, int c, double re, double im) {
    aFourier[2 * c][m] = re / (2.0 * kPi);
    aFourier[2 * c + 1][m] = -im / (2.0 * kPi);
  });
  if (pWaveNumbers)
    for (long m = 0; m < orders; ++m)
      (*pWaveNumbers)[m] = 2.0 * static_cast<double>(m) * kPi / dLength;
}

void EvaluateCircularResults(CMagnet& magnet, const CircularEvaluation& circle,
                             const DerivedResultTargets& targets) {
  EvaluateFieldResults(magnet.m_aResults, static_cast<long>(circle.nPoints), circle.rule,
                       targets.pIntegral, targets.pMaximum);
  magnet.m_dPathLength = circle.dPathLength;

  const std::int64_t n = circle.nPerPole;
  const std::int64_t p = circle.nPoles;
  double period = 2.0 * kPi;  // the whole turn
  double base = 1.0;
  long samples =
      static_cast<long>(CircleFieldValues(circle.layout, circle.nPerPole, circle.nPoles) + 1);
  long orders = samples > 0 ? (samples - 1) / 2 + 1 : 0;  // 0 .. floor(F/2)
  const bool perPole =
      circle.layout == CircleLayout::kPerPoleMirrored || circle.layout == CircleLayout::kPerPoleAll;
  const bool quarterTurn = circle.layout == CircleLayout::kQuarterTurn;
  const bool cylindrical = magnet.m_nResultCsys == 1;
  if (perPole)
    orders = static_cast<long>(HighestWaveIndex(LayoutGroup::kPerPole, circle.nPerPole,
                                                circle.nPoles, magnet.m_nResultCsys) +
                               1);
  if (perPole || quarterTurn) {
    if (p == 1 && cylindrical) {
      for (int c = 0; c < 4; ++c) {
        CDoubleArray& a = targets.pFourier[2 * c];
        CDoubleArray& b = targets.pFourier[2 * c + 1];
        a.SetSize(orders);
        b.SetSize(orders);
        for (long f = 0; f < orders; ++f) a[f] = b[f] = 0.0;
        a[0] = 2.0 * magnet.m_aResults[CMagnet::kB1 + c][0];
        if (targets.pDistortion) targets.pDistortion[c] = 0.0;
      }
      return;
    }
    if (cylindrical && p > 0) {
      period = 4.0 * kPi / static_cast<double>(p);  // two pole pitches
      base = static_cast<double>(p) / 2.0;          // 2 pi / period
      if (perPole) samples = static_cast<long>(2 * n + 1);
    } else if (perPole) {
      samples = static_cast<long>(p * n + 1);
    }
  }
  EvaluateCircularFourier(magnet.m_aResults, samples, orders, period, base, targets.pFourier);
  if (targets.pDistortion)
    for (int c = 0; c < 4; ++c)
      targets.pDistortion[c] =
          HarmonicDistortion(targets.pFourier[2 * c], targets.pFourier[2 * c + 1]);
}

void EvaluateLinearResults(CMagnet& magnet, std::uint32_t nIntervals, double dPathLength,
                           IntegralRule rule, const DerivedResultTargets& targets) {
  const long points = static_cast<long>(nIntervals) + 1;
  EvaluateFieldResults(magnet.m_aResults, points, rule, targets.pIntegral, targets.pMaximum);
  magnet.m_dPathLength = dPathLength;
  const long orders =
      static_cast<long>(HighestWaveIndex(LayoutGroup::kWholePath, nIntervals, 0, 0)) + 1;
  EvaluateLinearFourier(magnet.m_aResults, points, orders, dPathLength, targets.pFourier,
                        targets.pWaveNumbers);
}

void ClearDerivedResults(const CMagnet& magnet, const TypeLayout& type,
                         const DerivedResultTargets& targets) {
  const PointLayout layout = LayoutOfMagnet(magnet, type);
  const long orders = static_cast<long>(HighestWaveIndex(layout)) + 1;
  const std::int64_t n = magnet.m_nPoints;
  const long waves = static_cast<long>(magnet.m_nPathType != 0 ? n + 1 : n / 2 + 1);
  auto zeroed = [](CDoubleArray& a, long nSize) {
    a.SetSize(nSize);
    std::fill(a.Vector().begin(), a.Vector().end(), 0.0);
  };
  std::fill(targets.pIntegral, targets.pIntegral + 4, 0.0);
  std::fill(targets.pMaximum, targets.pMaximum + 4, 0.0);
  for (int k = 0; k < 8; ++k) zeroed(targets.pFourier[k], orders);
  if (targets.pWaveNumbers) zeroed(*targets.pWaveNumbers, waves);
  if (targets.pDistortion) std::fill(targets.pDistortion, targets.pDistortion + 4, 0.0);
  if (targets.pForce) *targets.pForce = 0.0;
}
