/*
 * Supplies its type code and title to the shared cylinder ring builder.
 */
#include "view3d/CRadZylX.h"

void CRadZylX::BuildMesh(const CMagnet* pMagnet) {
  BuildCylinderRing(pMagnet, kTypeCode, "Cylinder Radially Multipolar \n", true);
}
