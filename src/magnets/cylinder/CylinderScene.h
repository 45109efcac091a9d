// How the 3D view reads a cylinder type's magnet (a class that holds m_dInnerRadius,
// m_dOuterRadius, m_dHeight, the circular path m_dMeasRadius, m_dMeasHeight and the straight
// path m_dStartX .. m_dEndZ): its cylinder form, its field path and the scene size
// 5 x max(outer radius, height).
//
// Users: the cylinder types' rows in magnets/Registry.cpp.
#pragma once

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
