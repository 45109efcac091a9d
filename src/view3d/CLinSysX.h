// CLinSysX: the body of the multipolar cuboid (magnet type 5): p equal pole boxes of
// alternating polarity side by side along x (magnetised along y or z) or stacked along z
// (magnetised along x), the first positive unless the remanence is negative, and the plate.
#pragma once

#include "magnets/cuboid/LinSys/CLinSys.h"
#include "view3d/CCuboidBodyX.h"

class CLinSysX : public CCuboidBodyX {
 public:
  static constexpr int kTypeCode = CLinSys::kTypeCode;  // the magnet it draws
  // 24 p vertices and 12 p triangles, 24 and 12 more with a plate; no mesh for a magnet that
  // is not a multipolar cuboid; no poles for a pole count below 1 or beyond kMaxPoles.
  void BuildMesh(const CMagnet* pMagnet) override;

  // The face codes (box order) of a positive pole: along z north on top, along y north at
  // magnet -y, along x south on both x faces; any other direction shows no pole.
  static void PositiveFaces(int nDirection, int codes[6]);

  // A pole count beyond the dialogs' largest (a mesh of so many boxes is not drawn).
  static constexpr int kMaxPoles = 4096;
};
