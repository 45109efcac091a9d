// How the 3D view reads a cuboid type (a class on CuboidMagnet): the scene size, the field path
// (the circle and the straight path, the ring's half width from the largest length or, for the
// segmented cuboid, the largest pole bound, and the rod's radius from the larger length in x
// and y or the pole row's extent) and the block with its poles and plates for the body.
//
// Users: the cuboid types' rows in magnets/Registry.cpp.
#pragma once

#include <algorithm>
#include <cmath>

#include "magnets/MagnetScene.h"

namespace cuboid_scene {

// The segmented cuboid's poles in use (its tables hold kMaxPoles); 0 for the multipolar cuboid.
template <class Magnet>
int ListedPoles(const Magnet& m) {
  // clang-format off
  if constexpr (requires { m.m_aPoleStart; m.m_aPoleEnd; m.m_aPolarity; })
    return std::clamp<int>(m.m_nPoles, 0, Magnet::kMaxPoles);
  // clang-format on
  else
    return 0;
}

// The multipolar cuboid: 3.5 x its largest length (each rounded to float). The segmented
// cuboid: 2.5 x the larger of its width and the pole row's x extent (compared in double).
template <class Magnet>
bool ReadSceneSize(const CMagnet& magnet, float& fSize) {
  const auto* p = dynamic_cast<const Magnet*>(&magnet);
  if (p == nullptr) return false;
  const Magnet& m = *p;
  // clang-format off
  if constexpr (requires { m.m_aPoleStart; m.m_aPoleEnd; }) {
    // clang-format on
    const int n = ListedPoles(m);
    const double extent = n >= 1 ? m.m_aPoleEnd[n] - m.m_aPoleStart[1] : m.m_dLengthY;
    fSize = static_cast<float>(2.5 * std::max(m.m_dLengthY, extent));
  } else {
    fSize = 3.5f * std::max({static_cast<float>(m.m_dLengthX), static_cast<float>(m.m_dLengthY),
                             static_cast<float>(m.m_dLengthZ), -1000.0f});
  }
  return true;
}

template <class Magnet>
bool ReadBody(const CMagnet& magnet, CuboidParams& out) {
  const auto* p = dynamic_cast<const Magnet*>(&magnet);
  if (p == nullptr) return false;
  const Magnet& m = *p;
  out.dLengthX = m.m_dLengthX, out.dLengthY = m.m_dLengthY, out.dLengthZ = m.m_dLengthZ;
  out.nDirection = m.m_nDirection;
  out.bPlateBottom = m.m_bPlateBottom, out.bPlateTop = m.m_bPlateTop;
  out.dPlateDistance = m.m_dPlateDistance;
  // clang-format off
  if constexpr (requires { m.m_bBowShaped; m.m_dDeformation; })
    out.bBowShaped = m.m_bBowShaped, out.dDeformation = m.m_dDeformation;
  // clang-format on
  out.poles.clear();
  // clang-format off
  if constexpr (requires { m.m_aPoleStart; m.m_aPoleEnd; m.m_aPolarity; }) {
    // clang-format on
    const int n = ListedPoles(m);
    for (int i = 1; i <= n; ++i)
      out.poles.push_back({m.m_aPoleStart[i], m.m_aPoleEnd[i], m.m_aPolarity[i]});
  }
  return true;
}

template <class Magnet>
bool ReadFieldPath(const CMagnet& magnet, SceneFieldPath& path) {
  const auto* p = dynamic_cast<const Magnet*>(&magnet);
  if (p == nullptr) return false;
  const Magnet& m = *p;
  path.dMeasRadius = m.m_dMeasRadius;
  path.dMeasHeight = m.m_dMeasHeight;
  path.dStartX = m.m_dStartX, path.dStartY = m.m_dStartY, path.dStartZ = m.m_dStartZ;
  path.dEndX = m.m_dEndX, path.dEndY = m.m_dEndY, path.dEndZ = m.m_dEndZ;
  // clang-format off
  if constexpr (requires { m.m_aPoleStart; m.m_aPoleEnd; }) {
    // clang-format on
    // The largest magnitude among the poles' x bounds (from -1000), and the row's x extent.
    double largest = -1000.0;
    const int n = ListedPoles(m);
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

// The registry row's scene reader of the cuboid type Magnet: scene size, field path and body.
template <class Magnet>
constexpr MagnetSceneReader CuboidSceneReader() {
  MagnetSceneReader r;
  r.sceneSize = &cuboid_scene::ReadSceneSize<Magnet>;
  r.fieldPath = &cuboid_scene::ReadFieldPath<Magnet>;
  r.cuboid = &cuboid_scene::ReadBody<Magnet>;
  return r;
}
