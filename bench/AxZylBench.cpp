// Speed of the axially multipolar cylinder's field model: one field value of an 8-pole ring
// with its counter-magnet, and the force between them with the default 25 x 25 cells, at two
// accuracies.
#include <benchmark/benchmark.h>

#include "magnets/cylinder/AxZyl/AxZylField.h"

namespace {

// Ri 5, Ro 10, h 8 mm, Br 1.2 T, 8 poles, counter-magnet 2 mm below.
AxZylArrangement Bearing() {
  AxZylArrangement a;
  a.geometry = {5.0, 10.0, 8.0};
  a.nPoles = 8;
  a.dRemanence = 1.2;
  a.dMutualDistance = 2.0;
  a.bBearingBottom = true;
  return a;
}

void BM_FieldValue(benchmark::State& state) {
  const AxZylArrangement a = Bearing();
  const double accuracy = state.range(0) == 0 ? 1e-4 : 1e-7;
  double phi = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AxZylField(a, accuracy, 2, 11.0, phi, 1.0));
    phi += 0.01;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FieldValue)->Arg(0)->Arg(1);

void BM_Force(benchmark::State& state) {
  const AxZylArrangement a = Bearing();
  const double accuracy = state.range(0) == 0 ? 1e-4 : 1e-7;
  for (auto _ : state) benchmark::DoNotOptimize(AxZylForce(a, accuracy, 25, 25));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Force)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
