/*
 * Builds quad meshes in memory and hands them to the graphics device. A builder appends tubes,
 * adds their indices, then copies pieces and shapes, turns or moves them by vertex range;
 * CreateBuffers comes last, when the arrays are final. The range operations call CheckRange before
 * they touch anything, so a bad range throws with the mesh unchanged. Positions are edited in
 * place, which makes the order of scaling, turning and moving matter.
 */
#include "view3d/QuadMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/Exceptions.h"

namespace {

// Cosine and sine of a float angle, evaluated in double and kept as float.
struct CosSin {
  float c, s;
};
CosSin CosSinOf(float t) {
  return CosSin{static_cast<float>(std::cos(static_cast<double>(t))),
                static_cast<float>(std::sin(static_cast<double>(t)))};
}

// Turns the pair (u, v) of position and normal: u' = u cos a + v sin a, v' = v cos a - u sin a.
void TurnPair(float& u, float& v, double c, double s) {
  // Both old values are saved first, because the second line still needs the u that the first one
  // overwrites.
  const double u0 = u, v0 = v;
  u = static_cast<float>(u0 * c + v0 * s);
  v = static_cast<float>(v0 * c - u0 * s);
}

}  // namespace

void QuadMesh::CheckRange(int first, int last) const {
  // Both ends are inclusive, so a single vertex is first == last, and a mesh without vertices
  // rejects every range.
  if (first < 0 || last < first || last >= static_cast<int>(m_vertices.size())) {
    throw CInvalidArgException();
  }
}

void QuadMesh::AppendTube(float a, float bBottom, float bTop, float y0, float y1, float t0,
                          float step, const Material& mat) {
  CosSin cs[kTubeSteps + 1];
  // The 49 edge directions are computed once and shared, so neighbouring quads meet in identical
  // coordinates. Multiplying j by step, rather than adding step repeatedly, keeps rounding errors
  // from building up around the tube.
  for (int j = 0; j <= kTubeSteps; ++j) cs[j] = CosSinOf(t0 + static_cast<float>(j) * step);
  m_vertices.reserve(m_vertices.size() + 16 * kTubeSteps);
  // All four corners get the same normal, so each quad is lit as a flat facet.
  auto quad = [&](const float p[4][3], float nx, float ny, float nz) {
    for (int k = 0; k < 4; ++k)
      m_vertices.push_back(MakeVertex(p[k][0], p[k][1], p[k][2], nx, ny, nz, mat));
  };
  for (int j = 0; j < kTubeSteps; ++j) {  // outer mantle
    const CosSin u = cs[j], w = cs[j + 1];
    // clang-format off
    const float p[4][3] = {{bBottom * u.c, y0, bBottom * u.s}, {bTop * u.c, y1, bTop * u.s},
                           {bTop * w.c, y1, bTop * w.s}, {bBottom * w.c, y0, bBottom * w.s}};
    // clang-format on
    quad(p, u.c, 0.0f, u.s);
  }
  // Same corner order as the outer mantle but with the normal reversed, so that it points to the
  // axis.
  for (int j = 0; j < kTubeSteps; ++j) {  // inner mantle
    const CosSin u = cs[j], w = cs[j + 1];
    // clang-format off
    const float p[4][3] = {{a * u.c, y0, a * u.s}, {a * u.c, y1, a * u.s},
                           {a * w.c, y1, a * w.s}, {a * w.c, y0, a * w.s}};
    // clang-format on
    quad(p, -u.c, 0.0f, -u.s);
  }
  for (int j = 0; j < kTubeSteps; ++j) {  // bottom ring
    const CosSin u = cs[j], w = cs[j + 1];
    // clang-format off
    const float p[4][3] = {{a * u.c, y0, a * u.s}, {a * w.c, y0, a * w.s},
                           {bBottom * w.c, y0, bBottom * w.s}, {bBottom * u.c, y0, bBottom * u.s}};
    // clang-format on
    quad(p, 0.0f, -1.0f, 0.0f);
  }
  for (int j = 0; j < kTubeSteps; ++j) {  // top ring
    const CosSin u = cs[j], w = cs[j + 1];
    // clang-format off
    const float p[4][3] = {{a * u.c, y1, a * u.s}, {a * w.c, y1, a * w.s},
                           {bTop * w.c, y1, bTop * w.s}, {bTop * u.c, y1, bTop * u.s}};
    // clang-format on
    quad(p, 0.0f, 1.0f, 0.0f);
  }
  // The index and triangle counts stay as they were; the indices follow with AppendQuadIndices.
  m_nVertices = static_cast<int>(m_vertices.size());
}

void QuadMesh::AppendQuadIndices() {
  const std::size_t target = m_vertices.size() * 6 / 4;
  m_indices.reserve(target);
  while (m_indices.size() + 6 <= target) {
    // Resumes after the quads already indexed. With 8 vertices and 6 indices the target is 12 and
    // v = 6 / 6 * 4 = 4, which adds 4, 5, 6, 6, 7, 4. A second call adds nothing.
    const auto v = static_cast<std::uint32_t>(m_indices.size() / 6 * 4);
    for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) m_indices.push_back(v + k);
  }
  m_nIndices = static_cast<int>(m_indices.size());
}

