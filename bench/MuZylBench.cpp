// Speed of the circumferentially multipolar cylinder's computation through the document's
// Start Computation: one circular path (8 poles, 45 points per pole) and one straight path
// (100 intervals), at two accuracies. Reports points of the path per second.
#include <benchmark/benchmark.h>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/MuZyl/CMuZyl.h"

namespace {

// A ring of 8 poles (Ri 5, Ro 10, h 8 mm, Br 1.2 T) in a windowless document; the circle has
// radius 11 mm at height 1 mm, the line runs past the ring from (-20, 12, -6) to (20, 12, 6).
void Run(benchmark::State& state, int nPathType, double dAccuracy) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  auto* m = new CMuZyl;
  m->m_dInnerRadius = 5;
  m->m_dOuterRadius = 10;
  m->m_dHeight = 8;
  m->m_dRemanence = 1.2;
  m->m_dMeasRadius = 11;
  m->m_dMeasHeight = 1;
  m->m_nPoles = 8;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = CMuZyl::kTypeCode;
  doc.m_nPathType = nPathType;
  doc.m_dAccuracy = dAccuracy;
  if (nPathType != 0) {
    m->m_nPoints = 45;
    doc.m_nPathPoints = 8 * 45;
  } else {
    m->m_nPoints = 100;
    doc.m_nPathPoints = 100;
  }
  m->ResetResults();
  if (nPathType == 0) {
    m->m_dStartX = -20;
    m->m_dStartY = 12;
    m->m_dStartZ = -6;
    m->m_dEndX = 20;
    m->m_dEndY = 12;
    m->m_dEndZ = 6;
    m->ResetResults();
  }
  const double points = static_cast<double>(m->m_aResults[0].GetSize());
  for (auto _ : state) {
    doc.OnStartComputation();
    benchmark::DoNotOptimize(m->m_aResults[1][1]);
  }
  state.counters["points/s"] = benchmark::Counter(points * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_MuZylCircular(benchmark::State& state) { Run(state, 1, state.range(0) == 4 ? 1e-4 : 1e-6); }
void BM_MuZylStraight(benchmark::State& state) { Run(state, 0, state.range(0) == 4 ? 1e-4 : 1e-6); }

}  // namespace

// The argument is the accuracy's negative exponent: 4 for 1e-4 T, 6 for 1e-6 T.
BENCHMARK(BM_MuZylCircular)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuZylStraight)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
