/*
 * Turns the sizes of a recessed cylinder into the surfaces and solids that the other code works
 * on. The input checks come first, since the geometry relies on recesses that do not overlap.
 * SensorRings cuts the body into radial bands; faces and cylindrical walls are then the ring
 * boundaries, with MergeSheets cancelling those shared by two touching rings. The guard walls
 * follow from the cylindrical walls, while the wall table is written out directly from the sizes.
 */
#include "magnets/sensor/SensorBody.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "document/CheckTexts.h"

namespace {

// Heights (or radii) closer than this are one place.
double Tolerance(const SensorBody& b) { return kBoresMeetTolerance * std::fabs(b.dHeight); }

// A charged sheet along one coordinate (u from u0 to u1) at the place `at` of the other, with
// its sign: a face (u = r, at = z) or a wall (u = z, at = r).
struct Sheet {
  double at, u0, u1;
  int sign;
};

// Sheets at one place add up: the net sign on each piece between their ends, pieces of equal
// net sign joined, pieces of net 0 left out.
std::vector<Sheet> MergeSheets(std::vector<Sheet> sheets, double tol) {
  std::sort(sheets.begin(), sheets.end(),
            [](const Sheet& a, const Sheet& b) { return a.at < b.at; });
  std::vector<Sheet> out;
  for (std::size_t i = 0; i < sheets.size();) {
    // A group is measured from its first sheet, not from neighbour to neighbour, so a chain of
    // close sheets cannot grow wider than tol.
    std::size_t j = i + 1;
    while (j < sheets.size() && sheets[j].at - sheets[i].at <= tol) ++j;
    std::vector<double> ends;
    for (std::size_t k = i; k < j; ++k) ends.insert(ends.end(), {sheets[k].u0, sheets[k].u1});
    std::sort(ends.begin(), ends.end());
    // Exact comparison is enough to drop repeated ends, since neighbouring rings take their shared
    // radii from one list.
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    for (std::size_t e = 0; e + 1 < ends.size(); ++e) {
      // No sheet ends inside a piece, so testing its midpoint settles which sheets cover all of
      // it.
      const double mid = 0.5 * (ends[e] + ends[e + 1]);
      int net = 0;
      for (std::size_t k = i; k < j; ++k)
        if (sheets[k].u0 < mid && mid < sheets[k].u1) net += sheets[k].sign;
      if (net == 0) continue;
      // Joining needs the same place, sign and a common end: bottom pieces 0 to 3 and 3 to 10
      // become one face 0 to 10.
      if (!out.empty() && out.back().at == sheets[i].at && out.back().sign == net &&
          out.back().u1 == ends[e])
        out.back().u1 = ends[e + 1];
      else
        out.push_back({sheets[i].at, ends[e], ends[e + 1], net});
    }
    i = j;
  }
  return out;
}

}  // namespace

bool SensorBody::BoresMeet() const {
  // Both bores must be cut; a single bore of depth H is not a meeting.
  if (!Has(0) || !Has(2)) return false;
  // The tolerance absorbs rounding: depths 0.1 and 0.2 add up to slightly more than 0.3 in
  // doubles, yet meet at H = 0.3.
  return std::fabs(dVolHeight[0] + dVolHeight[2] - dHeight) <=
         kBoresMeetTolerance * std::fabs(dHeight);
}

