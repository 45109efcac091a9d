// The work budget of one field point: every integrator charges it, a spent budget or a cancel
// request stops the point's integrals (nested ones included) with a finite estimate.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "magnets/common/PointBudget.h"
#include "magnets/common/PoleIntegrator.h"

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

TEST(PointBudget, MidpointRuleStopsAtTheBoundWithItsLastCompleteEstimate) {
  const long bound = 20000;
  long calls = 0;
  PointScope scope(nullptr, bound);
  const AdaptiveIntegral r = AdaptiveMidpoint(0.0, 1.0, 100, 1e-12, [&](double x) {
    ++calls;
    return Restless(x);
  });
  EXPECT_FALSE(r.bConverged);
  EXPECT_TRUE(scope.Exhausted());
  EXPECT_TRUE(std::isfinite(r.dValue));
  // 100, 200, ... 6400 midpoints complete (12700 calls); the level of 12800 stops at the chunk
  // that crosses the bound, and the estimate of 6400 midpoints stays.
  EXPECT_LE(calls, bound + kPointWorkChunk);
  EXPECT_GT(calls, bound - kPointWorkChunk);
  EXPECT_EQ(r.nLastMidpoints, 6400);
  EXPECT_EQ(scope.Evaluations(), calls);
}

TEST(PointBudget, NestedIntegralsShareOneBoundForTheWholePoint) {
  // Each level alone would run to 2^16 doublings; together they stop near the point's bound.
  const long bound = 50000;
  long inner = 0;
  PointScope scope(nullptr, bound);
  const AdaptiveIntegral r = AdaptiveMidpoint(0.0, 1.0, 16, 1e-12, [&](double y) {
    return AdaptiveMidpoint(0.0, 1.0, 8, 1e-12, [&](double x) {
             ++inner;
             return Restless(x + y);
           }).dValue;
  });
  EXPECT_TRUE(scope.Exhausted());
  EXPECT_FALSE(r.bConverged);
  EXPECT_TRUE(std::isfinite(r.dValue));
  // After the bound each inner integral still completes its first estimate (8 points) until the
  // outer rule reaches its next charge, at most a chunk of outer points later.
  EXPECT_LE(inner, bound + kPointWorkChunk * 8);
}

TEST(PointBudget, GaussPanelsChargeEightEvaluationsPerPanel) {
  long calls = 0;
  PointScope scope(nullptr, kMaxPointEvaluations);
  const double v = AdaptiveGauss(0.0, 1.0, 2, 1e-10, [&](double x) {
    ++calls;
    return std::exp(x);
  });
  EXPECT_NEAR(v, std::exp(1.0) - 1.0, 1e-10);
  EXPECT_EQ(scope.Evaluations(), calls);
  PointScope tight(nullptr, 1000);
  calls = 0;
  const double w = AdaptiveGauss(0.0, 1.0, 2, 1e-14, [&](double x) {
    ++calls;
    return Restless(x);
  });
  EXPECT_TRUE(tight.Exhausted());
  EXPECT_TRUE(std::isfinite(w));
  EXPECT_LE(calls, 1000 + kPointWorkChunk);
}

TEST(PointBudget, CancelPartWayThroughOnePointStopsItsIntegralsWithinAChunk) {
  // A field function of four poles, each pole a nested integral, whose kernel asks for cancel
  // part-way through the point (as Cancel Computation sets the flag from the main thread).
  std::atomic<bool> cancel{false};
  long calls = 0, callsAtCancel = -1;
  PointScope scope(&cancel);
  const double field = IntegrateCircumferentialPoles(4, 1.2, 1e-12, 1, [&](double phiSrc, double) {
    return AdaptiveMidpoint(0.0, 1.0, 4, 1e-12, [&](double x) {
             if (++calls == 5000) {
               cancel.store(true);
               callsAtCancel = calls;
             }
             return Restless(x + phiSrc);
           }).dValue;
  });
  EXPECT_TRUE(scope.Cancelled());
  EXPECT_FALSE(scope.Exhausted());
  EXPECT_TRUE(std::isfinite(field));
  ASSERT_EQ(callsAtCancel, 5000);
  // Without cancel this point would run to the bound (millions of calls). After the request,
  // at most the chunk in progress of each level, and the first estimates of the inner integrals
  // the outer ones still start (4 points each) before their next charge.
  EXPECT_LE(calls - callsAtCancel, kPointWorkChunk * 4 + 4 * FirstPoleMidpoints(4) * 4);
}
