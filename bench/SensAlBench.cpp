// Speed of the axial-lateral sensor magnet's field model at 1e-6 T: the three components at
// the 361 points of a circle of radius 6 mm, 1 mm above the top face of a body of radius 5 mm
// and height 4 mm, with and without its four recesses, and 0.01 mm above the top face (where
// the face integrals peak). Points per second of this thread.
#include <benchmark/benchmark.h>

#include <numbers>

#include "magnets/SensAl/SensAlField.h"

namespace {

constexpr double kAccuracy = 1e-6;

void RunCircle(benchmark::State& state, bool bRecesses, double r, double z) {
  SensAlBody g;
  g.dOuterRadius = 5, g.dHeight = 4;
  if (bRecesses) {
    const double rv[4] = {1.5, 1.0, 2.0, 0.7}, hv[4] = {1.0, 0.8, 1.2, 0.4};
    for (int i = 0; i < 4; ++i) g.dVolRadius[i] = rv[i], g.dVolHeight[i] = hv[i];
  }
  const double z0 = SensAlFocalDistance(g.dHeight), w = SensAlBandWidth(g.dHeight);
  for (auto _ : state)
    for (int i = 0; i <= 360; ++i)
      for (int c = 0; c < 3; ++c)
        benchmark::DoNotOptimize(
            SensAlField(g, z0, w, 1.2, kAccuracy, c, r, i * std::numbers::pi / 180, z));
  state.counters["points/s"] = benchmark::Counter(361.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_CircleAbove(benchmark::State& s) { RunCircle(s, s.range(0) != 0, 6.0, 3.0); }
void BM_CircleOverTheFace(benchmark::State& s) { RunCircle(s, s.range(0) != 0, 3.0, 2.01); }

}  // namespace

BENCHMARK(BM_CircleAbove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircleOverTheFace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
