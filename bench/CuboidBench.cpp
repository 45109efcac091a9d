// Speed of the cuboid types' computation through the document's Start Computation at 1e-6 T:
// the multipolar cuboid (4 poles along z, 40 x 10 x 8 mm, Br 1.2 T) uniform, with a top plate
// 1 mm away (field images and the force stage), and with the bow-shaped magnetisation
// (deformation 0.5); the segmented cuboid (three poles with a gap). Circle of radius 24 mm at
// height 5 mm (360 points) or the line from (-30, 2, 6) to (30, -2, 5) (100 intervals).
// Reports points of the path per second of wall time (the points run on all cores).
// BM_CuboidKernel times the grouped closed form alone on one thread, points per second, for the
// four poles, the three segments and the kit's eight blocks on their circles (361 points).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/MathConstants.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/CuboidKernels.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "StartComputationBench.h"
#include "support/ExampleMagnets.h"

namespace {

enum Variant { kUniform, kPlate, kBow, kSegmented };

void RunCuboid(benchmark::State& state, int nPathType, Variant variant) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  CuboidMagnet* m = nullptr;
  if (variant == kSegmented) {
    auto* s = new CCubSeg;
    s->m_nPoles = 3;
    const double bounds[3][2] = {{-20, -8}, {-8, 6}, {9, 20}};
    for (int i = 1; i <= 3; ++i)
      s->m_aPoleStart[i] = bounds[i - 1][0], s->m_aPoleEnd[i] = bounds[i - 1][1];
    m = s;
  } else {
    auto* c = new CLinSys;
    c->m_nPoles = 4;
    c->m_dLengthX = 40;
    if (variant == kBow) c->m_bBowShaped = 1, c->m_dDeformation = 0.5;
    m = c;
  }
  m->m_dLengthY = 10;
  m->m_dLengthZ = 8;
  m->m_dRemanence = 1.2;
  if (variant == kPlate) m->m_bPlateTop = 1, m->m_dPlateDistance = 1;
  m->m_dMeasRadius = 24;
  m->m_dMeasHeight = 4.5;
  m->m_dStartX = -30, m->m_dStartY = 2, m->m_dStartZ = 4.6;
  m->m_dEndX = 30, m->m_dEndY = -2, m->m_dEndZ = 4.5;
  const std::uint32_t n = nPathType != 0 ? 360 : 100;
  PutBenchMagnet(doc, m, m->TypeCode(), nPathType, 1e-6, n, n);
  TimeStartComputation(state, doc);
}

void BM_CuboidCircular(benchmark::State& state) {
  RunCuboid(state, 1, static_cast<Variant>(state.range(0)));
}
void BM_CuboidStraight(benchmark::State& state) {
  RunCuboid(state, 0, static_cast<Variant>(state.range(0)));
}

// The argument: 0 the four poles, 1 the three segments, 2 the kit.
void BM_CuboidKernel(benchmark::State& state) {
  std::vector<cuboid::ChargedRectangle> faces;
  double radius = 24, height = 4.5;
  if (state.range(0) == 0) {
    faces = cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(40, 10, 8, 4, 3, 1.2));
  } else if (state.range(0) == 1) {
    CCubSeg s;
    s.m_nPoles = 3;
    const double bounds[3][2] = {{-20, -8}, {-8, 6}, {9, 20}};
    for (int i = 1; i <= 3; ++i)
      s.m_aPoleStart[i] = bounds[i - 1][0], s.m_aPoleEnd[i] = bounds[i - 1][1];
    s.m_dLengthY = 10, s.m_dLengthZ = 8, s.m_dRemanence = 1.2;
    faces = s.PoleFaces();
  } else {
    CCubKit* kit = example_magnets::EightBlockKit();
    faces = kit->PoleFaces();
    radius = kit->m_dMeasRadius, height = kit->m_dMeasHeight;
    delete kit;
  }
  const cuboid::FaceGroups groups = cuboid::GroupFaces(faces);
  constexpr int kPoints = 361;
  double sum = 0.0;
  for (auto _ : state)
    for (int i = 0; i < kPoints; ++i) {
      const double phi = 2.0 * kPi * i / (kPoints - 1);
      const Vec3 b = cuboid::GroupedFacesField(
          groups, {radius * std::cos(phi), radius * std::sin(phi), height});
      sum += b.x + b.y + b.z;
    }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kPoints);
}

}  // namespace

BENCHMARK(BM_CuboidKernel)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
// The argument: 0 uniform, 1 with a plate, 2 bow-shaped, 3 segmented.
BENCHMARK(BM_CuboidCircular)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CuboidStraight)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
