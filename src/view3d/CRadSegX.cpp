/*
 * Leaves the mesh to the shared segment builder, choosing poles on the mantles.
 */
#include "view3d/CRadSegX.h"

void CRadSegX::BuildMesh(const CMagnet* pMagnet) {
  BuildSegmentRing(pMagnet, kTypeCode, "Cylinder Segments Radially Multipolar \n",
                   RingPoles::kOnMantles);
}