const char* SensorInputError(const SensorBody& b, double dRemanence) {
  const double R = b.dOuterRadius, H = b.dHeight;
  const double* r = b.dVolRadius;
  const double* h = b.dVolHeight;
  const bool v1 = b.Has(0), v2 = b.Has(1), v3 = b.Has(2), v4 = b.Has(3);
  if (v1 && (r[0] > R || r[0] <= 0))
    return "Radius of Volume 1 needs to be <= outer magnet radius and >0";
  if (v3 && (r[2] > R || r[2] <= 0))
    return "Radius of Volume 3 needs to be <= outer magnet radius and >0";
  if (v2) {
    if (r[1] > R || r[1] <= 0)
      return "Radius of Volume 2 needs to be <= outer magnet radius and >0";
    // Both recesses start at the top face, so their radii alone decide, and touching counts: with
    // R = 10, r1 = 6 and r2 = 4 are refused.
    if (v1 && r[0] >= R - r[1]) return "Volume 1 and Volume 2 are cossing mutually";
    // These start at opposite faces, so they collide only if the radii overlap and the depths also
    // use up the height.
    if (v3 && r[2] >= R - r[1] && h[1] + h[2] >= H)
      return "Volume 2 and Volume 3 are cossing mutually";
  }
  if (v4) {
    if (r[3] > R || r[3] <= 0)
      return "Radius of Volume 4 needs to be <= outer magnet radius and >0";
    if (v3 && r[2] >= R - r[3]) return "Volume 4 and Volume 3 are cossing mutually";
    if (v1 && r[0] >= R - r[3] && h[0] + h[3] >= H)
      return "Volume 4 and Volume 1 are cossing mutually";
  }
  // Two rim steps both reach the outer radius, so their depths alone decide.
  if (v2 && v4 && h[1] + h[3] >= H) return "Volume 2 and Volume 4 are cossing mutually";
  // Bores whose depths add up to H within the tolerance meet (a through-hole).
  if (h[0] + h[2] - H > kBoresMeetTolerance * std::fabs(H))
    return "Height of Volume 1 + height of Volume 3 are larger than magnet height!";
  if (h[0] > H) return "Height of Volume 1 larger than magnet height !";
  if (h[2] > H) return "Height of Volume 3 larger than magnet height!";
  // This also refuses H = 0 without any recess, as 0 >= 0 holds; a negative H already fails the
  // sum check above.
  if (h[1] >= H) return "Height of Volume 2 has to be less than that of whole magnet !";
  if (h[3] >= H) return "Height of Volume 4 has to be less than that of whole magnet !";
  if (v1 && h[0] <= 0) return "Height of Volume 1 has to be defined > 0 !";
  if (v2 && h[1] <= 0) return "Height of Volume 2 has to be defined > 0 !";
  if (v3 && h[2] <= 0) return "Height of Volume 3 has to be defined > 0 !";
  if (v4 && h[3] <= 0) return "Height of Volume 4 has to be defined > 0 !";
  if (std::fabs(dRemanence) < input_limits::kMinRemanence) return CheckTexts::kRemanence;
  return nullptr;
}

std::array<SensorWall, 12> SensorWallTable(const SensorBody& b) {
  const double R = b.dOuterRadius, H = b.dHeight, t = H / 2;
  const double* r = b.dVolRadius;
  const double* h = b.dVolHeight;
  const bool v1 = b.Has(0), v2 = b.Has(1), v3 = b.Has(2), v4 = b.Has(3);
  const bool meet = b.BoresMeet();
  // The index of each entry is fixed; an absent wall still gets numbers, so bPresent must be
  // tested before they are used.
  std::array<SensorWall, 12> w;
  w[0] = {true, v1 ? r[0] : 0.0, v2 ? R - r[1] : R, t, t};
  w[1] = {true, R, R, v4 ? -t + h[3] : -t, v2 ? t - h[1] : t};
  w[2] = {true, v3 ? r[2] : 0.0, v4 ? R - r[3] : R, -t, -t};
  w[3] = {v2, R - r[1], R - r[1], t - h[1], t};
  w[4] = {v2, R - r[1], R, t - h[1], t - h[1]};
  w[5] = {v4, R - r[3], R, -t + h[3], -t + h[3]};
  w[6] = {v4, R - r[3], R - r[3], -t, -t + h[3]};
  w[7] = {v1, r[0], r[0], t - h[0], t};
  w[8] = {v1 && !meet, 0.0, r[0], t - h[0], t - h[0]};
  w[9] = {v3, r[2], r[2], -t, -t + h[2]};
  w[10] = {v3 && !meet, 0.0, r[2], -t + h[2], -t + h[2]};
  // With H = 8, r1 = 3, h1 = 5, r3 = 5, h3 = 3 the step is the annulus 3 to 5 at z = -4 + 3 = -1.
  w[11] = {meet && r[0] != r[2], std::min(r[0], r[2]), std::max(r[0], r[2]), -t + h[2], -t + h[2]};
  return w;
}

