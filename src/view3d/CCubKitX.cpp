/*
 * Describes a cuboid kit and draws each block as a box whose face colours follow from its
 * magnetisation angles. The blocks and the field path are both fetched before anything is written;
 * if either is unavailable, the mesh is emptied and the old description stays.
 */
#include "view3d/CCubKitX.h"

#include <sstream>
#include <vector>

#include "magnet/CMagnet.h"
#include "view3d/SceneMagnetParams.h"

void CCubKitX::FaceCodes(float a, float g, int codes[6]) {
  // One turn is added, so -45 becomes 315 and falls in the positive x range below.
  if (a < 0.0f) a += 360.0f;
  // The comparisons are exact, in degrees: gamma 90 gives side material on the z faces, while 89.9
  // already colours them as poles.
  const bool bAlong = g == 0.0f || g == 180.0f;  // the side faces are parallel to the direction
  const bool bAlongX = a == 0.0f || a == 180.0f, bAlongY = a == 90.0f || a == 270.0f;
  const bool bPlusX = (a >= 0.0f && a < 90.0f) || a > 270.0f;  // x component positive
  const bool bPlusY = a > 0.0f && a < 180.0f;                  // y component positive
  // Alpha 0 with gamma 90 gives north on +x, south on -x and side material elsewhere; alpha 45
  // with gamma 60 gives north on +x, +y and +z and south on the opposite three.
  codes[0] = bAlong || bAlongX ? kSide : (bPlusY ? kSouth : kNorth);
  codes[1] = bAlong || bAlongY ? kSide : (bPlusX ? kNorth : kSouth);
  codes[2] = bAlong || bAlongX ? kSide : (bPlusY ? kNorth : kSouth);
  codes[3] = bAlong || bAlongY ? kSide : (bPlusX ? kSouth : kNorth);
  codes[4] = g == 90.0f ? kSide : (g > 90.0f ? kNorth : kSouth);
  codes[5] = g == 90.0f ? kSide : (g > 90.0f ? kSouth : kNorth);
}

void CCubKitX::BuildMesh(const CMagnet* pMagnet) {
  std::vector<CuboidBlock> blocks;
  SceneFieldPath path;
  if (!GetCuboidKitBlocks(pMagnet, kTypeCode, blocks) || !GetFieldPath(pMagnet, kTypeCode, path)) {
    AllocateMesh(0, 0);
    return;
  }
  m_nPoles = static_cast<int>(blocks.size());
  m_nPathType = pMagnet->m_nPathType;

  std::stringstream text;
  text << "Cuboid Kit \n";
  text << "\n";
  text << "Number of blocks: " << m_nPoles << "\n";
  text << "\n";
  WritePathLines(text, m_nPathType == 1, path.dMeasRadius, path.dMeasHeight,
                 {path.dStartX, path.dStartY, path.dStartZ, path.dEndX, path.dEndY, path.dEndZ});
  m_strDescription = text.str();

  const auto n = static_cast<std::uint32_t>(blocks.size());
  AllocateMesh(24 * n, 12 * n);
  for (const CuboidBlock& b : blocks) {
    const float x = static_cast<float>(b.dX), y = static_cast<float>(b.dY),
                z = static_cast<float>(b.dZ);
    // The far corner from the float corner and the double length.
    const float xe = static_cast<float>(x + b.dLengthX), ye = static_cast<float>(y + b.dLengthY),
                ze = static_cast<float>(z + b.dLengthZ);
    int codes[6];
    FaceCodes(static_cast<float>(b.dAlphaDeg), static_cast<float>(b.dGammaDeg), codes);
    // The scene's second axis is magnet z, so y and z change places in both corners.
    const float lo[3] = {x, z, y}, hi[3] = {xe, ze, ye};
    AppendCodedBox(lo, hi, codes);
  }
}
