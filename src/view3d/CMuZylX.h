// CMuZylX: the body of the circumferentially multipolar cylinder (magnet type 2): a closed
// ring of p pole sectors, each with the north material on one mantle and the south material
// on the other, swapping from sector to sector; end faces and sector faces in the side
// material. The first sector (from +x towards +z) shows north outside unless the remanence
// is negative.
#pragma once

#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "view3d/CMagKoerpX.h"

class CMuZylX : public CMagKoerpX {
 public:
  static constexpr int kTypeCode = CMuZyl::kTypeCode;  // the magnet it draws
  // 2304 vertices and 1152 triangles per pole allocated, 386 quads per pole filled; no mesh
  // for a pole count below 1 or above 4096, or a magnet that is not a CMuZyl.
  void BuildMesh(const CMagnet* pMagnet) override;
};
