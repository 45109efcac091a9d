// Speed of the homogeneously and the radially multipolar segments through the document's Start
// Computation (CylinderPathBench.h) at 1e-6 T on one worker thread: eight poles of 40 degrees
// with gaps of 5 degrees, alternating, on the 360-point circle (every point integrated) and the
// line. Reports points of the path per second of the process's CPU time.
#include "CylinderPathBench.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"

namespace {

constexpr double kAccuracy = 1e-6;

template <class Magnet>
void EightPoles(Magnet& m) {
  for (int k = 1; k <= 8; ++k) {
    m.m_aPoleStart[k] = 45.0 * (k - 1);
    m.m_aPoleEnd[k] = 45.0 * (k - 1) + 40.0;
  }
}

void BM_HomogeneousSegments(benchmark::State& state) {
  RunCylinderPath<CMSeg>(state, static_cast<int>(state.range(0)), kAccuracy,
                         [](CMSeg& m) { EightPoles(m); });
}
void BM_RadialSegments(benchmark::State& state) {
  RunCylinderPath<CRadSeg>(state, static_cast<int>(state.range(0)), kAccuracy,
                           [](CRadSeg& m) { EightPoles(m); });
}

// Argument: 1 circle, 0 straight line.
BENCHMARK(BM_HomogeneousSegments)
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RadialSegments)
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
