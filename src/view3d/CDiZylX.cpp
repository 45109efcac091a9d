#include "view3d/CDiZylX.h"

#include "magnets/DiZyl/CDiZyl.h"

void CDiZylX::BuildMesh(const CMagnet* pMagnet) {
  BuildCylinderRing(pMagnet, CDiZyl::kTypeCode, "Cylinder Diametrical \n", false);
}
