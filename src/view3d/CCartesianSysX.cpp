#include "view3d/CCartesianSysX.h"

#include "view3d/SceneConstants.h"

void CCartesianSysX::BuildMesh(float fSize) {
  m_vertices.clear();
  m_indices.clear();
  const float r = static_cast<float>(0.00375 * static_cast<double>(fSize));  // shaft radius
  const float L = static_cast<float>(0.0375 * static_cast<double>(fSize));   // shaft length

  // +y shaft (dark blue), then its head: a copy tapered to half height and moved on top.
  AppendTube(0.0f, r, r, 0.0f, L, 0.0f, kFullTurnStep, kSouthMaterial);
  AppendQuadIndices();
  m_nTriangles = 384;
  CopyVertices(0, 767, kSouthMaterial);
  m_nTriangles *= 2;
  Taper(768, 1535, 0.05f, 2.0f, 0.5f);
  Translate(768, 1535, 0.0f, L, 0.0f);
  // Red copy turned onto +x.
  CopyVertices(0, 1535, Material{1.0f, 0.0f, 0.0f, 7.5f});
  m_nTriangles *= 2;
  RotateZ(1536, 3071, kHalfPi);
  // Green copy of the red arrow turned onto +z.
  CopyVertices(1536, 3071, Material{0.0f, 1.0f, 0.0f, 7.5f});
  m_nTriangles = m_nTriangles * 3 / 2;
  RotateY(3072, 4607, -kHalfPi);
  // The +y shaft reaches through the origin and is a little thicker, so the ends of the
  // other two shafts disappear inside it.
  LowerBase(0, 767, r);
  ScaleXZ(0, 767, 1.05f);
}

void CCartesianSysX::Build(SceneDevice* pDevice, float fSize) {
  BuildMesh(fSize);
  CreateBuffers(pDevice);
}

void CCartesianSysX::Draw() { DrawMesh(); }
