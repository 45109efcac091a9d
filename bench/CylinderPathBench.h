// Shared set-up of the cylinder benchmarks: a ring of 8 poles (Ri 5, Ro 10, h 8 mm, Br 1.2 T)
// in a windowless document, computed through Start Computation on a circle of radius 11 mm at
// height 1 mm (45 points per pole) or on the line from (-20, 12, -6) to (20, 12, 6) (100
// intervals), on one worker thread. Reports points of the path per second of the process's CPU
// time (register the benchmarks with MeasureProcessCPUTime: the worker, not the benchmark thread,
// computes, and the CPU time does not count the other loads of a shared machine).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/common/PathComputation.h"
#include "StartComputationBench.h"

// Puts the ring into `doc` on the circle (nPathType 1, 45 points per pole) or on the line
// (0, nIntervals intervals) at dAccuracy; prepare sets anything further on the magnet.
template <class Magnet, class Prepare>
Magnet* PutBenchCylinder(CQuelix2EDoc& doc, int nPathType, double dAccuracy,
                         std::uint32_t nIntervals, Prepare&& prepare) {
  auto* m = new Magnet;
  m->m_dInnerRadius = 5;
  m->m_dOuterRadius = 10;
  m->m_dHeight = 8;
  m->m_dRemanence = 1.2;
  m->m_dMeasRadius = 11;
  m->m_dMeasHeight = 1;
  m->m_nPoles = 8;
  prepare(*m);
  m->m_dStartX = -20;
  m->m_dStartY = 12;
  m->m_dStartZ = -6;
  m->m_dEndX = 20;
  m->m_dEndY = 12;
  m->m_dEndZ = 6;
  PutBenchMagnet(doc, m, Magnet::kTypeCode, nPathType, dAccuracy,
                 nPathType != 0 ? 8 * 45 : nIntervals, nPathType != 0 ? 45 : nIntervals);
  return m;
}

// nPathType 0 straight, 1 circular; prepare sets anything further on the magnet.
template <class Magnet, class Prepare>
void RunCylinderPath(benchmark::State& state, int nPathType, double dAccuracy, Prepare&& prepare) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  PutBenchCylinder<Magnet>(doc, nPathType, dAccuracy, 100, prepare);
  const int threads = SetComputeThreads(1);
  TimeStartComputation(state, doc);
  SetComputeThreads(threads);
}
