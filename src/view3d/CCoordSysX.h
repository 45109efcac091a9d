// CCoordSysX: base of the scene's arrow meshes, the coordinate axes (CCartesianSysX) and the
// magnetisation arrows of the cuboid kit (CArrowsX). The mesh, its editing operations and
// its buffers come from QuadMesh.
#pragma once

#include "view3d/QuadMesh.h"

class CCoordSysX : public QuadMesh {
 public:
  CCoordSysX() = default;
  ~CCoordSysX() override = default;

  // Builds the mesh for a scene of size fSize and puts it into buffers; empty in the base.
  virtual void Build(SceneDevice* pDevice, float fSize);
  // Draws the mesh; empty in the base.
  virtual void Draw();
};
