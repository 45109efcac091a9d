// CPathCircX: the circular field path: a ring of square cross-section (width 2w) at the
// measuring radius and height, and a magenta cone standing on it at path angle 0 (scene +x)
// pointing along scene +z (magnet +y), the direction in which the path angle grows.
#pragma once

#include "view3d/CPathX.h"

class CPathCircX : public CPathX {
 public:
  // 1536 vertices, 2304 indices, 768 triangles.
  void BuildMesh(const CMagnet* pMagnet, int nType) override;
};
