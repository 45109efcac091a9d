#include "view3d/CAxSegX.h"

#include "magnets/segments/AxSeg/CAxSeg.h"

void CAxSegX::BuildMesh(const CMagnet* pMagnet) {
  const auto* pAxSeg = dynamic_cast<const CAxSeg*>(pMagnet);
  if (!pAxSeg) {
    AllocateMesh(0, 0);
    return;
  }
  m_bPlateBottom = pAxSeg->m_bPlateBottom;
  m_bPlateTop = pAxSeg->m_bPlateTop;
  m_fPlateDistance = static_cast<float>(pAxSeg->m_dPlateDistance);
  BuildSegmentRing(pMagnet, CAxSeg::kTypeCode, "Cylinder Segments Axially Multipolar \n",
                   pAxSeg->m_aPoleStart, pAxSeg->m_aPoleEnd, pAxSeg->m_aPolarity,
                   RingPoles::kOnFaces);
}