void QuadMesh::CopyVertices(int first, int last, const Material& mat) {
  CheckRange(first, last);
  // The old vertex count is both the position of the first copy and the shift for its indices, so
  // it must be taken before anything is appended.
  const std::size_t n = m_vertices.size();
  m_vertices.reserve(n + static_cast<std::size_t>(last - first + 1));
  for (int i = first; i <= last; ++i) {
    Vertex v = m_vertices[static_cast<std::size_t>(i)];
    for (int k = 0; k < 4; ++k) v.diffuse[k] = v.specular[k] = mat[static_cast<std::size_t>(k)];
    m_vertices.push_back(v);
  }
  const std::size_t i0 = m_indices.size();
  // The existing vertices must be whole quads with their indices already in place, since the copy
  // repeats the pattern from the start of the index array. Copying 0..3 of a single quad gives n =
  // 4, i0 = 6 and a target of 12: 0, 1, 2, 2, 3, 0 becomes 4, 5, 6, 6, 7, 4. Without any indices,
  // at() throws.
  const std::size_t target = m_vertices.size() * 6 / 4;
  for (std::size_t i = i0; i < target; ++i) {
    // Index k of the mesh, shifted by n: the quad pattern repeated for the copy.
    m_indices.push_back(m_indices.at(i - i0) + static_cast<std::uint32_t>(n));
  }
  m_nVertices = static_cast<int>(m_vertices.size());
  m_nIndices = static_cast<int>(m_indices.size());
}

void QuadMesh::LowerBase(int first, int last, float d) {
  CheckRange(first, last);
  float yMin = 1e38f;
  for (int i = first; i <= last; ++i)
    yMin = std::min(yMin, m_vertices[static_cast<std::size_t>(i)].pos[1]);
  // A separate pass, because the lowest y must be known for the whole range before any vertex
  // moves. With the base at 0 and d = 2, the base goes to -2 and a top at 10 stays.
  for (int i = first; i <= last; ++i) {
    float& y = m_vertices[static_cast<std::size_t>(i)].pos[1];
    if (std::fabs(std::fabs(y) - yMin) < 0.001f) y -= d;
  }
}

void QuadMesh::Taper(int first, int last, float tip, float base, float yScale) {
  CheckRange(first, last);
  float yMin = 1e38f, yMax = -1e38f;
  for (int i = first; i <= last; ++i) {
    float& y = m_vertices[static_cast<std::size_t>(i)].pos[1];
    // The height is scaled first, so the limits and the factors below refer to the new heights.
    y *= yScale;
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
  }
  // A flat range (all at one height, e.g. a mesh of size 0) keeps the base factor.
  const float k = (yMax - yMin > 0.0f) ? (tip - base) / (yMax - yMin) : 0.0f;
  // For tip 0, base 1 and heights 0 to 10, k is -0.1: a vertex at height 5 gets the factor 0.5 and
  // the top closes to a point. Normals keep their old direction.
  for (int i = first; i <= last; ++i) {
    Vertex& v = m_vertices[static_cast<std::size_t>(i)];
    const float f = base + k * (v.pos[1] - yMin);
    v.pos[0] *= f;
    v.pos[2] *= f;
  }
}

// A quarter turn takes (0, 1, 0) to (0, 0, -1), whereas Matrix4::RotationX takes it to (0, 0, 1).
void QuadMesh::RotateX(int first, int last, float a) {
  CheckRange(first, last);
  const double c = std::cos(static_cast<double>(a)), s = std::sin(static_cast<double>(a));
  for (int i = first; i <= last; ++i) {
    Vertex& v = m_vertices[static_cast<std::size_t>(i)];
    TurnPair(v.pos[1], v.pos[2], c, s);
    TurnPair(v.normal[1], v.normal[2], c, s);
  }
}

void QuadMesh::RotateY(int first, int last, float a) {
  CheckRange(first, last);
  const double c = std::cos(static_cast<double>(a)), s = std::sin(static_cast<double>(a));
  for (int i = first; i <= last; ++i) {
    Vertex& v = m_vertices[static_cast<std::size_t>(i)];
    TurnPair(v.pos[0], v.pos[2], c, s);
    TurnPair(v.normal[0], v.normal[2], c, s);
  }
}

// A quarter turn takes (1, 0, 0) to (0, -1, 0), opposite to Matrix4::RotationZ.
void QuadMesh::RotateZ(int first, int last, float a) {
  CheckRange(first, last);
  const double c = std::cos(static_cast<double>(a)), s = std::sin(static_cast<double>(a));
  for (int i = first; i <= last; ++i) {
    Vertex& v = m_vertices[static_cast<std::size_t>(i)];
    TurnPair(v.pos[0], v.pos[1], c, s);
    TurnPair(v.normal[0], v.normal[1], c, s);
  }
}

// Scales about the origin, so a piece that has already been moved also changes its distance from
// it.
void QuadMesh::Scale(int first, int last, float f) {
  CheckRange(first, last);
  for (int i = first; i <= last; ++i) {
    for (float& p : m_vertices[static_cast<std::size_t>(i)].pos) p *= f;
  }
}

void QuadMesh::ScaleXZ(int first, int last, float f) {
  CheckRange(first, last);
  for (int i = first; i <= last; ++i) {
    Vertex& v = m_vertices[static_cast<std::size_t>(i)];
    v.pos[0] *= f;
    v.pos[2] *= f;
  }
}

void QuadMesh::Translate(int first, int last, float dx, float dy, float dz) {
  CheckRange(first, last);
  for (int i = first; i <= last; ++i) {
    Vertex& v = m_vertices[static_cast<std::size_t>(i)];
    v.pos[0] += dx;
    v.pos[1] += dy;
    v.pos[2] += dz;
  }
}

// Later edits of the arrays need another call to reach the device. DrawMesh takes its count from
// m_nTriangles, which the builder has to set itself.
void QuadMesh::CreateBuffers(SceneDevice* pDevice) {
  m_buffers.Create(pDevice, m_vertices, m_indices);
}
