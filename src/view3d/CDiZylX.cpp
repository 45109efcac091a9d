#include "view3d/CDiZylX.h"

void CDiZylX::BuildMesh(const CMagnet* pMagnet) {
  BuildCylinderRing(pMagnet, 1, "Cylinder Diametrical \n", false);
}
