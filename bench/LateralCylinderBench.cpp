// Speed of the laterally multipolar cylinder (type 4) and the axially lateral cylinder (type 13)
// through the document's Start Computation (CylinderPathBench.h) and of their field models alone,
// at two accuracies, undistorted and with the deformation 0.5.
#include <numbers>

#include "CylinderPathBench.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"

namespace {

template <class Magnet>
void Run(benchmark::State& state, int nPathType) {
  RunCylinderPath<Magnet>(state, nPathType, state.range(0) == 4 ? 1e-4 : 1e-6,
                          [&](Magnet& m) { m.m_dDistortion = state.range(1) / 10.0; });
}

// The field model alone on this thread, as one core computes the benchmark circle: the 46 points
// of the first pole pitch, three components each. Reports points of the whole circle (361, the
// others mirrored) per second of this thread's CPU time.
template <class Magnet>
void RunFieldCircle(benchmark::State& state) {
  Magnet m;
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = 8, m.m_dRemanence = 1.2;
  m.m_nPoles = 8;
  m.m_dDistortion = state.range(1) / 10.0;
  const double accuracy = state.range(0) == 4 ? 1e-4 : 1e-6;
  const ComponentField field = m.FieldFunction();
  for (auto _ : state) {
    for (int c = 0; c < 3; ++c)
      for (int j = 0; j <= 45; ++j)
        benchmark::DoNotOptimize(field(c, 11.0, 2.0 * std::numbers::pi * j / 360.0, 1.0, accuracy));
  }
  state.counters["points/s"] = benchmark::Counter(361.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_LaZylFieldCircle(benchmark::State& state) { RunFieldCircle<CLaZyl>(state); }
void BM_AlZylFieldCircle(benchmark::State& state) { RunFieldCircle<CAlZyl>(state); }
void BM_LaZylCircular(benchmark::State& state) { Run<CLaZyl>(state, 1); }
void BM_LaZylStraight(benchmark::State& state) { Run<CLaZyl>(state, 0); }
void BM_AlZylCircular(benchmark::State& state) { Run<CAlZyl>(state, 1); }
void BM_AlZylStraight(benchmark::State& state) { Run<CAlZyl>(state, 0); }

}  // namespace

// Arguments: the accuracy's negative exponent (4 for 1e-4 T, 6 for 1e-6 T) and ten times the
// deformation.
#define LATERAL_CASES \
  ->Args({4, 0})->Args({6, 0})->Args({6, 5})->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_LaZylFieldCircle)
    ->Args({4, 0})
    ->Args({6, 0})
    ->Args({6, 5})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlZylFieldCircle)
    ->Args({4, 0})
    ->Args({6, 0})
    ->Args({6, 5})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaZylCircular) LATERAL_CASES;
BENCHMARK(BM_LaZylStraight) LATERAL_CASES;
BENCHMARK(BM_AlZylCircular) LATERAL_CASES;
BENCHMARK(BM_AlZylStraight) LATERAL_CASES;

BENCHMARK_MAIN();
