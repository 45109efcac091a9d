// Body, axis and path meshes of the 3D view, built without a GPU: counts, colours, extents
// in scene coordinates (scene y = magnet z, scene z = magnet y) and description texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "platform/Exceptions.h"
#include "view3d/CArrowsX.h"
#include "view3d/CCartesianSysX.h"
#include "view3d/CMuZylX.h"
#include "view3d/CNullZylX.h"
#include "view3d/CPathCircX.h"
#include "view3d/CPathLinX.h"
#include "view3d/Matrix4.h"
#include "view3d/SceneMagnetParams.h"

namespace {

struct Box {
  float lo[3] = {1e30f, 1e30f, 1e30f};
  float hi[3] = {-1e30f, -1e30f, -1e30f};
};

Box BoxOf(const std::vector<Vertex>& v, std::size_t first, std::size_t last) {
  Box b;
  for (std::size_t i = first; i <= last; ++i) {
    for (int k = 0; k < 3; ++k) {
      b.lo[k] = std::min(b.lo[k], v[i].pos[k]);
      b.hi[k] = std::max(b.hi[k], v[i].pos[k]);
    }
  }
  return b;
}

bool SameMaterial(const Vertex& v, const Material& m) {
  for (int k = 0; k < 4; ++k) {
    if (v.diffuse[k] != m[k] || v.specular[k] != m[k]) return false;
  }
  return true;
}

// Every filled quad q (vertices 4q..4q+3) is indexed v, v+1, v+2, v+2, v+3, v.
void ExpectQuadPattern(const std::vector<std::uint32_t>& idx, std::size_t nQuads) {
  ASSERT_GE(idx.size(), nQuads * 6);
  for (std::size_t q = 0; q < nQuads; ++q) {
    const std::uint32_t v = static_cast<std::uint32_t>(4 * q);
    const std::uint32_t want[6] = {v, v + 1, v + 2, v + 2, v + 3, v};
    for (int k = 0; k < 6; ++k) ASSERT_EQ(idx[6 * q + k], want[k]) << "quad " << q;
  }
}

// A type-2 magnet with the given dimensions.
struct MuZylFixture {
  CMuZyl m;
  MuZylFixture(double ri, double ro, double h, double br, int poles, int pathType) {
    m.m_dInnerRadius = ri;
    m.m_dOuterRadius = ro;
    m.m_dHeight = h;
    m.m_dRemanence = br;
    m.m_nPoles = poles;
    m.m_nPathType = pathType;
  }
};

}  // namespace

TEST(EmptySceneBody, RingCountsAndLayout) {
  CNullZylX body;
  body.BuildMesh(nullptr);
  EXPECT_EQ(body.m_nVertices, 18432u);
  EXPECT_EQ(body.m_nTriangles, 9216u);
  ASSERT_EQ(body.m_vertices.size(), 18432u);
  ASSERT_EQ(body.m_indices.size(), 27648u);
  EXPECT_EQ(body.m_nPoles, 16);
  EXPECT_EQ(body.m_nPathType, 0);
  ExpectQuadPattern(body.m_indices, 16 * 194);
  // The filled part ends after 12416 vertices and 18624 indices; the rest stays zero.
  for (std::size_t i = 12416; i < body.m_vertices.size(); ++i) {
    ASSERT_EQ(body.m_vertices[i].pos[0], 0.0f);
    ASSERT_EQ(body.m_vertices[i].diffuse[3], 0.0f);
  }
  for (std::size_t i = 18624; i < body.m_indices.size(); ++i) ASSERT_EQ(body.m_indices[i], 0u);

  const Box b = BoxOf(body.m_vertices, 0, 12415);
  EXPECT_NEAR(b.lo[0], -12.0f, 1e-4f);
  EXPECT_NEAR(b.hi[0], 12.0f, 1e-4f);
  EXPECT_NEAR(b.lo[2], -12.0f, 1e-3f);
  EXPECT_NEAR(b.hi[2], 12.0f, 1e-3f);
  EXPECT_FLOAT_EQ(b.lo[1], -2.5f);
  EXPECT_FLOAT_EQ(b.hi[1], 2.5f);
}

