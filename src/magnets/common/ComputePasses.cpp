// The worker threads of the compute skeleton and its passes: the pool of workers, the workers of
// one computation, a pass with its cancel test and message pump, the stage after the passes,
// the progress dialog's bar, and ForEachRange for the evaluation's loops.
#include "magnets/common/ComputePasses.h"
#include "magnets/common/ComputeDetail.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <thread>
#include <utility>

#include "document/CFortschrittDlg.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "numerics/PointBudget.h"

namespace compute_detail {

namespace {

constexpr int kProgressStep = 5;

// A worker that has finished its part of a pass looks for the next pass this long before it
// sleeps, while a next pass is expected soon: the passes of one computation follow each other
// within microseconds, and a sleeping thread takes tens of microseconds to wake, more on a
// virtual machine. After the last pass a computation's workers sleep at once (a lone worker
// right after its last pass, several at the end of the computation, whose evaluation shares
// its points out among them), unless the computations arrive back to back (a computation
// started within this time of the end of the one before): then the next is expected soon too.
constexpr std::chrono::microseconds kWorkerSpin{2000};
// A pass that ends within this time is left to the workers asked at its start (all but the
// reserve) while the main thread waits awake; a longer pass gets the reserve too.
constexpr std::chrono::microseconds kShortPass{200};
// The main thread, once every point of a pass is handed out, looks for the end of the pass this
// long before it sleeps: the last points of a pass usually end within microseconds of each other.
constexpr std::chrono::microseconds kMainSpin{200};

// One step of a busy wait: a pause of the processor, and now and then the rest of the time slice
// to another thread.
inline void SpinPause(long nSpins) {
  if (nSpins % 64 == 63) {
    std::this_thread::yield();
    return;
  }
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Busy-waits until done() or `end`; returns done().
template <class Done>
bool SpinUntil(const Done& done, std::chrono::steady_clock::time_point end) {
  for (long i = 0; !done(); ++i) {
    if (i % 16 == 15 && std::chrono::steady_clock::now() >= end) return done();
    SpinPause(i);
  }
  return true;
}

}  // namespace

// Worker threads that compute the points of a pass. The main thread starts a pass, asks each
// taking part (a ticket of its own, so a worker that takes no part is not woken), and waits
// until the pass is done or the next run of the message pump is due. The workers pull the
// points from one shared word, which holds the pass's number and the index of the next point:
// a worker still on its way into a pass that has ended finds another number there and takes
// nothing, so the end of a pass waits for its points only, never for a worker to wake.
class WorkerPool {
 public:
  WorkerPool() = default;
  ~WorkerPool() {
    m_bShutdown.store(true);
    for (auto& slot : m_slots) {
      { std::lock_guard<std::mutex> lock(slot->mutex); }
      slot->wake.notify_one();
    }
    for (auto& slot : m_slots) slot->thread.join();
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // A computation on nThreads workers begins: they take part in its passes; only between
  // computations. The pool keeps the threads it has started, so that a change of the setting
  // costs nothing.
  void BeginComputation(int nThreads) {
    m_bBackToBack = std::chrono::steady_clock::now() - m_lastEnd < kWorkerSpin;
    m_nActive = nThreads;
    while (static_cast<int>(m_slots.size()) < nThreads) {
      m_slots.push_back(std::make_unique<Slot>());
      Slot* pSlot = m_slots.back().get();
      pSlot->thread = std::thread([this, pSlot] { Work(*pSlot); });
    }
  }

  // The computation has ended: the workers sleep at once unless the computations come back to
  // back; a lone worker sleeps in any case (the others may still wait for a computation on
  // every core).
  void EndComputation() {
    m_lastEnd = std::chrono::steady_clock::now();
    if (!m_bBackToBack)
      Rest(0, m_slots.size());
    else if (m_nActive == 1)
      Rest(0, 1);
  }

  // Lets the workers loose on the points 0 .. nPoints-1, point j computed by task(j) under a
  // PointScope with the cancel flag; `task` outlives the pass. bLastPass: no pass of this
  // computation follows (only its evaluation), so a lone worker sleeps once it is done.
  void Start(const std::function<void(long)>& task, long nPoints, const std::atomic<bool>* pCancel,
             bool bLastPass) {
    m_generation = (m_generation + 1) & kGenerationMask;
    if (m_generation == 0) m_generation = 1;  // 0 is the ticket of a worker never asked
    // The word carries the new number, closed, before the pass's facts change: a worker that
    // still holds the word of the last pass then cannot take a point of it by the new count.
    const std::uint64_t word = static_cast<std::uint64_t>(m_generation) << kIndexBits;
    m_claim.store(word | kIndexMask);
    m_bClosed = false;
    m_pTask = &task;
    m_pCancel = pCancel;
    m_nPoints.store(nPoints);
    m_nDone.store(0);
    m_nLeft.store(0);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_error = nullptr;
    }
    m_bFailed.store(false);
    // A lone worker has the main thread asleep until the pass ends: no wake before.
    m_bWakeWhenHandedOut.store(m_nActive > 1);
    m_bLinger = !(bLastPass && m_nActive == 1);
    m_claim.store(word);
    // With two workers or more the last is held in reserve: a short pass is done by the others
    // while the main thread waits awake for its end, so no more threads than cores compete and
    // no worker has to wake the main thread (a woken thread takes the core of a worker that is
    // still computing). Wait asks the reserve in when the pass lasts.
    const int nAsked = AskedAtStart();
    m_bReserveAsked = nAsked == m_nActive;
    for (int i = 0; i < nAsked; ++i) Ask(i);
  }

