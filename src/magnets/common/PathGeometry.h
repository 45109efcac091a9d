// The geometry of the compute skeleton's paths (PathComputation.h): where the points of the
// straight path lie, how the guards keep a field point off the places of the body where kernels
// are singular or the field jumps (walls, edge lines, corners, sheets), and the turn of field
// components between the cylindrical and the Cartesian frame at a point. A type's job names its
// guards (PathGuards); for each point the guards make one plan (GuardPlan: where the point is
// evaluated, with what weights, by which rule, how far from an edge, counted outright or not),
// which the evaluator beside the skeleton carries out (GuardEvaluation.h). Plain functions on
// doubles.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

// A point at which a field function is evaluated: r (mm, either sign), phi (rad), z (mm). Where
// the path lays the point out by its Cartesian coordinates (the straight path's points, and where
// the box guard moves them), bPlaced and its place x, y (mm), of which r and phi are a few
// roundings off: a body written in the Cartesian frame takes the point there (PlaceOf), a
// body written about the axis its r and phi.
struct FieldPoint {
  double r = 0.0, phi = 0.0, z = 0.0;
  bool bPlaced = false;
  double x = 0.0, y = 0.0;
  bool operator==(const FieldPoint&) const = default;
};

// The point laid out at (x, y, z) at the angle phi (its azimuth, or on the axis, which gives
// none, the angle its results' frame takes), placed there; r = hypot(x, y).
FieldPoint PlacedPoint(double x, double y, double z, double phi);

// The Cartesian place (mm) of the point: where it is placed, there; else (r cos phi,
// r sin phi, z), the place of a point laid out by its distance from the axis and its angle,
// where an angle at a whole number of quarter turns up to the rounding with which it is laid
// out (OnePlane: the circle's steps, atan2 on an axis) takes its cosine and sine exactly 0 and
// +-1, so that such a point lies exactly in the plane x = 0 or y = 0, as the straight path's
// point there does (std::cos(pi/2) is 6.1e-17). Only the bodies written in the Cartesian frame
// (the cuboids) take a point so.
void PlaceOf(const FieldPoint& p, double (&xyz)[3]);

// Distance (mm) from a wall, face, edge line or corner of the body below which a point is moved
// off it, and by how much.
inline constexpr double kWallGuard = 1e-6;

// The guard's distance off a sheet of charge or current as a share of its radius: the kernels
// compute a point a billionth of the radius off a sheet (a wall's too) to its accuracy. The
// field of a side changes steeply beside a sheet whose edges are near (inside a thin wall by the
// wall's charge over its width per mm), so the sheet's rule takes a point at s, 2 s and 3 s off
// it and extrapolates to the point on a parabola, which leaves (s / wall)^3 of the jump; the
// mean of both sides, whose steps cancel, on the parabola through the means at s and 2 s, which
// leaves (s / wall)^4.
inline constexpr double kSheetGuardShare = 1e-9;

// ---- walls ------------------------------------------------------------------------------------

// A cylindrical wall of the body about the z axis, on which kernels are singular: radius R
// between the heights zLo and zHi and, unless bWholeTurn, between the angles a0 and a1 (rad,
// a0 <= a1 < a0 + 2 pi, the span of a ring segment's pole). A wall of radius 0 is a line on the
// axis (where the poles of a solid ring meet) between those heights. dSeamPitch (a whole turn of
// radius above 0; 0: none): the wall's charge or current jumps along the lines at the angles
// k dSeamPitch, where its poles or segments meet (PoleBoundaries); the field grows like the
// logarithm of the distance from such a line, as from the wall's ends.
struct GuardWall {
  double dRadius = 0.0;
  double zLo = 0.0, zHi = 0.0;
  bool bWholeTurn = true;
  double a0 = 0.0, a1 = 0.0;
  double dSeamPitch = 0.0;
};

// The walls of the ring Ri <= r <= Ro, -h/2 <= z <= h/2 in the order the guard tests them, the
// inner one first (Ri 0: the axis between the faces).
std::vector<GuardWall> RingGuardWalls(double Ri, double Ro, double h);

// Whether the point at the distance r from the axis (either sign: its magnitude), height z and
// angle phi lies on the wall: within kWallGuard of its radius, of its heights and (along the
// circle of its radius) of its angles. A point at the wall's radius beyond its faces or beside
// its angles is not on it.
bool OnGuardWall(const GuardWall& wall, double r, double z, double phi);

