// The 3D bodies of the two-dimensional machines: the flat cross-section with its pole sectors,
// iron disc and iron ring, the description text, and the field path in the plane.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "view3d/CMu2DX.h"
#include "view3d/CPathCircX.h"
#include "view3d/CPathLinX.h"
#include "view3d/CRad2DX.h"
#include "view3d/SceneBodies.h"
#include "view3d/SceneMagnetParams.h"
#include "support/TestMath.h"

namespace {

// Arguments run from the rotor body's radius through the magnet's open radius to the armature's,
// then filling factor, pole number and remanence. No order of the radii is enforced, so a case
// makes an outer rotor by passing rr greater than ra.
template <class Machine>
void SetSection(Machine& m, double rr, double rm, double ra, double f, int p, double br) {
  m.m_dRotorRadius = rr, m.m_dMagnetRadius = rm, m.m_dArmatureRadius = ra;
  m.m_dFillingFactor = f, m.m_nPoles = p, m.m_dRemanence = br;
  // The same circular path for every case, measuring radius 26; tests that need another radius or
  // the linear path overwrite these fields afterwards.
  m.m_dMeasRadius = 26, m.m_nPathType = 1;
}

// Radius and angle (degrees, 0..360) of vertex i in the magnet's plane (scene x, z).
double RadiusOf(const CMagKoerpX& b, std::size_t i) {
  return std::hypot(b.m_vertices[i].pos[0], b.m_vertices[i].pos[2]);
}
double AngleOf(const CMagKoerpX& b, std::size_t i) {
  double a = std::atan2(b.m_vertices[i].pos[2], b.m_vertices[i].pos[0]) / kDeg;
  // atan2 gives -180 to 180, so the lower half is moved up by a turn. The margin of 1e-3 keeps a
  // corner at 0 degrees that rounds slightly negative from being read as 360; an edge at 360
  // degrees therefore reads as about 0.
  return a < -1e-3 ? a + 360.0 : a;
}
std::array<float, 4> ColourOf(const CMagKoerpX& b, std::size_t i) {
  const Vertex& v = b.m_vertices[i];
  return {v.diffuse[0], v.diffuse[1], v.diffuse[2], v.diffuse[3]};
}

// Compared exactly, all four components, with the vertices' diffuse colour.
constexpr std::array<float, 4> kRed{0.35f, 0.0f, 0.0f, 1.5f};
constexpr std::array<float, 4> kBlue{0.0f, 0.0f, 0.25f, 1.5f};
constexpr std::array<float, 4> kIron{0.3f, 0.3f, 0.3f, 7.5f};

}  // namespace

// Each pole sector, the disc and the ring take 96 quads of 4 vertices, 384 in all, stored in that
// order. Two poles give 4 * 384 = 1536 vertices, and two triangles per quad give 768 triangles and
// 2304 indices.
TEST(Machine2DBody, InnerRotorSectorsDiscAndRing) {
  CMu2D m;
  SetSection(m, 20, 25, 27, 0.8, 2, 1.2);
  CMu2DX body;
  body.BuildMesh(&m);
  // Fatal on a wrong count, since the loops and corner checks below index the vertices directly.
  ASSERT_EQ(body.m_nVertices, 1536u);
  EXPECT_EQ(body.m_nTriangles, 768u);
  ASSERT_EQ(body.m_indices.size(), 2304u);
  // Every quad written, indices 4q, 4q+1, 4q+2, 4q+2, 4q+3, 4q; normals up the scene's y.
  for (std::uint32_t q = 0; q < 384; ++q) {
    const std::uint32_t expected[6] = {4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 2, 4 * q + 3, 4 * q};
    for (int k = 0; k < 6; ++k) ASSERT_EQ(body.m_indices[6 * q + k], expected[k]) << q;
  }
  for (std::size_t i = 0; i < 1536; ++i) {
    ASSERT_EQ(body.m_vertices[i].normal[1], 1.0f) << i;
    ASSERT_EQ(body.m_vertices[i].pos[1], 0.0f) << i;
  }
  // Sector 0: 18 to 162 degrees between radius 20 and 25 in steps of 1.5 degrees, red.
  EXPECT_NEAR(AngleOf(body, 0), 18.0, 1e-4);
  EXPECT_NEAR(AngleOf(body, 1), 19.5, 1e-4);
  // The second corner of a block's last quad lies at the end angle: 18 + 96 * 1.5 = 162. The span
  // is 0.8 of the 180 degree pole pitch, centred at 90.
  EXPECT_NEAR(AngleOf(body, 4 * 95 + 1), 162.0, 1e-4);
  EXPECT_NEAR(RadiusOf(body, 0), 20.0, 1e-5);
  EXPECT_NEAR(RadiusOf(body, 2), 25.0, 1e-5);
  EXPECT_EQ(ColourOf(body, 0), kRed);
  // Sector 1: 198 to 342 degrees, blue.
  EXPECT_NEAR(AngleOf(body, 384), 198.0, 1e-4);
  EXPECT_NEAR(AngleOf(body, 384 + 4 * 95 + 1), 342.0, 1e-4);
  EXPECT_EQ(ColourOf(body, 384), kBlue);
  // Disc of the rotor body's radius (two corners on the centre), the armature's ring 27..40.5.
  EXPECT_EQ(RadiusOf(body, 768), 0.0);
  EXPECT_EQ(RadiusOf(body, 769), 0.0);
  EXPECT_NEAR(RadiusOf(body, 770), 20.0, 1e-5);
  // A full turn in 96 steps is 3.75 degrees each; the third corner of a quad lies on the outer
  // radius, one step on.
  EXPECT_NEAR(AngleOf(body, 770), 3.75, 1e-4);
  EXPECT_EQ(ColourOf(body, 768), kIron);
  EXPECT_NEAR(RadiusOf(body, 1152), 27.0, 1e-5);
  EXPECT_NEAR(RadiusOf(body, 1154), 40.5, 1e-5);
  // The remainder maps both 0 and 360 to about 0, so rounding on either side of the seam passes.
  EXPECT_NEAR(std::remainder(AngleOf(body, 1152 + 4 * 95 + 1), 360.0), 0.0, 1e-3);  // closed
  EXPECT_EQ(ColourOf(body, 1535), kIron);
}

