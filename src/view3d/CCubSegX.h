// CCubSegX: the body of the segmented multipolar cuboid (magnet type 11): one box per pole
// between its own start and end x (the gaps between poles stay empty), coloured by the pole's
// polarity (1 positive, any other value negative; the remanence's sign plays no part), and
// the plate.
#pragma once

#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "view3d/CCuboidBodyX.h"

class CCubSegX : public CCuboidBodyX {
 public:
  static constexpr int kTypeCode = CCubSeg::kTypeCode;  // the magnet it draws
  // 24 vertices and 12 triangles per pole, 24 and 12 more with a plate; no mesh for a magnet
  // that is not a segmented cuboid.
  void BuildMesh(const CMagnet* pMagnet) override;

  // The face codes (box order) of a positive pole: along z north on top; along y or x north
  // on both faces across the direction; any other direction shows no pole.
  static void PositiveFaces(int nDirection, int codes[6]);
};
