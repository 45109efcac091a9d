#include "view3d/CAxZylX.h"

#include <sstream>

#include "magnets/AxZyl/CAxZyl.h"
#include "view3d/SceneConstants.h"

namespace {

constexpr int kSectorSteps = 96;
constexpr std::uint32_t kVerticesPerPole = 2304;   // allocated; 1544 are written per sector
constexpr std::uint32_t kTrianglesPerPole = 1152;
constexpr std::uint32_t kPlateVertices = 24;
constexpr std::uint32_t kPlateTriangles = 12;

}  // namespace

void CAxZylX::BuildMesh(const CMagnet* pMagnet) {
  const char* title = (pMagnet && pMagnet->m_nPathType == 1) ? "Cylinder Axial Multipolar \n"
                                                             : "Cylinder Axially Multipolar \n";
  const auto* pAxZyl = dynamic_cast<const CAxZyl*>(pMagnet);
  if (!pAxZyl || !DescribeCylinderRing(pMagnet, CAxZyl::kTypeCode, title, true)) {
    AllocateMesh(0, 0);
    return;
  }
  const CAxZyl& m = *pAxZyl;
  m_bPlateBottom = m.m_bPlateBottom;
  m_bPlateTop = m.m_bPlateTop;
  m_fPlateDistance = static_cast<float>(m.m_dPlateDistance);
  m_bRepulsiveBottom = m.m_bBearingBottom;
  m_bRepulsiveTop = m.m_bBearingTop;
  m_fMutualDistance = static_cast<float>(m.m_dMutualDistance);

  // Where the plate or the counter-magnet is: the last flag set decides.
  const char* position = "-";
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
    AllocateMesh(2 * kVerticesPerPole * up, 2 * kTrianglesPerPole * up);
  else if (bPlate)
    AllocateMesh(kVerticesPerPole * up + kPlateVertices, kTrianglesPerPole * up + kPlateTriangles);
  else
    AllocateMesh(kVerticesPerPole * up, kTrianglesPerPole * up);
  if (p == 0) return;

  const int s0 = m.m_dRemanence < 0.0 ? -1 : 1;
  const float h = m_fHeight;
  AppendMagnet(-h / 2.0f, h / 2.0f, s0);
  if (bRepulsive) {
    const double hd = h, dm = m_fMutualDistance;
    if (m_bRepulsiveTop == 1)
      AppendMagnet(static_cast<float>(0.5 * hd + dm), static_cast<float>(1.5 * hd + dm), -s0);
    else
      AppendMagnet(static_cast<float>(-1.5 * hd - dm), static_cast<float>(-0.5 * hd - dm), -s0);
  }
  if (bPlate) {
    const float dp = m_fPlateDistance;
    const float w = m_fOuterRadius > dp ? 4.0f * m_fOuterRadius : 8.0f * m_fOuterRadius;
    const float thickness = h / 4.0f;
    if (m_bPlateBottom == 1)
      AppendPlate(-h / 2.0f - dp - thickness, -h / 2.0f - dp, w);
    else
      AppendPlate(h / 2.0f + dp, h / 2.0f + dp + thickness, w);
  }
}

void CAxZylX::AppendMagnet(float y0, float y1, int firstSign) {
  const int p = m_nPoles;
  const float delta = 360.0f / static_cast<float>(p) * kPiF / 180.0f;
  int sign = firstSign;
  for (int k = 0; k < p; ++k) {
    sign = -sign;
    const Material& top = sign == -1 ? kNorthMaterial : kSouthMaterial;
    const Material& bottom = sign == -1 ? kSouthMaterial : kNorthMaterial;
    AppendRingSector(m_fOuterRadius, m_fInnerRadius, y0, y1, static_cast<float>(k) * delta,
                     static_cast<float>(k + 1) * delta, kSectorSteps, kSideMaterial,
                     kSideMaterial, &bottom, &top);
  }
}

void CAxZylX::AppendPlate(float yl, float yh, float w) {
  const float xm = -w / 2.0f, xp = w / 2.0f;
  const struct {
    float n[3];
    float p[4][3];
  } faces[6] = {
      {{0, 0, -1}, {{xm, yl, xm}, {xm, yh, xm}, {xp, yh, xm}, {xp, yl, xm}}},
      {{1, 0, 0}, {{xp, yl, xm}, {xp, yh, xm}, {xp, yh, xp}, {xp, yl, xp}}},
      {{0, 0, 1}, {{xp, yl, xp}, {xp, yh, xp}, {xm, yh, xp}, {xm, yl, xp}}},
      {{-1, 0, 0}, {{xm, yl, xp}, {xm, yh, xp}, {xm, yh, xm}, {xm, yl, xm}}},
      {{0, -1, 0}, {{xm, yl, xm}, {xm, yl, xp}, {xp, yl, xp}, {xp, yl, xm}}},
      {{0, 1, 0}, {{xm, yh, xm}, {xm, yh, xp}, {xp, yh, xp}, {xp, yh, xm}}},
  };
  for (const auto& f : faces) AppendQuad(f.p, f.n[0], f.n[1], f.n[2], kIronMaterial);
}
