#include "magnets/common/PathComputation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "document/ActiveDocument.h"
#include "document/CFortschrittDlg.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnet/CMyMath.h"
#include "magnets/common/PointBudget.h"
#include "platform/MessageBox.h"

namespace {

const double kPi = std::acos(-1.0);
constexpr int kProgressStep = 5;

std::atomic<int> g_nComputeThreads{0};

// A progress dialog whose Esc or close box means Cancel Computation.
class CancellingProgressDlg : public CFortschrittDlg {
 public:
  explicit CancellingProgressDlg(CQuelix2EDoc& doc) : m_doc(doc) {}
  void OnCancel() override {
    m_doc.OnCancelComputation();
    CFortschrittDlg::OnCancel();
  }

 private:
  CQuelix2EDoc& m_doc;
};

// The progress dialog of one computation; closed and deleted when the object goes. With
// bCloseCancels its Esc or close box cancels the computation (pDoc the computing document).
class Progress {
 public:
  explicit Progress(int nUpper, CQuelix2EDoc* pDoc = nullptr, bool bCloseCancels = false)
      : m_pDlg(bCloseCancels && pDoc != nullptr ? new CancellingProgressDlg(*pDoc)
                                                : new CFortschrittDlg(nullptr)) {
    m_pDlg->Create(CFortschrittDlg::IDD, nullptr);
    m_pDlg->m_ctlProgress.SetRange(0, static_cast<short>(nUpper));
    m_pDlg->m_ctlProgress.SetStep(kProgressStep);
  }
  void Step() {
    if (m_pDlg) m_pDlg->m_ctlProgress.StepIt();
  }
  void Close() { m_pDlg.reset(); }

