#include "view3d/CMagKoerpX.h"

#include <cmath>
#include <sstream>

#include "magnet/CMagnet.h"
#include "platform/Exceptions.h"
#include "view3d/SceneConstants.h"
#include "view3d/SceneMagnetParams.h"

namespace {

constexpr int kRingSectorSteps = 96;
constexpr std::uint32_t kRingVerticesPerPole = 2304;  // allocated; 1544 are written per sector
constexpr std::uint32_t kRingTrianglesPerPole = 1152;

}  // namespace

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

bool CMagKoerpX::DescribeCylinderRing(const CMagnet* pMagnet, int nType, const char* title,
                                      bool bPoleLine) {
  CylinderParams c;
  if (!pMagnet || !GetCylinderParams(pMagnet, nType, c)) return false;
  m_fOuterRadius = static_cast<float>(c.dOuterRadius);
  m_fInnerRadius = static_cast<float>(c.dInnerRadius);
  m_fHeight = static_cast<float>(c.dHeight);
  m_fRemanence = static_cast<float>(pMagnet->m_dRemanence);
  m_nPoles = pMagnet->m_nPoles;
  m_nPathType = pMagnet->m_nPathType;

  std::stringstream text;
  text << title << "\n";
  text << "Inner radius (mm): " << m_fInnerRadius << "\n";
  text << "Outer radius (mm): " << m_fOuterRadius << "\n";
  text << "Height (mm): " << m_fHeight << "\n";
  text << "Remanence (T): " << m_fRemanence << "\n";
  if (bPoleLine) text << "Number of poles: " << m_nPoles << "\n";
  text << "\n";
  if (m_nPathType == 1) {
    text << "Path system: Cylindric \n";
    text << "Path radius (mm): " << static_cast<float>(c.dMeasRadius) << "\n";
    text << "Axial path position (mm): " << static_cast<float>(c.dMeasHeight) << "\n";
  } else {
    text << "Path system: Linear \n";
    text << "Start x (mm): " << static_cast<float>(c.dStartX) << "\n";
    text << "Start y (mm): " << static_cast<float>(c.dStartY) << "\n";
    text << "Start z (mm): " << static_cast<float>(c.dStartZ) << "\n";
    text << "End x (mm): " << static_cast<float>(c.dEndX) << "\n";
    text << "End y (mm): " << static_cast<float>(c.dEndY) << "\n";
    text << "End z (mm): " << static_cast<float>(c.dEndZ) << "\n";
  }
  m_strDescription = text.str();
  return true;
}

void CMagKoerpX::AppendCylinderRing(float y0, float y1, int firstSign, RingPoles poles) {
  const int p = m_nPoles;
  const float pitch = (360.0f / static_cast<float>(p)) * kPiF / 180.0f;
  int sign = firstSign;
  for (int k = 0; k < p; ++k) {
    sign = -sign;
    const Material& first = sign == -1 ? kNorthMaterial : kSouthMaterial;
    const Material& second = sign == -1 ? kSouthMaterial : kNorthMaterial;
    const float a0 = static_cast<float>(k) * pitch;
    const float a1 = static_cast<float>(k + 1) * pitch;
    if (poles == RingPoles::kOnMantles)
      AppendRingSector(m_fOuterRadius, m_fInnerRadius, y0, y1, a0, a1, kRingSectorSteps, first,
                       second);
    else  // top face `first`, bottom face `second`
      AppendRingSector(m_fOuterRadius, m_fInnerRadius, y0, y1, a0, a1, kRingSectorSteps,
                       kSideMaterial, kSideMaterial, &second, &first);
  }
}

void CMagKoerpX::BuildCylinderRing(const CMagnet* pMagnet, int nType, const char* title,
                                   bool bPoleLine, int nMaxPoles) {
  if (!DescribeCylinderRing(pMagnet, nType, title, bPoleLine)) {
    AllocateMesh(0, 0);
    return;
  }
  // A pole count below 1 or far beyond what the dialogs accept (only a damaged file could
  // hold one; its mesh would need gigabytes) builds no mesh.
  const int p = (m_nPoles > 0 && m_nPoles <= nMaxPoles) ? m_nPoles : 0;
  const auto up = static_cast<std::uint32_t>(p);
  AllocateMesh(kRingVerticesPerPole * up, kRingTrianglesPerPole * up);
  if (p == 0) return;
  AppendCylinderRing(-m_fHeight / 2.0f, m_fHeight / 2.0f, pMagnet->m_dRemanence < 0.0 ? -1 : 1,
                     RingPoles::kOnMantles);
}

void CMagKoerpX::AppendPlateSlab(float yl, float yh, float w) {
  const float xm = -w / 2.0f, xp = w / 2.0f;
  const struct {
    float n[3];
    float p[4][3];
  } faces[6] = {
      {{0, 0, -1}, {{xm, yl, xm}, {xm, yh, xm}, {xp, yh, xm}, {xp, yl, xm}}},
      {{1, 0, 0}, {{xp, yl, xm}, {xp, yh, xm}, {xp, yh, xp}, {xp, yl, xp}}},
      {{0, 0, 1}, {{xp, yl, xp}, {xp, yh, xp}, {xm, yh, xp}, {xm, yl, xp}}},
      {{-1, 0, 0}, {{xm, yl, xp}, {xm, yh, xp}, {xm, yh, xm}, {xm, yl, xm}}},
      {{0, -1, 0}, {{xm, yl, xm}, {xm, yl, xp}, {xp, yl, xp}, {xp, yl, xm}}},
      {{0, 1, 0}, {{xm, yh, xm}, {xm, yh, xp}, {xp, yh, xp}, {xp, yh, xm}}},
  };
  for (const auto& f : faces) AppendQuad(f.p, f.n[0], f.n[1], f.n[2], kIronMaterial);
}
