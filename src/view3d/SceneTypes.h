// Records shared by the 3D view, its shader program and every scene object: the 56-byte
// vertex, the 100-byte light, the named materials, and the GPU device interface through
// which the scene objects put their meshes into buffers and draw them.
//
// Scene coordinates: y is up and carries the magnet's z axis (the axis of a cylinder, the
// thickness of a flat body); the magnet's x and y lie along the scene's x and z. A point at
// radius r, angle t (0 on +x, growing towards +z) and height y is (r cos t, y, r sin t).
// Lengths are the magnet's millimetres.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A colour with the specular power as fourth component: red, green, blue, power.
using Material = std::array<float, 4>;

inline constexpr Material kNorthMaterial{0.7f, 0.12f, 0.12f, 7.5f};  // dark red
inline constexpr Material kSouthMaterial{0.0f, 0.0f, 0.54f, 7.5f};   // dark blue
inline constexpr Material kSideMaterial{0.0f, 0.0f, 0.175f, 1.5f};   // faces without a pole
inline constexpr Material kIronMaterial{0.3f, 0.3f, 0.3f, 7.5f};     // soft-magnetic parts

// One mesh vertex; the vertex buffer is an array of these, 56 bytes each, no gaps. Both
// colour slots hold the same material (so the diffuse alpha carries the specular power too).
struct Vertex {
  float pos[3];       // POSITION
  float normal[3];    // NORMAL, unit length
  float diffuse[4];   // DIFFUSE
  float specular[4];  // SPECULAR: red, green, blue, specular power
};
static_assert(sizeof(Vertex) == 56, "the vertex layout is 56 bytes");
// clang-format off
static_assert(offsetof(Vertex, normal) == 12 && offsetof(Vertex, diffuse) == 24 &&
              offsetof(Vertex, specular) == 40, "vertex element offsets");
// clang-format on

// Fills a vertex: position, normal, and the material in both colour slots.
inline Vertex MakeVertex(float x, float y, float z, float nx, float ny, float nz,
                         const Material& mat) {
  // clang-format off
  return Vertex{{x, y, z}, {nx, ny, nz}, {mat[0], mat[1], mat[2], mat[3]},
                {mat[0], mat[1], mat[2], mat[3]}};
  // clang-format on
}

// The light the shader's "gLight" receives byte for byte: 100 bytes of floats.
struct Light {
  float position[3];
  float pad0;
  float direction[3];
  float pad1;
  float ambient[4];
  float diffuse[4];
  float specular[4];
  float attenuation[3];
  float spotPower;
  float range;
};
static_assert(sizeof(Light) == 100, "the light record is 100 bytes");

// An immutable GPU buffer made by a SceneDevice; opaque to the scene objects.
class SceneBuffer {
 public:
  virtual ~SceneBuffer() = default;
};

// The GPU side the scene objects need: immutable vertex and index buffers and one indexed
// draw of a triangle list. The OpenGL view implements it; headless tests use a recorder.
class SceneDevice {
 public:
  virtual ~SceneDevice() = default;
  // A buffer holding `count` vertices; NULL when it cannot be made.
  virtual SceneBuffer* CreateVertexBuffer(const Vertex* pData, std::size_t count) = 0;
  // A buffer of `count` 32-bit indices; NULL when it cannot be made.
  virtual SceneBuffer* CreateIndexBuffer(const std::uint32_t* pData, std::size_t count) = 0;
  // Draws nIndices indices of pIndices (a triangle list) on the vertices of pVertices.
  virtual void DrawIndexed(SceneBuffer* pVertices, SceneBuffer* pIndices,
                           std::uint32_t nIndices) = 0;
};

// A pair of buffers with the device that made them: what every scene object uploads its
// mesh into and draws from. Draws nothing while either buffer is missing.
class MeshBuffers {
 public:
  MeshBuffers() = default;
  ~MeshBuffers() { Release(); }
  MeshBuffers(const MeshBuffers&) = delete;
  MeshBuffers& operator=(const MeshBuffers&) = delete;

  // Keeps the device and makes both buffers from the arrays (no buffer for an empty array).
  void Create(SceneDevice* pDevice, const std::vector<Vertex>& vertices,
              const std::vector<std::uint32_t>& indices);
  // One indexed draw of nIndices indices from index 0.
  void Draw(std::uint32_t nIndices) const;
  void Release();

  SceneDevice* m_pDevice = nullptr;  // borrowed
  SceneBuffer* m_pVertexBuffer = nullptr;
  SceneBuffer* m_pIndexBuffer = nullptr;
};
