/*
 * Builds text and mesh of a cylinder ring with poles on its end faces, plus a counter-magnet or
 * plate where the flags ask for one. DescribeCylinderRing must succeed first, since the flags,
 * distances, height and pole count used afterwards are the members it fills. The mesh is sized
 * before the first ring is appended.
 */
#include "view3d/CAxZylX.h"

#include <sstream>

#include "magnet/CMagnet.h"

void CAxZylX::BuildMesh(const CMagnet* pMagnet) {
  // The title is picked before DescribeCylinderRing has looked at the magnet, hence the null test.
  const char* title = (pMagnet && pMagnet->m_nPathType == 1) ? "Cylinder Axial Multipolar \n"
                                                             : "Cylinder Axially Multipolar \n";
  if (!DescribeCylinderRing(pMagnet, kTypeCode, title, true)) {
    AllocateMesh(0, 0);
    return;
  }

  // Where the plate or the counter-magnet is: the last flag set decides.
  const char* position = "-";
  // Plate top and repulsive bottom both set to 1 therefore read "Bottom".
  if (m_bPlateTop == 1) position = "Top";
  if (m_bPlateBottom == 1) position = "Bottom";
  if (m_bRepulsiveTop == 1) position = "Top";
  if (m_bRepulsiveBottom == 1) position = "Bottom";
  const bool bRepulsive = m_bRepulsiveTop == 1 || m_bRepulsiveBottom == 1;
  const bool bPlate = m_bPlateTop == 1 || m_bPlateBottom == 1;
  std::stringstream text;
  if (bRepulsive) {
    text << "Position repulsive magnet: " << position << "\n";
    text << "Distance repulsive magnet: " << m_fMutualDistance << "\n";
  } else {
    text << "Position softmagnetic plate: " << position << "\n";
    text << "Distance softmagnetic plate: " << m_fPlateDistance << "\n";
  }
  m_strDescription += text.str();

  const int p = (m_nPoles >= 1 && m_nPoles <= CAxZyl::kMaxPoles) ? m_nPoles : 0;
  const std::uint32_t up = static_cast<std::uint32_t>(p);
  if (bRepulsive)
    AllocateMesh(2 * kVerticesPerSector * up, 2 * kTrianglesPerSector * up);
  else if (bPlate)
    AllocateMesh(kVerticesPerSector * up + kPlateVertices,
                 kTrianglesPerSector * up + kPlateTriangles);
  else
    AllocateMesh(kVerticesPerSector * up, kTrianglesPerSector * up);
  if (p == 0) return;

  // Sign of the first sector. The counter-magnet takes -s0, which turns its poles over so that
  // north faces north and south faces south across the gap.
  const int s0 = pMagnet->m_dRemanence < 0.0 ? -1 : 1;
  const float h = m_fHeight;
  AppendCylinderRing(-h / 2.0f, h / 2.0f, s0, RingPoles::kOnFaces);
  if (bRepulsive) {
    // With height 10 and distance 2 the magnet spans -5..5, a counter-magnet on top 7..17 and one
    // below -17..-7.
    const double hd = h, dm = m_fMutualDistance;
    if (m_bRepulsiveTop == 1)
      AppendCylinderRing(static_cast<float>(0.5 * hd + dm), static_cast<float>(1.5 * hd + dm), -s0,
                         RingPoles::kOnFaces);
    else
      AppendCylinderRing(static_cast<float>(-1.5 * hd - dm), static_cast<float>(-0.5 * hd - dm),
                         -s0, RingPoles::kOnFaces);
  }
  if (bPlate) AppendRingPlate(h, m_fPlateDistance, m_bPlateBottom == 1);
}