TEST(EmptySceneBody, PolesAlternateAndRingCloses) {
  CNullZylX body;
  body.BuildMesh(nullptr);
  constexpr int kPerPole = 776;  // vertices per pole
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    const Material& pole = c % 2 == 0 ? kNorthMaterial : kSouthMaterial;
    const int base = c * kPerPole;
    // outer and inner mantle in the pole colour, the four faces in the side colour
    EXPECT_TRUE(SameMaterial(body.m_vertices[base], pole));
    EXPECT_TRUE(SameMaterial(body.m_vertices[base + 4 * 48], pole));
    EXPECT_TRUE(SameMaterial(body.m_vertices[base + 4 * 96], kSideMaterial));
    EXPECT_TRUE(SameMaterial(body.m_vertices[base + 4 * 192], kSideMaterial));
  }
  // Pole 0 starts on +x and runs towards +z (its second mantle edge has z > 0).
  EXPECT_NEAR(body.m_vertices[0].pos[0], 12.0f, 1e-5f);
  EXPECT_NEAR(body.m_vertices[0].pos[2], 0.0f, 1e-5f);
  EXPECT_GT(body.m_vertices[2].pos[2], 0.0f);
  // The end face of pole 15 lies where pole 0 starts.
  const Vertex& endFace = body.m_vertices[15 * kPerPole + 4 * 193 + 3];  // (Ro, a1, y0)
  EXPECT_NEAR(endFace.pos[0], 12.0f, 1e-4f);
  EXPECT_NEAR(endFace.pos[2], 0.0f, 1e-4f);
}

TEST(EmptySceneBody, WelcomeText) {
  CNullZylX body;
  body.BuildMesh(nullptr);
  EXPECT_EQ(body.m_strDescription,
            "Software for the Fast and Easy Analysis of Permanent Magnetic Systems \n\n"
            "Please use the mouse with its left or right button to turn or move the magnets \n"
            "Please use the shift key together with the left mouse button to rotate them \n"
            "Please use the mouse wheel to zoom in or out ! \n\n"
            "Please define a new magnet by using the tool or menu bar !");
}

TEST(CoordinateAxes, CountsTipsAndColours) {
  const float f = 46.0f;  // the empty scene's axis size 57.5 / 1.25
  CCartesianSysX axes;
  axes.BuildMesh(f);
  EXPECT_EQ(axes.m_nVertices, 4608);
  EXPECT_EQ(axes.m_nIndices, 6912);
  EXPECT_EQ(axes.m_nTriangles, 2304);
  ASSERT_EQ(axes.m_vertices.size(), 4608u);
  ExpectQuadPattern(axes.m_indices, 1152);

  const float tip = 0.05625f * f, head = 2 * 0.00375f * f;
  struct Arrow {
    const char* name;
    std::size_t first;
    int axis;
    Material colour;
  };
  for (const Arrow& a : {Arrow{"+y dark blue", 0, 1, kSouthMaterial},
                         Arrow{"+x red", 1536, 0, Material{1, 0, 0, 7.5f}},
                         Arrow{"+z green", 3072, 2, Material{0, 1, 0, 7.5f}}}) {
    SCOPED_TRACE(a.name);
    const Box b = BoxOf(axes.m_vertices, a.first, a.first + 1535);
    EXPECT_NEAR(b.hi[a.axis], tip, 1e-4f);
    for (int k = 0; k < 3; ++k) {
      if (k == a.axis) continue;
      EXPECT_NEAR(b.hi[k], head, 1e-4f);  // the head is the widest part
      EXPECT_NEAR(b.lo[k], -head, 1e-4f);
    }
    EXPECT_TRUE(SameMaterial(axes.m_vertices[a.first], a.colour));
    EXPECT_TRUE(SameMaterial(axes.m_vertices[a.first + 1535], a.colour));
  }
  // The +y shaft reaches through the origin to -r.
  EXPECT_NEAR(BoxOf(axes.m_vertices, 0, 767).lo[1], -0.00375f * f, 1e-5f);
}