 private:
  std::unique_ptr<CFortschrittDlg> m_pDlg;
};

// The points of one pass. Each worker pulls the next point from an atomic index, so no point
// waits for the main thread to hand it out. A task writes its result into a place of its own per
// point, so the order in which the workers finish never shows in the results.
struct PassWork {
  const std::function<void(long)>* pTask = nullptr;
  long nPoints = 0;
  // Counts of points done at which the main thread steps the bar; a worker that completes one of
  // them wakes it (the only wake-ups within a pass besides the keep-alive interval).
  long nSteps[3] = {0, 0, 0};
  std::atomic<long> next{0};
  std::atomic<long> done{0};
  const std::atomic<bool>* pCancel = nullptr;
};

// A worker that has finished its part of a pass looks for the next pass this long before it
// sleeps: the passes of one computation follow each other within microseconds, and a sleeping
// thread takes far longer than that to wake.
constexpr std::chrono::microseconds kWorkerSpin{300};

// Worker threads that compute the points of a pass. The main thread starts a pass and sleeps
// until the pass is done, a step of the bar is due or kPumpInterval passes; the workers wake once
// per pass, not per point.
class WorkerPool {
 public:
  WorkerPool() = default;
  ~WorkerPool() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_bShutdown = true;
    }
    m_start.notify_all();
    for (std::thread& t : m_threads) t.join();
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // nThreads workers take part in the passes from now on; only between passes. The pool keeps
  // the threads it has started, so that a change of the setting costs nothing.
  void Resize(int nThreads) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_nActive = nThreads;
    }
    // A new worker takes part from the next pass on, however late it starts running.
    const std::uint64_t generation = m_generation.load();
    while (static_cast<int>(m_threads.size()) < nThreads) {
      const int index = static_cast<int>(m_threads.size());
      m_threads.emplace_back([this, index, generation] { Work(index, generation); });
    }
  }

  // Lets the workers loose on `pass` (which outlives the pass).
  void Start(PassWork& pass) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_pPass = &pass;
      m_nPassWorkers = m_nActive;
      m_nBusy = m_nActive;
      m_error = nullptr;
      m_generation.fetch_add(1, std::memory_order_release);
    }
    m_start.notify_all();
  }

  struct State {
    long nDone;      // points done
    bool bFinished;  // every worker has left the pass
    bool bFailed;    // a task has thrown
  };
  // Waits up to `timeout` until nUntil points of the pass are done, every worker has left it, or
  // a task has failed.
  State Wait(const PassWork& pass, long nUntil, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_progress.wait_for(lock, timeout, [&] {
      return pass.done.load() >= nUntil || m_nBusy == 0 || m_error != nullptr;
    });
    return {pass.done.load(), m_nBusy == 0, m_error != nullptr};
  }

  // Waits until every worker has left the pass (they skip what is left once cancel is set).
  void Join() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_progress.wait(lock, [&] { return m_nBusy == 0; });
  }

  // The exception a task threw in the last pass, if any.
  std::exception_ptr Failure() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
  }

 private:
  void Work(int index, std::uint64_t seen) {
    bool bSpin = false;
    for (;;) {
      // After a pass, a short spin for the next pass of the same computation, then sleep.
      const auto until = std::chrono::steady_clock::now() + kWorkerSpin;
      for (int i = 0; bSpin && m_generation.load(std::memory_order_acquire) == seen; ++i) {
        if ((i & 63) == 63 && std::chrono::steady_clock::now() > until) break;
        std::this_thread::yield();
      }
      PassWork* pPass;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_start.wait(lock, [&] { return m_bShutdown || m_generation.load() != seen; });
        if (m_generation.load() == seen) return;  // shut down between passes
        seen = m_generation.load();
        // Whether this worker takes part is a fact of the pass, not of the setting now: one that
        // wakes late for a pass it had no part in must not join it after a change of setting.
        bSpin = index < m_nPassWorkers;
        if (!bSpin) continue;
        pPass = m_pPass;
      }
      RunPoints(*pPass);
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_nBusy;
      }
      m_progress.notify_all();
    }
  }

  void RunPoints(PassWork& pass) {
    for (;;) {
      if (pass.pCancel->load(std::memory_order_relaxed)) return;
      const long j = pass.next.fetch_add(1);
      if (j >= pass.nPoints) return;
      try {
        PointScope scope(pass.pCancel);
        (*pass.pTask)(j);
      } catch (...) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_error) m_error = std::current_exception();
        m_progress.notify_all();
        return;
      }
      const long done = pass.done.fetch_add(1) + 1;
      if (done == pass.nSteps[0] || done == pass.nSteps[1] || done == pass.nSteps[2]) {
        // Through the lock, so the main thread cannot miss the wake-up between its test and
        // its wait.
        { std::lock_guard<std::mutex> lock(m_mutex); }
        m_progress.notify_all();
      }
    }
  }

  std::vector<std::thread> m_threads;
  std::mutex m_mutex;
  std::condition_variable m_start;     // a pass has started (or shutdown)
  std::condition_variable m_progress;  // a step is due, a worker left the pass, a task failed
  std::atomic<std::uint64_t> m_generation{0};
  PassWork* m_pPass = nullptr;
  int m_nActive = 0;       // workers that take part in the passes from the next on
  int m_nPassWorkers = 0;  // workers that take part in the pass of m_generation
  int m_nBusy = 0;         // workers not yet done with the pass
  bool m_bShutdown = false;
  std::exception_ptr m_error;
};

// The pool the computations share, kept between them so that a computation does not start its
// threads anew; a computation that finds it in use (one started from within another's message
// pump) gets a pool of its own.
std::mutex g_sharedPoolMutex;

// The workers of one computation: the shared pool (or a private one) at nThreads threads, with
// the computation's cancel flag.
class PointWorkers {
 public:
  explicit PointWorkers(int nThreads) : m_lock(g_sharedPoolMutex, std::try_to_lock) {
    if (m_lock.owns_lock()) {
      static WorkerPool shared;
      m_pPool = &shared;
    } else {
      m_pOwn = std::make_unique<WorkerPool>();
      m_pPool = m_pOwn.get();
    }
    m_pPool->Resize(std::max(1, nThreads));
  }
  ~PointWorkers() { Stop(); }
  PointWorkers(const PointWorkers&) = delete;
  PointWorkers& operator=(const PointWorkers&) = delete;

  WorkerPool& Pool() { return *m_pPool; }
  const std::atomic<bool>* CancelFlag() const { return &m_cancel; }

