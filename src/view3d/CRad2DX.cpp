/*
 * Draws the machine through the shared section builder, adding only type and title.
 */
#include "view3d/CRad2DX.h"

void CRad2DX::BuildMesh(const CMagnet* pMagnet) {
  BuildMachineSection(pMagnet, kTypeCode, "2D Machine Radially Multipolar \n");
}
