// QuadMesh: a growable triangle mesh made of quads, with the mesh-editing operations that
// the coordinate axes, the magnetisation arrows and the field path build their pieces with.
//
// Four consecutive vertices q..q+3 form one quad, drawn as the triangles (q, q+1, q+2) and
// (q+2, q+3, q): so there are 1.5 indices per vertex. Every editing operation works on an
// inclusive vertex range first..last of the mesh; a range outside the mesh throws
// CInvalidArgException. The turns RotateX and RotateZ go the opposite way to the camera's
// Matrix4 rotations (RotateY the same way); the builders rely on these exact signs.
#pragma once

#include <cstdint>
#include <vector>

#include "view3d/SceneTypes.h"

class QuadMesh {
 public:
  // 48 steps per tube (a full turn or a sector).
  static constexpr int kTubeSteps = 48;

  QuadMesh() = default;
  virtual ~QuadMesh() = default;
  QuadMesh(const QuadMesh&) = delete;
  QuadMesh& operator=(const QuadMesh&) = delete;

  // Appends a tube standing on y = y0 with its axis along +y, 768 vertices: outer mantle,
  // inner mantle, bottom ring, top ring, 48 quads each, over the angles t0 + j x step
  // (j = 0..48, formed in float). Inner radius a; outer radius bBottom at y0 and bTop at y1
  // (equal for a plain tube, unequal for a cone frustum). Mantle quads carry the horizontal
  // normal of their first edge. Only vertices are appended (see AppendQuadIndices).
  void AppendTube(float a, float bBottom, float bTop, float y0, float y1, float t0, float step,
                  const Material& mat);
  // Grows the index array to 1.5 x the vertex count, the new entries in the quad pattern.
  void AppendQuadIndices();

  // Appends a copy of vertices first..last with colour `mat` in both slots; the index array
  // grows to the new vertex count x 6 / 4, new index i0 + k = index k + n (n, i0 the old
  // counts). m_nTriangles is left to the caller.
  void CopyVertices(int first, int last, const Material& mat);
  // Vertices whose |y| lies within 0.001 of the range's smallest y get y - d.
  void LowerBase(int first, int last, float d);
  // y *= yScale; then x and z are scaled by base at the lowest y and by tip at the highest,
  // linearly in between. A range without height keeps the factor base.
  void Taper(int first, int last, float tip, float base, float yScale);
  // y' = y cos a + z sin a, z' = z cos a - y sin a (normals too).
  void RotateX(int first, int last, float a);
  // x' = x cos a + z sin a, z' = z cos a - x sin a (normals too).
  void RotateY(int first, int last, float a);
  // x' = x cos a + y sin a, y' = y cos a - x sin a (normals too).
  void RotateZ(int first, int last, float a);
  void Scale(int first, int last, float f);
  void ScaleXZ(int first, int last, float f);
  void Translate(int first, int last, float dx, float dy, float dz);

  // Puts the mesh into two immutable buffers of `pDevice` (the arrays stay).
  void CreateBuffers(SceneDevice* pDevice);
  // Draws 3 x m_nTriangles indices (nothing without buffers).
  void DrawMesh() const { m_buffers.Draw(3u * static_cast<std::uint32_t>(m_nTriangles)); }

  std::vector<Vertex> m_vertices;
  std::vector<std::uint32_t> m_indices;
  int m_nTriangles = 0;  // triangles drawn
  int m_nVertices = 0;
  int m_nIndices = 0;
  MeshBuffers m_buffers;

 protected:
  void CheckRange(int first, int last) const;
};
