#include "view3d/CPathLinX.h"

#include <cmath>

#include "view3d/SceneMagnetParams.h"

void CPathLinX::BuildMesh(const CMagnet* pMagnet, int nType) {
  SceneFieldPath c;
  if (!GetFieldPath(pMagnet, nType, c)) return;
  // Scene coordinates: (magnet x, magnet z, magnet y).
  const float sx = static_cast<float>(c.dStartX), sy = static_cast<float>(c.dStartZ),
              sz = static_cast<float>(c.dStartY);
  const float ex = static_cast<float>(c.dEndX), ey = static_cast<float>(c.dEndZ),
              ez = static_cast<float>(c.dEndY);
  const float rho = static_cast<float>(c.dRodRadius);

  // clang-format off
  m_fStartX = sx; m_fStartY = sy; m_fStartZ = sz;
  m_fEndX = ex; m_fEndY = ey; m_fEndZ = ez;
  // clang-format on
  m_fOuterRadius = rho;
  m_fInnerRadius = 0.02f * rho;
  m_nSectors = 1;

  const float L = std::sqrt((ex - sx) * (ex - sx) + (ey - sy) * (ey - sy) + (ez - sz) * (ez - sz));
  // Without a length there is no direction to draw along.
  if (!(L > 0.0f)) return;
  const float dx = (ex - sx) / L, dy = (ey - sy) / L, dz = (ez - sz) / L;

  AddTube(0.02f * rho, rho, L - 10.0f * rho);  // the rod
  CopyVertices(0, 767, kSouthMaterial);        // start cone
  m_nTriangles *= 2;
  Taper(768, 1535, 0.005f, 3.5f, 10.0f * rho / L);
  Translate(768, 1535, 0.0f, -0.02f * rho, 0.0f);
  CopyVertices(0, 767, Material{1.0f, 0.0f, 0.0f, 7.5f});  // end head
  m_nTriangles = m_nTriangles * 3 / 2;
  Taper(1536, 2303, 0.005f, 3.5f, 10.0f * rho / L);
  Translate(1536, 2303, 0.0f, L - 10.0f * rho, 0.0f);

  // Turn +y onto d: about z by theta = acos(d_y), then about y by -phi, phi the angle of
  // (d_x, d_z).
  const float dyc = dy > 1.0f ? 1.0f : (dy < -1.0f ? -1.0f : dy);
  const float theta = static_cast<float>(std::acos(static_cast<double>(dyc)));
  const double h = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz);
  const float phi =
      (h > 0.0) ? static_cast<float>(std::atan2(static_cast<double>(dz), static_cast<double>(dx)))
                : 0.0f;
  RotateZ(0, 2303, theta);
  RotateY(0, 2303, -phi);
  Translate(0, 2303, sx, sy, sz);
}
