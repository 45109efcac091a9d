// CCubKitX: the body of the cuboid kit (magnet type 18): every block as an unturned box in its
// place; the magnetisation direction of a block (alpha from +x towards +y, gamma from +z)
// colours its faces: north where the direction leaves the block, south where it enters, side
// material where it runs along the face. The arrows inside the blocks are CArrowsX.
#pragma once

#include "magnets/cuboid/CubKit/CCubKit.h"
#include "view3d/CCuboidBodyX.h"

class CCubKitX : public CCuboidBodyX {
 public:
  static constexpr int kTypeCode = CCubKit::kTypeCode;  // the magnet it draws
  // 24 vertices and 12 triangles per block; no mesh for a magnet that is not a kit.
  void BuildMesh(const CMagnet* pMagnet) override;

  // The materials of the six faces in box order (-y, +x, +y, -x, -z, +z) for the angles in
  // degrees (float, as the body keeps them): gamma 0 or 180 leaves the four side faces in
  // the side material; a negative alpha counts as alpha + 360.
  static void FaceCodes(float fAlpha, float fGamma, int codes[6]);
};
