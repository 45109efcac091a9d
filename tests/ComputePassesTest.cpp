// The compute skeleton's worker threads and passes: results bit-identical to one thread, the
// pump kept alive while a point runs, cancel, quit and a failing field function, every point of
// every pass computed once, the progress bar measuring the work done, and the stage after the
// passes on the workers; with made-up fields on a test magnet and with every built magnet type.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CForceDiscretDlg.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/common/PathComputation.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "numerics/PointBudget.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderTestSupport.h"
#include "support/ExampleMagnets.h"
#include "support/LargestMagnets.h"
#include "support/MachineTestSupport.h"
#include "support/RegisteredTypes.h"
#include "support/ScopedPump.h"
#include "support/ScriptedUi.h"
#include "support/SkeletonTest.h"
#include "support/TestMagnet.h"
#include "support/TestMath.h"

namespace {

// A test magnet whose circular computation is the skeleton's with `field`, so that it runs
// through Start Computation as a magnet type's does; keeps the outcome.
class SkeletonRunMagnet : public TestMagnet {
 public:
  using TestMagnet::TestMagnet;
  void ComputeCircular() override { outcome = ComputeCircularPath(*this, *pDoc, job, field); }
  CQuelix2EDoc* pDoc = nullptr;
  CircularPathJob job;
  ComponentField field;
  ComputeOutcome outcome = ComputeOutcome::kCompleted;
};

}  // namespace

// ---- threads
// -------------------------------------------------------------------------------------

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

TEST_F(Skeleton, WhilePointsStopAfterACancelTheWindowAnswersAndNoCommandMayStart) {
  // A point that stops only once the pump has run four times after the cancel: meanwhile the
  // pump runs on at its interval, each time with the computation still counted as running (so
  // that New, Open, a second Start Computation ... stay refused), and Start Computation returns
  // once the point has stopped, idle. The application quitting meanwhile ends the run as a
  // quit: no more pumps (in the 0.3 s the point then takes to stop), no message.
  for (bool bQuit : {false, true}) {
    SCOPED_TRACE(bQuit);
    ScopedThreads threads(2);
    const std::size_t nMessages = ui.MessageTexts().size();
    doc.m_bIdle = 1;
    doc.m_nPathType = 1;
    SkeletonRunMagnet& m = Magnet<SkeletonRunMagnet>(5, 0, 1, 1, 1);
    std::atomic<bool> bInside{false}, bStopped{false};
    bool bCancelled = false;
    std::atomic<int> nPumpsWhileStopping{0};
    int nNotRunningSeen = 0;
    ScopedPump pump([&]() -> BOOL {
      if (!bCancelled) {
        if (bInside) doc.OnCancelComputation(), bCancelled = true;
        return TRUE;
      }
      ++nPumpsWhileStopping;
      nNotRunningSeen += doc.ComputationRunning() ? 0 : 1;
      return bQuit ? FALSE : TRUE;
    });
    m.field = [&](int c, double, double phi, double, double) {
      if (c == 0 && std::fabs(phi - 2 * kPi / 8 * 3) < 1e-12) {
        bInside = true;
        // (Bounded, so that a cancel that never comes or a pump that stops fails the test
        // instead of hanging it.)
        for (int i = 0; i < 20000 && ChargePointWork(0); ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (bQuit) {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
        } else {
          for (int i = 0; i < 20000 && nPumpsWhileStopping < 4; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        bStopped = true;
      }
      return 1.0;
    };
    m.pDoc = &doc;
    m.job.layout = CircleLayout::kWholeTurn;
    m.job.nPerPole = 8;
    m.job.dRadius[0] = m.job.dRadius[1] = m.job.dRadius[2] = 10;
    doc.OnStartComputation();
    EXPECT_TRUE(bStopped);
    EXPECT_EQ(m.outcome, bQuit ? ComputeOutcome::kQuit : ComputeOutcome::kCancelled);
    EXPECT_EQ(nNotRunningSeen, 0);
    EXPECT_FALSE(doc.ComputationRunning());
    if (bQuit)
      EXPECT_EQ(nPumpsWhileStopping, 1);
    else
      EXPECT_GE(nPumpsWhileStopping, 4);
    EXPECT_EQ(doc.m_bIdle, 1);
    EXPECT_EQ(ui.MessageTexts().size(), nMessages + (bQuit ? 0 : 1));
    for (long j = 0; j <= 8; ++j) EXPECT_EQ(m.m_aResults[1][j], 0.0);
    doc.m_bIdle = 0;
  }
}

TEST_F(Skeleton, CancelReturnsWithinASecondAtTheLargestCountsOfEveryDialog) {
  // Every type on each path at the most poles, segments, blocks and force divisions its dialogs
  // accept (type 8 on the line: a million poles, whose points take seconds each), cancelled at
  // the first run of the pump: Start Computation returns within a second's work of the cancel,
  // the window's pump never waits longer, and nothing of the run is kept. The work is the
  // processor time of the thread that works most, which is the time on the wall where each
  // thread has a core, and which a loaded machine does not stretch. (The figures on the wall:
  // bench/CancelLatencyBench.)
  ScopedThreads threads(2);
  const std::vector<largest_magnets::Row> rows = largest_magnets::Rows();
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      registered_types::CodesOf(rows, &largest_magnets::Row::nType)));
  for (const largest_magnets::Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "type " << row.nType << ", " << row.configuration
                                    << (row.nPathType != 0 ? ", circle" : ", line"));
    doc.m_bIdle = 1;
    largest_magnets::PutRow(doc, row, 1e-6);
    const std::size_t nMessages = ui.MessageTexts().size();
    const largest_magnets::CancelTiming t = largest_magnets::StartAndCancel(doc, 0.0);
    ASSERT_TRUE(t.bCancelled);
    EXPECT_LE(t.dLatencyWork, 1.0);
    EXPECT_LE(t.dLongestGapWork, 1.0);
    ASSERT_EQ(ui.MessageTexts().size(), nMessages + 1);
    EXPECT_EQ(ui.MessageTexts().back(), CString(kComputationCancelledText));
    for (int a = CMagnet::kB1; a <= CMagnet::kB3; ++a)
      for (long i = 0; i < doc.m_pMagnet->m_aResults[a].GetSize(); ++i)
        ASSERT_EQ(doc.m_pMagnet->m_aResults[a][i], 0.0);
  }
  doc.m_bIdle = 0;
}

