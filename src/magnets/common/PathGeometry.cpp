// The geometry of the compute skeleton's paths: the straight path's points, the guards of the
// field points against walls, block edges and sheets and the plan they make for a point, the
// turns between the field frames.
#include "magnets/common/PathGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "magnet/MathConstants.h"

namespace {

// The angle of the results' frame at the straight path's point (x, y): its azimuth atan2(y, x)
// away from the axis, however near the plane x = 0, and on the axis (x and y within the guard
// of 0) the direction (dx, dy) of the path.
double FrameAngle(double x, double y, double dx, double dy) {
  if (std::fabs(x) >= kWallGuard || std::fabs(y) >= kWallGuard) return std::atan2(y, x);
  if (std::fabs(dy) < kWallGuard) return 0.0;
  if (std::fabs(dx) < kWallGuard) return kPi / 2.0;
  return std::atan(dy / dx);
}

// The point (x, y, z) placed where it lies, at its azimuth atan2(y, x) (away from the axis the
// angle `frame` of its results, FrameAngle); exactly on the axis, which gives none, at `frame`.
FieldPoint PointAt(double x, double y, double z, double frame) {
  const bool bNearAxis = std::fabs(x) < kWallGuard && std::fabs(y) < kWallGuard;
  const bool bOnAxis = x == 0.0 && y == 0.0;
  return PlacedPoint(x, y, z, bNearAxis && !bOnAxis ? std::atan2(y, x) : frame);
}

}  // namespace

FieldPoint PlacedPoint(double x, double y, double z, double phi) {
  return {std::hypot(x, y), phi, z, true, x, y};
}

namespace {

// The cosine and sine of phi (rad): exactly 0 and +-1 at a whole number of quarter turns other
// than none, up to the rounding with which it is laid out (OnePlane: a step of the circle,
// atan2 on an axis); otherwise std::cos and std::sin, which are exact at 0.
void CosineAndSine(double phi, double& c, double& s) {
  const double quarters = phi * (2.0 / kPi);
  const double k = std::nearbyint(quarters);
  // Only an angle within a billionth of a quarter turn of one is compared as a plane.
  if (k != 0.0 && std::fabs(quarters - k) < 1e-9 && OnePlane(phi, k * (0.5 * kPi))) {
    constexpr double kCos[4] = {1.0, 0.0, -1.0, 0.0}, kSin[4] = {0.0, 1.0, 0.0, -1.0};
    const int q = static_cast<int>(std::fmod(k, 4.0) + 4.0) % 4;
    c = kCos[q], s = kSin[q];
    return;
  }
  c = std::cos(phi), s = std::sin(phi);
}

}  // namespace

void PlaceOf(const FieldPoint& p, double (&xyz)[3]) {
  if (p.bPlaced) {
    xyz[0] = p.x, xyz[1] = p.y;
  } else {
    double c = 0.0, s = 0.0;
    CosineAndSine(p.phi, c, s);
    xyz[0] = p.r * c, xyz[1] = p.r * s;
  }
  xyz[2] = p.z;
}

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

// Whether the point at height z and angle phi lies within the wall's heights and angles.
bool WithinWall(const GuardWall& wall, double z, double phi) {
  if (!(z >= wall.zLo && z <= wall.zHi)) return false;
  if (wall.bWholeTurn) return true;
  const double from = std::fmod(phi - wall.a0, 2.0 * kPi);
  return (from < 0.0 ? from + 2.0 * kPi : from) <= wall.a1 - wall.a0;
}

