// The geometry of the compute skeleton's paths (PathComputation.h): where the points of the
// straight path lie, how a field point is kept off the magnet's walls, edges and corners (where
// kernels are singular), and the turn of field components between the cylindrical and the
// Cartesian frame at a point. Plain functions on doubles: a type's job names its guards, the
// skeleton applies them.
#pragma once

#include <cstdint>
#include <vector>

// Distance (mm) from a wall, face, edge line or corner of the body below which a point is moved
// off it, and by how much.
inline constexpr double kWallGuard = 1e-6;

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

// The plane guard's distance as a share of the sheet's outer radius r1: the kernels compute a
// point a billionth of the radius off a sheet (a wall's too) to its accuracy. The field of a
// side changes steeply beside a sheet whose edges are near (inside a thin wall by the wall's
// charge over its width per mm), so the guard takes it at s, 2 s and 3 s off the plane and
// extrapolates to the point on a parabola, which leaves (s / wall)^3 of the jump; the mean of
// both sides, whose steps cancel, on the parabola through the means at s and 2 s, which leaves
// (s / wall)^4.
inline constexpr double kPlaneGuardShare = 1e-9;

// How a field point's distance from the axis is kept off the magnet's cylindrical walls, where
// kernels are singular. A point on a wall (OnGuardWall) moves by kWallGuard off it to the side
// it lies on: further from the axis when its distance is above the wall's radius, nearer when
// below, and further when exactly on it. A point on no wall stays, and so does one whose move
// would reach or pass a wall's radius within that wall's heights and angles (inside a wall
// thinner than twice the guard: the move would leave the material the point lies in, or take it
// across the other wall): it is computed where it is, to its accuracy where it lies at least a
// billionth of a wall's radius off it (kPlaneGuardShare); nearer (or exactly on it) it is taken
// that far off the wall on its side (exactly on it: further out) and counts as short of its
// accuracy.
enum class RadiusGuard {
  kNone,      // the radius as it is
  kEachWall,  // each wall in turn, tested on the radius as moved so far
  kOneShift,  // the first wall the point lies on (every test on the entered radius), once
};

// An axis-parallel block [lo.x, hi.x] x [lo.y, hi.y] x [lo.z, hi.z], mm.
struct GuardBlock {
  double lo[3] = {0, 0, 0};
  double hi[3] = {0, 0, 0};
};

// The guard of blocks' edges, where closed forms of face charges are singular (their faces are
// not): a point within kWallGuard of an edge line or a corner of a block (two or three
// coordinates within kWallGuard of the block's planes, the rest within its extent grown by
// kWallGuard) moves each coordinate that lies on a plane of the block by kWallGuard off that
// plane, to the side the coordinate lies on (out of the block from outside, deeper in from
// inside; exactly on the plane, towards larger values), the blocks tested in turn. Points on a
// face, in a face's plane away from the block or on an edge line's extension beyond it stay.
// The field function then gets the moved point; the result coordinates keep the angle of the
// point as laid out.
struct BoxGuard {
  std::vector<GuardBlock> blocks;
  bool Empty() const { return blocks.empty(); }
};

// The radius r of the point at height z and angle phi after the guard against the walls.
// *pShort (when given) is set where the guard holds the point within kPlaneGuardShare of a
// wall's radius of it and takes it that far off.
double GuardRadius(RadiusGuard guard, double r, double z, double phi,
                   const std::vector<GuardWall>& walls, bool* pShort = nullptr);

// The distance (mm) from the point (r, z, phi) to the nearest place near the walls where the
// field of one side of a wall is not smooth: an end line of a wall (its heights, its angles),
// a seam of a wall, the sheet of a wall the point does not lie on, and, for the walls it lies
// on, their radius (the scale of their curvature). Each line is taken whole (its extent along
// itself is not looked at), so the distance is never too large. Infinite without walls.
double GuardEdgeDistance(const std::vector<GuardWall>& walls, double r, double z, double phi);

// The point (x, y, z) after the box guard; true when a coordinate moved.
bool GuardBox(const BoxGuard& box, double& x, double& y, double& z);

