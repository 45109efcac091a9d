/*
 * Turns the blocks of a cuboid kit into arrows through tables held in the object. BuildArrows
 * fills the tables, ComputeArrowLengths needs their angles and edge lengths, BuildArrowMesh needs
 * the resulting arrow lengths and the centres, and the buffers are made last from the finished
 * mesh.
 */
#include "view3d/CArrowsX.h"

#include <algorithm>
#include <cmath>

#include "view3d/SceneMagnetParams.h"

void CArrowsX::ComputeArrowLengths() {
  for (int k = 0; k < m_nBlocks; ++k) {
    const double u[3] = {std::sin(m_dGamma[k]) * std::cos(m_dAlpha[k]),
                         std::sin(m_dGamma[k]) * std::sin(m_dAlpha[k]), std::cos(m_dGamma[k])};
    const double len[3] = {m_dLengthX[k], m_dLengthY[k], m_dLengthZ[k]};
    double l = 1e31;
    for (int c = 0; c < 3; ++c) {
      // Half an edge over the direction's component is the way from the centre to that pair of
      // faces; the shortest of the three wins. A block of 10 x 20 x 30 magnetised along x gives 5.
      // Components up to 1e-7, such as the rounded cosine of 90 degrees, count as parallel, and
      // 1e30 then loses to the real distances.
      const double lc = std::fabs(u[c]) > 1e-7 ? std::fabs(0.5 * len[c] / u[c]) : 1e30;
      l = std::min(l, lc);
    }
    m_dArrowLength[k] = l;
  }
}

void CArrowsX::BuildArrowMesh() {
  m_vertices.clear();
  m_indices.clear();
  const int n = std::clamp(m_nBlocks, 0, kMaxBlocks);
  constexpr float kTwoPi = 6.2831855f;
  for (int k = 0; k < n; ++k) {
    const float l = static_cast<float>(m_dArrowLength[k]);
    const float r = static_cast<float>(0.15 * m_dArrowLength[k]);  // shaft radius
    const float tip = 0.5f * l;
    // With length 10 and head fraction 0.6 the shaft runs from -5 to 2 and the head from 2 to 5.
    const float neck = static_cast<float>(0.5 * m_dArrowLength[k] * (1.0 - m_dHeadFraction));
    const float t0 = static_cast<float>(k) * kTwoPi;
    const float step = (kTwoPi * static_cast<float>(k + 1) - t0) / 48.0f;
    const int first = static_cast<int>(m_vertices.size());
    AppendTube(0.0f, r, r, -0.5f * l, neck, t0, step, kSouthMaterial);           // shaft
    AppendTube(0.0f, 2.0f * r, 0.05f * r, neck, tip, t0, step, kSouthMaterial);  // head
    const int last = static_cast<int>(m_vertices.size()) - 1;
    // The arrow is built upright about the origin, so the order matters: tip it by gamma towards
    // +x, swing it by alpha towards magnet y, and only then move it to the block's centre.
    // Swinging first would merely spin it about its own axis.
    RotateZ(first, last, static_cast<float>(m_dGamma[k]));
    RotateY(first, last, static_cast<float>(-m_dAlpha[k]));
    // Scene coordinates: (magnet x, magnet z, magnet y).
    Translate(first, last, static_cast<float>(m_dCentreX[k]), static_cast<float>(m_dCentreZ[k]),
              static_cast<float>(m_dCentreY[k]));
  }
  AppendQuadIndices();
  m_nVertices = static_cast<int>(m_vertices.size());
  m_nIndices = static_cast<int>(m_indices.size());
  m_nTriangles = 768 * n;
}

void CArrowsX::BuildArrows(SceneDevice* pDevice, const CMagnet* pMagnet, int nType) {
  std::vector<CuboidBlock> blocks;
  if (!GetCuboidKitBlocks(pMagnet, nType, blocks)) return;
  const double pi = std::acos(-1.0);
  m_dHeadFraction = 0.6;
  // Blocks beyond kMaxBlocks get no arrow, as the tables have no room for them.
  m_nBlocks = std::min(static_cast<int>(blocks.size()), kMaxBlocks);
  for (int i = 0; i < m_nBlocks; ++i) {
    const CuboidBlock& b = blocks[static_cast<std::size_t>(i)];
    m_dCornerX[i] = b.dX;
    m_dCornerY[i] = b.dY;
    m_dCornerZ[i] = b.dZ;
    m_dLengthX[i] = b.dLengthX;
    m_dLengthY[i] = b.dLengthY;
    m_dLengthZ[i] = b.dLengthZ;
    m_dAlpha[i] = b.dAlphaDeg * pi / 180.0;
    m_dGamma[i] = b.dGammaDeg * pi / 180.0;
    m_dCentreX[i] = b.dX + 0.5 * b.dLengthX;
    m_dCentreY[i] = b.dY + 0.5 * b.dLengthY;
    m_dCentreZ[i] = b.dZ + 0.5 * b.dLengthZ;
  }
  ComputeArrowLengths();
  BuildArrowMesh();
  CreateBuffers(pDevice);
}

void CArrowsX::Draw() { DrawMesh(); }
