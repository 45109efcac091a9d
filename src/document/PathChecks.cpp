#include "document/PathChecks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "document/CheckTexts.h"
#include "magnet/CMyMath.h"
#include "platform/MessageBox.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Slack of the membership tests of computed crossing points (rounding of the roots).
constexpr double kAngleSlack = 1e-9;
constexpr double kRadiusSlack = 1e-9;
// Distance within which a circular path counts as lying on a wall, mm.
constexpr double kOnWallTolerance = 0.001;
constexpr int kMaxRingPoles = 8;
// Slack of the clipped parameter range of a straight path (rounding of the divisions): a path
// that grazes an edge or a corner still touches it.
constexpr double kParameterSlack = 1e-12;

PathPoint At(const PathPoint& p0, const PathPoint& p1, double t) {
  return {p0.x + t * (p1.x - p0.x), p0.y + t * (p1.y - p0.y), p0.z + t * (p1.z - p0.z)};
}

double Radius(double x, double y) { return std::hypot(x, y); }

// Parameters t in [tLo, tHi] where the line through the segment's xy projection meets the
// circle of radius R (none for a projection that is a point).
void CircleCrossings(const PathPoint& p0, const PathPoint& p1, double R, double tLo, double tHi,
                     std::vector<double>& out) {
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  const double A = dx * dx + dy * dy;
  if (!(A > 0.0)) return;
  CMyMath math;
  const double B = 2.0 * (p0.x * dx + p0.y * dy);
  const double C = p0.x * p0.x + p0.y * p0.y - R * R;
  for (int root : {1, 2}) {
    const double t = math.SolveQuadratic(A, B, C, root);
    if (t >= tLo && t <= tHi) out.push_back(t);  // NaN (no crossing) fails both tests
  }
}

// The smallest distance of the xy projection of the segment from the axis.
double SmallestRadius(const PathPoint& p0, const PathPoint& p1) {
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  const double A = dx * dx + dy * dy;
  double t = A > 0.0 ? -(p0.x * dx + p0.y * dy) / A : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const PathPoint p = At(p0, p1, t);
  return Radius(p.x, p.y);
}

// Polar angle phi (in [0, 2 pi)) lies in [lo, hi], the interval taken modulo 2 pi.
bool AngleWithin(double phi, double lo, double hi) {
  for (double k : {-1.0, 0.0, 1.0, 2.0}) {
    const double a = phi + k * kTwoPi;
    if (a >= lo - kAngleSlack && a <= hi + kAngleSlack) return true;
  }
  return false;
}

// A pole count held in a double: its whole part, kept to 0..8 (not finite: 0).
int PoleCount(double n) {
  return std::isfinite(n) ? static_cast<int>(std::clamp(n, 0.0, double{kMaxRingPoles})) : 0;
}

// Narrows [tLo, tHi] to the part of the path whose coordinate (s at t = 0, e at t = 1) lies in
// [lo, hi]; false when nothing is left.
bool ClipToSlab(double s, double e, double lo, double hi, double& tLo, double& tHi) {
  if (!(lo <= hi)) return false;
  const double d = e - s;
  if (d == 0.0) return s >= lo && s <= hi;
  double ta = (lo - s) / d, tb = (hi - s) / d;
  if (ta > tb) std::swap(ta, tb);
  tLo = std::max(tLo, ta);
  tHi = std::min(tHi, tb);
  if (!(tLo <= tHi + kParameterSlack)) return false;  // NaN fails too
  tHi = std::max(tLo, tHi);
  return true;
}

}  // namespace

