// The shared adaptive Gauss-Kronrod rule: peaks and singularities at breakpoints resolved to the
// tolerance, NaN samples refined away or ending the refinement, and the point's budget and
// cancel flag obeyed.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <numbers>

#include "numerics/ChebyshevSpans.h"
#include "numerics/GaussKronrod.h"
#include "numerics/KronrodIntegrator.h"
#include "numerics/PointBudget.h"

TEST(GaussKronrod, PeaksAndSingularitiesAtBreakpointsHoldTheTolerance) {
  struct Case {
    const char* name;
    double breaks[3];
    int nBreaks;
    double (*f)(double);
    double exact;
  };
  // A Lorentz peak 1e-6 wide at a breakpoint inside the interval, a logarithmic singularity at
  // an end (the rule never samples the ends), a pole just beyond an end (a point beside a wall).
  // clang-format off
  const Case cases[] = {
      {"narrow peak at a breakpoint", {0.0, 0.3, 1.0}, 3,
       [](double x) { return 1e-6 / ((x - 0.3) * (x - 0.3) + 1e-12); },
       std::atan(0.7 / 1e-6) + std::atan(0.3 / 1e-6)},
      {"log at the lower end", {0.0, 1.0, 0.0}, 2, [](double x) { return std::log(x); }, -1.0},
      {"pole 1e-6 beyond the upper end", {0.0, 1.0, 0.0}, 2,
       [](double x) { return 1.0 / (1.0 + 1e-6 - x); }, std::log((1.0 + 1e-6) / 1e-6)},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AdaptiveIntegral r = AdaptiveGaussKronrod(c.breaks, c.nBreaks, 1e-9, c.f);
    EXPECT_TRUE(r.bConverged);
    EXPECT_NEAR(r.dValue, c.exact, 1e-9);
  }
}

TEST(GaussKronrod, APeakTooNarrowForTheFirstPanelsIsFoundAtEveryTolerance) {
  // Peaks at the break point IntegrateKronrod is given (inside the interval, or beyond an end),
  // so narrow that the first panels' nodes see only their tails: at every tolerance from 1 down
  // to 1e-8 the result is within twice the tolerance, or it says it is not converged. A wall's
  // charge line seen from 1e-7 of the interval (a Lorentz peak, tail 1/x^2), an edge's (tail
  // 1/x^3, whose weight the first panels put below any tolerance), the peak of a point just
  // beyond the end.
  struct Case {
    const char* name;
    double w;     // the peak's width
    double peak;  // where it lies
    double (*f)(double x, double w);
    double (*exact)(double w);
  };
  const Case cases[] = {
      {"Lorentz peak at the lower end", 1e-7, 0.0,
       [](double x, double w) { return w / (x * x + w * w); },
       [](double w) { return std::atan(1.0 / w); }},
      {"edge peak at a break point", 3e-8, 0.4,
       [](double x, double w) {
         const double u = x - 0.4;
         return w * w / ((u * u + w * w) * std::sqrt(u * u + w * w));
       },
       [](double w) { return 0.6 / std::hypot(0.6, w) + 0.4 / std::hypot(0.4, w); }},
      {"peak just beyond the upper end", 1e-6, 1.0 + 1e-6,
       [](double x, double w) {
         const double u = 1.0 + w - x;
         return w * w / ((u * u + w * w) * std::sqrt(u * u + w * w));
       },
       [](double w) { return (1.0 + w) / std::hypot(1.0 + w, w) - 1.0 / std::sqrt(2.0); }},
  };
  for (const Case& c : cases)
    for (double tolerance : {1.0, 1e-2, 1e-4, 1e-6, 1e-8}) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << tolerance);
      const AdaptiveIntegral r = IntegrateKronrod(0.0, 1.0, tolerance, std::numbers::pi / 4,
                                                  {c.peak}, [&](double x) { return c.f(x, c.w); });
      if (r.bConverged) {
        EXPECT_NEAR(r.dValue, c.exact(c.w), 2 * tolerance);
      }
      if (tolerance <= 1e-4) {
        EXPECT_TRUE(r.bConverged);
      }
    }
}

