/*
 * Draws the two-pole cylinder entirely through the ring builder inherited from CMagKoerpX.
 */
#include "view3d/CDiZylX.h"

void CDiZylX::BuildMesh(const CMagnet* pMagnet) {
  BuildCylinderRing(pMagnet, kTypeCode, "Cylinder Diametrical \n", false);
}
