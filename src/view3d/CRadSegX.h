// CRadSegX: the body of the radially multipolar segments (magnet type 12): the segments with
// their poles on the mantles, no plate.
#pragma once

#include "magnets/segments/RadSeg/CRadSeg.h"
#include "view3d/CSegmentRingX.h"

class CRadSegX : public CSegmentRingX {
 public:
  static constexpr int kTypeCode = CRadSeg::kTypeCode;  // the magnet it draws
  // 2304 p vertices and 1152 p triangles; no mesh for a magnet that is not a CRadSeg or a segment
  // count outside 1..8.
  void BuildMesh(const CMagnet* pMagnet) override;
};
