#include "view3d/CRad2DX.h"

#include "magnets/machine2d/Rad2D/CRad2D.h"

void CRad2DX::BuildMesh(const CMagnet* pMagnet) {
  BuildMachineSection(pMagnet, CRad2D::kTypeCode, "2D Machine Radially Multipolar \n");
}
