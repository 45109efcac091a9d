// The evaluator of the guards' plans, beside the compute skeleton (PathComputation.cpp, its only
// user): the value of a path's point by its plan (PathGeometry.h, GuardPlan), with the rules
// that bring a value taken off the point back to it or count the point short of its accuracy.
//
// The point entered: the value of a point a guard moved is the field at the point as entered
// (exactly on a wall, where the field has the limits of its two sides only, the limit from the
// side the guard moves it to; on a sheet the limit of its side, or the mean of both sides),
// within the accuracy, or the point is short of it. Each rule may cost the value its share of
// the accuracy (kRuleShare, numerics/PointBudget.h); the rest holds the evaluations' own errors.
//  - A move off a wall, an edge line or a corner is made once more and the field evaluated there
//    too (one evaluation more for a moved point, none for the others, whose values keep their
//    bits): a value that the move changes by less than its share stands; far from the body's
//    edge lines (the walls' ends and seams, GuardEdgeDistance) the field of the point's side is
//    smooth and bends by a bounded amount over the move (the magnet's remanence over the square
//    of the distance), and the value is brought back to the point by the line through the two
//    values where that bound holds it; on or near an edge line, where the field grows like the
//    logarithm of the distance, the value stands only where no component changes over the
//    second step, and the point is short otherwise.
//  - A point on a sheet takes the weighted sum of its plan's points off the sheet (each at its
//    share of the accuracy, its components turned into the frame of the moved point, whose angle
//    is that of the point laid out: the wall guard moves only its distance from the axis); it
//    is short where the sum's error bound near the sheet's edges exceeds the rule's share, or
//    where the sums taken again from its points at a tenth of their accuracy and (where that
//    one differs) at a hundredth both differ from it by more than the promise of 2 p times the
//    accuracy leaves (the kernels so near a sheet may miss their accuracy by a few times). A
//    point already short takes no second sum, and the tangential component of a cylindrical
//    field, whose sum the radial one's takes with it (the two turn into each other), keeps its
//    value from the radial component's pass.
//  - The last line of the guard: a value that is still not finite is taken at the point moved off
//    by a small step in r and z (a placed point at its place, along its angle) and checked as a
//    move near an edge line, and failing that counts as short with the value 0: no inf or NaN
//    reaches the result arrays.
//  - A point the box guard holds by a block's edge lines (the rule kHeld) is evaluated where it
//    is: the blocks' fields take it at its place as laid out (a place field, PlaceOf), on the
//    side of every face and plane where it lies, however near. It is short where the last line
//    of the guard had to take it off (its field gives no number there).
//  - A move is measured and made again between the points' places where the field takes a
//    point at its place and the path placed it (the straight path's points), otherwise by
//    their distances from the axis and angles.
// A point the plan counts outright (bShort) is short whatever its value.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "magnets/common/PathComputation.h"
#include "magnets/common/PathGeometry.h"

// What the evaluation of a computation's plans reads: its accuracy (T), the scale S of the
// charges (T, the magnet's remanence), the frame of its components, whether every component
// of a point is evaluated at the point and checked (in their passes with none left out), and
// the poles p whose fields a value sums, each to the accuracy: a value is promised within 2 p
// times the accuracy of the field (below 1 taken as 1).
struct GuardFacts {
  double accuracy = 0.0;
  double scale = 0.0;
  FieldFrame frame = FieldFrame::kCylindrical;
  bool bAllChecked = false;
  int nPoles = 1;
};

// The functions the passes call (ComputeDetail.h): component c of point j, and, where the
// path has a vector field, the three components of point j at once.
struct GuardedPoints {
  std::function<double(int, long)> component;
  std::function<void(long, double*)> vector;
};

// The plans of a path's points for each component: plans[c][j] that of component c of point j
// (the components evaluated at one point share one list).
using ComponentPlans = std::array<const std::vector<GuardPlan>*, 3>;

// The points of a path evaluated by their plans: component c of point j by plans[c][j], the three
// at once (with vectorField, else none) by plans[0][j]. The plans and the component field are
// the caller's and outlive the functions.
GuardedPoints GuardedPointsOf(const ComponentPlans& plans, const ComponentField& field,
                              const VectorField& vectorField, const GuardFacts& facts);
// The same for a body written in the Cartesian frame, each point taken at its place: component
// c of point j by plans[c][j] (the three evaluated there, one kept), the three at once by
// plans[0][j] where the components share one list of plans.
GuardedPoints GuardedPointsOf(const ComponentPlans& plans, const PlaceField& field,
                              const GuardFacts& facts);
