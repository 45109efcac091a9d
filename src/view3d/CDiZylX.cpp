#include "view3d/CDiZylX.h"

#include "magnets/cylinder/DiZyl/CDiZyl.h"

void CDiZylX::BuildMesh(const CMagnet* pMagnet) {
  BuildCylinderRing(pMagnet, CDiZyl::kTypeCode, "Cylinder Diametrical \n", false);
}
