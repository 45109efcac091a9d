// Speed of the cuboid types between two soft-magnetic plates through the document's Start
// Computation at 1e-6 T, on one worker thread: the segmented cuboid (poles -12..-6 N, -5..1 S,
// 1..4 N, 6.5..12 S) and the multipolar cuboid with one pole (20 mm long), both 6 mm wide and
// 4 mm high, with plates 1.5 mm from both faces. Circle of radius 16 mm at height 1 mm (360
// points) or the line from (-20, 4, 3.2) to (20, 4, -3.2) beside the magnet, from 0.3 mm below
// the top plate to 0.3 mm above the bottom one (100 intervals). Reports points of the path per
// second of the process's CPU time (the worker, not the benchmark thread, computes; the CPU time
// does not count the other loads of a shared machine).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/common/PathComputation.h"
#include "StartComputationBench.h"

namespace {

void RunBetweenPlates(benchmark::State& state, bool bSegmented) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  const int nPathType = static_cast<int>(state.range(0));
  CuboidMagnet* m = nullptr;
  if (bSegmented) {
    auto* s = new CCubSeg;
    s->m_nPoles = 4;
    const double bounds[4][2] = {{-12, -6}, {-5, 1}, {1, 4}, {6.5, 12}};
    for (int i = 1; i <= 4; ++i)
      s->m_aPoleStart[i] = bounds[i - 1][0], s->m_aPoleEnd[i] = bounds[i - 1][1];
    m = s;
  } else {
    auto* c = new CLinSys;
    c->m_nPoles = 1;
    c->m_dLengthX = 20;
    m = c;
  }
  m->m_dRemanence = 1.2;
  m->m_dLengthY = 6;
  m->m_dLengthZ = 4;
  m->m_bPlateTop = m->m_bPlateBottom = 1;
  m->m_dPlateDistance = 1.5;
  m->m_dMeasRadius = 16;
  m->m_dMeasHeight = 1;
  m->m_dStartX = -20, m->m_dStartY = 4, m->m_dStartZ = 3.2;
  m->m_dEndX = 20, m->m_dEndY = 4, m->m_dEndZ = -3.2;
  const std::uint32_t n = nPathType != 0 ? 360 : 100;
  PutBenchMagnet(doc, m, m->TypeCode(), nPathType, 1e-6, n, n);
  const int threads = SetComputeThreads(1);
  TimeStartComputation(state, doc);
  SetComputeThreads(threads);
}

void BM_SegmentedCuboidTwoPlates(benchmark::State& state) { RunBetweenPlates(state, true); }
void BM_MultipolarCuboidTwoPlates(benchmark::State& state) { RunBetweenPlates(state, false); }

}  // namespace

// Argument: 1 circle, 0 straight line.
BENCHMARK(BM_SegmentedCuboidTwoPlates)
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultipolarCuboidTwoPlates)
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
