// The 3D body of the radially multipolar cylinder: mesh sizes, the pole pattern on the mantles
// and the description text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "magnets/RadZyl/CRadZyl.h"
#include "view3d/CRadZylX.h"
#include "view3d/SceneBodies.h"
#include "view3d/SceneTypes.h"

namespace {

void Ring(CRadZyl& m, int p, double br = 1.2) {
  m.m_dInnerRadius = 5;
  m.m_dOuterRadius = 12.5;
  m.m_dHeight = 10;
  m.m_dRemanence = br;
  m.m_nPoles = p;
  m.m_nPathType = 1;
  m.m_dMeasRadius = 20;
}

bool Same(const Vertex& v, const Material& m) {
  return std::equal(m.begin(), m.end(), v.diffuse) && std::equal(m.begin(), m.end(), v.specular);
}

TEST(RadZylBody, SizesAndTheFilledShareOfEachPole) {
  CRadZyl m;
  Ring(m, 4);
  CRadZylX body;
  body.BuildMesh(&m);
  EXPECT_EQ(body.m_nVertices, 9216u);
  EXPECT_EQ(body.m_nTriangles, 4608u);
  EXPECT_NE(body.m_vertices[6175].diffuse[3], 0.0f);
  EXPECT_EQ(body.m_vertices[6176].diffuse[3], 0.0f);
  CRadZyl none;
  CRadZylX empty;
  empty.BuildMesh(&none);
  EXPECT_EQ(empty.m_nVertices, 0u);
}

TEST(RadZylBody, MantlesCarryThePolesAlternately) {
  for (double br : {1.2, 0.0, -1.2}) {
    SCOPED_TRACE(br);
    CRadZyl m;
    Ring(m, 2, br);
    CRadZylX body;
    body.BuildMesh(&m);
    const Material& northOutside = br < 0 ? kSouthMaterial : kNorthMaterial;
    const Material& southOutside = br < 0 ? kNorthMaterial : kSouthMaterial;
    // Sector 0: outer mantle first (96 quads), then the inner mantle.
    EXPECT_TRUE(Same(body.m_vertices[0], northOutside));
    EXPECT_TRUE(Same(body.m_vertices[384], southOutside));
    EXPECT_NEAR(std::hypot(body.m_vertices[0].pos[0], body.m_vertices[0].pos[2]), 12.5, 1e-5);
    // Sector 1 swaps them.
    EXPECT_TRUE(Same(body.m_vertices[1544], southOutside));
    EXPECT_TRUE(Same(body.m_vertices[1544 + 384], northOutside));
  }
}

TEST(RadZylBody, DescriptionNamesTheRingAndThePath) {
  CRadZyl m;
  Ring(m, 8);
  CRadZylX body;
  body.BuildMesh(&m);
  EXPECT_EQ(body.m_strDescription,
            "Cylinder Radially Multipolar \n\nInner radius (mm): 5\nOuter radius (mm): 12.5\n"
            "Height (mm): 10\nRemanence (T): 1.2\nNumber of poles: 8\n\n"
            "Path system: Cylindric \nPath radius (mm): 20\nAxial path position (mm): 0\n");
}

TEST(RadZylBody, TheSceneBuildsItForTypeEight) {
  std::unique_ptr<CMagKoerpX> body(CreateSceneBody(8));
  EXPECT_NE(dynamic_cast<CRadZylX*>(body.get()), nullptr);
  CRadZyl m;
  Ring(m, 1);
  body->BuildMesh(&m);
  EXPECT_EQ(body->m_nVertices, 2304u);
}

}  // namespace
