// The path geometry of the compute skeleton: the radius and box guards of the field points,
// the straight path's points (near the limits of the numbers too), and every type's path on
// walls, edge lines and corners of its body giving finite numbers only, on the cuboids the
// field just off the edge by an independent closed form.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/common/GuardEvaluation.h"
#include "magnets/common/PathComputation.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/machine2d/MachineInput.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "numerics/PointBudget.h"
#include "platform/CRecordingDC.h"
#include "support/CylinderTestSupport.h"
#include "support/DocumentTestSupport.h"
#include "support/MachineTestSupport.h"
#include "support/MagnetPageBench.h"
#include "support/NonFiniteText.h"
#include "support/RegisteredTypes.h"
#include "support/ScriptedUi.h"
#include "support/SectorReference.h"
#include "support/SegmentTestSupport.h"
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
      {"just inside the outer wall: inwards, in the material", RadiusGuard::kEachWall,
       10 - 0.4 * g, 0, 0, ring, 10 - 1.4 * g},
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
      {"each wall in turn", RadiusGuard::kEachWall, 10 + 0.5 * g, 0, 0,
       {{10, -4, 4}, {10 + 1.8 * g, -4, 4}}, 10 + 0.5 * g},
      {"one shift", RadiusGuard::kOneShift, 10 + 0.5 * g, 0, 0,
       {{10, -4, 4}, {10 + 1.8 * g, -4, 4}}, 10 + 1.5 * g},
      {"a negative distance counts by its magnitude", RadiusGuard::kEachWall, -10, 0, 0, ring,
       -10 - g},
      // Inside a wall thinner than twice the guard the move would leave the material or cross
      // the other wall: the point stays, and within a billionth of a wall's radius of it (on it
      // too) it is taken that far off it to its side and counted.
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
      // outer wall's move would take the point into the bore, against its side; below the bore
      // the same radius moves.
      {"on a bore's wall half a guard inside the outer wall", RadiusGuard::kOneShift, 10 - 0.5 * g,
       2, 0, {{10, -4, 4}, {10 - 0.5 * g, 0, 4}}, (10 - 0.5 * g) * (1 + 1e-9), true},
      {"at that radius below the bore", RadiusGuard::kOneShift, 10 - 0.5 * g, -2, 0,
       {{10, -4, 4}, {10 - 0.5 * g, 0, 4}}, 10 - 1.5 * g},
  };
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
    EXPECT_EQ(GuardBox(edges, p[0], p[1], p[2]),
              bMoved ? BoxGuarded::kMoved : BoxGuarded::kStays);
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

