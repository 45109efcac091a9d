#include "view3d/CRadZylX.h"

#include "magnets/cylinder/RadZyl/CRadZyl.h"

void CRadZylX::BuildMesh(const CMagnet* pMagnet) {
  BuildCylinderRing(pMagnet, CRadZyl::kTypeCode, "Cylinder Radially Multipolar \n", true);
}
