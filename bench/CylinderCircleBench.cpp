// Speed of the diametrical (1), circumferentially multipolar (2), axially multipolar (3, alone
// and with a soft magnetic plate 2 mm above it, force stage included), radially multipolar (8)
// and Halbach (9, segmented and continuous) cylinders through the document's Start Computation
// (CylinderPathBench.h) at 1e-6 T on one worker thread: the 360-point circle and the line.
// BM_FieldOnly times each type's field model alone on the 361 points of that circle, none
// mirrored; BM_DiametricalFieldOnlyLine the diametrical one's on the line. Reports points of the
// path per second of the process's CPU time (the worker's and the main thread's; the points a
// layout mirrors count as computed, as the user sees them), so that the figure holds on a busy
// machine too.
#include <cmath>

#include "CylinderPathBench.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/common/PathComputation.h"

namespace {

constexpr double kAccuracy = 1e-6;

// Argument: 1 circle, 0 straight line.
template <class Magnet, class Prepare>
void Run(benchmark::State& state, Prepare&& prepare) {
  RunCylinderPath<Magnet>(state, static_cast<int>(state.range(0)), kAccuracy, prepare);
}

// The field model alone, on this thread: the three components at all 361 points of the
// benchmark circle (radius 11 mm, height 1 mm), none mirrored.
template <class Magnet, class Prepare>
void RunFieldOnly(benchmark::State& state, Prepare&& prepare) {
  Magnet m;
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = 8, m.m_dRemanence = 1.2;
  m.m_nPoles = 8;
  prepare(m);
  const ComponentField field = m.FieldFunction();
  for (auto _ : state)
    for (int i = 0; i <= 360; ++i)
      for (int c = 0; c < 3; ++c)
        benchmark::DoNotOptimize(field(c, 11.0, i * 3.14159265358979 / 180, 1.0, kAccuracy));
  state.counters["points/s"] = benchmark::Counter(361.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// The diametrical cylinder's field model alone along the speed table's line, (-20, 12, -6) ..
// (20, 12, 6) in 100 intervals: the three components of each of the 101 points at once, each
// point at its own radius and height.
void BM_DiametricalFieldOnlyLine(benchmark::State& state) {
  CDiZyl m;
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = 8, m.m_dRemanence = 1.2;
  m.m_nPoles = 2;
  const VectorField field = m.VectorFieldFunction();
  double b[3];
  for (auto _ : state)
    for (int i = 0; i <= 100; ++i) {
      const double x = -20 + 0.4 * i, y = 12, z = -6 + 0.12 * i;
      field(std::hypot(x, y), std::atan2(y, x), z, kAccuracy, b);
      benchmark::DoNotOptimize(b);
    }
  state.counters["points/s"] = benchmark::Counter(101.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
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

void BM_FieldOnly(benchmark::State& s) {
  switch (s.range(0)) {
    case 1: RunFieldOnly<CDiZyl>(s, [](CDiZyl& m) { m.m_nPoles = 2; }); break;
    case 2: RunFieldOnly<CMuZyl>(s, [](CMuZyl&) {}); break;
    case 3: RunFieldOnly<CAxZyl>(s, [](CAxZyl&) {}); break;
    case 8: RunFieldOnly<CRadZyl>(s, [](CRadZyl&) {}); break;
    case 9:
      RunFieldOnly<CHalbach>(s, [](CHalbach& m) {
        m.m_nPoles = 4;
        m.m_bSegmented = 0;
      });
      break;
    default: break;
  }
}

}  // namespace

// Argument: the type code (9: the Halbach cylinder without segments).
BENCHMARK(BM_FieldOnly)->Arg(1)->Arg(2)->Arg(3)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiametricalFieldOnlyLine)->Unit(benchmark::kMicrosecond);

#define PATHS ->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Diametrical) PATHS;
BENCHMARK(BM_Circumferential) PATHS;
BENCHMARK(BM_Axial) PATHS;
BENCHMARK(BM_AxialPlate) PATHS;
BENCHMARK(BM_Radial) PATHS;
BENCHMARK(BM_HalbachSegmented) PATHS;
BENCHMARK(BM_HalbachContinuous) PATHS;

BENCHMARK_MAIN();
