// The shared adaptive Gauss-Kronrod rule: peaks and singularities at breakpoints resolved to the
// tolerance, NaN samples refined away or ending the refinement, and the point's budget and
// cancel flag obeyed.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "magnets/common/GaussKronrod.h"
#include "magnets/common/PointBudget.h"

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
  const Case cases[] = {
      {"narrow peak at a breakpoint", {0.0, 0.3, 1.0}, 3,
       [](double x) { return 1e-6 / ((x - 0.3) * (x - 0.3) + 1e-12); },
       std::atan(0.7 / 1e-6) + std::atan(0.3 / 1e-6)},
      {"log at the lower end", {0.0, 1.0, 0.0}, 2, [](double x) { return std::log(x); }, -1.0},
      {"pole 1e-6 beyond the upper end", {0.0, 1.0, 0.0}, 2,
       [](double x) { return 1.0 / (1.0 + 1e-6 - x); }, std::log((1.0 + 1e-6) / 1e-6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AdaptiveIntegral r = AdaptiveGaussKronrod(c.breaks, c.nBreaks, 1e-9, c.f);
    EXPECT_TRUE(r.bConverged);
    EXPECT_NEAR(r.dValue, c.exact, 1e-9);
  }
}

TEST(GaussKronrod, ASampleThatIsNotANumberIsRefinedAway) {
  // The centre of the only panel hits the bad value; the halves' nodes never do.
  const double breaks[] = {0.0, 1.0};
  const AdaptiveIntegral r = AdaptiveGaussKronrod(breaks, 2, 1e-12, [](double x) {
    return x == 0.5 ? NAN : x;
  });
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