bool StraightPathMeetsWall(double a, double b, double c, double d, const PathPoint& p0,
                           const PathPoint& p1) {
  if (c == d) {
    // Flat annulus a..b in the plane z = c.
    const double lo = std::min(a, b), hi = std::max(a, b);
    if (p0.z == p1.z) {
      if (p0.z != c) return false;
      // The path lies in the plane: its radii run continuously from the smallest distance
      // to the axis up to the larger end radius.
      const double rMin = SmallestRadius(p0, p1);
      const double rMax = std::max(Radius(p0.x, p0.y), Radius(p1.x, p1.y));
      return rMin <= hi && rMax >= lo;
    }
    const double t = (c - p0.z) / (p1.z - p0.z);
    if (!(t >= 0.0 && t <= 1.0)) return false;
    const PathPoint p = At(p0, p1, t);
    const double r = Radius(p.x, p.y);
    return r >= lo && r <= hi;
  }
  // Cylinder surface of radius a between the heights c and d; radius 0 is no surface.
  if (a == 0.0) return false;
  const double zLo = std::min(c, d), zHi = std::max(c, d);
  if (p0.x == p1.x && p0.y == p1.y) {
    // Parallel to the axis: on the surface exactly, over a part of its height.
    const bool bOverlap = std::max(p0.z, p1.z) >= zLo && std::min(p0.z, p1.z) <= zHi;
    return bOverlap && Radius(p0.x, p0.y) == std::abs(a);
  }
  std::vector<double> ts;
  CircleCrossings(p0, p1, a, 0.0, 1.0, ts);
  for (double t : ts) {
    const double z = p0.z + t * (p1.z - p0.z);
    if (z >= zLo && z <= zHi) return true;
  }
  return false;
}

bool CirclePathOnWall(double a, double b, double c, double d, double r, double z) {
  if (c != d)
    return std::abs(r - a) < kOnWallTolerance && z >= std::min(c, d) && z <= std::max(c, d);
  return std::abs(z - d) < kOnWallTolerance && r >= a && r <= b;
}

bool StraightPathMeetsRingSegment(double A1, double A2, double h, const PathPoint& p0,
                                  const PathPoint& p1, int nPoles, const double* pStart,
                                  const double* pEnd) {
  nPoles = std::clamp(nPoles, 0, kMaxRingPoles);
  if (nPoles == 0 || !pStart || !pEnd) return false;
  const double rLo = std::min(A1, A2), rHi = std::max(A1, A2);
  const double zHalf = std::abs(h) / 2.0;

  // The part of the path within the height of the magnet: t in [tLo, tHi].
  double tLo = 0.0, tHi = 1.0;
  const double dz = p1.z - p0.z;
  if (dz == 0.0) {
    if (!(p0.z >= -zHalf && p0.z <= zHalf)) return false;
  } else {
    const double ta = (-zHalf - p0.z) / dz, tb = (zHalf - p0.z) / dz;
    tLo = std::max(0.0, std::min(ta, tb));
    tHi = std::min(1.0, std::max(ta, tb));
    if (!(tLo <= tHi)) return false;
  }

  // A closed pole (an annular sector in the xy plane, extruded over the height) meets that
  // part of the path exactly when one of its ends lies in the pole or the part crosses the
  // pole's outline: the two arcs and the two radial edges. So these points decide.
  std::vector<double> ts{tLo, tHi};
  CircleCrossings(p0, p1, rLo, tLo, tHi, ts);
  CircleCrossings(p0, p1, rHi, tLo, tHi, ts);
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  for (int j = 1; j <= nPoles; ++j) {
    for (double phi : {pStart[j], pEnd[j]}) {
      const double s = std::sin(phi), co = std::cos(phi);
      const double t = (co * p0.y - s * p0.x) / (s * dx - co * dy);
      if (t >= tLo && t <= tHi) ts.push_back(t);
    }
  }
  CMyMath math;
  for (double t : ts) {
    const PathPoint p = At(p0, p1, t);
    const double r = Radius(p.x, p.y);
    const double slack = kRadiusSlack * std::max(1.0, rHi);
    if (!(r >= rLo - slack && r <= rHi + slack)) continue;  // NaN fails too
    const double phi = math.PolarAngle(p.x, p.y);
    for (int j = 1; j <= nPoles; ++j) {
      // A point on the axis (r = 0, only with A1 = 0) belongs to every pole.
      if (r == 0.0 || AngleWithin(phi, pStart[j], pEnd[j])) return true;
    }
  }
  return false;
}

bool StraightPathMeetsRing(double Ri, double Ro, double z1, double z2, const PathPoint& p0,
                           const PathPoint& p1) {
  return StraightPathMeetsWall(Ri, Ro, z2, z2, p0, p1) ||
         StraightPathMeetsWall(Ri, Ro, z1, z1, p0, p1) ||
         StraightPathMeetsWall(Ri, 0.0, z1, z2, p0, p1) ||
         StraightPathMeetsWall(Ro, 0.0, z1, z2, p0, p1);
}