TEST(CoordinateAxes, SizeZeroStaysAtTheOrigin) {
  CCartesianSysX axes;
  axes.BuildMesh(0.0f);
  for (const Vertex& v : axes.m_vertices) {
    ASSERT_EQ(v.pos[0], 0.0f);
    ASSERT_EQ(v.pos[1], 0.0f);
    ASSERT_EQ(v.pos[2], 0.0f);
  }
}

// The mesh helpers turn about x and z the opposite way to the camera's rotation matrices
// (about y the same way); the builders depend on these exact signs.
TEST(MeshHelpers, RotationSigns) {
  QuadMesh m;
  m.AppendTube(0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.1308997f, kSouthMaterial);
  auto at = [&](int i) {
    return Vector3{m.m_vertices[i].pos[0], m.m_vertices[i].pos[1], m.m_vertices[i].pos[2]};
  };
  // vertex 1 of the tube is (1, 1, 0); use a vertex on the axis top instead: inner mantle
  // vertex 48*4+1 = (0, 1, 0).
  const int top = 4 * 48 + 1;
  ASSERT_NEAR(at(top).y, 1.0f, 1e-6f);
  ASSERT_NEAR(at(top).x, 0.0f, 1e-6f);

  m.RotateZ(0, 767, 1.5707964f);  // +y -> +x
  EXPECT_NEAR(at(top).x, 1.0f, 1e-6f);
  EXPECT_NEAR(at(top).y, 0.0f, 1e-6f);
  m.RotateY(0, 767, -1.5707964f);  // +x -> +z
  EXPECT_NEAR(at(top).z, 1.0f, 1e-6f);
  EXPECT_NEAR(at(top).x, 0.0f, 1e-6f);
  m.RotateX(0, 767, 1.5707964f);  // +z -> +y
  EXPECT_NEAR(at(top).y, 1.0f, 1e-6f);

  // The camera matrices: RotationZ(+pi/2) turns +y into -x, RotationX(-pi/2) +y into -z...
  const Vector3 y{0, 1, 0};
  EXPECT_NEAR(TransformCoord(y, Matrix4::RotationZ(1.5707964f)).x, -1.0f, 1e-6f);
  EXPECT_NEAR(TransformCoord(y, Matrix4::RotationX(-1.5707964f)).z, -1.0f, 1e-6f);
  // ...while RotationY(-pi/2) turns +x into +z like the mesh helper.
  EXPECT_NEAR(TransformCoord(Vector3{1, 0, 0}, Matrix4::RotationY(-1.5707964f)).z, 1.0f, 1e-6f);
}

TEST(MeshHelpers, CopyLowerBaseTaperAndRange) {
  QuadMesh m;
  m.AppendTube(0.0f, 2.0f, 2.0f, 0.0f, 4.0f, 0.0f, 0.1308997f, kSouthMaterial);
  m.AppendQuadIndices();
  ASSERT_EQ(m.m_nVertices, 768);
  ASSERT_EQ(m.m_nIndices, 1152);
  m.m_nTriangles = 384;
  m.CopyVertices(0, 767, kNorthMaterial);
  EXPECT_EQ(m.m_nVertices, 1536);
  EXPECT_EQ(m.m_nIndices, 2304);
  EXPECT_EQ(m.m_nTriangles, 384);  // left to the caller
  ExpectQuadPattern(m.m_indices, 384);
  EXPECT_TRUE(SameMaterial(m.m_vertices[768], kNorthMaterial));

  m.Taper(768, 1535, 0.05f, 2.0f, 0.5f);
  const Box b = BoxOf(m.m_vertices, 768, 1535);
  EXPECT_NEAR(b.hi[1], 2.0f, 1e-6f);
  EXPECT_NEAR(b.hi[0], 4.0f, 1e-5f);  // radius 2 x base 2 at the bottom
  for (std::size_t i = 768; i < 1536; ++i) {
    const Vertex& v = m.m_vertices[i];
    if (v.pos[1] == 2.0f) {
      EXPECT_LE(std::hypot(v.pos[0], v.pos[2]), 0.1f + 1e-5f);  // tip: radius 2 x 0.05
    }
  }

  m.LowerBase(0, 767, 0.5f);
  int lowered = 0;
  for (std::size_t i = 0; i < 768; ++i) lowered += m.m_vertices[i].pos[1] == -0.5f;
  EXPECT_EQ(lowered, 48 * 2 + 48 * 2 + 48 * 4);  // bottom edges of both mantles, bottom ring

  EXPECT_THROW(m.Translate(0, 1536, 1, 1, 1), CInvalidArgException);
  EXPECT_THROW(m.RotateY(5, 4, 1.0f), CInvalidArgException);
}

