// Speed of the compute skeleton on the circumferentially multipolar cylinder's 360-point circle
// (8 poles, 45 points per pole) at 1e-6 T:
//   BM_CircleSpeedup            bare, both in one: the time of one circle on one worker and on one
//                               worker per core, alternating, and their ratio (speedup);
//   BM_CircleThreads/1 and /0   bare (no window, no pump): one worker thread against one per core;
//   BM_CircleAfterPause         bare, one worker per core, each circle after a pause in which the
//                               workers have gone to sleep (as when a user starts a computation):
//                               the time includes waking them;
//   BM_CircleInProgram/1 and /0 the computation in the program as a user runs it: main window,
//                               progress dialog and the message pump with its idle passes, on
//                               one worker and on one per core (the views' update after the run
//                               not included).
// and on lines of 1000 intervals, bare, where the skeleton's own cost per point shows:
//   BM_LineThreads/1 and /0     the diametrical cylinder (cheap points, ~10 us), type 1;
//   BM_CostlyLineThreads/1, /0  the axially-laterally magnetised cylinder (costly points), type 13.
// Wall time throughout; CPU time is that of the main thread only. The machine's load at the
// time of a run changes the figures: note it with them.
// Run under a display (xvfb-run) for the in-program case; HOME and the XDG folders point at a
// temporary folder so the program's settings are not touched.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "CylinderPathBench.h"
#include "ProgramBenchMain.h"
#include "app/CQuelix2EApp.h"
#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/common/PathComputation.h"

namespace {

// The ring of the shared cylinder set-up (CylinderPathBench.h: 8 poles, Ri 5, Ro 10, h 8 mm,
// Br 1.2 T) on its circle (radius 11 mm, height 1 mm, 45 points per pole) at 1e-6 T.
CMuZyl* PutRing(CQuelix2EDoc& doc) {
  return PutBenchCylinder<CMuZyl>(doc, 1, 1e-6, 0, [](CMuZyl&) {});
}

// (RunCylinderPath runs on one worker by design, so the thread benchmarks run their own loop.)
void BM_CircleThreads(benchmark::State& state) {
  const int previous = SetComputeThreads(static_cast<int>(state.range(0)));
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  CMuZyl* m = PutRing(doc);
  for (auto _ : state) {
    doc.OnStartComputation();
    benchmark::DoNotOptimize(m->m_aResults[1][1]);
  }
  state.counters["threads"] = ComputeThreadCount();
  SetComputeThreads(previous);
}

void BM_CircleAfterPause(benchmark::State& state) {
  const int previous = SetComputeThreads(0);
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  CMuZyl* m = PutRing(doc);
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    state.ResumeTiming();
    doc.OnStartComputation();
    benchmark::DoNotOptimize(m->m_aResults[1][1]);
  }
  state.counters["threads"] = ComputeThreadCount();
  SetComputeThreads(previous);
}

// One circle on one worker and one on a worker per core, alternating (so both see the same
// load), timed apart: the speedup of the threads in one figure.
void BM_CircleSpeedup(benchmark::State& state) {
  const int previous = SetComputeThreads(0);
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  CMuZyl* m = PutRing(doc);
  using Clock = std::chrono::steady_clock;
  Clock::duration spent[2] = {};
  int threads = 0;
  for (auto _ : state) {
    for (int t = 0; t < 2; ++t) {
      SetComputeThreads(t == 0 ? 1 : 0);
      threads = ComputeThreadCount();
      const Clock::time_point start = Clock::now();
      doc.OnStartComputation();
      spent[t] += Clock::now() - start;
      benchmark::DoNotOptimize(m->m_aResults[1][1]);
    }
  }
  const double n = static_cast<double>(state.iterations());
  const double one = std::chrono::duration<double, std::milli>(spent[0]).count() / n;
  const double all = std::chrono::duration<double, std::milli>(spent[1]).count() / n;
  state.counters["one_worker_ms"] = one;
  state.counters["all_workers_ms"] = all;
  state.counters["threads"] = threads;
  state.counters["speedup"] = all > 0 ? one / all : 0.0;
  SetComputeThreads(previous);
}

// A magnet of the shared cylinder set-up on the line from (-20, 12, -6) to (20, 12, 6) in
// 1000 intervals at 1e-6 T, on the argument's number of workers (0: one per core).
template <class Magnet>
void RunLine(benchmark::State& state) {
  const int previous = SetComputeThreads(static_cast<int>(state.range(0)));
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  Magnet* m = PutBenchCylinder<Magnet>(doc, 0, 1e-6, 1000, [](Magnet& magnet) {
    if (Magnet::kTypeCode == CDiZyl::kTypeCode) magnet.m_nPoles = 2;
  });
  for (auto _ : state) {
    doc.OnStartComputation();
    benchmark::DoNotOptimize(m->m_aResults[1][1]);
  }
  state.counters["threads"] = ComputeThreadCount();
  state.counters["points/s"] = benchmark::Counter(1001.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
  SetComputeThreads(previous);
}

void BM_LineThreads(benchmark::State& state) { RunLine<CDiZyl>(state); }
void BM_CostlyLineThreads(benchmark::State& state) { RunLine<CAlZyl>(state); }

void BM_CircleInProgram(benchmark::State& state) {
  const int previous = SetComputeThreads(static_cast<int>(state.range(0)));
  if (!theApp.InitInstance({"Quelix2E", "-Embedding"})) {
    state.SkipWithError("the program did not start");
    return;
  }
  CQuelix2EDoc* pDoc = theApp.GetDocument();
  CMuZyl* m = PutRing(*pDoc);
  pDoc->UpdateAllViews(nullptr);
  // The computation as Start Computation runs it, without the update of the views after it.
  // One run first: the first window the program shows costs a second on a virtual display.
  pDoc->m_bIdle = 0;
  m->ComputeCircular();
  pDoc->m_bIdle = 1;
  for (auto _ : state) {
    pDoc->m_bIdle = 0;
    m->ComputeCircular();
    pDoc->m_bIdle = 1;
    benchmark::DoNotOptimize(m->m_aResults[1][1]);
  }
  state.counters["threads"] = ComputeThreadCount();
  pDoc->SetModifiedFlag(FALSE);
  theApp.ExitInstance();
  SetComputeThreads(previous);
}

}  // namespace

// The argument is the number of worker threads; 0 means one per core.
BENCHMARK(BM_CircleSpeedup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CircleThreads)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CircleAfterPause)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
BENCHMARK(BM_LineThreads)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CostlyLineThreads)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
// clang-format off
BENCHMARK(BM_CircleInProgram)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(20);
// clang-format on

int main(int argc, char** argv) { return RunProgramBenchmarks(argc, argv); }
