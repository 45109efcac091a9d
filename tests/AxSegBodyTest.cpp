// The 3D body of the axially multipolar segments: one closed sector per segment over its own
// angles (gaps stay empty), the polarity on the end faces, the soft-iron plate, the description.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "magnets/segments/AxSeg/CAxSeg.h"
#include "view3d/CAxSegX.h"
#include "view3d/SceneBodies.h"
#include "view3d/SceneTypes.h"
#include "support/CylinderBodyTest.h"

namespace {

constexpr std::size_t kWrittenPerSegment = 1544;

// Ri 5, Ro 12.5, h 10 with the segments 10..80 N, 80..125 S, 200..340 N (polarity 5: south).
void Segments(CAxSeg& m, double br = 1.2) {
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 12.5, m.m_dHeight = 10, m.m_dRemanence = br;
  m.m_nPoles = 3;
  m.m_nPathType = 1;
  m.m_dMeasRadius = 20;
  const double table[4][2] = {{}, {10, 80}, {80, 125}, {200, 340}};
  for (int k = 1; k <= 3; ++k) m.m_aPoleStart[k] = table[k][0], m.m_aPoleEnd[k] = table[k][1];
  m.m_aPolarity[1] = 1, m.m_aPolarity[2] = -1, m.m_aPolarity[3] = 5;
}

// Scene angle (degrees, from +x towards +z) of a vertex.
double AngleOf(const Vertex& v) {
  double a = std::atan2(v.pos[2], v.pos[0]) * 180 / std::acos(-1.0);
  return a < -1e-3 ? a + 360 : a;
}

TEST(AxSegBody, EachSegmentSpansItsOwnAnglesWithItsPolarityOnTheFaces) {
  CAxSeg m;
  Segments(m);
  CAxSegX body;
  body.BuildMesh(&m);
  EXPECT_EQ(body.m_nVertices, 3u * 2304u);
  EXPECT_EQ(body.m_nTriangles, 3u * 1152u);
  const double spans[3][2] = {{10, 80}, {80, 125}, {200, 340}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k + 1);
    double lo = 1e9, hi = -1e9;
    int north = 0, southTop = 0, northTop = 0;
    for (std::size_t i = k * kWrittenPerSegment; i < (k + 1) * kWrittenPerSegment; ++i) {
      const Vertex& v = body.m_vertices[i];
      lo = std::min(lo, AngleOf(v));
      hi = std::max(hi, AngleOf(v));
      const bool top = v.pos[1] > 4.99f && v.normal[1] > 0.5f;
      if (HasMaterial(v, kNorthMaterial)) ++north;
      if (top && HasMaterial(v, kNorthMaterial)) ++northTop;
      if (top && HasMaterial(v, kSouthMaterial)) ++southTop;
    }
    EXPECT_NEAR(lo, spans[k][0], 1e-3);  // nothing in the gaps
    EXPECT_NEAR(hi, spans[k][1], 1e-3);
    EXPECT_GT(north, 0);
    // Polarity 1 shows north on top; -1 and any other value south.
    EXPECT_EQ(northTop > 0, k == 0);
    EXPECT_EQ(southTop > 0, k != 0);
  }
  // The zero tail behind the last segment.
  EXPECT_EQ(body.m_vertices[3 * kWrittenPerSegment].diffuse[3], 0.0f);
}

TEST(AxSegBody, APlateAddsTheSlabAndItsLinesWithTheBottomWinning) {
  for (int both : {0, 1}) {
    CAxSeg m;
    Segments(m, -1.2);  // the sign shows in the description only
    m.m_bPlateTop = 1;
    m.m_bPlateBottom = both;
    m.m_dPlateDistance = 2;
    CAxSegX body;
    body.BuildMesh(&m);
    EXPECT_EQ(body.m_nVertices, 3u * 2304u + 24u);
    const Vertex& slab = body.m_vertices[3 * kWrittenPerSegment];
    EXPECT_TRUE(HasMaterial(slab, kIronMaterial));
    // Above the ring from h/2 + d, or below it to -h/2 - d.
    const float y = slab.pos[1];
    if (both)
      EXPECT_LE(y, -7.0f + 1e-4f);
    else
      EXPECT_GE(y, 7.0f - 1e-4f);
    const std::string text = body.m_strDescription;
    EXPECT_EQ(text.rfind("Cylinder Segments Axially Multipolar \n\n", 0), 0u) << text;
    EXPECT_NE(text.find("Remanence (T): -1.2\n"), std::string::npos);
    EXPECT_NE(text.find("Number of poles: 3\n"), std::string::npos);
    EXPECT_NE(text.find(std::string("Position softmagnetic plate: ") + (both ? "Bottom" : "Top")),
              std::string::npos);
    EXPECT_NE(text.find("Distance softmagnetic plate: 2\n"), std::string::npos);
  }
}

TEST(AxSegBody, EightSegmentsAndCountsNoTableHolds) {
  CAxSeg m;
  Segments(m);
  for (int k = 1; k <= 8; ++k) m.m_aPoleStart[k] = 45.0 * (k - 1), m.m_aPoleEnd[k] = 45.0 * k;
  m.m_nPoles = 8;
  CAxSegX eight;
  eight.BuildMesh(&m);
  EXPECT_EQ(eight.m_nVertices, 8u * 2304u);
  for (int p : {0, 9}) {
    m.m_nPoles = p;
    CAxSegX body;
    body.BuildMesh(&m);
    EXPECT_EQ(body.m_nVertices, 0u) << p;
  }
  std::unique_ptr<CMagKoerpX> made(CreateSceneBody(10));
  EXPECT_NE(dynamic_cast<CAxSegX*>(made.get()), nullptr);
}

}  // namespace
