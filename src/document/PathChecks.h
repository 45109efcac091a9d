// Geometry of the path-versus-magnet checks of the input commands, without messages.
//
// Lengths in mm in the magnet's own frame (z is the magnet axis); angles in radians. A
// straight path is the closed segment P(t) = P0 + t (P1 - P0), 0 <= t <= 1; a circular path is
// the circle of radius r about the z axis in the plane z. "Meets" means crosses or touches; the
// solid forms also count a path that runs inside the body. The document's path checks
// (PathCrossesCylinderWall, PathTouchesWall, PathCrossesRingSegment, PathCutsSegmentedCuboid,
// CircleCutsSegmentedCuboid, PathCutsBlock, CircleCutsBlock, BlocksOverlap) wrap these and add
// their messages where they show one. Families call these instead of writing their own geometry.
#pragma once

struct PathPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// One wall (a, b, c, d) of a body symmetric about z: for c != d the cylinder surface of
// radius a between the heights c and d (a = 0 is no wall); for c == d (exactly) the flat
// annulus a <= r <= b in the plane z = c.
bool StraightPathMeetsWall(double a, double b, double c, double d, const PathPoint& p0,
                           const PathPoint& p1);

// The circle of radius r at height z (centred on the axis) lies on the wall, within 0.001 mm:
// on the cylinder surface |r - a| < 0.001 with c <= z <= d; on the annulus |z - c| < 0.001
// with a <= r <= b.
bool CirclePathOnWall(double a, double b, double c, double d, double r, double z);

// The straight path meets one of the poles of a ring-segment magnet: pole j (j = 1..nPoles)
// is the closed solid A1 <= r <= A2, -h/2 <= z <= h/2, pStart[j] <= polar angle <= pEnd[j]
// (entries 1..nPoles of both arrays are read; nPoles is kept to 0..8). A path inside a pole
// meets it too.
bool StraightPathMeetsRingSegment(double A1, double A2, double h, const PathPoint& p0,
                                  const PathPoint& p1, int nPoles, const double* pStart,
                                  const double* pEnd);

// The surface of the ring Ri..Ro between the heights z1 and z2: its two end faces (annuli; a
// path lying in a face plane over the face meets it) and its inner and outer wall (an inner
// radius of 0 is no wall). A path wholly inside the material meets none of them.
bool StraightPathMeetsRing(double Ri, double Ro, double z1, double z2, const PathPoint& p0,
                           const PathPoint& p1);

// The closed solid ring rLo <= r <= rHi, zLo <= z <= zHi (rLo <= 0: a full cylinder), grown by
// tol >= 0 on every side: any point of the path inside or on it meets it.
bool StraightPathMeetsSolidRing(double rLo, double rHi, double zLo, double zHi, const PathPoint& p0,
                                const PathPoint& p1, double tol = 0.0);
bool CirclePathMeetsSolidRing(double rLo, double rHi, double zLo, double zHi, double r, double z,
                              double tol = 0.0);

// A body of closed solid rings rLo <= r <= rHi, zLo <= z <= zHi about the z axis (a cylinder
// with coaxial recesses, as a stack of radial bands), each grown by tol >= 0: any point of the
// path inside or on one of them meets the body (crossing, touching a wall, lying in a face
// plane over the face, running inside the material).
struct SolidRingPart {
  double rLo = 0.0, rHi = 0.0, zLo = 0.0, zHi = 0.0;
};
bool StraightPathMeetsRingStack(const SolidRingPart* pRings, int nRings, const PathPoint& p0,
                                const PathPoint& p1, double tol);
bool CirclePathMeetsRingStack(const SolidRingPart* pRings, int nRings, double r, double z,
                              double tol);

// A closed axis-parallel box [x0, x1] x [y0, y1] x [z0, z1] (each lower bound below its upper).
struct PathBox {
  double x0 = 0.0, x1 = 0.0;
  double y0 = 0.0, y1 = 0.0;
  double z0 = 0.0, z1 = 0.0;
};

// Any point of the path inside or on the box: crossing, touching a face, an edge or a corner,
// running in a face or wholly inside.
bool StraightPathMeetsBox(const PathBox& box, const PathPoint& p0, const PathPoint& p1);
bool CirclePathMeetsBox(const PathBox& box, double r, double z);

// The interiors of the two boxes share a point; boxes that share only a face, an edge or a
// corner do not overlap.
bool BoxesOverlap(const PathBox& a, const PathBox& b);

// A soft-magnetic plate filling the half space below (bBelow) or above the plane z = zFace: any
// point of the path in it or on its face, a path wholly inside it included.
bool StraightPathMeetsPlate(double zFace, bool bBelow, const PathPoint& p0, const PathPoint& p1);

// The plate test of the axially magnetised rings: a level path (p0.z equal to p1.z) on the
// plane z = zFace or beyond it (below it with bBelow), or an inclined path whose line meets the
// plane between its start and its end (path parameter in [0, 1]). An inclined path that stays
// beyond the plane does not meet it.
bool StraightPathCrossesPlatePlane(double zFace, bool bBelow, const PathPoint& p0,
                                   const PathPoint& p1);

// The segmented cuboid: pole j (j = 1..nPoles, nPoles kept to 0..8) is the closed box
// pStart[j] <= x <= pEnd[j], |y| <= w/2, |z| <= h/2. Any point of the path inside or on a pole
// meets the body.
bool StraightPathMeetsSegmentedCuboid(double w, double h, const PathPoint& p0, const PathPoint& p1,
                                      int nPoles, const double* pStart, const double* pEnd);
bool CirclePathMeetsSegmentedCuboid(double w, double h, double r, double z, int nPoles,
                                    const double* pStart, const double* pEnd);