bool StraightPathMeetsSolidRing(double rLo, double rHi, double zLo, double zHi, const PathPoint& p0,
                                const PathPoint& p1, double tol) {
  rLo -= tol;
  rHi += tol;
  double tLo = 0.0, tHi = 1.0;
  if (!ClipToSlab(p0.z, p1.z, zLo - tol, zHi + tol, tLo, tHi)) return false;
  // Within the heights the radius of the path falls from one end to its smallest value and
  // rises to the other end, taking every value in between: the part meets the ring exactly
  // when that range reaches [rLo, rHi].
  const PathPoint a = At(p0, p1, tLo), b = At(p0, p1, tHi);
  const double rMin = SmallestRadius(a, b);
  const double rMax = std::max(Radius(a.x, a.y), Radius(b.x, b.y));
  const double slack = kRadiusSlack * std::max(1.0, std::abs(rHi));
  return rMin <= rHi + slack && rMax >= rLo - slack;
}

bool CirclePathMeetsSolidRing(double rLo, double rHi, double zLo, double zHi, double r, double z,
                              double tol) {
  return r >= rLo - tol && r <= rHi + tol && z >= zLo - tol && z <= zHi + tol;
}

bool StraightPathMeetsBox(const PathBox& box, const PathPoint& p0, const PathPoint& p1) {
  double tLo = 0.0, tHi = 1.0;
  return ClipToSlab(p0.x, p1.x, box.x0, box.x1, tLo, tHi) &&
         ClipToSlab(p0.y, p1.y, box.y0, box.y1, tLo, tHi) &&
         ClipToSlab(p0.z, p1.z, box.z0, box.z1, tLo, tHi);
}

bool CirclePathMeetsBox(const PathBox& box, double r, double z) {
  if (!(z >= box.z0 && z <= box.z1 && box.x0 <= box.x1 && box.y0 <= box.y1)) return false;
  // The cross-section is connected, so the circle meets it exactly when its radius lies
  // between the smallest and the largest distance of the cross-section from the axis.
  const double dx = std::max({box.x0, -box.x1, 0.0});
  const double dy = std::max({box.y0, -box.y1, 0.0});
  const double rMin = std::hypot(dx, dy);
  const double rMax = std::hypot(std::max(std::abs(box.x0), std::abs(box.x1)),
                                 std::max(std::abs(box.y0), std::abs(box.y1)));
  return r >= rMin && r <= rMax;
}

bool BoxesOverlap(const PathBox& a, const PathBox& b) {
  // On each axis the intervals [lo1, hi1] and [lo2, hi2] share more than an end point.
  const auto overlap = [](double lo1, double hi1, double lo2, double hi2) {
    return (lo1 <= lo2 && hi1 > lo2) || (lo1 >= lo2 && hi1 <= hi2) || (lo1 <= lo2 && hi1 >= hi2) ||
           (lo1 < hi2 && hi1 >= hi2);
  };
  return overlap(a.x0, a.x1, b.x0, b.x1) && overlap(a.y0, a.y1, b.y0, b.y1) &&
         overlap(a.z0, a.z1, b.z0, b.z1);
}

bool StraightPathMeetsPlate(double zFace, bool bBelow, const PathPoint& p0, const PathPoint& p1) {
  return bBelow ? std::min(p0.z, p1.z) <= zFace : std::max(p0.z, p1.z) >= zFace;
}

bool StraightPathCrossesPlatePlane(double zFace, bool bBelow, const PathPoint& p0,
                                   const PathPoint& p1) {
  if (p1.z == p0.z) return bBelow ? p1.z <= zFace : p1.z >= zFace;
  const double t = (zFace - p0.z) / (p1.z - p0.z);
  return t >= 0 && t <= 1;
}

namespace {

PathBox SegmentedCuboidPole(double w, double h, const double* pStart, const double* pEnd, int j) {
  return {pStart[j], pEnd[j], -w / 2.0, w / 2.0, -h / 2.0, h / 2.0};
}

}  // namespace

bool StraightPathMeetsSegmentedCuboid(double w, double h, const PathPoint& p0, const PathPoint& p1,
                                      int nPoles, const double* pStart, const double* pEnd) {
  nPoles = std::clamp(nPoles, 0, kMaxRingPoles);
  if (!pStart || !pEnd) return false;
  for (int j = 1; j <= nPoles; ++j)
    if (StraightPathMeetsBox(SegmentedCuboidPole(w, h, pStart, pEnd, j), p0, p1)) return true;
  return false;
}

