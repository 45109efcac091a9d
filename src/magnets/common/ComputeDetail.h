// What the compute skeleton (PathComputation.cpp) runs its passes by, in namespace
// compute_detail: the progress dialog of a computation, the workers of one computation and the
// passes with their cancel test, message pump and shortfalls. Only the skeleton's own files
// (PathComputation.cpp, ComputePasses.cpp) and the tests of these internals include it; a magnet
// type sees the skeleton through PathComputation.h alone (tests/SourceLayersTest.cpp holds this).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "magnets/common/ComputePasses.h"

class CFortschrittDlg;
class CMagnet;
class CQuelix2EDoc;

namespace compute_detail {

class WorkerPool;

// The progress dialog of one computation of `doc`; closed and deleted when the object goes.
// Its Esc or close box cancels the computation, for every type. Its bar measures the work done:
// it stands at the share of the planned work (Plan) that is done (Done), so that it is near its
// end when the computation is, however the work is cut into passes and stages; it never goes
// back, and Full fills it.
class Progress {
 public:
  Progress(int nUpper, CQuelix2EDoc& doc);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // The work of the whole computation, in the units Done counts.
  void Plan(double dWork) { m_dWork = dWork; }
  // dDone of the planned work is done.
  void Done(double dDone);
  void Full() { Show(m_nUpper); }
  void Close();

 private:
  // Moves the bar to nPos when that is further on; the control is told only of a change.
  void Show(int nPos);

  std::unique_ptr<CFortschrittDlg> m_pDlg;
  int m_nUpper;
  int m_nShown = 0;
  double m_dWork = 0.0;
};

// The workers of one computation: the shared pool (or a private one, for a computation started
// from within another's message pump) at nThreads threads, with the computation's cancel flag.
// While it lives, ForEachRange on this thread shares its ranges out among them.
class PointWorkers {
 public:
  explicit PointWorkers(int nThreads);
  ~PointWorkers();
  PointWorkers(const PointWorkers&) = delete;
  PointWorkers& operator=(const PointWorkers&) = delete;

  WorkerPool& Pool() { return *m_pPool; }
  const std::atomic<bool>* CancelFlag() const { return &m_cancel; }

  // Between Started and Finished (or Stop) the workers are in a pass.
  bool Running() const { return m_bRunning; }
  void Started() { m_bRunning = true; }
  void Finished() { m_bRunning = false; }

  // Asks the points in progress to stop (their integrators and loops see the flag), hands out
  // no further point and waits until the points in progress have ended.
  void Stop() { WaitStopped(std::chrono::steady_clock::time_point::max()); }

  // Asks the points in progress to stop and hands out no further point, without waiting.
  void RequestStop();

  // RequestStop, then waits until the points in progress have ended or `deadline` comes; true
  // when they have ended.
  bool WaitStopped(std::chrono::steady_clock::time_point deadline);

  // When a task has thrown: stops the rest and throws its exception here.
  void RethrowFailure();

 private:
  std::unique_lock<std::mutex> m_lock;
  std::unique_ptr<WorkerPool> m_pOwn;
  WorkerPool* m_pPool = nullptr;
  std::atomic<bool> m_cancel{false};
  bool m_bRunning = false;
  PointWorkers* m_pOuter;
};

// How the passes ended: every pass done, or cut short by a cancel or by the application quitting.
enum class PassEnd { kDone, kCancelled, kQuit };

// What fell short of the requested accuracy in a computation: per integrated point whether any
// of its components did (a point's field is one value of the path, however many components it
// has), and whether a cell of the stage after the passes did (the derived value they sum).
struct Shortfalls {
  std::vector<unsigned char> points;
  bool bCells = false;
  // The values short of their accuracy: the points computed and the derived value.
  long Count() const;
};

// The component passes over the points 0 .. nLast (component c of point j from
// componentAt(c, j), on the workers) into arrays 1 .. nPasses, B3 set to 0 with two passes, then
// the stage after them: kDone, or how the computation ended. With vectorAt (the three components
// of point j into b[0..2]) the first pass computes every component and the others take theirs.
// The bar measures the work in the fields of points: a pass that computes one component does
// its share of each point's field, a vector field's first pass all of it (its later passes
// nothing), a cell of the stage its dCellWork. shortfalls: the points (any component) and the
// cells that fell short of the requested accuracy. However the passes end, no worker runs a
// task of them any more when it returns.
PassEnd RunPassesAndStage(CMagnet& magnet, CQuelix2EDoc& doc, Progress& progress,
                          PointWorkers& workers, std::uint32_t nLast, int nPasses,
                          const CellStage& stage,
                          const std::function<double(int, long)>& componentAt,
                          const std::function<void(long, double*)>& vectorAt,
                          Shortfalls& shortfalls);

}  // namespace compute_detail
