// Speed of the laterally multipolar cylinder (type 4) and the axially lateral cylinder (type 13)
// through the document's Start Computation (CylinderPathBench.h), at two accuracies, undistorted
// and with the deformation 0.5.
#include "CylinderPathBench.h"
#include "magnets/AlZyl/CAlZyl.h"
#include "magnets/LaZyl/CLaZyl.h"

namespace {

template <class Magnet>
void Run(benchmark::State& state, int nPathType) {
  RunCylinderPath<Magnet>(state, nPathType, state.range(0) == 4 ? 1e-4 : 1e-6,
                          [&](Magnet& m) { m.m_dDistortion = state.range(1) / 10.0; });
}

void BM_LaZylCircular(benchmark::State& state) { Run<CLaZyl>(state, 1); }
void BM_LaZylStraight(benchmark::State& state) { Run<CLaZyl>(state, 0); }
void BM_AlZylCircular(benchmark::State& state) { Run<CAlZyl>(state, 1); }
void BM_AlZylStraight(benchmark::State& state) { Run<CAlZyl>(state, 0); }

}  // namespace

// Arguments: the accuracy's negative exponent (4 for 1e-4 T, 6 for 1e-6 T) and ten times the
// deformation.
#define LATERAL_CASES ->Args({4, 0})->Args({6, 0})->Args({6, 5})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_LaZylCircular) LATERAL_CASES;
BENCHMARK(BM_LaZylStraight) LATERAL_CASES;
BENCHMARK(BM_AlZylCircular) LATERAL_CASES;
BENCHMARK(BM_AlZylStraight) LATERAL_CASES;

BENCHMARK_MAIN();