bool CirclePathMeetsSegmentedCuboid(double w, double h, double r, double z, int nPoles,
                                    const double* pStart, const double* pEnd) {
  nPoles = std::clamp(nPoles, 0, kMaxRingPoles);
  if (!pStart || !pEnd) return false;
  for (int j = 1; j <= nPoles; ++j)
    if (CirclePathMeetsBox(SegmentedCuboidPole(w, h, pStart, pEnd, j), r, z)) return true;
  return false;
}

bool StraightPathMeetsRingStack(const SolidRingPart* pRings, int nRings, const PathPoint& p0,
                                const PathPoint& p1, double tol) {
  for (int i = 0; pRings != nullptr && i < nRings; ++i) {
    const SolidRingPart& g = pRings[i];
    if (StraightPathMeetsSolidRing(g.rLo, g.rHi, g.zLo, g.zHi, p0, p1, tol)) return true;
  }
  return false;
}

bool CirclePathMeetsRingStack(const SolidRingPart* pRings, int nRings, double r, double z,
                              double tol) {
  for (int i = 0; pRings != nullptr && i < nRings; ++i) {
    const SolidRingPart& g = pRings[i];
    if (CirclePathMeetsSolidRing(g.rLo, g.rHi, g.zLo, g.zHi, r, z, tol)) return true;
  }
  return false;
}

BOOL CQuelix2EDoc::PathCrossesCylinderWall(double a, double b, double c, double d, double x0,
                                           double y0, double z0, double x1, double y1, double z1) {
  if (!StraightPathMeetsWall(a, b, c, d, {x0, y0, z0}, {x1, y1, z1})) return FALSE;
  AfxMessageBox(CheckTexts::kCrossesMagnet, MB_OK);
  return TRUE;
}

BOOL CQuelix2EDoc::PathTouchesWall(double a, double b, double c, double d, double r, double z) {
  if (!CirclePathOnWall(a, b, c, d, r, z)) return FALSE;
  AfxMessageBox(CheckTexts::kTouchesWall, MB_OK);
  return TRUE;
}

BOOL CQuelix2EDoc::PathCrossesRingSegment(double A1, double A2, double h, double x0, double y0,
                                          double z0, double x1, double y1, double z1, double n,
                                          const double* pStart, const double* pEnd) {
  return StraightPathMeetsRingSegment(A1, A2, h, {x0, y0, z0}, {x1, y1, z1}, PoleCount(n), pStart,
                                      pEnd)
             ? TRUE
             : FALSE;
}

bool CQuelix2EDoc::PathCutsSegmentedCuboid(double w, double h, double xs, double ys, double zs,
                                           double xe, double ye, double ze, double poles,
                                           const double* pStarts, const double* pEnds) {
  return StraightPathMeetsSegmentedCuboid(w, h, {xs, ys, zs}, {xe, ye, ze}, PoleCount(poles),
                                          pStarts, pEnds);
}

bool CQuelix2EDoc::CircleCutsSegmentedCuboid(double w, double h, double r, double zm, double poles,
                                             const double* pStarts, const double* pEnds) {
  return CirclePathMeetsSegmentedCuboid(w, h, r, zm, PoleCount(poles), pStarts, pEnds);
}

bool CQuelix2EDoc::BlocksOverlap(double xs1, double xe1, double ys1, double ye1, double zs1,
                                 double ze1, double xs2, double xe2, double ys2, double ye2,
                                 double zs2, double ze2) {
  return BoxesOverlap({xs1, xe1, ys1, ye1, zs1, ze1}, {xs2, xe2, ys2, ye2, zs2, ze2});
}

bool CQuelix2EDoc::PathCutsBlock(double xs, double xe, double ys, double ye, double zs, double ze,
                                 double sx, double ex, double sy, double ey, double sz, double ez) {
  return StraightPathMeetsBox({xs, xe, ys, ye, zs, ze}, {sx, sy, sz}, {ex, ey, ez});
}

bool CQuelix2EDoc::CircleCutsBlock(double xs, double xe, double ys, double ye, double zs, double ze,
                                   double R, double h) {
  return CirclePathMeetsBox({xs, xe, ys, ye, zs, ze}, R, h);
}
