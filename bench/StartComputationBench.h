// Shared set-up of the benchmarks that time a magnet's computation through the document's Start
// Computation: the magnet in a windowless document on its path, and the timed loop that reports
// points of the path per second of the time the benchmark is registered to measure.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnets/cuboid/CubKit/CCubKit.h"

// Makes `m` the document's magnet of type nTypeCode on the path (nPathType 1 circular, 0
// straight) at dAccuracy, with nPathPoints field values on the path and N = nPoints, its results
// reset.
inline void PutBenchMagnet(CQuelix2EDoc& doc, CMagnet* m, int nTypeCode, int nPathType,
                           double dAccuracy, std::uint32_t nPathPoints, std::uint32_t nPoints) {
  delete doc.m_pMagnet;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = nTypeCode;
  doc.m_nPathType = nPathType;
  doc.m_dAccuracy = dAccuracy;
  doc.m_nPathPoints = nPathPoints;
  m->m_nPoints = nPoints;
  m->ResetResults();
}

// Start Computation once an iteration; reports the points the computation laid out (a layout
// may count them otherwise than the reset) per second.
inline void TimeStartComputation(benchmark::State& state, CQuelix2EDoc& doc) {
  for (auto _ : state) {
    doc.OnStartComputation();
    benchmark::DoNotOptimize(doc.m_pMagnet->m_aResults[1][1]);
  }
  const double points = static_cast<double>(doc.m_pMagnet->m_aResults[0].GetSize());
  state.counters["points/s"] = benchmark::Counter(points * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// The cuboid kit of the benchmarks: eight blocks of 6 x 5 x 4 mm in two rows (z from -2 to 2),
// each magnetised its own way; circle r 30 mm at z 1 mm, line (-30, 8, 3) .. (30, -8, 1).
inline CCubKit* BenchKit() {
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
  return m;
}
