// The planes of the cuboids where their poles or blocks meet, as the user meets them: paths
// through a document, with points exactly on the planes and a nanometre off them, computed at
// 1e-4, 1e-6 and 1e-8 T; every value within 2 p times the accuracy of the blocks' field
// written apart from the program (support/SectorReference.h), or its point counted. Where the
// field does not jump (cuboid blocks magnetised along their common face) the point is computed
// where it is; where blocks or poles meet face to face with a sheet of charge between them, a
// point exactly on it inside the material takes the mean of both sides, as on the rings' sheets,
// and on an outer face (material on one side, air on the other) the closed forms' limit from the
// side of larger coordinates, as the box guard moves a point exactly on a block's plane.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "support/SidePlaneCases.h"

// A namespace of its own: the test programs compile several files to a unit.
namespace side_plane {

// The lines along x at y 1, z 1 through the body from -x0 to x0 in n intervals, their points on
// the planes where blocks meet, and the same a nanometre along x.
std::vector<NamedPath> LinesThroughTheBlocks(double x0, long n) {
  return {Line("line through the blocks", {-x0, 1, 1}, {x0, 1, 1}, n, 0),
          Line("line through, a nanometre beside the planes", {-x0 + 1e-9, 1, 1}, {x0 + 1e-9, 1, 1},
               n, 0)};
}

// The kit's lines: those through the blocks, and lines along z 5e-7 mm and 1e-9 mm to either
// side of the plane x = 0 where they meet, each point in its own block (a point beside the y
// axis was taken onto the plane, and so into the other block).
std::vector<NamedPath> KitLines() {
  std::vector<NamedPath> lines = LinesThroughTheBlocks(7.5, 6);
  lines.insert(
      lines.end(),
      {Line("line along z 5e-7 mm before the plane x = 0", {-5e-7, 1, -2.5}, {-5e-7, 1, 2.5}, 5, 0),
       Line("line along z 5e-7 mm past the plane x = 0", {5e-7, 1, -2.5}, {5e-7, 1, 2.5}, 5, 0),
       Line("line along z 1e-9 mm before the plane x = 0", {-1e-9, 1, -2.5}, {-1e-9, 1, 2.5}, 5, 0),
       Line("line along z 1e-9 mm past the plane x = 0", {1e-9, 1, -2.5}, {1e-9, 1, 2.5}, 5, 0)});
  return lines;
}

TEST_F(SidePlane, CuboidBlocksAreComputedWhereThePointIs) {
  // Three poles -15 .. -5, -5 .. 5, 5 .. 15 of a bar 10 wide and 6 high: the line's points at
  // x = -5 and 5 lie on the planes where they meet.
  std::vector<Block> alongY, alongZ;
  for (int k = 0; k < 3; ++k) {
    const double lo = -15 + 10 * k, s = k % 2 ? -kBr : kBr;
    alongY.push_back({{lo, -5, -3}, {lo + 10, 5, 3}, {0, s, 0}});
    alongZ.push_back({{lo, -5, -3}, {lo + 10, 5, 3}, {0, 0, s}});
  }
  const std::vector<Case> cases = {
      {"5 multipolar cuboid, 3 poles along y", 3, Put([] {
         auto* m = new CLinSys;
         m->m_dLengthX = 30, m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr;
         m->m_nPoles = 3, m->m_nDirection = 2;
         return m;
       }),
       BlocksField(alongY), LinesThroughTheBlocks(12.5, 10)},
      {"11 segmented cuboid, 3 poles", 3, Put([] {
         auto* m = new CCubSeg;
         m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr, m->m_nPoles = 3;
         for (int i = 1; i <= 3; ++i)
           m->m_aPoleStart[i] = -15 + 10 * (i - 1), m->m_aPoleEnd[i] = -5 + 10 * (i - 1),
           m->m_aPolarity[i] = i % 2 == 1 ? 1 : -1;
         return m;
       }),
       BlocksField(alongZ), LinesThroughTheBlocks(12.5, 10)},
      // Two blocks magnetised along +x and -x meeting at x = 0, a sheet of 2 Br between them:
      // the line's point on it takes the mean of both sides.
      {"18 cuboid kit, blocks meeting face to face", 2, Put([] {
         return example_magnets::KitOf(
             {{-10, -5, -3, 10, 10, 6, kBr, 0, 90}, {0, -5, -3, 10, 10, 6, kBr, 180, 90}});
       }),
       BlocksField(
           {{{-10, -5, -3}, {0, 5, 3}, {kBr, 0, 0}}, {{0, -5, -3}, {10, 5, 3}, {-kBr, 0, 0}}}),
       KitLines()},
  };
  ExpectRightOrTold(cases);
}

// ---- the mean on a plane inside the material ---------------------------------------------

// The kit's blocks -5 .. 0 mm along +x (1.2 T) and 0 .. 5 mm along -x (1.0 T), -3 .. 3 x -2 .. 2
// mm, meeting face to face at x = 0 with a sheet of 2.2 T between them.
CCubKit* FaceToFaceKit() {
  return example_magnets::KitOf(
      {{-5, -3, -2, 5, 6, 4, kBr, 0, 90}, {0, -3, -2, 5, 6, 4, 1.0, 180, 90}});
}
const std::vector<Block> kFaceToFace = {{{-5, -3, -2}, {0, 3, 2}, {kBr, 0, 0}},
                                        {{0, -3, -2}, {5, 3, 2}, {-1.0, 0, 0}}};

// A line along y at x and z from y0 to -y0 in n intervals, and the circle of radius r at z in
// 40 intervals, their results Cartesian.
NamedPath LineAlongY(const char* where, double x, double z, double y0, long n) {
  return Line(where, {x, -y0, z}, {x, y0, z}, n, 0);
}
NamedPath CartesianCircle(const char* where, double r, double z) {
  return {where, CheckedPath::Circle(r, z, 0)};
}

// A point exactly on the plane where two blocks or poles meet with a sheet of charge between
// them, where both hold material, takes the mean of both sides, uncounted; the closed forms
// gave the side of larger coordinates, where the kit above showed mu0 H_x 1.089 T for a mean of
// -0.011 T, and the segmented cuboid with poles -10 .. 0 and 0 .. 10 along +x and -x 1.2 T for a
// mean of 0, untold at every accuracy. The circle's points at 90 and 270 degrees lie exactly on
// the plane too (x = r cos phi gave 1.2e-16 and -3.7e-16 mm, on opposite sides, 2.2 T apart). A
// line 1e-17 mm before the plane takes its own block's field, an outer face (material on one
// side, air on the other) the side of larger coordinates, as before. Where the blocks meet
// over part of a face (the second block -1 .. 1 in y), the points in the air beside the smaller
// block keep the outer face's rule; and a plane normal to z (blocks along +z, 1.2 and 1.0 T,
// stacked at z = 0: a sheet of 0.2 T) takes the mean as well. The points on the edge lines of
// the charged faces (y = +-3, and +-1 for the smaller block), where the field has no finite
// value, are moved off and told, as before; the others are right and none is told.
TEST_F(SidePlane, APointOnAPlaneWhereBlocksMeetInsideTheMaterialTakesTheMean) {
  const NamedPath onThePlane = LineAlongY("along y on the plane x = 0", 0, 0.7, 2.5, 10);
  const NamedPath circle = CartesianCircle("circle r 2 at z 0.7", 2, 0.7);
  struct Row {
    Case c;
    long nEdgePoints;                 // told at every accuracy, no finite value there
    std::function<bool(long)> bEdge;  // those points (none: every point right, none told)
  };
  const auto none = std::function<bool(long)>{};
  const auto at = [](long a, long b) { return [a, b](long i) { return i == a || i == b; }; };
  // clang-format off
  const Row rows[] = {
      {{"18 cuboid kit, blocks face to face", 2, Put(FaceToFaceKit), BlocksField(kFaceToFace),
        {onThePlane, circle,
         LineAlongY("along y 1e-17 mm before the plane x = 0", -1e-17, 0.7, 2.5, 10),
         LineAlongY("along y on the outer face x = 5", 5, 0.7, 2.5, 10),
         LineAlongY("along y on the outer face x = -5", -5, 0.7, 2.5, 10)}},
       0, none},
      {{"18 cuboid kit, blocks face to face, over their edge lines", 2, Put(FaceToFaceKit),
        BlocksField(kFaceToFace),
        {LineAlongY("along y on the plane x = 0 from -4 to 4", 0, 0.7, 4, 16)}},
       2, at(2, 14)},
      {{"11 segmented cuboid, poles along +x and -x", 2, Put([] {
          // clang-format on
          auto* m = new CCubSeg;
          m->m_dLengthY = 6, m->m_dLengthZ = 4, m->m_dRemanence = kBr, m->m_nPoles = 2;
          m->m_nDirection = 1;
          m->m_aPoleStart[1] = -10, m->m_aPoleEnd[1] = 0, m->m_aPolarity[1] = 1;
          m->m_aPoleStart[2] = 0, m->m_aPoleEnd[2] = 10, m->m_aPolarity[2] = -1;
          return m;
          // clang-format off
        }),
        BlocksField({{{-10, -3, -2}, {0, 3, 2}, {kBr, 0, 0}},
                     {{0, -3, -2}, {10, 3, 2}, {-kBr, 0, 0}}}),
        {onThePlane, circle}},
       0, none},
      {{"18 cuboid kit, blocks meeting over part of a face", 2, Put([] {
          // clang-format on
          return example_magnets::KitOf(
              {{-5, -3, -2, 5, 6, 4, kBr, 0, 90}, {0, -1, -2, 5, 2, 4, 1.0, 180, 90}});
          // clang-format off
        }),
        BlocksField({kFaceToFace[0], {{0, -1, -2}, {5, 1, 2}, {-1.0, 0, 0}}}), {onThePlane}},
       2, at(3, 7)},
      {{"18 cuboid kit, blocks stacked at z = 0", 2, Put([] {
          // clang-format on
          return example_magnets::KitOf(
              {{-3, -3, -4, 6, 6, 4, kBr, 0, 0}, {-3, -3, 0, 6, 6, 4, 1.0, 0, 0}});
          // clang-format off
        }),
        BlocksField({{{-3, -3, -4}, {3, 3, 0}, {0, 0, kBr}},
                     {{-3, -3, 0}, {3, 3, 4}, {0, 0, 1.0}}}),
        {Line("along x on the plane z = 0", {-2.5, 0.7, 0}, {2.5, 0.7, 0}, 10, 0),
         CartesianCircle("circle r 2 on the plane z = 0", 2, 0)}},
       0, none},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.c.name);
    for (const NamedPath& path : row.c.paths) {
      SCOPED_TRACE(path.where);
      EXPECT_EQ(row.c.check(*this, row.c.reference, path.path,
                            PathChecks{{1e-4, 1e-6, 1e-8}, 2.0 * row.c.p, row.bEdge}),
                std::vector<long>(3, row.nEdgePoints));
    }
  }
}