TEST(PointGuards, APlaceFieldTakesAHeldPointAtItsPlaceAndTheLastLinesStepCountsIt) {
  // A body written in the Cartesian frame whose field jumps at the plane x = 0 (every component
  // -1 T + 0.01 z before it, 2 T + 0.1 x + 0.01 z from it on) and gives no number at x = 4: a
  // point the box guard holds (the rule kHeld) at x = -1e-17, y 3, z 1, where its r and phi
  // give a place on the other side of the plane, takes the field where it lies, counted at no
  // accuracy; where the field gives no number the last line of the guard takes the point 1e-6 mm
  // off, across what the guard held it from, and it is counted at every accuracy (a point of
  // the plain rule is checked there instead: this field does not change along the step, it
  // stands). The step goes from the point's place along its angle: where the field gives no
  // number at x = -1e-17, y 2 itself, the point of the plain rule takes the field of its side
  // (through r and phi the step would land 1.2e-16 past the plane, 3 T off); on the axis,
  // where it gives none either, along the angle of the point's frame (a path along y). A point
  // moved off an edge line (the rule kMove) is evaluated as far again between the places,
  // 2 p1 - p0, and brought back to its place along that line.
  const auto field = [](double x, double y, double z) {
    if (x == 4 || (x == -1e-17 && y == 2) || (x == 0 && y == 0)) return std::nan("");
    return x < 0 ? -1.0 + 0.01 * z : 2.0 + 0.1 * x + 0.01 * z;
  };
  std::vector<std::array<double, 3>> places;
  const PlaceField place = [&](const FieldPoint& p, double, double b[3]) {
    double q[3];
    PlaceOf(p, q);
    places.push_back({q[0], q[1], q[2]});
    for (int c = 0; c < 3; ++c) b[c] = field(q[0], q[1], q[2]);
  };
  const double g = kWallGuard;
  struct Case {
    const char* name;
    GuardRule rule;
    FieldPoint entered, moved;
    double accuracy, want;
    bool bShort;
  };
  const FieldPoint before = PlacedPoint(-1e-17, 3, 1, std::atan2(3, -1e-17));
  const FieldPoint at4 = PlacedPoint(4, 3, 1, std::atan2(3, 4));
  const FieldPoint at1 = PlacedPoint(1, 3, 1, std::atan2(3, 1));
  const FieldPoint off1 = PlacedPoint(1 + g, 3, 1 + g, std::atan2(3, 1 + g));
  // The last line's step: 1e-6 mm further from the axis along the point's angle, and up.
  const double stepped = field(4 + 0.8 * g, 3 + 0.6 * g, 1 + g);
  const FieldPoint beside = PlacedPoint(-1e-17, 2, 1, std::atan2(2, -1e-17));
  const FieldPoint onAxis = PlacedPoint(0, 0, 1, std::atan2(1, 0));
  const Case cases[] = {
      {"held beside the plane, at 1e-8 T", GuardRule::kHeld, before, before, 1e-8,
       field(-1e-17, 3, 1), false},
      {"held where no number is, at 1e-4 T", GuardRule::kHeld, at4, at4, 1e-4, stepped, true},
      {"the plain rule where no number is, at 1e-4 T", GuardRule::kAtPoint, at4, at4, 1e-4,
       stepped, false},
      {"the plain rule where no number is beside the plane, at 1e-4 T", GuardRule::kAtPoint,
       beside, beside, 1e-4, -1.0 + 0.01 * (1 + g), false},
      {"the plain rule on the axis, at 1e-4 T", GuardRule::kAtPoint, onAxis, onAxis, 1e-4,
       field(0, g, 1 + g), false},
      {"moved off an edge line, at 1e-8 T", GuardRule::kMove, at1, off1, 1e-8,
       field(1, 3, 1), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<GuardPlan> plans(1);
    plans[0].rule = k.rule;
    plans[0].entered = k.entered;
    plans[0].moved = k.moved;
    plans[0].dEdgeDistance = 1.0;
    const GuardFacts facts{k.accuracy, 1.0, FieldFrame::kCartesian, true};
    const GuardedPoints points = GuardedPointsOf({&plans, &plans, &plans}, place, facts);
    for (const bool bVector : {false, true}) {
      places.clear();
      PointScope scope;
      double b[3];
      if (bVector)
        points.vector(0, b);
      else
        for (int c = 0; c < 3; ++c) b[c] = points.component(c, 0);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(b[c], k.want, 1e-12) << bVector << c;
      EXPECT_EQ(scope.ShortOfAccuracy(), k.bShort) << bVector;
      ASSERT_FALSE(places.empty());
      EXPECT_EQ(places[0][0], k.moved.x);
      EXPECT_EQ(places[0][1], k.moved.y);
      if (k.rule != GuardRule::kMove && !std::isfinite(field(k.moved.x, k.moved.y, 1))) {
        // The last line's step from the point's place along its angle (3 4 5 at x 4, along y
        // at x -1e-17 and on the axis) and up, on the point's side of x = 0; the plain rule
        // checks it as far again (the places of one evaluation: the component passes each take
        // their own).
        const double c = std::cos(k.moved.phi), s = std::sin(k.moved.phi);
        const std::size_t steps = k.rule == GuardRule::kHeld ? 1 : 2;
        ASSERT_GE(places.size(), steps + 1);
        for (std::size_t i = 1; i <= steps; ++i) {
          const double d = static_cast<double>(i) * g;
          EXPECT_NEAR(places[i][0], k.moved.x + d * c, 1e-15 * std::fabs(k.moved.x) + 1e-22);
          EXPECT_NEAR(places[i][1], k.moved.y + d * s, 1e-15 * std::fabs(k.moved.y));
          EXPECT_NEAR(places[i][2], 1 + d, 1e-15);
          EXPECT_EQ(places[i][0] < 0, k.moved.x < 0) << i;
        }
      }
      if (k.rule == GuardRule::kMove) {
        EXPECT_EQ(places[1][0], 2 * k.moved.x - k.entered.x);
        EXPECT_EQ(places[1][1], 3.0);
        EXPECT_EQ(places[1][2], 2 * k.moved.z - k.entered.z);
      }
    }
  }
}

TEST(PointGuards, ASheetsSumIsCheckedAgainstFinerOnesAsFarAsThePromiseOfItsPolesLeaves) {
  // A point exactly on a plane of the mean rule (4 points at S and 2 S to both sides, each at
  // 3/5 of the accuracy), the field K times the accuracy it is asked for off the true one: the
  // sum lies 0.54 K times the accuracy from the one taken again at a tenth of it and 0.594 K
  // from one at a hundredth. The value is promised within 2 p times the accuracy, of which the
  // parabola may cost a half and a sum at q times it 10 q p times it: right within p - 1/2 of
  // the first, or where that fails (and only there is it taken) 1.9 p - 1/2 of the second.
  const std::vector<GuardSheet> sheets = RingSheets(5, 10, 8, {4, kPi / 2, true, true});
  const std::vector<GuardPlan> plans = {PlanSheets(sheets, {7.5, kPi / 2, 1})};
  ASSERT_EQ(plans[0].nPoints, 4);
  const double accuracy = 1e-6;
  struct Row {
    double K;
    int nPoles;
    int nSums;  // the sums taken: at the accuracy, at a tenth, at a hundredth
    bool bShort;
  };
  const Row rows[] = {{0, 1, 2, false},  {2, 1, 3, false},  {3, 1, 3, true},
                      {3, 4, 2, false},  {8, 4, 3, false},  {13, 4, 3, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "K " << row.K << ", " << row.nPoles << " poles");
    int nCalls = 0;
    const ComponentField field = [&](int c, double r, double phi, double z, double asked) {
      ++nCalls;
      const double base = c == 0 ? 0.3 + 0.01 * r : c == 1 ? -0.2 + 0.02 * phi : 0.1 * z;
      return base + row.K * asked;
    };
    const GuardFacts facts{accuracy, 1.0, FieldFrame::kCylindrical, true, row.nPoles};
    const GuardedPoints twice = GuardedPointsOf({&plans, &plans, &plans}, field, {}, facts);
    const GuardedPoints alone = GuardedPointsOf({&plans, &plans, &plans}, field, {}, facts);
    // The radial component sums the tangential one with it (8 evaluations a sum), which its
    // pass keeps: the tangential pass then evaluates nothing, and both give the same bits and
    // count as the tangential component evaluated alone; the axial one 4 a sum.
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE(c);
      nCalls = 0;
      PointScope scope;
      const double value = twice.component(c, 0);
      EXPECT_EQ(nCalls, c == 1 ? 0 : (c == 2 ? 4 : 8) * row.nSums);
      EXPECT_EQ(scope.ShortOfAccuracy(), row.bShort);
      if (c != 1) continue;
      PointScope own;
      EXPECT_EQ(alone.component(1, 0), value);
      EXPECT_EQ(nCalls, 8 * row.nSums);
      EXPECT_EQ(own.ShortOfAccuracy(), row.bShort);
    }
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
  PathGuards ring{RadiusGuard::kEachWall, RingGuardWalls(5, 10, 8), {},
                  RingSheets(5, 10, 8, {4, kPi / 2, true, false})};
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

TEST_F(Skeleton, AValueMovedOffAWallIsTheFieldAtThePointEnteredOrTold) {
  // The circle of 4 intervals on the outer wall (radius 10, z -4 .. 4, one side's field
  // 0.3 + 0.2 (r - 10) + 0.03 (r - 10)^2 T outside) of a magnet of 1 T: the guard evaluates it
  // 1e-6 mm outside. Where the move cannot cost more than half the accuracy its value stands,
  // where the field's bend between the point and 2e-6 mm off is bounded (far from the wall's
  // ends and seams) it is brought back to the wall, and elsewhere it is told: near an end the
  // field may bend by the magnet's 1 T over the square of the distance.
  const double g = kWallGuard;
  const auto outside = [](double r) { return 0.3 + 0.2 * (r - 10) + 0.03 * (r - 10) * (r - 10); };
  struct Case {
    const char* name;
    double accuracy, z;
    double dSeamPitch = 0;
    bool bAxialUnguarded = false;
    double want;  // every component's value
    bool bTold;
  };
  const Case cases[] = {
      {"1e-4 T: the move costs 2e-7 T, the value stands", 1e-4, 0, 0, false, outside(10 + g),
       false},
      {"1e-8 T: brought back to the wall", 1e-8, 0, 0, false, outside(10), false},
      {"1e-6 T, 5e-3 mm from the top end: the move and the bend 2.8e-7 T, it stands", 1e-6,
       4 - 5e-3, 0, false, outside(10 + g), false},
      {"3e-7 T, 5e-3 mm from the top end: the bend 8e-8 T, brought back", 3e-7, 4 - 5e-3, 0,
       false, outside(10), false},
      {"1e-8 T, 5e-3 mm from the top end: the bend may be 8e-8 T, told", 1e-8, 4 - 5e-3, 0,
       false, outside(10 + g), true},
      {"1e-4 T, 2e-6 mm from the top end: the field does not change, it stands", 1e-4, 4 - 2e-6,
       0, false, outside(10 + g), false},
      {"1e-6 T, 2e-6 mm from the top end: it changes, told", 1e-6, 4 - 2e-6, 0, false,
       outside(10 + g), true},
      {"1e-4 T on the seams at every quarter turn: the field does not change", 1e-4, 0, kPi / 2,
       false, outside(10 + g), false},
      {"1e-6 T on the seams: told", 1e-6, 0, kPi / 2, false, outside(10 + g), true},
      {"1e-4 T near the end with the axial component unguarded: told", 1e-4, 4 - 2e-6, 0, true,
       outside(10 + g), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TestMagnet& m = Magnet(5, 0, 1, 1, 1);
    m.m_dRemanence = -1.0;
    doc.m_dAccuracy = k.accuracy;
    RecordingField field([&](int, double r, double, double) { return outside(r); });
    CircularPathJob job;
    job.layout = CircleLayout::kWholeTurn;
    job.nPerPole = 4;
    job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 10;
    job.dHeight = k.z;
    job.guards.radius = RadiusGuard::kOneShift;
    job.guards.walls = RingGuardWalls(5, 10, 8);
    for (GuardWall& wall : job.guards.walls) wall.dSeamPitch = k.dSeamPitch;
    job.bGuarded[2] = !k.bAxialUnguarded;
    const std::size_t nMessages = ui.MessageTexts().size();
    ASSERT_EQ(ComputeCircularPath(m, doc, job, field.Function()), ComputeOutcome::kCompleted);
    for (long j = 0; j <= 4; ++j)
      for (int c = 0; c < (k.bAxialUnguarded ? 2 : 3); ++c)
        EXPECT_NEAR(m.m_aResults[1 + c][j], k.want, 1e-13) << j << " " << c;
    EXPECT_EQ(ui.MessageTexts().size(), nMessages + (k.bTold ? 1 : 0));
    if (k.bTold) {
      EXPECT_EQ(ui.MessageTexts().back(),
                CString("Attention, 5 field values did not reach the requested accuracy !"));
    }
  }
}

TEST_F(Skeleton, PointsNoGuardMovesAreEvaluatedOnceAndTheLastLineOfTheGuardIsChecked) {
  // The line from the axis to r 20 at z 0 in 4 intervals over the ring 5 .. 10 between z -4 and
  // 4: its points at r 5 and 10 are moved off the walls (outwards) and checked 2e-6 mm off them
  // (two evaluations each), the others are evaluated once each, where they are, and keep the
  // field's bits. At 1e-8 T the moved points' values are the field on the walls from outside
  // them (the field rises by 0.2 T/mm more outside the ring).
  const auto field = [](double r) { return 0.1 * std::sqrt(r) + (r > 10 ? 0.2 * (r - 10) : 0.0); };
  TestMagnet& m = Magnet(5, 0, 1, 0, 1);
  m.m_dRemanence = 1.0;
  doc.m_dAccuracy = 1e-8;
  RecordingField recording([&](int, double r, double, double) { return field(r); });
  StraightPathJob line;
  line.nIntervals = 4;
  line.dEnd[0] = 20;
  line.dPathLength = 20;
  line.guards.walls = RingGuardWalls(5, 10, 8);
  ASSERT_EQ(ComputeStraightPath(m, doc, line, recording.Function()), ComputeOutcome::kCompleted);
  EXPECT_EQ(recording.m_nCalls, 3 * (5 + 2));
  for (long i : {0, 3, 4}) EXPECT_EQ(m.m_aResults[1][i], field(5.0 * i)) << i;
  for (long i : {1, 2}) EXPECT_NEAR(m.m_aResults[1][i], field(5.0 * i), 1e-13) << i;
  EXPECT_NE(m.m_aResults[1][2], field(10 + kWallGuard));
  EXPECT_TRUE(ui.MessageTexts().empty());
  // Where the field function gives no number at the point (the last line of the guard takes the
  // point 1e-6 mm off in r and z), the value stands when the field does not change over a
  // second such step, and is told when it does (it does here at 1e-6 T: 2e-7 T per step).
  for (double accuracy : {1e-4, 1e-6}) {
    SCOPED_TRACE(accuracy);
    TestMagnet& t = Magnet(5, 0, 1, 0, 1);
    doc.m_dAccuracy = accuracy;
    const std::size_t nMessages = ui.MessageTexts().size();
    StraightPathJob plain;
    plain.nIntervals = 1;
    plain.dStart[0] = 12, plain.dEnd[0] = 13;
    plain.dPathLength = 1;
    plain.guards.radius = RadiusGuard::kNone;
    const ComponentField nanAt12 = [&](int, double r, double, double, double) {
      return r == 12 ? std::nan("") : field(r);
    };
    ASSERT_EQ(ComputeStraightPath(t, doc, plain, nanAt12), ComputeOutcome::kCompleted);
    EXPECT_EQ(t.m_aResults[1][0], field(12 + kWallGuard));
    EXPECT_EQ(ui.MessageTexts().size(), nMessages + (accuracy < 1e-5 ? 1 : 0));
  }
}

TEST_F(Skeleton, FieldFunctionGetsTheGuardedPointAndTheResultsKeepTheLaidOutAngle) {
  // The circle of radius 10 at the height of the top face of the block -5 <= x <= 0,
  // |y| <= 20, |z| <= 2 crosses its edge x = 0, z = 2 at 90 and 270 degrees; the box guard
  // moves those points by 1e-6 in x and z, the others (beyond the block) stay. A moved point is
  // evaluated once more as far again (2e-6 off), which checks the move (the field is the same
  // there: the value stands).
  TestMagnet& m = Magnet(5, 0, 1, 1, 0);
  RecordingField field([](int c, double, double, double) { return c == 0 ? 1.0 : 0.0; });
  CircularPathJob job;
  job.layout = CircleLayout::kWholeTurn;
  job.frame = FieldFrame::kCartesian;
  job.nPerPole = 4;
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 10;
  job.dHeight = 2;
  job.guards.box.blocks.push_back({{-5, -20, -2}, {0, 20, 2}});
  job.guards.radius = RadiusGuard::kOneShift;  // radii far from these walls stay
  job.guards.walls = {{3, -2, 2}, {5, -2, 2}};
  ASSERT_EQ(ComputeCircularPath(m, doc, job, field.Function()), ComputeOutcome::kCompleted);
  std::set<double> phis;
  for (const FieldCall& k : field.m_calls) {
    EXPECT_NEAR(k.z - 2, std::round((k.z - 2) / kWallGuard) * kWallGuard, 1e-15);
    EXPECT_NEAR(k.r, std::hypot(10.0, k.z - 2), 1e-14);
    phis.insert(k.phi);
  }
  EXPECT_TRUE(phis.count(0.0));
  EXPECT_TRUE(phis.count(kPi));
  EXPECT_TRUE(phis.count(std::atan2(10.0, 10 * std::cos(kPi / 2) + kWallGuard)));
  EXPECT_EQ(phis.size(), 7u);
  EXPECT_TRUE(ui.MessageTexts().empty());
  // Bx = 1 at every point, Cartesian results: the guard did not turn the components.
  for (long j = 0; j <= 4; ++j) EXPECT_EQ(m.m_aResults[1][j], 1.0);

  // On the straight path the guard moves the point that lies on the edge; the angle of the
  // results stays that of the point as laid out.
  StraightPathJob line;
  line.nIntervals = 2;
  line.dStart[0] = -10, line.dStart[1] = 5, line.dStart[2] = 2;
  line.dEnd[0] = 10, line.dEnd[1] = 5, line.dEnd[2] = 2;
  line.guards.box = job.guards.box;
  line.guards.walls = {};
  const std::vector<GuardPlan> points = StraightPathPlans(line);
  EXPECT_EQ(points[1].entered.phi, kPi / 2);  // x = 0 exactly: the y-axis rule
  EXPECT_EQ(points[1].moved.phi, std::atan2(5.0, kWallGuard));
  EXPECT_DOUBLE_EQ(points[1].moved.r, std::hypot(5.0, kWallGuard));
  EXPECT_EQ(points[1].moved.z, 2 + kWallGuard);
  // Placed where the guard moves it.
  EXPECT_EQ(points[1].entered.x, 0.0);
  EXPECT_TRUE(points[1].moved.bPlaced);
  EXPECT_EQ(points[1].moved.x, kWallGuard);
  EXPECT_EQ(points[1].moved.y, 5.0);
  EXPECT_EQ(points[0].moved.phi, points[0].entered.phi);
  EXPECT_EQ(points[2].moved.z, 2.0);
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

// ---- the guard of the field points: paths on walls, edges and corners of every type -----------

namespace {

// The ring Ri 5 (0: solid), Ro 10, h 8 mm, Br 1.2 T of the cylinder families, with the circle
// on its top outer edge (r 10, z 4) and the line in its top face's plane through the axis along
// y (x = 0, y -20 .. 20, z 4): across both walls and both top edges, and for the segments of
// the record example (poles 0..90, 90..120, 200..350 degrees) along the side face at 90 degrees.
template <class Magnet>
Magnet& PutRingOnEdges(CQuelix2EDoc& doc, int nPoles, double dInner) {
  return PutCylinder<Magnet>(
      doc, {.dRemanence = 1.2, .dInnerRadius = dInner, .dOuterRadius = 10, .dHeight = 8,
            .dMeasRadius = 10, .dMeasHeight = 4, .dStartX = 0, .dStartY = -20, .dStartZ = 4,
            .dEndX = 0, .dEndY = 20, .dEndZ = 4, .nPoles = nPoles, .nPoints = 1});
}

template <class Magnet>
void PutSegmentsOnEdges(CQuelix2EDoc& doc) {
  SetSegmentExamplePoles(PutRingOnEdges<Magnet>(doc, 3, 5));
}

// A sensor body R 10, H 8 with a top bore r 3, depth 2: the circle on the top outer edge, the
// line along x in the top face's plane at y = 0 (where the two poles of the axial sensor meet).
template <class Magnet>
void PutSensorOnEdges(CQuelix2EDoc& doc) {
  Magnet& m = PutRingOnEdges<Magnet>(doc, 2, 0);
  m.m_bVol[0] = 1, m.m_dVolRadius[0] = 3, m.m_dVolHeight[0] = 2;
  m.m_dStartX = -20, m.m_dStartY = 0, m.m_dEndX = 20, m.m_dEndY = 0;
}

// The cuboids: blocks of Ly 6 and Lz 4 about the x axis; the circle r 3 in the top plane z 2
// touches the top edges at x = 0 (a pole boundary), the line runs along the top edge y 3, z 2
// over the pole boundaries and the end corners.
template <class Magnet>
Magnet& PutCuboid(CQuelix2EDoc& doc) {
  auto* m = new Magnet;
  m->m_dRemanence = 1.1, m->m_nDirection = 3;
  m->m_dLengthX = 12, m->m_dLengthY = 6, m->m_dLengthZ = 4;
  m->m_dMeasRadius = 3, m->m_dMeasHeight = 2;
  m->m_dStartX = -12, m->m_dStartY = 3, m->m_dStartZ = 2;
  m->m_dEndX = 12, m->m_dEndY = 3, m->m_dEndZ = 2;
  delete doc.m_pMagnet;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = Magnet::kTypeCode;
  return *m;
}

void PutLinSysOnEdges(CQuelix2EDoc& doc) { PutCuboid<CLinSys>(doc).m_nPoles = 2; }

void PutCubSegOnEdges(CQuelix2EDoc& doc) {
  CCubSeg& m = PutCuboid<CCubSeg>(doc);
  m.m_nPoles = 4;
  const double poles[4][2] = {{-12, -6}, {-5, 1}, {1, 4}, {6.5, 12}};
  for (int i = 1; i <= 4; ++i)
    m.m_aPoleStart[i] = poles[i - 1][0], m.m_aPoleEnd[i] = poles[i - 1][1];
}

void PutCubKitOnEdges(CQuelix2EDoc& doc) {
  CCubKit& m = PutCuboid<CCubKit>(doc);
  m.m_nPoles = 2;
  // Two blocks side by side, the first magnetised along z, the second along y.
  const double blocks[2][9] = {{-6, -3, -2, 6, 6, 4, 1.2, 0, 0}, {0, -3, -2, 6, 6, 4, 1.0, 90, 90}};
  CDoubleArray* tables[9] = {&m.m_aBlockX,  &m.m_aBlockY,  &m.m_aBlockZ,
                             &m.m_aBlockLx, &m.m_aBlockLy, &m.m_aBlockLz,
                             &m.m_aBlockBr, &m.m_aBlockAlpha, &m.m_aBlockGamma};
  for (int b = 0; b < 2; ++b)
    for (int t = 0; t < 9; ++t) (*tables[t])[b + 1] = blocks[b][t];
}

// The machines (inner rotor, magnet surface at 25 mm, armature at 26 mm): the circle on the
// magnet surface, a chord between two points of the gap that cuts through the magnet.
template <class Machine>
void PutMachineOnEdges(CQuelix2EDoc& doc) {
  auto* m = new Machine;
  SetMachineValues(*m);
  m->m_nPoles = 4;
  m->m_dMeasRadius = 25;
  const double a = 20.0 * kPi / 180.0;
  m->m_dStartX = m->m_dEndX = 25.9 * std::cos(a);
  m->m_dStartY = -25.9 * std::sin(a), m->m_dEndY = 25.9 * std::sin(a);
  delete doc.m_pMagnet;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = Machine::kTypeCode;
}

struct EdgePathCase {
  const char* name;
  int nType;
  void (*put)(CQuelix2EDoc& doc);
  // The circle's and the line's message of a type whose field has no meaning there, else null.
  const char* refusal[2] = {nullptr, nullptr};
};

// Every list and graph page of the document's magnet on its path, through the recording device
// context: no number word that is not finite, no drawn coordinate out of all proportion.
void ExpectFinitePages(CMagnet& m, bool bLinear) {
  static constexpr int kListKinds[] = {0, 1, 2, 3, 7, 9, 11, 13, 19, 20, 21, 22, 28, 29, 30};
  static constexpr int kGraphKinds[] = {4,  5,  6,  8,  10, 12, 14, 15, 16,
                                        17, 18, 23, 24, 25, 26, 27, 31, 32, 33};
  const auto expectFinite = [](const CRecordingDC& dc) {
    for (const DcRecord& r : dc.Records()) {
      if (r.IsText()) {
        EXPECT_FALSE(HoldsNonFiniteNumber(r.text)) << r.text;
        for (const CString& line : r.lines) EXPECT_FALSE(HoldsNonFiniteNumber(line)) << line;
      }
      std::vector<CPoint> points = r.points;
      if (r.type == DcRecord::Type::lineTo) points.insert(points.end(), {r.from, {r.x, r.y}});
      for (const CPoint& p : points) {
        EXPECT_LT(std::abs(p.x), 1000000) << "x";
        EXPECT_LT(std::abs(p.y), 1000000) << "y";
      }
    }
  };
  for (bool bPrint : {false, true}) {
    const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
    for (int nKind : kListKinds) {
      SCOPED_TRACE(testing::Message() << "list " << nKind << (bPrint ? " print" : ""));
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      const int nLast = static_cast<int>(m.m_aResults[0].GetSize()) - 1;
      auto draw = bLinear ? &CMagnet::DrawListLinear : &CMagnet::DrawListCircular;
      (m.*draw)(&dc, nKind, bPrint ? TRUE : FALSE, L.nPageWidth, L.nPageHeight, L.nLeft,
                L.nRight, L.nBottom, L.nTop, L.nLineHeight, 0, nLast);
      expectFinite(dc);
    }
    for (int nKind : kGraphKinds) {
      SCOPED_TRACE(testing::Message() << "graph " << nKind << (bPrint ? " print" : ""));
      int flags[15] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      COLORREF colours[11] = {};
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      const bool bSpectrum = nKind >= 23 && nKind <= 26;
      const double dTo = bSpectrum ? 3.0 : (bLinear ? 40.0 : 360.0);
      if (nKind == 27) {
        m.DrawMotorCharacteristics(&dc, nKind, L.nGraphWidth, L.nGraphHeight, L.nLeft,
                                   L.nLineHeight, L.nBottom, L.nTop, L.nGraphX, L.nGraphY);
      } else {
        auto draw = bLinear ? &CMagnet::DrawGraphLinear : &CMagnet::DrawGraphCircular;
        (m.*draw)(&dc, nKind, flags, colours, 0.0, dTo, L.nGraphWidth, L.nGraphHeight, L.nLeft,
                  L.nLineHeight, L.nBottom, L.nTop, L.nGraphX, L.nGraphY);
      }
      expectFinite(dc);
    }
  }
}

// The abscissa and the field components (the angle arrays mark an undefined angle with 1e39).
void ExpectFiniteResults(const CMagnet& m) {
  for (int a = CMagnet::kAbscissa; a <= CMagnet::kBSum; ++a)
    for (long i = 0; i < m.m_aResults[a].GetSize(); ++i)
      ASSERT_TRUE(std::fabs(m.m_aResults[a][i]) < 1e6)
          << "array " << a << " point " << i << ": " << m.m_aResults[a][i];
}

}  // namespace

TEST(PathGuard, APathFromAFileOnAWallEdgeOrCornerGivesOnlyFiniteNumbersForEveryType) {
  // Each type's magnet with its path on walls, edge lines and corners of its body (the dialogs
  // refuse such paths; a file carries them): saved, opened, computed. Every result, every page
  // and the export hold finite numbers only, and so does the file saved after the computation.
  // The machines, whose field has no meaning outside the air gap, refuse the path with the
  // dialog's message and keep no result.
  const EdgePathCase cases[] = {
      {"diametrical", 1, [](CQuelix2EDoc& d) { PutRingOnEdges<CDiZyl>(d, 2, 5); }},
      {"circumferentially multipolar", 2, [](CQuelix2EDoc& d) { PutRingOnEdges<CMuZyl>(d, 4, 5); }},
      {"axially multipolar", 3, [](CQuelix2EDoc& d) { PutRingOnEdges<CAxZyl>(d, 4, 5); }},
      {"laterally multipolar", 4, [](CQuelix2EDoc& d) { PutRingOnEdges<CLaZyl>(d, 4, 5); }},
      {"multipolar cuboid", 5, &PutLinSysOnEdges},
      {"machine 6", 6, &PutMachineOnEdges<CMu2D>,
       {MachineTexts::kMeasOutsideGap, MachineTexts::kPathOutsideGap}},
      {"machine 7", 7, &PutMachineOnEdges<CRad2D>,
       {MachineTexts::kMeasOutsideGap, MachineTexts::kPathOutsideGap}},
      {"radially multipolar", 8, [](CQuelix2EDoc& d) { PutRingOnEdges<CRadZyl>(d, 4, 5); }},
      {"Halbach", 9, [](CQuelix2EDoc& d) { PutRingOnEdges<CHalbach>(d, 4, 5); }},
      {"axial segments", 10, &PutSegmentsOnEdges<CAxSeg>},
      {"segmented cuboid", 11, &PutCubSegOnEdges},
      {"radial segments", 12, &PutSegmentsOnEdges<CRadSeg>},
      {"axially lateral", 13, [](CQuelix2EDoc& d) { PutRingOnEdges<CAlZyl>(d, 4, 5); }},
      {"diametrical sensor", 14, &PutSensorOnEdges<CSensDi>},
      {"axial sensor", 15, &PutSensorOnEdges<CSensAx>},
      {"axial-lateral sensor", 16, &PutSensorOnEdges<CSensAl>},
      {"segments", 17, &PutSegmentsOnEdges<CMSeg>},
      {"cuboid kit", 18, &PutCubKitOnEdges},
  };
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      registered_types::CodesOf(cases, &EdgePathCase::nType)));
  TempFolder folder;
  for (const EdgePathCase& c : cases) {
    for (int nPathType : {1, 0}) {
      SCOPED_TRACE(testing::Message() << c.nType << " " << c.name << (nPathType ? " circle" : " line"));
      const std::string path = folder.File("edges.qlx");
      {
        CQuelix2EDoc made{CQuelix2EDoc::NoPersonalData{}};
        ScopedActiveDocument active(&made);
        c.put(made);
        ASSERT_EQ(made.m_nMagnetType, c.nType);
        made.m_nPathType = nPathType;
        made.m_nResultCsys = 1;
        made.m_dAccuracy = 1e-4;
        made.m_nPathPoints = nPathType ? 24 : 48;
        made.m_pMagnet->m_nPoints = made.m_nPathPoints;
        made.m_pMagnet->ResetResults();
        ASSERT_TRUE(made.OnSaveDocument(path));
      }
      CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
      ScopedActiveDocument active(&doc);
      ASSERT_TRUE(doc.OnOpenDocument(path));
      ScriptedUi ui;
      doc.OnStartComputation();
      CMagnet& m = *doc.m_pMagnet;
      const char* refusal = c.refusal[nPathType == 1 ? 0 : 1];
      if (refusal != nullptr) {
        EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{refusal});
      } else {
        // Values at the work bound (on an edge the field grows like the log of the distance)
        // are told, nothing else.
        EXPECT_GT(m.m_aResults[CMagnet::kBSum].GetSize(), 20);
        EXPECT_LE(ui.MessageTexts().size(), 1u);
        for (const CString& text : ui.MessageTexts())
          EXPECT_TRUE(std::regex_match(std::string(text),
                                       std::regex("Attention, [0-9]+ field values? did not "
                                                  "reach the requested accuracy !")))
              << text;
      }
      ExpectFiniteResults(m);
      ExpectFinitePages(m, nPathType == 0);
      for (bool bAngles : {false, true})
        EXPECT_FALSE(HoldsNonFiniteNumber(doc.ExportText(bAngles)));
      const std::string saved = folder.File("computed.qlx");
      ASSERT_TRUE(doc.OnSaveDocument(saved));
      CQuelix2EDoc reopened{CQuelix2EDoc::NoPersonalData{}};
      ASSERT_TRUE(reopened.OnOpenDocument(saved));
      ExpectFiniteResults(*reopened.m_pMagnet);
    }
  }
}

TEST(PathGuard, GuardedValuesOnACuboidsEdgeAreTheFieldJustOffIt) {
  // The one block |x| <= 6, |y| <= 3, |z| <= 2 along z as each cuboid type holds it, measured
  // along its top edge y = 3, z = 2 from x = -12 to 12 over the corners at x = -6 and 6: every
  // point of the edge moves off the planes it lies on by the guard's step, its field is that
  // of the block there, by the closed form of its face charges (support/SectorReference.h), and
  // it is told short of its accuracy (on the edge itself the field has no finite value).
  const double br = 1.1;
  const std::function<void(CQuelix2EDoc&)> puts[] = {
      [](CQuelix2EDoc& d) { PutCuboid<CLinSys>(d).m_nPoles = 1; },
      [](CQuelix2EDoc& d) {
        CCubSeg& m = PutCuboid<CCubSeg>(d);
        m.m_nPoles = 1;
        m.m_aPoleStart[1] = -6, m.m_aPoleEnd[1] = 6;
      },
      [](CQuelix2EDoc& d) {
        CCubKit& m = PutCuboid<CCubKit>(d);
        m.m_nPoles = 1;
        m.m_aBlockX[1] = -6, m.m_aBlockY[1] = -3, m.m_aBlockZ[1] = -2;
        m.m_aBlockLx[1] = 12, m.m_aBlockLy[1] = 6, m.m_aBlockLz[1] = 4;
        m.m_aBlockBr[1] = 1.1;
      },
  };
  ScriptedUi ui;
  for (const auto& put : puts) {
    CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
    ScopedActiveDocument active(&doc);
    put(doc);
    SCOPED_TRACE(doc.m_nMagnetType);
    doc.m_nPathType = 0;
    doc.m_nResultCsys = 0;
    doc.m_dAccuracy = 1e-6;
    doc.m_nPathPoints = 24;
    CMagnet& m = *doc.m_pMagnet;
    m.m_nPoints = 24;
    m.ResetResults();
    ComputeOnDocumentPath(doc);
    ASSERT_EQ(m.m_aResults[CMagnet::kB1].GetSize(), 25);
    for (int i = 0; i <= 24; ++i) {
      SCOPED_TRACE(i);
      // On the edge the point moves off both faces, at a corner off all three; beyond the
      // corners it lies in the faces' planes only, where the field is continuous, and stays
      // (the closed form, 0/0 in the planes, is taken a picometre off them there).
      const double x = -12.0 + i;
      const double off = std::fabs(x) <= 6 ? kWallGuard : 1e-9;
      const sector_reference::Field3 want = sector_reference::UniformBlockField(
          {-6, -3, -2}, {6, 3, 2}, {0, 0, br}, std::fabs(x) == 6 ? x + kWallGuard : x, 3 + off,
          2 + off);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.m_aResults[CMagnet::kB1 + c][i], want[c], 1e-9);
    }
    // At the corner the field has the edges' logarithms: large, but a number.
    EXPECT_GT(std::fabs(m.m_aResults[CMagnet::kB1][6]), 0.5);
  }
  // On the edge of a charged face the field grows like the logarithm of the distance: the
  // thirteen points on it (corners included) are told, for each type.
  const CString told("Attention, 13 field values did not reach the requested accuracy !");
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>(3, told));
}
