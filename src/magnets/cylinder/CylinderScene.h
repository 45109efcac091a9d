// How the 3D view reads a ring magnet (a class that holds m_dInnerRadius, m_dOuterRadius,
// m_dHeight, the circular path m_dMeasRadius, m_dMeasHeight and the straight path m_dStartX ..
// m_dEndZ): its cylinder form, its field path and the scene size 5 x max(outer radius,
// height). The cylinder form takes what the class holds besides: plates (m_bPlateBottom,
// m_bPlateTop, m_dPlateDistance), a counter-magnet (m_bBearingBottom, m_bBearingTop,
// m_dMutualDistance), a polarisation distortion (a single m_dDistortion), a segments' pole
// table (m_aPoleStart, m_aPoleEnd, m_aPolarity) or recesses (m_bVol, m_dVolRadius,
// m_dVolHeight).
//
// Users: the rows of the cylinder, segment and sensor types in magnets/Registry.cpp.
#pragma once

#include <algorithm>
#include <concepts>

#include "magnets/MagnetScene.h"

namespace cylinder_scene {

template <class Magnet>
bool ReadCylinder(const CMagnet& magnet, CylinderParams& out) {
  const auto* p = dynamic_cast<const Magnet*>(&magnet);
  if (p == nullptr) return false;
  const Magnet& m = *p;
  out.dInnerRadius = m.m_dInnerRadius;
  out.dOuterRadius = m.m_dOuterRadius;
  out.dHeight = m.m_dHeight;
  out.dMeasRadius = m.m_dMeasRadius;
  out.dMeasHeight = m.m_dMeasHeight;
  out.dStartX = m.m_dStartX, out.dStartY = m.m_dStartY, out.dStartZ = m.m_dStartZ;
  out.dEndX = m.m_dEndX, out.dEndY = m.m_dEndY, out.dEndZ = m.m_dEndZ;
  // clang-format off
  if constexpr (requires { m.m_bPlateBottom; m.m_bPlateTop; m.m_dPlateDistance; }) {
    // clang-format on
    out.bPlateBottom = m.m_bPlateBottom, out.bPlateTop = m.m_bPlateTop;
    out.dPlateDistance = m.m_dPlateDistance;
  }
  // clang-format off
  if constexpr (requires { m.m_bBearingBottom; m.m_bBearingTop; m.m_dMutualDistance; }) {
    // clang-format on
    out.bCounterBottom = m.m_bBearingBottom, out.bCounterTop = m.m_bBearingTop;
    out.dCounterDistance = m.m_dMutualDistance;
  }
  // clang-format off
  if constexpr (requires { { m.m_dDistortion } -> std::same_as<const double&>; })
    out.dDistortion = m.m_dDistortion;
  // clang-format on
  out.segments.clear();
  // clang-format off
  if constexpr (requires { m.m_aPoleStart; m.m_aPoleEnd; m.m_aPolarity; }) {
    const long n = std::min({m.m_aPoleStart.GetSize(), m.m_aPoleEnd.GetSize(),
                             m.m_aPolarity.GetSize()});
    // clang-format on
    for (long k = 1; k < n; ++k)
      out.segments.push_back({m.m_aPoleStart[k], m.m_aPoleEnd[k], m.m_aPolarity[k]});
  }
  // clang-format off
  if constexpr (requires { m.m_bVol; m.m_dVolRadius; m.m_dVolHeight; })
    for (int k = 0; k < 4; ++k) {
      // clang-format on
      out.bRecess[k] = m.m_bVol[k];
      out.dRecessRadius[k] = m.m_dVolRadius[k];
      out.dRecessDepth[k] = m.m_dVolHeight[k];
    }
  return true;
}

template <class Magnet>
bool ReadFieldPath(const CMagnet& magnet, SceneFieldPath& path) {
  CylinderParams c;
  if (!ReadCylinder<Magnet>(magnet, c)) return false;
  path.dMeasRadius = c.dMeasRadius;
  path.dMeasHeight = c.dMeasHeight;
  path.dStartX = c.dStartX, path.dStartY = c.dStartY, path.dStartZ = c.dStartZ;
  path.dEndX = c.dEndX, path.dEndY = c.dEndY, path.dEndZ = c.dEndZ;
  path.dRingHalfWidth = 0.003 * c.dOuterRadius;
  path.dRodRadius = 0.005 * c.dOuterRadius;
  return true;
}

template <class Magnet>
bool ReadSceneSize(const CMagnet& magnet, float& fSize) {
  CylinderParams c;
  if (!ReadCylinder<Magnet>(magnet, c)) return false;
  // max keeps the first operand on equality
  const double m = (c.dHeight > c.dOuterRadius) ? c.dHeight : c.dOuterRadius;
  fSize = static_cast<float>(5.0 * m);
  return true;
}

}  // namespace cylinder_scene

// The registry row's scene reader of the cylinder type Magnet.
template <class Magnet>
constexpr MagnetSceneReader CylinderSceneReader() {
  MagnetSceneReader r;
  r.sceneSize = &cylinder_scene::ReadSceneSize<Magnet>;
  r.fieldPath = &cylinder_scene::ReadFieldPath<Magnet>;
  r.cylinder = &cylinder_scene::ReadCylinder<Magnet>;
  return r;
}
