// Speed of the axially multipolar segments through the document's Start Computation
// (CylinderPathBench.h) at 1e-6 T on one worker thread: eight poles of 40 degrees with gaps of
// 5 degrees, alone and with a soft magnetic plate 2 mm above (force stage included), on the
// 360-point circle (every point integrated) and the line; with plates 2.5 mm above and below
// (the images between them summed in full) on both paths. Reports points of the path per second
// of the process's CPU time.
#include "CylinderPathBench.h"
#include "magnets/segments/AxSeg/CAxSeg.h"

namespace {

constexpr double kAccuracy = 1e-6;

void EightPoles(CAxSeg& m) {
  for (int k = 1; k <= 8; ++k) {
    m.m_aPoleStart[k] = 45.0 * (k - 1);
    m.m_aPoleEnd[k] = 45.0 * (k - 1) + 40.0;
  }
}

void BM_AxialSegments(benchmark::State& state) {
  RunCylinderPath<CAxSeg>(state, static_cast<int>(state.range(0)), kAccuracy,
                          [](CAxSeg& m) { EightPoles(m); });
}
void BM_AxialSegmentsPlate(benchmark::State& state) {
  RunCylinderPath<CAxSeg>(state, static_cast<int>(state.range(0)), kAccuracy, [](CAxSeg& m) {
    EightPoles(m);
    m.m_bPlateTop = 1;
    m.m_dPlateDistance = 2;
  });
}

void BM_AxialSegmentsBothPlates(benchmark::State& state) {
  RunCylinderPath<CAxSeg>(state, static_cast<int>(state.range(0)), kAccuracy, [](CAxSeg& m) {
    EightPoles(m);
    m.m_bPlateTop = m.m_bPlateBottom = 1;
    m.m_dPlateDistance = 2.5;
  });
}

// Argument: 1 circle, 0 straight line.
BENCHMARK(BM_AxialSegments)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxialSegmentsPlate)
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxialSegmentsBothPlates)
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
