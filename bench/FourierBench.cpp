// Speed of the Fourier results of a path of 3600 field values, the most the dialogs allow:
// the coefficients of a circular path over the whole turn (Cartesian results) and over two
// pole pitches (cylindrical results, 2 poles of 1800 values), and the transform of a straight
// path of 3600 intervals.
#include <benchmark/benchmark.h>

#include <cmath>

#include "magnet/CMagnet.h"
#include "magnets/common/DerivedResults.h"

namespace {

// Arrays 0 to 4 of a path of n + 1 samples whose abscissa runs from 0 to dEnd.
void FillPath(CDoubleArray* a, long n, double dEnd) {
  for (int k = 0; k <= CMagnet::kBSum; ++k) a[k].SetSize(n + 1);
  for (long i = 0; i <= n; ++i) {
    const double x = dEnd * static_cast<double>(i) / static_cast<double>(n);
    a[CMagnet::kAbscissa][i] = x;
    a[CMagnet::kB1][i] = std::cos(0.1 * x) + 0.2 * std::sin(0.7 * x);
    a[CMagnet::kB2][i] = std::sin(0.1 * x);
    a[CMagnet::kB3][i] = 0.05 * std::cos(0.3 * x);
    a[CMagnet::kBSum][i] = std::hypot(a[CMagnet::kB1][i], a[CMagnet::kB2][i]);
  }
}

void CircularWholeTurn(benchmark::State& state) {
  CDoubleArray a[CMagnet::kBSum + 1], f[8];
  const long n = 3600;
  FillPath(a, n, 360.0);
  for (auto _ : state) {
    EvaluateCircularFourier(a, n + 1, n / 2 + 1, 2.0 * std::acos(-1.0), 1.0, f);
    benchmark::DoNotOptimize(f[0][1]);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(CircularWholeTurn)->Unit(benchmark::kMillisecond);

void CircularTwoPitches(benchmark::State& state) {
  CDoubleArray a[CMagnet::kBSum + 1], f[8];
  const long n = 1800;  // per pole, 2 poles
  FillPath(a, 2 * n, 360.0);
  for (auto _ : state) {
    EvaluateCircularFourier(a, 2 * n + 1, n + 1, 2.0 * std::acos(-1.0), 1.0, f);
    benchmark::DoNotOptimize(f[0][1]);
  }
  state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(CircularTwoPitches)->Unit(benchmark::kMillisecond);

void StraightTransform(benchmark::State& state) {
  CDoubleArray a[CMagnet::kBSum + 1], f[8], waves;
  const long n = 3600;
  FillPath(a, n, 40.0);
  for (auto _ : state) {
    EvaluateLinearFourier(a, n + 1, n / 2 + 1, 40.0, f, &waves);
    benchmark::DoNotOptimize(f[0][1]);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(StraightTransform)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