  // Between Started and Finished (or Stop) the workers are in a pass.
  bool Running() const { return m_bRunning; }
  void Started() { m_bRunning = true; }
  void Finished() { m_bRunning = false; }

  // Asks the points in progress to stop (their integrators see the flag), skips the points not
  // yet started and waits until every worker has left the pass.
  void Stop() {
    m_cancel.store(true);
    if (m_bRunning) m_pPool->Join();
    m_bRunning = false;
  }

  // When a task has thrown: stops the rest and throws its exception here.
  void RethrowFailure() {
    if (std::exception_ptr error = m_pPool->Failure()) {
      Stop();
      std::rethrow_exception(error);
    }
  }

 private:
  std::unique_lock<std::mutex> m_lock;
  std::unique_ptr<WorkerPool> m_pOwn;
  WorkerPool* m_pPool = nullptr;
  std::atomic<bool> m_cancel{false};
  bool m_bRunning = false;
};

enum class PassEnd { kDone, kCancelled, kQuit };

// One component pass over the points 0 .. nLast, each computed by task(j) on a worker. The main
// thread sleeps meanwhile; it steps the bar when nLast/4, nLast/2 and 3*nLast/4 points are done
// (shifts of the unsigned count), tests cancel and pumps every kPumpInterval while the workers
// compute, so the window stays live and a cancel reaches the points in progress; after the pass
// it runs the pump once, tests cancel and steps the bar when bStepAtEnd.
PassEnd RunPass(CQuelix2EDoc& doc, Progress& progress, PointWorkers& workers, std::uint32_t nLast,
                bool bStepAtEnd, const std::function<void(long)>& task) {
  if (doc.m_bIdle != 0) return PassEnd::kCancelled;
  PassWork pass;
  pass.pTask = &task;
  pass.nPoints = static_cast<long>(nLast) + 1;
  pass.nSteps[0] = static_cast<long>(nLast >> 2);
  pass.nSteps[1] = static_cast<long>(nLast >> 1);
  pass.nSteps[2] = static_cast<long>((3ull * nLast) >> 2);
  pass.pCancel = workers.CancelFlag();
  WorkerPool& pool = workers.Pool();
  workers.Started();
  pool.Start(pass);
  // However the pass ends, no worker is left in it once `pass` and `task` go.
  struct LeaveOnExit {
    PointWorkers& workers;
    ~LeaveOnExit() {
      if (workers.Running()) workers.Stop();
    }
  } leave{workers};
  long nCounted = 0;  // points whose steps of the bar are taken
  for (;;) {
    // The next count of points at which the bar steps (beyond the pass: none).
    long nUntil = pass.nPoints + 1;
    for (long step : pass.nSteps)
      if (step > nCounted) nUntil = std::min(nUntil, step);
    const WorkerPool::State state = pool.Wait(pass, nUntil, kPumpInterval);
    if (state.bFailed) workers.RethrowFailure();
    const bool bProgressed = state.nDone >= nUntil;
    // The counts rise; equal ones step once, as when the bar stepped point by point.
    for (int i = 0; i < 3; ++i) {
      const long step = pass.nSteps[i];
      if (step > nCounted && step <= state.nDone && (i == 0 || step != pass.nSteps[i - 1]))
        progress.Step();
    }
    nCounted = std::max(nCounted, state.nDone);
    if (state.bFinished) break;
    if (bProgressed) continue;
    // A pass that takes its time: keep the window live and look for a cancel meanwhile.
    if (doc.m_bIdle != 0) return PassEnd::kCancelled;
    if (!doc.PumpMessages()) return PassEnd::kQuit;
    if (doc.m_bIdle != 0) return PassEnd::kCancelled;
  }
  workers.Finished();
  workers.RethrowFailure();
  if (!doc.PumpMessages()) return PassEnd::kQuit;
  if (doc.m_bIdle != 0) return PassEnd::kCancelled;
  if (bStepAtEnd) progress.Step();
  return PassEnd::kDone;
}

