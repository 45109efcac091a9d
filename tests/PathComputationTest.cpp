// The compute skeleton: circle layouts, field frames, two or three passes, the guards of the
// field points, the worker threads (results bit-identical to one thread, the pump kept alive
// while a point runs, cancel, quit and a failing field function), with made-up fields on a test
// magnet and with every built magnet type.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "document/MessagePump.h"
#include "magnet/PointLayout.h"
#include "magnets/AlZyl/CAlZyl.h"
#include "magnets/AxZyl/CAxZyl.h"
#include "magnets/DiZyl/CDiZyl.h"
#include "magnets/DiZyl/DiZylPages.h"
#include "magnets/Halbach/CHalbach.h"
#include "magnets/LaZyl/CLaZyl.h"
#include "magnets/MuZyl/CMuZyl.h"
#include "magnets/RadZyl/CRadZyl.h"
#include "magnets/common/PathComputation.h"
#include "magnets/common/PointBudget.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderTestSupport.h"
#include "support/ScopedPump.h"
#include "support/ScriptedUi.h"
#include "support/TestMagnet.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Sets the number of worker threads for the lifetime of the object.
class ScopedThreads {
 public:
  explicit ScopedThreads(int n) : m_previous(SetComputeThreads(n)) {}
  ~ScopedThreads() { SetComputeThreads(m_previous); }

 private:
  int m_previous;
};

// A field point as a field function received it.
struct Call {
  int c;
  double r, phi, z;
  bool operator<(const Call& o) const {
    return std::tie(c, r, phi, z) < std::tie(o.c, o.r, o.phi, o.z);
  }
};

// A field function that records its calls (from any thread) and answers with `value`.
class RecordingField {
 public:
  explicit RecordingField(std::function<double(int, double, double, double)> value)
      : m_value(std::move(value)) {}
  ComponentField Function() {
    return [this](int c, double r, double phi, double z, double) {
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.insert({c, r, phi, z});
        ++m_nCalls;
      }
      return m_value(c, r, phi, z);
    };
  }
  long Calls(int c) const {
    long n = 0;
    for (const Call& k : m_calls) n += k.c == c ? 1 : 0;
    return n;
  }
  std::set<Call> m_calls;
  long m_nCalls = 0;

 private:
  std::function<double(int, double, double, double)> m_value;
  std::mutex m_mutex;
};

class Skeleton : public ::testing::Test {
 protected:
  Skeleton() : active(&doc) {
    doc.m_dAccuracy = 1e-4;
    doc.m_bIdle = 0;
  }

  // A test magnet of the type code's layout on the circle (nPathType 1) or the line (0).
  TestMagnet& Magnet(int nType, std::int32_t nPoles, std::uint32_t nPoints, int nPathType,
                     int nCsys) {
    auto* m = new TestMagnet(nType, nPoles, nPoints);
    m->m_fnTakePathSettings = [nPathType, nCsys](CMagnet& t) {
      t.m_nPathType = nPathType;
      t.m_nResultCsys = nCsys;
    };
    m->ResetResults();
    delete doc.m_pMagnet;
    doc.m_pMagnet = m;
    doc.m_nMagnetType = nType;
    return *m;
  }

  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active;
  ScriptedUi ui;
};

}  // namespace

// ---- circle layouts ----------------------------------------------------------------------------

