// Speed of the cuboid kit's computation through the document's Start Computation at 1e-6 T:
// eight blocks of 6 x 5 x 4 mm in two rows (z from -2 to 2), each magnetised in its own
// direction; the circle of radius 30 mm at height 1 mm (360 points) and the line from
// (-30, 8, 3) to (30, -8, 1) (100 intervals). Reports points of the path per second of wall
// time (the points run on all cores).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/CubKit/CCubKit.h"
#include "StartComputationBench.h"

namespace {

void RunKit(benchmark::State& state, int nPathType) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  auto* m = new CCubKit;
  m->m_nPoles = 8;
  for (int i = 1; i <= 8; ++i) {
    m->m_aBlockX[i] = -24.0 + 6.0 * ((i - 1) % 4) * 2;
    m->m_aBlockY[i] = i <= 4 ? -6.0 : 1.0;
    m->m_aBlockZ[i] = -2;
    m->m_aBlockLx[i] = 6, m->m_aBlockLy[i] = 5, m->m_aBlockLz[i] = 4;
    m->m_aBlockBr[i] = 1.0 + 0.05 * i;
    m->m_aBlockAlpha[i] = 45.0 * i, m->m_aBlockGamma[i] = 20.0 * i;
  }
  m->m_dMeasRadius = 30, m->m_dMeasHeight = 1;
  m->m_dStartX = -30, m->m_dStartY = 8, m->m_dStartZ = 3;
  m->m_dEndX = 30, m->m_dEndY = -8, m->m_dEndZ = 1;
  const std::uint32_t n = nPathType != 0 ? 360 : 100;
  PutBenchMagnet(doc, m, CCubKit::kTypeCode, nPathType, 1e-6, n, n);
  TimeStartComputation(state, doc);
}

void BM_CubKitCircular(benchmark::State& state) { RunKit(state, 1); }
void BM_CubKitStraight(benchmark::State& state) { RunKit(state, 0); }

}  // namespace

BENCHMARK(BM_CubKitCircular)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CubKitStraight)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
