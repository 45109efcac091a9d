/*
 * Adds the plate and distortion lines to the text that DescribeCylinderRing began, then builds one
 * ring with its poles on the end faces.
 */
#include "view3d/CAlZylX.h"

#include <sstream>

#include "magnet/CMagnet.h"

void CAlZylX::BuildMesh(const CMagnet* pMagnet) {
  if (!DescribeCylinderRing(pMagnet, kTypeCode, "Cylinder Axially Lateral \n", true)) {
    AllocateMesh(0, 0);
    return;
  }
  // This magnet carries no soft-magnetic plate: its lines say "-" and 0.
  std::ostringstream text;
  WritePlateLines(text);
  text << "Polarization distortion: " << m_dDistortion << "\n";
  m_strDescription += text.str();

  // A pole count outside 1..kMaxPoles counts as 0: the mesh is sized to nothing and the text
  // stays.
  const int p = (m_nPoles >= 1 && m_nPoles <= CAlZyl::kMaxPoles) ? m_nPoles : 0;
  const auto up = static_cast<std::uint32_t>(p);
  AllocateMesh(kVerticesPerSector * up, kTrianglesPerSector * up);
  if (p == 0) return;
  AppendCylinderRing(-m_fHeight / 2.0f, m_fHeight / 2.0f, pMagnet->m_dRemanence < 0.0 ? -1 : 1,
                     RingPoles::kOnFaces);
}
