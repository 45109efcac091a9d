// The worker threads of the compute skeleton (PathComputation.h) and the passes it runs on them:
// the thread setting, ForEachRange for an evaluation's own loops, the stage after the passes.
// What the skeleton drives them by (the progress dialog, the workers of one computation, the
// passes with their cancel test and message pump) is in ComputeDetail.h, which only the
// skeleton's own files include.
//
// Every core: the points of a pass are independent, so worker threads compute them (the
// results are bit-identical to one thread: each point is computed alone, by the same function,
// into its own place). The workers pull the points from a shared index, so they wake once per
// pass and never wait for the main thread between points; the threads stay between
// computations. With two workers or more, all but one start a pass while the main thread waits
// awake for its end, so that no more threads than cores compete in the short passes; a pass that
// lasts gets the last worker too, and the main thread then sleeps until the pass ends or
// kPumpInterval passes: the message pump, which costs far more than a point of most types, runs
// at a fixed interval instead of after every point. With one worker (one core) the main thread
// sleeps until the worker has ended the pass, and the evaluation stays on the main thread. A
// worker looks for the next pass a short while before it sleeps only while one is expected
// soon: between the passes of a computation, and after it when computations come back to back;
// otherwise no thread burns a core after the last pass. A vector field's later passes have
// nothing to compute and do not wake the workers. A cancel sets a flag that the integrators and
// the loops over poles, segments and copies of the points in progress observe (PointScope,
// PointCancelled), so they stop inside the point within a small fraction of a second however
// many poles they sum, and no further point starts; until they have stopped, the main thread
// pumps messages every kPumpInterval with the document marked as computing, so the window keeps
// answering and no command that a computation forbids starts under them.
#pragma once

#include <chrono>
#include <functional>

// While the workers compute, the main thread tests cancel and pumps messages this often.
inline constexpr std::chrono::milliseconds kPumpInterval{25};

// Worker threads that compute the points of a pass; 0 (the default) means one per core.
// Results do not depend on it. Returns the previous setting.
int SetComputeThreads(int nThreads);
// The number of worker threads a computation starts now (at least 1).
int ComputeThreadCount();

// Runs fn(begin, end) over [0, nSize) cut into consecutive ranges, one for each thread that takes
// part (the workers of the computation that runs on this thread, for its evaluation, and this
// thread), each of at least nMinChunk indices; with no computation running here, or one on a
// single worker, the whole of [0, nSize) here in one call. fn must be thread-safe, and a range's
// results must not depend on the others; they are then the same bits either way.
void ForEachRange(long nSize, long nMinChunk, const std::function<void(long, long)>& fn);

// An optional stage after the component passes (the force between a magnet and its plates or
// counter-magnet): nCells values, computed on the workers like the points of a pass, each bounded
// like a field point (its integrals draw on one PointScope); the bar moves on by dCellWork for
// each cell done. Once every cell is done, takeSum gets the sum of the values in the order of
// the cells on the main thread, so the result has the same bits on any number of threads. No
// stage while nCells is 0.
struct CellStage {
  long nCells = 0;
  // The work of one cell against that of the field of one path point (all its components),
  // as the progress bar counts it: about the time one cell takes over the time one point takes.
  double dCellWork = 1.0;
  // Cell nCell's value; thread-safe like a field function.
  std::function<double(long nCell)> cellValue;
  // The sum of the cells' values, on the main thread after the last cell.
  std::function<void(double dSum)> takeSum;
};