  struct State {
    long nDone;      // points done
    bool bFinished;  // every point has been computed
    bool bFailed;    // a task has thrown
  };
  // Waits until every point of the pass is computed, a task has failed or `deadline` comes.
  // At first the main thread waits awake for a short while (most passes end within it); a pass
  // that lasts gets the reserve worker, and while points are still to be handed out the main
  // thread then sleeps (the worker that takes the last one wakes it); after that it waits on for
  // the end of the pass for a short while, awake.
  State Wait(std::chrono::steady_clock::time_point deadline) {
    using Clock = std::chrono::steady_clock;
    const long n = m_nPoints.load();
    const auto ended = [&] { return Finished(n) || Failed(); };
    if (m_nActive == 1) {
      // One worker, one core: the main thread sleeps until the worker has ended the pass.
      std::unique_lock<std::mutex> lock(m_mutex);
      m_progress.wait_until(lock, deadline, ended);
      return {m_nDone.load(), Finished(n), Failed()};
    }
    if (!m_bReserveAsked) {
      if (!SpinUntil(ended, std::min(deadline, Clock::now() + kShortPass))) {
        m_bReserveAsked = true;
        if (!AllHandedOut(n)) Ask(m_nActive - 1);
      }
    }
    if (!ended() && !AllHandedOut(n)) {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_progress.wait_until(lock, deadline, [&] { return ended() || AllHandedOut(n); });
    }
    if (!SpinUntil(ended, std::min(deadline, Clock::now() + kMainSpin))) {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_progress.wait_until(lock, deadline, ended);
    }
    return {m_nDone.load(), Finished(n), Failed()};
  }

  // Ends the pass early: no point is handed out any more; waits until the points in progress
  // have ended (their integrators and loops stop soon when the cancel flag is set).
  void Close() { WaitClosed(std::chrono::steady_clock::time_point::max()); }

  // Hands out no further point of the pass (once a pass; the points handed out so far are
  // remembered for WaitClosed).
  void CloseClaims() {
    if (m_bClosed) return;
    m_bClosed = true;
    const std::uint64_t previous =
        m_claim.exchange(static_cast<std::uint64_t>(m_generation) << kIndexBits | kIndexMask);
    m_nClaimed = std::min(static_cast<long>(previous & kIndexMask), m_nPoints.load());
  }

  // Closes the pass (CloseClaims) and waits until the points in progress have ended or
  // `deadline` comes; true when they have ended.
  bool WaitClosed(std::chrono::steady_clock::time_point deadline) {
    CloseClaims();
    const auto ended = [&] { return m_nLeft.load() >= m_nClaimed; };
    std::unique_lock<std::mutex> lock(m_mutex);
    if (deadline == std::chrono::steady_clock::time_point::max()) {
      m_progress.wait(lock, ended);
      return true;
    }
    return m_progress.wait_until(lock, deadline, ended);
  }

  // Runs task(0) .. task(nTasks-1) on the workers and this thread and waits for them (no pump:
  // short work); an exception of a task ends the rest and is thrown here.
  void RunAll(const std::function<void(long)>& task, long nTasks) {
    const std::atomic<bool> never{false};
    Start(task, nTasks, &never, false);
    RunPoints(m_generation);
    for (;;) {
      const State state = Wait(std::chrono::steady_clock::now() + std::chrono::seconds(1));
      if (state.bFinished) return;
      if (state.bFailed) {
        Close();
        std::rethrow_exception(Failure());
      }
    }
  }