TEST(GaussKronrod, TheCancellingPeaksOfANamedThinPartAreFoundAtEveryTolerance) {
  // The two walls of a thin ring seen from a point 1e-7 (of the interval) from one of them: peaks
  // at the break point as wide as the point is near each wall, of opposite sign, whose tails
  // cancel beyond the wall's thickness 1e-6, here at the interval's lower end (the point's angle
  // at a pole boundary). The odd pair (the tangential field) is 0 at the break point itself,
  // and its 2.4 hid from the first panels at every tolerance above 1e-5; the even one (the
  // radial field) not. With the thin part named, every tolerance from 1 down to 1e-8 is met.
  constexpr double c = 0.0, a = 1e-7, T = 1e-6, b = a + T;
  struct Case {
    const char* name;
    double (*f)(double u, double w);
    double (*primitive)(double u, double w);
  };
  const Case cases[] = {
      {"odd", [](double u, double w) { return u / (u * u + w * w); },
       [](double u, double w) { return 0.5 * std::log(u * u + w * w); }},
      {"even", [](double u, double w) { return w / (u * u + w * w); },
       [](double u, double w) { return std::atan(u / w); }},
  };
  for (const Case& k : cases) {
    const auto pair = [&](double w) { return k.primitive(1 - c, w) - k.primitive(-c, w); };
    const double exact = pair(a) - pair(b);
    for (double tolerance : {1.0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-6, 1e-8}) {
      SCOPED_TRACE(::testing::Message() << k.name << " pair at " << tolerance);
      const AdaptiveIntegral r = IntegrateKronrod(
          0.0, 1.0, tolerance, std::numbers::pi / 4, {c},
          [&](double x) { return k.f(x - c, a) - k.f(x - c, b); }, ThinPart{T, a});
      EXPECT_TRUE(r.bConverged);
      EXPECT_NEAR(r.dValue, exact, 2 * tolerance);
    }
  }
  // A part no thinner than kThinPartShare of the first panels leaves them as they were.
  double plain[kMaxKronrodPanels / 2], thick[kMaxKronrodPanels / 2];
  const int n = KronrodBreaks(0.0, 1.0, std::numbers::pi / 4, {0.37}, plain);
  ASSERT_EQ(KronrodBreaks(0.0, 1.0, std::numbers::pi / 4, {0.37}, thick, ThinPart{0.125, a}), n);
  for (int i = 0; i < n; ++i) EXPECT_EQ(thick[i], plain[i]);
}

TEST(GaussKronrod, ASampleThatIsNotANumberIsRefinedAway) {
  // The centre of the only panel hits the bad value; the halves' nodes never do.
  const double breaks[] = {0.0, 1.0};
  const AdaptiveIntegral r =
      AdaptiveGaussKronrod(breaks, 2, 1e-12, [](double x) { return x == 0.5 ? NAN : x; });
  EXPECT_TRUE(r.bConverged);
  EXPECT_NEAR(r.dValue, 0.5, 1e-12);
}

TEST(GaussKronrod, AnIntegrandThatIsNeverANumberEndsNotConverged) {
  const double breaks[] = {0.0, 1.0};
  long calls = 0;
  const AdaptiveIntegral r = AdaptiveGaussKronrod(breaks, 2, 1e-6, [&](double) {
    ++calls;
    return NAN;
  });
  EXPECT_FALSE(r.bConverged);
  EXPECT_LE(calls, 15L * 2 * kMaxKronrodPanels);
}

TEST(GaussKronrod, StopsAtThePointsBudgetAndAtACancel) {
  const double breaks[] = {0.0, 1.0};
  auto restless = [](double x) { return std::sin(1e9 * x); };
  {
    PointScope scope(nullptr, 3000);
    const AdaptiveIntegral r = AdaptiveGaussKronrod(breaks, 2, 1e-14, restless);
    EXPECT_FALSE(r.bConverged);
    EXPECT_TRUE(scope.Exhausted());
    EXPECT_TRUE(std::isfinite(r.dValue));
    EXPECT_LE(scope.Evaluations(), 3000 + 2 * 15);
  }
  {
    std::atomic<bool> cancel{false};
    PointScope scope(&cancel);
    long calls = 0, atCancel = 0;
    const AdaptiveIntegral r = AdaptiveGaussKronrod(breaks, 2, 1e-14, [&](double x) {
      if (++calls == 600) {
        cancel.store(true);
        atCancel = calls;
      }
      return restless(x);
    });
    EXPECT_FALSE(r.bConverged);
    EXPECT_TRUE(scope.Cancelled());
    EXPECT_LE(calls - atCancel, 2 * 15);
  }
}

