// The 3D bodies of the multipolar cuboid and the segmented cuboid: one box per pole in its
// place with the pole's colours on the faces across the magnetisation, the soft-iron plate at
// its distance, the description text, and the scene size the view takes from the magnet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "view3d/CCubSegX.h"
#include "view3d/CLinSysX.h"
#include "view3d/CPathCircX.h"
#include "view3d/CPathLinX.h"
#include "view3d/DirXScene.h"
#include "view3d/SceneBodies.h"
#include "view3d/SceneMagnetParams.h"
#include "view3d/SceneTypes.h"
#include "support/CylinderBodyTest.h"

namespace {

char MaterialCode(const Vertex& v) {
  if (HasMaterial(v, kNorthMaterial)) return 'N';
  if (HasMaterial(v, kSouthMaterial)) return 'S';
  if (HasMaterial(v, kSideMaterial)) return '-';
  if (HasMaterial(v, kIronMaterial)) return 'I';
  return '?';
}

// Box b of a body's mesh (24 vertices from 24 b): its bounds in scene coordinates and the
// materials of its faces in box order (magnet -y, +x, +y, -x, -z, +z). Every face is checked
// to lie on its side of the box, with one normal and one material on its four vertices.
struct Box {
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  std::string faces;
};

Box BoxOf(const CMagKoerpX& body, int b) {
  Box box;
  const std::size_t first = 24u * static_cast<std::size_t>(b);
  for (std::size_t i = first; i < first + 24; ++i)
    for (int k = 0; k < 3; ++k) {
      box.lo[k] = std::min(box.lo[k], body.m_vertices[i].pos[k]);
      box.hi[k] = std::max(box.hi[k], body.m_vertices[i].pos[k]);
    }
  // Face f: the scene axis of its normal, and whether it is the upper side.
  const int axis[6] = {2, 0, 2, 0, 1, 1};
  const bool upper[6] = {false, true, true, false, false, true};
  for (int f = 0; f < 6; ++f) {
    const Vertex& v0 = body.m_vertices[first + 4u * static_cast<std::size_t>(f)];
    for (int q = 0; q < 4; ++q) {
      const Vertex& v = body.m_vertices[first + 4u * static_cast<std::size_t>(f) + q];
      EXPECT_EQ(v.pos[axis[f]], upper[f] ? box.hi[axis[f]] : box.lo[axis[f]]) << b << " " << f;
      EXPECT_EQ(v.normal[axis[f]], upper[f] ? 1.0f : -1.0f) << b << " " << f;
      EXPECT_EQ(MaterialCode(v), MaterialCode(v0)) << b << " " << f;
    }
    box.faces += MaterialCode(v0);
  }
  return box;
}

void ExpectBounds(const Box& box, std::array<float, 6> want) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(box.lo[k], want[k]) << k;
    EXPECT_FLOAT_EQ(box.hi[k], want[3 + k]) << k;
  }
}

// lx 10, ly 20, lz 30, two poles along z, positive remanence, on the straight path.
void Block(CLinSys& m) {
  m.m_dLengthX = 10, m.m_dLengthY = 20, m.m_dLengthZ = 30;
  m.m_nPoles = 2;
  m.m_nDirection = 3;
  m.m_dRemanence = 1.2;
  m.m_nPathType = 0;
  m.m_dStartX = -20, m.m_dStartY = 1.5, m.m_dStartZ = 16, m.m_dEndX = 20, m.m_dEndY = 1.5,
  m.m_dEndZ = 16;
}

// Three poles of width 8 and height 6 with a gap between the second and the third.
void Row(CCubSeg& m) {
  m.m_dLengthY = 8, m.m_dLengthZ = 6;
  m.m_nPoles = 3;
  m.m_nDirection = 3;
  m.m_dRemanence = 1.1;
  const double bounds[4][2] = {{}, {-12, -4}, {-4, 4}, {7, 12}};
  for (int k = 1; k <= 3; ++k) m.m_aPoleStart[k] = bounds[k][0], m.m_aPoleEnd[k] = bounds[k][1];
  m.m_aPolarity[1] = 1, m.m_aPolarity[2] = 1, m.m_aPolarity[3] = -1;
  m.m_aPoleStart[4] = -400, m.m_aPoleEnd[4] = 400;  // not in use
}