TEST(FieldPath, EmptySceneRing) {
  CPathCircX path;
  path.BuildMesh(nullptr, 0);
  EXPECT_EQ(path.m_nVertices, 1536);
  EXPECT_EQ(path.m_nIndices, 2304);
  EXPECT_EQ(path.m_nTriangles, 768);
  EXPECT_FLOAT_EQ(path.m_fInnerRadius, 12.961f);
  EXPECT_FLOAT_EQ(path.m_fOuterRadius, 13.039f);
  EXPECT_NEAR(path.m_fThickness, 0.078f, 1e-5f);
  const Box ring = BoxOf(path.m_vertices, 0, 767);
  EXPECT_NEAR(ring.lo[1], 0.961f, 1e-5f);
  EXPECT_NEAR(ring.hi[1], 1.039f, 1e-5f);
  EXPECT_NEAR(ring.hi[0], 13.039f, 1e-5f);
  EXPECT_TRUE(SameMaterial(path.m_vertices[0], Material{0, 1, 0, 7.5f}));
  // The magenta cone stands on the ring at (13, 1, 0) and points along +z.
  const Box cone = BoxOf(path.m_vertices, 768, 1535);
  EXPECT_TRUE(SameMaterial(path.m_vertices[768], Material{1, 0, 1, 7.5f}));
  EXPECT_NEAR(cone.lo[2], 0.0f, 1e-5f);
  EXPECT_NEAR(cone.hi[2], 0.585f, 1e-5f);
  EXPECT_NEAR(cone.hi[0], 13.0f + 0.365625f, 1e-4f);
  EXPECT_NEAR(cone.lo[0], 13.0f - 0.365625f, 1e-4f);
  EXPECT_NEAR(cone.hi[1], 1.0f + 0.365625f, 1e-4f);
}

TEST(FieldPath, CylinderRing) {
  MuZylFixture f(5, 10, 8, 1.2, 4, 1);
  f.m.m_dMeasRadius = 12;
  f.m.m_dMeasHeight = 3;
  CPathCircX path;
  path.BuildMesh(&f.m, 2);
  EXPECT_NEAR(path.m_fInnerRadius, 11.97f, 1e-5f);
  EXPECT_NEAR(path.m_fOuterRadius, 12.03f, 1e-5f);
  const Box ring = BoxOf(path.m_vertices, 0, 767);
  EXPECT_NEAR(ring.lo[1], 2.97f, 1e-5f);
  EXPECT_NEAR(ring.hi[1], 3.03f, 1e-5f);
  EXPECT_NEAR(BoxOf(path.m_vertices, 768, 1535).hi[2], 0.45f, 1e-5f);
}