  // The workers Start asks into a pass: all but the reserve.
  int AskedAtStart() const { return m_nActive >= 2 ? m_nActive - 1 : m_nActive; }
  // The workers of the computation.
  int Active() const { return m_nActive; }

  // The exception a task threw in the last pass, if any.
  std::exception_ptr Failure() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
  }

 private:
  // A worker thread and how it is asked into a pass.
  struct Slot {
    alignas(64) std::atomic<std::uint32_t> ticket{0};  // the pass it is asked into
    std::atomic<bool> bRest{false};                    // sleep now instead of looking for a pass
    std::mutex mutex;
    std::condition_variable wake;
    bool bSleeping = false;
    std::thread thread;
  };

  // Asks worker i into the current pass, waking it if it sleeps; after its part it looks for
  // the next pass while m_bLinger.
  void Ask(int i) {
    Slot& slot = *m_slots[static_cast<std::size_t>(i)];
    slot.bRest.store(!m_bLinger);
    slot.ticket.store(m_generation);
    std::lock_guard<std::mutex> lock(slot.mutex);
    if (slot.bSleeping) slot.wake.notify_one();
  }

  // The shared word: the pass's number above kIndexBits bits of the next point's index.
  static constexpr int kIndexBits = 40;
  static constexpr std::uint64_t kIndexMask = (std::uint64_t{1} << kIndexBits) - 1;
  static constexpr std::uint32_t kGenerationMask = (std::uint32_t{1} << (64 - kIndexBits)) - 1;

  bool Finished(long n) const { return m_nLeft.load() >= n && !Failed(); }
  bool Failed() const { return m_bFailed.load(); }
  bool AllHandedOut(long n) const { return static_cast<long>(m_claim.load() & kIndexMask) >= n; }

  // Workers begin .. end-1, if they look for a next pass, sleep instead.
  void Rest(std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end && k < m_slots.size(); ++k) m_slots[k]->bRest.store(true);
  }

  // Wakes the main thread if it sleeps in Wait or Close.
  void WakeMain() {
    { std::lock_guard<std::mutex> lock(m_mutex); }
    m_progress.notify_all();
  }

  void Work(Slot& slot) {
    std::uint32_t seen = 0;
    for (;;) {
      // After a pass, a short spin for the next pass while one is expected soon, then sleep.
      const auto asked = [&] { return slot.ticket.load() != seen || m_bShutdown.load(); };
      const auto lookNoMore = [&] { return asked() || slot.bRest.load(); };
      if (!SpinUntil(lookNoMore, std::chrono::steady_clock::now() + kWorkerSpin) || !asked()) {
        std::unique_lock<std::mutex> lock(slot.mutex);
        slot.bSleeping = true;
        slot.wake.wait(lock, asked);
        slot.bSleeping = false;
      }
      if (m_bShutdown.load()) return;
      seen = slot.ticket.load();
      RunPoints(seen);
    }
  }