TEST_F(Skeleton, EachCircleLayoutIntegratesItsPointsAndMirrorsTheRest) {
  struct Case {
    const char* name;
    CircleLayout layout;
    int nType;  // the test magnet's layout for the reset after a cancel
    std::int32_t p;
    std::uint32_t n;
    long size;        // F + 1
    long integrated;  // points computed per component
  };
  const Case cases[] = {
      {"per pole, mirrored", CircleLayout::kPerPoleMirrored, 2, 4, 6, 25, 7},
      {"per pole, all", CircleLayout::kPerPoleAll, 6, 4, 6, 25, 25},
      {"quarter turn", CircleLayout::kQuarterTurn, 1, 2, 5, 21, 11},
      {"whole turn", CircleLayout::kWholeTurn, 5, 0, 30, 31, 31},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TestMagnet& m = Magnet(k.nType, k.p, 1, 1, 1);
    // Each component a different function of the angle, no symmetry of its own.
    RecordingField field([](int c, double, double phi, double) {
      return (c + 1) * std::cos(phi + 0.3) + 0.1 * c + 0.05 * std::sin(3 * phi);
    });
    CircularPathJob job;
    job.layout = k.layout;
    job.nPoles = k.p;
    job.nPerPole = k.n;
    job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 12;
    job.dHeight = 1.5;
    job.dMirror[0] = -1;  // B1 mirrors with its sign changed: point d = -s * B1(e)
    ASSERT_EQ(ComputeCircularPath(m, doc, job, field.Function()), ComputeOutcome::kCompleted);
    EXPECT_EQ(m.m_nPoints, k.n);
    EXPECT_EQ(CircleFieldValues(k.layout, k.n, k.p) + 1, k.size);
    ASSERT_EQ(m.m_aResults[0].GetSize(), k.size);
    EXPECT_EQ(m.m_aResults[0][k.size - 1], 360.0);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(field.Calls(c), k.integrated) << c;
    // Integrated points hold the field at their own angle (cylindrical results, no tilt).
    const double step = 2 * kPi / static_cast<double>(k.size - 1);
    for (long j = 0; j < k.integrated; ++j)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(m.m_aResults[1 + c][j], (c + 1) * std::cos(step * j + 0.3) + 0.1 * c +
                                              0.05 * std::sin(3 * (step * j)))
            << j;
    // The rest by the mirror rule: about the pole boundaries, or the second half turn.
    const double mirror[3] = {-1, -1, 1};
    if (k.layout == CircleLayout::kPerPoleMirrored) {
      for (long k2 = 0; k2 < 6; ++k2)
        for (int c = 0; c < 3; ++c) {
          EXPECT_EQ(m.m_aResults[1 + c][7 + k2], -mirror[c] * m.m_aResults[1 + c][5 - k2]);
          EXPECT_EQ(m.m_aResults[1 + c][13 + k2], mirror[c] * m.m_aResults[1 + c][5 - k2]);
        }
    }
    if (k.layout == CircleLayout::kQuarterTurn) {
      for (long j = 0; j < 10; ++j)
        for (int c = 0; c < 3; ++c)
          EXPECT_EQ(m.m_aResults[1 + c][20 - j], -mirror[c] * m.m_aResults[1 + c][j]) << j;
    }
  }
}

TEST_F(Skeleton, QuarterTurnWithoutMirrorIntegratesTheWholeTurn) {
  TestMagnet& m = Magnet(1, 2, 1, 1, 1);
  RecordingField field([](int c, double, double phi, double) { return c + std::sin(phi); });
  CircularPathJob job;
  job.layout = CircleLayout::kQuarterTurn;
  job.bMirrorQuarterTurn = false;
  job.nPerPole = 3;
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 5;
  ASSERT_EQ(ComputeCircularPath(m, doc, job, field.Function()), ComputeOutcome::kCompleted);
  EXPECT_EQ(field.Calls(0), 13);
  for (long j = 0; j <= 12; ++j) EXPECT_EQ(m.m_aResults[1][j], std::sin(2 * kPi / 12 * j));
}

// ---- frames, passes and result coordinates ------------------------------------------------------

TEST_F(Skeleton, FieldFrameIsTurnedOnceIntoTheResultCoordinates) {
  // A uniform field along x: Cartesian (1, 0, 0.5); cylindrical at angle t (cos t, -sin t, 0.5).
  const auto cartesian = [](int c, double, double, double) {
    return c == 0 ? 1.0 : c == 1 ? 0.0 : 0.5;
  };
  const auto cylindrical = [](int c, double, double phi, double) {
    return c == 0 ? std::cos(phi) : c == 1 ? -std::sin(phi) : 0.5;
  };
  struct Case {
    FieldFrame frame;
    int nCsys;
  };
  for (bool bCircle : {true, false}) {
    for (const Case k : {Case{FieldFrame::kCartesian, 0}, Case{FieldFrame::kCartesian, 1},
                         Case{FieldFrame::kCylindrical, 0}, Case{FieldFrame::kCylindrical, 1}}) {
      SCOPED_TRACE(testing::Message() << bCircle << " frame " << static_cast<int>(k.frame)
                                      << " csys " << k.nCsys);
      TestMagnet& m = Magnet(5, 0, 1, bCircle ? 1 : 0, k.nCsys);
      RecordingField field(k.frame == FieldFrame::kCartesian
                               ? std::function<double(int, double, double, double)>(cartesian)
                               : cylindrical);
      std::vector<double> angles;
      if (bCircle) {
        CircularPathJob job;
        job.layout = CircleLayout::kWholeTurn;
        job.frame = k.frame;
        job.nPerPole = 12;
        job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 7;
        ASSERT_EQ(ComputeCircularPath(m, doc, job, field.Function()), ComputeOutcome::kCompleted);
        for (long j = 0; j <= 12; ++j) angles.push_back(2 * kPi / 12 * j);
      } else {
        // Through the axis: there the angle is the path's direction, atan(-1/2).
        StraightPathJob job;
        job.frame = k.frame;
        job.nIntervals = 4;
        job.dStart[0] = -6, job.dStart[1] = 3;
        job.dEnd[0] = 6, job.dEnd[1] = -3;
        job.dPathLength = std::hypot(12.0, 6.0);
        ASSERT_EQ(ComputeStraightPath(m, doc, job, field.Function()), ComputeOutcome::kCompleted);
        for (const StraightPathPoint& p : StraightPathPoints(job)) angles.push_back(p.phiResult);
        EXPECT_NEAR(angles[2], std::atan(-0.5), 1e-15);
      }
      for (std::size_t j = 0; j < angles.size(); ++j) {
        const double t = angles[j];
        const double b1 = k.nCsys == 0 ? 1.0 : std::cos(t);
        const double b2 = k.nCsys == 0 ? 0.0 : -std::sin(t);
        EXPECT_NEAR(m.m_aResults[1][static_cast<long>(j)], b1, 1e-15) << j;
        EXPECT_NEAR(m.m_aResults[2][static_cast<long>(j)], b2, 1e-15) << j;
        EXPECT_EQ(m.m_aResults[3][static_cast<long>(j)], 0.5);
      }
    }
  }
}

