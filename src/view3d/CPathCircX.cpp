/*
 * Appends the ring first and the cone second to one mesh, so vertices 0 to 767 belong to the ring
 * and 768 to 1535 to the cone, and each later move picks its body by that range.
 */
#include "view3d/CPathCircX.h"

#include "view3d/SceneConstants.h"
#include "view3d/SceneMagnetParams.h"

void CPathCircX::BuildMesh(const CMagnet* pMagnet, int nType) {
  // Half width w, radius r and height z of the ring.
  double w = 0.0, r = 0.0, z = 0.0;
  float inner = 0.0f, outer = 0.0f;
  if (nType == 0) {
    w = 0.039;
    r = 13.0;
    z = 1.0;
    inner = 12.961f;
    outer = 13.039f;
  } else {
    SceneFieldPath c;
    if (GetFieldPath(pMagnet, nType, c)) {
      w = c.dRingHalfWidth;
      r = c.dMeasRadius;
      z = c.dMeasHeight;
    }
    inner = static_cast<float>(r - w);
    outer = static_cast<float>(r + w);
  }
  const float fw = static_cast<float>(w);
  const float fz = static_cast<float>(z);

  m_nSectors = 1;
  m_fInnerRadius = inner;
  m_fOuterRadius = outer;
  m_fThickness = outer - inner;
  m_fHeight = fz;
  AddTube(inner, outer, m_fThickness);
  // The tube starts at y = 0, so this centres it on z: for type 0 it spans 0.961 to 1.039.
  Translate(0, 767, 0.0f, fz - m_fThickness / 2.0f, 0.0f);

  m_colDiffuse = m_colSpecular = Material{1.0f, 0.0f, 1.0f, 7.5f};
  AddTube(0.001f * fw, 7.5f * fw, 30.0f * fw);
  Taper(768, 1535, 0.1f, 1.25f, 0.5f);
  RotateX(768, 1535, -kHalfPi);
  Translate(768, 1535, (inner + outer) / 2.0f, fz, 0.0f);
}