// How a field point's distance from the axis is kept off the magnet's cylindrical walls, where
// kernels are singular. A point on a wall (OnGuardWall) moves by kWallGuard off it to the side
// it lies on: further from the axis when its distance is above the wall's radius, nearer when
// below, and further when exactly on it. A point on no wall stays, and so does one whose move
// would reach or pass a wall's radius within that wall's heights and angles (inside a wall
// thinner than twice the guard: the move would leave the material the point lies in, or take it
// across the other wall): it is computed where it is, to its accuracy where it lies at least a
// billionth of a wall's radius off it (kSheetGuardShare); nearer (or exactly on it) it is taken
// that far off the wall on its side (exactly on it: further out) and counts as short of its
// accuracy.
enum class RadiusGuard {
  kNone,      // the radius as it is
  kEachWall,  // each wall in turn, tested on the radius as moved so far
  kOneShift,  // the first wall the point lies on (every test on the entered radius), once
};

// The radius r of the point at height z and angle phi after the guard against the walls.
// *pShort (when given) is set where the guard holds the point within kSheetGuardShare of a
// wall's radius of it and takes it that far off.
double GuardRadius(RadiusGuard guard, double r, double z, double phi,
                   const std::vector<GuardWall>& walls, bool* pShort = nullptr);

// The distance (mm) from the point (r, z, phi) to the nearest place near the walls where the
// field of one side of a wall is not smooth: an end line of a wall (its heights, its angles),
// a seam of a wall, the sheet of a wall the point does not lie on, and, for the walls it lies
// on, their radius (the scale of their curvature). Each line is taken whole (its extent along
// itself is not looked at), so the distance is never too large. Infinite without walls.
double GuardEdgeDistance(const std::vector<GuardWall>& walls, double r, double z, double phi);

// ---- blocks -----------------------------------------------------------------------------------

// An axis-parallel block [lo.x, hi.x] x [lo.y, hi.y] x [lo.z, hi.z], mm, and the magnitude of
// the charge per area on its faces normal to each axis (T: the components of a uniform
// polarisation, a bound of them where the magnetisation varies; 0 where they carry none). The
// field has no finite value on an edge line or a corner of the block where a charged face of it
// meets; on one where none does it is finite.
struct GuardBlock {
  double lo[3] = {0, 0, 0};
  double hi[3] = {0, 0, 0};
  double charge[3] = {0, 0, 0};
};

// The guard of blocks' edges, where closed forms of face charges are singular (their faces are
// not): a point within kWallGuard of an edge line or a corner of a block (two or three
// coordinates within kWallGuard of the block's planes, the rest within its extent grown by
// kWallGuard) moves each coordinate that lies on a plane of the block by kWallGuard off that
// plane, to the side the coordinate lies on (out of the block from outside, deeper in from
// inside; exactly on the plane, towards larger values), the blocks tested in turn. Points on a
// face, in a face's plane away from the block or on an edge line's extension beyond it stay.
// So does a point by a block thinner than twice the guard or by a gap narrower than that: one
// whose move along an axis would reach or pass a plane of a block within whose extent, grown by
// kWallGuard, it lies along the other two axes, or which lies within the guard of two such
// planes along the axis (the move would take it across the block or into the other one, or off
// both by a step far larger than they are apart, over which the check of a move cannot see the
// field they give near them); it is computed where it is, as the field functions give it off
// the edge lines (the closed forms however near). Held exactly on an edge line or a corner of
// a block (two of its coordinates on two planes of the block, the third within its extent: of
// one block, or of two meeting there) where a charged face of the block meets, where the field
// has no finite value, it counts as short of its accuracy, as the check of a move counts it by a
// block no other is near; the charges of two blocks' faces in one plane are not taken to cancel
// (each face is charged by its own block's polarisation, and the closed forms sum each face's
// singular terms on its own). Held beside an edge line, or on one where no charged face meets,
// it is computed where it is, at its place as laid out (PlaceOf). The field function then gets
// the moved point; the result coordinates keep the angle of the point as laid out.
struct BoxGuard {
  std::vector<GuardBlock> blocks;
  bool Empty() const { return blocks.empty(); }
};

// What the box guard did with a point.
enum class BoxGuarded {
  kStays,       // by no edge line or corner: computed where it is
  kMoved,       // moved off an edge line or a corner
  kHeld,        // held beside an edge line or a corner, or on one where no charged face meets:
                // computed where it is
  kHeldOnEdge,  // held exactly on an edge line or a corner where a charged face meets:
                // computed there and counted
};

// The point (x, y, z) after the box guard (moved where kMoved).
BoxGuarded GuardBox(const BoxGuard& box, double& x, double& y, double& z);

// ---- sheets -----------------------------------------------------------------------------------

// A plane sheet of charge or current inside or on the body, across which the field jumps: a
// side face of a pole or segment, or the plane where two meet. The half-plane at the angle
// dAngle (rad) from the z axis between the radii r0 and r1 and the heights zLo and zHi. On it
// the field has no single value, and the kernels find neither side's; a point off it by a
// billionth of the ring's radius or more they compute to its accuracy.
struct GuardSheet {
  double dAngle = 0.0;
  double r0 = 0.0, r1 = 0.0;
  double zLo = 0.0, zHi = 0.0;
  // The type's rule on the sheet: a point exactly on it takes the mean of both sides' fields
  // (of a pattern whose mirror images give a point on a pole boundary its mirror's value, and
  // where two poles meet inside the material); otherwise the limit of the side it lies on.
  bool bMean = false;
};

