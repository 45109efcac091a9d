// CMagKoerpX: base of the body models of the 3D view, one per magnet type, plus CNullZylX
// for the empty scene. A body turns the parameters of the document's magnet into a quad
// mesh with coloured poles (BuildMesh: no GPU needed), puts it into two immutable buffers
// (Build) and draws it (Draw). It also writes the description text the view prints beside
// the body. The scene building of CDirXView creates one body per scene update.
//
// Mesh layout: the arrays have the sizes the body allocates, zero-filled; the quads are
// written from the start in one running sequence (four vertices of their own per quad,
// indices v, v+1, v+2, v+2, v+3, v). The zero tail draws nothing (empty triangles on vertex 0).
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/Types.h"
#include "view3d/SceneTypes.h"

class CMagnet;
struct CylinderParams;

class CMagKoerpX {
 public:
  CMagKoerpX() = default;
  // Releases both buffers.
  virtual ~CMagKoerpX() = default;
  CMagKoerpX(const CMagKoerpX&) = delete;
  CMagKoerpX& operator=(const CMagKoerpX&) = delete;

  // Copies the magnet's parameters, writes the description and fills m_vertices and
  // m_indices; pMagnet is NULL in the empty scene. The base builds nothing.
  virtual void BuildMesh(const CMagnet* pMagnet);
  // BuildMesh, then the buffers on pDevice; the arrays are freed afterwards.
  virtual void Build(SceneDevice* pDevice, const CMagnet* pMagnet);
  // One indexed draw of 3 x m_nTriangles indices; nothing before Build or without buffers.
  virtual void Draw();

  std::uint32_t m_nVertices = 0;   // vertices in the vertex buffer
  std::uint32_t m_nTriangles = 0;  // the index buffer holds 3 x this many
  MeshBuffers m_buffers;           // device (borrowed) and the two buffers (owned)
  int m_nPoles = 0;
  float m_fOuterRadius = 0.0f;                                    // mm
  float m_fInnerRadius = 0.0f;                                    // mm
  float m_fHeight = 0.0f;                                         // mm
  float m_fRemanence = 0.0f;                                      // T
  float m_fLengthX = 0.0f, m_fLengthY = 0.0f, m_fLengthZ = 0.0f;  // cuboid lengths, mm
  int m_nPathType = 0;  // 1 circular, anything else straight; chooses the field path body
  int m_bPlateBottom = 0, m_bPlateTop = 0;
  float m_fPlateDistance = 0.0f;
  int m_bRepulsiveBottom = 0, m_bRepulsiveTop = 0;
  float m_fMutualDistance = 0.0f;
  int m_bShapedMagnetisation = 0;
  double m_dDistortion = 0.0;
  CString m_strDescription;  // printed by the view below its title

  // The mesh between BuildMesh and Build's upload.
  std::vector<Vertex> m_vertices;
  std::vector<std::uint32_t> m_indices;

 protected:
  // Vertices and triangles allocated per ring sector of a cylinder or segment body (1544
  // vertices are written), and for a soft-iron plate (a box).
  static constexpr std::uint32_t kVerticesPerSector = 2304;
  static constexpr std::uint32_t kTrianglesPerSector = 1152;
  static constexpr std::uint32_t kPlateVertices = 24;
  static constexpr std::uint32_t kPlateTriangles = 12;

  // Allocates zero-filled arrays of nVertices vertices and 3 x nTriangles indices and sets
  // the counts; AppendQuad then writes from the start.
  void AllocateMesh(std::uint32_t nVertices, std::uint32_t nTriangles);
  // Writes one quad (corners p[0..3], one normal, one material) at the running position.
  void AppendQuad(const float p[4][3], float nx, float ny, float nz, const Material& mat);
  // One ring sector between angles a0 and a1 (radians, from +x towards +z) in `steps` steps:
  // outer mantle (outerMat), inner mantle (innerMat), bottom and top faces and the start and
  // end faces (side material); radii ro, ri; heights y0, y1.
  // pBottomMat and pTopMat, when given, replace the side material of the bottom and top faces.
  void AppendRingSector(float ro, float ri, float y0, float y1, float a0, float a1, int steps,
                        const Material& outerMat, const Material& innerMat,
                        const Material* pBottomMat = nullptr, const Material* pTopMat = nullptr);

  // The shared meshes of the bodies.
  // Where a cylinder's poles show: on its mantles (outer and inner wall of a pole in opposite
  // colours) or on its faces (top and bottom face of a pole in opposite colours).
  enum class RingPoles { kOnMantles, kOnFaces };
  // The parameters and the description of a cylindrical magnet of type nType (title, radii,
  // height, remanence, optionally the pole count, the field path); false when pMagnet cannot
  // be read as that type. The members take its plates, counter-magnet and distortion too (0
  // where the type has none), and pParams, when given, everything read (CylinderParams).
  bool DescribeCylinderRing(const CMagnet* pMagnet, int nType, const char* title, bool bPoleLine,
                            CylinderParams* pParams = nullptr);
  // The ring of m_nPoles sectors between the heights y0 and y1 (96 steps each); the colours
  // alternate from sector to sector, the first taking the colours of the sign -firstSign
  // (north on the outer mantle or the top face when it is -1).
  void AppendCylinderRing(float y0, float y1, int firstSign, RingPoles poles);
  // DescribeCylinderRing, then the mesh of the ring with its poles on the mantles: 2304
  // vertices and 1152 triangles per pole; no mesh for a magnet that cannot be read (false) or a
  // pole count below 1 or above nMaxPoles.
  bool BuildCylinderRing(const CMagnet* pMagnet, int nType, const char* title, bool bPoleLine,
                         int nMaxPoles = 4096);
  // The flat cross-section of a two-dimensional machine of type nType in the scene's x-z plane
  // (normal +y) with its description: p pole sectors (the filling factor's share of each
  // pitch, colours alternating, the first red unless the remanence is negative), the iron disc
  // inside and the iron ring outside, 96 quads each; (p + 2) x 384 vertices. No mesh for a
  // magnet that cannot be read as that type; a negative pole count draws no sectors.
  void BuildMachineSection(const CMagnet* pMagnet, int nType, const char* title);
  // The soft-iron slab between the heights yl and yh, side w, centred on the axis (6 quads).
  void AppendPlateSlab(float yl, float yh, float w);
  // The plate of a ring of height h and outer radius m_fOuterRadius: a slab a quarter of h
  // thick at the distance dp below the bottom face (bBottom) or above the top face, side 4 Ro
  // (8 Ro when dp is not below Ro).
  void AppendRingPlate(float h, float dp, bool bBottom);
  // An axis-parallel box from lo to hi in scene coordinates (x, y = magnet z, z = magnet y),
  // six quads in the box order: magnet -y, +x, +y, -x, -z, +z, each in its material.
  void AppendBox(const float lo[3], const float hi[3], const Material* faces[6]);
  // The description's lines of the field path: the circle's radius and height, or the start
  // and end point (line: x, y, z of the start, then of the end), as floats.
  static void WritePathLines(std::ostream& text, bool bCircular, double dMeasRadius,
                             double dMeasHeight, const std::array<double, 6>& line);
  // The description's two plate lines from m_bPlateTop, m_bPlateBottom and m_fPlateDistance:
  // "Position softmagnetic plate: " with "-", "Top" or "Bottom" (the bottom wins when both
  // flags are 1) and "Distance softmagnetic plate: " with the distance.
  void WritePlateLines(std::ostream& text) const;

  std::uint32_t m_nWrittenVertices = 0;  // running position of AppendQuad
  std::uint32_t m_nWrittenIndices = 0;
};