TEST_F(Skeleton, ALongPassPumpsAtAnIntervalAndFillsTheBarAsAShortOne) {
  // 1001 points per pass against 5: the pump runs after each pass and at the keep-alive interval,
  // not after every point; the bar rises to its end in both.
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
  for (const std::vector<int>& p : positions) {
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.back(), 60);
  }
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
        ASSERT_EQ(calls[c][j].load(), 1)
            << "round " << round << " component " << c << " point " << j;
        ASSERT_EQ(m.m_aResults[1 + c][j], c + 0.5 * j) << "round " << round;
      }
    }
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
  // clang-format off
  Magnet& m = PutCylinder<Magnet>(
      doc, {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 10, .dHeight = 8,
            .dMeasRadius = 12, .dMeasHeight = 1, .dStartX = -20, .dStartY = 11, .dStartZ = -3,
            .dEndX = 20, .dEndY = 11, .dEndZ = 3, .nPoles = nPoles, .nPoints = 1});
  // clang-format on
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
      SCOPED_TRACE(testing::Message()
                   << Magnet::kTypeCode << (bLinear ? " line" : " circle") << " csys " << nCsys);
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

// ---- the progress bar and the stage after the passes
// ---------------------------------------------

TEST_F(Skeleton, TheBarMeasuresTheWorkDoneWhateverItsPassesAndStage) {
  // The work of each shape of computation, counted where it is done: a point's field in one
  // component pass a share of it (a third, or a half with two passes), in a vector field's first
  // pass all of it, a cell of the stage its own weight. The bar, as the pump shows it, is never
  // ahead of the work done and never behind the work done at the pump before; it never goes back
  // and is full when the window closes, and at the last run of the pump before that. Within a
  // pass the pump runs every kPumpInterval: a task that begins once a fifth of the work has been
  // done since the last run of the pump waits for the next (one worker: the pass cannot end
  // meanwhile), so that the pump sees the bar while the passes run however busy the machine is.
  struct Case {
    const char* name;
    bool bCircle;  // the circle of one mirrored pole pitch, else a line
    int nPasses;
    bool bVector;
    long nCells;
    double dCellWork;
  };
  const Case cases[] = {
      {"three component passes", false, 3, false, 0, 0},
      {"two component passes", false, 2, false, 0, 0},
      {"a vector field", false, 3, true, 0, 0},
      {"component passes, cells", false, 3, false, 12, 2.0},
      {"a vector field, heavy cells", false, 3, true, 4, 300.0},
      {"a vector field on a mirrored circle, light cells", true, 3, true, 40, 0.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScopedThreads threads(1);
    const long nPoints = 41;
    const double total = static_cast<double>(nPoints) + static_cast<double>(k.nCells) * k.dCellWork;
    std::mutex mutex;
    std::condition_variable pumped;
    double work = 0.0;            // done so far, as counted by the tasks as they end
    double returned = 0.0;        // done by the tasks before the one running (they have returned)
    double returnedAtPump = 0.0;  // `returned` at the last run of the pump
    long nPumps = 0;
    bool bPumpMissed = false;  // a task waited in vain (bounded, so that a fault fails the test)
    const auto did = [&](double w) {
      std::unique_lock<std::mutex> lock(mutex);
      returned = work;
      if (!bPumpMissed && returned - returnedAtPump >= total / 5) {
        const long seen = nPumps;
        bPumpMissed =
            !pumped.wait_for(lock, std::chrono::seconds(20), [&] { return nPumps != seen; });
      }
      work += w;
    };
    const ComponentField field = [&](int, double, double, double, double) {
      did(1.0 / k.nPasses);
      return 1.0;
    };
    const VectorField vector = [&](double, double, double, double, double b[3]) {
      did(1.0);
      b[0] = b[1] = b[2] = 1.0;
    };
    CellStage stage;
    stage.nCells = k.nCells;
    stage.dCellWork = k.dCellWork;
    stage.cellValue = [&](long) {
      did(k.dCellWork);
      return 1.0;
    };
    ProgressRecorder progress;
    std::vector<int> shown;  // the bar at each run of the pump
    ScopedPump pump([&] {
      const int upper = progress.m_nUpper;
      const int pos = progress.m_positions.back();
      {
        std::lock_guard<std::mutex> lock(mutex);
        // (A task counts its work before the pass counts the task done, so the work the pass has
        // counted lies between `returned` and `work`.)
        EXPECT_LE(pos, upper * work / total + 1e-6) << "ahead of the work";
        EXPECT_GE(pos, std::floor(upper * returnedAtPump / total)) << "behind the work";
        returnedAtPump = returned;
        ++nPumps;
      }
      pumped.notify_all();
      shown.push_back(pos);
      return TRUE;
    });
    ComputeOutcome outcome;
    if (k.bCircle) {
      TestMagnet& m = Magnet(2, 2, 1, 1, 1);
      CircularPathJob job;
      job.nPoles = 2, job.nPerPole = nPoints - 1;
      job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 10;
      job.nPasses = k.nPasses;
      job.afterPasses = stage;
      job.nProgressUpper = 80;
      if (k.bVector) job.vectorField = vector;
      outcome = ComputeCircularPath(m, doc, job, field);
    } else {
      TestMagnet& m = Magnet(5, 0, 1, 0, 1);
      StraightPathJob job;
      job.nIntervals = nPoints - 1;
      job.dStart[0] = 20;
      job.dEnd[0] = 20, job.dEnd[2] = 10;
      job.dPathLength = 10;
      job.nPasses = k.nPasses;
      job.afterPasses = stage;
      if (k.bVector) job.vectorField = vector;
      outcome = ComputeStraightPath(m, doc, job, field);
    }
    ASSERT_EQ(outcome, ComputeOutcome::kCompleted);
    EXPECT_FALSE(bPumpMissed);
    EXPECT_NEAR(work, total, 1e-9 * total);
    EXPECT_EQ(progress.m_nUpper, k.bCircle ? 80 : 60);
    EXPECT_TRUE(std::is_sorted(progress.m_positions.begin(), progress.m_positions.end()));
    EXPECT_EQ(progress.m_positions.back(), progress.m_nUpper);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), progress.m_nUpper);
    // The bar moves while a pass runs, not only at its end.
    EXPECT_GE(std::set<int>(shown.begin(), shown.end()).size(), 3u);
  }
}

