#include "view3d/CMagKoerpX.h"

#include <cmath>

#include "platform/Exceptions.h"

void CMagKoerpX::BuildMesh(const CMagnet* /*pMagnet*/) {}

void CMagKoerpX::Build(SceneDevice* pDevice, const CMagnet* pMagnet) {
  BuildMesh(pMagnet);
  m_buffers.Create(pDevice, m_vertices, m_indices);
  m_vertices = std::vector<Vertex>();
  m_indices = std::vector<std::uint32_t>();
}

void CMagKoerpX::Draw() { m_buffers.Draw(3u * m_nTriangles); }

void CMagKoerpX::AllocateMesh(std::uint32_t nVertices, std::uint32_t nTriangles) {
  m_nVertices = nVertices;
  m_nTriangles = nTriangles;
  m_vertices.assign(nVertices, Vertex{});
  m_indices.assign(static_cast<std::size_t>(nTriangles) * 3, 0u);
  m_nWrittenVertices = 0;
  m_nWrittenIndices = 0;
}

void CMagKoerpX::AppendQuad(const float p[4][3], float nx, float ny, float nz,
                            const Material& mat) {
  const std::uint32_t v = m_nWrittenVertices;
  if (v + 4 > m_vertices.size() || m_nWrittenIndices + 6 > m_indices.size()) {
    throw CInvalidArgException();  // a body writing past its own allocation
  }
  for (int k = 0; k < 4; ++k) m_vertices[v + k] = MakeVertex(p[k][0], p[k][1], p[k][2], nx, ny, nz, mat);
  for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) m_indices[m_nWrittenIndices++] = v + k;
  m_nWrittenVertices += 4;
}

void CMagKoerpX::AppendRingSector(float ro, float ri, float y0, float y1, float a0, float a1,
                                  int steps, const Material& outerMat,
                                  const Material& innerMat, const Material* pBottomMat,
                                  const Material* pTopMat) {
  const float d = (a1 - a0) / static_cast<float>(steps);
  std::vector<float> c(static_cast<std::size_t>(steps) + 1), s(c.size());
  for (int j = 0; j <= steps; ++j) {
    const float t = static_cast<float>(j) * d + a0;
    c[j] = static_cast<float>(std::cos(static_cast<double>(t)));
    s[j] = static_cast<float>(std::sin(static_cast<double>(t)));
  }
  for (int j = 0; j < steps; ++j) {  // outer mantle
    const float p[4][3] = {{ro * c[j], y0, ro * s[j]}, {ro * c[j], y1, ro * s[j]},
                           {ro * c[j + 1], y1, ro * s[j + 1]}, {ro * c[j + 1], y0, ro * s[j + 1]}};
    AppendQuad(p, c[j], 0.0f, s[j], outerMat);
  }
  for (int j = 0; j < steps; ++j) {  // inner mantle
    const float p[4][3] = {{ri * c[j], y0, ri * s[j]}, {ri * c[j], y1, ri * s[j]},
                           {ri * c[j + 1], y1, ri * s[j + 1]}, {ri * c[j + 1], y0, ri * s[j + 1]}};
    AppendQuad(p, -c[j], 0.0f, -s[j], innerMat);
  }
  for (int face = 0; face < 2; ++face) {  // bottom face, then top face
    const float y = face == 0 ? y0 : y1;
    for (int j = 0; j < steps; ++j) {
      const float p[4][3] = {{ri * c[j], y, ri * s[j]}, {ri * c[j + 1], y, ri * s[j + 1]},
                             {ro * c[j + 1], y, ro * s[j + 1]}, {ro * c[j], y, ro * s[j]}};
      const Material* pFaceMat = face == 0 ? pBottomMat : pTopMat;
      AppendQuad(p, 0.0f, face == 0 ? -1.0f : 1.0f, 0.0f, pFaceMat ? *pFaceMat : kSideMaterial);
    }
  }
  // Start and end faces; both normals point into the sector.
  const float c0 = static_cast<float>(std::cos(static_cast<double>(a0)));
  const float s0 = static_cast<float>(std::sin(static_cast<double>(a0)));
  const float c1 = static_cast<float>(std::cos(static_cast<double>(a1)));
  const float s1 = static_cast<float>(std::sin(static_cast<double>(a1)));
  const float start[4][3] = {{ri * c0, y0, ri * s0}, {ri * c0, y1, ri * s0},
                             {ro * c0, y1, ro * s0}, {ro * c0, y0, ro * s0}};
  AppendQuad(start, -s0, 0.0f, c0, kSideMaterial);
  const float end[4][3] = {{ri * c1, y0, ri * s1}, {ri * c1, y1, ri * s1},
                           {ro * c1, y1, ro * s1}, {ro * c1, y0, ro * s1}};
  AppendQuad(end, s1, 0.0f, -c1, kSideMaterial);
}