TEST_F(Skeleton, TwoPassesLeaveTheAxialComponentZeroEvenAfterTheTilts) {
  for (bool bCircle : {true, false}) {
    SCOPED_TRACE(bCircle);
    TestMagnet& m = Magnet(6, 4, 3, bCircle ? 1 : 0, 1);
    m.m_dTiltBeta = 30;  // about x: turns B2 partly into B3
    m.m_aResults[3][2] = 9;  // a value left from before must not survive
    RecordingField field([](int, double, double, double) { return 0.25; });
    ComputeOutcome outcome;
    if (bCircle) {
      CircularPathJob job;
      job.layout = CircleLayout::kPerPoleAll;
      job.nPasses = 2;
      job.nPoles = 4;
      job.nPerPole = 3;
      job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 20;
      outcome = ComputeCircularPath(m, doc, job, field.Function());
    } else {
      StraightPathJob job;
      job.nPasses = 2;
      job.nIntervals = 12;
      job.dStart[0] = 20, job.dEnd[0] = 20, job.dEnd[1] = 10;
      job.dPathLength = 10;
      outcome = ComputeStraightPath(m, doc, job, field.Function());
    }
    ASSERT_EQ(outcome, ComputeOutcome::kCompleted);
    EXPECT_EQ(field.Calls(2), 0);
    EXPECT_EQ(field.Calls(0), 13);
    const double turned = 0.25 * std::cos(kPi / 6);  // B2 after the turn about x
    for (long j = 0; j <= 12; ++j) {
      EXPECT_EQ(m.m_aResults[3][j], 0.0) << j;
      EXPECT_DOUBLE_EQ(m.m_aResults[1][j], 0.25);
      EXPECT_NEAR(m.m_aResults[2][j], turned, 1e-15);
    }
  }
}

// ---- guards -------------------------------------------------------------------------------------

TEST(PointGuards, RadiusRules) {
  struct Case {
    const char* name;
    RadiusGuard guard;
    double r;
    std::vector<double> walls;
    double want;
  };
  const double g = kWallGuard;
  const Case cases[] = {
      {"none keeps a radius on the wall", RadiusGuard::kNone, 10, {5, 10}, 10},
      {"each wall: on the outer", RadiusGuard::kEachWall, 10 - 0.5 * g, {5, 10}, 10 + 0.5 * g},
      {"each wall: off both", RadiusGuard::kEachWall, 10 - 2 * g, {5, 10}, 10 - 2 * g},
      // The inner wall moves r onto the outer one, which moves it again.
      {"each wall: in turn", RadiusGuard::kEachWall, 10 - 1.5 * g, {10 - 1.2 * g, 10},
       10 + 0.5 * g},
      {"one shift: only once", RadiusGuard::kOneShift, 10 - 1.5 * g, {10 - 1.2 * g, 10},
       10 - 0.5 * g},
      {"one shift: on the inner", RadiusGuard::kOneShift, 5, {5, 10}, 5 + g},
      {"on the axis of a solid magnet", RadiusGuard::kEachWall, 0, {0, 10}, g},
      {"negative distance counts by magnitude", RadiusGuard::kEachWall, -10, {5, 10}, -10 + g},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_DOUBLE_EQ(GuardRadius(k.guard, k.r, k.walls), k.want);
  }
}

TEST(PointGuards, BoxMovesEachCoordinateOffItsPlanes) {
  BoxGuard box;
  box.planes[0] = {-10, 0, 10};
  box.planes[2] = {4};
  double x = 4e-7, y = 3, z = 4 - 9e-7;
  EXPECT_TRUE(GuardBox(box, x, y, z));
  EXPECT_EQ(x, 4e-7 + kWallGuard);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(z, 4 - 9e-7 + kWallGuard);
  x = 5, z = 4 + 2e-6;
  EXPECT_FALSE(GuardBox(box, x, y, z));
  EXPECT_EQ(x, 5);
  EXPECT_FALSE(GuardBox(BoxGuard{}, x, y, z));
}

