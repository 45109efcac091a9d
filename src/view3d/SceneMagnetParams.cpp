/*
 * The getters share one route: the type number picks a scene reader, and the reader's member for
 * the wanted record fills it from the magnet. A null magnet, a type without a reader or a reader
 * without that member ends the route early with false.
 */
#include "view3d/SceneMagnetParams.h"

#include "magnets/Registry.h"

namespace {

constexpr float kEmptySceneSize = 57.5f;

// The reader `member` of the type's row applied to pMagnet; false without one.
template <class Reader, class Out>
bool Read(const CMagnet* pMagnet, int nType, Reader MagnetSceneReader::*member, Out& out) {
  if (pMagnet == nullptr) return false;
  const MagnetSceneReader* pReader = SceneReaderOfType(nType);
  if (pReader == nullptr || pReader->*member == nullptr) return false;
  return (pReader->*member)(*pMagnet, out);
}

}  // namespace

bool GetCuboidKitBlocks(const CMagnet* pMagnet, int nType, std::vector<CuboidBlock>& out) {
  // Cleared before the read, so an early false leaves no blocks of a previous call in a reused
  // vector.
  out.clear();
  return Read(pMagnet, nType, &MagnetSceneReader::blocks, out);
}

bool HasCuboidKitBlocks(int nType) {
  const MagnetSceneReader* pReader = SceneReaderOfType(nType);
  return pReader != nullptr && pReader->blocks != nullptr;
}

bool GetCylinderParams(const CMagnet* pMagnet, int nType, CylinderParams& out) {
  return Read(pMagnet, nType, &MagnetSceneReader::cylinder, out);
}

bool GetMachineParams(const CMagnet* pMagnet, int nType, MachineParams& out) {
  return Read(pMagnet, nType, &MagnetSceneReader::machine, out);
}

bool GetCuboidParams(const CMagnet* pMagnet, int nType, CuboidParams& out) {
  out.poles.clear();
  return Read(pMagnet, nType, &MagnetSceneReader::cuboid, out);
}

bool GetFieldPath(const CMagnet* pMagnet, int nType, SceneFieldPath& out) {
  return Read(pMagnet, nType, &MagnetSceneReader::fieldPath, out);
}

float GetSceneSize(const CMagnet* pMagnet, int nType) {
  float fSize = kEmptySceneSize;
  // Type 0 skips the reader even when a magnet is given; after a failed read the constant is
  // returned, not fSize, which the reader may have changed.
  if (nType == 0 || !Read(pMagnet, nType, &MagnetSceneReader::sceneSize, fSize))
    return kEmptySceneSize;
  return fSize;
}
