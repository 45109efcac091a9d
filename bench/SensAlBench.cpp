// Speed of the axial-lateral sensor magnet at 1e-6 T. BM_Path: through the document's Start
// Computation (CylinderPathBench.h, one worker thread) on the circle of radius 6 mm 1 mm above
// the top face of a body of radius 5 mm and height 4 mm with its four recesses (the half turn
// integrated, the other half mirrored) and on the line beside it; points of the path per
// second of the process's CPU time. BM_Circle*: the field model alone on this thread, the
// three components at once at the 361 points of that circle (the surfaces and their
// point-charge clouds formed once a pass), with and without the recesses, and of a circle
// 0.01 mm above the top face (where the face integrals peak and the near surfaces are
// integrated).
#include <benchmark/benchmark.h>

#include <numbers>

#include "CylinderPathBench.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAl/SensAlField.h"

namespace {

constexpr double kAccuracy = 1e-6;

void RunCircle(benchmark::State& state, bool bRecesses, double r, double z) {
  SensorBody g;
  g.dOuterRadius = 5, g.dHeight = 4;
  if (bRecesses) {
    const double rv[4] = {1.5, 1.0, 2.0, 0.7}, hv[4] = {1.0, 0.8, 1.2, 0.4};
    for (int i = 0; i < 4; ++i) g.bVol[i] = 1, g.dVolRadius[i] = rv[i], g.dVolHeight[i] = hv[i];
  }
  const double z0 = SensAlFocalDistance(g.dHeight), w = SensAlBandWidth(g.dHeight);
  for (auto _ : state) {
    const SensAlSurfaces s = SensAlSurfacesOf(g, z0, w);
    for (int i = 0; i <= 360; ++i) {
      double b[3];
      SensAlField3(s, z0, w, 1.2, kAccuracy, r, i * std::numbers::pi / 180, z, b);
      benchmark::DoNotOptimize(b);
    }
  }
  state.counters["points/s"] = benchmark::Counter(361.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// Argument: 1 circle, 0 straight line (from (-20, 12, -6) to (20, 12, 6)).
void BM_Path(benchmark::State& state) {
  RunCylinderPath<CSensAl>(state, static_cast<int>(state.range(0)), kAccuracy, [](CSensAl& m) {
    m.m_dInnerRadius = 0, m.m_dOuterRadius = 5, m.m_dHeight = 4, m.m_nPoles = 2;
    m.m_dMeasRadius = 6, m.m_dMeasHeight = 3;
    const double rv[4] = {1.5, 1.0, 2.0, 0.7}, hv[4] = {1.0, 0.8, 1.2, 0.4};
    for (int i = 0; i < 4; ++i)
      m.m_bVol[i] = 1, m.m_dVolRadius[i] = rv[i], m.m_dVolHeight[i] = hv[i];
  });
}

void BM_CircleAbove(benchmark::State& s) { RunCircle(s, s.range(0) != 0, 6.0, 3.0); }
void BM_CircleOverTheFace(benchmark::State& s) { RunCircle(s, s.range(0) != 0, 3.0, 2.01); }

}  // namespace

BENCHMARK(BM_Path)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircleAbove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircleOverTheFace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
