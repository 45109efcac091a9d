// CCartesianSysX: the three axis arrows at the scene origin: red along +x (magnet x),
// dark blue along +y (magnet z), green along +z (magnet y). Each arrow is 0.05625 x fSize
// long: a shaft of radius 0.00375 fSize and length 0.0375 fSize with a cone head on it.
#pragma once

#include "view3d/CCoordSysX.h"

class CCartesianSysX : public CCoordSysX {
 public:
  // The mesh only (no GPU): 4608 vertices, 6912 indices, 2304 triangles.
  void BuildMesh(float fSize);
  void Build(SceneDevice* pDevice, float fSize) override;
  void Draw() override;
};
