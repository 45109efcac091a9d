// Planes through the axis, as the user meets them: a point of the straight path within the
// guard of the axis, and a point on a sheet by a solid ring's axis where the sheets' edges meet,
// in documents computed at 1e-4, 1e-6 and 1e-8 T; every value within 2 p times the accuracy of a
// reference written apart from the program (support/SectorReference.h), or its point counted.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "magnets/common/PathGeometry.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "support/SidePlaneCases.h"

// A namespace of its own: the test programs compile several files to a unit.
namespace side_plane {

// A reference's cylindrical components at the point turned into Cartesian ones.
PathReference CartesianOf(const PathReference& field) {
  return [field](double r, double phi, double z) {
    Field3 b = field(r, phi, z);
    CylindricalToCartesian(phi, b.c[0], b.c[1]);
    return b;
  };
}

// The lines within the wall guard of the axis (x and y both): along y at x from y -1 to 1 and
// height z (its middle point on y = 0), and along z at (x, y) from -zEnd to zEnd, in 40
// intervals, their results Cartesian.
NamedPath AlongY(const char* where, double x, double z) {
  return Line(where, {x, -1, z}, {x, 1, z}, 40, 0);
}
NamedPath AlongZ(const char* where, double x, double y, double zEnd) {
  return Line(where, {x, y, -zEnd}, {x, y, zEnd}, 40, 0);
}

TEST_F(SidePlane, APointByTheAxisIsComputedWhereItLies) {
  // A point of the straight path within the guard of the axis in x and y is computed where it
  // lies, on its side of a face, a sheet or a pole boundary in a plane through the axis; the
  // results' frame there takes the path's direction. It took that direction as its angle too,
  // turned about the axis by up to 1.4e-6 mm: the kit's two blocks meeting at x = 0, a line
  // along y at x = -5.4e-10 .. -5e-7 mm inside the left block, gave the point on y = 0 the
  // right block's field, 0.171 T off at every accuracy, and a line along z at x = -1e-7, y = 0
  // 29 of 41 points, untold; the rings' fields near the axis were turned with it (the
  // circumferentially multipolar ring's in its bore 1.3e-7 T off at 1e-8 T, untold). A solid
  // ring's guard moves a point off its axis along the point's own angle, into its own pole,
  // and where sheets meet on the axis the move is checked as beside an edge line.
  const double c45 = std::cos(45 * kDeg);
  const std::array<double, 3> turned = {-0.5 * c45, std::sin(120 * kDeg) * c45, c45};
  // The kit's blocks -5..0 and 0..5 x -3..3 x -2..2, along +x and turned (120, 45 degrees):
  // every point right, none told.
  const auto kit = [] {
    return example_magnets::KitOf(
        {{-5, -3, -2, 5, 6, 4, kBr, 0, 90}, {0, -3, -2, 5, 6, 4, 1.0, 120, 45}});
  };
  const PathReference kitField =
      BlocksField({{{-5, -3, -2}, {0, 3, 2}, {kBr, 0, 0}},
                   {{0, -3, -2}, {5, 3, 2}, {turned[0], turned[1], turned[2]}}});
  // Lines along y 1e-17 mm before and past the plane x = 0 across the blocks at z 0.5, 51
  // points: each in its own block at every accuracy, none told. Taken through their distance
  // from the axis and their angle (where |x| < 1e-16 |y| the rounded angle decides the side),
  // 46 of the 51 points before the plane had the right block's field, 1.6 T off, untold.
  for (const double x : {-1e-17, 1e-17}) {
    SCOPED_TRACE(::testing::Message() << "18 cuboid kit, along y at x = " << x);
    EXPECT_EQ(Check(kit(), kitField, Line("", {x, -2.5, 0.5}, {x, 2.5, 0.5}, 50, 0).path,
                    PathChecks{{1e-4, 1e-6, 1e-8}, 2.0 * 2}),
              std::vector<long>(3, 0));
  }
  // clang-format off
  ExpectRightOrTold(
      {{"18 cuboid kit, blocks meeting at x = 0", 2, Put(kit), kitField,
        {AlongY("along y 5.4e-10 mm before x = 0, in the left block", -5.4e-10, 0.5),
         AlongY("along y 5e-7 mm before x = 0, in the left block", -5e-7, 0.5),
         AlongY("along y 5e-7 mm past x = 0, in the right block", 5e-7, 0.5),
         AlongY("along y 5e-7 mm before x = 0, over the blocks", -5e-7, 2.5),
         AlongZ("along z 1e-7 mm before x = 0, through the left block", -1e-7, 0, 3),
         AlongZ("along z 1e-7 mm past x = 0, through the right block", 1e-7, 0, 3)}}});
  // clang-format on
  // Rings: in the bore, in the material of solid rings (the segments' poles 0..90, 90..210 and
  // 270..360 degrees, sheets meeting on the axis) and of the axial sensor (two halves along +z
  // and -z meeting in the plane y = 0): every point right or told.
  const Ring solid = {0, kRo, kH};
  const auto radial = [](const Ring& ring) {
    const auto body =
        sector_reference::RingSectors(ring.Ri, ring.Ro, ring.h, 4, [](int k, double c) {
          const double s = k % 2 ? -kBr : kBr;
          return std::array<double, 3>{s * std::cos(c), s * std::sin(c), 0};
        });
    return CartesianOf(
        [body](double r, double phi, double z) { return BodyField(body, r, phi, z); });
  };
  const auto halves = CartesianOf([](double r, double phi, double z) {
    const auto body = sector_reference::RingSectors(0, kRo, kH, 2, [](int k, double) {
      return std::array<double, 3>{0, 0, k == 0 ? kBr : -kBr};
    });
    return BodyField(body, r, phi, z);
  });
  // clang-format off
  const std::vector<Case> rings = {
      {"2 circumferentially multipolar, 4 poles", 4, Put([] { return NewRing<CMuZyl>(4); }),
       radial(kRing), {}},
      {"2 circumferentially multipolar, 4 poles, solid", 4,
       Put([solid] { return NewRing<CMuZyl>(4, solid); }), radial(solid), {}},
      {"17 homogeneously magnetised segments, solid", 3,
       Put([solid] { return NewSegments<CMSeg>(kOnPoints, solid); }),
       CartesianOf(BisectorSectors(kOnPoints, solid)), {}},
      {"15 axial sensor", 2, Put([] {
         // clang-format on
         auto* m = new CSensAx;
         m->m_dOuterRadius = kRo, m->m_dHeight = kH, m->m_dRemanence = kBr;
         return m;
         // clang-format off
       }),
       halves, {}},
  };
  // clang-format on
  const NamedPath ringLines[] = {
      AlongY("along y 9e-7 mm before the plane x = 0", -9e-7, kZ),
      AlongZ("along z 9e-7 mm before the plane x = 0", -9e-7, 0, kH / 2 - 1),
      AlongZ("along z 5e-7 mm before and 1e-7 mm below the plane y = 0", -5e-7, -1e-7, kH / 2 - 1),
      AlongZ("along z 5e-7 mm before and 1e-7 mm above the plane y = 0", -5e-7, 1e-7, kH / 2 - 1)};
  for (const Case& c : rings) {
    SCOPED_TRACE(c.name);
    for (const NamedPath& line : ringLines) {
      SCOPED_TRACE(line.where);
      c.check(*this, c.reference, line.path, PathChecks{{1e-4, 1e-6, 1e-8}, 2.0 * c.p});
    }
  }
}

// A solid ring's field (Cartesian) at a point exactly on one of its planes (angles, rad) a
// micrometre from the axis, where the sheets' edges meet: the mean of both sides where two
// poles meet (a plane listed twice), else the limit of the side of larger angles, each side's
// limit the parabola through the field 1e-9, 2e-9 and 3e-9 mm off the plane along its normal (a
// thousandth of the distance from the axis; the reference's panels resolve that, not the
// picometres of 1e-10 rad there); elsewhere the field at the point.
PathReference NearAxisOnSheets(const PathReference& field, const std::vector<double>& planes) {
  return [=](double r, double phi, double z) {
    for (double a : planes) {
      if (!(std::fabs(std::remainder(phi - a, 2 * kPi)) < 1e-14)) continue;
      const double x = r * std::cos(a), y = r * std::sin(a);
      const auto at = [&](double across) {
        const double xs = x - across * std::sin(a), ys = y + across * std::cos(a);
        return field(std::hypot(xs, ys), std::atan2(ys, xs), z);
      };
      const auto side = [&](double e) { return 3.0 * at(e) + -3.0 * at(2 * e) + at(3 * e); };
      return Shared(planes, a) ? 0.5 * (side(1e-9) + side(-1e-9)) : side(1e-9);
    }
    return field(r, phi, z);
  };
}

// A point exactly on a sheet inside a solid ring a micrometre from its axis, where the poles
// meet: lines along z there on the planes at 0 degrees (poles 1 and 3 meet, a sheet of 1.7 T),
// 90 degrees (poles 1 and 2, 0.19 T) and 270 degrees (pole 3's face beside the gap) of the
// homogeneously magnetised segments, on the plane at 270 degrees of four whole poles (which
// carries no charge) and of three poles meeting there (north 0 .. 90 and 270 .. 360, south
// 90 .. 270: a sheet of 0.35 T, the point's angle -90 degrees where the plane's is 270). The
// points on the planes where poles meet showed the limit of the side of larger angles without
// a word; they take the mean of both sides, right or told (told at 1e-8 T, where the sheet's
// parabola beside the axis may miss), and the face keeps its side.
TEST_F(SidePlane, APointOnASheetByASolidRingsAxisTakesTheMeanWherePolesMeet) {
  const Ring solid = {0, kRo, kH};
  const std::vector<Pole> four = EqualPoles(4);
  const std::vector<Pole> meetAt270 = {{0, 90, 1}, {90, 270, -1}, {270, 360, 1}};
  const std::vector<NamedPath> onPoints = {
      AlongZ("along z on the plane at 0 degrees 1e-6 mm from the axis", 1e-6, 0, kH / 2 - 1),
      AlongZ("along z on the plane at 90 degrees 1e-6 mm from the axis", 0, 1e-6, kH / 2 - 1),
      AlongZ("along z on the plane at 270 degrees 1e-6 mm from the axis", 0, -1e-6, kH / 2 - 1)};
  // clang-format off
  const std::vector<Case> cases = {
      {"17 homogeneously magnetised segments, solid", 3,
       Put([solid] { return NewSegments<CMSeg>(kOnPoints, solid); }),
       NearAxisOnSheets(CartesianOf(BisectorSectors(kOnPoints, solid)), PlanesOf(kOnPoints)),
       onPoints},
      {"17 homogeneously magnetised segments, four whole poles, solid", 4,
       Put([solid, four] { return NewSegments<CMSeg>(four, solid); }),
       NearAxisOnSheets(CartesianOf(BisectorSectors(four, solid)), PlanesOf(four)),
       {onPoints[2]}},
      {"17 homogeneously magnetised segments, three poles meeting at 270 degrees, solid", 3,
       Put([solid, meetAt270] { return NewSegments<CMSeg>(meetAt270, solid); }),
       NearAxisOnSheets(CartesianOf(BisectorSectors(meetAt270, solid)), PlanesOf(meetAt270)),
       {onPoints[2]}}};
  // clang-format on
  ExpectRightOrTold(cases);
}

}  // namespace side_plane
