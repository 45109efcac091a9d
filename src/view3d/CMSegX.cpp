#include "view3d/CMSegX.h"

#include "magnets/segments/MSeg/CMSeg.h"

void CMSegX::BuildMesh(const CMagnet* pMagnet) {
  BuildSegmentRing(pMagnet, CMSeg::kTypeCode, "Cylinder Segments Homogeneously Multipolar \n",
                   RingPoles::kOnMantles);
}
