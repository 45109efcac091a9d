// Speed of the two-dimensional machines' computation through the document's Start Computation
// at 1e-6 T: both types (parallel and radial poles), an inner rotor (Rr 20, Rm 25, Rs 26 mm,
// 4 poles, Br 1.2 T, mur 1.05, alpha 0.8) on the circle of radius 25.5 mm (360 points), and
// the same machine with its measuring circle 0.05 mm from the magnet (slow fall of the series).
// Reports points of the path per second of wall time (the points run on all cores).
#include <benchmark/benchmark.h>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Mu2D/CMu2D.h"
#include "magnets/Rad2D/CRad2D.h"
#include "StartComputationBench.h"

namespace {

template <class Machine>
void RunMachine(benchmark::State& state) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  auto* m = new Machine;
  m->m_nPoles = 4;
  m->m_dRemanence = 1.2;
  m->m_dPermeability = 1.05;
  m->m_dFillingFactor = 0.8;
  m->m_dRotorRadius = 20;
  m->m_dMagnetRadius = 25;
  m->m_dArmatureRadius = 26;
  m->m_dMeasRadius = state.range(0) == 0 ? 25.5 : 25.05;
  doc.m_nResultCsys = 1;
  PutBenchMagnet(doc, m, Machine::kTypeCode, 1, 1e-6, 360, 90);
  TimeStartComputation(state, doc);
}

void BM_Mu2DCircular(benchmark::State& state) { RunMachine<CMu2D>(state); }
void BM_Rad2DCircular(benchmark::State& state) { RunMachine<CRad2D>(state); }

}  // namespace

// The argument: 0 mid-gap, 1 close to the magnet.
BENCHMARK(BM_Mu2DCircular)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rad2DCircular)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
