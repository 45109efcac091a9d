// Planes inside or on a ring, where its poles or segments meet or a pole ends, as the user meets
// them: paths through a document, in the material and beside it, with points exactly
// on the planes (at angles the path hits exactly: 0, the pole boundaries, a whole turn) and a
// nanometre off them, computed at 1e-4, 1e-6 and 1e-8 T; every value within 2 p times the
// accuracy of a reference written apart from the program (support/SectorReference.h), or its
// point counted.
//
// A plane carrying a sheet of charge or current (the side faces of the homogeneously and the
// radially magnetised ring segments, the planes between radially magnetised poles and between the
// Halbach ring's segments) has no single field on it. A point on such a sheet (within a billionth
// of the ring's radius) moves that far off it along its normal to the side it lies on, exactly on
// it towards larger angles, and takes the field of its side there, turned into the frame of the
// point as laid out; on the planes of the radially multipolar ring and of the segmented Halbach
// ring a point exactly on one takes the mean of both sides, the value the symmetry of their poles
// (and so the circle's mirror rule) gives a boundary, and so does a point exactly on the plane
// where two poles of the segments meet (a sheet inside the material; a pole's side face beside a
// gap keeps the side of larger angles). The reference of a point exactly on a sheet is the limit
// of its side, or the mean of both limits; of a point beside it, its field. Rings
// whose wall is a small part of their radius show the faults of points on a sheet best: an integral
// over the sheet found little of it, and the values went untold. Where the field does not jump (the
// axially magnetised segments, the poles of the other patterns) the point is computed where it
// is. The cuboids' planes: CuboidPlaneAccuracyTest.cpp; planes through the axis:
// AxisPlaneAccuracyTest.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "magnets/common/PathGeometry.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "support/RegisteredTypes.h"
#include "support/SidePlaneCases.h"

// A namespace of its own: the test programs compile several files to a unit.
namespace side_plane {

constexpr double g = kWallGuard;

// ---- the guard's rule -----------------------------------------------------------------------

// Where the sheets' rule takes a point: the sheets at 0 and 90 degrees of a ring 5 .. 10 mm,
// -4 .. 4 mm, and the same with the mean rule; the guard's distance S a billionth of the
// outer radius. A point within S of a sheet is taken at S, 2 S and 3 S further from the plane
// (exactly on it: from the plane, on the side of larger angles) at the same distance along it,
// weighted so that they give a parabola's value at the point; exactly on a plane of the mean
// rule at S and 2 S on both sides, weighted so that they give the mean of both sides' limits of
// a field that jumps and rises on a line (the odd parts of a sheet's field) and bends. A point S
// or more from the sheet, or beyond its edges grown by the wall guard, stays.
TEST(SidePlaneGuard, MovesAPointOnASheetOffItToItsSide) {
  const std::vector<GuardSheet> planes = RingSheets(5, 10, 8, {4, kPi / 2, true, false});
  const std::vector<GuardSheet> means = RingSheets(5, 10, 8, {4, kPi / 2, true, true});
  const double S = 1e-9 * 10;
  // A point given by its distance along the plane at angle a and across it (mm).
  struct Row {
    const char* what;
    double a, along, across, z;
    bool bMean;
    std::vector<double> acrossAt;  // the distances across of the points taken; none: it stays
  };
  // clang-format off
  const Row rows[] = {
      {"exactly on the plane at 0", 0, 7.5, 0, 1, false, {S, 2 * S, 3 * S}},
      {"exactly on the plane at 0 as a whole turn", 2 * kPi, 7.5, 0, 1, false, {S, 2 * S, 3 * S}},
      {"exactly on the plane at 90", kPi / 2, 7.5, 0, 1, false, {S, 2 * S, 3 * S}},
      {"half the guard below the plane at 90", kPi / 2, 7.5, -0.5 * S, 1, false,
       {-1.5 * S, -2.5 * S, -3.5 * S}},
      {"a tenth of a nanometre above the plane at 0", 0, 7.5, 1e-10, 1, false,
       {S + 1e-10, 2 * S + 1e-10, 3 * S + 1e-10}},
      {"beyond the guard", 0, 7.5, 1.5 * S, 1, false, {}},
      {"a micrometre off the plane", 0, 7.5, 1e-6, 1, false, {}},
      {"on the plane within the wall guard of the outer wall", 0, 10 + 0.5 * g, 0, 1, false,
       {S, 2 * S, 3 * S}},
      {"on the plane's extension beyond the outer wall", 0, 10 + 2 * g, 0, 1, false, {}},
      {"on the plane's extension inside the bore", 0, 5 - 2 * g, 0, 1, false, {}},
      {"on the plane's extension over the top face", 0, 7.5, 0, 4 + 2 * g, false, {}},
      {"on the plane within the wall guard of the top face", 0, 7.5, 0, 4 + 0.5 * g, false,
       {S, 2 * S, 3 * S}},
      {"exactly on a plane of the mean rule", kPi / 2, 7.5, 0, 1, true, {S, 2 * S, -S, -2 * S}},
      {"beside a plane of the mean rule", kPi / 2, 7.5, -1e-10, 1, true,
       {-S - 1e-10, -2 * S - 1e-10, -3 * S - 1e-10}},
  };
  // clang-format on
  // Fields across the plane (t the distance across it, mm): a jump, a line and a parabola of
  // both sides.
  const auto jump = [](double t) { return t > 0 ? 1.0 : -1.0; };
  const auto line = [](double t) { return 1.0 + 3e5 * t; };
  const auto bend = [](double t) { return 2e13 * t * t + 4e6 * t + (t > 0 ? 7.0 : -7.0); };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const double r = std::hypot(row.along, row.across);
    const double phi = row.a + std::atan2(row.across, row.along);
    // The same point given by a negative distance from the axis and the opposite angle.
    for (const double sign : {1.0, -1.0}) {
      const double phiGiven = sign > 0 ? phi : phi + kPi;
      const GuardPlan at = PlanSheets(row.bMean ? means : planes, {sign * r, phiGiven, row.z});
      ASSERT_EQ(at.nPoints, static_cast<int>(row.acrossAt.size()));
      if (at.nPoints == 0) continue;
      double sums[3] = {0, 0, 0}, magnitudes = 0;
      for (int k = 0; k < at.nPoints; ++k) {
        // No whole turn is added or taken: the angles are the plane's as the point gave it.
        const double across = row.acrossAt[static_cast<std::size_t>(k)];
        const double phiAfter = phiGiven - (phi - row.a) + std::atan2(across, row.along);
        EXPECT_NEAR(at.points[k].r, sign * std::hypot(row.along, across), 1e-12);
        EXPECT_NEAR(at.points[k].phi, phiAfter, 1e-15 * (1 + std::fabs(phiAfter)));
        EXPECT_EQ(at.points[k].z, row.z);
        sums[0] += at.weight[k] * jump(across);
        sums[1] += at.weight[k] * line(across);
        sums[2] += at.weight[k] * bend(across);
        magnitudes += std::fabs(at.weight[k]);
      }
      EXPECT_NEAR(at.dAccuracyShare * magnitudes, 1.0, 1e-15);
      // The side's limits at the point, or the mean of both sides' on a plane exactly.
      const bool bBoth = row.bMean && row.across == 0;
      const double t = row.across;
      const double side = t == 0 ? 1e-300 : t;
      EXPECT_NEAR(sums[0], bBoth ? 0.0 : jump(side), 1e-12);
      EXPECT_NEAR(sums[1], bBoth ? line(0) : line(t), 1e-9);
      EXPECT_NEAR(sums[2], bBoth ? 0.0 : bend(side), 1e-9);
    }
  }
}

