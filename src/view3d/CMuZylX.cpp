#include "view3d/CMuZylX.h"

#include <sstream>

#include "magnet/CMagnet.h"
#include "view3d/SceneConstants.h"
#include "view3d/SceneMagnetParams.h"

void CMuZylX::BuildMesh(const CMagnet* pMagnet) {
  BuildCylinderRing(pMagnet, 2, "Cylinder Circumferentially Multipolar \n", true);
}

bool CMuZylX::DescribeCylinderRing(const CMagnet* pMagnet, int nType, const char* title,
                                   bool bPoleLine) {
  CylinderParams c;
  if (!pMagnet || !GetCylinderParams(pMagnet, nType, c)) return false;
  m_fOuterRadius = static_cast<float>(c.dOuterRadius);
  m_fInnerRadius = static_cast<float>(c.dInnerRadius);
  m_fHeight = static_cast<float>(c.dHeight);
  m_fRemanence = static_cast<float>(pMagnet->m_dRemanence);
  m_nPoles = pMagnet->m_nPoles;
  m_nPathType = pMagnet->m_nPathType;

  std::stringstream text;
  text << title << "\n";
  text << "Inner radius (mm): " << m_fInnerRadius << "\n";
  text << "Outer radius (mm): " << m_fOuterRadius << "\n";
  text << "Height (mm): " << m_fHeight << "\n";
  text << "Remanence (T): " << m_fRemanence << "\n";
  if (bPoleLine) text << "Number of poles: " << m_nPoles << "\n";
  text << "\n";
  if (m_nPathType == 1) {
    text << "Path system: Cylindric \n";
    text << "Path radius (mm): " << static_cast<float>(c.dMeasRadius) << "\n";
    text << "Axial path position (mm): " << static_cast<float>(c.dMeasHeight) << "\n";
  } else {
    text << "Path system: Linear \n";
    text << "Start x (mm): " << static_cast<float>(c.dStartX) << "\n";
    text << "Start y (mm): " << static_cast<float>(c.dStartY) << "\n";
    text << "Start z (mm): " << static_cast<float>(c.dStartZ) << "\n";
    text << "End x (mm): " << static_cast<float>(c.dEndX) << "\n";
    text << "End y (mm): " << static_cast<float>(c.dEndY) << "\n";
    text << "End z (mm): " << static_cast<float>(c.dEndZ) << "\n";
  }
  m_strDescription = text.str();
  return true;
}

void CMuZylX::BuildCylinderRing(const CMagnet* pMagnet, int nType, const char* title,
                                bool bPoleLine) {
  if (!DescribeCylinderRing(pMagnet, nType, title, bPoleLine)) {
    AllocateMesh(0, 0);
    return;
  }
  // A pole count below 1 or far beyond what the dialogs accept (only a damaged file could
  // hold one; its mesh would need gigabytes) builds no mesh.
  constexpr int kMaxMeshPoles = 4096;
  const int p = (m_nPoles > 0 && m_nPoles <= kMaxMeshPoles) ? m_nPoles : 0;
  AllocateMesh(2304u * static_cast<std::uint32_t>(p), 1152u * static_cast<std::uint32_t>(p));
  if (p == 0) return;

  const float pitch = (360.0f / static_cast<float>(p)) * kPiF / 180.0f;
  const float y0 = -m_fHeight / 2.0f, y1 = m_fHeight / 2.0f;
  int sign = (pMagnet->m_dRemanence < 0.0) ? -1 : 1;
  for (int i = 0; i < p; ++i) {
    sign = -sign;
    const Material& outer = (sign == -1) ? kNorthMaterial : kSouthMaterial;
    const Material& inner = (sign == -1) ? kSouthMaterial : kNorthMaterial;
    const float a0 = static_cast<float>(i) * pitch;
    const float a1 = static_cast<float>(i + 1) * pitch;
    AppendRingSector(m_fOuterRadius, m_fInnerRadius, y0, y1, a0, a1, 96, outer, inner);
  }
}
