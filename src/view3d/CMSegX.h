// CMSegX: the body of the homogeneously multipolar segments (magnet type 17): the segments with
// their poles on the mantles, no plate.
#pragma once

#include "magnets/segments/MSeg/CMSeg.h"
#include "view3d/CSegmentRingX.h"

class CMSegX : public CSegmentRingX {
 public:
  static constexpr int kTypeCode = CMSeg::kTypeCode;  // the magnet it draws
  // 2304 p vertices and 1152 p triangles; no mesh for a magnet that is not a CMSeg or a segment
  // count outside 1..8.
  void BuildMesh(const CMagnet* pMagnet) override;
};
