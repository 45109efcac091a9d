// How the 3D view reads a cuboid type's field path (a class on CuboidMagnet): the circle and
// the straight path, the ring's half width from the largest length (or, for the segmented
// cuboid, the largest pole bound) and the rod's radius from the larger length in x and y (or
// the pole row's extent).
//
// Users: the cuboid types' rows in magnets/Registry.cpp.
#pragma once

#include <algorithm>
#include <cmath>

#include "magnets/MagnetScene.h"

namespace cuboid_scene {

template <class Magnet>
bool ReadFieldPath(const CMagnet& magnet, SceneFieldPath& path) {
  const auto* p = dynamic_cast<const Magnet*>(&magnet);
  if (p == nullptr) return false;
  const Magnet& m = *p;
  path.dMeasRadius = m.m_dMeasRadius;
  path.dMeasHeight = m.m_dMeasHeight;
  path.dStartX = m.m_dStartX, path.dStartY = m.m_dStartY, path.dStartZ = m.m_dStartZ;
  path.dEndX = m.m_dEndX, path.dEndY = m.m_dEndY, path.dEndZ = m.m_dEndZ;
  if constexpr (requires { m.m_aPoleStart; m.m_aPoleEnd; }) {
    // The largest magnitude among the poles' x bounds (from -1000), and the row's x extent.
    double largest = -1000.0;
    const int n = std::min<int>(m.m_nPoles, Magnet::kMaxPoles);
    for (int i = 1; i <= n; ++i)
      largest = std::max({largest, std::fabs(m.m_aPoleStart[i]), std::fabs(m.m_aPoleEnd[i])});
    path.dRingHalfWidth = 0.002 * largest;
    path.dRodRadius = n >= 1 ? 0.0025 * (m.m_aPoleEnd[n] - m.m_aPoleStart[1]) : 0.0;
  } else {
    path.dRingHalfWidth = 0.0012 * std::max({-1000.0, m.m_dLengthX, m.m_dLengthY, m.m_dLengthZ});
    path.dRodRadius = 0.0025 * std::max(m.m_dLengthX, m.m_dLengthY);
  }
  return true;
}

}  // namespace cuboid_scene

// The registry row's scene reader of the cuboid type Magnet: its field path (its scene size
// and body are still to come: the view shows the empty scene's size).
template <class Magnet>
constexpr MagnetSceneReader CuboidSceneReader() {
  MagnetSceneReader r;
  r.fieldPath = &cuboid_scene::ReadFieldPath<Magnet>;
  return r;
}
