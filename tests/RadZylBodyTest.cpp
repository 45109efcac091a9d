// The 3D body of the radially multipolar cylinder: mesh sizes, the pole pattern on the mantles
// and the description text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "support/CylinderBodyTest.h"
#include "view3d/CRadZylX.h"
#include "view3d/SceneBodies.h"
#include "view3d/SceneTypes.h"

namespace {

TEST(RadZylBody, SizesAndTheFilledShareOfEachPole) {
  CRadZyl m;
  BodyRing(m, 4);
  CRadZylX body;
  body.BuildMesh(&m);
  // Each pole takes 2304 vertices, so four take 9216; at four vertices and two triangles a quad
  // that is 2304 quads and 4608 triangles.
  EXPECT_EQ(body.m_nVertices, 9216u);
  EXPECT_EQ(body.m_nTriangles, 4608u);
  // A pole fills 1544 of its 2304 vertices and the filled ones lie together: 4 * 1544 = 6176, so
  // 6175 is the last with a non-zero diffuse alpha.
  EXPECT_NE(body.m_vertices[6175].diffuse[3], 0.0f);
  EXPECT_EQ(body.m_vertices[6176].diffuse[3], 0.0f);
  CRadZyl none;
  CRadZylX empty;
  // A magnet that never went through BodyRing must give an empty mesh.
  empty.BuildMesh(&none);
  EXPECT_EQ(empty.m_nVertices, 0u);
}

TEST(RadZylBody, MantlesCarryThePolesAlternately) {
  for (double br : {1.2, 0.0, -1.2}) {
    SCOPED_TRACE(br);
    CRadZyl m;
    BodyRing(m, 2, br);
    CRadZylX body;
    body.BuildMesh(&m);
    // Only a negative remanence swaps the materials; zero is coloured like a positive one.
    const Material& northOutside = br < 0 ? kSouthMaterial : kNorthMaterial;
    const Material& southOutside = br < 0 ? kNorthMaterial : kSouthMaterial;
    // Sector 0: outer mantle first (96 quads), then the inner mantle.
    EXPECT_TRUE(HasMaterial(body.m_vertices[0], northOutside));
    // 96 quads of four vertices put the inner mantle's first vertex at 384.
    EXPECT_TRUE(HasMaterial(body.m_vertices[384], southOutside));
    // The cylinder's axis is y, so x and z give the outer radius.
    EXPECT_NEAR(std::hypot(body.m_vertices[0].pos[0], body.m_vertices[0].pos[2]), 12.5, 1e-5);
    // Sector 1 swaps them.
    EXPECT_TRUE(HasMaterial(body.m_vertices[1544], southOutside));
    EXPECT_TRUE(HasMaterial(body.m_vertices[1544 + 384], northOutside));
  }
}

TEST(RadZylBody, DescriptionNamesTheRingAndThePath) {
  CRadZyl m;
  BodyRing(m, 8);
  CRadZylX body;
  body.BuildMesh(&m);
  // The match is exact, including the blanks before two of the line breaks.
  EXPECT_EQ(body.m_strDescription,
            "Cylinder Radially Multipolar \n\nInner radius (mm): 5\nOuter radius (mm): 12.5\n"
            "Height (mm): 10\nRemanence (T): 1.2\nNumber of poles: 8\n\n"
            "Path system: Cylindric \nPath radius (mm): 20\nAxial path position (mm): 0\n");
}

TEST(RadZylBody, TheSceneBuildsItForTypeEight) {
  CRadZyl m;
  BodyRing(m, 1);
  // One pole needs a quarter of the four-pole ring's 9216 vertices.
  ExpectSceneBody<CRadZylX>(8, m, 2304u);
}

}  // namespace