TEST_F(Skeleton, FieldFunctionGetsTheGuardedPointAndTheResultsKeepTheLaidOutAngle) {
  // The circle of radius 10 at the height of a face crosses the plane x = 0 at 90 and 270
  // degrees; the box guard moves those points by 1e-6 in x (and every point off z = 2).
  TestMagnet& m = Magnet(5, 0, 1, 1, 0);
  RecordingField field([](int c, double, double, double) { return c == 0 ? 1.0 : 0.0; });
  CircularPathJob job;
  job.layout = CircleLayout::kWholeTurn;
  job.frame = FieldFrame::kCartesian;
  job.nPerPole = 4;
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 10;
  job.dHeight = 2;
  job.box.planes[0] = {0};
  job.box.planes[2] = {2};
  job.radiusGuard = RadiusGuard::kOneShift;  // radii far from these walls stay
  job.wallRadii = {3, 5};
  ASSERT_EQ(ComputeCircularPath(m, doc, job, field.Function()), ComputeOutcome::kCompleted);
  std::set<double> phis;
  for (const Call& k : field.m_calls) {
    EXPECT_EQ(k.z, 2 + kWallGuard);
    phis.insert(k.phi);
  }
  EXPECT_TRUE(phis.count(0.0));
  EXPECT_TRUE(phis.count(std::atan2(10.0, 10 * std::cos(kPi / 2) + kWallGuard)));
  // Bx = 1 at every point, Cartesian results: the guard did not turn the components.
  for (long j = 0; j <= 4; ++j) EXPECT_EQ(m.m_aResults[1][j], 1.0);

  // On the straight path the guard moves the point that lies on the plane; the angle of the
  // results stays that of the point as laid out.
  StraightPathJob line;
  line.nIntervals = 2;
  line.dStart[0] = -5, line.dStart[1] = 5;
  line.dEnd[0] = 5, line.dEnd[1] = 5;
  line.box.planes[0] = {0};
  line.wallRadii = {};
  const std::vector<StraightPathPoint> points = StraightPathPoints(line);
  EXPECT_EQ(points[1].phiResult, kPi / 2);  // x = 0 exactly: the y-axis rule
  EXPECT_EQ(points[1].phi, std::atan2(5.0, kWallGuard));
  EXPECT_DOUBLE_EQ(points[1].r, std::hypot(5.0, kWallGuard));
  EXPECT_EQ(points[0].phi, points[0].phiResult);
}

// ---- threads -------------------------------------------------------------------------------------

