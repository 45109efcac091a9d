#include "view3d/CAxSegX.h"

#include "magnets/segments/AxSeg/CAxSeg.h"

void CAxSegX::BuildMesh(const CMagnet* pMagnet) {
  BuildSegmentRing(pMagnet, CAxSeg::kTypeCode, "Cylinder Segments Axially Multipolar \n",
                   RingPoles::kOnFaces);
}
