/*
 * Turns each pole of a segmented cuboid into a box centred in y and z, then leaves colouring and
 * the plate to BuildRow. DescribeCuboid comes first because the boxes use the lengths it stores.
 */
#include "view3d/CCubSegX.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Every face starts as side material, so an unknown direction simply stays without poles.
void CCubSegX::PositiveFaces(int nDirection, int codes[6]) {
  std::fill(codes, codes + 6, kSide);
  if (nDirection == 3) codes[4] = kSouth, codes[5] = kNorth;
  if (nDirection == 2) codes[0] = kNorth, codes[2] = kNorth;
  if (nDirection == 1) codes[1] = kNorth, codes[3] = kNorth;
}

void CCubSegX::BuildMesh(const CMagnet* pMagnet) {
  static constexpr RowStyle kStyle{
      kTypeCode, "Cuboid Segments Multipolar \n", false, &PositiveFaces, 2.5f, 3.0f};
  CuboidParams c;
  std::stringstream text;
  if (!DescribeCuboid(pMagnet, kStyle, c, text)) {
    AllocateMesh(0, 0);
    return;
  }
  m_strDescription = text.str();

  const float ly = m_fLengthY, lz = m_fLengthZ;
  // It sets the plate's size: width 10 with poles from -20 to 20 gives 20.
  float m = ly;  // the largest of the width and the poles' x bounds
  std::vector<PoleBox> poles;
  for (const CuboidPole& pole : c.poles) {
    PoleBox b;
    b.lo[0] = static_cast<float>(pole.dStartX), b.hi[0] = static_cast<float>(pole.dEndX);
    b.lo[1] = -lz / 2.0f, b.hi[1] = lz / 2.0f;
    b.lo[2] = -ly / 2.0f, b.hi[2] = ly / 2.0f;
    b.bPositive = pole.nPolarity == 1;
    m = std::max({m, std::fabs(b.lo[0]), std::fabs(b.hi[0])});
    poles.push_back(b);
  }
  BuildRow(poles, c.nDirection, kStyle, m);
}