// The cells of a stage after the passes: cancel test and message pump before every cell, the
// bar stepped at a quarter, a half and three quarters of the cells; each cell's integrals on one
// work budget.
PassEnd RunCells(CQuelix2EDoc& doc, Progress& progress, const CellStage& stage) {
  const long total = stage.nCells;
  for (long cell = 0; cell < total; ++cell) {
    if (doc.m_bIdle != 0) return PassEnd::kCancelled;
    if (!doc.PumpMessages()) return PassEnd::kQuit;
    const long counter = cell + 1;
    if (counter == total / 4 || counter == total / 2 || counter == 3 * total / 4) progress.Step();
    PointScope scope;
    stage.computeCell(cell);
  }
  return PassEnd::kDone;
}

// Ends a computation that did not complete: workers stopped, dialog gone, results empty,
// message on cancel.
ComputeOutcome Abandon(CMagnet& magnet, PointWorkers& workers, Progress& progress, PassEnd end) {
  workers.Stop();
  progress.Close();
  magnet.ResetResults();
  if (end == PassEnd::kCancelled) {
    AfxMessageBox(kComputationCancelledText);
    return ComputeOutcome::kCancelled;
  }
  return ComputeOutcome::kQuit;
}

// The component passes over the points 0 .. nLast (component c of point j from
// componentAt(c, j), on the workers) into arrays 1 .. nPasses, B3 set to 0 with two passes (the
// bar steps after each pass, after the last only with bStepAfterLastPass), then the stage after
// them: kDone, or how the computation ended.
PassEnd RunPassesAndStage(CMagnet& magnet, CQuelix2EDoc& doc, Progress& progress,
                          PointWorkers& workers, std::uint32_t nLast, int nPasses,
                          bool bStepAfterLastPass, const CellStage& stage,
                          const std::function<double(int, long)>& componentAt) {
  const int passes = nPasses == 2 ? 2 : 3;
  std::vector<double> values(static_cast<std::size_t>(nLast) + 1);
  // However the passes end (cancel, quit, an exception), no worker still runs a task that
  // writes into `values` once it goes.
  struct StopWorkers {
    PointWorkers& workers;
    ~StopWorkers() { workers.Stop(); }
  } stopWorkers{workers};
  for (int c = 0; c < passes; ++c) {
    const bool bStep = c + 1 < passes || bStepAfterLastPass;
    const std::function<void(long)> task = [&values, &componentAt, c](long j) {
      values[static_cast<std::size_t>(j)] = componentAt(c, j);
    };
    const PassEnd end = RunPass(doc, progress, workers, nLast, bStep, task);
    if (end != PassEnd::kDone) return end;
    CDoubleArray& b = magnet.m_aResults[CMagnet::kB1 + c];
    for (std::uint64_t j = 0; j <= nLast; ++j) b[static_cast<long>(j)] = values[j];
  }
  if (passes == 2) {
    CDoubleArray& b3 = magnet.m_aResults[CMagnet::kB3];
    std::fill(b3.Vector().begin(), b3.Vector().end(), 0.0);
  }
  if (stage.nCells > 0) return RunCells(doc, progress, stage);
  return PassEnd::kDone;
}

// The field frame's components of points 0 .. nSize-1 turned into the magnet's result
// coordinates, point i at the angle angleOf(i) (rad).
template <class AngleOf>
void ToResultCoordinates(CMagnet& magnet, FieldFrame frame, long nSize, AngleOf&& angleOf) {
  CDoubleArray& b1 = magnet.m_aResults[CMagnet::kB1];
  CDoubleArray& b2 = magnet.m_aResults[CMagnet::kB2];
  if (frame == FieldFrame::kCylindrical && magnet.m_nResultCsys == 0) {
    for (long i = 0; i < nSize; ++i) CylindricalToCartesian(angleOf(i), b1[i], b2[i]);
  } else if (frame == FieldFrame::kCartesian && magnet.m_nResultCsys == 1) {
    for (long i = 0; i < nSize; ++i) CartesianToCylindrical(angleOf(i), b1[i], b2[i]);
  }
}

