// The path geometry of the compute skeleton: the radius and box guards of the field points,
// where the straight path places its points (near the limits of the numbers too), a point's
// plan, and the rings' walls and sheets from where their poles meet. The evaluator of the
// plans: GuardEvaluationTest.cpp; every type's path on walls, edges and corners:
// EdgePathTest.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "magnets/common/PathComputation.h"
#include "magnets/common/PathGeometry.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "support/SkeletonTest.h"
#include "support/TestMath.h"

// ---- guards -------------------------------------------------------------------------------------

TEST(PointGuards, ARadiusOnAWallMovesOffItToItsSideAndOneOnNoWallStays) {
  // The ring Ri 5, Ro 10 mm between z = -4 and 4, and a pole's outer wall from 0 to 90 degrees.
  const double g = kWallGuard;
  const std::vector<GuardWall> ring = RingGuardWalls(5, 10, 8);
  const std::vector<GuardWall> pole = {{10, -4, 4, false, 0, kPi / 2}};
  struct Case {
    const char* name;
    RadiusGuard guard;
    double r, z, phi;
    std::vector<GuardWall> walls;
    double want;
    bool bShort = false;
  };
  const Case cases[] = {
      {"none keeps a radius on the wall", RadiusGuard::kNone, 10, 0, 0, ring, 10},
      {"exactly on the outer wall: outwards", RadiusGuard::kEachWall, 10, 0, 0, ring, 10 + g},
      {"just outside the outer wall: outwards", RadiusGuard::kEachWall, 10 + 0.5 * g, 0, 0, ring,
       10 + 1.5 * g},
      {"just inside the outer wall: inwards, in the material", RadiusGuard::kEachWall, 10 - 0.4 * g,
       0, 0, ring, 10 - 1.4 * g},
      {"just inside the bore: towards the axis", RadiusGuard::kOneShift, 5 - 0.4 * g, 0, 0, ring,
       5 - 1.4 * g},
      {"off both walls", RadiusGuard::kEachWall, 10 - 2 * g, 0, 0, ring, 10 - 2 * g},
      {"at the wall's radius beyond the top face", RadiusGuard::kEachWall, 10, 4 + 2 * g, 0, ring,
       10},
      {"at the wall's radius 0.5 mm below the bottom face", RadiusGuard::kOneShift, 5, -4.5, 0,
       ring, 5},
      {"on the top edge, within the guard of the face's plane", RadiusGuard::kEachWall, 10,
       4 + 0.5 * g, 0, ring, 10 + g},
      {"on the axis of a solid ring between its faces", RadiusGuard::kEachWall, 0, 3, 0,
       RingGuardWalls(0, 10, 8), g},
      {"on the axis of a solid ring beyond its faces", RadiusGuard::kEachWall, 0, 5, 0,
       RingGuardWalls(0, 10, 8), 0},
      {"on a pole's wall", RadiusGuard::kEachWall, 10, 0, 0.3, pole, 10 + g},
      {"a turn on", RadiusGuard::kEachWall, 10, 0, 0.3 + 2 * kPi, pole, 10 + g},
      {"in the gap beside the pole", RadiusGuard::kEachWall, 10, 0, 2, pole, 10},
      {"beside the pole's end within the guard", RadiusGuard::kEachWall, 10, 0,
       kPi / 2 + 0.5 * g / 10, pole, 10 + g},
      {"beside the pole's start within the guard", RadiusGuard::kEachWall, 10, 0, -0.5 * g / 10,
       pole, 10 + g},
      {"beside the pole's end beyond the guard", RadiusGuard::kEachWall, 10, 0,
       kPi / 2 + 2 * g / 10, pole, 10},
      // The first wall moves r onto the second, which moves it back.
      // clang-format off
      {"each wall in turn", RadiusGuard::kEachWall, 10 + 0.5 * g, 0, 0,
       {{10, -4, 4}, {10 + 1.8 * g, -4, 4}}, 10 + 0.5 * g},
      {"one shift", RadiusGuard::kOneShift, 10 + 0.5 * g, 0, 0,
       {{10, -4, 4}, {10 + 1.8 * g, -4, 4}}, 10 + 1.5 * g},
      {"a negative distance counts by its magnitude", RadiusGuard::kEachWall, -10, 0, 0, ring,
       -10 - g},
      // Inside a wall thinner than twice the guard the move would leave the material or cross
      // clang-format on
      // the other wall: the point stays, and within a billionth of a wall's radius of it (on it
      // too) it is taken that far off it to its side and counted.
      // clang-format off
      {"between walls 1.2 guards apart, each wall in turn", RadiusGuard::kEachWall, 10 - 0.9 * g,
       0, 0, {{10 - 1.2 * g, -4, 4}, {10, -4, 4}}, 10 - 0.9 * g},
      {"between walls 1.2 guards apart, one shift", RadiusGuard::kOneShift, 10 - 0.9 * g, 0, 0,
       {{10 - 1.2 * g, -4, 4}, {10, -4, 4}}, 10 - 0.9 * g},
      {"in the middle of a wall of half a guard", RadiusGuard::kEachWall, 5 + 0.25 * g, 0, 0,
       RingGuardWalls(5, 5 + 0.5 * g, 8), 5 + 0.25 * g},
      {"on the inner wall of a wall of half a guard", RadiusGuard::kOneShift, 5, 0, 0,
       RingGuardWalls(5, 5 + 0.5 * g, 8), 5 + 5e-9, true},
      {"next to the outer wall of a wall of half a guard", RadiusGuard::kEachWall,
       5 + 0.5 * g - 1e-12, 0, 0, RingGuardWalls(5, 5 + 0.5 * g, 8),
       (5 + 0.5 * g) * (1 - 1e-9), true},
      {"in a wall of 2.1 guards, moved within it", RadiusGuard::kOneShift, 5 + 0.4 * g, 0, 0,
       RingGuardWalls(5, 5 + 2.1 * g, 8), 5 + 1.4 * g},
      // A bore leaving half a guard of wall, the outer wall tested first: on the bore's wall the
      // clang-format on
      // outer wall's move would take the point into the bore, against its side; below the bore
      // the same radius moves.
      // clang-format off
      {"on a bore's wall half a guard inside the outer wall", RadiusGuard::kOneShift, 10 - 0.5 * g,
       2, 0, {{10, -4, 4}, {10 - 0.5 * g, 0, 4}}, (10 - 0.5 * g) * (1 + 1e-9), true},
      {"at that radius below the bore", RadiusGuard::kOneShift, 10 - 0.5 * g, -2, 0,
       {{10, -4, 4}, {10 - 0.5 * g, 0, 4}}, 10 - 1.5 * g},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    bool bShort = false;
    EXPECT_DOUBLE_EQ(GuardRadius(k.guard, k.r, k.z, k.phi, k.walls, &bShort), k.want);
    EXPECT_EQ(bShort, k.bShort);
  }
}

