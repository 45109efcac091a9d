#include "view3d/CMSegX.h"

#include "magnets/segments/MSeg/CMSeg.h"

void CMSegX::BuildMesh(const CMagnet* pMagnet) {
  const auto* pMSeg = dynamic_cast<const CMSeg*>(pMagnet);
  if (!pMSeg) {
    AllocateMesh(0, 0);
    return;
  }
  BuildSegmentRing(pMagnet, CMSeg::kTypeCode, "Cylinder Segments Homogeneously Multipolar \n", pMSeg->m_aPoleStart,
                   pMSeg->m_aPoleEnd, pMSeg->m_aPolarity, RingPoles::kOnMantles);
}
