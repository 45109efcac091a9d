/*
 * BuildSegmentRing does all the work; only title and pole placement are chosen here.
 */
#include "view3d/CAxSegX.h"

void CAxSegX::BuildMesh(const CMagnet* pMagnet) {
  BuildSegmentRing(pMagnet, kTypeCode, "Cylinder Segments Axially Multipolar \n",
                   RingPoles::kOnFaces);
}
