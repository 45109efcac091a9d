/*
 * Passes its type code and title to the shared ring builder.
 */
#include "view3d/CMuZylX.h"

void CMuZylX::BuildMesh(const CMagnet* pMagnet) {
  BuildCylinderRing(pMagnet, kTypeCode, "Cylinder Circumferentially Multipolar \n", true);
}
