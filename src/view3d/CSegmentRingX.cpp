/*
 * Turns a segment magnet's pole table into separate ring sectors and an optional plate.
 * DescribeCylinderRing has to run first, because the plate text is appended to the description and
 * the pole count is checked against the segments returned in c. The mesh is then allocated at its
 * full size before sectors and plate are appended.
 */
#include "view3d/CSegmentRingX.h"

#include <cmath>
#include <sstream>

#include "magnet/CMagnet.h"
#include "magnets/MagnetScene.h"
#include "view3d/SceneTypes.h"

namespace {

constexpr int kSectorSteps = 96;

}  // namespace

void CSegmentRingX::BuildSegmentRing(const CMagnet* pMagnet, int nType, const char* title,
                                     RingPoles poles) {
  CylinderParams c;
  if (!DescribeCylinderRing(pMagnet, nType, title, true, &c)) {
    AllocateMesh(0, 0);
    return;
  }
  std::stringstream text;
  WritePlateLines(text);
  m_strDescription += text.str();

  // A count below 1, above kMaxSegmentPoles or beyond the table's length becomes 0, so the loop
  // cannot read past the end of c.segments.
  const int p = (m_nPoles >= 1 && m_nPoles <= kMaxSegmentPoles &&
                 m_nPoles <= static_cast<int>(c.segments.size()))
                    ? m_nPoles
                    : 0;
  const bool bPlate = m_bPlateTop == 1 || m_bPlateBottom == 1;
  const auto up = static_cast<std::uint32_t>(p);
  AllocateMesh(kVerticesPerSector * up + (bPlate ? kPlateVertices : 0),
               kTrianglesPerSector * up + (bPlate ? kPlateTriangles : 0));
  if (p == 0) return;
  // Degrees to radians as the scene forms it: the factor in single precision.
  const float toRad = static_cast<float>(std::acos(-1.0)) / 180.0f;
  const float h = m_fHeight;
  for (int k = 1; k <= p; ++k) {
    const RingPole& pole = c.segments[static_cast<std::size_t>(k - 1)];
    // The product is formed in double and rounded once: 90 degrees gives about 1.5708.
    const float a0 = static_cast<float>(static_cast<double>(toRad) * pole.dStartDeg);
    const float a1 = static_cast<float>(static_cast<double>(toRad) * pole.dEndDeg);
    const bool bNorth = pole.nPolarity == 1;
    const Material& first = bNorth ? kNorthMaterial : kSouthMaterial;
    const Material& second = bNorth ? kSouthMaterial : kNorthMaterial;
    if (poles == RingPoles::kOnMantles)
      AppendRingSector(m_fOuterRadius, m_fInnerRadius, -h / 2.0f, h / 2.0f, a0, a1, kSectorSteps,
                       first, second);
    else  // top face `first`, bottom face `second`
      AppendRingSector(m_fOuterRadius, m_fInnerRadius, -h / 2.0f, h / 2.0f, a0, a1, kSectorSteps,
                       kSideMaterial, kSideMaterial, &second, &first);
  }
  // With both plate flags set the bottom one wins, and a single plate is drawn.
  if (bPlate) AppendRingPlate(h, m_fPlateDistance, m_bPlateBottom == 1);
}
