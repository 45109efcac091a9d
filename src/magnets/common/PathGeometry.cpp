// The geometry of the compute skeleton's paths: the straight path's points, the guards of the
// field points against walls, planes and block edges, the turns between the field frames.
#include "magnets/common/PathGeometry.h"

#include <cmath>

#include "magnet/MathConstants.h"

namespace {

// The azimuth of (x, y) as the straight path's points take it: atan2(y, x) away from the axis,
// pi/2 or -pi/2 near the y axis, and on the axis the direction (dx, dy) of the path.
double PathAzimuth(double x, double y, double dx, double dy) {
  if (std::fabs(x) >= kWallGuard) return std::atan2(y, x);
  if (y >= kWallGuard) return kPi / 2.0;
  if (y <= -kWallGuard) return -kPi / 2.0;
  if (std::fabs(dy) < kWallGuard) return 0.0;
  if (std::fabs(dx) < kWallGuard) return kPi / 2.0;
  return std::atan(dy / dx);
}

}  // namespace

std::vector<GuardWall> RingGuardWalls(double Ri, double Ro, double h) {
  return {{Ri, -0.5 * h, 0.5 * h}, {Ro, -0.5 * h, 0.5 * h}};
}

bool OnGuardWall(const GuardWall& wall, double r, double z, double phi) {
  if (!(std::fabs(std::fabs(r) - wall.dRadius) < kWallGuard)) return false;
  if (!(z > wall.zLo - kWallGuard && z < wall.zHi + kWallGuard)) return false;
  if (wall.bWholeTurn || !(wall.dRadius > 0.0)) return true;
  // The angle from the wall's start, in [-tol, 2 pi - tol): within its span grown by tol.
  const double tol = kWallGuard / wall.dRadius;
  const double from = std::fmod(phi - wall.a0 + tol, 2.0 * kPi);
  return (from < 0.0 ? from + 2.0 * kPi : from) < wall.a1 - wall.a0 + 2.0 * tol;
}

namespace {

// r moved by kWallGuard off the wall of radius R to the side its distance from the axis lies
// on: further out when at or above R, nearer the axis when below.
double OffWall(double r, double R) {
  const double d = std::fabs(r);
  if (d >= R) return r >= 0.0 ? r + kWallGuard : r - kWallGuard;
  return r >= 0.0 ? r - kWallGuard : r + kWallGuard;
}

}  // namespace

double GuardRadius(RadiusGuard guard, double r, double z, double phi,
                   const std::vector<GuardWall>& walls) {
  switch (guard) {
    case RadiusGuard::kNone:
      return r;
    case RadiusGuard::kEachWall:
      for (const GuardWall& wall : walls)
        if (OnGuardWall(wall, r, z, phi)) r = OffWall(r, wall.dRadius);
      return r;
    case RadiusGuard::kOneShift:
      for (const GuardWall& wall : walls)
        if (OnGuardWall(wall, r, z, phi)) return OffWall(r, wall.dRadius);
      return r;
  }
  return r;
}

bool GuardBox(const BoxGuard& box, double& x, double& y, double& z) {
  bool bMoved = false;
  double* coordinates[3] = {&x, &y, &z};
  for (const GuardBlock& b : box.blocks) {
    // The plane of each axis the point lies on (NaN: none).
    double plane[3];
    int nOn = 0;
    bool bWithin = true;
    for (int a = 0; a < 3; ++a) {
      const double v = *coordinates[a];
      plane[a] = std::fabs(v - b.lo[a]) < kWallGuard   ? b.lo[a]
                 : std::fabs(v - b.hi[a]) < kWallGuard ? b.hi[a]
                                                       : std::nan("");
      nOn += std::isnan(plane[a]) ? 0 : 1;
      bWithin = bWithin && v > b.lo[a] - kWallGuard && v < b.hi[a] + kWallGuard;
    }
    if (nOn < 2 || !bWithin) continue;
    for (int a = 0; a < 3; ++a) {
      if (std::isnan(plane[a])) continue;
      // Off the plane to the side the coordinate lies on; exactly on it, up the axis.
      const double v = *coordinates[a];
      *coordinates[a] = v < plane[a] ? v - kWallGuard : v + kWallGuard;
    }
    bMoved = true;
  }
  return bMoved;
}

std::vector<StraightPathPoint> StraightPathPoints(std::uint32_t nIntervals,
                                                  const double (&dStart)[3],
                                                  const double (&dEnd)[3],
                                                  RadiusGuard radiusGuard,
                                                  const std::vector<GuardWall>& walls,
                                                  const BoxGuard& box) {
  const std::uint32_t n = nIntervals;
  const double sx = dStart[0], sy = dStart[1], sz = dStart[2];
  const double ex = dEnd[0], ey = dEnd[1], ez = dEnd[2];
  std::vector<StraightPathPoint> points(static_cast<std::size_t>(n) + 1);
  for (std::uint32_t i = 0; i <= n; ++i) {
    // A path of no intervals is its start point.
    const double t = n == 0 ? 0.0 : static_cast<double>(i) / static_cast<double>(n);
    double x = sx + (ex - sx) * t;
    double y = sy + (ey - sy) * t;
    double z = sz + (ez - sz) * t;
    StraightPathPoint& pt = points[i];
    pt.phiResult = PathAzimuth(x, y, ex - sx, ey - sy);
    pt.phi = pt.phiResult;
    if (GuardBox(box, x, y, z)) pt.phi = PathAzimuth(x, y, ex - sx, ey - sy);
    pt.r = GuardRadius(radiusGuard, std::hypot(x, y), z, pt.phi, walls);
    pt.z = z;
  }
  return points;
}

void CylindricalToCartesian(double phi, double& b1, double& b2) {
  const double c = std::cos(phi), s = std::sin(phi);
  const double bx = c * b1 - s * b2;
  const double by = c * b2 + s * b1;
  b1 = bx;
  b2 = by;
}

void CartesianToCylindrical(double phi, double& b1, double& b2) {
  const double c = std::cos(phi), s = std::sin(phi);
  const double br = c * b1 + s * b2;
  const double bphi = c * b2 - s * b1;
  b1 = br;
  b2 = bphi;
}
