// The 3D body of the axially multipolar cylinder: mesh sizes, pole faces, the counter-magnet
// and the soft-iron plate, and the description text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "support/CylinderBodyTest.h"
#include "view3d/CAxZylX.h"
#include "view3d/SceneBodies.h"
#include "view3d/SceneTypes.h"

namespace {

// Lowest and highest scene y (the magnet axis) of vertices first..last.
std::pair<float, float> YRange(const CAxZylX& body, std::size_t first, std::size_t last) {
  // The start values lie far outside the scene, so the first vertex replaces both. If first is
  // greater than last, the loop never runs and the pair comes back inverted.
  float lo = 1e30f, hi = -1e30f;
  for (std::size_t i = first; i <= last; ++i) {
    lo = std::min(lo, body.m_vertices[i].pos[1]);
    hi = std::max(hi, body.m_vertices[i].pos[1]);
  }
  return {lo, hi};
}

TEST(AxZylBody, SizesOfTheThreeArrangements) {
  struct Case {
    const char* name;
    int plateTop, bearingBottom;
    std::uint32_t vertices, triangles;
  };
  // Triangles are half the vertices, as in quads of four vertices and two triangles. The plate
  // adds 24 vertices and 12 triangles (4608 + 24 = 4632), the counter-magnet doubles the magnet's
  // sizes. With both flags set the sizes stay at 9216 and 4608: the 2 * 3088 + 24 = 6200 vertices
  // written still fit.
  for (const Case c : {Case{"alone", 0, 0, 4608, 2304}, Case{"plate", 1, 0, 4632, 2316},
                       Case{"counter-magnet", 0, 1, 9216, 4608},
                       Case{"both (stored data only)", 1, 1, 9216, 4608}}) {
    SCOPED_TRACE(c.name);
    CAxZyl m;
    BodyRing(m, 2);
    m.m_bPlateTop = c.plateTop;
    m.m_bBearingBottom = c.bearingBottom;
    CAxZylX body;
    body.BuildMesh(&m);
    EXPECT_EQ(body.m_nVertices, c.vertices);
    EXPECT_EQ(body.m_nTriangles, c.triangles);
    // Two sectors per magnet of 1544 vertices, the plate's 24 behind them.
    const std::size_t written = (c.bearingBottom ? 2 * 3088 : 3088) + (c.plateTop ? 24 : 0);
    // A non-zero alpha marks a written vertex, zero an untouched one, so checking both sides of
    // the boundary pins the number written.
    EXPECT_NE(body.m_vertices[written - 1].diffuse[3], 0.0f);
    if (written < body.m_vertices.size()) {
      EXPECT_EQ(body.m_vertices[written].diffuse[3], 0.0f);
    }
  }
}

TEST(AxZylBody, FacesCarryThePolesAndTheCounterMagnetFacesLikePoles) {
  // A negative remanence swaps north and south on every face while the geometry stays the same.
  for (double br : {1.2, -1.2}) {
    SCOPED_TRACE(br);
    CAxZyl m;
    BodyRing(m, 2, br);
    m.m_bBearingBottom = 1;
    m.m_dMutualDistance = 3;
    CAxZylX body;
    body.BuildMesh(&m);
    const bool northTop = br >= 0;
    // Sector 0 of the magnet: mantles side, bottom face (block 3) and top face (block 4).
    EXPECT_TRUE(HasMaterial(body.m_vertices[0], kSideMaterial));
    // Offsets count quads of four vertices: the bottom face starts at 4 * 192 = 768 and the top
    // face at 4 * 288 = 1152.
    EXPECT_TRUE(HasMaterial(body.m_vertices[4 * 192], northTop ? kSouthMaterial : kNorthMaterial));
    EXPECT_TRUE(HasMaterial(body.m_vertices[4 * 288], northTop ? kNorthMaterial : kSouthMaterial));
    // Sector 1 alternates.
    EXPECT_TRUE(
        HasMaterial(body.m_vertices[1544 + 4 * 288], northTop ? kSouthMaterial : kNorthMaterial));
    // The counter-magnet below: its sector 0 has the magnet's bottom pole on its top face.
    EXPECT_TRUE(
        HasMaterial(body.m_vertices[3088 + 4 * 288], northTop ? kSouthMaterial : kNorthMaterial));
    // The magnet spans -5 to 5. With the gap of 3 the counter-magnet's top lies at -5 - 3 = -8 and
    // its bottom, 10 lower, at -18.
    const auto y = YRange(body, 3088, 2 * 3088 - 1);
    EXPECT_FLOAT_EQ(y.first, -18.0f);
    EXPECT_FLOAT_EQ(y.second, -8.0f);
  }
}

TEST(AxZylBody, PlateSlabBesideTheMagnet) {
  struct Case {
    const char* name;
    int top, bottom;
    double distance;
    float lo, hi, half;
  };
  // The slab is 2.5 thick and starts at the given distance from the face: -5 - 12.5 = -17.5 down
  // to -20. Its half width is 25 while the distance is below the outer radius of 12.5 and 50 once
  // it reaches it, hence the pair 12.4 and 12.5. With both flags set the slab lies below.
  for (const Case c : {Case{"top, on the face", 1, 0, 0, 5, 7.5, 25},
                       Case{"bottom at Ro", 0, 1, 12.5, -20, -17.5, 50},
                       Case{"bottom just below Ro", 0, 1, 12.4, -19.9f, -17.4f, 25},
                       Case{"both: below", 1, 1, 1, -8.5, -6, 25}}) {
    SCOPED_TRACE(c.name);
    CAxZyl m;
    BodyRing(m, 2);
    m.m_bPlateTop = c.top;
    m.m_bPlateBottom = c.bottom;
    m.m_dPlateDistance = c.distance;
    CAxZylX body;
    body.BuildMesh(&m);
    const auto y = YRange(body, 3088, 3088 + 23);
    EXPECT_FLOAT_EQ(y.first, c.lo);
    EXPECT_FLOAT_EQ(y.second, c.hi);
    EXPECT_FLOAT_EQ(body.m_vertices[3088].pos[0], -c.half);
    EXPECT_TRUE(HasMaterial(body.m_vertices[3088], kIronMaterial));
  }
}

TEST(AxZylBody, DescriptionNamesThePathAndThePlateOrCounterMagnet) {
  CAxZyl m;
  BodyRing(m, 4);
  CAxZylX alone;
  alone.BuildMesh(&m);
  // The comparison is exact, trailing spaces included. Without plate or counter-magnet the plate
  // rows still appear, with "-" and 0.
  EXPECT_EQ(alone.m_strDescription,
            "Cylinder Axial Multipolar \n\n"
            "Inner radius (mm): 5\nOuter radius (mm): 12.5\nHeight (mm): 10\n"
            "Remanence (T): 1.2\nNumber of poles: 4\n\n"
            "Path system: Cylindric \nPath radius (mm): 20\nAxial path position (mm): 0\n"
            "Position softmagnetic plate: -\nDistance softmagnetic plate: 0\n");

  // Path type 0 replaces the radius and axial position by start and end coordinates, and the
  // counter-magnet's rows take the place of the plate's.
  m.m_nPathType = 0;
  m.m_dEndX = 30;
  m.m_bBearingBottom = 1;
  m.m_dMutualDistance = 2.5;
  CAxZylX bearing;
  bearing.BuildMesh(&m);
  EXPECT_EQ(bearing.m_strDescription,
            "Cylinder Axially Multipolar \n\n"
            "Inner radius (mm): 5\nOuter radius (mm): 12.5\nHeight (mm): 10\n"
            "Remanence (T): 1.2\nNumber of poles: 4\n\n"
            "Path system: Linear \nStart x (mm): 0\nStart y (mm): 0\nStart z (mm): 0\n"
            "End x (mm): 30\nEnd y (mm): 0\nEnd z (mm): 0\n"
            "Position repulsive magnet: Bottom\nDistance repulsive magnet: 2.5\n");
}

// The tests above call BuildMesh themselves; here the body is reached through the scene's type
// number.
TEST(AxZylBody, TheSceneBuildsItForTypeThree) {
  CAxZyl m;
  BodyRing(m, 1);
  ExpectSceneBody<CAxZylX>(3, m, 2304u);
}

}  // namespace
