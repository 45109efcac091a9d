// CPathX: base of the field-path bodies shown beside the magnet: CPathCircX (a thin green
// ring at the measuring radius and height with a magenta cone marking where the path angle
// starts and which way it grows) and CPathLinX (a green rod from start to end point with a
// dark-blue cone at the start and a red head at the end). Sizes follow the magnet's size.
#pragma once

#include "view3d/QuadMesh.h"

class CMagnet;

class CPathX : public QuadMesh {
 public:
  CPathX() = default;
  ~CPathX() override = default;

  // The mesh from the magnet of type nType (no GPU); empty in the base.
  virtual void BuildMesh(const CMagnet* pMagnet, int nType);
  // BuildMesh, then the buffers on pDevice.
  virtual void Build(SceneDevice* pDevice, const CMagnet* pMagnet, int nType);
  virtual void Draw();

  // Appends m_nSectors tube sectors (inner radius a, outer b, height h, from y = 0) in the
  // mesh colour, with their indices; m_nTriangles grows by 384 per sector.
  void AddTube(float a, float b, float h);

  int m_nSectors = 0;
  float m_fOuterRadius = 0.0f;  // ring: outer radius; straight path: rod radius
  float m_fInnerRadius = 0.0f;
  float m_fThickness = 0.0f;  // ring: radial width, also its height
  float m_fHeight = 0.0f;     // ring: scene y of its centre
  float m_fStartX = 0.0f, m_fStartY = 0.0f, m_fStartZ = 0.0f;  // straight path, scene coords
  float m_fEndX = 0.0f, m_fEndY = 0.0f, m_fEndZ = 0.0f;
  Material m_colDiffuse{0.0f, 1.0f, 0.0f, 7.5f};  // colour given to new tube vertices
  Material m_colSpecular{0.0f, 1.0f, 0.0f, 7.5f};
};
