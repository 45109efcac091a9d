// The 3D body of the cuboid kit: one unturned box per block with its faces coloured by the
// block's magnetisation direction, the description text, and the arrows inside the blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/Registry.h"
#include "view3d/CArrowsX.h"
#include "view3d/CCubKitX.h"
#include "view3d/SceneBodies.h"
#include "view3d/SceneMagnetParams.h"
#include "view3d/SceneTypes.h"
#include "support/CylinderBodyTest.h"

namespace {

void SetBlock(CCubKit& kit, int i, const std::array<double, 9>& v) {
  kit.m_aBlockBr[i] = v[0], kit.m_aBlockAlpha[i] = v[1], kit.m_aBlockGamma[i] = v[2];
  kit.m_aBlockX[i] = v[3], kit.m_aBlockY[i] = v[4], kit.m_aBlockZ[i] = v[5];
  kit.m_aBlockLx[i] = v[6], kit.m_aBlockLy[i] = v[7], kit.m_aBlockLz[i] = v[8];
}

// The material of face f (0..5, box order) of block b.
std::string FaceOf(const CCubKitX& body, int b, int f) {
  const Vertex& v = body.m_vertices[static_cast<std::size_t>(24 * b + 4 * f)];
  if (HasMaterial(v, kNorthMaterial)) return "N";
  if (HasMaterial(v, kSouthMaterial)) return "S";
  if (HasMaterial(v, kSideMaterial)) return "-";
  return "?";
}

std::string Faces(const CCubKitX& body, int b) {
  std::string s;
  for (int f = 0; f < 6; ++f) s += FaceOf(body, b, f);
  return s;
}

}  // namespace

TEST(CubKitBody, FacesByTheMagnetisationDirection) {
  // Faces in box order: -y, +x, +y, -x, -z, +z.
  struct Case {
    double alpha, gamma;
    const char* faces;
    // clang-format off
  } const cases[] = {
      {30, 45, "SNNSSN"},   {123, 0, "----SN"},  {-77, 180, "----NS"}, {0, 90, "-N-S--"},
      {180, 45, "-S-NSN"},  {270, 90, "N-S---"}, {225, 90, "NSSN--"},  {90, 135, "S-N-NS"},
      {-90, 90, "N-S---"},  {-359.99, 60, "SNNSSN"}, {-180, 120, "-S-NNS"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha << ", gamma " << c.gamma);
    CCubKit kit;
    kit.m_nPoles = 1;
    SetBlock(kit, 1, {0.0, c.alpha, c.gamma, 0, 0, 0, 2, 4, 6});  // no remanence: colours stay
    CCubKitX body;
    body.BuildMesh(&kit);
    ASSERT_EQ(body.m_nVertices, 24u);
    EXPECT_EQ(Faces(body, 0), c.faces);
  }
}

