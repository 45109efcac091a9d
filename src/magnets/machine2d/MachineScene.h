// How the 3D view reads a two-dimensional machine (type Machine, on CMachine2D): its
// cross-section, its field path in the plane (z = 0; the ring's half width from the larger of
// rotor and armature radius, the rod's radius from the magnets' air-gap radius) and the scene
// size 5 x max(rotor radius, armature radius).
//
// Users: the machines' rows in magnets/Registry.cpp.
#pragma once

#include <algorithm>

#include "magnets/MagnetScene.h"

namespace machine_scene {

template <class Machine>
bool ReadMachine(const CMagnet& magnet, MachineParams& out) {
  const auto* p = dynamic_cast<const Machine*>(&magnet);
  if (p == nullptr) return false;
  const Machine& m = *p;
  out.dMagnetRadius = m.m_dMagnetRadius;
  out.dRotorRadius = m.m_dRotorRadius;
  out.dArmatureRadius = m.m_dArmatureRadius;
  out.dFillingFactor = m.m_dFillingFactor;
  out.dMeasRadius = m.m_dMeasRadius;
  out.dStartX = m.m_dStartX, out.dStartY = m.m_dStartY;
  out.dEndX = m.m_dEndX, out.dEndY = m.m_dEndY;
  return true;
}

template <class Machine>
bool ReadFieldPath(const CMagnet& magnet, SceneFieldPath& path) {
  MachineParams c;
  if (!ReadMachine<Machine>(magnet, c)) return false;
  path.dMeasRadius = c.dMeasRadius;
  path.dMeasHeight = 0.0;
  path.dStartX = c.dStartX, path.dStartY = c.dStartY, path.dStartZ = 0.0;
  path.dEndX = c.dEndX, path.dEndY = c.dEndY, path.dEndZ = 0.0;
  path.dRingHalfWidth = 0.003 * std::max({-1000.0, c.dRotorRadius, c.dArmatureRadius});
  path.dRodRadius = 0.005 * c.dMagnetRadius;
  return true;
}

template <class Machine>
bool ReadSceneSize(const CMagnet& magnet, float& fSize) {
  MachineParams c;
  if (!ReadMachine<Machine>(magnet, c)) return false;
  const float largest = std::max(
      {-1000.0f, static_cast<float>(c.dRotorRadius), static_cast<float>(c.dArmatureRadius)});
  fSize = 5.0f * largest;
  return true;
}

}  // namespace machine_scene

// The registry row's scene reader of the machine type Machine.
template <class Machine>
constexpr MagnetSceneReader MachineSceneReader() {
  MagnetSceneReader r;
  r.sceneSize = &machine_scene::ReadSceneSize<Machine>;
  r.fieldPath = &machine_scene::ReadFieldPath<Machine>;
  r.machine = &machine_scene::ReadMachine<Machine>;
  return r;
}