TEST(LinSysBody, PolesAlongXWithTheirFacesByDirectionAndRemanence) {
  // Faces in box order: -y, +x, +y, -x, -z, +z (scene z = magnet y, scene y = magnet z).
  struct Case {
    int nDirection;
    double dRemanence;
    const char* first;
    const char* second;
    // clang-format off
  } const cases[] = {
      {3, 1.2, "----SN", "----NS"},  {3, -1.2, "----NS", "----SN"},
      {3, 0.0, "----SN", "----NS"},  {2, 1.2, "N-S---", "S-N---"},
      {2, -0.5, "S-N---", "N-S---"}, {1, 1.2, "-S-S--", "-N-N--"},
      {0, 1.2, "------", "------"},  {7, 1.2, "------", "------"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "direction " << c.nDirection << ", Br " << c.dRemanence);
    CLinSys m;
    Block(m);
    m.m_nDirection = c.nDirection, m.m_dRemanence = c.dRemanence;
    CLinSysX body;
    body.BuildMesh(&m);
    ASSERT_EQ(body.m_nVertices, 48u);
    EXPECT_EQ(body.m_nTriangles, 24u);
    ASSERT_EQ(body.m_indices.size(), 72u);
    const Box a = BoxOf(body, 0), b = BoxOf(body, 1);
    EXPECT_EQ(a.faces, c.first);
    EXPECT_EQ(b.faces, c.second);
    if (c.nDirection == 1) {  // layers stacked along magnet z, the whole length in x
      ExpectBounds(a, {-5, -15, -10, 5, 0, 10});
      ExpectBounds(b, {-5, 0, -10, 5, 15, 10});
    } else {  // slices side by side along x, the whole height
      ExpectBounds(a, {-5, -15, -10, 0, 15, 10});
      ExpectBounds(b, {0, -15, -10, 5, 15, 10});
    }
  }
}

TEST(LinSysBody, MeshLayoutAndPoleExtentsOfManyPoles) {
  CLinSys m;
  Block(m);
  m.m_dLengthX = 21, m.m_nPoles = 7;
  std::unique_ptr<CMagKoerpX> made(CreateSceneBody(5));
  ASSERT_NE(dynamic_cast<CLinSysX*>(made.get()), nullptr);
  made->BuildMesh(&m);
  ASSERT_EQ(made->m_nVertices, 7u * 24u);
  EXPECT_EQ(made->m_nTriangles, 7u * 12u);
  // Quad q takes 4q, 4q+1, 4q+2, 4q+2, 4q+3, 4q over the whole mesh.
  for (std::uint32_t q = 0; q < 7 * 6; ++q) {
    const std::uint32_t want[6] = {4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 2, 4 * q + 3, 4 * q};
    for (int i = 0; i < 6; ++i) ASSERT_EQ(made->m_indices[6 * q + i], want[i]) << q;
  }
  // The poles tile the length without gaps or overlap, alternating from a north top.
  for (int k = 0; k < 7; ++k) {
    const Box box = BoxOf(*made, k);
    EXPECT_NEAR(box.lo[0], -10.5 + 3.0 * k, 1e-5) << k;
    EXPECT_NEAR(box.hi[0], -10.5 + 3.0 * (k + 1), 1e-5) << k;
    EXPECT_EQ(box.faces, k % 2 == 0 ? "----SN" : "----NS") << k;
  }
  // No poles, no mesh; a negative count draws none either.
  for (int p : {0, -3}) {
    m.m_nPoles = p;
    CLinSysX none;
    none.BuildMesh(&m);
    EXPECT_EQ(none.m_nVertices, 0u) << p;
    EXPECT_EQ(none.m_nTriangles, 0u) << p;
  }
}