namespace {

// Every type on each of its paths in each kind of computation it has: the three components at
// once or one by one, two passes (the 2D machines, with their motor page on the circle), the
// force stages of the plates and the counter-magnet, the mirrored circles; small magnets.
std::vector<largest_magnets::Row> EveryKindOfComputation() {
  using example_magnets::EightBlockKit;
  using example_magnets::Machine2D;
  using example_magnets::Ring;
  using example_magnets::Segments;
  using example_magnets::Sensor;
  using example_magnets::With;
  using largest_magnets::Cuboid;
  std::vector<largest_magnets::Row> rows;
  const auto both = [&rows](int nType, const char* config, std::function<CMagnet*()> make) {
    rows.push_back({nType, config, 1, make});
    rows.push_back({nType, config, 0, make});
  };
  const auto motor = [](auto* m) {
    SetMotorData(*m);
    return m;
  };
  const auto segmentedCuboid = [](int nPlates) {
    return With(Cuboid<CCubSeg>(3), [nPlates](CCubSeg& m) {
      m.m_bPlateTop = nPlates > 0 ? 1 : 0;
      m.m_bPlateBottom = nPlates > 1 ? 1 : 0;
      for (int i = 1; i <= 3; ++i)
        m.m_aPoleStart[i] = -20.0 + 5.0 * (i - 1), m.m_aPoleEnd[i] = -16.0 + 5.0 * (i - 1);
    });
  };
  both(1, "diametrical ring", [] { return Ring<CDiZyl>(2); });
  both(2, "4 poles", [] { return Ring<CMuZyl>(4); });
  both(3, "4 poles", [] { return Ring<CAxZyl>(4); });
  both(3, "top plate", [] {
    return With(Ring<CAxZyl>(4), [](CAxZyl& m) { m.m_bPlateTop = 1, m.m_dPlateDistance = 2; });
  });
  both(3, "counter-magnet", [] {
    return With(Ring<CAxZyl>(4),
                [](CAxZyl& m) { m.m_bBearingBottom = 1, m.m_dMutualDistance = 2; });
  });
  both(4, "distortion 0.5",
       [] { return With(Ring<CLaZyl>(4), [](CLaZyl& m) { m.m_dDistortion = 0.5; }); });
  both(5, "4 poles", [] {
    return With(Cuboid<CLinSys>(4), [](CLinSys& m) { m.m_bPlateTop = m.m_bPlateBottom = 0; });
  });
  both(5, "top plate",
       [] { return With(Cuboid<CLinSys>(4), [](CLinSys& m) { m.m_bPlateBottom = 0; }); });
  both(5, "two plates", [] { return Cuboid<CLinSys>(4); });
  both(5, "bow-shaped", [] {
    return With(Cuboid<CLinSys>(4), [](CLinSys& m) {
      m.m_bPlateTop = m.m_bPlateBottom = 0, m.m_bBowShaped = 1, m.m_dDeformation = 0.5;
    });
  });
  both(6, "motor", [=] { return motor(Machine2D<CMu2D>(4)); });
  both(7, "motor", [=] { return motor(Machine2D<CRad2D>(4)); });
  both(8, "4 poles", [] { return Ring<CRadZyl>(4); });
  both(9, "continuous", [] {
    return With(Ring<CHalbach>(4),
                [](CHalbach& m) { m.m_bSegmented = 0, m.m_dSegmentsPerPole = 0; });
  });
  both(9, "4 segments per pole", [] {
    return With(Ring<CHalbach>(4),
                [](CHalbach& m) { m.m_bSegmented = 1, m.m_dSegmentsPerPole = 4; });
  });
  both(10, "4 segments", [] { return Segments<CAxSeg>(4); });
  both(10, "top plate", [] {
    return With(Segments<CAxSeg>(4), [](CAxSeg& m) { m.m_bPlateTop = 1, m.m_dPlateDistance = 2; });
  });
  rows.push_back({10, "two plates", 0, [] {
                    return With(Segments<CAxSeg>(4), [](CAxSeg& m) {
                      m.m_bPlateTop = m.m_bPlateBottom = 1, m.m_dPlateDistance = 2.5;
                    });
                  }});
  both(11, "3 segments", [=] { return segmentedCuboid(0); });
  both(11, "top plate", [=] { return segmentedCuboid(1); });
  both(11, "two plates", [=] { return segmentedCuboid(2); });
  both(12, "4 segments", [] { return Segments<CRadSeg>(4); });
  both(13, "distortion 0.5",
       [] { return With(Ring<CAlZyl>(4), [](CAlZyl& m) { m.m_dDistortion = 0.5; }); });
  both(14, "four recesses", [] { return Sensor<CSensDi>(true); });
  both(15, "four recesses", [] { return Sensor<CSensAx>(true); });
  both(16, "four recesses", [] { return Sensor<CSensAl>(true); });
  both(17, "4 segments", [] { return Segments<CMSeg>(4); });
  both(18, "8 blocks", [] { return EightBlockKit(); });
  return rows;
}

}  // namespace