// With Ra not above Rr the sectors reach from the magnet radius out to the rotor radius, the disc
// takes the armature's radius and the ring begins at the rotor's. The ring's outer radius stays
// 1.5 times its inner one, here 45.
TEST(Machine2DBody, OuterRotorAndEqualRadii) {
  struct Case {
    double rr, ra;
    double sectorIn, sectorOut, disc, ring;
  } const cases[] = {
      {30, 20, 25, 30, 20, 30},  // outer rotor
      {30, 30, 25, 30, 30, 30},  // Ra = Rr counts as an outer rotor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ra);
    CRad2D m;
    SetSection(m, c.rr, 25, c.ra, 0.8, 4, 1.0);
    CRad2DX body;
    body.BuildMesh(&m);
    ASSERT_EQ(body.m_nVertices, 6u * 384u);
    EXPECT_NEAR(RadiusOf(body, 0), c.sectorIn, 1e-5);
    EXPECT_NEAR(RadiusOf(body, 3), c.sectorOut, 1e-5);
    // Four sectors come first, so the disc is block 4 and the ring block 5.
    EXPECT_NEAR(RadiusOf(body, 4 * 384 + 2), c.disc, 1e-5);
    EXPECT_NEAR(RadiusOf(body, 5 * 384), c.ring, 1e-5);
    EXPECT_NEAR(RadiusOf(body, 5 * 384 + 2), 1.5 * c.ring, 1e-5);
  }
}

TEST(Machine2DBody, SectorSpansFollowPolesAndFillingFactor) {
  struct Case {
    int p;
    double f;
    int k;            // sector
    double from, to;  // degrees
    // clang-format off
  } const cases[] = {
      {4, 0.8, 0, 9, 81}, {4, 0.8, 1, 99, 171}, {4, 1.0, 0, 0, 90}, {4, 1.0, 3, 270, 360},
      {1, 0.8, 0, 36, 324}, {4, 0.0, 0, 45, 45},  // f = 0: zero width at the middle
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p << " poles, f " << c.f << ", sector " << c.k);
    CMu2D m;
    SetSection(m, 20, 25, 27, c.f, c.p, 1.0);
    CMu2DX body;
    body.BuildMesh(&m);
    const std::size_t first = 384u * static_cast<std::size_t>(c.k);
    EXPECT_NEAR(AngleOf(body, first), c.from, 1e-4);
    const double to = AngleOf(body, first + 4 * 95 + 1);
    // An end at 360 degrees comes back from AngleOf as about 0 and is put back to 360, but only
    // where the case expects 360.
    EXPECT_NEAR(to < 1e-3 && c.to == 360 ? 360.0 : to, c.to, 1e-4);
  }
  // One pole in steps of 3 degrees.
  CMu2D one;
  SetSection(one, 20, 25, 27, 0.8, 1, 1.0);
  CMu2DX body;
  body.BuildMesh(&one);
  EXPECT_NEAR(AngleOf(body, 1) - AngleOf(body, 0), 3.0, 1e-4);
}