std::vector<SensorRing> SensorRings(const SensorBody& b) {
  const double R = b.dOuterRadius, H = b.dHeight, t = H / 2;
  const double* r = b.dVolRadius;
  const double* h = b.dVolHeight;
  std::vector<double> radii = {0.0, R};
  if (b.Has(0)) radii.push_back(r[0]);
  if (b.Has(1)) radii.push_back(R - r[1]);
  if (b.Has(2)) radii.push_back(r[2]);
  if (b.Has(3)) radii.push_back(R - r[3]);
  std::sort(radii.begin(), radii.end());
  radii.erase(std::unique(radii.begin(), radii.end()), radii.end());
  std::vector<SensorRing> rings;
  for (std::size_t i = 0; i + 1 < radii.size(); ++i) {
    const double lo = radii[i], hi = radii[i + 1];
    // Drops bands outside 0 to R, which sizes that have not passed the checks can produce.
    if (!(lo >= 0.0 && hi <= R && hi > lo)) continue;
    const double mid = 0.5 * (lo + hi);
    // Every recess radius is a band edge, so the midpoint tells whether a recess covers the whole
    // band. In a checked body at most one recess lowers the top and one raises the bottom.
    double top = t, bottom = -t;
    if (b.Has(0) && mid < r[0]) top -= h[0];
    if (b.Has(1) && mid > R - r[1]) top -= h[1];
    if (b.Has(2) && mid < r[2]) bottom += h[2];
    if (b.Has(3) && mid > R - r[3]) bottom += h[3];
    if (top - bottom <= Tolerance(b)) continue;  // a through-hole
    rings.push_back({lo, hi, bottom, top});
  }
  return rings;
}

std::vector<SensorFace> SensorFaces(const SensorBody& b) {
  std::vector<Sheet> sheets;
  for (const SensorRing& ring : SensorRings(b)) {
    // A kept ring is thicker than the merge tolerance, so its own top and bottom never fall into
    // one group and cancel.
    sheets.push_back({ring.zHi, ring.rLo, ring.rHi, +1});
    sheets.push_back({ring.zLo, ring.rLo, ring.rHi, -1});
  }
  std::vector<SensorFace> faces;
  for (const Sheet& s : MergeSheets(sheets, Tolerance(b)))
    faces.push_back({s.u0, s.u1, s.at, s.sign});
  return faces;
}

std::vector<SensorMantle> SensorMantles(const SensorBody& b) {
  std::vector<Sheet> sheets;
  for (const SensorRing& ring : SensorRings(b)) {
    // A ring's outer wall cancels the inner wall of the next ring where both have material. With H
    // = 4 and a bore r1 = 3, h1 = 1, radius 3 has +1 from -2 to 1 and -1 from -2 to 2, leaving the
    // bore wall from 1 to 2.
    sheets.push_back({ring.rHi, ring.zLo, ring.zHi, +1});
    // A ring that starts at the axis has no inner surface.
    if (ring.rLo > 0.0) sheets.push_back({ring.rLo, ring.zLo, ring.zHi, -1});
  }
  std::vector<SensorMantle> walls;
  // Walls at one radius are one wall (the radii of the bands are exact).
  for (const Sheet& s : MergeSheets(sheets, 0.0)) walls.push_back({s.at, s.u0, s.u1, s.sign});
  return walls;
}

std::vector<GuardWall> SensorGuardWalls(const SensorBody& b) {
  std::vector<GuardWall> walls;
  const std::vector<SensorMantle> mantles = SensorMantles(b);
  // The outer radius first, then the others from the axis out (the mantles' order).
  for (bool bOuter : {true, false})
    for (const SensorMantle& m : mantles)
      if ((m.a == b.dOuterRadius) == bOuter) walls.push_back({m.a, m.z1, m.z2});
  // The exact comparison with the outer radius works because the bands carry R itself, not a
  // computed value.
  return walls;
}

bool SensorBodyPlausible(const SensorBody& b) {
  // Finiteness comes first because comparisons with NaN are false and would slip through the
  // checks below.
  if (!std::isfinite(b.dOuterRadius) || !std::isfinite(b.dHeight)) return false;
  if (!(b.dOuterRadius > 0.0) || !(b.dHeight > 0.0)) return false;
  for (int k = 0; k < 4; ++k) {
    // Has() takes only 1 as cut, so a flag such as 2 would silently count as absent.
    if (b.bVol[k] != 0 && b.bVol[k] != 1) return false;
    if (!std::isfinite(b.dVolRadius[k]) || !std::isfinite(b.dVolHeight[k])) return false;
    // SensorInputError adds up depths without looking at the flags, so leftover sizes of an absent
    // recess would distort its result.
    if (b.bVol[k] == 0 && (b.dVolRadius[k] != 0.0 || b.dVolHeight[k] != 0.0)) return false;
  }
  // Every recess check; the remanence is not the body's.
  return SensorInputError(b, 1.0) == nullptr;
}
