#include "view3d/CHalbachX.h"

void CHalbachX::BuildMesh(const CMagnet* pMagnet) {
  // The straight path's title has always been spelt this way.
  const char* title = (pMagnet != nullptr && pMagnet->m_nPathType == 1)
                          ? "Halbach Cylinder Multipolar \n"
                          : "Halbach Cylidner Multipolar \n";
  BuildCylinderRing(pMagnet, kTypeCode, title, true);
}