TEST(FieldPath, StraightPathsPointFromStartToEnd) {
  struct Case {
    const char* name;
    double s[3], e[3];  // magnet coordinates
  };
  const Case cases[] = {
      {"along magnet +z", {0, 0, -10}, {0, 0, 10}},  {"along magnet -x", {10, 0, 0}, {-10, 0, 0}},
      {"down and sideways", {0, 0, 5}, {10, 0, -5}}, {"straight down", {0, 0, 5}, {0, 0, -5}},
      {"oblique", {0, 0, 0}, {10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MuZylFixture f(5, 10, 8, 1.2, 4, 0);
    // clang-format off
    f.m.m_dStartX = c.s[0]; f.m.m_dStartY = c.s[1]; f.m.m_dStartZ = c.s[2];
    f.m.m_dEndX = c.e[0]; f.m.m_dEndY = c.e[1]; f.m.m_dEndZ = c.e[2];
    // clang-format on
    CPathLinX path;
    path.BuildMesh(&f.m, 2);
    ASSERT_EQ(path.m_nVertices, 2304);
    EXPECT_EQ(path.m_nIndices, 3456);
    EXPECT_EQ(path.m_nTriangles, 1152);
    ExpectQuadPattern(path.m_indices, 576);
    // Scene coordinates of start and end, the direction and the length.
    const double S[3] = {c.s[0], c.s[2], c.s[1]}, E[3] = {c.e[0], c.e[2], c.e[1]};
    double d[3], L = 0;
    // clang-format off
    for (int k = 0; k < 3; ++k) { d[k] = E[k] - S[k]; L += d[k] * d[k]; }
    L = std::sqrt(L);
    // clang-format on
    for (double& x : d) x /= L;
    const double rho = 0.05;
    // Along d, the red head reaches L - 100 rho^2 / L from the start; nothing lies
    // off the axis by more than the cone base radius 3.5 rho.
    double tipAlong = -1e30;
    for (std::size_t i = 0; i < path.m_vertices.size(); ++i) {
      const Vertex& v = path.m_vertices[i];
      double r[3], along = 0;
      // clang-format off
      for (int k = 0; k < 3; ++k) { r[k] = v.pos[k] - S[k]; along += r[k] * d[k]; }
      double off = 0;
      // clang-format on
      for (int k = 0; k < 3; ++k) off += std::pow(r[k] - along * d[k], 2);
      ASSERT_LE(std::sqrt(off), 3.5 * rho + 1e-4);
      if (i >= 1536) tipAlong = std::max(tipAlong, along);
    }
    EXPECT_NEAR(tipAlong, L - 100 * rho * rho / L, 1e-4);
    EXPECT_TRUE(SameMaterial(path.m_vertices[0], Material{0, 1, 0, 7.5f}));
    EXPECT_TRUE(SameMaterial(path.m_vertices[768], kSouthMaterial));
    EXPECT_TRUE(SameMaterial(path.m_vertices[1536], Material{1, 0, 0, 7.5f}));
  }
}

TEST(FieldPath, StraightPathWithoutLengthIsEmpty) {
  MuZylFixture f(5, 10, 8, 1.2, 4, 0);
  f.m.m_dStartX = f.m.m_dEndX = 3;
  CPathLinX path;
  path.BuildMesh(&f.m, 2);
  EXPECT_EQ(path.m_nTriangles, 0);
  EXPECT_TRUE(path.m_vertices.empty());
}

TEST(MultipolarCylinderBody, CountsAndExtent) {
  MuZylFixture f(5, 12.5, 10, 1.2, 4, 1);
  CMuZylX body;
  body.BuildMesh(&f.m);
  EXPECT_EQ(body.m_nVertices, 9216u);
  EXPECT_EQ(body.m_nTriangles, 4608u);
  ASSERT_EQ(body.m_indices.size(), 13824u);
  ExpectQuadPattern(body.m_indices, 4 * 386);
  for (std::size_t i = 6176; i < body.m_vertices.size(); ++i)
    ASSERT_EQ(body.m_vertices[i].diffuse[3], 0.0f);
  for (std::size_t i = 9264; i < body.m_indices.size(); ++i) ASSERT_EQ(body.m_indices[i], 0u);
  // Scene y carries the magnet's axis: the body spans -h/2..h/2 there, radius Ro around it.
  const Box b = BoxOf(body.m_vertices, 0, 6175);
  EXPECT_FLOAT_EQ(b.lo[1], -5.0f);
  EXPECT_FLOAT_EQ(b.hi[1], 5.0f);
  EXPECT_NEAR(b.hi[0], 12.5f, 1e-5f);
  EXPECT_NEAR(b.lo[0], -12.5f, 1e-5f);
  EXPECT_NEAR(b.hi[2], 12.5f, 1e-4f);
  EXPECT_NEAR(b.lo[2], -12.5f, 1e-4f);
  EXPECT_FLOAT_EQ(body.m_fOuterRadius, 12.5f);
  EXPECT_EQ(body.m_nPathType, 1);
}

TEST(MultipolarCylinderBody, PoleColoursFollowTheSignRule) {
  struct Case {
    double br;
    int poles;
  };
  for (const Case c : {Case{1.2, 4}, Case{0.0, 4}, Case{-1.2, 4}, Case{1.0, 3}, Case{-0.5, 1}}) {
    SCOPED_TRACE(::testing::Message() << "Br " << c.br << ", p " << c.poles);
    MuZylFixture f(5, 12.5, 10, c.br, c.poles, 1);
    CMuZylX body;
    body.BuildMesh(&f.m);
    for (int i = 0; i < c.poles; ++i) {
      // North outside on sector 0 unless the remanence is negative, then alternating.
      const bool northOutside = (i % 2 == 0) != (c.br < 0);
      const std::size_t base = static_cast<std::size_t>(i) * 1544;
      EXPECT_TRUE(
          SameMaterial(body.m_vertices[base], northOutside ? kNorthMaterial : kSouthMaterial))
          << i;
      EXPECT_TRUE(SameMaterial(body.m_vertices[base + 4 * 96],
                               northOutside ? kSouthMaterial : kNorthMaterial))
          << i;
      EXPECT_TRUE(SameMaterial(body.m_vertices[base + 4 * 192], kSideMaterial)) << i;
      EXPECT_TRUE(SameMaterial(body.m_vertices[base + 4 * 385], kSideMaterial)) << i;
    }
  }
}

TEST(MultipolarCylinderBody, NoPolesNoMesh) {
  // Below one pole, or a count only a damaged file could hold (its mesh would need 129 GB).
  for (int p : {0, -3, 1000000}) {
    MuZylFixture f(5, 12.5, 10, 1.2, p, 1);
    CMuZylX body;
    body.BuildMesh(&f.m);
    EXPECT_EQ(body.m_nVertices, 0u);
    EXPECT_EQ(body.m_nTriangles, 0u);
  }
}

TEST(MultipolarCylinderBody, DescriptionText) {
  MuZylFixture f(5, 12.5, 10, 1.2, 8, 1);
  f.m.m_dMeasRadius = 20;
  CMuZylX body;
  body.BuildMesh(&f.m);
  EXPECT_EQ(body.m_strDescription,
            "Cylinder Circumferentially Multipolar \n\n"
            "Inner radius (mm): 5\nOuter radius (mm): 12.5\nHeight (mm): 10\n"
            "Remanence (T): 1.2\nNumber of poles: 8\n\n"
            "Path system: Cylindric \nPath radius (mm): 20\nAxial path position (mm): 0\n");

  MuZylFixture g(0.0000012, 1234567, 12.345678, -1.2, 2, 0);
  g.m.m_dStartX = -1.5;
  g.m.m_dEndZ = 7;
  CMuZylX straight;
  straight.BuildMesh(&g.m);
  EXPECT_EQ(straight.m_strDescription,
            "Cylinder Circumferentially Multipolar \n\n"
            "Inner radius (mm): 1.2e-06\nOuter radius (mm): 1.23457e+06\nHeight (mm): 12.3457\n"
            "Remanence (T): -1.2\nNumber of poles: 2\n\n"
            "Path system: Linear \nStart x (mm): -1.5\nStart y (mm): 0\nStart z (mm): 0\n"
            "End x (mm): 0\nEnd y (mm): 0\nEnd z (mm): 7\n");
}

TEST(SceneSize, ByType) {
  EXPECT_FLOAT_EQ(GetSceneSize(nullptr, 0), 57.5f);
  MuZylFixture tall(5, 10, 30, 1.2, 4, 1), flat(5, 50, 10, 1.2, 4, 1);
  EXPECT_FLOAT_EQ(GetSceneSize(&tall.m, 2), 150.0f);
  EXPECT_FLOAT_EQ(GetSceneSize(&flat.m, 2), 250.0f);
  // A magnet of another class than its type code names cannot be read: the empty scene's size.
  CMagnet other;
  EXPECT_FLOAT_EQ(GetSceneSize(&other, 2), 57.5f);
  EXPECT_FLOAT_EQ(GetSceneSize(nullptr, 2), 57.5f);
}

TEST(MagnetisationArrows, LengthsFollowTheChordThroughTheCentre) {
  constexpr double kDeg = 3.14159265358979323846 / 180.0;
  struct Case {
    const char* name;
    double lx, ly, lz, alpha, gamma;  // mm, degrees
    double length;
    float dir[3];  // scene direction of the arrow
  };
  const Case cases[] = {
      {"gamma 0", 10, 20, 5, 0, 0, 2.5, {0, 1, 0}},
      {"gamma 180", 10, 20, 5, 0, 180, 2.5, {0, -1, 0}},
      {"gamma 90 alpha 0", 10, 20, 5, 0, 90, 5, {1, 0, 0}},
      {"gamma 90 alpha 90", 10, 20, 5, 90, 90, 10, {0, 0, 1}},
      {"gamma 90 alpha -90", 10, 20, 5, -90, 90, 10, {0, 0, -1}},
      {"gamma 90 alpha 45", 10, 20, 5, 45, 90, 5 / std::sqrt(0.5), {0.70710678f, 0, 0.70710678f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CArrowsX arrows;
    arrows.m_nBlocks = 1;
    arrows.m_dLengthX[0] = c.lx;
    arrows.m_dLengthY[0] = c.ly;
    arrows.m_dLengthZ[0] = c.lz;
    arrows.m_dAlpha[0] = c.alpha * kDeg;
    arrows.m_dGamma[0] = c.gamma * kDeg;
    arrows.m_dCentreX[0] = 1;
    arrows.m_dCentreY[0] = 2;
    arrows.m_dCentreZ[0] = 3;
    arrows.ComputeArrowLengths();
    EXPECT_NEAR(arrows.m_dArrowLength[0], c.length, 1e-9);
    arrows.BuildArrowMesh();
    ASSERT_EQ(arrows.m_vertices.size(), 1536u);
    EXPECT_EQ(arrows.m_nTriangles, 768);
    // The farthest point along the direction is the tip, half the length from the centre
    // (scene centre (1, 3, 2)).
    float best = -1e30f;
    for (const Vertex& v : arrows.m_vertices) {
      const float a =
          (v.pos[0] - 1) * c.dir[0] + (v.pos[1] - 3) * c.dir[1] + (v.pos[2] - 2) * c.dir[2];
      best = std::max(best, a);
    }
    EXPECT_NEAR(best, 0.5 * c.length, 1e-4);
  }
}

TEST(MagnetisationArrows, TwoBlocksAndNoBlocks) {
  CArrowsX arrows;
  arrows.m_nBlocks = 2;
  for (int i = 0; i < 2; ++i)
    arrows.m_dLengthX[i] = arrows.m_dLengthY[i] = arrows.m_dLengthZ[i] = 4;
  arrows.ComputeArrowLengths();
  arrows.BuildArrowMesh();
  EXPECT_EQ(arrows.m_nVertices, 3072);
  EXPECT_EQ(arrows.m_nIndices, 4608);
  EXPECT_EQ(arrows.m_nTriangles, 1536);
  CArrowsX none;
  none.BuildArrows(nullptr, nullptr, 18);
  EXPECT_EQ(none.m_nTriangles, 0);
  none.BuildArrows(nullptr, nullptr, 2);
  EXPECT_TRUE(none.m_vertices.empty());
}