// A plane sheet of charge or current inside or on the body, across which the field jumps: a
// side face of a pole or segment, or the plane where two meet. The half-plane at the angle
// dAngle (rad) from the z axis between the radii r0 and r1 and the heights zLo and zHi. On it
// the field has no single value, and the kernels find neither side's; a point off it by a
// billionth of the ring's radius or more they compute to its accuracy.
struct GuardPlane {
  double dAngle = 0.0;
  double r0 = 0.0, r1 = 0.0;
  double zLo = 0.0, zHi = 0.0;
  // The type's rule on the plane: a point exactly on it takes the mean of both sides' fields
  // (of a pattern whose mirror images give a point on a pole boundary its mirror's value).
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

// The planes of the ring Ri <= r <= Ro, -h/2 <= z <= h/2 at its pole boundaries where a sheet
// lies there (none otherwise).
std::vector<GuardPlane> RingGuardPlanes(double Ri, double Ro, double h, const PoleBoundaries& b);

// The seams of the walls of radius above 0 and the planes (RingGuardPlanes) of a ring's pole
// boundaries, given to its guards.
void AddPoleBoundaries(std::vector<GuardWall>& walls, std::vector<GuardPlane>& planes,
                       const PoleBoundaries& b, double Ri, double Ro, double h);

// Angles that agree up to the rounding of a turn's angles (rad): a point whose angle differs
// from a plane's by no more lies exactly on it.
inline constexpr double kOnPlaneAngle = 1e-14;
// The share of the field to which the guard's limit of a side, or mean of both, holds (the
// kernels a billionth of the radius off a sheet and the extrapolation, in walls down to 1e-7
// of the radius): a point on a sheet at an accuracy finer than that share of its field counts
// as short of its accuracy.
inline constexpr double kPlaneLimitShare = 2e-6;

// Where a field point is evaluated after the guard of the planes (r mm, phi rad; the height is
// the point's): nPoints 0, the point itself; else the points k = 0 .. nPoints - 1, whose
// values (in the frame of the point as laid out) weighted by weight[k] sum to the point's
// value. Each point's value is to be taken at the accuracy over the sum of the weights'
// magnitudes (dAccuracyShare), so that the sum keeps the accuracy.
struct PlaneGuardPoints {
  int nPoints = 0;
  double r[4] = {0.0, 0.0, 0.0, 0.0};
  double phi[4] = {0.0, 0.0, 0.0, 0.0};
  double weight[4] = {0.0, 0.0, 0.0, 0.0};
  double dAccuracyShare = 1.0;
  // The guard's distance s (mm) and the point's distance (mm) from the nearest place where the
  // field of its side is not smooth: an edge of its sheet (of a sheet in the same plane too),
  // or another plane's sheet; 0 or less beyond an edge. bMean: the mean of both sides.
  double dStep = 0.0;
  double dEdgeDistance = 0.0;
  bool bMean = false;
};

// The point at the distance r from the axis (either sign: its magnitude), height z and angle
// phi after the guard of the planes. On a plane (the first it lies on: within s = r1
// kPlaneGuardShare of its sheet, the sheet's edges grown by kWallGuard) it is taken at s, 2 s
// and 3 s further off the plane along its normal, to the side it lies on, and when exactly on
// it (kOnPlaneAngle) from the plane to the side of larger angles; or exactly on a plane of the
// mean rule at s and 2 s to both sides. A point on no plane stays. The angles change by the
// move alone (no whole turn is added or taken).
PlaneGuardPoints GuardPlanes(const std::vector<GuardPlane>& planes, double r, double z,
                             double phi);

// Cylindrical coordinates of the points of a straight path, as the field functions take them.
struct StraightPathPoint {
  double r = 0.0;    // mm, after the guard
  double phi = 0.0;  // rad, after the guard
  double z = 0.0;    // mm, after the guard
  // The angle (rad) by which the result coordinates turn the components: phi of the point as
  // laid out, before a box guard moved it.
  double phiResult = 0.0;
  // The point as laid out (with phiResult), before the guards.
  double rLaidOut = 0.0, zLaidOut = 0.0;
  // A point the guards moved: its distance from the nearest edge line of the body (mm;
  // GuardEdgeDistance, 0 for a point the box guard moved off a block's edge).
  double dEdgeDistance = 0.0;
  // The guard held the point on or next to a wall (GuardRadius): short of its accuracy.
  bool bHeldShort = false;
};

// The N + 1 points of the straight path from dStart to dEnd (mm) in N = nIntervals intervals,
// t = i/N: phi = atan2(y, x) away from the axis, pi/2 or -pi/2 near the y axis, and on the axis
// the direction of the path; a point the box guard moves gets r and phi of the moved point by
// the same rule; then r moved off the walls by radiusGuard.
std::vector<StraightPathPoint> StraightPathPoints(std::uint32_t nIntervals,
                                                  const double (&dStart)[3],
                                                  const double (&dEnd)[3],
                                                  RadiusGuard radiusGuard,
                                                  const std::vector<GuardWall>& walls,
                                                  const BoxGuard& box);

// Turns (B1, B2) at polar angle phi (rad) from cylindrical into Cartesian components.
void CylindricalToCartesian(double phi, double& b1, double& b2);
// Turns (B1, B2) at polar angle phi (rad) from Cartesian into cylindrical components.
void CartesianToCylindrical(double phi, double& b1, double& b2);
