// CNullZylX: the body of the empty scene (no magnet defined): a 16-pole sample ring, outer
// radius 12, inner radius 10, height 5, centred on the origin with its axis along scene y,
// poles alternating dark red (pole 0, from +x towards +z) and dark blue, and a welcome text
// with the mouse instructions.
#pragma once

#include "view3d/CMagKoerpX.h"

class CNullZylX : public CMagKoerpX {
 public:
  // 18432 vertices and 9216 triangles allocated; 16 x 194 quads filled. pMagnet is unused.
  void BuildMesh(const CMagnet* pMagnet) override;
};