// A circle's point at a whole number of quarter turns lies exactly on the plane x = 0 or y = 0,
// as a line's point there does, and the two give one value for one point: the kit's circle of
// radius 2 at z 0.7 and the lines along y and along x through the axis, in Cartesian results,
// give the same bits at (0, +-2, 0.7), on the plane where the blocks meet, and at (+-2, 0, 0.7)
// (the circle's last point, at 360 degrees, too). Taken at (r cos phi, r sin phi), the points at
// 90 and 270 degrees took the fields of the two blocks, 2.2 T apart, and those at 180 and 360
// degrees lay a few roundings off the line's, their values too.
TEST_F(SidePlane, ACircleAndALineGiveOneValueForOnePoint) {
  const auto computed = [this](const NamedPath& path) {
    const CheckedPath& p = path.path;
    CCubKit* m = FaceToFaceKit();
    example_magnets::PutPath(*m, p.bCircle, p.r, p.z, p.start, p.end);
    doc.m_nResultCsys = p.nResultCsys;  // before the magnet takes it
    doc.m_dAccuracy = 1e-6;
    PutOnPath(doc, m, p.bCircle ? 1 : 0, static_cast<std::uint32_t>(p.nIntervals));
    ComputeOnDocumentPath(doc);
    std::vector<std::array<double, 3>> b;
    for (long i = 0; i < m->m_aResults[1].GetSize(); ++i)
      b.push_back({m->m_aResults[1][i], m->m_aResults[2][i], m->m_aResults[3][i]});
    EXPECT_EQ(b.size(), static_cast<std::size_t>(p.nIntervals + 1));
    return b;
  };
  const auto circle = computed(CartesianCircle("", 2, 0.7));
  const auto alongY = computed(LineAlongY("", 0, 0.7, 2, 4));
  const auto alongX = computed(Line("", {-2, 0, 0.7}, {2, 0, 0.7}, 4, 0));
  ASSERT_EQ(circle.size(), 41u);
  ASSERT_EQ(alongY.size(), 5u);
  ASSERT_EQ(alongX.size(), 5u);
  EXPECT_EQ(circle[10], alongY[4]) << "at 90 degrees";
  EXPECT_EQ(circle[30], alongY[0]) << "at 270 degrees";
  EXPECT_EQ(circle[0], alongX[4]) << "at 0 degrees";
  EXPECT_EQ(circle[20], alongX[0]) << "at 180 degrees";
  EXPECT_EQ(circle[40], alongX[4]) << "at 360 degrees";
  // The mean of both sides on the plane: mu0 H_x of the sheet's two sides, 1.089 T and
  // -1.111 T (the reference of the test above checks it to the accuracy).
  EXPECT_NEAR(circle[10][0], -0.011, 5e-4);
}