  // Takes the points of pass `generation` one by one until none is left, the pass is closed or
  // has ended, or the computation is cancelled.
  void RunPoints(std::uint32_t generation) {
    for (;;) {
      std::uint64_t word = m_claim.load();
      long j = 0, n = 0;
      for (;;) {
        if (static_cast<std::uint32_t>(word >> kIndexBits) != generation) return;
        j = static_cast<long>(word & kIndexMask);
        n = m_nPoints.load();
        if (j >= n) return;
        if (m_claim.compare_exchange_weak(word, word + 1)) break;
      }
      // The point is this worker's: the pass cannot end, nor its task change, before it leaves.
      const std::atomic<bool>* pCancel = m_pCancel;
      // Every point handed out: the main thread waits awake from now on.
      if (j == n - 1 && m_bWakeWhenHandedOut.load()) WakeMain();
      if (!pCancel->load(std::memory_order_relaxed)) {
        try {
          PointScope scope(pCancel);
          (*m_pTask)(j);
          m_nDone.fetch_add(1);
        } catch (...) {
          {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_error) m_error = std::current_exception();
          }
          m_bFailed.store(true);
        }
      }
      // (Once it has left, the computation may be over: nothing of it is touched any more.)
      const bool bFailed = m_bFailed.load();
      const long left = m_nLeft.fetch_add(1) + 1;
      if (left == n || bFailed || (m_claim.load() & kIndexMask) == kIndexMask) WakeMain();
    }
  }

  std::vector<std::unique_ptr<Slot>> m_slots;
  int m_nActive = 0;               // workers that take part in the passes from the next on
  bool m_bReserveAsked = true;     // the last of them is asked into this pass (main thread only)
  std::uint32_t m_generation = 0;  // the number of the pass (main thread only)
  bool m_bClosed = false;          // the pass hands out no more points (main thread only)
  long m_nClaimed = 0;             // the points handed out before it closed (main thread only)
  std::atomic<std::uint64_t> m_claim{0};
  std::atomic<long> m_nPoints{0};
  std::atomic<long> m_nDone{0};  // points computed
  std::atomic<long> m_nLeft{0};  // points handed out and ended (computed, failed, skipped)
  std::atomic<bool> m_bWakeWhenHandedOut{true};  // the workers wake the main thread then
  bool m_bLinger = true;       // the workers asked look for a next pass (main thread only)
  bool m_bBackToBack = false;  // this computation began soon after the last ended
  std::chrono::steady_clock::time_point m_lastEnd{};  // the end of the last computation
  const std::function<void(long)>* m_pTask = nullptr;
  const std::atomic<bool>* m_pCancel = nullptr;
  std::atomic<bool> m_bFailed{false};
  std::atomic<bool> m_bShutdown{false};
  std::mutex m_mutex;
  std::condition_variable m_progress;  // every point handed out, the pass ended, a task failed
  std::exception_ptr m_error;
};

namespace {

// The pool the computations share, kept between them so that a computation does not start its
// threads anew; a computation that finds it in use (one started from within another's message
// pump) gets a pool of its own.
std::mutex g_sharedPoolMutex;

// The workers of the computation that runs on this thread, if any.
thread_local PointWorkers* t_pComputing = nullptr;

}  // namespace

Progress::Progress(int nUpper, CQuelix2EDoc& doc)
    : m_pDlg(std::make_unique<CComputationProgressDlg>(doc)), m_nUpper(nUpper) {
  m_pDlg->Create(CFortschrittDlg::IDD, nullptr);
  m_pDlg->m_ctlProgress.SetRange(0, static_cast<short>(nUpper));
  m_pDlg->m_ctlProgress.SetStep(kProgressStep);
}

Progress::~Progress() = default;

void Progress::Done(double dDone) {
  if (!(m_dWork > 0.0)) return;
  // (The shares of the parts add up to the whole within rounding.)
  const double share = std::min(1.0, dDone / m_dWork + 1e-9);
  Show(static_cast<int>(share * m_nUpper));
}

void Progress::Close() { m_pDlg.reset(); }

void Progress::Show(int nPos) {
  if (!m_pDlg || nPos <= m_nShown) return;
  m_nShown = nPos;
  m_pDlg->m_ctlProgress.SetPos(nPos);
}

PointWorkers::PointWorkers(int nThreads)
    : m_lock(g_sharedPoolMutex, std::try_to_lock), m_pOuter(t_pComputing) {
  if (m_lock.owns_lock()) {
    static WorkerPool shared;
    m_pPool = &shared;
  } else {
    m_pOwn = std::make_unique<WorkerPool>();
    m_pPool = m_pOwn.get();
  }
  m_pPool->BeginComputation(std::max(1, nThreads));
  t_pComputing = this;
}

PointWorkers::~PointWorkers() {
  Stop();
  m_pPool->EndComputation();
  t_pComputing = m_pOuter;
}

void PointWorkers::RequestStop() {
  m_cancel.store(true);
  if (m_bRunning) m_pPool->CloseClaims();
}

bool PointWorkers::WaitStopped(std::chrono::steady_clock::time_point deadline) {
  RequestStop();
  if (m_bRunning && !m_pPool->WaitClosed(deadline)) return false;
  m_bRunning = false;
  return true;
}

void PointWorkers::RethrowFailure() {
  if (std::exception_ptr error = m_pPool->Failure()) {
    Stop();
    std::rethrow_exception(error);
  }
}

long Shortfalls::Count() const {
  return static_cast<long>(std::count(points.begin(), points.end(), 1)) + (bCells ? 1 : 0);
}

