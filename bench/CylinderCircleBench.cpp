// Speed of the cylinder types' computations through the document's Start Computation at 1e-6 T:
// a 360-point circle just outside each ring (radius 11 mm, height 1 mm) and a 120-interval line
// past it. Reports points of the path per second (one core; the points a layout mirrors count
// as computed, as the user sees them).
#include <benchmark/benchmark.h>

#include <functional>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/AxZyl/CAxZyl.h"
#include "magnets/DiZyl/CDiZyl.h"
#include "magnets/Halbach/CHalbach.h"
#include "magnets/MuZyl/CMuZyl.h"
#include "magnets/RadZyl/CRadZyl.h"

namespace {

constexpr double kAccuracy = 1e-6;

// The ring every type shares: Ri 5, Ro 10, h 8 mm, Br 1.2 T.
template <class Magnet>
void SetRing(Magnet& m, int nPoles) {
  m.m_dInnerRadius = 5;
  m.m_dOuterRadius = 10;
  m.m_dHeight = 8;
  m.m_dRemanence = 1.2;
  m.m_dMeasRadius = 11;
  m.m_dMeasHeight = 1;
  m.m_nPoles = nPoles;
}

// Runs the path of `m` (owned by the document afterwards) at kAccuracy.
template <class Magnet>
void Run(benchmark::State& state, Magnet* m, int nPathType) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  doc.m_pMagnet = m;
  doc.m_nMagnetType = Magnet::kTypeCode;
  doc.m_nPathType = nPathType;
  doc.m_dAccuracy = kAccuracy;
  doc.m_nPathPoints = nPathType != 0 ? 360 : 120;
  m->m_nPoints = nPathType != 0 ? 360 / (m->m_nPoles > 0 ? m->m_nPoles : 1) : 120;
  m->ResetResults();
  if (nPathType == 0) {
    m->m_dStartX = -20;
    m->m_dStartY = 10.5;
    m->m_dStartZ = -6;
    m->m_dEndX = 20;
    m->m_dEndY = 10.5;
    m->m_dEndZ = 6;
    m->ResetResults();
  }
  for (auto _ : state) {
    doc.OnStartComputation();
    benchmark::DoNotOptimize(m->m_aResults[1][1]);
  }
  const double points = static_cast<double>(m->m_aResults[0].GetSize());
  state.counters["points/s"] = benchmark::Counter(points * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

CDiZyl* Diametrical() {
  auto* m = new CDiZyl;
  SetRing(*m, 2);
  return m;
}
CMuZyl* Circumferential() {
  auto* m = new CMuZyl;
  SetRing(*m, 8);
  return m;
}
CAxZyl* Axial(int nPlate) {
  auto* m = new CAxZyl;
  SetRing(*m, 8);
  if (nPlate != 0) {
    m->m_bPlateTop = 1;
    m->m_dPlateDistance = 2;
  }
  return m;
}
CRadZyl* Radial() {
  auto* m = new CRadZyl;
  SetRing(*m, 8);
  return m;
}
CHalbach* Halbach(bool bSegmented) {
  auto* m = new CHalbach;
  SetRing(*m, 4);
  m->m_bSegmented = bSegmented ? 1 : 0;
  m->m_dSegmentsPerPole = bSegmented ? 4 : 0;
  return m;
}

// Argument: 1 circle, 0 straight line.
void BM_Diametrical(benchmark::State& s) { Run(s, Diametrical(), static_cast<int>(s.range(0))); }
void BM_Circumferential(benchmark::State& s) {
  Run(s, Circumferential(), static_cast<int>(s.range(0)));
}
void BM_Axial(benchmark::State& s) { Run(s, Axial(0), static_cast<int>(s.range(0))); }
void BM_AxialPlate(benchmark::State& s) { Run(s, Axial(1), static_cast<int>(s.range(0))); }
void BM_Radial(benchmark::State& s) { Run(s, Radial(), static_cast<int>(s.range(0))); }
void BM_HalbachSegmented(benchmark::State& s) {
  Run(s, Halbach(true), static_cast<int>(s.range(0)));
}
void BM_HalbachContinuous(benchmark::State& s) {
  Run(s, Halbach(false), static_cast<int>(s.range(0)));
}

}  // namespace

BENCHMARK(BM_Diametrical)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Circumferential)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Axial)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxialPlate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Radial)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalbachSegmented)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalbachContinuous)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