// ---- the turn integral of sharp factors times smooth parts (ChebyshevSpans.h) --------------

namespace {

// A turning magnetisation's factors: q = A sin(k (phi + t)) / N and -d/dt of cos(...) / N,
// N = sqrt((A sin)^2 + cos^2), and six parts like a ring's (the second of each three odd in t),
// the first three peaked at t = 0 with the width w.
struct FactoredCase {
  const char* name;
  double w, A;
  int k;
  std::array<double, 2> Factors(double t) const {
    const double sn = std::sin(k * (0.3 + t)), cs = std::cos(k * (0.3 + t));
    const double n2 = A * A * sn * sn + cs * cs, n = std::sqrt(n2);
    return {A * sn / n, k * A * A * sn / (n2 * n)};
  }
  std::array<double, 6> Parts(double t) const {
    const double peak = w / (t * t + w * w), e = std::exp(std::cos(t));
    return {peak * std::cos(t), peak * std::sin(t),     std::cos(2 * t), e,
            std::sin(t) * e,    1 / (1.5 + std::cos(t))};
  }
  Vec3 Product(double t) const {
    const auto f = Factors(t);
    const auto g = Parts(t);
    return Vec3{f[0] * g[0] + f[1] * g[3], f[0] * g[1] + f[1] * g[4], f[0] * g[2] + f[1] * g[5]};
  }
  // The bounds of the factors' integrals over [lo, hi]: |q| <= 1; the second at most k A (for
  // A >= 1) and 2 over each half period.
  double Weight(double lo, double hi, int c) const {
    const double width = hi - lo;
    return c < 3 ? width : std::min(k * A * width, 2.0 * (k * width / std::numbers::pi + 1.0));
  }
  double TurnWidth() const { return 1.0 / (A * k); }
};

}  // namespace

// Against the product integrated directly by the adaptive rule, cut at the peak and at the
// turns: sharp turns (A = 37, the strongest distortion), a peak 1e-5 wide (a point beside a
// wall) and both.
TEST(FactoredTurn, MatchesTheProductIntegratedDirectly) {
  const FactoredCase cases[] = {{"sharp turns, smooth parts", 2.0, 37.0, 4},
                                {"a narrow peak, no turns", 1e-5, 1.0, 2},
                                {"turns and a peak", 1e-3, 20.0, 3}};
  for (const FactoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    double boundaries[kMaxKronrodPanels / 2];
    const int nBoundaries = c.A == 1.0 ? 0
                                       : PoleBoundaryBreaks(0.3, 2 * c.k, c.TurnWidth(), boundaries,
                                                            kMaxKronrodPanels / 2);
    PointScope scope;
    const Vec3 v = IntegrateFactoredTurn(
        c.w, 1e-8, 1e-8, std::numbers::pi / 4, boundaries, nBoundaries,
        [&](double t) { return c.Parts(t); },
        [&](double lo, double hi, int i) { return c.Weight(lo, hi, i); },
        [&](double t) { return c.Factors(t); });
    EXPECT_FALSE(scope.ShortOfAccuracy());
    double breaks[kMaxKronrodPanels];
    const int n = GradedBreaks(-std::numbers::pi, std::numbers::pi, 0.0, c.w, 0.05, boundaries,
                               nBoundaries, breaks, kMaxKronrodPanels);
    const Vec3 reference =
        AdaptiveGaussKronrod3(breaks, n, 1e-12, [&](double t) { return c.Product(t); }).value;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], reference[i], 2e-8) << i;
  }
}

// Parts that are never a number: the refinement ends at its bounds, reported short of its
// accuracy, and the point's budget bounds the work.
TEST(FactoredTurn, PartsThatAreNeverANumberEndShortOfAccuracy) {
  PointScope scope(nullptr, 200000);
  long calls = 0;
  IntegrateFactoredTurn(
      0.1, 1e-8, 1e-8, 1.0, nullptr, 0,
      [&](double) {
        ++calls;
        std::array<double, 6> v;
        v.fill(NAN);
        return v;
        // clang-format off
      },
      [](double lo, double hi, int) { return hi - lo; },
      [](double) { return std::array<double, 2>{1.0, 1.0}; });
  // clang-format on
  EXPECT_TRUE(scope.ShortOfAccuracy());
  EXPECT_LE(calls, static_cast<long>(kChebyshevNodes) * (kMaxChebyshevSpans + 8));
}