// The end of a completed computation: the tilts of the result frame over points
// 0 .. nSize-1 (with two passes the axial component they produce is dropped), the magnet's
// evaluation, the last step of the bar; the dialog closes.
ComputeOutcome Complete(CMagnet& magnet, Progress& progress, long nSize, int nPasses,
                        void (CMagnet::*evaluate)()) {
  ApplyResultTilts(magnet, nSize, magnet.m_dTiltAlpha, magnet.m_dTiltBeta, magnet.m_dTiltGamma);
  if (nPasses == 2) {
    CDoubleArray& b3 = magnet.m_aResults[CMagnet::kB3];
    for (long i = 0; i < nSize; ++i) b3[i] = 0.0;
  }
  (magnet.*evaluate)();
  progress.Step();
  progress.Close();
  return ComputeOutcome::kCompleted;
}

// The azimuth of (x, y) as the straight path's points take it: atan2(y, x) away from the axis,
// pi/2 or -pi/2 near the y axis, and on the axis the direction (dx, dy) of the path.
double PathAzimuth(double x, double y, double dx, double dy) {
  if (std::fabs(x) >= kWallGuard) return std::atan2(y, x);
  if (y >= kWallGuard) return kPi / 2.0;
  if (y <= -kWallGuard) return -kPi / 2.0;
  if (std::fabs(dy) < kWallGuard) return 0.0;
  if (std::fabs(dx) < kWallGuard) return kPi / 2.0;
  return std::atan(dy / dx);
}

}  // namespace

int SetComputeThreads(int nThreads) { return g_nComputeThreads.exchange(std::max(0, nThreads)); }

