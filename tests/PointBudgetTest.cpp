// The work budget of one field point: every integrator charges it, a spent budget or a cancel
// request stops the point's integrals (nested ones included) with a finite estimate.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "numerics/KronrodIntegrator.h"
#include "numerics/PointBudget.h"

namespace {

// An integrand whose estimates never settle at any accuracy a test asks for.
double Restless(double x) { return std::sin(1e9 * x); }

}  // namespace

TEST(PointBudget, WithoutAScopeEveryChargeIsGranted) {
  EXPECT_TRUE(ChargePointWork(1));
  EXPECT_TRUE(ChargePointWork(kMaxPointEvaluations * 10));
}

TEST(PointBudget, ScopeCountsRefusesBeyondItsBoundAndStaysRefused) {
  PointScope scope(nullptr, 1000);
  EXPECT_TRUE(ChargePointWork(600));
  EXPECT_TRUE(ChargePointWork(400));
  EXPECT_FALSE(scope.Exhausted());
  EXPECT_FALSE(ChargePointWork(1));
  EXPECT_TRUE(scope.Exhausted());
  EXPECT_FALSE(scope.Cancelled());
  EXPECT_FALSE(ChargePointWork(0));  // stays refused for the rest of the point
  EXPECT_EQ(scope.Evaluations(), 1001);
}

TEST(PointBudget, ScopesNestAndTheOuterOneReturns) {
  PointScope outer(nullptr, 100);
  {
    PointScope inner(nullptr, 10);
    EXPECT_FALSE(ChargePointWork(11));
    EXPECT_TRUE(inner.Exhausted());
  }
  EXPECT_TRUE(ChargePointWork(50));
  EXPECT_FALSE(outer.Exhausted());
  EXPECT_EQ(outer.Evaluations(), 50);
}

TEST(PointBudget, EachThreadHasItsOwnPoint) {
  PointScope here(nullptr, 0);
  bool grantedThere = false;
  long evaluationsThere = 0;
  std::thread worker([&] {
    grantedThere = ChargePointWork(5);  // no scope on this thread
    PointScope there(nullptr, 100);
    ChargePointWork(7);
    evaluationsThere = there.Evaluations();
  });
  worker.join();
  EXPECT_TRUE(grantedThere);
  EXPECT_EQ(evaluationsThere, 7);
  EXPECT_EQ(here.Evaluations(), 0);
}

TEST(PointBudget, NestedIntegralsShareOneBoundForTheWholePoint) {
  // Each level alone would refine to its panel bound; together they stop near the point's bound.
  const long bound = 50000;
  long inner = 0;
  PointScope scope(nullptr, bound);
  const AdaptiveIntegral r = IntegrateKronrod(0.0, 1.0, 1e-14, 0.0, {}, [&](double y) {
    // clang-format off
    return IntegrateKronrod(0.0, 1.0, 1e-14, 0.0, {}, [&](double x) {
             ++inner;
             return Restless(x + y);
           }).dValue;
    // clang-format on
  });
  EXPECT_TRUE(scope.Exhausted());
  EXPECT_FALSE(r.bConverged);
  EXPECT_TRUE(std::isfinite(r.dValue));
  // After the bound each inner integral still gives its first estimate (one panel of 15 points)
  // until the outer rule ends the pair of panels in progress.
  EXPECT_LE(inner, bound + 3 * 15 * 15);
}

