// Speed of the diametrical (1), circumferentially multipolar (2), axially multipolar (3, alone
// and with a soft magnetic plate 2 mm above it, force stage included), radially multipolar (8)
// and Halbach (9, segmented and continuous) cylinders through the document's Start Computation
// (CylinderPathBench.h) at 1e-6 T on one worker thread: the 360-point circle and the line.
// Reports points of the path per second of the process's CPU time (the worker's and the main
// thread's; the points a layout mirrors count as computed, as the user sees them), so that the
// figure holds on a busy machine too.
#include "CylinderPathBench.h"
#include "magnets/AxZyl/CAxZyl.h"
#include "magnets/DiZyl/CDiZyl.h"
#include "magnets/Halbach/CHalbach.h"
#include "magnets/MuZyl/CMuZyl.h"
#include "magnets/RadZyl/CRadZyl.h"
#include "magnets/common/PathComputation.h"

namespace {

constexpr double kAccuracy = 1e-6;

// Argument: 1 circle, 0 straight line.
template <class Magnet, class Prepare>
void Run(benchmark::State& state, Prepare&& prepare) {
  const int previous = SetComputeThreads(1);
  RunCylinderPath<Magnet>(state, static_cast<int>(state.range(0)), kAccuracy, prepare);
  SetComputeThreads(previous);
}

void BM_Diametrical(benchmark::State& s) {
  Run<CDiZyl>(s, [](CDiZyl& m) { m.m_nPoles = 2; });
}
void BM_Circumferential(benchmark::State& s) {
  Run<CMuZyl>(s, [](CMuZyl&) {});
}
void BM_Axial(benchmark::State& s) {
  Run<CAxZyl>(s, [](CAxZyl&) {});
}
void BM_AxialPlate(benchmark::State& s) {
  Run<CAxZyl>(s, [](CAxZyl& m) {
    m.m_bPlateTop = 1;
    m.m_dPlateDistance = 2;
  });
}
void BM_Radial(benchmark::State& s) {
  Run<CRadZyl>(s, [](CRadZyl&) {});
}
void BM_HalbachSegmented(benchmark::State& s) {
  Run<CHalbach>(s, [](CHalbach& m) {
    m.m_nPoles = 4;
    m.m_bSegmented = 1;
    m.m_dSegmentsPerPole = 4;
  });
}
void BM_HalbachContinuous(benchmark::State& s) {
  Run<CHalbach>(s, [](CHalbach& m) {
    m.m_nPoles = 4;
    m.m_bSegmented = 0;
    m.m_dSegmentsPerPole = 0;
  });
}

}  // namespace

#define PATHS ->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Diametrical) PATHS;
BENCHMARK(BM_Circumferential) PATHS;
BENCHMARK(BM_Axial) PATHS;
BENCHMARK(BM_AxialPlate) PATHS;
BENCHMARK(BM_Radial) PATHS;
BENCHMARK(BM_HalbachSegmented) PATHS;
BENCHMARK(BM_HalbachContinuous) PATHS;

BENCHMARK_MAIN();
