#include "view3d/CRadSegX.h"

#include "magnets/segments/RadSeg/CRadSeg.h"

void CRadSegX::BuildMesh(const CMagnet* pMagnet) {
  BuildSegmentRing(pMagnet, CRadSeg::kTypeCode, "Cylinder Segments Radially Multipolar \n",
                   RingPoles::kOnMantles);
}