TEST(PointGuards, BoxMovesPointsOffBlockEdgesToTheirSide) {
  // A block's edge lines and corners: the coordinates on its planes move off them to their
  // side (exactly on a plane: up the axis); a point on a face, in a face's plane beside the
  // block or on an edge line's extension stays.
  BoxGuard edges;
  edges.blocks.push_back({{-6, -3, -2}, {6, 3, 2}});
  struct Case {
    const char* name;
    double p[3], want[3];
  };
  const double g = kWallGuard, d = 4e-7;
  const Case cases[] = {
      {"on an edge", {1, 3, 2}, {1, 3 + g, 2 + g}},
      {"beside an edge, outside", {1, 3 + d, 2 + d}, {1, 3 + d + g, 2 + d + g}},
      {"beside an edge, inside", {1, 3 - d, 2 - d}, {1, 3 - d - g, 2 - d - g}},
      {"on one face's plane, inside the other", {1, 3, 2 - d}, {1, 3 + g, 2 - d - g}},
      {"on a corner", {-6, -3, 2}, {-6 + g, -3 + g, 2 + g}},
      {"beside a corner, outside", {-6 - d, -3 - d, -2 - d}, {-6 - d - g, -3 - d - g, -2 - d - g}},
      {"beside a corner, inside", {6 - d, -3 + d, 2 - d}, {6 - d - g, -3 + d + g, 2 - d - g}},
      {"on a face", {1, 1, 2}, {1, 1, 2}},
      {"in a face's plane beside the block", {1, 5, 2}, {1, 5, 2}},
      {"on an edge line beyond the corner", {8, 3, 2}, {8, 3, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    double p[3] = {k.p[0], k.p[1], k.p[2]};
    const bool bMoved = k.p[0] != k.want[0] || k.p[1] != k.want[1] || k.p[2] != k.want[2];
    EXPECT_EQ(GuardBox(edges, p[0], p[1], p[2]), bMoved ? BoxGuarded::kMoved : BoxGuarded::kStays);
    for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(p[a], k.want[a]) << a;
  }
  double x = 1, y = 1, z = 2;
  EXPECT_EQ(GuardBox(BoxGuard{}, x, y, z), BoxGuarded::kStays);
}

TEST(PointGuards, BoxHoldsAPointItsMoveWouldTakeAcrossABlock) {
  // Blocks along x below z = 0 (y -3..3, z -2..0); a point over their top face, or beside their
  // side face y = -3, within the guard of planes of a block thinner than twice the guard or of
  // two blocks closer than that: the move that would reach or pass a block's plane, or leave
  // two planes within the guard of the point, leaves the point where it is; one within a block,
  // or off a plane it lies exactly on up the axis, is made as beside any block. A point held
  // exactly on an edge line or a corner of a block (of one, or of two meeting there) where a
  // charged face of it meets is held there to be counted; one held beside it, on a face or an
  // edge line's extension, or on an edge line where no face meeting there carries charge (the
  // field finite there) is held to be computed where it is.
  const double g = kWallGuard, d = 4e-7;
  // The blocks charged on every face, or on those normal to one axis.
  const auto along = [](std::vector<std::pair<double, double>> xs, int nCharged = -1) {
    BoxGuard box;
    for (const auto& [lo, hi] : xs) {
      GuardBlock b{{lo, -3, -2}, {hi, 3, 0}, {1, 1, 1}};
      if (nCharged >= 0)
        for (int a = 0; a < 3; ++a) b.charge[a] = a == nCharged ? 1.2 : 0.0;
      box.blocks.push_back(b);
    }
    return box;
  };
  // Two blocks meeting at x = 0 under a third across a gap of half a guard above them.
  BoxGuard under = along({{-6, 0}, {0, 6}});
  under.blocks.push_back({{-6, -3, 0.5 * g}, {6, 3, 2}, {1, 1, 1}});
  // The same charged on the faces normal to y, the first of them on none, the second on those
  // normal to x.
  BoxGuard underY = along({{-6, 0}, {0, 6}}, 1);
  underY.blocks.push_back({{-6, -3, 0.5 * g}, {6, 3, 2}, {0, 1.2, 0}});
  BoxGuard underX = underY;
  underX.blocks[0].charge[1] = 0, underX.blocks[1].charge[0] = 1.2, underX.blocks[1].charge[1] = 0;
  struct Case {
    const char* name;
    BoxGuard box;
    double p[3], want[3];
    bool bOnEdge = false;  // held on an edge line
  };
  // clang-format off
  const Case cases[] = {
      {"over a block of half a guard", along({{0, 0.5 * g}}), {0.2 * g, 1, d}, {0.2 * g, 1, d}},
      {"over a block of half a guard, on its plane", along({{0, 0.5 * g}}), {0, 1, d}, {0, 1, d}},
      {"beside a block of half a guard, on its plane", along({{0, 0.5 * g}}), {0, -3 - d, -1},
       {0, -3 - d, -1}},
      {"over a block of a guard, on its plane", along({{0, g}}), {0, 1, d}, {0, 1, d}},
      {"over a block of 1.5 guards, moved within it", along({{0, 1.5 * g}}), {0.2 * g, 1, d},
       {1.2 * g, 1, d + g}},
      {"over a block of 1.5 guards, moved past its other plane", along({{0, 1.5 * g}}),
       {0.9 * g, 1, d}, {0.9 * g, 1, d}},
      {"over a block of half a guard, outside it within the guard of both its planes",
       along({{0, 0.5 * g}}), {-d, 1, d}, {-d, 1, d}},
      {"over a block of half a guard, outside the guard of its far plane",
       along({{0, 0.5 * g}}), {-0.6 * g, 1, d}, {-1.6 * g, 1, d + g}},
      {"over a block of half a guard between two", along({{-6, 0}, {0, 0.5 * g}, {0.5 * g, 6}}),
       {0.2 * g, 1, d}, {0.2 * g, 1, d}},
      {"in a gap of half a guard", along({{-6, -0.25 * g}, {0.25 * g, 6}}), {0, -3 + d, -1},
       {0, -3 + d, -1}},
      {"on the plane where two blocks meet", along({{-6, 0}, {0, 6}}), {0, 1, d},
       {g, 1, d + g}},
      {"on the edge line of a block of half a guard", along({{0, 0.5 * g}}), {0, 1, 0},
       {0, 1, 0}, true},
      {"on its other edge line", along({{0, 0.5 * g}}), {0.5 * g, 1, 0}, {0.5 * g, 1, 0}, true},
      {"on the edge line of a pole of 1e-12 mm between two",
       along({{-6, 0}, {0, 1e-12}, {1e-12, 6}}), {0, 1, 0}, {0, 1, 0}, true},
      {"on an edge line beside a gap of half a guard", along({{-6, -0.25 * g}, {0.25 * g, 6}}),
       {-0.25 * g, -3, -1}, {-0.25 * g, -3, -1}, true},
      {"on a corner beside a gap of half a guard", along({{-6, -0.25 * g}, {0.25 * g, 6}}),
       {-0.25 * g, -3, 0}, {-0.25 * g, -3, 0}, true},
      {"on the edge line's extension beyond the corner, beside the gap",
       along({{-6, -0.25 * g}, {0.25 * g, 6}}), {-0.25 * g, -3, 0.5 * d},
       {-0.25 * g, -3, 0.5 * d}},
      {"on the edge line of two blocks meeting under a gap", under, {0, 1, 0}, {0, 1, 0}, true},
      {"beside that edge line, on their top faces", under, {0.5 * d, 1, 0}, {0.5 * d, 1, 0}},
      {"on the edge line of a pole of 1e-12 mm charged across the line, on neither face",
       along({{-6, 0}, {0, 1e-12}, {1e-12, 6}}, 1), {0, 1, 0}, {0, 1, 0}},
      {"on its other edge line", along({{-6, 0}, {0, 1e-12}, {1e-12, 6}}, 1), {1e-12, 1, 0},
       {1e-12, 1, 0}},
      {"on that edge line where it meets the charged face: its corner",
       along({{-6, 0}, {0, 1e-12}, {1e-12, 6}}, 1), {0, -3, 0}, {0, -3, 0}, true},
      {"on the edge line of that pole charged on its top face",
       along({{-6, 0}, {0, 1e-12}, {1e-12, 6}}, 2), {0, 1, 0}, {0, 1, 0}, true},
      {"on the edge line of a block of half a guard charged on its end faces",
       along({{0, 0.5 * g}}, 0), {0, 1, 0}, {0, 1, 0}, true},
      {"on the edge line of two blocks meeting under a gap, charged across it", underY,
       {0, 1, 0}, {0, 1, 0}},
      {"the same, one of them charged on the faces meeting there", underX, {0, 1, 0}, {0, 1, 0},
       true},
      {"on an edge line beside a gap of half a guard, charged along it",
       along({{-6, -0.25 * g}, {0.25 * g, 6}}, 2), {-0.25 * g, -3, -1}, {-0.25 * g, -3, -1}},
      {"on a corner beside that gap", along({{-6, -0.25 * g}, {0.25 * g, 6}}, 2),
       {-0.25 * g, -3, 0}, {-0.25 * g, -3, 0}, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    double p[3] = {k.p[0], k.p[1], k.p[2]};
    const bool bMoved = k.p[0] != k.want[0] || k.p[1] != k.want[1] || k.p[2] != k.want[2];
    EXPECT_EQ(GuardBox(k.box, p[0], p[1], p[2]), bMoved      ? BoxGuarded::kMoved
                                                 : k.bOnEdge ? BoxGuarded::kHeldOnEdge
                                                             : BoxGuarded::kHeld);
    for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(p[a], k.want[a]) << a;
  }
}

TEST(PointGuards, TheStraightPathPlacesEachPointWhereItLiesAndTheBoxGuardsMoveWhereItTakesIt) {
  // The line along y at x = -1e-17, z = 0.5 from y -3 to 3 in 6 intervals by the kit's blocks
  // -5..0 and 0..5 x -3..3 x -2..2 meeting at x = 0 (a point there within 1e-16 of its distance
  // from the axis of their plane), and a pole 1e-12 mm wide at x = -1e-12: each point is
  // placed exactly where it lies (its r and phi a few roundings off), one on an edge line moved
  // off it by the guard's step and placed there, one the guard holds by the thin pole kept at
  // its place; a ring's wall guard moves a point's distance from the axis, which leaves it no
  // longer placed; the circle's points are laid out by their distance and angle, and their
  // place is (r cos phi, r sin phi).
  const double g = kWallGuard, x0 = -1e-17;
  PathGuards blocks{RadiusGuard::kNone, {}, {}, {}};
  blocks.box.blocks = {{{-5, -3, -2}, {0, 3, 2}, {1.2, 0, 0}}, {{0, -3, -2}, {5, 3, 2}, {1, 0, 0}}};
  const std::vector<GuardPlan> line = StraightPathPlans(6, {x0, -3, 0.5}, {x0, 3, 0.5}, blocks);
  ASSERT_EQ(line.size(), 7u);
  for (std::size_t i = 0; i < line.size(); ++i) {
    SCOPED_TRACE(i);
    const GuardPlan& plan = line[i];
    const double y = -3 + 6 * (static_cast<double>(i) / 6);
    EXPECT_TRUE(plan.entered.bPlaced);
    EXPECT_EQ(plan.entered.x, x0);
    EXPECT_EQ(plan.entered.y, y);
    EXPECT_EQ(plan.entered.r, std::hypot(x0, y));
    EXPECT_EQ(plan.entered.phi, std::atan2(y, x0));
    double place[3];
    PlaceOf(plan.moved, place);
    // The ends lie on the edge lines x = 0, y = -+3: moved off both planes by the guard's step
    // (off x = 0 to the side of the point, off y = -+3, which they lie on exactly, up the
    // axis), placed there.
    const bool bEnd = i == 0 || i == 6;
    EXPECT_EQ(plan.rule, bEnd ? GuardRule::kMove : GuardRule::kAtPoint);
    EXPECT_EQ(place[0], bEnd ? x0 - g : x0);
    EXPECT_EQ(place[1], bEnd ? y + g : y);
    EXPECT_EQ(place[2], 0.5);
    EXPECT_EQ(plan.moved.r, std::hypot(place[0], place[1]));
  }
  // A point by a pole 1e-12 mm wide on the edge line x = -1e-12, y = 3 of its charged faces
  // normal to x: held where it lies, placed, and computed there.
  PathGuards thin = blocks;
  thin.box.blocks.push_back({{-1e-12, -3, 2.5}, {0, 3, 3}, {1, 0, 0}});
  const GuardPlan held = StraightPathPlans(0, {-5e-13, 3 + 1e-10, 2.5}, {0, 0, 0}, thin)[0];
  EXPECT_EQ(held.rule, GuardRule::kHeld);
  EXPECT_FALSE(held.bShort);
  EXPECT_EQ(held.moved, held.entered);
  EXPECT_TRUE(held.moved.bPlaced);
  EXPECT_EQ(held.moved.x, -5e-13);
  EXPECT_EQ(held.moved.y, 3 + 1e-10);
  // A point on a ring's outer wall: moved off it along its distance from the axis, no longer
  // placed (its value comes by r and phi); the point as laid out stays placed.
  PathGuards ring{RadiusGuard::kEachWall, RingGuardWalls(5, 10, 8), {}, {}};
  const GuardPlan wall = StraightPathPlans(0, {6, 8, 1}, {0, 0, 0}, ring)[0];
  EXPECT_EQ(wall.rule, GuardRule::kMove);
  EXPECT_TRUE(wall.entered.bPlaced);
  EXPECT_FALSE(wall.moved.bPlaced);
  EXPECT_EQ(wall.moved.r, 10 + g);
  // The circle's points.
  const GuardPlan circle = PlanGuard(blocks, {7, 0.3, 0.5});
  EXPECT_FALSE(circle.moved.bPlaced);
  double place[3];
  PlaceOf(circle.moved, place);
  EXPECT_EQ(place[0], 7 * std::cos(0.3));
  EXPECT_EQ(place[1], 7 * std::sin(0.3));
}

namespace {

// The circle's point at r, phi, z as the rule states it over every block's plane in turn: its
// place (PlaceOf) laid on the nearest plane of a block normal to x or y within kOnSheetRounding
// r (|phi| + 1) of it, then the box guard.
struct RuledPoint {
  bool bLaid = false;
  double laid[3] = {0, 0, 0};
  BoxGuarded box = BoxGuarded::kStays;
  double moved[3] = {0, 0, 0};
};
RuledPoint ByEveryPlane(const BoxGuard& box, double r, double phi, double z) {
  RuledPoint p;
  PlaceOf(FieldPoint{r, phi, z}, p.laid);
  const double tol = kOnSheetRounding * std::fabs(r) * (std::fabs(phi) + 1.0);
  double on[2] = {p.laid[0], p.laid[1]};
  for (int a = 0; a < 2; ++a) {
    double nearest = tol;
    for (const GuardBlock& b : box.blocks)
      for (const double plane : {b.lo[a], b.hi[a]})
        if (std::fabs(p.laid[a] - plane) <= nearest)
          nearest = std::fabs(p.laid[a] - plane), on[a] = plane;
    p.bLaid = p.bLaid || on[a] != p.laid[a];
  }
  if (p.bLaid) p.laid[0] = on[0], p.laid[1] = on[1];
  for (int a = 0; a < 3; ++a) p.moved[a] = p.laid[a];
  p.box = GuardBox(box, p.moved[0], p.moved[1], p.moved[2]);
  return p;
}

}  // namespace

TEST(PointGuards, ACirclesPointsAreLaidOnTheBlocksPlanesAndGuardedAsByEveryPlaneInTurn) {
  // The kit's blocks A, x -5..1, and B, x 0..5 (y -+3, z -+2), and C above them, x -1..1,
  // y sqrt 3..2.5, z 2..3, whose edge lines (-+1, sqrt 3) along z the circle of radius 2 meets
  // at 120 and 60 degrees. Circles of 24 steps, each point's plan against the rule over every
  // plane: laid on a plane at an angle other than a quarter turn, beside a plane within the
  // guard but not laid, moved off edge lines where two of its coordinates lie on planes (one of
  // them laid there, or z on the faces' plane), and circles that reach only some of the planes.
  const double kSqrt3 = 1.7320508075688772;
  PathGuards kit{RadiusGuard::kNone, {}, {}, {}};
  kit.box.blocks = {{{-5, -3, -2}, {1, 3, 2}, {1.2, 0, 0}},
                    {{0, -3, -2}, {5, 3, 2}, {1, 0, 0}},
                    {{-1, kSqrt3, 2}, {1, 2.5, 3}, {0, 0, 1}}};
  struct Case {
    const char* name;
    double r, z;
    int nLaid, nMoved;
  };
  const double d = 5e-7;
  const Case cases[] = {
      {"r 2 below C: laid on x = 1 at 60 and 300 degrees, on x = -1 at 120 and 240", 2, -0.47, 4,
       0},
      {"r -2: the same planes at the mirror points", -2, -0.47, 4, 0},
      {"r 2 through C's edge lines (-+1, sqrt 3): laid there and moved off them", 2, 2.5, 4, 2},
      {"r 2 on the faces' plane z = 2: moved off the top edges", 2, 2, 4, 5},
      {"r 1 + 5e-7 on the faces' plane: beside x = 1, moved, not laid", 1 + d, 2, 0, 4},
      {"r 1 - 5e-7 on the faces' plane: beside x = 1 inside, moved, not laid", 1 - d, 2, 0, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<double> angles(25);
    for (std::size_t j = 0; j < angles.size(); ++j)
      angles[j] = 2.0 * kPi / 24.0 * static_cast<double>(j);
    std::vector<GuardPlan> plans;
    CirclePlans(kit, k.r, k.z, angles, angles.size(), plans);
    ASSERT_EQ(plans.size(), angles.size());
    int nLaid = 0, nMoved = 0;
    for (std::size_t j = 0; j < plans.size(); ++j) {
      SCOPED_TRACE(j);
      const RuledPoint want = ByEveryPlane(kit.box, k.r, angles[j], k.z);
      const GuardPlan& plan = plans[j];
      EXPECT_EQ(plan.entered.bPlaced, want.bLaid);
      double entered[3];
      PlaceOf(plan.entered, entered);
      for (int a = 0; a < 3; ++a) EXPECT_EQ(entered[a], want.laid[a]) << a;
      // A point the box guard moves is taken by the distance and angle of where it moves it.
      const double* m = want.moved;
      if (want.box == BoxGuarded::kMoved)
        EXPECT_EQ(plan.moved, (FieldPoint{std::hypot(m[0], m[1]), std::atan2(m[1], m[0]), m[2]}));
      else
        EXPECT_EQ(plan.moved, plan.entered);
      EXPECT_EQ(plan.rule, want.box == BoxGuarded::kMoved  ? GuardRule::kMove
                           : want.box == BoxGuarded::kHeld ? GuardRule::kHeld
                                                           : GuardRule::kAtPoint);
      EXPECT_EQ(plan.bShort, want.box == BoxGuarded::kHeldOnEdge);
      nLaid += want.bLaid ? 1 : 0;
      nMoved += want.box == BoxGuarded::kMoved ? 1 : 0;
    }
    EXPECT_EQ(nLaid, k.nLaid);
    EXPECT_EQ(nMoved, k.nMoved);
  }
}

TEST(PointGuards, EdgeDistanceIsToTheNearestEndSeamOrOtherWall) {
  // The ring Ri 5, Ro 10 between z = -4 and 4, a pole's outer wall from 0 to 90 degrees and a
  // whole turn at radius 10 whose charge jumps at every quarter turn.
  const std::vector<GuardWall> ring = RingGuardWalls(5, 10, 8);
  const std::vector<GuardWall> pole = {{10, -4, 4, false, 0, kPi / 2}};
  GuardWall seamed{10, -4, 4};
  seamed.dSeamPitch = kPi / 2;
  struct Case {
    const char* name;
    std::vector<GuardWall> walls;
    double r, z, phi, want;
  };
  const Case cases[] = {
      {"mid-height: the ends 4 away", ring, 10, 0, 1, 4},
      {"near the top end", ring, 10, 3.9, 1, 0.1},
      {"beyond the faces", ring, 10, 5, 1, 1},
      {"inside the material: the other wall", ring, 10 - 1e-7, 0, 1, 4},
      {"a thin ring: the other wall nearer than the ends", RingGuardWalls(9.5, 10, 8), 10, 0, 1,
       0.5},
      {"beside a pole's end", pole, 10, 0, 0.01, 20 * std::sin(0.005)},
      {"near a seam", {seamed}, 10, 0, kPi / 2 + 0.001, 20 * std::sin(0.0005)},
      {"on a seam, the radius negative", {seamed}, -10, 0, 0, 0},
      {"no walls", {}, 10, 0, 1, std::numeric_limits<double>::infinity()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const double rho = GuardEdgeDistance(k.walls, k.r, k.z, k.phi);
    if (std::isinf(k.want))
      EXPECT_EQ(rho, k.want);
    else
      EXPECT_NEAR(rho, k.want, 1e-12);
  }
}

TEST(PointGuards, APointsPlanNamesWhereItIsTakenByWhichRuleAndWhetherItIsCounted) {
  // The ring Ri 5, Ro 10 between z = -4 and 4 with its sheets at 0 and 90 degrees (the side's
  // rule), moved each wall in turn, and a block's edge x = 0, z = 4 beside it.
  const double g = kWallGuard, s = 1e-9 * 10;
  // clang-format off
  PathGuards ring{RadiusGuard::kEachWall, RingGuardWalls(5, 10, 8), {},
                  RingSheets(5, 10, 8, {4, kPi / 2, true, false})};
  // clang-format on
  PathGuards thin{RadiusGuard::kEachWall, RingGuardWalls(10 - 0.5 * g, 10, 8), {}, {}};
  PathGuards block{RadiusGuard::kNone, {}, {{{{-5, -20, -4}, {0, 20, 4}, {0, 0, 1}}}}, {}};
  // Two blocks 1e-9 mm apart across y = 0, magnetised along z, the corner x = 10, y = 0, z = 4
  // of the lower one and its edge line x = 10, y = 0 along z, where no charged face meets.
  PathGuards gap{RadiusGuard::kNone, {}, {{{{-5, -20, -4}, {10, 0, 4}, {0, 0, 1}}}}, {}};
  gap.box.blocks.push_back({{-5, 1e-9, -4}, {10, 20, 4}, {0, 0, 1}});
  struct Case {
    const char* name;
    const PathGuards& guards;
    FieldPoint p0;
    GuardRule rule;
    FieldPoint moved;
    double dEdgeDistance;  // for kMove and the sheet rules
    bool bShort;
  };
  // clang-format off
  const Case cases[] = {
      {"in the material: where it is", ring, {7, 0.3, 1}, GuardRule::kAtPoint, {7, 0.3, 1}, 0,
       false},
      {"on the outer wall: moved, its ends 3 away", ring, {10, 0.3, 1}, GuardRule::kMove,
       {10 + g, 0.3, 1}, 3, false},
      {"on the sheet at 90 degrees: the side's rule, the inner wall 2 away", ring,
       {7, kPi / 2, 1}, GuardRule::kSheetSide, {7, kPi / 2, 1}, 2, false},
      {"on the sheet at 0 and the outer wall: moved too, counted", ring, {10 - 0.5 * g, 0, 1},
       GuardRule::kSheetSide, {10 - 1.5 * g, 0, 1}, 1.5 * g, true},
      {"inside a wall of half a guard, next to its outer side: held and counted", thin,
       {10 - 1e-12, 0.3, 1}, GuardRule::kAtPoint, {10 * (1 - 1e-9), 0.3, 1}, 0, true},
      {"on the block's edge: moved, the edge there", block, {10, kPi / 2, 4}, GuardRule::kMove,
       {std::hypot(10, g), std::atan2(10, 10 * std::cos(kPi / 2) + g), 4 + g}, 0, false},
      {"on a block's corner by a gap of 1e-9 mm: held there and counted", gap, {10, 0, 4},
       GuardRule::kAtPoint, {10, 0, 4}, 0, true},
      {"on its edge line of uncharged faces: held there, computed, its place exact", gap,
       {10, 0, 1}, GuardRule::kHeld, {10, 0, 1}, 0, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const GuardPlan plan = PlanGuard(k.guards, k.p0);
    EXPECT_EQ(plan.rule, k.rule);
    EXPECT_EQ(plan.entered, k.p0);
    EXPECT_NEAR(plan.moved.r, k.moved.r, 1e-13);
    EXPECT_NEAR(plan.moved.phi, k.moved.phi, 1e-15);
    EXPECT_NEAR(plan.moved.z, k.moved.z, 1e-15);
    EXPECT_EQ(plan.bShort, k.bShort);
    if (k.rule != GuardRule::kAtPoint && k.rule != GuardRule::kHeld) {
      EXPECT_NEAR(plan.dEdgeDistance, k.dEdgeDistance, 1e-12);
    }
    // The circle's points are laid out by their distance from the axis and angle.
    EXPECT_FALSE(plan.entered.bPlaced);
    EXPECT_EQ(plan.nPoints, k.rule == GuardRule::kSheetSide ? 3 : 0);
    if (plan.nPoints > 0) {
      EXPECT_EQ(plan.dStep, s);
      EXPECT_EQ(plan.points[0].z, k.moved.z);
    }
  }
}

// The rings whose poles or segments meet state where once; their walls' seams and their sheets
// both come from it, on both paths: nBoundaries of them, a sheet of the mean rule at each
// boundary where bSheets.
template <class Magnet>
void ExpectPoleBoundaries(const CQuelix2EDoc& doc, Magnet* m, int nBoundaries, bool bSheets) {
  std::unique_ptr<Magnet> owned(m);
  m->m_dInnerRadius = 5, m->m_dOuterRadius = 10, m->m_dHeight = 8;
  const double pitch = nBoundaries > 0 ? 2 * kPi / nBoundaries : 0.0;
  for (const PathGuards& guards : {m->CircularJob(doc).guards, m->StraightJob(doc).guards}) {
    ASSERT_EQ(guards.walls.size(), 2u);
    for (const GuardWall& wall : guards.walls) EXPECT_DOUBLE_EQ(wall.dSeamPitch, pitch);
    ASSERT_EQ(guards.sheets.size(), bSheets ? static_cast<std::size_t>(nBoundaries) : 0u);
    for (std::size_t i = 0; i < guards.sheets.size(); ++i) {
      const GuardSheet& sheet = guards.sheets[i];
      EXPECT_DOUBLE_EQ(sheet.dAngle, static_cast<double>(i) * pitch);
      EXPECT_TRUE(sheet.bMean);
      EXPECT_EQ(sheet.r0, 5.0);
      EXPECT_EQ(sheet.r1, 10.0);
      EXPECT_EQ(sheet.zHi, 4.0);
    }
  }
}

TEST_F(Skeleton, PoleBoundariesGiveTheWallsSeamsAndTheSheets) {
  const auto poles = [](auto* m, int p) {
    m->m_nPoles = p;
    return m;
  };
  {
    SCOPED_TRACE("2, four poles: seams, no sheets");
    ExpectPoleBoundaries(doc, poles(new CMuZyl, 4), 4, false);
  }
  {
    SCOPED_TRACE("8, four poles");
    ExpectPoleBoundaries(doc, poles(new CRadZyl, 4), 4, true);
  }
  {
    SCOPED_TRACE("8, one pole: none");
    ExpectPoleBoundaries(doc, poles(new CRadZyl, 1), 0, false);
  }
  for (const bool bSegmented : {true, false}) {
    SCOPED_TRACE(bSegmented ? "9 of three segments per pole" : "9 continuous: none");
    CHalbach* m = poles(new CHalbach, 4);
    m->m_bSegmented = bSegmented ? 1 : 0, m->m_dSegmentsPerPole = 3;
    ExpectPoleBoundaries(doc, m, bSegmented ? 12 : 0, bSegmented);
  }
}

TEST(StraightPath, LengthOfPathsNearTheLimitsOfTheNumbers) {
  struct Path {
    double m_dStartX, m_dStartY, m_dStartZ, m_dEndX, m_dEndY, m_dEndZ;
  };
  EXPECT_EQ(StraightPathLength(Path{1, 2, 3, 4, 6, 15}), 13.0);
  EXPECT_EQ(StraightPathLength(Path{-1e200, 0, 0, 1e200, 0, 0}), 2e200);  // squares overflow
  EXPECT_DOUBLE_EQ(StraightPathLength(Path{0, 0, 0, 3e-200, 4e-200, 0}), 5e-200);  // underflow
  // The points' distances from the axis too.
  StraightPathJob job;
  job.nIntervals = 2;
  job.dStart[0] = -3e200, job.dStart[1] = 4e200;
  job.dEnd[0] = 3e200, job.dEnd[1] = 4e200;
  const std::vector<GuardPlan> points = StraightPathPlans(job);
  EXPECT_DOUBLE_EQ(points[0].moved.r, 5e200);
  EXPECT_DOUBLE_EQ(points[1].moved.r, 4e200);
}