// A circle's point whose exact place lies on a block's plane at an angle other than a quarter
// turn lies exactly on it too, and takes the plane's rule: the kit of A, x -5 .. 1 along +x
// (1.2 T), over B, x 0 .. 5 along -x (1.0 T), y +-3, z +-2, and the circle of radius 2 at
// z -0.47 in 24 steps, whose points at 60 and 300 degrees, (1, +-sqrt 3), lie on A's face x = 1
// inside B, a sheet inside the material: both take the mean of both sides, mu0 H_x 0.315 T,
// untold at every accuracy, against the blocks' closed forms on both sides at the point's exact
// place. (r cos phi, r sin phi) put the two 2.2e-16 mm beyond the plane and 1.3e-15 mm before
// it, into B alone (0.915 T) and into both (-0.285 T), untold. The line along y on x = 1 gives
// the point at 60 degrees the circle's bits.
TEST_F(SidePlane, ACirclePointOnABlocksPlaneAtAnyAngleTakesThatPlanesRule) {
  const auto kit = [] {
    return example_magnets::KitOf(
        {{-5, -3, -2, 6, 6, 4, kBr, 0, 90}, {0, -3, -2, 5, 6, 4, 1.0, 180, 90}});
  };
  const PathReference blocks =
      BlocksField({{{-5, -3, -2}, {1, 3, 2}, {kBr, 0, 0}}, {{0, -3, -2}, {5, 3, 2}, {-1.0, 0, 0}}});
  // The exact place of the circle's point: its cosine and sine a few roundings off, laid on
  // the plane they stand for (x = 1 at 60 and 300 degrees, x = 0 at 90 and 270).
  const PathReference exact = [blocks](double r, double phi, double z) {
    double q[2] = {r * std::cos(phi), r * std::sin(phi)};
    for (double& c : q)
      for (const double plane : {-5.0, 0.0, 1.0, 5.0, -3.0, 3.0})
        if (std::fabs(c - plane) < 1e-12) c = plane;
    return blocks.At(r, phi, q[0], q[1], z);
  };
  NamedPath circle = CartesianCircle("circle r 2 at z -0.47 in 24 steps", 2, -0.47);
  circle.path.nIntervals = 24;
  SCOPED_TRACE(circle.where);
  EXPECT_EQ(ExpectPathRightOrTold(kit(), exact, circle.path, nullptr,
                                  PathChecks{{1e-4, 1e-6, 1e-8}, 2.0 * 2}),
            std::vector<long>(3, 0));
  const CMagnet& computed = *doc.m_pMagnet;
  ASSERT_EQ(computed.m_aResults[1].GetSize(), 25);
  const double at60 = computed.m_aResults[1][4], at300 = computed.m_aResults[1][20];
  EXPECT_NEAR(at60, 0.315, 5e-4);
  EXPECT_NEAR(at300, at60, 2e-8) << "the mirror point";

  // The line's last point is the circle's at 60 degrees: (1, 1.7320508075688772, -0.47).
  const double y = 2 * std::sin(2 * kPi / 24 * 4);
  ASSERT_EQ(y, std::sqrt(3.0));
  CCubKit* m = kit();
  const double from[3] = {1, -y, -0.47}, to[3] = {1, y, -0.47};
  example_magnets::PutPath(*m, false, 0, 0, from, to);
  doc.m_nResultCsys = 0;
  doc.m_dAccuracy = 1e-8;
  PutOnPath(doc, m, 0, 2);
  ComputeOnDocumentPath(doc);
  ASSERT_EQ(m->m_aResults[1].GetSize(), 3);
  EXPECT_EQ(m->m_aResults[1][2], at60);
}