TEST(PointBudget, CancelPartWayThroughOnePointStopsItWithinAPanelHoweverManyPoles) {
  // A field function of p poles, each pole a nested integral, whose kernel asks for cancel
  // part-way through the point (as Cancel Computation sets the flag from the main thread).
  for (int nPoles : {4, 1'000'000}) {
    SCOPED_TRACE(nPoles);
    std::atomic<bool> cancel{false};
    long calls = 0, callsAtCancel = -1;
    PointScope scope(&cancel);
    const double field =
        IntegratePolesKronrod(nPoles, 1.2, 1e-12, 1, 0.3, [&](double phiSrc, double) {
          // clang-format off
          return IntegrateKronrod(0.0, 1.0, 1e-12, 0.0, {}, [&](double x) {
                   if (++calls == 5000) {
                     cancel.store(true);
                     callsAtCancel = calls;
                   }
                   return Restless(x + phiSrc);
                 }).dValue;
          // clang-format on
        });
    EXPECT_TRUE(scope.Cancelled());
    EXPECT_FALSE(scope.Exhausted());
    EXPECT_TRUE(std::isfinite(field));
    ASSERT_EQ(callsAtCancel, 5000);
    // Without cancel this point would run to the bound (millions of calls). After the request
    // only the rest of the pair of inner panels in progress (a halving estimates both halves):
    // the inner integrals of the outer panel's other nodes, the outer panels still to come and
    // the poles still to come start none.
    EXPECT_LE(calls - callsAtCancel, 2 * 15);
  }
}

TEST(PointBudget, PointCancelledAnswersForTheFlagOfThisThreadsPoint) {
  EXPECT_FALSE(PointCancelled());  // no point on this thread
  std::atomic<bool> cancel{false};
  {
    PointScope unflagged;  // a point without a cancel flag is never cancelled
    EXPECT_FALSE(PointCancelled());
  }
  PointScope scope(&cancel);
  EXPECT_FALSE(PointCancelled());
  bool cancelledThere = true;
  std::thread other([&] { cancelledThere = PointCancelled(); });  // no point there
  cancel.store(true);
  other.join();
  EXPECT_FALSE(cancelledThere);
  EXPECT_TRUE(PointCancelled());
  EXPECT_TRUE(scope.Cancelled());
  // The integrals of the point stop as well, and it stays cancelled.
  EXPECT_FALSE(ChargePointWork(0));
  cancel.store(false);
  EXPECT_TRUE(PointCancelled());
}

TEST(PointBudget, AValueIsShortOfItsAccuracyWhenItsWorkRanOutOrAShortfallWasReported) {
  ReportShortOfAccuracy();  // without a scope: nothing to mark, nothing breaks
  EXPECT_FALSE(PointShortOfAccuracy());
  {
    PointScope scope;
    EXPECT_FALSE(PointShortOfAccuracy());
    ReportShortOfAccuracy();  // a series stopped at its cap
    EXPECT_TRUE(scope.ShortOfAccuracy());
    EXPECT_TRUE(PointShortOfAccuracy());
    EXPECT_FALSE(scope.Exhausted());
  }
  {
    PointScope scope(nullptr, 10);
    EXPECT_FALSE(ChargePointWork(11));  // the work bound
    EXPECT_TRUE(PointShortOfAccuracy());
  }
  {
    // A nested value that fell short leaves the value that uses it short.
    PointScope outer;
    // clang-format off
    { PointScope inner(nullptr, 10); ChargePointWork(11); }
    EXPECT_TRUE(outer.ShortOfAccuracy());
    // clang-format on
    EXPECT_FALSE(outer.Exhausted());
  }
}

TEST(PointBudget, AnIntegralThatEndsAtItsOwnBoundReportsTheShortfall) {
  // The panel bound of the adaptive rule, far below the point's work bound; a settled integral
  // of the same rule reports nothing.
  {
    PointScope scope;
    const AdaptiveIntegral settled =
        IntegrateKronrod(0.0, 1.0, 1e-10, 0.0, {}, [](double x) { return std::exp(x); });
    EXPECT_TRUE(settled.bConverged);
    EXPECT_FALSE(scope.ShortOfAccuracy());
    const AdaptiveIntegral restless = IntegrateKronrod(0.0, 1.0, 1e-12, 0.0, {}, Restless);
    EXPECT_FALSE(restless.bConverged);
    EXPECT_TRUE(std::isfinite(restless.dValue));
    EXPECT_FALSE(scope.Exhausted());
    EXPECT_TRUE(scope.ShortOfAccuracy());
  }
}