// Colours alternate from sector to sector, and a negative remanence swaps them; zero counts as
// positive.
TEST(Machine2DBody, PoleColoursFollowTheRemanenceSign) {
  struct Case {
    double br;
    std::array<float, 4> first, second;
  } const cases[] = {{1.2, kRed, kBlue}, {0.0, kRed, kBlue}, {-1.2, kBlue, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.br);
    CRad2D m;
    SetSection(m, 20, 25, 27, 0.8, 4, c.br);
    CRad2DX body;
    body.BuildMesh(&m);
    EXPECT_EQ(ColourOf(body, 0), c.first);
    EXPECT_EQ(ColourOf(body, 384), c.second);
    EXPECT_EQ(ColourOf(body, 2 * 384), c.first);
  }
  // No poles: the disc and the ring alone.
  CRad2D none;
  SetSection(none, 20, 25, 27, 0.8, 0, 1.0);
  CRad2DX body;
  body.BuildMesh(&none);
  // Without sectors the disc moves to vertex 0, leaving two blocks of 384.
  EXPECT_EQ(body.m_nVertices, 768u);
  EXPECT_EQ(ColourOf(body, 0), kIron);
}

TEST(Machine2DBody, DescriptionOnBothPaths) {
  CMu2D m;
  SetSection(m, 20, 25, 27, 0.8, 4, 1.25);
  m.m_dMeasRadius = 26.5;
  CMu2DX circle;
  circle.BuildMesh(&m);
  EXPECT_EQ(circle.m_strDescription,
            "2D Machine Circumferentially Multipolar \n\n"
            "Open magnet radius (mm): 25\nRotor radius (mm): 20\nArmature radius (mm): 27\n"
            "Remanence (T): 1.25\nNumber of poles: 4\nFilling factor:0.8\n\n"
            "Path system: Cylindric \nPath radius (mm): 26.5\n");
  CRad2D r;
  SetSection(r, 20, 25, 27, 0.8, 4, 1.25);
  // The path type selects the last part of the text: the radius for 1, the two end points for 0.
  r.m_nPathType = 0;
  r.m_dStartX = 25.3, r.m_dStartY = -2, r.m_dEndX = 25.3, r.m_dEndY = 2;
  CRad2DX line;
  line.BuildMesh(&r);
  EXPECT_EQ(line.m_strDescription,
            "2D Machine Radially Multipolar \n\n"
            "Open magnet radius (mm): 25\nRotor radius (mm): 20\nArmature radius (mm): 27\n"
            "Remanence (T): 1.25\nNumber of poles: 4\nFilling factor:0.8\n\n"
            "Path system: Linear \nStart x (mm): 25.3\nStart y (mm): -2\nEnd x (mm): 25.3\n"
            "End y (mm): 2\n");
  // A body of the other machine type reads nothing of it.
  CRad2DX other;
  other.BuildMesh(&m);
  EXPECT_TRUE(other.m_strDescription.empty());
  EXPECT_EQ(other.m_nVertices, 0u);
}

TEST(Machine2DBody, SceneSizeAndFieldPathInThePlane) {
  CMu2D m;
  SetSection(m, 20, 25, 27, 0.8, 4, 1.0);
  m.m_dStartX = 25.3, m.m_dStartY = -2, m.m_dEndX = 25.3, m.m_dEndY = 2;
  // The size is five times the largest radius: the armature's 27 here, the rotor's 30 after the
  // change below.
  EXPECT_FLOAT_EQ(GetSceneSize(&m, 6), 5.0f * 27.0f);
  m.m_dRotorRadius = 30, m.m_dArmatureRadius = 24;
  EXPECT_FLOAT_EQ(GetSceneSize(&m, 6), 150.0f);
  CPathCircX ring;
  ring.BuildMesh(&m, 6);
  // The ring is a flat band around the measuring radius 26, 0.003 * 30 = 0.09 to either side, so
  // 25.91 to 26.09.
  EXPECT_FLOAT_EQ(ring.m_fInnerRadius, static_cast<float>(26 - 0.003 * 30));
  EXPECT_FLOAT_EQ(ring.m_fOuterRadius, static_cast<float>(26 + 0.003 * 30));
  EXPECT_FLOAT_EQ(ring.m_fHeight, 0.0f);
  CPathLinX rod;
  rod.BuildMesh(&m, 6);
  // The rod's thickness scales with 25, the magnet radius, and not with the 30 used for the ring.
  EXPECT_FLOAT_EQ(rod.m_fOuterRadius, static_cast<float>(0.005 * 25));
  EXPECT_FLOAT_EQ(rod.m_fStartX, 25.3f);
  EXPECT_FLOAT_EQ(rod.m_fStartY, 0.0f);  // scene y is the magnet's z
  // The magnet's y becomes the scene's z, the same mapping AngleOf relies on.
  EXPECT_FLOAT_EQ(rod.m_fStartZ, -2.0f);
  EXPECT_FLOAT_EQ(rod.m_fEndZ, 2.0f);
  // Both body rows exist.
  for (int nType : {6, 7}) {
    EXPECT_TRUE(HasSceneBody(nType)) << nType;
    // The caller owns the created body, so the unique_ptr deletes it.
    std::unique_ptr<CMagKoerpX> body(CreateSceneBody(nType));
    EXPECT_NE(body, nullptr);
  }
}
