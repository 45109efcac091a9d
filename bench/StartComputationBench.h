// Shared set-up of the benchmarks that time a magnet's computation through the document's Start
// Computation: the magnet in a windowless document on its path, and the timed loop that reports
// points of the path per second of the time the benchmark is registered to measure.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"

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
