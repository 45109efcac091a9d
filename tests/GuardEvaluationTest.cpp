// The evaluator of the guards' plans beside the compute skeleton: a point the box guard holds
// taken at its place, the last line of the guard, a sheet's sum checked against finer ones, a
// value moved off a wall brought back to the point or counted, and the points the field
// function is asked for. The plans themselves: PathGeometryTest.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "magnets/common/GuardEvaluation.h"
#include "magnets/common/PathComputation.h"
#include "magnets/common/PathGeometry.h"
#include "numerics/PointBudget.h"
#include "support/SkeletonTest.h"
#include "support/TestMath.h"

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
      {"the plain rule where no number is, at 1e-4 T", GuardRule::kAtPoint, at4, at4, 1e-4, stepped,
       false},
      {"the plain rule where no number is beside the plane, at 1e-4 T", GuardRule::kAtPoint, beside,
       beside, 1e-4, -1.0 + 0.01 * (1 + g), false},
      {"the plain rule on the axis, at 1e-4 T", GuardRule::kAtPoint, onAxis, onAxis, 1e-4,
       field(0, g, 1 + g), false},
      {"moved off an edge line, at 1e-8 T", GuardRule::kMove, at1, off1, 1e-8, field(1, 3, 1),
       false},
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
  // clang-format off
  const Row rows[] = {{0, 1, 2, false},  {2, 1, 3, false},  {3, 1, 3, true},
                      {3, 4, 2, false},  {8, 4, 3, false},  {13, 4, 3, true}};
  // clang-format on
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
      {"3e-7 T, 5e-3 mm from the top end: the bend 8e-8 T, brought back", 3e-7, 4 - 5e-3, 0, false,
       outside(10), false},
      {"1e-8 T, 5e-3 mm from the top end: the bend may be 8e-8 T, told", 1e-8, 4 - 5e-3, 0, false,
       outside(10 + g), true},
      {"1e-4 T, 2e-6 mm from the top end: the field does not change, it stands", 1e-4, 4 - 2e-6, 0,
       false, outside(10 + g), false},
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
  // |y| <= 20, |z| <= 2 crosses its edge x = 0, z = 2 at 90 and 270 degrees, where its points
  // lie exactly on the plane x = 0 (a whole quarter turn); the box guard moves those points by
  // 1e-6 in x (up the axis, as a line's point there) and z, the others (beyond the block) stay. A
  // moved point is evaluated once more as far again (2e-6 off), which checks the move (the field is
  // the same there: the value stands).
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
  EXPECT_TRUE(phis.count(std::atan2(10.0, kWallGuard)));
  EXPECT_TRUE(phis.count(std::atan2(-10.0, kWallGuard)));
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
