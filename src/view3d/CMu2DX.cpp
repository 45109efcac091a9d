#include "view3d/CMu2DX.h"

#include "magnets/machine2d/Mu2D/CMu2D.h"

void CMu2DX::BuildMesh(const CMagnet* pMagnet) {
  BuildMachineSection(pMagnet, CMu2D::kTypeCode, "2D Machine Circumferentially Multipolar \n");
}