namespace {

// Ends a pass that is cancelled (kCancelled) or cut short because the application is quitting
// (kQuit): no further point starts and the points in progress stop, as their integrators and
// loops poll the cancel flag. Until they have, a cancelled pass keeps the window live: the
// message pump runs every kPumpInterval (the commands that a computation forbids, New, Open, a
// second Start Computation ..., stay refused, as the computation is still running:
// CQuelix2EDoc::ComputationRunning). kQuit, or kQuit when the pump reports meanwhile that the
// application is quitting (then the rest is waited for without the pump).
PassEnd StopPass(CQuelix2EDoc& doc, PointWorkers& workers, PassEnd end) {
  workers.RequestStop();
  while (end == PassEnd::kCancelled &&
         !workers.WaitStopped(std::chrono::steady_clock::now() + kPumpInterval)) {
    if (!doc.PumpMessages()) end = PassEnd::kQuit;
  }
  workers.Stop();
  return end;
}

// One pass over the tasks 0 .. nTasks-1, each computed by task(j) on a worker. The main
// thread waits meanwhile; every kPumpInterval while the workers compute it moves the bar to the
// work done (dWorkBefore, the work of the parts before the pass, plus dTaskWork for each task
// done), tests cancel and pumps, so the window stays live and a cancel reaches the tasks in
// progress; at the end of the pass it moves the bar to the pass's end, then runs the pump once
// and tests cancel. (The bar is drawn only when the pump runs, so it moves when the main thread
// wakes for the pump instead of waking it.) An empty task: the tasks are done already (a vector
// field's later passes), so the pass only runs the pump and the cancel test. bLastPass: no pass
// of the computation follows.
PassEnd RunPass(CQuelix2EDoc& doc, Progress& progress, PointWorkers& workers, long nTasks,
                double dWorkBefore, double dTaskWork, const std::function<void(long)>& task,
                bool bLastPass) {
  if (doc.m_bIdle != 0) return PassEnd::kCancelled;
  if (task) {
    WorkerPool& pool = workers.Pool();
    workers.Started();
    pool.Start(task, nTasks, workers.CancelFlag(), bLastPass);
    // However the pass ends, no worker is left in it once `task` goes.
    struct LeaveOnExit {
      PointWorkers& workers;
      ~LeaveOnExit() {
        if (workers.Running()) workers.Stop();
      }
    } leave{workers};
    auto pumpAt = std::chrono::steady_clock::now() + kPumpInterval;
    for (;;) {
      const WorkerPool::State state = pool.Wait(pumpAt);
      if (state.bFailed) workers.RethrowFailure();
      progress.Done(dWorkBefore + dTaskWork * static_cast<double>(state.nDone));
      if (state.bFinished) break;
      if (std::chrono::steady_clock::now() < pumpAt) continue;
      // A pass that takes its time: keep the window live and look for a cancel meanwhile.
      if (doc.m_bIdle != 0) return StopPass(doc, workers, PassEnd::kCancelled);
      if (!doc.PumpMessages()) return StopPass(doc, workers, PassEnd::kQuit);
      if (doc.m_bIdle != 0) return StopPass(doc, workers, PassEnd::kCancelled);
      pumpAt = std::chrono::steady_clock::now() + kPumpInterval;
    }
    workers.Finished();
    workers.RethrowFailure();
  }
  if (!doc.PumpMessages()) return PassEnd::kQuit;
  if (doc.m_bIdle != 0) return PassEnd::kCancelled;
  return PassEnd::kDone;
}

// The cells of a stage after the passes, on the workers as a pass (the bar moved on from
// dWorkBefore by the stage's work per cell, each cell's integrals on one work budget), then the
// sum of their values in the order of the cells handed to the stage. Notes in bShortCells
// whether a cell fell short of its accuracy.
PassEnd RunCells(CQuelix2EDoc& doc, Progress& progress, PointWorkers& workers,
                 const CellStage& stage, double dWorkBefore, bool& bShortCells) {
  const long total = stage.nCells;
  std::vector<double> values(static_cast<std::size_t>(total));
  std::atomic<long> shortCells{0};
  const std::function<void(long)> task = [&values, &stage, &shortCells](long j) {
    values[static_cast<std::size_t>(j)] = stage.cellValue(j);
    if (PointShortOfAccuracy()) shortCells.fetch_add(1, std::memory_order_relaxed);
  };
  const PassEnd end =
      RunPass(doc, progress, workers, total, dWorkBefore, stage.dCellWork, task, true);
  if (end != PassEnd::kDone) return end;
  bShortCells = shortCells.load() > 0;
  double sum = 0.0;
  for (double v : values) sum += v;
  if (stage.takeSum) stage.takeSum(sum);
  return PassEnd::kDone;
}

}  // namespace

