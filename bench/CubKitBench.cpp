// Speed of the cuboid kit's computation through the document's Start Computation at 1e-6 T:
// eight blocks of 6 x 5 x 4 mm in two rows (z from -2 to 2), each magnetised in its own
// direction; the circle of radius 30 mm at height 1 mm (360 points) and the line from
// (-30, 8, 3) to (30, -8, 1) (100 intervals). Reports points of the path per second of wall
// time (the points run on all cores).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "StartComputationBench.h"
#include "support/ExampleMagnets.h"

namespace {

void RunKit(benchmark::State& state, int nPathType) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  CCubKit* m = example_magnets::EightBlockKit();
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