int ComputeThreadCount() {
  const int n = g_nComputeThreads.load();
  if (n > 0) return n;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::int64_t CircleFieldValues(CircleLayout layout, std::uint32_t nPoints, std::int32_t nPoles) {
  const std::int64_t n = nPoints;
  switch (layout) {
    case CircleLayout::kPerPoleMirrored:
    case CircleLayout::kPerPoleAll:
      return (nPoles < 0 ? 0 : nPoles) * n;
    case CircleLayout::kQuarterTurn:
      return 4 * n;
    case CircleLayout::kWholeTurn:
      return n;
  }
  return n;
}

double GuardRadius(RadiusGuard guard, double r, const std::vector<double>& wallRadii) {
  switch (guard) {
    case RadiusGuard::kNone:
      return r;
    case RadiusGuard::kEachWall:
      for (double wall : wallRadii)
        if (std::fabs(std::fabs(r) - wall) < kWallGuard) r += kWallGuard;
      return r;
    case RadiusGuard::kOneShift:
      for (double wall : wallRadii)
        if (std::fabs(std::fabs(r) - wall) < kWallGuard) return r + kWallGuard;
      return r;
  }
  return r;
}

bool GuardBox(const BoxGuard& box, double& x, double& y, double& z) {
  bool bMoved = false;
  double* coordinates[3] = {&x, &y, &z};
  for (int a = 0; a < 3; ++a) {
    for (double plane : box.planes[a]) {
      if (std::fabs(*coordinates[a] - plane) < kWallGuard) {
        *coordinates[a] += kWallGuard;
        bMoved = true;
      }
    }
  }
  return bMoved;
}

void TakeActivePathSettings(CMagnet& magnet) {
  magnet.m_nPathType = 0;
  if (CQuelix2EDoc* pDoc = GetActiveDocument()) {
    magnet.m_nPathType = pDoc->m_nPathType;
    magnet.m_nResultCsys = pDoc->m_nResultCsys;
    magnet.m_dTiltAlpha = pDoc->m_dTiltAlpha;
    magnet.m_dTiltBeta = pDoc->m_dTiltBeta;
    magnet.m_dTiltGamma = pDoc->m_dTiltGamma;
  }
}

void CylindricalToCartesian(double phi, double& b1, double& b2) {
  const double c = std::cos(phi), s = std::sin(phi);
  const double bx = c * b1 - s * b2;
  const double by = c * b2 + s * b1;
  b1 = bx;
  b2 = by;
}

void CartesianToCylindrical(double phi, double& b1, double& b2) {
  const double c = std::cos(phi), s = std::sin(phi);
  const double br = c * b1 + s * b2;
  const double bphi = c * b2 - s * b1;
  b1 = br;
  b2 = bphi;
}

void ApplyResultTilts(CMagnet& magnet, long nPoints, double dAlpha, double dBeta, double dGamma) {
  CMyMath math;
  CDoubleArray& b1 = magnet.m_aResults[CMagnet::kB1];
  CDoubleArray& b2 = magnet.m_aResults[CMagnet::kB2];
  CDoubleArray& b3 = magnet.m_aResults[CMagnet::kB3];
  using Rotation = void (CMyMath::*)(double, double, double, double, double*, double*, double*);
  const struct {
    double dDegrees;
    Rotation rotate;
  } tilts[] = {{dAlpha, &CMyMath::RotateAboutZ},
               {dBeta, &CMyMath::RotateAboutX},
               {dGamma, &CMyMath::RotateAboutY}};
  for (const auto& tilt : tilts) {
    if (!(std::fabs(tilt.dDegrees) > kTiltThreshold)) continue;
    const double angle = kPi / 180.0 * tilt.dDegrees;
    for (long i = 0; i < nPoints; ++i) {
      double x = b1[i], y = b2[i], z = b3[i];
      (math.*tilt.rotate)(angle, x, y, z, &x, &y, &z);
      b1[i] = x;
      b2[i] = y;
      b3[i] = z;
    }
  }
}

std::vector<StraightPathPoint> StraightPathPoints(const StraightPathJob& job) {
  const std::uint32_t n = job.nIntervals;
  const double sx = job.dStart[0], sy = job.dStart[1], sz = job.dStart[2];
  const double ex = job.dEnd[0], ey = job.dEnd[1], ez = job.dEnd[2];
  std::vector<StraightPathPoint> points(static_cast<std::size_t>(n) + 1);
  for (std::uint32_t i = 0; i <= n; ++i) {
    // A path of no intervals is its start point.
    const double t = n == 0 ? 0.0 : static_cast<double>(i) / static_cast<double>(n);
    double x = sx + (ex - sx) * t;
    double y = sy + (ey - sy) * t;
    double z = sz + (ez - sz) * t;
    StraightPathPoint& pt = points[i];
    pt.phiResult = PathAzimuth(x, y, ex - sx, ey - sy);
    pt.phi = pt.phiResult;
    if (GuardBox(job.box, x, y, z)) pt.phi = PathAzimuth(x, y, ex - sx, ey - sy);
    pt.r = GuardRadius(job.radiusGuard, std::sqrt(y * y + x * x), job.wallRadii);
    pt.z = z;
  }
  return points;
}

ComputeOutcome ComputeCircularPath(CMagnet& magnet, CQuelix2EDoc& doc, const CircularPathJob& job,
                                   const ComponentField& field) {
  const std::uint32_t n = job.nPerPole;
  const double accuracy = doc.m_dAccuracy;
  magnet.m_nPoints = n;
  const std::int64_t fieldValues = CircleFieldValues(job.layout, n, job.nPoles);
  const long size = static_cast<long>(fieldValues + 1);
  for (int a = CMagnet::kAbscissa; a <= CMagnet::kB3; ++a) magnet.m_aResults[a].SetSize(size);
  CDoubleArray& x = magnet.m_aResults[CMagnet::kAbscissa];
  // Radians while the passes run.
  std::vector<double> angles(static_cast<std::size_t>(size));
  for (long i = 0; i < size; ++i) {
    angles[i] = 2.0 * kPi / static_cast<double>(fieldValues) * static_cast<double>(i);
    x[i] = angles[i];
  }
  // The points integrated: the first pole pitch, the half turn or all.
  std::uint32_t nLast = static_cast<std::uint32_t>(fieldValues);
  if (job.layout == CircleLayout::kPerPoleMirrored) nLast = n;
  if (job.layout == CircleLayout::kQuarterTurn && job.bMirrorQuarterTurn) nLast = 2 * n;

  // The radius of each component after the radius guard.
  double radius[3];
  for (int c = 0; c < 3; ++c)
    radius[c] = job.bGuarded[c] ? GuardRadius(job.radiusGuard, job.dRadius[c], job.wallRadii)
                                : job.dRadius[c];
  const auto componentAt = [&](int c, long j) {
    double r = radius[c];
    double phi = angles[static_cast<std::size_t>(j)];
    double z = job.dHeight;
    if (job.bGuarded[c] && !job.box.Empty()) {
      double px = r * std::cos(phi), py = r * std::sin(phi);
      if (GuardBox(job.box, px, py, z)) {
        r = std::sqrt(py * py + px * px);
        phi = std::atan2(py, px);
      }
    }
    return field(c, r, phi, z, accuracy);
  };

  Progress progress(job.nProgressUpper, &doc, job.bCloseCancels);
  PointWorkers workers(ComputeThreadCount());
  const PassEnd end = RunPassesAndStage(magnet, doc, progress, workers, nLast, job.nPasses,
                                        job.bStepAfterLastPass, job.afterPasses, componentAt);
  if (end != PassEnd::kDone) return Abandon(magnet, workers, progress, end);

  for (long i = 0; i < size; ++i)
    x[i] = 360.0 / static_cast<double>(fieldValues) * static_cast<double>(i);
  // The points not integrated, mirrored from those that were: poles 2 .. p about the pole
  // boundaries, or the second half turn as poles of 2N points.
  std::int64_t mirrorPoles = 0, perMirror = 0;
  if (job.layout == CircleLayout::kPerPoleMirrored) {
    mirrorPoles = job.nPoles;
    perMirror = n;
  } else if (job.layout == CircleLayout::kQuarterTurn && job.bMirrorQuarterTurn) {
    mirrorPoles = 2;
    perMirror = 2 * static_cast<std::int64_t>(n);
  }
  double s = -1.0;
  for (std::int64_t t = 2; t <= mirrorPoles; ++t, s = -s) {
    for (std::int64_t k = 0; k < perMirror; ++k) {
      const long d = static_cast<long>((t - 1) * perMirror + 1 + k);
      const long e = static_cast<long>(perMirror - 1 - k);
      for (int c = 0; c < 3; ++c) {
        CDoubleArray& b = magnet.m_aResults[CMagnet::kB1 + c];
        b[d] = s * job.dMirror[c] * b[e];
      }
    }
  }
  ToResultCoordinates(magnet, job.frame, size, [&](long i) { return kPi / 180.0 * x[i]; });
  return Complete(magnet, progress, size, job.nPasses, &CMagnet::EvaluateCircular);
}

ComputeOutcome ComputeStraightPath(CMagnet& magnet, CQuelix2EDoc& doc, const StraightPathJob& job,
                                   const ComponentField& field) {
  const std::uint32_t n = job.nIntervals;
  const double accuracy = doc.m_dAccuracy;
  magnet.m_nPoints = n;
  const long size = static_cast<long>(n) + 1;
  for (int a = CMagnet::kAbscissa; a <= CMagnet::kB3; ++a) magnet.m_aResults[a].SetSize(size);
  const std::vector<StraightPathPoint> points = StraightPathPoints(job);
  CDoubleArray& x = magnet.m_aResults[CMagnet::kAbscissa];
  for (long i = 0; i < size; ++i)
    x[i] = n == 0 ? 0.0 : job.dPathLength / static_cast<double>(n) * static_cast<double>(i);

  Progress progress(job.nProgressUpper, &doc, job.bCloseCancels);
  PointWorkers workers(ComputeThreadCount());
  const auto componentAt = [&](int c, long i) {
    const StraightPathPoint& pt = points[static_cast<std::size_t>(i)];
    return field(c, pt.r, pt.phi, pt.z, accuracy);
  };
  const PassEnd end = RunPassesAndStage(magnet, doc, progress, workers, n, job.nPasses,
                                        job.bStepAfterLastPass, job.afterPasses, componentAt);
  if (end != PassEnd::kDone) return Abandon(magnet, workers, progress, end);
  ToResultCoordinates(magnet, job.frame, size, [&](long i) {
    return points[static_cast<std::size_t>(i)].phiResult;
  });
  return Complete(magnet, progress, size, job.nPasses, &CMagnet::EvaluateLinear);
}