// Which angles the sheets' rule takes as one plane: a pole's angle from its degrees, a multiple
// of a pitch, the circle's steps and the straight path's atan2 on the same plane (0 and 360
// degrees one plane), up to their rounding, 2^-51 of the sum of their sizes; a straight path's
// point 3e-15 rad beside a plane lies off it (7.5 mm from the axis: 2.25e-14 mm), as does one
// 1e-12 mm beside the plane at 0 at 150 mm.
TEST(SidePlaneGuard, TakesTwoAnglesAsOnePlaneUpToTheirRoundingAlone) {
  const double off = 3e-15 * 7.5;
  struct Row {
    const char* what;
    double a, b;
    bool bOne;
  };
  const Row rows[] = {
      {"0 and 360 degrees", 0 * kDeg, 360 * kDeg, true},
      {"the circle's step 270 of 360 and a pole at 270 degrees", 2 * kPi / 360 * 270, 270 * kDeg,
       true},
      {"the circle's step 5 of 8 and the pitch's multiple 5 of 8", 2 * kPi / 8 * 5,
       5 * (2 * kPi / 8), true},
      {"the circle's step 7 of 12 and a pole at 210 degrees", 2 * kPi / 12 * 7, 210 * kDeg, true},
      {"the y axis below the axis and a pole at 270 degrees", std::atan2(-7.5, 0.0), 270 * kDeg,
       true},
      {"3e-15 rad beside it", std::atan2(-7.5, off), 270 * kDeg, false},
      {"the y axis and a pole at 90 degrees", std::atan2(7.5, 0.0), 90 * kDeg, true},
      {"3e-15 rad beside it", std::atan2(7.5, -off), 90 * kDeg, false},
      {"the x axis and a pole at 0 degrees", std::atan2(0.0, 150.0), 0, true},
      {"1e-12 mm beside it at 150 mm", std::atan2(1e-12, 150.0), 0, false},
      {"1e-300 mm beside it", std::atan2(-1e-300, 150.0), 0, false},
      {"the x axis and a pole at 360 degrees", std::atan2(0.0, 150.0), 360 * kDeg, true},
      {"3e-15 rad beside it", std::atan2(off, 7.5), 360 * kDeg, false},
      {"the negative x axis and a pole at 180 degrees", std::atan2(0.0, -7.5), 180 * kDeg, true},
      {"the straight path's angle 3e-15 rad beside a pole at 210 degrees",
       210 * kDeg - 2 * kPi + 3e-15, 210 * kDeg, false},
      {"the circle's angle 3e-15 rad beside it, within their rounding (3.3e-15 rad)",
       210 * kDeg + 3e-15, 210 * kDeg, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(OnePlane(row.a, row.b), row.bOne);
    EXPECT_EQ(OnePlane(row.b, row.a), row.bOne);
  }
}

// How far a point on a sheet lies from the places where the field of its side is not smooth,
// which bounds the error of the guard's parabola: the edges of its sheet and of a sheet in the
// same plane (the same plane given as a whole turn too), another plane's sheet; beyond an edge,
// within the guard, less than 0.
TEST(SidePlaneGuard, TellsTheDistanceFromTheSheetsEdges) {
  const std::vector<GuardSheet> ring = RingSheets(5, 10, 8, {4, kPi / 2, true, false});
  std::vector<GuardSheet> nearBy = ring;
  nearBy.push_back({kPi / 2 + 1e-6, 5, 10, -4, 4, false});
  std::vector<GuardSheet> shorter = ring;
  shorter.push_back({2 * kPi, 5, 10, -4, 2, false});
  struct Row {
    const char* what;
    const std::vector<GuardSheet>& planes;
    double r, z, phi, want;
  };
  const Row rows[] = {
      {"in the middle: the walls 2.5 away", ring, 7.5, 1, 0, 2.5},
      {"1e-7 below the top face", ring, 7.5, 4 - 1e-7, 0, 1e-7},
      {"3e-6 inside the outer wall", ring, 10 - 3e-6, 1, 0, 3e-6},
      {"beyond the top face within the guard", ring, 7.5, 4 + 5e-7, 0, -5e-7},
      {"another sheet 1e-6 rad away", nearBy, 7.5, 1, kPi / 2, 7.5 * std::sin(1e-6)},
      {"a sheet in the same plane ending at z 2", shorter, 7.5, 1, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const GuardPlan at = PlanSheets(row.planes, {row.r, row.phi, row.z});
    ASSERT_GT(at.nPoints, 0);
    EXPECT_DOUBLE_EQ(at.dStep, 1e-8);
    EXPECT_NEAR(at.dEdgeDistance, row.want, 1e-12 * row.r);
  }
}

// ---- the rings ----------------------------------------------------------------------------

// Rings of 7.2 mm whose wall is `share` of it, 0.7 times as high as wide: beside a thin wall
// the charges of its two sides nearly cancel and an integral over the sheet on a plane finds
// little of it.
constexpr Ring ThinRing(double share) { return {7.2 * (1 - share), 7.2, 0.7 * 7.2}; }

// The field of a ring whose planes (angles, rad) carry sheets: at a point exactly on a sheet
// (its angle the plane's to 1e-14 rad, over the ring's radii and height) the limit of the side
// of larger angles, the parabola through the fields e, 2 e and 3 e rad beyond the plane taken at
// the plane (inside a thin wall the field of a side changes by the wall's charge over its width
// per mm), or with bMean, and on a plane listed twice (where two poles meet), the mean of both
// sides, the parabola through the means of the fields e and 2 e rad from the plane (the sheet's
// field is odd across it); elsewhere the field at the point. e 1e-10 rad, or larger inside a
// thin wall, where the reference's own sums lose digits that near a sheet.
PathReference OnSheets(const PathReference& field, const std::vector<double>& planes, bool bMean,
                       const Ring& ring = kRing, double e = 1e-10) {
  return [=](double r, double phi, double z) {
    const bool bInRing = r >= ring.Ri && r <= ring.Ro && std::fabs(z) <= ring.h / 2;
    for (double a : planes) {
      const double delta = std::remainder(phi - a, 2 * kPi);
      if (!bInRing || !(std::fabs(delta) < 1e-14)) continue;
      const auto at = [&](double beyond) { return field(r, phi - delta + beyond, z); };
      const auto mean = [&](double by) { return 0.5 * (at(by) + at(-by)); };
      if (bMean || Shared(planes, a)) return (4.0 / 3.0) * mean(e) + (-1.0 / 3.0) * mean(2 * e);
      return 3.0 * at(e) + -3.0 * at(2 * e) + at(3 * e);
    }
    return field(r, phi, z);
  };
}

// A field without a jump at the planes (angles, rad), at a point exactly on one taken as the mean
// of the points a nanometre to either side: a reference body of sectors carries the charges of
// both sectors on such a plane, which cancel exactly only where both see the point alike. On the
// axis, where the planes meet and a point has no side, the field at the point.
PathReference Continuous(const PathReference& field, const std::vector<double>& planes) {
  return [=](double r, double phi, double z) {
    for (double a : planes)
      if (r > 0 && std::fabs(std::remainder(phi - a, 2 * kPi)) < 1e-14) {
        const double d = 1e-9 / r;
        return 0.5 * (field(r, phi + d, z) + field(r, phi - d, z));
      }
    return field(r, phi, z);
  };
}

// Angles k 360/n degrees, k = 0 .. n - 1, in rad.
std::vector<double> EveryPitch(int n) {
  std::vector<double> a;
  for (int k = 0; k < n; ++k) a.push_back(2 * kPi * k / n);
  return a;
}

// The poles kOnPoints (SidePlaneCases.h) with the planes at 90, 210 and 270 degrees turned by a
// nanometre at r 7.5 mm, so that the circle's points there lie a nanometre inside the first pole
// and a nanometre into the gap from either face; 0/360 stays.
constexpr double kNanoDeg = 1e-9 / kR / kDeg;
const std::vector<Pole> kBesidePoints = {
    {0, 90 + kNanoDeg, 1}, {90 + kNanoDeg, 210 - kNanoDeg, -1}, {270 + kNanoDeg, 360, 1}};
// A face at a whole turn beside the gap 0 .. 10 degrees, no pole starting at 0: the circle's
// first and last points lie on it.
const std::vector<Pole> kGapAt0 = {{10, 90, 1}, {90, 210, -1}, {210, 360, 1}};

template <class Magnetisation>
PathReference SegmentSectors(const std::vector<Pole>& poles, Magnetisation m,
                             const Ring& ring = kRing) {
  const std::vector<Sector> body = SectorsOf(poles, m, ring);
  return [body](double r, double phi, double z) { return BodyField(body, r, phi, z); };
}

// The radially magnetised poles (B = mu0 H + M in the material; side as RadialPolesField's).
PathReference RadialSectors(const std::vector<Pole>& poles, const Ring& ring = kRing,
                            int side = 0) {
  std::vector<SectorBounds> bounds;
  std::vector<double> signs;
  for (const Pole& p : poles) bounds.push_back(Bounds(p, ring)), signs.push_back(p.s);
  return [bounds, signs, side](double r, double phi, double z) {
    return RadialPolesField(bounds, signs, kBr, r, phi, z, side);
  };
}

// The circumferentially multipolar ring of four poles, each magnetised along its centre radius:
// the charges of two poles on their common plane cancel, and a point exactly on it takes the
// field of both sides (Continuous).
PathReference CircumferentialPoles() {
  return Continuous(
      [](double r, double phi, double z) {
        const auto body = sector_reference::RingSectors(kRi, kRo, kH, 4, [](int k, double c) {
          const double s = k % 2 ? -kBr : kBr;
          return std::array<double, 3>{s * std::cos(c), s * std::sin(c), 0};
        });
        return BodyField(body, r, phi, z);
      },
      EveryPitch(4));
}

// ---- the paths ----------------------------------------------------------------------------

// The circles of a ring with n values: in the material, over the faces (in the planes' extension
// 1 mm above the body) and 1 mm outside its outer wall.
std::vector<NamedPath> RingCircles(long n) {
  return {Circle("circle in the material", kR, kZ, n),
          Circle("circle over the faces", kR, kH / 2 + 1, n),
          Circle("circle outside", kRo + 1, kZ, n)};
}
// The lines of a ring in the material: across the plane at 0 degrees with its middle point on it,
// the same a nanometre to the side of larger angles, along the plane at 90 degrees, and along it
// 5e-7 mm and 1e-9 mm to either side, where each point keeps its own angle and its side of a
// sheet there (a point beside the y axis was taken onto the plane).
std::vector<NamedPath> RingLines() {
  return {Line("line across the plane at 0", {kR, -1, kZ}, {kR, 1, kZ}, 8),
          Line("line across, a nanometre beside the plane at 0", {kR, -1 + 1e-9, kZ},
               {kR, 1 + 1e-9, kZ}, 8),
          Line("line along the plane at 90", {0, kRi + 0.5, kZ}, {0, kRo - 0.5, kZ}, 8),
          Line("line along the plane at 90, 5e-7 mm on the side of smaller angles",
               {5e-7, kRi + 0.5, kZ}, {5e-7, kRo - 0.5, kZ}, 4),
          Line("line along the plane at 90, 5e-7 mm on the side of larger angles",
               {-5e-7, kRi + 0.5, kZ}, {-5e-7, kRo - 0.5, kZ}, 4),
          Line("line along the plane at 90, 1e-9 mm on the side of smaller angles",
               {1e-9, kRi + 0.5, kZ}, {1e-9, kRo - 0.5, kZ}, 4),
          Line("line along the plane at 90, 1e-9 mm on the side of larger angles",
               {-1e-9, kRi + 0.5, kZ}, {-1e-9, kRo - 0.5, kZ}, 4)};
}

// The segmented Halbach ring of 4 poles, 2 segments per pole: segment k along
// theta = c + 2 (c - pi/4), c its centre.
std::vector<Sector> HalbachBody(const Ring& ring) {
  return sector_reference::RingSectors(ring.Ri, ring.Ro, ring.h, 8, [](int, double c) {
    const double t = c + 2 * (c - kPi / 4);
    return std::array<double, 3>{kBr * std::cos(t), kBr * std::sin(t), 0};
  });
}
PathReference HalbachSegments(const Ring& ring = kRing) {
  const std::vector<Sector> body = HalbachBody(ring);
  return [body](double r, double phi, double z) { return BodyField(body, r, phi, z); };
}
CHalbach* NewHalbachSegments(const Ring& ring = kRing) {
  auto* m = NewRing<CHalbach>(4, ring);
  m->m_bSegmented = 1, m->m_dSegmentsPerPole = 2;
  return m;
}

// The segment types on the pole tables: the planes on the points, a nanometre beside them, and
// the face at 360 degrees beside a gap at 0 (the circle in the material); the guard's move where
// the side faces carry a sheet (bSheets), else the field at the point.
template <class Magnet, class Reference>
void AddSegments(std::vector<Case>& cases, const char* name, Reference reference, bool bSheets) {
  for (const auto* poles : {&kOnPoints, &kBesidePoints, &kGapAt0}) {
    const bool bOn = poles == &kOnPoints;
    std::vector<NamedPath> paths =
        bOn ? RingCircles(12) : std::vector<NamedPath>{RingCircles(12)[0]};
    if (bOn)
      for (const NamedPath& line : RingLines()) paths.push_back(line);
    cases.push_back(
        {std::string(name) + (bOn                       ? ", planes on the points"
                              : poles == &kBesidePoints ? ", planes a nanometre beside them"
                                                        : ", the face at 360 beside a gap at 0"),
         static_cast<int>(poles->size()), Put([poles] { return NewSegments<Magnet>(*poles); }),
         bSheets ? OnSheets(reference(*poles), PlanesOf(*poles), false)
                 : PathReference(reference(*poles)),
         paths});
  }
}

TEST_F(SidePlane, SegmentsTakeTheSideTheGuardMovesAPointToWhereTheirSideFacesCarryASheet) {
  std::vector<Case> cases;
  // clang-format off
  AddSegments<CMSeg>(cases, "17 homogeneously magnetised segments",
                     [](const std::vector<Pole>& poles) { return BisectorSectors(poles); }, true);
  // clang-format on
  // Radially: a sheet of axial current on each side face.
  // clang-format off
  AddSegments<CRadSeg>(cases, "12 radially magnetised segments",
                       [](const std::vector<Pole>& poles) { return RadialSectors(poles); }, true);
  // clang-format on
  // Axially: no charge on the side faces, the field goes through and is computed at the point.
  // clang-format off
  AddSegments<CAxSeg>(cases, "10 axially magnetised segments", [](const std::vector<Pole>& poles) {
    return SegmentSectors(poles, [](double s, double) {
      return std::array<double, 3>{0, 0, s * kBr};
    });
  }, false);
  // clang-format on
  ExpectRightOrTold(cases);
}

TEST_F(SidePlane, RadialAndHalbachRingsTakeTheMeanOnAPlane) {
  std::vector<NamedPath> ring = RingCircles(12);
  for (const NamedPath& line : RingLines()) ring.push_back(line);
  // 15 degree steps: every segment boundary of the Halbach ring.
  std::vector<NamedPath> halbach = RingCircles(24);
  for (const NamedPath& line : RingLines()) halbach.push_back(line);
  const std::vector<Case> cases = {
      {"8 radially multipolar, 4 poles", 4, Put([] { return NewRing<CRadZyl>(4); }),
       OnSheets(RadialSectors(EqualPoles(4)), EveryPitch(4), true), ring},
      {"9 Halbach, 2 segments per pole", 4, Put([] { return NewHalbachSegments(); }),
       OnSheets(HalbachSegments(), EveryPitch(8), true), halbach},
  };
  ExpectRightOrTold(cases);
}

// Lines in a pole plane of rings of four whole poles, along x through the axis and along y at
// z 1 mm, at 1 mm steps: their points inside the material lie exactly on the sheets at 0 and
// 180 (90 and 270) degrees, and four on the walls, on the walls' seams where the sheets meet
// them, where the field has no finite value (x, y = +-5 and +-10 mm). At 1e-6 and 1e-8 T every
// point on a sheet was counted, right to a millionth of the bound (a sheet's point was short at
// an accuracy finer than 2e-6 of its field); now the four wall points alone are, at every
// accuracy, as on the ring whose poles carry no sheet between them. The same line along x at
// z 1 in 0.8 mm steps, no point on a wall: none is counted (the check of a sheet's sum against
// the finer one counted 7 of its 31 points at 1e-8 T for the radial poles, each within 0.42 of
// the bound: it took half the accuracy as the promise's rest, whatever the poles).
TEST_F(SidePlane, APointOnASheetInsideTheMaterialIsCountedOnlyWhereItMisses) {
  const std::vector<Pole> four = EqualPoles(4);
  const std::vector<NamedPath> lines = {
      Line("line along x through the axis", {-12, 0, 0}, {12, 0, 0}, 24),
      Line("line along y at z 1", {0, -12, 1}, {0, 12, 1}, 24),
      Line("line along x through the axis at z 1 in 0.8 mm steps", {-12, 0, 1}, {12, 0, 1}, 30)};
  const std::vector<Case> cases = {
      {"17 homogeneously magnetised segments, four whole poles", 4,
       Put([four] { return NewSegments<CMSeg>(four); }),
       OnSheets(BisectorSectors(four), PlanesOf(four), false), lines},
      {"12 radially magnetised segments, four whole poles", 4,
       Put([four] { return NewSegments<CRadSeg>(four); }),
       OnSheets(RadialSectors(four), PlanesOf(four), false), lines},
      {"8 radially multipolar, 4 poles", 4, Put([] { return NewRing<CRadZyl>(4); }),
       OnSheets(RadialSectors(four), EveryPitch(4), true), lines},
      {"9 Halbach, 2 segments per pole", 4, Put([] { return NewHalbachSegments(); }),
       OnSheets(HalbachSegments(), EveryPitch(8), true), lines},
      {"2 circumferentially multipolar, 4 poles", 4, Put([] { return NewRing<CMuZyl>(4); }),
       CircumferentialPoles(), lines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const NamedPath& line : c.paths) {
      SCOPED_TRACE(line.where);
      const bool bWalls = line.path.nIntervals == 24;
      const auto onWalls = [bWalls](long i) {
        return bWalls && (i == 2 || i == 7 || i == 17 || i == 22);
      };
      const long n = bWalls ? 4 : 0;
      EXPECT_EQ(c.check(*this, c.reference, line.path,
                        PathChecks{{1e-4, 1e-6, 1e-8}, 2.0 * c.p, onWalls}),
                (std::vector<long>{n, n, n}));
    }
  }
}

// The references beside a plane: the side planes as charged rectangles in closed form agree with
// the graded sums of their charge lines where those resolve the plane (a thousandth and a tenth
// of a radian off it), and a limit of a side with the field a nanometre off the plane on it.
TEST(SidePlaneReference, ClosedFormSidePlanesAgreeWithTheGradedSums) {
  for (const std::vector<Sector>& body : {BisectorBody(kOnPoints, kRing), HalbachBody(kRing)}) {
    for (double planeDeg : {0.0, 45.0, 90.0, 270.0}) {
      const double a = planeDeg * kDeg;
      for (double off : {1e-3, -1e-3, 0.1, -0.1}) {
        SCOPED_TRACE(::testing::Message() << planeDeg << " deg, " << off << " rad off");
        const Field3 graded = BodyField(body, kR, a + off, kZ);
        // No face lies in the plane at 1 rad: every one is taken at the point's own distance.
        const Field3 closed = sector_reference::BodyFieldBeside(body, 1.0, 0, kR, a + off, kZ);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(closed[c], graded[c], 1e-10);
      }
      for (const int side : {1, -1}) {
        const Field3 nano = BodyField(body, kR, a + side * 1e-9 / kR, kZ);
        const Field3 limit = sector_reference::BodyFieldBeside(body, a, side, kR, a, kZ);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(limit[c], nano[c], 1e-7);
      }
    }
  }
}

// A point a few roundings of its angle beside a plane where two poles meet, or where a pole's
// face ends beside a gap, takes the field of its own side; a point exactly on it the mean of
// both sides (the face: the side of larger angles), none counted. Lines along z, at their
// plane's angle a point's distance across it ahead (along e_phi of the plane): the
// homogeneously magnetised segments 0 .. 90 (north), 90 .. 210 (south), 210 .. 360 (north)
// 1e-12 and 3e-13 mm beside the plane at 0 degrees (6.7e-15 and 2e-15 rad at r 150, 5e-15 rad
// at r 60); the segments with a gap 210 .. 270 (kOnPoints) 3e-15 and 8e-15 rad beside the
// planes at 0 and 90 degrees where poles meet and beside the faces at 210 and 270 degrees, and
// so the radially magnetised ones beside the face at 270 and the plane at 90 degrees; the
// segmented Halbach ring (two segments a pole) beside its plane at 45 degrees (a sheet of 1.8
// Br; at 0 and 90 degrees its segments' charges cancel). The sheets' rule took a point within
// 1e-14 rad of a plane as exactly on it: every such point showed the mean, or by a face the
// material's side, 0.3 to 1.2 T off, uncounted. The homogeneously and the radially magnetised
// segments whose last pole ends at 360 degrees beside the gap 0 .. 10 (kGapAt0), in the
// material and in the gap: 1e-13, 3e-13 and 1e-20 mm beside that face at r 150 (6.7e-16, 2e-15
// and 6.7e-23 rad) and 1.5e-14 mm at r 7.5 (2e-15 rad). Its sheet lay at 2 pi, where the
// rounding allowed for angles of that size (2.8e-15 rad) took each such point in the material
// as on it: the side of larger angles, the gap's field, 1.16 T (17) and 1.2 T (12) off,
// uncounted. The references sum the side planes' charges as charged rectangles in closed form
// (the limit of the point's side on its plane), the radial segments' magnetisation by the
// point's side.
TEST_F(SidePlane, APointBesideAPolePlaneTakesItsOwnSide) {
  const std::vector<Pole> issue = {{0, 90, 1}, {90, 210, -1}, {210, 360, 1}};
  const Ring wide = {100, 200, 20}, narrow = {40, 80, 20};
  enum Kind { kHomogeneous, kRadial, kHalbach };
  struct Row {
    Kind kind;
    const std::vector<Pole>* poles;  // none: the Halbach ring
    Ring ring;
    double planeDeg, r;
    double across;  // mm along e_phi of the plane; 0: exactly on it
    bool bMeet;     // two poles meet there (the mean on it), else a face beside a gap
  };
  std::vector<Row> rows;
  const auto beside = [&](Kind kind, const std::vector<Pole>* poles, const Ring& ring,
                          double planeDeg, double r, std::vector<double> acrosses, bool bMeet) {
    for (double t : acrosses) rows.push_back({kind, poles, ring, planeDeg, r, t, bMeet});
  };
  const double a3 = 3e-15 * kR, a8 = 8e-15 * kR;  // 3e-15 and 8e-15 rad at r 7.5
  beside(kHomogeneous, &issue, wide, 0, 150, {1e-12, -1e-12, 3e-13, -3e-13, 0}, true);
  beside(kHomogeneous, &issue, narrow, 0, 60, {3e-13, -3e-13}, true);
  for (double planeDeg : {0.0, 90.0})
    beside(kHomogeneous, &kOnPoints, kRing, planeDeg, kR, {a3, -a3, a8, -a8, 0}, true);
  for (double planeDeg : {210.0, 270.0})
    beside(kHomogeneous, &kOnPoints, kRing, planeDeg, kR, {a3, -a3, a8, -a8}, false);
  beside(kHomogeneous, &kOnPoints, kRing, 270, kR, {0}, false);
  beside(kRadial, &kOnPoints, kRing, 270, kR, {a3, -a3, a8, -a8, 0}, false);
  beside(kRadial, &kOnPoints, kRing, 90, kR, {a3, -a3, 0}, true);
  beside(kHalbach, nullptr, kRing, 45, kR, {a3, -a3, a8, -a8}, true);
  for (Kind kind : {kHomogeneous, kRadial}) {
    beside(kind, &kGapAt0, wide, 360, 150, {-1e-13, -3e-13, 1e-13, 3e-13, -1e-20, 0}, false);
    beside(kind, &kGapAt0, kRing, 360, kR, {-1.5e-14, 1.5e-14, -a3, 0}, false);
  }

  for (const Row& row : rows) {
    const double a = row.planeDeg * kDeg, t = row.across;
    // The plane's own point at r and the offset across: exact in x or y on the axes' planes.
    const double c = row.planeDeg == 90 || row.planeDeg == 270 ? 0.0 : std::cos(a);
    const double s = row.planeDeg == 0 || row.planeDeg == 360 ? 0.0 : std::sin(a);
    const double x = row.r * c - t * s, y = row.r * s + t * c, zEnd = row.ring.h / 2 - 1;
    // The side the reference takes on the plane: the point's, on it the mean where two poles
    // meet, by a face the side of larger angles.
    const int side = t > 0 ? 1 : t < 0 ? -1 : row.bMeet ? 0 : 1;
    char where[160];
    // clang-format off
    std::snprintf(where, sizeof where, "type %d, Ri %g, plane %g deg, r %g, %g mm across",
                  row.kind == kRadial ? 12 : row.kind == kHalbach ? 9 : 17, row.ring.Ri,
                  row.planeDeg, row.r, t);
    // clang-format on
    SCOPED_TRACE(where);
    const CheckedPath path = Line("along z", {x, y, -zEnd}, {x, y, zEnd}, 2).path;
    const PathChecks checks{{1e-4, 1e-6, 1e-8},
                            2.0 * (row.poles != nullptr ? static_cast<int>(row.poles->size()) : 4)};
    const auto beside = [&](const std::vector<Sector>& body) -> PathReference {
      return [body, a, side](double r, double phi, double z) {
        return sector_reference::BodyFieldBeside(body, a, side, r, phi, z);
      };
    };
    std::vector<long> told;
    if (row.kind == kRadial)
      told = Check(NewSegments<CRadSeg>(*row.poles, row.ring),
                   RadialSectors(*row.poles, row.ring, side), path, checks);
    else if (row.kind == kHalbach)
      told = Check(NewHalbachSegments(row.ring), beside(HalbachBody(row.ring)), path, checks);
    else
      told = Check(NewSegments<CMSeg>(*row.poles, row.ring),
                   beside(BisectorBody(*row.poles, row.ring)), path, checks);
    EXPECT_EQ(told, (std::vector<long>{0, 0, 0})) << "counted";
  }
}

// Rings whose wall is 1e-3 and 1e-5 of their radius, a circle inside the wall (0.3 of it from
// the inner side, 0.15 of the height above the middle) whose points at 15 degree steps lie on
// every plane: there the sheet's integral found too little of it and the values on the planes
// went untold. The references take the sides 1e-9 rad off the planes: at 1e-10 rad their sums
// inside the wall of 1e-3 lost 1.7e-7 T (which went unseen while every point on a sheet was
// counted at 1e-8 T).
TEST_F(SidePlane, ThinWalledRingsTakeTheirSideOrTheMeanOnAPlane) {
  std::vector<Case> cases;
  for (const double share : {1e-3, 1e-5}) {
    const Ring ring = ThinRing(share);
    const auto onSheets = [ring](const PathReference& field, const std::vector<double>& planes,
                                 bool bMean) { return OnSheets(field, planes, bMean, ring, 1e-9); };
    const std::string wall =
        share == 1e-3 ? ", wall 1e-3 of the radius" : ", wall 1e-5 of the radius";
    const std::vector<NamedPath> circle = {
        Circle("circle inside the wall", ring.Ri + 0.3 * ring.Wall(), 0.15 * ring.h, 24)};
    cases.push_back({"17 homogeneously magnetised segments" + wall, 3,
                     Put([ring] { return NewSegments<CMSeg>(kOnPoints, ring); }),
                     onSheets(BisectorSectors(kOnPoints, ring), PlanesOf(kOnPoints), false),
                     circle});
    cases.push_back({"12 radially magnetised segments" + wall, 3,
                     Put([ring] { return NewSegments<CRadSeg>(kOnPoints, ring); }),
                     onSheets(RadialSectors(kOnPoints, ring), PlanesOf(kOnPoints), false), circle});
    cases.push_back({"8 radially multipolar, 4 poles" + wall, 4,
                     Put([ring] { return NewRing<CRadZyl>(4, ring); }),
                     onSheets(RadialSectors(EqualPoles(4), ring), EveryPitch(4), true), circle});
    cases.push_back({"9 Halbach, 2 segments per pole" + wall, 4,
                     Put([ring] { return NewHalbachSegments(ring); }),
                     onSheets(HalbachSegments(ring), EveryPitch(8), true), circle});
  }
  ExpectRightOrTold(cases);
}

// Near an edge of a sheet the field of its side grows like the logarithm of the distance from
// the edge, and the guard's parabola from a billionth of the radius off the sheet misses the
// field at the point by the cube of that over the distance from the edge (the mean of both
// sides by the fourth power): a circle in the material 5e-8 mm below the top face of the
// homogeneously magnetised segments was up to 2.7e-3 T off on the planes at 1e-4 T, untold.
// There the points on the planes (every 90 degrees, and 210 on the segments) are counted;
// 2e-6 mm inside the outer wall (beyond the wall guard) and 0.5 mm below the top face the
// parabolas hold at 1e-4 T, and no point is counted.
TEST_F(SidePlane, APointOnASheetNearItsEdgeIsCountedOrRight) {
  struct Row {
    NamedPath path;
    long nToldAt1e4;
  };
  const Row rows[] = {{Circle("circle 5e-8 mm below the top face", kR, kH / 2 - 5e-8, 12), 5},
                      {Circle("circle 2e-6 mm inside the outer wall", kRo - 2e-6, kZ, 12), 0},
                      {Circle("circle 0.5 mm below the top face", kR, kH / 2 - 0.5, 12), 0}};
  // The references take the sides 1e-9 rad off the planes: 1e-10 rad (7.5e-10 mm) off a sheet
  // 2e-6 mm inside the outer wall their sums lose digits (the mean on the plane at 0 degrees came
  // out 7.5e-8 T from what their own fields 1e-8, 2e-8 and 4e-8 mm off it give, which the
  // computed value meets to 5e-10 T).
  // clang-format off
  const std::vector<Case> cases = {
      {"17 homogeneously magnetised segments", 3, Put([] { return NewSegments<CMSeg>(kOnPoints); }),
       OnSheets(BisectorSectors(kOnPoints), PlanesOf(kOnPoints), false, kRing, 1e-9), {}},
      {"9 Halbach, 2 segments per pole", 4, Put([] { return NewHalbachSegments(); }),
       OnSheets(HalbachSegments(), EveryPitch(8), true, kRing, 1e-9), {}}};
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.path.where);
      const std::vector<long> told =
          c.check(*this, c.reference, row.path.path, PathChecks{{1e-4, 1e-6, 1e-8}, 2.0 * c.p});
      EXPECT_EQ(told.at(0), row.nToldAt1e4);
    }
  }
}

