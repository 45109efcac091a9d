// CDiZylX: the body of the diametrical cylinder (magnet type 1): the ring of the multipolar
// cylinder's body with the magnet's two poles, one half ring with the north material outside
// and one with the south material outside (north outside on the half from +x towards +z
// unless the remanence is negative). Its description has no pole-count line.
#pragma once

#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "view3d/CMagKoerpX.h"

class CDiZylX : public CMagKoerpX {
 public:
  static constexpr int kTypeCode = CDiZyl::kTypeCode;  // the magnet it draws
  // 2304 vertices and 1152 triangles per pole (two poles); no mesh for a magnet that is not
  // a CDiZyl.
  void BuildMesh(const CMagnet* pMagnet) override;
};