TEST(LinSysBody, PlateAtItsDistanceBelowOrAboveAndItsSide) {
  struct Case {
    double lx, ly, lz, d;
    int bottom, top;
    float yl, yh, w;
    const char* word;
  } const cases[] = {
      // m = 30, m/2 > d: the side is 2.25 m; the slab lz/4 thick at d above the top face.
      {10, 20, 30, 2.5, 0, 1, 17.5f, 25.0f, 67.5f, "Top"},
      {10, 20, 30, 2.5, 1, 0, -25.0f, -17.5f, 67.5f, "Bottom"},
      // Both flags: the bottom plate only.
      {10, 20, 30, 2.5, 1, 1, -25.0f, -17.5f, 67.5f, "Bottom"},
      // m = 12, m/2 = 6 not above d = 9: the side is 4 m.
      {12, 8, 6, 9, 0, 1, 12.0f, 13.5f, 48.0f, "Top"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    CLinSys m;
    Block(m);
    m.m_dLengthX = c.lx, m.m_dLengthY = c.ly, m.m_dLengthZ = c.lz;
    m.m_dPlateDistance = c.d, m.m_bPlateBottom = c.bottom, m.m_bPlateTop = c.top;
    CLinSysX body;
    body.BuildMesh(&m);
    ASSERT_EQ(body.m_nVertices, 3u * 24u);
    EXPECT_EQ(body.m_nTriangles, 3u * 12u);
    const Box plate = BoxOf(body, 2);
    EXPECT_EQ(plate.faces, "IIIIII");
    ExpectBounds(plate, {-c.w / 2, c.yl, -c.w / 2, c.w / 2, c.yh, c.w / 2});
    EXPECT_NE(
        body.m_strDescription.find(std::string("Position softmagnetic plate: ") + c.word + "\n"),
        std::string::npos);
  }
  // A flag other than 1 draws no plate.
  CLinSys m;
  Block(m);
  m.m_bPlateTop = 2, m.m_dPlateDistance = 1;
  CLinSysX body;
  body.BuildMesh(&m);
  EXPECT_EQ(body.m_nVertices, 48u);
  EXPECT_NE(body.m_strDescription.find("Position softmagnetic plate: -\n"), std::string::npos);
}

TEST(LinSysBody, DescriptionOnBothPathsWithAndWithoutTheBow) {
  CLinSys m;
  Block(m);
  m.m_dLengthX = 12.5, m.m_dRemanence = -1.25;
  m.m_bPlateTop = 1, m.m_dPlateDistance = 0.75;
  CLinSysX line;
  line.BuildMesh(&m);
  EXPECT_EQ(line.m_strDescription,
            "Cuboid Multipolar \n\nLength-x (mm): 12.5\nLength-y (mm): 20\nLength-z (mm): 30\n"
            "Remanence (T): -1.25\nNumber of poles: 2\nOrientation M: z\n\n"
            "Path system: Linear \nStart x (mm): -20\nStart y (mm): 1.5\nStart z (mm): 16\n"
            "End x (mm): 20\nEnd y (mm): 1.5\nEnd z (mm): 16\n"
            "Position softmagnetic plate: Top\nDistance softmagnetic plate: 0.75\n"
            "Bowshaped magnetization: -\nPolarizaation distortion: -\n");
  EXPECT_EQ(line.m_nPathType, 0);
  EXPECT_EQ(line.m_fLengthX, 12.5f);

  m.m_nPathType = 1, m.m_dMeasRadius = 25, m.m_dMeasHeight = -2.5;
  m.m_bPlateTop = 0, m.m_nDirection = 1;
  m.m_bBowShaped = 1;
  struct Case {
    double deformation;
    const char* text;
  } const cases[] = {{0.123456, "0.1235"}, {3, "3."}, {0.5, "0.5"}};
  for (const Case& c : cases) {
    m.m_dDeformation = c.deformation;
    CLinSysX circle;
    circle.BuildMesh(&m);
    EXPECT_EQ(circle.m_strDescription,
              "Cuboid Multipolar \n\nLength-x (mm): 12.5\nLength-y (mm): 20\nLength-z (mm): 30\n"
              "Remanence (T): -1.25\nNumber of poles: 2\nOrientation M: x\n\n"
              "Path system: Cylindric \nPath radius (mm): 25\nAxial path position (mm): -2.5\n"
              "Position softmagnetic plate: -\nDistance softmagnetic plate: 0.75\n"
              "Bowshaped magnetization: Yes\nPolarizaation distortion: " +
                  std::string(c.text) + "\n");
    EXPECT_EQ(circle.m_bShapedMagnetisation, 1);
  }
  m.m_nDirection = 9;
  CLinSysX odd;
  odd.BuildMesh(&m);
  EXPECT_NE(odd.m_strDescription.find("Orientation M: -\n"), std::string::npos);
}

TEST(CubSegBody, PolesInTheirOwnPlacesByPolarityWithEmptyGaps) {
  // Polarity 1 positive, any other value (-1, 0) negative; the remanence's sign does not count.
  struct Case {
    int nDirection;
    double dRemanence;
    const char* positive;
    const char* negative;
  } const cases[] = {
      {3, 1.1, "----SN", "----NS"}, {3, -1.1, "----SN", "----NS"}, {2, 1.1, "N-N---", "S-S---"},
      {1, 1.1, "-N-N--", "-S-S--"}, {0, 1.1, "------", "------"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "direction " << c.nDirection << ", Br " << c.dRemanence);
    CCubSeg m;
    Row(m);
    m.m_nDirection = c.nDirection, m.m_dRemanence = c.dRemanence;
    m.m_aPolarity[3] = c.dRemanence < 0 ? 0 : -1;
    CCubSegX body;
    body.BuildMesh(&m);
    ASSERT_EQ(body.m_nVertices, 72u);
    EXPECT_EQ(body.m_nTriangles, 36u);
    const Box boxes[3] = {BoxOf(body, 0), BoxOf(body, 1), BoxOf(body, 2)};
    EXPECT_EQ(boxes[0].faces, c.positive);
    EXPECT_EQ(boxes[1].faces, c.positive);
    EXPECT_EQ(boxes[2].faces, c.negative);
    ExpectBounds(boxes[0], {-12, -3, -4, -4, 3, 4});
    ExpectBounds(boxes[1], {-4, -3, -4, 4, 3, 4});
    ExpectBounds(boxes[2], {7, -3, -4, 12, 3, 4});
    // Nothing of the mesh lies in the gap between x = 4 and x = 7 (nor where the unused
    // fourth entry of the tables would put a pole).
    for (const Vertex& v : body.m_vertices) {
      EXPECT_FALSE(v.pos[0] > 4.0f && v.pos[0] < 7.0f) << v.pos[0];
      EXPECT_LE(std::abs(v.pos[0]), 12.0f);
    }
  }
}

TEST(CubSegBody, PoleCountsTheTablesDoNotHold) {
  // Only code can set these (loading refuses them): no pole beyond the eight table entries is
  // read, and a count below 1 draws no pole; the scene size then comes from the width.
  CCubSeg m;
  Row(m);
  for (int i = 4; i <= 8; ++i) m.m_aPoleStart[i] = 10 + 2 * i, m.m_aPoleEnd[i] = 11 + 2 * i;
  m.m_nPoles = 12;
  CCubSegX many;
  many.BuildMesh(&m);
  EXPECT_EQ(many.m_nVertices, 8u * 24u);
  EXPECT_EQ(BoxOf(many, 7).hi[0], 27.0f);
  EXPECT_EQ(GetSceneSize(&m, 11), static_cast<float>(2.5 * (27 + 12)));
  m.m_nPoles = -1;
  CCubSegX none;
  none.BuildMesh(&m);
  EXPECT_EQ(none.m_nVertices, 0u);
  EXPECT_NE(none.m_strDescription.find("Number of poles: -1\n"), std::string::npos);
  EXPECT_EQ(GetSceneSize(&m, 11), 2.5f * 8.0f);
}

TEST(CubSegBody, PlateSideFromTheFarthestPoleBoundAndTheDescription) {
  CCubSeg m;
  Row(m);
  m.m_aPoleStart[1] = -30;  // m = 30, m/2 > d = 2: the side is 2.5 m
  m.m_bPlateBottom = 1, m.m_dPlateDistance = 2;
  std::unique_ptr<CMagKoerpX> made(CreateSceneBody(11));
  ASSERT_NE(dynamic_cast<CCubSegX*>(made.get()), nullptr);
  made->BuildMesh(&m);
  ASSERT_EQ(made->m_nVertices, 4u * 24u);
  const Box plate = BoxOf(*made, 3);
  EXPECT_EQ(plate.faces, "IIIIII");
  ExpectBounds(plate, {-37.5f, -6.5f, -37.5f, 37.5f, -5.0f, 37.5f});
  // The width counts too: ly 70 gives m = 70, m/2 = 35 > 2, side 175; d = 40 gives 3 m.
  m.m_dLengthY = 70;
  CCubSegX wide;
  wide.BuildMesh(&m);
  EXPECT_FLOAT_EQ(BoxOf(wide, 3).hi[0], 87.5f);
  m.m_dPlateDistance = 40;
  CCubSegX far;
  far.BuildMesh(&m);
  EXPECT_FLOAT_EQ(BoxOf(far, 3).hi[0], 105.0f);
  EXPECT_FLOAT_EQ(BoxOf(far, 3).hi[1], -43.0f);

  m.m_dLengthY = 8, m.m_dPlateDistance = 2;
  m.m_dLengthX = 99;  // only shown on the magnet's own pages
  m.m_nPathType = 1, m.m_dMeasRadius = 40, m.m_dMeasHeight = 0.5;
  CCubSegX circle;
  circle.BuildMesh(&m);
  EXPECT_EQ(circle.m_strDescription,
            "Cuboid Segments Multipolar \n\nLength-y (mm): 8\nLength-z (mm): 6\n"
            "Remanence (T): 1.1\nNumber of poles: 3\nOrientation M: z\n\n"
            "Path system: Cylindric \nPath radius (mm): 40\nAxial path position (mm): 0.5\n"
            "Position softmagnetic plate: Bottom\nDistance softmagnetic plate: 2\n");
  EXPECT_EQ(circle.m_fLengthX, 0.0f);
  m.m_nPathType = 2;
  m.m_dStartX = -40, m.m_dEndX = 40, m.m_dEndZ = 1e-5;
  CCubSegX line;
  line.BuildMesh(&m);
  EXPECT_NE(line.m_strDescription.find("Path system: Linear \nStart x (mm): -40\nStart y (mm): 0\n"
                                       "Start z (mm): 0\nEnd x (mm): 40\nEnd y (mm): 0\n"
                                       "End z (mm): 1e-05\nPosition softmagnetic plate"),
            std::string::npos);
}

TEST(CuboidBodies, SceneSizeFromTheMagnet) {
  CLinSys block;
  Block(block);
  EXPECT_EQ(GetSceneSize(&block, 5), 3.5f * 30.0f);
  block.m_dLengthX = 41.3;
  EXPECT_EQ(GetSceneSize(&block, 5), 3.5f * 41.3f);
  // The segmented cuboid: 2.5 x the larger of its width and the row's x extent.
  CCubSeg row;
  Row(row);
  EXPECT_EQ(GetSceneSize(&row, 11), static_cast<float>(2.5 * 24));
  row.m_dLengthY = 31;
  EXPECT_EQ(GetSceneSize(&row, 11), static_cast<float>(2.5 * 31));
  // Another type's magnet has the empty scene's size.
  EXPECT_EQ(GetSceneSize(&row, 5), 57.5f);
}

TEST(CuboidBodies, SceneWithItsBodyPathAndSizeOnBothPaths) {
  CLinSys block;
  Block(block);
  CCubSeg row;
  Row(row);
  for (int pathType : {1, 0}) {
    SCOPED_TRACE(pathType);
    block.m_nPathType = row.m_nPathType = pathType;
    block.m_dMeasRadius = row.m_dMeasRadius = 40;
    const std::pair<const CMagnet*, int> scenes[] = {{&block, 5}, {&row, 11}};
    for (const auto& [m, type] : scenes) {
      SCOPED_TRACE(type);
      DirXScene s;
      s.SetupScene(nullptr, m, type, 1.0f, 800, 600);
      ASSERT_NE(s.m_pBody, nullptr);
      EXPECT_EQ(s.m_pBody->m_nVertices, type == 5 ? 48u : 72u);
      EXPECT_EQ(s.m_fSceneSize, type == 5 ? 105.0f : 60.0f);
      EXPECT_EQ(dynamic_cast<CPathCircX*>(s.m_pPath) != nullptr, pathType == 1);
      EXPECT_EQ(dynamic_cast<CPathLinX*>(s.m_pPath) != nullptr, pathType != 1);
      EXPECT_EQ(s.m_pArrows, nullptr);  // arrows only for the kit
    }
  }
}

}  // namespace
