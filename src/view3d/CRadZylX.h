// CRadZylX: the body of the radially multipolar cylinder (magnet type 8): the ring of p pole
// sectors of the circumferentially multipolar cylinder's body (north on one mantle, south on
// the other, swapping from sector to sector) under its own title.
#pragma once

#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "view3d/CMagKoerpX.h"

class CRadZylX : public CMagKoerpX {
 public:
  static constexpr int kTypeCode = CRadZyl::kTypeCode;  // the magnet it draws
  // 2304 vertices and 1152 triangles per pole; no mesh for a magnet that is not a CRadZyl.
  void BuildMesh(const CMagnet* pMagnet) override;
};
