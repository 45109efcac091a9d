// CAxZylX: the body of the axially multipolar cylinder (magnet type 3): a ring of p sectors
// whose flat end faces carry the poles (north on top for the first sector unless the remanence
// is negative), alternating from sector to sector; mantles and sector faces in the side
// material. With the magnet come, when chosen, the repulsive counter-magnet of a magnetic
// bearing above or below it (like poles facing across the gap) or a square soft-iron slab at
// the plate distance. It reads the cylinder's parameters and writes its description as the
// circumferentially multipolar cylinder's body does, then adds the plate or counter-magnet.
#pragma once

#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "view3d/CMagKoerpX.h"

class CAxZylX : public CMagKoerpX {
 public:
  static constexpr int kTypeCode = CAxZyl::kTypeCode;  // the magnet it draws
  // Magnet alone 2304 p vertices and 1152 p triangles; with a plate 24 vertices and 12
  // triangles more; with a counter-magnet twice the magnet's. No mesh for a magnet that is not
  // a CAxZyl or a pole count outside 1..256.
  void BuildMesh(const CMagnet* pMagnet) override;
};
