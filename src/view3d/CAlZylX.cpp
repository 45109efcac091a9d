#include "view3d/CAlZylX.h"

#include <sstream>

#include "magnets/cylinder/AlZyl/CAlZyl.h"

void CAlZylX::BuildMesh(const CMagnet* pMagnet) {
  const auto* pAlZyl = dynamic_cast<const CAlZyl*>(pMagnet);
  if (!pAlZyl ||
      !DescribeCylinderRing(pMagnet, CAlZyl::kTypeCode, "Cylinder Axially Lateral \n", true)) {
    AllocateMesh(0, 0);
    return;
  }
  // This magnet carries no soft-magnetic plate.
  m_bPlateTop = 0;
  m_bPlateBottom = 0;
  m_fPlateDistance = 0.0f;
  m_dDistortion = pAlZyl->m_dDistortion;
  std::ostringstream text;
  text << "Position softmagnetic plate: -\n";
  text << "Distance softmagnetic plate: " << m_fPlateDistance << "\n";
  text << "Polarization distortion: " << m_dDistortion << "\n";
  m_strDescription += text.str();

  const int p = (m_nPoles >= 1 && m_nPoles <= CAlZyl::kMaxPoles) ? m_nPoles : 0;
  const auto up = static_cast<std::uint32_t>(p);
  AllocateMesh(kVerticesPerSector * up, kTrianglesPerSector * up);
  if (p == 0) return;
  AppendCylinderRing(-m_fHeight / 2.0f, m_fHeight / 2.0f, pAlZyl->m_dRemanence < 0.0 ? -1 : 1,
                     RingPoles::kOnFaces);
}
