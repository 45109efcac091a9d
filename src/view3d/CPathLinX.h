// CPathLinX: the straight field path: a green rod of radius rho from the start point towards
// the end point, a dark-blue cone at the start and a red head at the end, both pointing
// towards the end. A path whose start and end coincide has no direction: it shows nothing.
#pragma once

#include "view3d/CPathX.h"

class CPathLinX : public CPathX {
 public:
  // 2304 vertices, 3456 indices, 1152 triangles (none for an unknown type or a path of
  // zero length).
  void BuildMesh(const CMagnet* pMagnet, int nType) override;
};
