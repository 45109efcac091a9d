// How the 3D view reads the cuboid kit (its registry row): the scene size from the blocks'
// corners, the field path with the ring and rod sizes taken from the scene size, and the
// blocks with their magnetisation angles.
//
// Users: the kit's row in magnets/Registry.cpp.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/MagnetScene.h"
#include "magnets/cuboid/CuboidScene.h"

namespace cubkit_scene {

// The empty scene's size, for a kit that holds no block.
inline constexpr float kNoBlockSceneSize = 57.5f;

// 3.5 times the largest distance of a block corner from the origin (each squared distance
// rounded to float before the comparison).
inline float SceneSize(const CCubKit& kit) {
  float largest = -1000.0f;
  for (const cubkit::KitBlock& b : kit.Blocks())
    for (double x : {b.x, b.x + b.lx})
      for (double y : {b.y, b.y + b.ly})
        for (double z : {b.z, b.z + b.lz})
          largest = std::max(largest, static_cast<float>(x * x + y * y + z * z));
  return largest < 0.0f ? kNoBlockSceneSize : 3.5f * std::sqrt(largest);
}

inline bool ReadSceneSize(const CMagnet& magnet, float& fSize) {
  const auto* kit = dynamic_cast<const CCubKit*>(&magnet);
  if (kit == nullptr) return false;
  fSize = SceneSize(*kit);
  return true;
}

inline bool ReadFieldPath(const CMagnet& magnet, SceneFieldPath& path) {
  const auto* kit = dynamic_cast<const CCubKit*>(&magnet);
  if (kit == nullptr || !cuboid_scene::ReadFieldPath<CCubKit>(magnet, path)) return false;
  // The ring and the rod take their sizes from the scene, not from a single cuboid.
  const double size = SceneSize(*kit);
  path.dRingHalfWidth = 0.0015 * size;
  path.dRodRadius = 0.001 * size;
  return true;
}

inline bool ReadBlocks(const CMagnet& magnet, std::vector<CuboidBlock>& out) {
  const auto* kit = dynamic_cast<const CCubKit*>(&magnet);
  if (kit == nullptr) return false;
  out.clear();
  for (const cubkit::KitBlock& b : kit->Blocks())
    out.push_back({b.x, b.y, b.z, b.lx, b.ly, b.lz, b.dAlpha, b.dGamma});
  return true;
}

}  // namespace cubkit_scene

// The registry row's scene reader of the cuboid kit.
constexpr MagnetSceneReader CubKitSceneReader() {
  MagnetSceneReader r;
  r.sceneSize = &cubkit_scene::ReadSceneSize;
  r.fieldPath = &cubkit_scene::ReadFieldPath;
  r.blocks = &cubkit_scene::ReadBlocks;
  return r;
}
