// CAxSegX: the body of the axially multipolar segments (magnet type 10): the segments with
// their poles on the end faces and, when chosen, the soft-iron slab of the plate.
#pragma once

#include "magnets/segments/AxSeg/CAxSeg.h"
#include "view3d/CSegmentRingX.h"

class CAxSegX : public CSegmentRingX {
 public:
  static constexpr int kTypeCode = CAxSeg::kTypeCode;  // the magnet it draws
  // 2304 p vertices and 1152 p triangles, 24 and 12 more with a plate; no mesh for a magnet
  // that is not a CAxSeg or a segment count outside 1..8.
  void BuildMesh(const CMagnet* pMagnet) override;
};
