#include "view3d/CRadSegX.h"

#include "magnets/segments/RadSeg/CRadSeg.h"

void CRadSegX::BuildMesh(const CMagnet* pMagnet) {
  const auto* pRadSeg = dynamic_cast<const CRadSeg*>(pMagnet);
  if (!pRadSeg) {
    AllocateMesh(0, 0);
    return;
  }
  BuildSegmentRing(pMagnet, CRadSeg::kTypeCode, "Cylinder Segments Radially Multipolar \n", pRadSeg->m_aPoleStart,
                   pRadSeg->m_aPoleEnd, pRadSeg->m_aPolarity, RingPoles::kOnMantles);
}