// The radius r moved off the walls the point lies on, as the guard takes them.
double MovedRadius(RadiusGuard guard, double r, double z, double phi,
                   const std::vector<GuardWall>& walls) {
  switch (guard) {
    case RadiusGuard::kNone: return r;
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

// Whether the move of the point at height z and angle phi from the distance r0 from the axis to
// r1 reaches or passes the radius of a wall within whose heights and angles it lies; a wall it
// starts on exactly it may leave outwards only (the side of a point exactly on a wall).
bool MoveMeetsWall(double r0, double r1, double z, double phi,
                   const std::vector<GuardWall>& walls) {
  const double d0 = std::fabs(r0), d1 = std::fabs(r1);
  const double angle = r0 < 0.0 ? phi + kPi : phi;
  for (const GuardWall& wall : walls) {
    const double R = wall.dRadius;
    if ((R == d0 && d1 > d0) || !(R >= std::fmin(d0, d1) && R <= std::fmax(d0, d1))) continue;
    if (WithinWall(wall, z, angle)) return true;
  }
  return false;
}

// The radius r of a point the guard holds, taken kSheetGuardShare of a wall's radius off the
// first wall within whose heights and angles it lies that near (to its side, exactly on it
// further out), with bNear set; else r.
double OffNearWall(double r, double z, double phi, const std::vector<GuardWall>& walls,
                   bool& bNear) {
  const double d = std::fabs(r), angle = r < 0.0 ? phi + kPi : phi;
  for (const GuardWall& wall : walls) {
    const double R = wall.dRadius, off = kSheetGuardShare * R;
    if (!(std::fabs(d - R) <= off) || !WithinWall(wall, z, angle)) continue;
    bNear = true;
    const double to = d >= R ? R + off : R - off;
    return r < 0.0 ? -to : to;
  }
  return r;
}

}  // namespace

double GuardRadius(RadiusGuard guard, double r, double z, double phi,
                   const std::vector<GuardWall>& walls, bool* pShort) {
  const double moved = MovedRadius(guard, r, z, phi, walls);
  if (moved == r || !MoveMeetsWall(r, moved, z, phi, walls)) [[likely]]
    return moved;
  bool bNear = false;
  const double held = OffNearWall(r, z, phi, walls, bNear);
  if (pShort != nullptr) *pShort = bNear;
  return held;
}

namespace {

// The distance in the plane z = const from the point at the distance d from the axis and the
// angle phi to the line along z at radius R and angle a (without cancellation near it).
double LineDistance(double d, double phi, double R, double a) {
  return std::hypot(d - R, 2.0 * std::sqrt(d * R) * std::sin(0.5 * (phi - a)));
}

}  // namespace

double GuardEdgeDistance(const std::vector<GuardWall>& walls, double r, double z, double phi) {
  const double d = std::fabs(r);
  const double angle = r < 0.0 ? phi + kPi : phi;
  double rho = std::numeric_limits<double>::infinity();
  for (const GuardWall& wall : walls) {
    const double R = wall.dRadius;
    // Its ends in height: circles of its radius.
    rho = std::fmin(rho,
                    std::hypot(d - R, std::fmin(std::fabs(z - wall.zLo), std::fabs(z - wall.zHi))));
    const bool bOn = OnGuardWall(wall, r, z, phi);
    if (!bOn && WithinWall(wall, z, angle)) rho = std::fmin(rho, std::fabs(d - R));
    if (!(R > 0.0)) continue;
    if (bOn) rho = std::fmin(rho, R);
    // Its ends in angle and its seams: lines along z at its radius.
    if (!wall.bWholeTurn)
      rho = std::fmin(
          rho, std::fmin(LineDistance(d, angle, R, wall.a0), LineDistance(d, angle, R, wall.a1)));
    if (wall.bWholeTurn && wall.dSeamPitch > 0.0) {
      const double pitch = wall.dSeamPitch;
      rho = std::fmin(rho, LineDistance(d, angle, R, pitch * std::round(angle / pitch)));
    }
  }
  return rho;
}

namespace {

// Whether the box guard holds the point p0 that it would move to p1: along an axis it moves, a
// plane of a block within whose extent grown by kWallGuard p0 lies along the other two axes
// (by the block's edges and faces) is reached or passed by the move (a plane a coordinate
// starts on exactly it may leave up the axis only, the side of a point exactly on a plane), or
// two planes of such blocks lie within the guard of p0 (both planes of a block thinner than
// twice the guard, or two across a narrower gap): the move would take the point across a block
// or into another one, or off the pair by a step far larger than they are apart, over which
// the check of a move cannot see the field they give near them.
bool MoveIsHeld(const BoxGuard& box, const double (&p0)[3], const double (&p1)[3]) {
  for (int a = 0; a < 3; ++a) {
    if (p1[a] == p0[a]) continue;
    const double from = std::fmin(p0[a], p1[a]), to = std::fmax(p0[a], p1[a]);
    double nearPlane = std::nan("");  // a plane within the guard of p0 along the axis
    for (const GuardBlock& b : box.blocks) {
      bool bNear = true;
      for (int c = 0; c < 3; ++c)
        bNear = bNear && (c == a || (p0[c] > b.lo[c] - kWallGuard && p0[c] < b.hi[c] + kWallGuard));
      if (!bNear) continue;
      for (const double plane : {b.lo[a], b.hi[a]}) {
        if (plane >= from && plane <= to && !(plane == p0[a] && p1[a] > p0[a])) return true;
        if (!(std::fabs(p0[a] - plane) < kWallGuard)) continue;
        if (!std::isnan(nearPlane) && plane != nearPlane) return true;
        nearPlane = plane;
      }
    }
  }
  return false;
}

// Whether the point p lies exactly on an edge line or a corner of a block where a charged face
// of it meets: two or three of its coordinates on planes of the block, one of them a plane of
// charged faces, the rest within its extent.
bool OnChargedEdge(const BoxGuard& box, const double (&p)[3]) {
  for (const GuardBlock& b : box.blocks) {
    int nOn = 0;
    bool bWithin = true, bCharged = false;
    for (int a = 0; a < 3; ++a) {
      const bool bOn = p[a] == b.lo[a] || p[a] == b.hi[a];
      nOn += bOn ? 1 : 0;
      bCharged = bCharged || (bOn && b.charge[a] > 0.0);
      bWithin = bWithin && p[a] >= b.lo[a] && p[a] <= b.hi[a];
    }
    if (nOn >= 2 && bWithin && bCharged) return true;
  }
  return false;
}

// A plane of the blocks normal to one axis: its coordinate, and the place of its last occurrence
// among the blocks' planes (the blocks in turn, lo before hi), which takes the point where two
// planes lie equally near it.
struct AxisPlane {
  double at;
  std::size_t last;
};

// The planes of a box guard's blocks normal to each axis, each coordinate once, ascending.
struct BlockPlanes {
  std::vector<AxisPlane> axis[3];
};

// The planes of the box guard's blocks; of those normal to x and y only the ones a coordinate
// of magnitude at most `radius` lies within `reach` of (a circle's places: |r cos phi| <= |r|).
BlockPlanes BlockPlanesOf(const BoxGuard& box, double radius, double reach) {
  BlockPlanes planes;
  for (int a = 0; a < 3; ++a) {
    std::vector<AxisPlane>& all = planes.axis[a];
    std::size_t k = 0;
    for (const GuardBlock& b : box.blocks)
      for (const double at : {b.lo[a], b.hi[a]}) {
        // Left out where no coordinate can lie near it: NaN, or beyond the reach (no such
        // coordinate q lies nearer: fl(|q - at|) >= fl(|at| - radius)).
        if (std::isnan(at) || (a < 2 && std::fabs(at) - radius > reach)) {
          ++k;
          continue;
        }
        all.push_back({at, k++});
      }
    std::stable_sort(all.begin(), all.end(),
                     [](const AxisPlane& l, const AxisPlane& r) { return l.at < r.at; });
    // One entry a coordinate, the last of its occurrences.
    std::size_t n = 0;
    for (const AxisPlane& plane : all)
      if (n > 0 && all[n - 1].at == plane.at)
        all[n - 1] = plane;
      else
        all[n++] = plane;
    all.resize(n);
  }
  return planes;
}

// The plane of `planes` nearest to the coordinate v and its distance |v - plane| (of two
// equally near the later among the blocks' planes); a distance of infinity where there is none,
// NaN where v is NaN.
struct NearPlane {
  double at = 0.0;
  double d = std::numeric_limits<double>::infinity();
};
NearPlane NearestPlane(const std::vector<AxisPlane>& planes, double v) {
  // fl(|v - at|) grows with the plane's distance on either side: the planes beside v.
  const auto above = std::lower_bound(planes.begin(), planes.end(), v,
                                      [](const AxisPlane& p, double x) { return p.at < x; });
  NearPlane near;
  std::size_t last = 0;
  if (above != planes.end()) near = {above->at, std::fabs(v - above->at)}, last = above->last;
  if (above != planes.begin()) {
    const AxisPlane& below = *(above - 1);
    const double d = std::fabs(v - below.at);
    if (d < near.d || (d == near.d && below.last > last)) near = {below.at, d};
  }
  return near;
}

// How far the place of the circle's point at r, phi may lie from a plane it stands on: the
// rounding of its angle along the circle (OnePlane's), of the cosine or sine, of the product and
// of the radius and the plane from their decimals.
double LayoutRounding(double r, double phi) {
  return kOnSheetRounding * std::fabs(r) * (std::fabs(phi) + 1.0);
}

// The place q (PlaceOf) of the circle's point p, laid out by r and phi, placed exactly on the
// planes of the blocks normal to x and y that it lies on up to the rounding of its layout
// (LayoutRounding, the nearest such plane; 1.1e-14 mm at r 2 mm and 300 degrees, where
// 2 cos 300 degrees gives 1 - 1.3e-15): so a point whose exact place lies on a face's plane at
// any angle takes that plane's rule, as the straight path's point there and its mirror point on
// the circle do, where (r cos phi, r sin phi) took either side by the rounding. bLaid: whether
// it moved; a placed point stays. Returns how many of q's coordinates (z too) then lie within
// kWallGuard of a block's plane: the box guard moves no point with fewer than two.
int OnBlockPlanes(const BlockPlanes& planes, const FieldPoint& p, double (&q)[3], bool& bLaid) {
  const double tol = LayoutRounding(p.r, p.phi);
  int nNear = NearestPlane(planes.axis[2], q[2]).d < kWallGuard ? 1 : 0;
  double on[2] = {q[0], q[1]};
  bLaid = false;
  for (int a = 0; a < 2; ++a) {
    const NearPlane near = NearestPlane(planes.axis[a], q[a]);
    if (!p.bPlaced && near.d <= tol) {
      bLaid = bLaid || near.at != q[a];
      on[a] = near.at;
      ++nNear;
    } else if (near.d < kWallGuard) {
      ++nNear;
    }
  }
  // (A plane equal to the coordinate, as 0 to -0, lays it only beside one that moves.)
  if (bLaid) q[0] = on[0], q[1] = on[1];
  return nNear;
}

}  // namespace

BoxGuarded GuardBox(const BoxGuard& box, double& x, double& y, double& z) {
  const double p0[3] = {x, y, z};
  double p[3] = {x, y, z};
  bool bMoved = false;
  for (const GuardBlock& b : box.blocks) {
    // The plane of each axis the point lies on (NaN: none).
    double plane[3];
    int nOn = 0;
    bool bWithin = true;
    for (int a = 0; a < 3; ++a) {
      const double v = p[a];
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
      p[a] = p[a] < plane[a] ? p[a] - kWallGuard : p[a] + kWallGuard;
    }
    bMoved = true;
  }
  if (!bMoved) return BoxGuarded::kStays;
  // A move across a block or off two planes within the guard: the point stays, computed where
  // it is, and counted where it lies exactly on an edge line of a charged face.
  if (MoveIsHeld(box, p0, p))
    return OnChargedEdge(box, p0) ? BoxGuarded::kHeldOnEdge : BoxGuarded::kHeld;
  x = p[0], y = p[1], z = p[2];
  return BoxGuarded::kMoved;
}

bool OnePlane(double a, double b) {
  // Each angle reduced into [-pi, pi] exactly (remainder is exact), and two that lie near each
  // other subtracted exactly: the difference of the angles as laid out, whatever their turns.
  const double d =
      std::remainder(std::remainder(a, 2.0 * kPi) - std::remainder(b, 2.0 * kPi), 2.0 * kPi);
  return std::fabs(d) <= kOnSheetRounding * (std::fabs(a) + std::fabs(b));
}

std::vector<GuardSheet> RingSheets(double Ri, double Ro, double h, const PoleBoundaries& b) {
  std::vector<GuardSheet> sheets;
  if (!b.bSheet) return sheets;
  for (int k = 0; k < b.nCount; ++k)
    sheets.push_back({k * b.dPitch, Ri, Ro, -0.5 * h, 0.5 * h, b.bMean});
  return sheets;
}

void AddPoleBoundaries(PathGuards& guards, const PoleBoundaries& b, double Ri, double Ro,
                       double h) {
  for (GuardWall& wall : guards.walls)
    if (wall.dRadius > 0.0) wall.dSeamPitch = b.nCount > 0 ? b.dPitch : 0.0;
  if (b.bSheet) guards.sheets = RingSheets(Ri, Ro, h, b);
}

namespace {

// The distance (mm) from the point at the distance d from the axis, angle `at` and height z,
// which lies on a sheet in the plane at the angle `on`, to the nearest edge of `sheet` where
// that sheet lies in the same plane, else to the sheet.
double SheetEdgeDistance(const GuardSheet& sheet, double on, double d, double at, double z) {
  const double delta = std::remainder(at - sheet.dAngle, 2.0 * kPi);
  const double u = d * std::cos(delta), v = d * std::sin(delta);
  if (OnePlane(sheet.dAngle, on))
    return std::fmin(std::fmin(u - sheet.r0, sheet.r1 - u),
                     std::fmin(z - sheet.zLo, sheet.zHi - z));
  const double uc = std::clamp(u, sheet.r0, sheet.r1), zc = std::clamp(z, sheet.zLo, sheet.zHi);
  return std::hypot(u - uc, v, z - zc);
}

// The sheet rule of the first sheet the point p lies on into `plan` (its rule, points, weights,
// share, step and edge distance); false, the plan untouched, where it lies on none.
bool AddSheetRule(const std::vector<GuardSheet>& sheets, const FieldPoint& p, GuardPlan& plan) {
  const double r = p.r, z = p.z, phi = p.phi;
  const double d = std::fabs(r), sign = r < 0.0 ? -1.0 : 1.0;
  // The point's angle as seen from the axis.
  const double at = r < 0.0 ? phi + kPi : phi;
  for (const GuardSheet& sheet : sheets) {
    const double step = kSheetGuardShare * sheet.r1;
    // Beside the sheet's heights or radii (grown), at any angle.
    if (!(z > sheet.zLo - kWallGuard && z < sheet.zHi + kWallGuard && d > sheet.r0 - kWallGuard &&
          d < sheet.r1 + kWallGuard + step))
      continue;
    // The angle from the sheet's plane, within half a turn: the point lies at u along the
    // plane's line and v across it.
    const double delta = std::remainder(at - sheet.dAngle, 2.0 * kPi);
    const double u = d * std::cos(delta), v = d * std::sin(delta);
    if (!(std::fabs(v) < step && u > sheet.r0 - kWallGuard && u < sheet.r1 + kWallGuard)) continue;
    const bool bExactly = OnePlane(at, sheet.dAngle);
    // The point moved across the plane by `by` from its place (from the plane when exactly on
    // it), with its weight.
    plan.nPoints = 0;
    const auto add = [&](double by, double weight) {
      const double across = (bExactly ? 0.0 : v) + by;
      const int k = plan.nPoints++;
      plan.points[k] = {sign * std::hypot(u, across), phi - delta + std::atan2(across, u), z};
      plan.weight[k] = weight;
    };
    if (bExactly && sheet.bMean) {
      // (4 m(s) - m(2 s)) / 3 of the means m.
      for (double side : {1.0, -1.0})
        add(side * step, 2.0 / 3.0), add(side * 2.0 * step, -1.0 / 6.0);
      plan.dAccuracyShare = 3.0 / 5.0;
      plan.rule = GuardRule::kSheetMean;
    } else {
      // 3 b(s) - 3 b(2 s) + b(3 s).
      const double by = !bExactly && v < 0.0 ? -step : step;
      add(by, 3.0), add(2.0 * by, -3.0), add(3.0 * by, 1.0);
      plan.dAccuracyShare = 1.0 / 7.0;
      plan.rule = GuardRule::kSheetSide;
    }
    plan.dStep = step;
    plan.dEdgeDistance = std::numeric_limits<double>::infinity();
    for (const GuardSheet& other : sheets)
      plan.dEdgeDistance =
          std::fmin(plan.dEdgeDistance, SheetEdgeDistance(other, sheet.dAngle, d, at, z));
    return true;
  }
  return false;
}

// The distance (mm) from the point at the distance r from the axis (either sign) and height z
// to the axis where sheets reach it (r0 0: a solid ring, whose poles meet there, on an edge line
// of each of its sheets), within their heights; infinite where no sheet reaches the axis.
double AxisEdgeDistance(const std::vector<GuardSheet>& sheets, double r, double z) {
  double rho = std::numeric_limits<double>::infinity();
  for (const GuardSheet& sheet : sheets)
    if (!(sheet.r0 > 0.0))
      rho = std::fmin(rho, std::hypot(r, std::fmax(0.0, std::fmax(sheet.zLo - z, z - sheet.zHi))));
  return rho;
}

// The plan of the point laid out at p0, which the box guard moved to p1 (`box` kMoved) or left
// (p1 = p0), into `plan` (as made): then the radius guard, then the sheets.
void PlanMoved(const PathGuards& guards, const FieldPoint& p0, FieldPoint p1, BoxGuarded box,
               GuardPlan& plan) {
  plan.entered = p0;
  plan.dFrameAngle = p0.phi;
  if (box == BoxGuarded::kHeld) plan.rule = GuardRule::kHeld;
  bool bHeld = false;
  if (guards.radius != RadiusGuard::kNone) {
    const double r = GuardRadius(guards.radius, p1.r, p1.z, p1.phi, guards.walls, &bHeld);
    // Moved along its distance from the axis: no longer at its place.
    if (r != p1.r) p1.r = r, p1.bPlaced = false;
  }
  plan.moved = p1;
  const bool bMoved = !(p1 == p0);
  if (bHeld || box == BoxGuarded::kHeldOnEdge) {
    // Short outright: its value is taken where the guard holds it, unchecked.
    plan.bShort = true;
  } else if (bMoved) {
    plan.rule = GuardRule::kMove;
    plan.dEdgeDistance = box == BoxGuarded::kMoved
                             ? 0.0
                             : std::fmin(GuardEdgeDistance(guards.walls, p0.r, p0.z, p0.phi),
                                         AxisEdgeDistance(guards.sheets, p0.r, p0.z));
  }
  if (!guards.sheets.empty() && AddSheetRule(guards.sheets, p1, plan))
    plan.bShort = plan.bShort || bMoved;
}

// The plan of a point of the circle laid out at `laid` into `plan` (as made), `planes` those
// of the box guard's blocks (BlockPlanesOf): laid onto the blocks' planes it lies on
// (OnBlockPlanes); a point the box guard moves takes the angle atan2 of where it moves it.
void PlanCirclePoint(const PathGuards& guards, const BlockPlanes& planes, const FieldPoint& laid,
                     GuardPlan& plan) {
  if (guards.box.Empty()) {
    PlanMoved(guards, laid, laid, BoxGuarded::kStays, plan);
    return;
  }
  double q[3];
  PlaceOf(laid, q);
  bool bLaid = false;
  const int nNear = OnBlockPlanes(planes, laid, q, bLaid);
  const FieldPoint p0 = bLaid ? FieldPoint{laid.r, laid.phi, laid.z, true, q[0], q[1]} : laid;
  FieldPoint p1 = p0;
  const BoxGuarded box = nNear >= 2 ? GuardBox(guards.box, q[0], q[1], q[2]) : BoxGuarded::kStays;
  if (box == BoxGuarded::kMoved) p1 = {std::hypot(q[0], q[1]), std::atan2(q[1], q[0]), q[2]};
  PlanMoved(guards, p0, p1, box, plan);
}

}  // namespace

GuardPlan PlanSheets(const std::vector<GuardSheet>& sheets, const FieldPoint& p) {
  GuardPlan plan;
  plan.entered = plan.moved = p;
  plan.dFrameAngle = p.phi;
  AddSheetRule(sheets, p, plan);
  return plan;
}

GuardPlan PlanGuard(const PathGuards& guards, const FieldPoint& p0) {
  GuardPlan plan;
  const double kEverywhere = std::numeric_limits<double>::infinity();
  PlanCirclePoint(guards, BlockPlanesOf(guards.box, kEverywhere, 0.0), p0, plan);
  return plan;
}

void CirclePlans(const PathGuards& guards, double r, double z, const std::vector<double>& angles,
                 std::size_t nPoints, std::vector<GuardPlan>& plans) {
  plans.assign(nPoints, GuardPlan{});
  BlockPlanes planes;
  if (!guards.box.Empty()) {
    // Only the planes normal to x and y that the circle's places reach within the guard or the
    // rounding of their layout, which grows with the angle.
    double widest = 0.0;
    for (std::size_t j = 0; j < nPoints; ++j) widest = std::fmax(widest, std::fabs(angles[j]));
    planes =
        BlockPlanesOf(guards.box, std::fabs(r), std::fmax(kWallGuard, LayoutRounding(r, widest)));
  }
  for (std::size_t j = 0; j < nPoints; ++j)
    PlanCirclePoint(guards, planes, {r, angles[j], z}, plans[j]);
}

void StraightPathPlans(std::uint32_t nIntervals, const double (&dStart)[3], const double (&dEnd)[3],
                       const PathGuards& guards, std::vector<GuardPlan>& plans) {
  const std::uint32_t n = nIntervals;
  const double sx = dStart[0], sy = dStart[1], sz = dStart[2];
  const double ex = dEnd[0], ey = dEnd[1], ez = dEnd[2];
  plans.assign(static_cast<std::size_t>(n) + 1, GuardPlan{});
  for (std::uint32_t i = 0; i <= n; ++i) {
    // A path of no intervals is its start point.
    const double t = n == 0 ? 0.0 : static_cast<double>(i) / static_cast<double>(n);
    double x = sx + (ex - sx) * t;
    double y = sy + (ey - sy) * t;
    double z = sz + (ez - sz) * t;
    const double frame = FrameAngle(x, y, ex - sx, ey - sy);
    const FieldPoint p0 = PointAt(x, y, z, frame);
    FieldPoint p1 = p0;
    const BoxGuarded box = GuardBox(guards.box, x, y, z);
    if (box == BoxGuarded::kMoved) p1 = PointAt(x, y, z, FrameAngle(x, y, ex - sx, ey - sy));
    PlanMoved(guards, p0, p1, box, plans[i]);
    plans[i].dFrameAngle = frame;
  }
}

std::vector<GuardPlan> StraightPathPlans(std::uint32_t nIntervals, const double (&dStart)[3],
                                         const double (&dEnd)[3], const PathGuards& guards) {
  std::vector<GuardPlan> plans;
  StraightPathPlans(nIntervals, dStart, dEnd, guards, plans);
  return plans;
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