// Where the poles or segments of a ring meet: nCount boundaries at the angles k dPitch (rad,
// k = 0 .. nCount - 1). The walls' charges or currents jump there (the walls' seams), and where
// bSheet a sheet of charge or current lies in each boundary's plane across the ring, whose rule
// is the mean of both sides (bMean) or the side a point lies on. A type states its boundaries
// once; its seams and sheets come from them (AddPoleBoundaries).
struct PoleBoundaries {
  int nCount = 0;
  double dPitch = 0.0;
  bool bSheet = false;
  bool bMean = false;
};

// The sheets of the ring Ri <= r <= Ro, -h/2 <= z <= h/2 in the planes of its pole boundaries
// (none where no sheet lies there).
std::vector<GuardSheet> RingSheets(double Ri, double Ro, double h, const PoleBoundaries& b);

// Whether the angles a and b (rad, any turns) name one plane through the axis: whether they
// agree up to the rounding with which a turn's angles are laid out. A pole's angle from its
// degrees, a multiple of a pitch, a step of the circle and the straight path's atan2 each lie
// within 3.4 units of 2^-53 of their size from the angle they stand for, so two angles of one
// plane differ by at most kOnSheetRounding (4 units) times the sum of their sizes (poles at
// whole degrees and hundredths against circles of up to 4000 steps and the axes: 1.8 units at
// most). On the straight path that is at most 2.8e-15 rad (a point at -90 degrees against the
// plane at 270), on the circle 5.6e-15, and beside the plane at 0 degrees nothing, where the
// sheet there takes the angle 0 (a pole's face at 360 degrees too, SegmentSheets: against 2 pi
// the rounding allowed is 2.8e-15 rad): a point whose angle differs from a sheet's by more
// lies off its plane, on its side (the sheets' rule).
inline constexpr double kOnSheetRounding = 0x1p-51;
bool OnePlane(double a, double b);

// ---- the guards of a path and a point's plan --------------------------------------------------

// The guards of a path's field points, as a type's job names them: the radius against the walls
// (in the order the rule tests them; a point on a wall's radius is moved only where it lies on
// the wall: within its heights and angles), the box of blocks' edges, and the sheets across
// which the field jumps, tested on the point after those.
struct PathGuards {
  RadiusGuard radius = RadiusGuard::kNone;
  std::vector<GuardWall> walls;
  BoxGuard box;
  std::vector<GuardSheet> sheets;
};

// The walls' seams and the sheets of a ring's pole boundaries, added to its guards.
void AddPoleBoundaries(PathGuards& guards, const PoleBoundaries& b, double Ri, double Ro, double h);

// How a point's value is taken (GuardEvaluation.h carries it out).
enum class GuardRule {
  kAtPoint,    // evaluated at the point `moved` (the point entered, or where the guard holds it)
  kHeld,       // evaluated at `moved` = `entered`, where the box guard holds it by edge lines:
               // short where its value is not finite there (the last line's step would take it
               // across what the guard held it from)
  kMove,       // evaluated at `moved`, off a wall, edge or corner, and brought back to `entered`
  kSheetSide,  // the weighted points off a sheet: the limit of the side the point lies on
  kSheetMean,  // the weighted points on both sides of a sheet: the mean of both sides
};

// The plan of a point's guard, made once by the geometry for both paths.
struct GuardPlan {
  GuardRule rule = GuardRule::kAtPoint;
  // The point as laid out, at its own angle (exactly on the axis, which gives none, the angle
  // of its results' frame; on the straight path placed where it lies), and where the wall and
  // box guards take it (the point itself where they do not; its angle the frame the values are
  // turned into on a sheet; placed where the box guard moves a placed point, no longer where
  // the wall guard moves its distance from the axis). The values of a cylindrical field come in
  // the frame of the point's own angle.
  FieldPoint entered, moved;
  // The angle (rad) of the frame of the point's results: its own angle, and on the straight
  // path's axis (x and y within the wall guard of 0) the path's direction.
  double dFrameAngle = 0.0;
  // The distance (mm) of the point from the nearest place where the field of the side its value
  // is taken from is not smooth, which bounds the error of bringing it back: for a move off a
  // wall the walls' ends, seams and other walls' sheets and the wall's radius
  // (GuardEdgeDistance) and the axis where sheets reach it (a solid ring's poles meet there),
  // 0 for a move off a block's edge; on a sheet the edges of its sheet (of a sheet in the same
  // plane too) and the other sheets, 0 or less beyond an edge.
  double dEdgeDistance = std::numeric_limits<double>::infinity();
  // Short of its accuracy whatever its value: held next to a wall or on a block's edge line of
  // a charged face, or on a sheet and moved by the wall or box guard too (on a line where a
  // sheet meets a wall or face).
  bool bShort = false;
  // The sheet rules: the points off the sheet (at the moved point's height) whose values, in
  // the frame of the moved point, weighted by weight[k] sum to the point's value; each taken at
  // the accuracy times dAccuracyShare (over the sum of the weights' magnitudes, so that the sum
  // keeps the accuracy); the guard's distance s off the sheet (kSheetGuardShare of its outer
  // radius).
  int nPoints = 0;
  FieldPoint points[4];
  double weight[4] = {0.0, 0.0, 0.0, 0.0};
  double dAccuracyShare = 1.0;
  double dStep = 0.0;
};

