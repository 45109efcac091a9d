// Geometry of the path-versus-magnet checks of the input commands, without messages.
//
// Lengths in mm in the magnet's own frame (z is the magnet axis); angles in radians. A
// straight path is the closed segment P(t) = P0 + t (P1 - P0), 0 <= t <= 1; "meets" means
// crosses or touches. The document's PathCrossesCylinderWall, PathTouchesWall and
// PathCrossesRingSegment wrap these and add their messages.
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