TEST_F(SidePlane, PolesWithoutASheetBetweenThemAreComputedWhereThePointIs) {
  const std::vector<NamedPath> circle = {RingCircles(12)[0]};
  const std::vector<NamedPath> eighths = {Circle("circle in the material", kR, kZ, 8)};
  // clang-format off
  const std::vector<Case> cases = {
      {"2 circumferentially multipolar, 4 poles", 4, Put([] { return NewRing<CMuZyl>(4); }),
       CircumferentialPoles(),
       {circle[0], RingLines()[0]}},
      {"4 laterally multipolar, 4 poles", 4, Put([] { return NewRing<CLaZyl>(4); }),
       [](double r, double phi, double z) {
         // clang-format on
         return sector_reference::LateralRingField(kRi, kRo, kH, 4, kBr, r, phi, z);
       },
       eighths},
      {"13 axially-laterally magnetised, 4 poles", 4, Put([] { return NewRing<CAlZyl>(4); }),
       [](double r, double phi, double z) {
         return sector_reference::AxialLateralRingField(kRi, kRo, kH, 4, kBr, r, phi, z);
       },
       eighths},
      // Two halves magnetised along +-z, the plane between them at 0 and 180 degrees.
      {"15 axial sensor", 2, Put([] {
         auto* m = new CSensAx;
         m->m_dOuterRadius = kRo, m->m_dHeight = kH, m->m_dRemanence = kBr;
         return m;
       }),
       [](double r, double phi, double z) {
         const auto body = sector_reference::RingSectors(0, kRo, kH, 2, [](int k, double) {
           return std::array<double, 3>{0, 0, k == 0 ? kBr : -kBr};
         });
         return BodyField(body, r, phi, z);
       },
       circle},
  };
  ExpectRightOrTold(cases);
}

// The types the tests above and those of CuboidPlaneAccuracyTest.cpp and
// AxisPlaneAccuracyTest.cpp take, by the numbers their traces name: the segments 10, 12 and 17,
// the radial and Halbach rings 8 and 9, the poles without a sheet of 2, 4, 13 and 15 and the
// cuboids 5, 11 and 18. Left out: the diametrical ring and sensor (1, 14), one body magnetised
// as a whole; the axially multipolar cylinder (3), whose pole planes carry no sheet, as those of
// the axially magnetised segments (10) taken above; the axial-lateral sensor (16), magnetised
// continuously about its focal line; and the 2D machines (6, 7), whose field holds in the air gap
// alone.
TEST(SidePlaneTypes, TheTestsTakeEveryRegisteredTypeWithPlanesInside) {
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      {2, 4, 5, 8, 9, 10, 11, 12, 13, 15, 17, 18}, {1, 3, 6, 7, 14, 16}));
}

}  // namespace side_plane
