// The 3D body of the Halbach cylinder: the ring of whole poles of the multipolar cylinder's
// body with its own title lines, made by the scene for type 9.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "magnets/cylinder/Halbach/CHalbach.h"
#include "support/CylinderBodyTest.h"
#include "view3d/CHalbachX.h"
#include "view3d/SceneBodies.h"
#include "view3d/SceneMagnetParams.h"

namespace {

void Ring(CHalbach& m, int p, int nPathType) {
  BodyRing(m, p);
  m.m_nPathType = nPathType;
  m.m_dMeasHeight = 1;
  m.m_dStartX = -30, m.m_dEndX = 30, m.m_dStartZ = m.m_dEndZ = 8;
  m.m_bSegmented = 1;
  m.m_dSegmentsPerPole = 3;  // not shown: the body has whole poles
}

TEST(HalbachBody, MeshOfWholePolesAndTheTitleByPathType) {
  for (int nPath : {1, 0}) {
    CHalbach m;
    Ring(m, 6, nPath);
    std::unique_ptr<CMagKoerpX> made(CreateSceneBody(9));
    auto* body = dynamic_cast<CHalbachX*>(made.get());
    ASSERT_NE(body, nullptr);
    body->BuildMesh(&m);
    EXPECT_EQ(body->m_nVertices, 6u * 2304u);
    EXPECT_EQ(body->m_nTriangles, 6u * 1152u);
    // Filled: 1544 vertices per pole, the rest zero.
    EXPECT_NE(body->m_vertices[6 * 1544 - 1].diffuse[3], 0.0f);
    EXPECT_EQ(body->m_vertices[6 * 1544].diffuse[3], 0.0f);
    const std::string text = body->m_strDescription;
    if (nPath == 1) {
      EXPECT_EQ(text.rfind("Halbach Cylinder Multipolar \n\n", 0), 0u) << text;
      EXPECT_NE(text.find("Path radius (mm): 20\n"), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.rfind("Halbach Cylidner Multipolar \n\n", 0), 0u) << text;
      EXPECT_NE(text.find("Start x (mm): -30\n"), std::string::npos) << text;
    }
    EXPECT_NE(text.find("Number of poles: 6\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("egment"), std::string::npos);
  }
}

TEST(HalbachBody, SceneReadsTheCylinderOfTypeNine) {
  CHalbach m;
  Ring(m, 4, 1);
  CylinderParams c;
  ASSERT_TRUE(GetCylinderParams(&m, 9, c));
  EXPECT_EQ(c.dOuterRadius, 12.5);
  EXPECT_EQ(c.dMeasRadius, 20);
  EXPECT_FLOAT_EQ(GetSceneSize(&m, 9), 62.5f);
  // Not a Halbach cylinder: no body.
  CMagnet other;
  CHalbachX body;
  body.BuildMesh(&other);
  EXPECT_EQ(body.m_nVertices, 0u);
}

}  // namespace