PassEnd RunPassesAndStage(CMagnet& magnet, CQuelix2EDoc& doc, Progress& progress,
                          PointWorkers& workers, std::uint32_t nLast, int nPasses,
                          const CellStage& stage,
                          const std::function<double(int, long)>& componentAt,
                          const std::function<void(long, double*)>& vectorAt,
                          Shortfalls& shortfalls) {
  const int passes = nPasses == 2 ? 2 : 3;
  std::vector<double> values(static_cast<std::size_t>(nLast) + 1);
  // A point's own byte, set by the one task of a pass that computes it; the passes follow one
  // another, so no two threads touch one byte.
  std::vector<unsigned char>& shortPoints = shortfalls.points;
  shortPoints.assign(values.size(), 0);
  std::vector<double> triples(vectorAt ? 3 * values.size() : 0);
  // However the passes end (cancel, quit, an exception), no worker still runs a task that
  // writes into `values` once it goes.
  struct StopWorkers {
    PointWorkers& workers;
    ~StopWorkers() { workers.Stop(); }
  } stopWorkers{workers};
  const double points = static_cast<double>(values.size());
  const double pointWork = vectorAt ? 1.0 : 1.0 / passes;  // a point's work in one pass
  progress.Plan(points + static_cast<double>(stage.nCells) * stage.dCellWork);
  double done = 0.0;
  for (int c = 0; c < passes; ++c) {
    std::function<void(long)> task = [&values, &componentAt, &shortPoints, c](long j) {
      values[static_cast<std::size_t>(j)] = componentAt(c, j);
      if (PointShortOfAccuracy()) shortPoints[static_cast<std::size_t>(j)] = 1;
    };
    if (vectorAt) {
      task = nullptr;  // the first pass computes every component
      if (c == 0)
        task = [&triples, &vectorAt, &shortPoints](long j) {
          vectorAt(j, &triples[3 * static_cast<std::size_t>(j)]);
          if (PointShortOfAccuracy()) shortPoints[static_cast<std::size_t>(j)] = 1;
        };
    }
    const bool bLastPass = stage.nCells == 0 && (vectorAt ? c == 0 : c + 1 == passes);
    const PassEnd end = RunPass(doc, progress, workers, static_cast<long>(nLast) + 1, done,
                                pointWork, task, bLastPass);
    if (end != PassEnd::kDone) return end;
    if (task) done += points * pointWork;
    CDoubleArray& b = magnet.m_aResults[CMagnet::kB1 + c];
    for (std::uint64_t j = 0; j <= nLast; ++j)
      b[static_cast<long>(j)] =
          vectorAt ? triples[3 * j + static_cast<std::uint64_t>(c)] : values[j];
  }
  if (passes == 2) {
    CDoubleArray& b3 = magnet.m_aResults[CMagnet::kB3];
    std::fill(b3.Vector().begin(), b3.Vector().end(), 0.0);
  }
  if (stage.nCells > 0) return RunCells(doc, progress, workers, stage, done, shortfalls.bCells);
  return PassEnd::kDone;
}

}  // namespace compute_detail

void ForEachRange(long nSize, long nMinChunk, const std::function<void(long, long)>& fn) {
  if (nSize <= 0) return;
  compute_detail::PointWorkers* const pComputing = compute_detail::t_pComputing;
  // RunAll's tasks run on the workers asked at the start and on this thread; a computation on
  // one worker (one core) keeps to this thread.
  const long threads = pComputing != nullptr && pComputing->Pool().Active() > 1
                           ? pComputing->Pool().AskedAtStart() + 1
                           : 1;
  const long chunk = std::max({1L, nMinChunk, (nSize + threads - 1) / threads});
  const long nRanges = (nSize + chunk - 1) / chunk;
  if (nRanges > 1) {
    pComputing->Pool().RunAll([&](long k) { fn(k * chunk, std::min(nSize, (k + 1) * chunk)); },
                              nRanges);
    return;
  }
  fn(0, nSize);
}

namespace {

std::atomic<int> g_nComputeThreads{0};

}  // namespace

int SetComputeThreads(int nThreads) { return g_nComputeThreads.exchange(std::max(0, nThreads)); }

int ComputeThreadCount() {
  const int n = g_nComputeThreads.load();
  if (n > 0) return n;
  // Asked once: the library reads it from the system's files on every call.
  static const int nCores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  return nCores;
}
