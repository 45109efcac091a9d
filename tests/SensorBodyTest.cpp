// The 3D bodies of the sensor magnets: the pieces of each recess arrangement (mesh sizes), the
// surface as the recesses shape it (every vertex on the body's surface, the faces open over a
// bore), the pole colours on the faces or the mantles of each half turn, and the description.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "view3d/CSensAxX.h"
#include "view3d/CSensDiX.h"
#include "view3d/SceneTypes.h"
#include "support/CylinderBodyTest.h"

namespace {

struct RecessCuts {
  int vol[4];
  double r[4], h[4];
};

template <class Magnet>
void Put(Magnet& m, const RecessCuts& v, double br = 1.0, int path = 1) {
  m.m_dOuterRadius = 5, m.m_dHeight = 4, m.m_dRemanence = br, m.m_nPathType = path;
  m.m_dMeasRadius = 7, m.m_dMeasHeight = 0.5;
  for (int k = 0; k < 4; ++k)
    m.m_bVol[k] = v.vol[k], m.m_dVolRadius[k] = v.r[k], m.m_dVolHeight[k] = v.h[k];
}

// True when the point (scene x, y, z; y the axis) lies on the surface of the body.
bool OnSurface(const SensorBody& b, const float p[3]) {
  const double r = std::hypot(p[0], p[2]), y = p[1], eps = 1e-4;
  bool on = false, inside = false;
  for (const SensorRing& g : SensorRings(b)) {
    const bool inR = r > g.rLo - eps && r<g.rHi + eps, inZ = y> g.zLo - eps && y < g.zHi + eps;
    if (inR && inZ) {
      inside = true;
      if (std::fabs(r - g.rLo) < eps || std::fabs(r - g.rHi) < eps || std::fabs(y - g.zLo) < eps ||
          std::fabs(y - g.zHi) < eps)
        on = true;
    }
  }
  return inside && on;
}

}  // namespace

TEST(SensorBody, PiecesOfEachRecessArrangement) {
  struct Case {
    const char* name;
    RecessCuts v;
    std::uint32_t pieces;
  };
  const Case cases[] = {
      {"no recess", {{0, 0, 0, 0}, {}, {}}, 3},
      {"Vol1 alone", {{1, 0, 0, 0}, {1.5, 0, 0, 0}, {1, 0, 0, 0}}, 5},
      {"Vol1 through the body", {{1, 0, 0, 0}, {1.5, 0, 0, 0}, {4, 0, 0, 0}}, 4},
      {"Vol3 through the body", {{0, 0, 1, 0}, {0, 0, 1.5, 0}, {0, 0, 4, 0}}, 4},
      {"bores meeting, r1 > r3", {{1, 0, 1, 0}, {2, 0, 1, 0}, {1, 0, 3, 0}}, 6},
      {"bores meeting, r1 = r3", {{1, 0, 1, 0}, {1, 0, 1, 0}, {1, 0, 3, 0}}, 5},
      {"Vol2 alone", {{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 0.8, 0, 0}}, 5},
      {"all four", {{1, 1, 1, 1}, {1.5, 1, 2, 0.7}, {1, 0.8, 1.2, 0.4}}, 11},
      {"switched off with sizes", {{0, 0, 0, 0}, {1.5, 1, 2, 0.7}, {1, 0.8, 1.2, 0.4}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSensAx m;
    Put(m, c.v);
    CSensAxX body;
    body.BuildMesh(&m);
    EXPECT_EQ(body.m_nVertices, 768 * c.pieces);
    EXPECT_EQ(body.m_nTriangles, 384 * c.pieces);
    // Every vertex written and on the body's surface.
    SensorBody b = m.Body();
    for (int k = 0; k < 4; ++k)
      if (!b.bVol[k]) b.dVolRadius[k] = b.dVolHeight[k] = 0;
    for (std::size_t i = 0; i < body.m_vertices.size(); ++i) {
      ASSERT_NE(body.m_vertices[i].diffuse[3], 0.0f) << i;
      ASSERT_TRUE(OnSurface(b, body.m_vertices[i].pos)) << i;
    }
  }
}

TEST(SensorBody, PolesOnTheFacesOrTheMantles) {
  const RecessCuts all = {{1, 1, 1, 1}, {1.5, 1, 2, 0.7}, {1, 0.8, 1.2, 0.4}};
  for (double br : {1.0, 0.0, -1.0}) {
    SCOPED_TRACE(br);
    CSensAx ax;
    CSensDi di;
    Put(ax, all, br);
    Put(di, all, br);
    CSensAxX axBody;
    CSensDiX diBody;
    axBody.BuildMesh(&ax);
    diBody.BuildMesh(&di);
    // Half turn 0 (z >= 0) is north on its upward faces (axial) or outward mantles
    // (diametrical) unless the remanence is negative.
    for (const CSensorBodyX* body :
         {static_cast<const CSensorBodyX*>(&axBody), static_cast<const CSensorBodyX*>(&diBody)}) {
      const bool bMantles = body == &diBody;
      for (const Vertex& v : body->m_vertices) {
        const bool firstHalf = v.pos[2] > 1e-4f, secondHalf = v.pos[2] < -1e-4f;
        if (!firstHalf && !secondHalf) continue;
        const bool ring = std::fabs(v.normal[1]) > 0.5f;
        const float facing = ring ? v.normal[1] : v.normal[0] * v.pos[0] + v.normal[2] * v.pos[2];
        if (ring == bMantles) {
          EXPECT_TRUE(HasMaterial(v, kSideMaterial));
          continue;
        }
        const bool north = (facing > 0) == firstHalf ? br >= 0 : br < 0;
        EXPECT_TRUE(HasMaterial(v, north ? kNorthMaterial : kSouthMaterial));
      }
    }
  }
}

TEST(SensorBody, DescriptionAndOtherClasses) {
  CSensAx ax;
  Put(ax, {{1, 0, 0, 0}, {1.5, 0, 0, 0}, {1, 0, 0, 0}}, 1.2, 0);
  ax.m_dStartX = -8, ax.m_dEndZ = 3;
  CSensAxX body;
  body.BuildMesh(&ax);
  EXPECT_EQ(body.m_strDescription,
            "General Sensormagnet Axial\n\nInner radius (mm): 0\nOuter radius (mm): 5\n"
            "Height (mm): 4\nRemanence (T): 1.2\n\nPath system: Linear \nStart x (mm): -8\n"
            "Start y (mm): 0\nStart z (mm): 0\nEnd x (mm): 0\nEnd y (mm): 0\nEnd z (mm): 3\n");
  CSensDi di;
  Put(di, {{0, 0, 0, 0}, {}, {}});
  CSensDiX diBody;
  diBody.BuildMesh(&di);
  EXPECT_EQ(diBody.m_strDescription.substr(0, 36), "General Sensormagnet Diametrical \n\nI");
  // A body describes a magnet of its own class only.
  CSensDiX wrong;
  wrong.BuildMesh(&ax);
  EXPECT_EQ(wrong.m_nVertices, 0u);
  EXPECT_TRUE(wrong.m_strDescription.empty());
}