// ---- a plate on a face ----------------------------------------------------------------------

// A plate at distance 0 on the top face z = 3 of a bar 30 x 10 x 6 mm: its image continues the
// magnet above the plate's plane with the charges mirrored and turned. Magnetised along z, the
// image's face cancels the top face's charge (the pair is one bar of twice the height, -3 .. 9),
// so the circle r 10 in the plate's plane, whose points at 30, 150, 210 and 330 degrees lie on
// the top face's edge lines y = +-5 (and, with three poles, at 60, 120, 240 and 300 degrees on
// the lines x = +-5 where the poles meet), meets no edge of a charged face: the field is bounded
// there (approached from 1e-5 to 1e-7 mm, Bz -0.3158040 T at 30 degrees), and at 1e-4 T every
// point is right and none is told. Magnetised along y, the side face y = 5 and its image's meet
// at the plate with charges of opposite sign, and the field on that edge line grows without
// bound: its point is told at every accuracy.
TEST_F(SidePlane, APlateOnAFaceCancelsItsChargeOrEndsItOnAnEdgeThatIsTold) {
  const auto bar = [](int nDirection, int nPoles) {
    return Put([nDirection, nPoles] {
      auto* m = new CLinSys;
      m->m_dLengthX = 30, m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr;
      m->m_nPoles = nPoles, m->m_nDirection = nDirection;
      m->m_bPlateTop = 1, m->m_dPlateDistance = 0;
      return m;
    });
  };
  // The poles along x, each with its image: along z one block of twice the height.
  const auto withImages = [](int nPoles, int axis) {
    std::vector<Block> blocks;
    for (int k = 0; k < nPoles; ++k) {
      const double lo = -15 + 30.0 * k / nPoles, hi = -15 + 30.0 * (k + 1) / nPoles;
      const double s = k % 2 ? -kBr : kBr;
      if (axis == 2) {
        blocks.push_back({{lo, -5, -3}, {hi, 5, 9}, {0, 0, s}});
      } else {
        blocks.push_back({{lo, -5, -3}, {hi, 5, 3}, {0, s, 0}});
        blocks.push_back({{lo, -5, 3}, {hi, 5, 9}, {0, -s, 0}});
      }
    }
    return BlocksField(blocks);
  };
  NamedPath circle = CartesianCircle("circle r 10 in the plate's plane z = 3, 24 steps", 10, 3);
  circle.path.nIntervals = 24;
  ExpectRightOrTold(
      {{"5 multipolar cuboid, 1 pole along z", 1, bar(3, 1), withImages(1, 2), {circle}},
       {"5 multipolar cuboid, 3 poles along z", 3, bar(3, 3), withImages(3, 2), {circle}}});
  // Along y: a line in the plate's plane from the edge line out across the air.
  const NamedPath fromTheEdge =
      Line("along y from the edge y = 5 in the plate's plane", {8, 5, 3}, {8, 9, 3}, 8, 0);
  const Case c{"5 multipolar cuboid, 1 pole along y", 1, bar(2, 1), withImages(1, 1), {}};
  const auto first = [](long i) { return i == 0; };
  EXPECT_EQ(
      c.check(*this, c.reference, fromTheEdge.path, PathChecks{{1e-4, 1e-6, 1e-8}, 2.0, first}),
      std::vector<long>(3, 1));
}

}  // namespace side_plane
