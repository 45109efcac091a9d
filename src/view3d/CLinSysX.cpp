/*
 * Turns a multipolar cuboid into a row of equal boxes, one per pole. DescribeCuboid fills the
 * parameters and the text first; the box limits are then computed from the lengths and passed to
 * BuildRow with the style record that carries PositiveFaces.
 */
#include "view3d/CLinSysX.h"

#include <algorithm>
#include <sstream>

#include "magnet/CMagnet.h"
#include "magnet/NumberText.h"

void CLinSysX::PositiveFaces(int nDirection, int codes[6]) {
  std::fill(codes, codes + 6, kSide);
  // In box order, code 4 is the bottom face and code 5 the top.
  if (nDirection == 3) codes[4] = kSouth, codes[5] = kNorth;
  if (nDirection == 2) codes[0] = kNorth, codes[2] = kSouth;
  if (nDirection == 1) codes[1] = kSouth, codes[3] = kSouth;
}

void CLinSysX::BuildMesh(const CMagnet* pMagnet) {
  static constexpr RowStyle kStyle{kTypeCode, "Cuboid Multipolar \n", true, &PositiveFaces, 2.25f,
                                   4.0f};
  CuboidParams c;
  std::stringstream text;
  if (!DescribeCuboid(pMagnet, kStyle, c, text)) {
    AllocateMesh(0, 0);
    return;
  }
  m_bShapedMagnetisation = c.bBowShaped;
  m_dDistortion = c.dDeformation;
  const bool bBow = m_bShapedMagnetisation == 1;
  text << "Bowshaped magnetization: " << (bBow ? "Yes" : "-") << "\n";
  text << "Polarizaation distortion: " << (bBow ? GcvtText(m_dDistortion, 4) : CString("-"))
       << "\n";
  m_strDescription = text.str();

  const float lx = m_fLengthX, ly = m_fLengthY, lz = m_fLengthZ;
  // A refused count gives an empty row, and the maximum with 1 below keeps the pitches from
  // dividing by zero.
  const int p = m_nPoles >= 1 && m_nPoles <= kMaxPoles ? m_nPoles : 0;
  const float fp = static_cast<float>(std::max(p, 1));
  const float pitchX = lx / fp, pitchZ = lz / fp;
  std::vector<PoleBox> poles(static_cast<std::size_t>(p));
  int s = pMagnet->m_dRemanence < 0.0 ? -1 : 1;
  for (int k = 0; k < p; ++k) {
    // The flip comes before the use: a positive remanence starts at 1, so pole 0 gets -1 and is
    // positive.
    s = -s;
    PoleBox& b = poles[static_cast<std::size_t>(k)];
    b.bPositive = s == -1;
    const float fk = static_cast<float>(k), fk1 = static_cast<float>(k + 1);
    if (c.nDirection == 1) {  // layers stacked along magnet z (scene y)
      b.lo[0] = -lx / 2.0f, b.hi[0] = lx / 2.0f;
      // With lz = 20 and four poles the layers run from -10 to -5, -5 to 0, 0 to 5 and 5 to 10.
      b.lo[1] = fk * pitchZ - lz / 2.0f, b.hi[1] = fk1 * pitchZ - lz / 2.0f;
    } else {  // slices side by side along x
      b.lo[0] = fk * pitchX - lx / 2.0f, b.hi[0] = fk1 * pitchX - lx / 2.0f;
      b.lo[1] = -lz / 2.0f, b.hi[1] = lz / 2.0f;
    }
    b.lo[2] = -ly / 2.0f, b.hi[2] = ly / 2.0f;
  }
  BuildRow(poles, c.nDirection, kStyle, std::max({lx, ly, lz}));
}