// The plan of a point of the circle, laid out at p0 by r and phi (a point the box guard moves
// takes the angle atan2 of where it moves it). Where its place (PlaceOf) lies on planes of the
// blocks normal to x and y up to the rounding of its layout (its angle's, OnePlane's allowance
// along the circle, its cosine's or sine's and the decimals' of its radius and the plane,
// kOnSheetRounding times r (|phi| + 1) in all: at r 2 mm and 300 degrees 1.1e-14 mm, where
// 2 cos 300 degrees gives 1 - 1.3e-15), the point is placed exactly on them with its r, phi and
// z as they are, so that a point whose exact place lies on a face's plane at any angle takes
// that plane's rule, as the straight path's point there and its mirror point on the circle do,
// where (r cos phi, r sin phi) took either side by the rounding. A point on no plane, or placed
// already, stays as it is.
GuardPlan PlanGuard(const PathGuards& guards, const FieldPoint& p0);

// The plans of the points 0 .. nPoints - 1 of the circle of radius r at height z, point j at the
// angle angles[j] (PlanGuard), into `plans` (its storage kept where it holds them).
void CirclePlans(const PathGuards& guards, double r, double z, const std::vector<double>& angles,
                 std::size_t nPoints, std::vector<GuardPlan>& plans);

// The sheet rule at the point p (r either sign, phi, z) by the sheets alone: on a sheet (the
// first it lies on: within s = r1 kSheetGuardShare of it, its edges grown by kWallGuard) the
// point is taken at s, 2 s and 3 s further off the plane along its normal, to the side it lies
// on (exactly on it, OnePlane: to the side of larger angles), or exactly on a sheet of the
// mean rule at s and 2 s to both sides; the angles change by the move alone (no whole turn is
// added or taken). Off every sheet: kAtPoint.
GuardPlan PlanSheets(const std::vector<GuardSheet>& sheets, const FieldPoint& p);

// ---- the straight path ------------------------------------------------------------------------

// The plans of the N + 1 points of the straight path from dStart to dEnd (mm) in N = nIntervals
// intervals, t = i/N: each point where it lies, at phi = atan2(y, x) however near the axis, so
// that no turn about the axis takes it across a face, a sheet or a block's plane through it;
// exactly on the axis, where atan2 gives no angle, at the path's direction, which is also the
// angle of the results' frame of a point within the wall guard of the axis in x and y
// (dFrameAngle). Each point is placed where it lies (PlacedPoint), and one the box guard moves
// where it moves it, with r and phi of that place by the same rule; then r moved off the walls
// (off a solid ring's axis along the point's own angle). A body written in the Cartesian frame
// (the cuboids) takes the point at its place; one written about the axis takes its distance
// from the axis and its rounded angle, which cannot hold its side of a plane through the axis
// within about 1e-16 of that distance (|x| < 1e-16 |y| for the plane x = 0): such a point takes
// the field of the side its angle gives, and no guard can tell (README lists this among what
// the program does not do).
// On a sheet's plane the sheets' rule takes a point as on it up to OnePlane's rounding. Into
// `plans` (its storage kept where it holds them), or returned.
void StraightPathPlans(std::uint32_t nIntervals, const double (&dStart)[3], const double (&dEnd)[3],
                       const PathGuards& guards, std::vector<GuardPlan>& plans);
std::vector<GuardPlan> StraightPathPlans(std::uint32_t nIntervals, const double (&dStart)[3],
                                         const double (&dEnd)[3], const PathGuards& guards);

// ---- frames -----------------------------------------------------------------------------------

// Turns (B1, B2) at polar angle phi (rad) from cylindrical into Cartesian components.
void CylindricalToCartesian(double phi, double& b1, double& b2);
// Turns (B1, B2) at polar angle phi (rad) from Cartesian into cylindrical components.
void CartesianToCylindrical(double phi, double& b1, double& b2);
