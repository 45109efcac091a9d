/*
 * Passes its type code and title to the shared cross-section builder.
 */
#include "view3d/CMu2DX.h"

void CMu2DX::BuildMesh(const CMagnet* pMagnet) {
  BuildMachineSection(pMagnet, kTypeCode, "2D Machine Circumferentially Multipolar \n");
}
