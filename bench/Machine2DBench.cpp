// Speed of the two-dimensional machines' field: both types (parallel and radial poles), an inner
// rotor (Rr 20, Rm 25, Rs 26 mm, 4 poles, Br 1.2 T, mur 1.05, alpha 0.8).
//
// BM_*Circular: the computation through the document's Start Computation at 1e-6 T on the
// circle of radius 25.5 mm (360 points) and on one 0.05 mm from the magnet; points of the path
// per second of wall time (the points run on all cores).
//
// BM_*FieldNearMagnet: the field function alone, both components of the 91 points of one pole
// pitch, on this thread only (CPU time), on circles 1e-3, 0.01, 0.06 and 0.5 mm from the magnet
// surface, at 1e-6 T (argument 0 .. 3) and 1e-8 T (argument 4 .. 7); points per CPU second.
#include <benchmark/benchmark.h>

#include <numbers>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "StartComputationBench.h"
#include "support/MachineTestSupport.h"

namespace {

// The machine of the machine tests, with four poles.
template <class Machine>
void SetMachine(Machine& m) {
  SetMachineValues(m);
  m.m_nPoles = 4;
}

template <class Machine>
void RunMachine(benchmark::State& state) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  auto* m = new Machine;
  SetMachine(*m);
  m->m_dMeasRadius = state.range(0) == 0 ? 25.5 : 25.05;
  doc.m_nResultCsys = 1;
  PutBenchMagnet(doc, m, Machine::kTypeCode, 1, 1e-6, 360, 90);
  TimeStartComputation(state, doc);
}

void BM_Mu2DCircular(benchmark::State& state) { RunMachine<CMu2D>(state); }
void BM_Rad2DCircular(benchmark::State& state) { RunMachine<CRad2D>(state); }

template <class Machine>
void RunFieldNearMagnet(benchmark::State& state) {
  constexpr double kDistances[] = {1e-3, 0.01, 0.06, 0.5};
  const double dAccuracy = state.range(0) < 4 ? 1e-6 : 1e-8;
  Machine m;
  SetMachine(m);
  const double r = m.m_dMagnetRadius + kDistances[state.range(0) % 4];
  const ComponentField field = m.FieldFunction();
  constexpr int kPoints = 91;  // one pole pitch, 1 degree apart
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 0; i < kPoints; ++i) {
      const double phi = i * std::numbers::pi / 180;
      sum += field(0, r, phi, 0.0, dAccuracy) + field(1, r, phi, 0.0, dAccuracy);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["points/s"] = benchmark::Counter(kPoints * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_Mu2DFieldNearMagnet(benchmark::State& state) { RunFieldNearMagnet<CMu2D>(state); }
void BM_Rad2DFieldNearMagnet(benchmark::State& state) { RunFieldNearMagnet<CRad2D>(state); }

}  // namespace

// The argument: 0 mid-gap, 1 close to the magnet.
BENCHMARK(BM_Mu2DCircular)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rad2DCircular)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mu2DFieldNearMagnet)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rad2DFieldNearMagnet)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
