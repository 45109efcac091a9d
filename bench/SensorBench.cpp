// Speed of the axial (15) and the diametrical (14) sensor magnets through the document's Start
// Computation (CylinderPathBench.h) at 1e-6 T on one worker thread: the 360-point circle of
// radius 11 mm at height 1 mm and the line, for the solid cylinder (R 10, H 8) and with all
// four recesses. Points of the path per second of the process's CPU time.
#include "CylinderPathBench.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"

namespace {

constexpr double kAccuracy = 1e-6;

// Argument 0: 1 circle, 0 straight line; argument 1: 1 with the recesses.
template <class Magnet>
void Run(benchmark::State& state) {
  const bool bRecesses = state.range(1) != 0;
  RunCylinderPath<Magnet>(state, static_cast<int>(state.range(0)), kAccuracy, [&](Magnet& m) {
    m.m_dInnerRadius = 0;
    m.m_nPoles = 2;
    if (!bRecesses) return;
    const double r[4] = {3, 2, 4, 1.5}, h[4] = {2, 1.5, 2.5, 1};
    for (int k = 0; k < 4; ++k) m.m_bVol[k] = 1, m.m_dVolRadius[k] = r[k], m.m_dVolHeight[k] = h[k];
  });
}

void BM_SensorAxial(benchmark::State& s) { Run<CSensAx>(s); }
void BM_SensorDiametrical(benchmark::State& s) { Run<CSensDi>(s); }

}  // namespace

#define PATHS                                                                              \
  ->Args({1, 0})->Args({1, 1})->Args({0, 0})->Args({0, 1})->MeasureProcessCPUTime()->Unit( \
      benchmark::kMillisecond)
BENCHMARK(BM_SensorAxial) PATHS;
BENCHMARK(BM_SensorDiametrical) PATHS;

BENCHMARK_MAIN();