TEST(CubKitBody, BoxesInPlaceAndTheDescription) {
  CCubKit kit;
  kit.m_nPoles = 2;
  kit.m_nPathType = 0;
  SetBlock(kit, 1, {1.2, 30, 45, 0, 0, 0, 2, 4, 6});
  SetBlock(kit, 2, {1.0, 0, 0, -10, 5, -3, 1, 1, 1});
  SetBlock(kit, 3, {1.0, 0, 0, 100, 100, 100, 1, 1, 1});  // not in use
  kit.m_dStartX = 1, kit.m_dStartY = 2, kit.m_dStartZ = 3, kit.m_dEndX = 4, kit.m_dEndY = 5.5,
  kit.m_dEndZ = 6;
  std::unique_ptr<CMagKoerpX> made(CreateSceneBody(18));
  auto* body = dynamic_cast<CCubKitX*>(made.get());
  ASSERT_NE(body, nullptr);
  body->BuildMesh(&kit);
  EXPECT_EQ(body->m_nVertices, 48u);
  EXPECT_EQ(body->m_nTriangles, 24u);
  ASSERT_EQ(body->m_indices.size(), 72u);
  EXPECT_EQ(std::vector<std::uint32_t>(body->m_indices.begin() + 36, body->m_indices.begin() + 42),
            (std::vector<std::uint32_t>{24, 25, 26, 26, 27, 24}));
  // Scene x is magnet x, scene y magnet z, scene z magnet y.
  for (int b = 0; b < 2; ++b) {
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (int v = 24 * b; v < 24 * b + 24; ++v)
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], body->m_vertices[static_cast<std::size_t>(v)].pos[k]);
        hi[k] = std::max(hi[k], body->m_vertices[static_cast<std::size_t>(v)].pos[k]);
      }
    const float want[2][6] = {{0, 0, 0, 2, 6, 4}, {-10, -3, 5, -9, -2, 6}};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(lo[k], want[b][k]) << b << " " << k;
      EXPECT_EQ(hi[k], want[b][3 + k]) << b << " " << k;
    }
  }
  EXPECT_EQ(body->m_strDescription,
            "Cuboid Kit \n\nNumber of blocks: 2\n\nPath system: Linear \nStart x (mm): 1\n"
            "Start y (mm): 2\nStart z (mm): 3\nEnd x (mm): 4\nEnd y (mm): 5.5\nEnd z (mm): 6\n");
  kit.m_nPathType = 1, kit.m_dMeasRadius = 20, kit.m_dMeasHeight = -1.5;
  CCubKitX circle;
  circle.BuildMesh(&kit);
  EXPECT_EQ(circle.m_strDescription,
            "Cuboid Kit \n\nNumber of blocks: 2\n\nPath system: Cylindric \nPath radius (mm): 20\n"
            "Axial path position (mm): -1.5\n");
}

TEST(CubKitBody, SceneSizeFieldPathAndArrows) {
  CCubKit kit;
  // Without blocks the scene has the empty scene's size (not the root of a negative number).
  EXPECT_EQ(GetSceneSize(&kit, 18), 57.5f);
  kit.m_nPoles = 2;
  SetBlock(kit, 1, {1, 45, 90, 0, 0, 0, 10, 20, 5});
  SetBlock(kit, 2, {1, 0, 180, -4, -3, -12, 1, 1, 1});
  // The farthest corner: (10, 20, 5) with 525 against (-4, -3, -12) with 169.
  EXPECT_FLOAT_EQ(GetSceneSize(&kit, 18), 3.5f * std::sqrt(525.0f));
  SceneFieldPath path;
  ASSERT_TRUE(GetFieldPath(&kit, 18, path));
  EXPECT_NEAR(path.dRingHalfWidth, 0.0015 * 3.5 * std::sqrt(525.0), 1e-6);
  EXPECT_NEAR(path.dRodRadius, 0.001 * 3.5 * std::sqrt(525.0), 1e-6);
  // One arrow per block in use, centred in its block, as long as half the chord through the
  // centre along the direction: block 1 along (1, 1, 0)/sqrt 2 meets x = 10 first (5 sqrt 2),
  // block 2 along -z meets its faces at 0.5.
  SetBlock(kit, 3, {1, 0, 0, 50, 50, 50, 1, 1, 1});  // not in use
  CArrowsX arrows;
  arrows.BuildArrows(nullptr, &kit, 18);
  ASSERT_EQ(arrows.m_nBlocks, 2);
  EXPECT_EQ(arrows.m_nVertices, 3072);
  EXPECT_NEAR(arrows.m_dArrowLength[0], 5 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(arrows.m_dArrowLength[1], 0.5, 1e-9);
  EXPECT_EQ(arrows.m_dCentreX[0], 5.0);
  EXPECT_EQ(arrows.m_dCentreY[0], 10.0);
  EXPECT_EQ(arrows.m_dCentreZ[1], -11.5);
  EXPECT_NEAR(arrows.m_dGamma[1], std::acos(-1.0), 1e-15);
}
