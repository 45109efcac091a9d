// CLaZylX: the body of the laterally multipolar cylinder (magnet type 4): the ring of p pole
// sectors of the circumferentially multipolar cylinder's body under its own title, with one
// more text line that reports the polarization distortion (the mesh shows no distortion).
#pragma once

#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "view3d/CMagKoerpX.h"

class CLaZylX : public CMagKoerpX {
 public:
  static constexpr int kTypeCode = CLaZyl::kTypeCode;  // the magnet it draws
  // 2304 vertices and 1152 triangles per pole; no mesh for a magnet that is not a CLaZyl.
  void BuildMesh(const CMagnet* pMagnet) override;
};