TEST_F(Skeleton, EveryTypeAndKindOfComputationEndsWithTheBarFull) {
  // Start Computation of every type and kind of computation: the bar never goes back, and the
  // last position the window shows, at the last run of the pump before it closes and as it
  // closes, is the end of the bar. (A vector field's three equal passes left it at a third.)
  ScopedThreads threads(2);
  const std::vector<largest_magnets::Row> rows = EveryKindOfComputation();
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      registered_types::CodesOf(rows, &largest_magnets::Row::nType)));
  for (const largest_magnets::Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "type " << row.nType << ", " << row.configuration
                                    << (row.nPathType != 0 ? ", circle" : ", line"));
    doc.m_bIdle = 1;
    largest_magnets::PutRow(doc, row, 1e-4);
    doc.m_nForceDivR = doc.m_nForceDivPhi = CForceDiscretDlg::kMinDivisions;
    ProgressRecorder progress;
    int nShownAtLastPump = -1;
    ScopedPump pump([&] {
      if (progress.m_pOpen != nullptr) nShownAtLastPump = progress.m_positions.back();
      return TRUE;
    });
    doc.OnStartComputation();
    ASSERT_EQ(progress.m_nOpened, 1);
    EXPECT_EQ(progress.m_nClosed, 1);
    double sum = 0.0;  // computed, not refused or cancelled
    for (int c = CMagnet::kB1; c <= CMagnet::kB3; ++c)
      for (long i = 0; i < doc.m_pMagnet->m_aResults[c].GetSize(); ++i)
        sum += std::fabs(doc.m_pMagnet->m_aResults[c][i]);
    EXPECT_GT(sum, 0.0);
    const std::vector<int>& shown = progress.m_positions;
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), progress.m_nUpper);
    EXPECT_EQ(nShownAtLastPump, progress.m_nUpper);
  }
}

