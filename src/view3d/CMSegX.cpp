/*
 * Delegates the whole mesh to BuildSegmentRing, passing type code and title.
 */
#include "view3d/CMSegX.h"

void CMSegX::BuildMesh(const CMagnet* pMagnet) {
  BuildSegmentRing(pMagnet, kTypeCode, "Cylinder Segments Homogeneously Multipolar \n",
                   RingPoles::kOnMantles);
}