TEST_F(Skeleton, WhileAPointRunsTheMainThreadKeepsPumping) {
  // Point 3 of the first pass waits until the pump has run twice while it runs: without the
  // keep-alive pump on the main thread it would wait for ever (bounded here so that a fault fails
  // the test instead of hanging it). One worker: the pass cannot end meanwhile.
  ScopedThreads threads(1);
  TestMagnet& m = Magnet(5, 0, 1, 1, 1);
  std::atomic<int> pumps{0};
  std::atomic<bool> bWaiting{false};
  std::atomic<int> pumpsWhileWaiting{0};
  ScopedPump pump([&] {
    ++pumps;
    if (bWaiting) ++pumpsWhileWaiting;
    return TRUE;
  });
  bool bReleased = false;
  ComponentField field = [&](int c, double, double phi, double, double) {
    if (c == 0 && std::fabs(phi - 2 * kPi / 8 * 3) < 1e-12) {
      bWaiting = true;
      for (int i = 0; i < 100000 && pumpsWhileWaiting < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      bReleased = pumpsWhileWaiting >= 2;
      bWaiting = false;
    }
    return 1.0;
  };
  CircularPathJob job;
  job.layout = CircleLayout::kWholeTurn;
  job.nPerPole = 8;
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 10;
  ASSERT_EQ(ComputeCircularPath(m, doc, job, field), ComputeOutcome::kCompleted);
  EXPECT_TRUE(bReleased);
  // One run after each pass, and at least two while point 3 was blocked.
  EXPECT_GE(pumps.load(), 3 + 2);
}

TEST_F(Skeleton, CancelDuringAPointStopsItsIntegrationInsideThePoint) {
  // Point 5 of the second pass runs an integration that only a cancel ends; the user's Cancel
  // Computation arrives through the pump the main thread runs meanwhile, and the point's work
  // budget reports it to the integration (bounded here so that a fault fails the test instead
  // of hanging it).
  ScopedThreads threads(3);
  TestMagnet& m = Magnet(5, 0, 1, 1, 1);
  std::atomic<bool> bInside{false};
  ScopedPump pump([&] {
    if (bInside) doc.OnCancelComputation();
    return TRUE;
  });
  std::atomic<bool> bStoppedByCancel{false};
  std::atomic<long> pointsAfter{0};
  ComponentField field = [&](int c, double, double phi, double, double) {
    if (bStoppedByCancel) ++pointsAfter;
    if (c == 1 && std::fabs(phi - 2 * kPi / 16 * 5) < 1e-12) {
      bInside = true;
      for (int i = 0; i < 100000 && ChargePointWork(0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      bStoppedByCancel = !ChargePointWork(0);
    }
    return 1.0;
  };
  CircularPathJob job;
  job.layout = CircleLayout::kWholeTurn;
  job.nPerPole = 16;
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 10;
  const std::size_t nMessages = ui.MessageTexts().size();
  EXPECT_EQ(ComputeCircularPath(m, doc, job, field), ComputeOutcome::kCancelled);
  EXPECT_TRUE(bStoppedByCancel);
  EXPECT_LE(pointsAfter.load(), 3);  // at most the points already running on the other workers
  EXPECT_EQ(ui.MessageTexts().size(), nMessages + 1);
  for (long j = 0; j <= 16; ++j) EXPECT_EQ(m.m_aResults[1][j], 0.0);
}

TEST_F(Skeleton, CancelAndQuitStopTheWorkersAndKeepNothing) {
  // Cancel Computation (or the application quitting) arrives through the first pump that runs
  // once the second pass has begun: a keep-alive pump during it, or the pump after it.
  for (bool bQuit : {false, true}) {
    SCOPED_TRACE(bQuit);
    ScopedThreads threads(4);
    const std::size_t nMessages = ui.MessageTexts().size();
    TestMagnet& m = Magnet(5, 0, 1, 1, 1);
    std::atomic<long> calls{0}, secondPassCalls{0}, thirdPassCalls{0};
    int nPumps = 0, nPumpAtStop = 0;
    ScopedPump pump([&] {
      ++nPumps;
      if (nPumpAtStop == 0 && secondPassCalls > 0) {
        nPumpAtStop = nPumps;
        if (!bQuit) doc.OnCancelComputation();
      }
      return bQuit && nPumpAtStop != 0 ? FALSE : TRUE;
    });
    ComponentField field = [&](int c, double, double, double, double) {
      ++calls;
      if (c == 1) ++secondPassCalls;
      if (c == 2) ++thirdPassCalls;
      return 1.0;
    };
    CircularPathJob job;
    job.layout = CircleLayout::kWholeTurn;
    job.nPerPole = 40;
    job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 10;
    const ComputeOutcome outcome = ComputeCircularPath(m, doc, job, field);
    EXPECT_EQ(outcome, bQuit ? ComputeOutcome::kQuit : ComputeOutcome::kCancelled);
    ASSERT_GT(nPumpAtStop, 0);
    EXPECT_EQ(nPumps, nPumpAtStop);  // no pump after the one that ended the run
    // The workers run ahead of the pump, but no point of the pass after the stop starts.
    EXPECT_LE(calls.load(), 2 * 41);
    EXPECT_EQ(thirdPassCalls.load(), 0);
    for (int a = 1; a <= 3; ++a)
      for (long j = 0; j <= 40; ++j) EXPECT_EQ(m.m_aResults[a][j], 0.0);
    const std::vector<CString> texts = ui.MessageTexts();
    ASSERT_EQ(texts.size(), nMessages + (bQuit ? 0 : 1));
    if (!bQuit) {
      EXPECT_EQ(texts.back(), "Attention, computation being canceld !");
    }
    doc.m_bIdle = 0;
  }
}

TEST_F(Skeleton, ALongPassPumpsAtAnIntervalAndStepsTheBarAsAShortOne) {
  // 1001 points per pass against 5: the pump runs after each pass and at the keep-alive interval,
  // not after every point; the bar moves alike.
  ScopedThreads threads(4);
  const ComponentField field = [](int c, double, double phi, double, double) { return c + phi; };
  std::vector<int> positions[2];
  long nPumps[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    const std::uint32_t n = run == 0 ? 4 : 1000;
    ProgressRecorder progress;
    TestMagnet& m = Magnet(5, 0, 1, 1, 1);
    ScopedPump pump([&] {
      ++nPumps[run];
      return TRUE;
    });
    CircularPathJob job;
    job.layout = CircleLayout::kWholeTurn;
    job.nPerPole = n;
    job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 10;
    ASSERT_EQ(ComputeCircularPath(m, doc, job, field), ComputeOutcome::kCompleted);
    positions[run] = progress.m_positions;
    for (long j = 0; j <= static_cast<long>(n); ++j)
      for (int c = 0; c < 3; ++c) ASSERT_EQ(m.m_aResults[1 + c][j], c + 2 * kPi / n * j) << j;
  }
  EXPECT_EQ(positions[1], positions[0]);
  EXPECT_GE(nPumps[0], 3);
  EXPECT_GE(nPumps[1], 3);
  EXPECT_LT(nPumps[1], 3 * 1001 / 4);
}

TEST_F(Skeleton, EveryPointOfEveryPassIsComputedOnceWhateverTheThreadsAndSizes) {
  // Many short computations one after the other, the passes' sizes and the number of workers
  // changing: a worker still leaving one pass must never take a point of the next (nor compute
  // one twice), and every point must be done before its pass's values are kept.
  TestMagnet& m = Magnet(5, 0, 1, 1, 1);
  constexpr int kMaxPoints = 64;
  for (int round = 0; round < 5000; ++round) {
    ScopedThreads threads(round % 3 == 0 ? 1 : round % 3 == 1 ? 3 : 8);
    const std::uint32_t n = 1 + static_cast<std::uint32_t>(round * 37 % (kMaxPoints - 1));
    std::atomic<int> calls[3][kMaxPoints] = {};
    const ComponentField field = [&](int c, double, double phi, double, double) {
      const long j = std::lround(phi / (2 * kPi / n));
      ++calls[c][j];
      return c + 0.5 * j;
    };
    CircularPathJob job;
    job.layout = CircleLayout::kWholeTurn;
    job.nPerPole = n;
    job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 10;
    ASSERT_EQ(ComputeCircularPath(m, doc, job, field), ComputeOutcome::kCompleted);
    for (int c = 0; c < 3; ++c) {
      for (long j = 0; j <= static_cast<long>(n); ++j) {
        ASSERT_EQ(calls[c][j].load(), 1) << "round " << round << " component " << c << " point " << j;
        ASSERT_EQ(m.m_aResults[1 + c][j], c + 0.5 * j) << "round " << round;
      }
    }
  }
}

TEST_F(Skeleton, ValuesShortOfTheirAccuracyAreCountedAndToldOnceAfterTheComputation) {
  // On the circle (N = 12 on the whole turn, three passes) component 1 reports a shortfall at
  // points 2, 5 and 7, component 2 runs out of work at point 4; on the line a cell of the stage
  // after the passes reports one too. Whatever the threads, the count is the same and is told in
  // one message after the computation; a computation in which every value reached its accuracy
  // says nothing, and a cancelled one only that it was cancelled.
  const auto pointOf = [](double phi) { return std::lround(phi / (2 * kPi / 12)); };
  const ComponentField field = [&](int c, double, double phi, double, double) {
    const long j = pointOf(phi);
    if (c == 1 && (j == 2 || j == 5 || j == 7)) ReportShortOfAccuracy();
    if (c == 2 && j == 4)
      while (ChargePointWork(kPointWorkChunk)) {
      }
    return 1.0;
  };
  CircularPathJob circle;
  circle.layout = CircleLayout::kWholeTurn;
  circle.nPerPole = 12;
  circle.dRadius[0] = circle.dRadius[1] = circle.dRadius[2] = 10;
  for (int nThreads : {1, 3, 8}) {
    SCOPED_TRACE(nThreads);
    ScopedThreads threads(nThreads);
    TestMagnet& m = Magnet(5, 0, 1, 1, 1);
    const std::size_t nMessages = ui.MessageTexts().size();
    ASSERT_EQ(ComputeCircularPath(m, doc, circle, field), ComputeOutcome::kCompleted);
    ASSERT_EQ(ui.MessageTexts().size(), nMessages + 1);
    EXPECT_EQ(ui.MessageTexts().back(),
              CString("Attention, 4 field values did not reach the requested accuracy !"));
    EXPECT_EQ(m.m_nEvaluateCalls, 1);  // the results are kept and evaluated
  }
  {
    TestMagnet& m = Magnet(5, 0, 1, 0, 1);
    StraightPathJob line;
    line.nIntervals = 3;
    line.dEnd[0] = 30;
    line.dPathLength = 30;
    line.afterPasses.nCells = 3;
    line.afterPasses.computeCell = [](long nCell) {
      if (nCell == 1) ReportShortOfAccuracy();
    };
    const std::size_t nMessages = ui.MessageTexts().size();
    const ComponentField settled = [](int, double, double, double, double) { return 1.0; };
    ASSERT_EQ(ComputeStraightPath(m, doc, line, settled), ComputeOutcome::kCompleted);
    ASSERT_EQ(ui.MessageTexts().size(), nMessages + 1);
    EXPECT_EQ(ui.MessageTexts().back(),
              CString("Attention, 1 field value did not reach the requested accuracy !"));
    line.afterPasses.nCells = 0;
    ASSERT_EQ(ComputeStraightPath(m, doc, line, settled), ComputeOutcome::kCompleted);
    EXPECT_EQ(ui.MessageTexts().size(), nMessages + 1);
  }
  {
    TestMagnet& m = Magnet(5, 0, 1, 1, 1);
    ScopedPump pump([&] {
      doc.OnCancelComputation();
      return TRUE;
    });
    const std::size_t nMessages = ui.MessageTexts().size();
    ASSERT_EQ(ComputeCircularPath(m, doc, circle, field), ComputeOutcome::kCancelled);
    ASSERT_EQ(ui.MessageTexts().size(), nMessages + 1);
    EXPECT_EQ(ui.MessageTexts().back(), CString(kComputationCancelledText));
  }
}

TEST_F(Skeleton, AFieldFunctionThatThrowsStopsTheRunOnTheMainThread) {
  ScopedThreads threads(4);
  TestMagnet& m = Magnet(5, 0, 1, 0, 1);
  const int evaluations = m.m_nEvaluateCalls;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> bOnWorker{true};
  ComponentField field = [&](int c, double, double, double z, double) {
    if (std::this_thread::get_id() == mainThread) bOnWorker = false;
    if (c == 1 && z > 4.5) throw std::runtime_error("kernel failed");
    return 1.0;
  };
  StraightPathJob job;
  job.nIntervals = 10;
  job.dStart[0] = 20;
  job.dEnd[0] = 20, job.dEnd[2] = 10;
  job.dPathLength = 10;
  EXPECT_THROW(ComputeStraightPath(m, doc, job, field), std::runtime_error);
  EXPECT_TRUE(bOnWorker);
  EXPECT_EQ(m.m_nEvaluateCalls, evaluations);
}

// Every built type computes the same bits on one worker thread as on many, on both paths and in
// both result systems.
namespace {

template <class Magnet>
void PutBuilt(CQuelix2EDoc& doc, int nPoles, bool bLinear, int nCsys) {
  Magnet& m = PutCylinder<Magnet>(
      doc, {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 10, .dHeight = 8,
            .dMeasRadius = 12, .dMeasHeight = 1, .dStartX = -20, .dStartY = 11, .dStartZ = -3,
            .dEndX = 20, .dEndY = 11, .dEndZ = 3, .nPoles = nPoles, .nPoints = 1});
  doc.m_nPathType = bLinear ? 0 : 1;
  doc.m_nResultCsys = nCsys;
  doc.m_dTiltAlpha = 10;
  doc.m_nPathPoints = bLinear ? 12 : 24;
  m.ResetResults();
}

// The bits of every result array and Fourier array of the document's magnet.
std::vector<std::uint64_t> ResultBits(const CQuelix2EDoc& doc, const CDoubleArray* pFourier) {
  std::vector<std::uint64_t> bits;
  for (int a = 0; a < CMagnet::kResultArrays; ++a)
    for (long i = 0; i < doc.m_pMagnet->m_aResults[a].GetSize(); ++i)
      bits.push_back(std::bit_cast<std::uint64_t>(doc.m_pMagnet->m_aResults[a][i]));
  for (int k = 0; k < 8; ++k)
    for (long i = 0; i < pFourier[k].GetSize(); ++i)
      bits.push_back(std::bit_cast<std::uint64_t>(pFourier[k][i]));
  return bits;
}

template <class Magnet>
void ExpectSameBitsOnAnyNumberOfThreads(int nPoles) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  doc.m_dAccuracy = 1e-5;
  for (bool bLinear : {false, true}) {
    for (int nCsys : {0, 1}) {
      SCOPED_TRACE(testing::Message() << Magnet::kTypeCode << (bLinear ? " line" : " circle")
                                      << " csys " << nCsys);
      std::vector<std::uint64_t> bits[2];
      for (int t = 0; t < 2; ++t) {
        ScopedThreads threads(t == 0 ? 1 : 8);
        PutBuilt<Magnet>(doc, nPoles, bLinear, nCsys);
        ComputeOnDocumentPath(doc);
        bits[t] = ResultBits(doc, static_cast<Magnet*>(doc.m_pMagnet)->m_aFourier);
      }
      ASSERT_GT(bits[0].size(), 100u);
      EXPECT_TRUE(bits[0] == bits[1]);
      // Not trivially equal: the magnet has a field on the path.
      const CDoubleArray& bsum = doc.m_pMagnet->m_aResults[CMagnet::kBSum];
      EXPECT_GT(bsum[3], 1e-4);
    }
  }
}

}  // namespace

TEST(ComputeThreads, EveryBuiltTypeGivesTheSameBitsOnOneThreadAndOnMany) {
  ScriptedUi ui;
  ExpectSameBitsOnAnyNumberOfThreads<CDiZyl>(2);
  ExpectSameBitsOnAnyNumberOfThreads<CMuZyl>(4);
  ExpectSameBitsOnAnyNumberOfThreads<CAxZyl>(4);
  ExpectSameBitsOnAnyNumberOfThreads<CLaZyl>(4);
  ExpectSameBitsOnAnyNumberOfThreads<CRadZyl>(4);
  ExpectSameBitsOnAnyNumberOfThreads<CHalbach>(4);
  ExpectSameBitsOnAnyNumberOfThreads<CAlZyl>(4);
  EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST(ComputeThreads, SettingAndDefault) {
  const int previous = SetComputeThreads(3);
  EXPECT_EQ(ComputeThreadCount(), 3);
  SetComputeThreads(0);
  EXPECT_GE(ComputeThreadCount(), 1);
  SetComputeThreads(-2);  // counts as the default
  EXPECT_GE(ComputeThreadCount(), 1);
  SetComputeThreads(previous);
}

// ---- the quarter-turn layout of the diametrical cylinder -------------------------------------------

TEST_F(Skeleton, QuarterTurnGraphPagesCountEveryPointOfTheTurn) {
  CDiZyl& m = PutCylinder<CDiZyl>(
      doc, {.dRemanence = 1.2, .dInnerRadius = 4, .dOuterRadius = 9, .dHeight = 6,
            .dMeasRadius = 12, .dMeasHeight = 1.5, .nPoles = 2, .nPoints = 90});
  doc.m_nPathType = 1;
  doc.m_nResultCsys = 1;
  m.ResetResults();
  ASSERT_EQ(m.m_aResults[0].GetSize(), 361);
  for (int nKind : {4, 5, 15}) EXPECT_EQ(DiZylGraphPages(m, false, nKind).nPathPoints, 361);
}

TEST_F(Skeleton, TheBarStepsAfterTheLastPassOnlyWhenTheJobSaysSo) {
  // N = 4 on the whole turn: three steps within each pass (at the points counted 1, 2, 3), one
  // after each pass, one after the evaluation: 13 steps of 5, the last passing the top of 60, so
  // the control starts over at 0; without the step after the last pass 12 steps end at 60.
  for (bool bStep : {true, false}) {
    SCOPED_TRACE(bStep);
    ProgressRecorder progress;
    TestMagnet& m = Magnet(5, 0, 1, 1, 1);
    CircularPathJob job;
    job.layout = CircleLayout::kWholeTurn;
    job.nPerPole = 4;
    job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 10;
    job.bStepAfterLastPass = bStep;
    const ComponentField field = [](int, double, double, double, double) { return 1.0; };
    ASSERT_EQ(ComputeCircularPath(m, doc, job, field), ComputeOutcome::kCompleted);
    ASSERT_FALSE(progress.m_positions.empty());
    EXPECT_EQ(*std::max_element(progress.m_positions.begin(), progress.m_positions.end()), 60);
    EXPECT_EQ(progress.m_positions.back(), bStep ? 0 : 60);
  }
}

TEST_F(Skeleton, EachCellOfTheStageAfterThePassesHasAWorkBudgetOfItsOwn) {
  // A cell whose integration never converges stops at the budget of one field point, and the
  // next cell gets a fresh one (bounded here so that a fault fails the test instead of hanging).
  TestMagnet& m = Magnet(5, 0, 1, 0, 1);
  std::vector<long> charges;
  StraightPathJob job;
  job.nIntervals = 2;
  job.dStart[0] = 20;
  job.dEnd[0] = 20, job.dEnd[2] = 10;
  job.dPathLength = 10;
  job.afterPasses.nCells = 2;
  job.afterPasses.computeCell = [&](long) {
    long n = 0;
    while (n < 10 * kMaxPointEvaluations / kPointWorkChunk && ChargePointWork(kPointWorkChunk)) ++n;
    charges.push_back(n);
  };
  const ComponentField field = [](int, double, double, double, double) { return 1.0; };
  ASSERT_EQ(ComputeStraightPath(m, doc, job, field), ComputeOutcome::kCompleted);
  ASSERT_EQ(charges.size(), 2u);
  for (long n : charges) EXPECT_EQ(n, kMaxPointEvaluations / kPointWorkChunk);
}

TEST(StraightPath, LengthOfPathsNearTheLimitsOfTheNumbers) {
  struct Path {
    double m_dStartX, m_dStartY, m_dStartZ, m_dEndX, m_dEndY, m_dEndZ;
  };
  EXPECT_EQ(StraightPathLength(Path{1, 2, 3, 4, 6, 15}), 13.0);
  EXPECT_EQ(StraightPathLength(Path{-1e200, 0, 0, 1e200, 0, 0}), 2e200);  // squares overflow
  EXPECT_DOUBLE_EQ(StraightPathLength(Path{0, 0, 0, 3e-200, 4e-200, 0}), 5e-200);  // underflow
}
