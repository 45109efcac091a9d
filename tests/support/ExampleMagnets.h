// The example magnets that the benchmarks and the largest-count tests share, each with a
// circle and a straight line: a cylinder type's ring, its segments, a sensor body, a 2D machine
// and the cuboid kit; and the putting of a path into a magnet. Header-only, so that the
// benchmarks take it from here too.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "magnets/cuboid/CubKit/CCubKit.h"

namespace example_magnets {

// A cylinder type's ring of p poles: Ri 5, Ro 10, h 8 mm, Br 1.2 T; circle r 11 mm at z 1 mm,
// line (-20, 12, -6) .. (20, 12, 6).
template <class Magnet>
Magnet* Ring(int nPoles) {
  auto* m = new Magnet;
  m->m_dInnerRadius = 5, m->m_dOuterRadius = 10, m->m_dHeight = 8, m->m_dRemanence = 1.2;
  m->m_dMeasRadius = 11, m->m_dMeasHeight = 1;
  m->m_nPoles = nPoles;
  m->m_dStartX = -20, m->m_dStartY = 12, m->m_dStartZ = -6;
  m->m_dEndX = 20, m->m_dEndY = 12, m->m_dEndZ = 6;
  return m;
}

// Ring segments on that ring: p poles of 40 degrees with gaps of 5 degrees (p at most 8).
template <class Magnet>
Magnet* Segments(int nPoles) {
  Magnet* m = Ring<Magnet>(nPoles);
  for (int k = 1; k <= nPoles; ++k)
    m->m_aPoleStart[k] = 45.0 * (k - 1), m->m_aPoleEnd[k] = 45.0 * (k - 1) + 40.0;
  return m;
}

// A sensor body on the ring's paths: solid, R 10, H 8 mm, with or without its four recesses.
template <class Magnet>
Magnet* Sensor(bool bRecesses) {
  Magnet* m = Ring<Magnet>(2);
  m->m_dInnerRadius = 0;
  if (bRecesses) {
    const double r[4] = {3, 2, 4, 1.5}, h[4] = {2, 1.5, 2.5, 1};
    for (int k = 0; k < 4; ++k)
      m->m_bVol[k] = 1, m->m_dVolRadius[k] = r[k], m->m_dVolHeight[k] = h[k];
  }
  return m;
}

// A 2D machine of p poles: inner rotor Rr 20, Rm 25, Rs 26 mm, Br 1.2 T, mur 1.05, alpha 0.8;
// circle r 25.5 mm, line (-5, 25.5) .. (5, 25.5) in the air gap.
template <class Machine>
Machine* Machine2D(int nPoles) {
  auto* m = new Machine;
  m->m_nPoles = nPoles, m->m_dRemanence = 1.2, m->m_dPermeability = 1.05;
  m->m_dFillingFactor = 0.8;
  m->m_dRotorRadius = 20, m->m_dMagnetRadius = 25, m->m_dArmatureRadius = 26;
  m->m_dMeasRadius = 25.5;
  m->m_dStartX = -5, m->m_dStartY = 25.5, m->m_dEndX = 5, m->m_dEndY = 25.5;
  return m;
}

// The cuboid kit of the blocks given as their rows: corner x, y, z, lengths lx, ly, lz (mm),
// remanence (T), alpha, gamma (degrees).
inline CCubKit* KitOf(const std::vector<std::array<double, 9>>& blocks) {
  auto* m = new CCubKit;
  m->m_nPoles = static_cast<int>(blocks.size());
  CDoubleArray* tables[9] = {&m->m_aBlockX,  &m->m_aBlockY,     &m->m_aBlockZ,
                             &m->m_aBlockLx, &m->m_aBlockLy,    &m->m_aBlockLz,
                             &m->m_aBlockBr, &m->m_aBlockAlpha, &m->m_aBlockGamma};
  for (std::size_t b = 0; b < blocks.size(); ++b)
    for (int t = 0; t < 9; ++t) (*tables[t])[static_cast<long>(b) + 1] = blocks[b][t];
  return m;
}

// The cuboid kit of its most blocks: eight of 6 x 5 x 4 mm in two rows (z from -2 to 2), each
// magnetised its own way; circle r 30 mm at z 1 mm, line (-30, 8, 3) .. (30, -8, 1).
inline CCubKit* EightBlockKit() {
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

// Puts a path into the magnet: the circle of radius r at height z, or the straight line from
// `start` to `end` (x, y, z); a type whose paths have no height takes x and y alone.
template <class Magnet>
void PutPath(Magnet& m, bool bCircle, double r, double z, const double (&start)[3],
             const double (&end)[3]) {
  if (bCircle) {
    m.m_dMeasRadius = r;
    if constexpr (requires { m.m_dMeasHeight; }) m.m_dMeasHeight = z;
  } else {
    m.m_dStartX = start[0], m.m_dStartY = start[1], m.m_dEndX = end[0], m.m_dEndY = end[1];
    if constexpr (requires { m.m_dStartZ; }) m.m_dStartZ = start[2], m.m_dEndZ = end[2];
  }
}

// The magnet after `change` has been applied to it.
template <class Magnet, class Change>
Magnet* With(Magnet* m, Change&& change) {
  change(*m);
  return m;
}

}  // namespace example_magnets
