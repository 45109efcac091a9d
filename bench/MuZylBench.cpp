// Speed of the circumferentially multipolar cylinder's computation through the document's
// Start Computation (CylinderPathBench.h) at two accuracies.
#include "CylinderPathBench.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"

namespace {

void BM_MuZylCircular(benchmark::State& state) {
  RunCylinderPath<CMuZyl>(state, 1, state.range(0) == 4 ? 1e-4 : 1e-6, [](CMuZyl&) {});
}
void BM_MuZylStraight(benchmark::State& state) {
  RunCylinderPath<CMuZyl>(state, 0, state.range(0) == 4 ? 1e-4 : 1e-6, [](CMuZyl&) {});
}

}  // namespace

// The argument is the accuracy's negative exponent: 4 for 1e-4 T, 6 for 1e-6 T.
BENCHMARK(BM_MuZylCircular)->Arg(4)->Arg(6)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuZylStraight)->Arg(4)->Arg(6)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
