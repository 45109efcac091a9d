#include "view3d/CMuZylX.h"

#include "magnets/cylinder/MuZyl/CMuZyl.h"

void CMuZylX::BuildMesh(const CMagnet* pMagnet) {
  BuildCylinderRing(pMagnet, CMuZyl::kTypeCode, "Cylinder Circumferentially Multipolar \n", true);
}