TEST_F(Skeleton, AVectorFieldsLaterPassesPumpAndCancelAsComputedOnes) {
  // The three components at once are all computed in the first pass; the later passes compute
  // nothing, yet the pump after each pass and a cancel seen there are those of a job that
  // computes every component in its own pass, on one worker and on several. The bar measures
  // the work: the vector field's is full after its first pass, the other's stands at the
  // passes done. The pump runs also while a pass computes, as often as the pass takes
  // kPumpInterval (on a busy machine, where the workers wait for a core, in any pass): only
  // the pumps after the passes are counted, each the first that finds the bar at the end of
  // the next pass (a pump within a pass finds it short of there, as not every point is done).
  const ComponentField field = [](int c, double, double phi, double, double) { return c + phi; };
  const VectorField vector = [](double, double phi, double, double, double b[3]) {
    for (int c = 0; c < 3; ++c) b[c] = c + phi;
  };
  for (int nThreads : {1, 3}) {
    for (long nCancelAtPump : {0L, 2L}) {
      SCOPED_TRACE(testing::Message() << nThreads << " threads, cancel at pump " << nCancelAtPump);
      ScopedThreads threads(nThreads);
      std::vector<int> positions[2];
      long nPumps[2] = {0, 0};  // after a pass
      // Where the bar stands after each pass.
      const int passEnds[2][3] = {{20, 40, 60}, {60, 60, 60}};
      ComputeOutcome outcome[2];
      for (int run = 0; run < 2; ++run) {
        ProgressRecorder progress;
        TestMagnet& m = Magnet(5, 0, 1, 1, 1);
        ScopedPump pump([&] {
          const int nShown = progress.m_positions.empty() ? 0 : progress.m_positions.back();
          if (nPumps[run] < 3 && nShown == passEnds[run][nPumps[run]] &&
              ++nPumps[run] == nCancelAtPump)
            doc.OnCancelComputation();
          return TRUE;
        });
        CircularPathJob job;
        job.layout = CircleLayout::kWholeTurn;
        job.nPerPole = 8;
        job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 10;
        if (run == 1) job.vectorField = vector;
        doc.m_bIdle = 0;
        outcome[run] = ComputeCircularPath(m, doc, job, field);
        positions[run] = progress.m_positions;
        if (outcome[run] == ComputeOutcome::kCompleted) {
          for (long j = 0; j <= 8; ++j)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(m.m_aResults[1 + c][j], c + 2 * kPi / 8 * j);
        }
      }
      EXPECT_EQ(outcome[0],
                nCancelAtPump == 0 ? ComputeOutcome::kCompleted : ComputeOutcome::kCancelled);
      EXPECT_EQ(outcome[1], outcome[0]);
      EXPECT_EQ(positions[0].back(), nCancelAtPump == 0 ? 60 : 40);
      EXPECT_EQ(positions[1].back(), 60);
      EXPECT_EQ(nPumps[0], nCancelAtPump == 0 ? 3 : nCancelAtPump);
      EXPECT_EQ(nPumps[1], nPumps[0]);
    }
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
  job.afterPasses.cellValue = [](long) {
    long n = 0;
    while (n < 10 * kMaxPointEvaluations / kPointWorkChunk && ChargePointWork(kPointWorkChunk)) ++n;
    return static_cast<double>(n);
  };
  double sum = 0.0;
  job.afterPasses.takeSum = [&](double dSum) { sum = dSum; };
  const ComponentField field = [](int, double, double, double, double) { return 1.0; };
  ASSERT_EQ(ComputeStraightPath(m, doc, job, field), ComputeOutcome::kCompleted);
  EXPECT_EQ(sum, 2.0 * (kMaxPointEvaluations / kPointWorkChunk));
}

TEST_F(Skeleton, TheCellsOfTheStageRunOnTheWorkersAndSumInTheirOrder) {
  // Cells of very different sizes: their sum in the order of the cells has the same bits on one
  // thread and on four, and more than one thread takes cells; the sum arrives once, after all.
  // On four threads the first cell waits until another thread has taken a cell (bounded, so
  // that a stage kept to one thread fails the test instead of hanging it), so that however busy
  // the machine no thread takes every cell before the others have woken.
  TestMagnet& m = Magnet(5, 0, 1, 0, 1);
  StraightPathJob job;
  job.nIntervals = 2;
  job.dStart[0] = 20;
  job.dEnd[0] = 20, job.dEnd[2] = 10;
  job.dPathLength = 10;
  job.afterPasses.nCells = 64;
  std::mutex mutex;
  std::condition_variable taken;
  std::set<std::thread::id> threads;
  bool bAwaitSecondThread = false;
  job.afterPasses.cellValue = [&](long nCell) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      threads.insert(std::this_thread::get_id());
      taken.notify_all();
      if (bAwaitSecondThread && nCell == 0)
        taken.wait_for(lock, std::chrono::seconds(20), [&] { return threads.size() > 1; });
    }
    return std::ldexp(1.0 + 1.0 / (nCell + 3), static_cast<int>(nCell % 7) * 20 - 60);
  };
  std::vector<double> sums;
  job.afterPasses.takeSum = [&](double dSum) { sums.push_back(dSum); };
  const ComponentField field = [](int, double, double, double, double) { return 1.0; };
  for (int nThreads : {1, 4}) {
    const int previous = SetComputeThreads(nThreads);
    threads.clear();
    bAwaitSecondThread = nThreads > 1;
    ASSERT_EQ(ComputeStraightPath(m, doc, job, field), ComputeOutcome::kCompleted);
    bAwaitSecondThread = false;
    SetComputeThreads(previous);
    EXPECT_EQ(threads.size() > 1, nThreads > 1) << nThreads << " threads";
  }
  ASSERT_EQ(sums.size(), 2u);
  double want = 0.0;
  for (long nCell = 0; nCell < 64; ++nCell) want += job.afterPasses.cellValue(nCell);
  EXPECT_EQ(sums[0], want);
  EXPECT_EQ(sums[1], want);
}
