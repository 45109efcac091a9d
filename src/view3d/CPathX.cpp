/*
 * Fills a path's mesh through the virtual BuildMesh and only then creates its buffers, while
 * AddTube gives the derived paths the tube they shape into rings, rods and cones.
 */
#include "view3d/CPathX.h"

#include "view3d/SceneConstants.h"

void CPathX::BuildMesh(const CMagnet* /*pMagnet*/, int /*nType*/) {}

void CPathX::Build(SceneDevice* pDevice, const CMagnet* pMagnet, int nType) {
  BuildMesh(pMagnet, nType);
  CreateBuffers(pDevice);
}

void CPathX::Draw() { DrawMesh(); }

void CPathX::AddTube(float a, float b, float h) {
  const int n = m_nSectors;
  if (n <= 0) return;
  const float k = (360.0f / static_cast<float>(n)) * kPiF / 180.0f;
  for (int s = 0; s < n; ++s) {
    const float t0 = static_cast<float>(s) * k;
    // With one sector this is the full turn, 2 pi, divided by kTubeSteps.
    const float step = (static_cast<float>(s + 1) * k - t0) / static_cast<float>(kTubeSteps);
    AppendTube(a, b, b, 0.0f, h, t0, step, m_colDiffuse);
  }
  AppendQuadIndices();
  m_nTriangles += 384 * n;
}
