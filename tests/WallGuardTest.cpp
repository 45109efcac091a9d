// The guard of the field points against the body's walls, edges and corners, as the user meets
// it: paths computed through a document at 1e-4, 1e-6 and 1e-8 T against a reference written
// apart from the program (support/PathAccuracy.h), evaluated at the point the user entered. A
// point at a wall's radius where the wall is not (beyond the faces, in a gap between poles) is
// computed where it is. A point on a wall (within the guard of 1e-6 mm) is evaluated 1e-6 mm
// off it to the side it lies on, and its value is still the field at the point entered within
// the accuracy, or the point is counted short: 1e-7 and 1e-9 mm beside a wall the field of its
// own side there; exactly on a wall, where the field has the two sides' limits only, the limit
// from the side the guard moves it to (outwards). So near a wall the references are continued
// from a little further off it on the point's side (OnItsSide). On an edge line of the body (a
// wall's end, a seam where poles meet, a cuboid's edge) the value is counted short unless the
// field is seen not to change there; by a block thinner than twice the guard, or in a narrower
// gap between two, where the move would cross a block or leave both its planes, it is computed
// where it is, and counted exactly on an edge line. Every type with walls: the cylinders, the
// ring segments, the sensor magnets with their recesses and bores, the cuboids' edges and the
// 2D machines' gap.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "magnets/common/PathGeometry.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "support/MachineSubdomainReference.h"
#include "support/MachineTestSupport.h"
#include "support/PathAccuracy.h"
#include "support/RegisteredTypes.h"
#include "support/SectorReference.h"
#include "support/TestMath.h"

// A namespace of its own: the test programs compile several files to a unit.
namespace wall_guard {

using sector_reference::BodyField;
using sector_reference::Field3;
using sector_reference::RingSectors;
using sector_reference::Sector;

constexpr double kBr = 1.2;

// A cylindrical wall of a body: radius R between the heights zLo and zHi (mm).
struct Wall {
  double R, zLo, zHi;
};

// The reference at a point within 1e-5 mm of a wall (at its radius, within its heights), where
// its quadrature does not resolve the wall's charge (a node's angle holds too few digits of its
// distance from the point's): continued along the radius by the parabola through its values 1,
// 2 and 3 times 1e-5 mm further off the wall on the point's side (off by the field's third
// derivative along the radius times 1e-15 mm^3, below 1e-9 T at 0.01 mm from an edge). Exactly
// on a wall: the side the guard moves the point to, outwards, and so the limit from that side.
PathReference OnItsSide(PathReference field, std::vector<Wall> walls) {
  return [field, walls](double r, double phi, double z) {
    constexpr double h = 1e-5;
    for (const Wall& w : walls) {
      if (!(std::fabs(r - w.R) < h && z >= w.zLo && z <= w.zHi)) continue;
      const double side = r >= w.R ? 1.0 : -1.0;
      const auto at = [&](int k) { return field(r + side * k * h, phi, z); };
      return 3.0 * at(1) + -3.0 * at(2) + at(3);
    }
    return field(r, phi, z);
  };
}

// ---- the rings ----------------------------------------------------------------------------

// Ri 5, Ro 10, h 6 mm.
constexpr double kRi = 5, kRo = 10, kH = 6;
const std::vector<Wall> kRingWalls = {{kRi, -kH / 2, kH / 2}, {kRo, -kH / 2, kH / 2}};

template <class Magnet>
Magnet* NewRing(int nPoles) {
  auto* m = new Magnet;
  m->m_dInnerRadius = kRi, m->m_dOuterRadius = kRo, m->m_dHeight = kH, m->m_dRemanence = kBr;
  m->m_nPoles = nPoles;
  return m;
}

PathReference FieldOf(const std::vector<Sector>& body) {
  return [body](double r, double phi, double z) { return BodyField(body, r, phi, z); };
}

// A type's own field function at the point, at 1e-9 T: where no reference written apart
// reaches (a magnetisation whose charges fill the volume or vary over the surfaces in two
// directions), the place the guard takes a point to is checked against the field there.
PathReference OwnFieldOf(const ComponentField& field) {
  return [field](double r, double phi, double z) {
    Field3 b;
    for (int c = 0; c < 3; ++c) b.c[c] = field(c, r, phi, z, 1e-9);
    return b;
  };
}

// The paths at the walls' radii beyond the faces, where no wall is: circles exactly at Ro half a
// millimetre above the top face, at Ri 1e-4 mm below the bottom face, a nanometre outside Ro
// 0.01 mm above and a nanometre inside the bore 1 mm above, and the line through the axis
// 1e-3 mm above the top face that meets both radii exactly.
std::vector<CheckedPath> BeyondTheFaces() {
  return {CheckedPath::Circle(kRo, kH / 2 + 0.5), CheckedPath::Circle(kRi, -kH / 2 - 1e-4),
          CheckedPath::Circle(kRo + 1e-9, kH / 2 + 1e-2),
          CheckedPath::Circle(kRi - 1e-9, kH / 2 + 1),
          CheckedPath::Line({-20, 0, kH / 2 + 1e-3}, {20, 0, kH / 2 + 1e-3})};
}

// The sector bodies of the rings: 1 diametrical, 2 four poles magnetised along their centres,
// 3 four axial poles, 9 four poles of three segments (segment k of 12 magnetised along
// c + 2 (c - pi/4), c its centre).
std::vector<Sector> DiametricalRing() {
  return RingSectors(kRi, kRo, kH, 1, [](int, double) { return std::array<double, 3>{0, kBr, 0}; });
}
std::vector<Sector> RadialPoles() {
  return RingSectors(kRi, kRo, kH, 4, [](int k, double c) {
    const double s = k % 2 == 0 ? kBr : -kBr;
    return std::array<double, 3>{s * std::cos(c), s * std::sin(c), 0};
  });
}
std::vector<Sector> AxialPoles() {
  return RingSectors(kRi, kRo, kH, 4, [](int k, double) {
    return std::array<double, 3>{0, 0, k % 2 == 0 ? kBr : -kBr};
  });
}
std::vector<Sector> HalbachSegments() {
  return RingSectors(kRi, kRo, kH, 12, [](int, double c) {
    const double theta = c + 2 * (c - kPi / 4);
    return std::array<double, 3>{kBr * std::cos(theta), kBr * std::sin(theta), 0};
  });
}

// The point of a 40-interval line through the axis that lies on it.
bool OnTheAxis(long i) { return i == 20; }

class WallGuard : public PathAccuracyTest {
 protected:
  // Types 1, 2, 3 and 9 (of segments) on `path` against their sector bodies' fields, taken by
  // `reference` (a line through the axis: but on the axis).
  using BodyReference = std::function<PathReference(const std::vector<Sector>&)>;
  void ExpectSectorRings(const CheckedPath& path, const BodyReference& reference) {
    const std::function<bool(long)> bSkip = path.bCircle ? nullptr : OnTheAxis;
    {
      SCOPED_TRACE("1 diametrical");
      ExpectPathRightOrTold(NewRing<CDiZyl>(2), reference(DiametricalRing()), path, bSkip);
    }
    {
      SCOPED_TRACE("2 circumferentially multipolar");
      ExpectPathRightOrTold(NewRing<CMuZyl>(4), reference(RadialPoles()), path, bSkip);
    }
    {
      SCOPED_TRACE("3 axially multipolar");
      ExpectPathRightOrTold(NewRing<CAxZyl>(4), reference(AxialPoles()), path, bSkip);
    }
    {
      SCOPED_TRACE("9 Halbach of segments");
      CHalbach* m = NewRing<CHalbach>(4);
      m->m_bSegmented = 1, m->m_dSegmentsPerPole = 3;
      ExpectPathRightOrTold(m, reference(HalbachSegments()), path, bSkip);
    }
  }
};

TEST_F(WallGuard, CylindersAtTheirWallsRadiiBeyondTheFacesAreComputedWhereThePointIs) {
  for (const CheckedPath& path : BeyondTheFaces()) ExpectSectorRings(path, FieldOf);
}

TEST_F(WallGuard, CylindersOnTheirWallsShowTheFieldAtTheEnteredPoint) {
  // Circles exactly on Ro (its value the field just outside) and on Ri (just inside the
  // material: outwards), a nanometre outside Ro, in the bore beside Ri and inside the material
  // beside Ro 1e-2 mm from the bottom face, and the line through the axis at 40 degrees, which
  // meets both walls exactly (its point on the axis, where the frame's angle is the path's, is
  // not compared). Where the poles or segments meet (every 90 degrees on the circles) the field
  // grows like the logarithm of the distance from the line: those points are told.
  const auto onItsSide = [](const std::vector<Sector>& body) {
    return OnItsSide(FieldOf(body), kRingWalls);
  };
  const double c = 20 * std::cos(40 * kDeg), s = 20 * std::sin(40 * kDeg);
  for (const CheckedPath& path :
       {CheckedPath::Circle(kRo, 0.5), CheckedPath::Circle(kRi, 2.5),
        CheckedPath::Circle(kRo + 1e-9, -1), CheckedPath::Circle(kRi - 1e-9, 1),
        CheckedPath::Circle(kRo - 1e-9, -2.99), CheckedPath::Line({-c, -s, 0.5}, {c, s, 0.5})})
    ExpectSectorRings(path, onItsSide);
}

// ---- ring segments ----------------------------------------------------------------------------

// Four poles 0..70, 90..160, 180..250, 270..340 degrees, polarities +1, -1, +1, -1.
constexpr double kPoles[4][2] = {{0, 70}, {90, 160}, {180, 250}, {270, 340}};

template <class Magnet>
Magnet* NewSegments() {
  Magnet* m = NewRing<Magnet>(4);
  for (int k = 1; k <= 4; ++k)
    m->m_aPoleStart[k] = kPoles[k - 1][0], m->m_aPoleEnd[k] = kPoles[k - 1][1],
    m->m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
  return m;
}

// The poles as sectors, pole k magnetised with magnetisation(sign, centre angle).
template <class Magnetisation>
std::vector<Sector> SegmentSectors(Magnetisation&& magnetisation) {
  std::vector<Sector> body;
  double sign = 1;
  for (const auto& pole : kPoles) {
    const double a0 = pole[0] * kDeg, a1 = pole[1] * kDeg;
    const auto [mx, my, mz] = magnetisation(sign, 0.5 * (a0 + a1));
    body.push_back({kRi, kRo, a0, a1, -kH / 2, kH / 2, mx, my, mz});
    sign = -sign;
  }
  return body;
}

TEST_F(WallGuard, RingSegmentsShowTheFieldAtTheEnteredPointOnTheirPolesWallsAndInTheGaps) {
  // Circles exactly on Ro and on Ri (over the poles moved outwards, off Ri into the material;
  // in the gaps computed where they are), a nanometre inside the bore, and a nanometre outside
  // Ro beyond the top face (no wall there). A circle's points at 0, 90, 180 and 270 degrees lie
  // on the lines where the poles begin: told or right.
  const std::vector<Sector> axial = SegmentSectors([](double s, double) {
    return std::array<double, 3>{0, 0, s * kBr};
  });
  const std::vector<Sector> homogeneous = SegmentSectors([](double s, double c) {
    return std::array<double, 3>{s * kBr * std::cos(c), s * kBr * std::sin(c), 0};
  });
  for (const CheckedPath& path :
       {CheckedPath::Circle(kRo, 0), CheckedPath::Circle(kRi, -2),
        CheckedPath::Circle(kRi - 1e-9, 1), CheckedPath::Circle(kRo + 1e-9, kH / 2 + 1e-4)}) {
    {
      SCOPED_TRACE("10 axially magnetised segments");
      ExpectPathRightOrTold(NewSegments<CAxSeg>(), OnItsSide(FieldOf(axial), kRingWalls), path);
    }
    {
      SCOPED_TRACE("17 homogeneously magnetised segments");
      ExpectPathRightOrTold(NewSegments<CMSeg>(), OnItsSide(FieldOf(homogeneous), kRingWalls),
                            path);
    }
  }
}

// ---- types magnetised continuously in the cross-section -------------------------------------

// Every fourth point of a path: their reference integrates a volume charge.
bool EveryFourth(long i) { return i % 4 != 0; }

// The ring's field with the charges sigmaOuter(phi'), sigmaInner(phi') on its walls and
// rho(r', phi') in its volume (in units of Br) over the angles a0 .. a1.
PathReference PlanarRing(double a0, double a1, std::function<double(double)> sigmaOuter,
                         std::function<double(double)> sigmaInner,
                         std::function<double(double, double)> rho) {
  return [=](double r, double phi, double z) {
    return kBr * sector_reference::PlanarRingField(kRi, kRo, a0, a1, -kH / 2, kH / 2, sigmaOuter,
                                                   sigmaInner, rho, r, phi, z);
  };
}

// The sum of the references.
PathReference SumOf(std::vector<PathReference> parts) {
  return [parts](double r, double phi, double z) {
    Field3 sum;
    for (const PathReference& part : parts) sum += part(r, phi, z);
    return sum;
  };
}

TEST_F(WallGuard, RingsMagnetisedInTheirCrossSectionOnAndBesideTheirWalls) {
  // Beyond the faces at the walls' radii (computed where the points are), and exactly on Ro
  // (moved off the wall): every value the field at the point entered, or told.
  // 4 laterally multipolar: m = f(r') (sin 2 phi' e_r + cos 2 phi' e_phi) for 4 poles without
  // distortion, f = exp(-(4 (Ro - r') / Ro)^2 / 16), 1 at the outer wall; -div m in the volume.
  const auto f = [](double rs) { return std::exp(-std::pow(4 * (kRo - rs) / kRo, 2) / 16); };
  const PathReference lateral = PlanarRing(
      0, 2 * kPi, [](double a) { return std::sin(2 * a); },
      [f](double a) { return -f(kRi) * std::sin(2 * a); },
      [f](double rs, double a) {
        const double df = f(rs) * 16 * (kRo - rs) / (8 * kRo * kRo);
        return -std::sin(2 * a) * (-f(rs) / rs + df);
      });
  // 8 radially multipolar, 4 poles: sector k along +-e_r; and 12, the radial segments.
  std::vector<PathReference> radialPoles, radialSegments;
  for (int k = 0; k < 4; ++k) {
    const double s = k % 2 == 0 ? 1.0 : -1.0;
    const auto outer = [s](double) { return s; };
    const auto inner = [s](double) { return -s; };
    const auto volume = [s](double rs, double) { return -s / rs; };
    radialPoles.push_back(PlanarRing(k * kPi / 2, (k + 1) * kPi / 2, outer, inner, volume));
    radialSegments.push_back(
        PlanarRing(kPoles[k][0] * kDeg, kPoles[k][1] * kDeg, outer, inner, volume));
  }
  // 9 continuous Halbach, 4 poles: C = cos(2 (phi' - pi/4)) on the outer wall, -C on the inner
  // one, -3 C / r' in the volume.
  const auto C = [](double a) { return std::cos(2 * (a - kPi / 4)); };
  const PathReference halbach = PlanarRing(
      0, 2 * kPi, C, [C](double a) { return -C(a); },
      [C](double rs, double a) { return -3 * C(a) / rs; });
  const auto onItsSide = [](const PathReference& field) { return OnItsSide(field, kRingWalls); };
  std::unique_ptr<CAlZyl> alZyl(NewRing<CAlZyl>(4));
  for (const CheckedPath& path :
       {CheckedPath::Circle(kRo, kH / 2 + 0.5), CheckedPath::Circle(kRi - 1e-9, -kH / 2 - 1e-4),
        CheckedPath::Line({-20, 0, kH / 2 + 1e-3}, {20, 0, kH / 2 + 1e-3}),
        CheckedPath::Circle(kRo, 0.5)}) {
    {
      SCOPED_TRACE("4 laterally multipolar");
      ExpectPathRightOrTold(NewRing<CLaZyl>(4), onItsSide(lateral), path, EveryFourth);
    }
    {
      SCOPED_TRACE("8 radially multipolar");
      ExpectPathRightOrTold(NewRing<CRadZyl>(4), onItsSide(SumOf(radialPoles)), path, EveryFourth);
    }
    {
      SCOPED_TRACE("9 Halbach, continuous");
      ExpectPathRightOrTold(NewRing<CHalbach>(4), onItsSide(halbach), path, EveryFourth);
    }
    {
      SCOPED_TRACE("12 radially magnetised segments");
      ExpectPathRightOrTold(NewSegments<CRadSeg>(), onItsSide(SumOf(radialSegments)), path,
                            EveryFourth);
    }
    {
      SCOPED_TRACE("13 axially-laterally magnetised, against its own field at the point");
      ExpectPathRightOrTold(NewRing<CAlZyl>(4), onItsSide(OwnFieldOf(alZyl->FieldFunction())), path,
                            EveryFourth);
    }
  }
}

// ---- sensor magnets -----------------------------------------------------------------------------

// R 10, H 8 mm; a bore of radius 3, 2 deep and a rim step 2 wide, 1.5 deep into the top face, a
// bore of radius 4, 2.5 deep and a step 1.5 wide, 1 deep into the bottom face.
constexpr double kSensorR = 10, kSensorH = 8;
constexpr double kRecessR[4] = {3, 2, 4, 1.5}, kRecessH[4] = {2, 1.5, 2.5, 1};

template <class Magnet>
Magnet* NewSensor() {
  auto* m = new Magnet;
  m->m_dOuterRadius = kSensorR, m->m_dHeight = kSensorH, m->m_dRemanence = kBr, m->m_nPoles = 2;
  for (int k = 0; k < 4; ++k)
    m->m_bVol[k] = 1, m->m_dVolRadius[k] = kRecessR[k], m->m_dVolHeight[k] = kRecessH[k];
  return m;
}

std::vector<Sector> SensorSectors(double a0, double a1, double mx, double my, double mz,
                                  std::vector<Sector> body = {}) {
  sector_reference::AddRecessedCylinder(body, kSensorR, kSensorH, kRecessR, kRecessH, a0, a1, mx,
                                        my, mz);
  return body;
}

// The field of the sensor body at (r, phi, z). Its sectors overlap: where a recess cuts a wall
// away, the wall's charge line and the recess's cancel, and a point on both (the outer radius
// beside the rim step) takes their 0/0; there the field, continuous, is the mean of its values
// a picometre either side.
Field3 SensorField(const std::vector<Sector>& body, double r, double phi, double z) {
  const Field3 b = BodyField(body, r, phi, z);
  if (std::isfinite(b[0] + b[1] + b[2])) return b;
  return 0.5 * (BodyField(body, r - 1e-12, phi, z) + BodyField(body, r + 1e-12, phi, z));
}

PathReference SensorFieldOf(const std::vector<Sector>& body) {
  return [body](double r, double phi, double z) { return SensorField(body, r, phi, z); };
}

class SensorWallGuard : public PathAccuracyTest {
 protected:
  // The top bore's wall lies at r 3 between z 2 and 4, the top step's at r 8 between z 2.5 and
  // 4, the outer wall between z -3 and 2.5.
  template <class Magnet>
  void ExpectSensorPaths(const PathReference& field) {
    const PathReference onItsSide = OnItsSide(
        field, {{3, 2, 4}, {8, 2.5, 4}, {4, -4, -1.5}, {8.5, -4, -3}, {kSensorR, -3, 2.5}});
    for (const CheckedPath& path :
         {// At the bore's radius just above the top face, and at the outer radius over the
          // step's floor, where no wall is: where the point is.
          CheckedPath::Circle(3, 4 + 1e-4), CheckedPath::Circle(10, 3.25),
          // 1e-7 mm and 1e-9 mm inside the top bore and inside the step's recess, beside
          // their walls: the field of the recess, where the point lies (the material is
          // across the wall).
          CheckedPath::Circle(3 - 1e-7, 3), CheckedPath::Circle(8 + 1e-7, 3.25),
          CheckedPath::Circle(3 - 1e-9, 3.5), CheckedPath::Circle(8 + 1e-9, 3),
          // Exactly on the bore's wall (the limit from the material's side) and on the
          // step's (from the recess's side): outwards.
          CheckedPath::Circle(3, 2.5), CheckedPath::Circle(8, 3.5),
          // The line through the top bore, the material, the step's recess and out at z 3:
          // exactly on the bore's and the step's walls at x -8, -3, 3, 8; at r 10 no wall.
          CheckedPath::Line({-20, 0, 3}, {20, 0, 3})})
      // Half a millimetre and more from the walls' ends, the values of the moved points are
      // brought back to the points entered: none is counted, at 1e-8 T either.
      EXPECT_EQ(ExpectPathRightOrTold(NewSensor<Magnet>(), onItsSide, path),
                std::vector<long>(3, 0));
  }
};

TEST_F(SensorWallGuard, InARecessThePointKeepsItsSideAndBesideTheWallsItIsWhereItIs) {
  {
    SCOPED_TRACE("14 diametrical sensor");
    ExpectSensorPaths<CSensDi>(SensorFieldOf(SensorSectors(0, 2 * kPi, 0, kBr, 0)));
  }
  {
    SCOPED_TRACE("15 axial sensor");
    ExpectSensorPaths<CSensAx>(
        SensorFieldOf(SensorSectors(kPi, 2 * kPi, 0, 0, -kBr, SensorSectors(0, kPi, 0, 0, kBr))));
  }
  {
    // At the walls' radii beside them only, half a millimetre above the top face: its surface
    // integrals near an edge take minutes at 1e-8 T (the walls' guard is the sensors' one,
    // shown above).
    SCOPED_TRACE("16 axial-lateral sensor, against its own field at the point");
    std::unique_ptr<CSensAl> m(NewSensor<CSensAl>());
    for (const CheckedPath& path : {CheckedPath::Circle(3, 4.5), CheckedPath::Circle(10, 3.25)})
      ExpectPathRightOrTold(NewSensor<CSensAl>(), OwnFieldOf(m->FieldFunction()), path,
                            EveryFourth);
  }
}

// ---- cuboids --------------------------------------------------------------------------------

// A block lo .. hi magnetised with m (T).
struct Block {
  double lo[3], hi[3], m[3];
};

// The field (Cartesian) of the blocks, and with a top plate in the plane z = plateZ (0: none)
// their images in it, at the point's place.
PathReference BlocksField(std::vector<Block> blocks, double plateZ = 0) {
  if (plateZ != 0) {
    // An ideal soft-magnetic plate mirrors each charge in its plane with the opposite sign.
    const std::size_t n = blocks.size();
    for (std::size_t i = 0; i < n; ++i) {
      Block image = blocks[i];
      image.lo[2] = 2 * plateZ - blocks[i].hi[2], image.hi[2] = 2 * plateZ - blocks[i].lo[2];
      image.m[0] = -image.m[0], image.m[1] = -image.m[1];
      blocks.push_back(image);
    }
  }
  return PathReference::AtPlace([blocks](double x, double y, double z) {
    Field3 sum;
    for (const Block& b : blocks)
      sum += sector_reference::UniformBlockField(b.lo, b.hi, b.m, x, y, z);
    return sum;
  });
}

using example_magnets::KitOf;

TEST_F(WallGuard, APointBesideACuboidsEdgeIsToldOrRight) {
  // Lines 1e-7 mm beside an edge line of a charged face, in the air: where the guard moves a
  // point off the edge (within the block's extent) the field at the point entered has the
  // edge's logarithm, which one step off it cannot give: the point is told; beyond the block's
  // ends it stays, and its value is the field there.
  const double d = 1e-7;
  {
    // The multipolar cuboid 20 x 10 x 6 of two poles along z, the line outside its bottom-side
    // edge line y = -5, z = 3 along x, over the pole boundary x = 0.
    SCOPED_TRACE("5 multipolar cuboid");
    auto* m = new CLinSys;
    m->m_dLengthX = 20, m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr;
    m->m_nPoles = 2, m->m_nDirection = 3;
    ExpectPathRightOrTold(m,
                          BlocksField({{{-10, -5, -3}, {0, 5, 3}, {0, 0, kBr}},
                                       {{0, -5, -3}, {10, 5, 3}, {0, 0, -kBr}}}),
                          CheckedPath::Line({-20, -5 - d, 3 + d}, {20, -5 - d, 3 + d}, 0));
  }
  {
    // The segmented cuboid of the poles -12..-6, -5..1, 1..4, 6.5..12, the line across the bar
    // in the gap before the second pole's end face, below the top face's plane.
    SCOPED_TRACE("11 segmented cuboid");
    auto* m = new CCubSeg;
    m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr, m->m_nPoles = 4;
    const double bounds[4][2] = {{-12, -6}, {-5, 1}, {1, 4}, {6.5, 12}};
    std::vector<Block> poles;
    for (int i = 1; i <= 4; ++i) {
      m->m_aPoleStart[i] = bounds[i - 1][0], m->m_aPoleEnd[i] = bounds[i - 1][1];
      m->m_aPolarity[i] = i % 2 == 1 ? 1 : -1;
      poles.push_back(
          {{bounds[i - 1][0], -5, -3}, {bounds[i - 1][1], 5, 3}, {0, 0, i % 2 == 1 ? kBr : -kBr}});
    }
    ExpectPathRightOrTold(m, BlocksField(poles),
                          CheckedPath::Line({-5 - d, -19.5, 3 - d}, {-5 - d, 20.5, 3 - d}, 0));
  }
  {
    // The kit of a block 0..10 x -5..5 x -2..2 along z and one 5..10 x -5..5 x 2..6 along x on
    // its right half, the line beside their inner edge x = 5, z = 2 in the air.
    SCOPED_TRACE("18 cuboid kit");
    CCubKit* m = KitOf({{0, -5, -2, 10, 10, 4, kBr, 0, 0}, {5, -5, 2, 5, 10, 4, 1.0, 0, 90}});
    ExpectPathRightOrTold(m,
                          BlocksField({{{0, -5, -2}, {10, 5, 2}, {0, 0, kBr}},
                                       {{5, -5, 2}, {10, 5, 6}, {1.0, 0, 0}}}),
                          CheckedPath::Line({5 - d, -19.5, 2 + d}, {5 - d, 20.5, 2 + d}, 0));
  }
}

TEST_F(WallGuard, APointByABlockThinnerThanTwiceTheGuardIsRightOrTold) {
  // Within the guard of both planes of a block thinner than twice the guard, or of two blocks
  // that close apart, the guard's move off one would take the point across the other: there it
  // is computed where it is (the closed forms hold off the edge lines however near), and no
  // value is counted. Before, the guard took the points over a segmented cuboid's pole of
  // 1e-12 mm to beside it, where its own field is gone and the check of the move saw no change:
  // up to 1.05 T off at 1e-4 T, untold.
  {
    // The poles -4..x, x..x + 1e-12 and x + 1e-12..6 (north, south, north; the middle one
    // centred on x = 2 cos 45 degrees), the circle of radius 2 over the top face: its points at
    // 45 and 315 degrees lie over the thin pole, 1e-13 and 1e-10 mm above it.
    const double x = 2 * std::cos(kPi / 4), t = 1e-12;
    const double bounds[3][2] = {{-4, x - t / 2}, {x - t / 2, x + t / 2}, {x + t / 2, 6}};
    std::vector<Block> poles;
    for (int i = 0; i < 3; ++i)
      poles.push_back({{bounds[i][0], -5, -3}, {bounds[i][1], 5, 3}, {0, 0, i == 1 ? -kBr : kBr}});
    for (double h : {1e-13, 1e-10}) {
      SCOPED_TRACE(::testing::Message()
                   << "11 segmented cuboid, a pole of 1e-12 mm, " << h << " mm above it");
      auto* m = new CCubSeg;
      m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr, m->m_nPoles = 3;
      for (int i = 1; i <= 3; ++i)
        m->m_aPoleStart[i] = bounds[i - 1][0], m->m_aPoleEnd[i] = bounds[i - 1][1],
        m->m_aPolarity[i] = i == 2 ? -1 : 1;
      ExpectPathRightOrTold(m, BlocksField(poles), CheckedPath::Circle(2, 3 + h, 0), nullptr,
                            PathChecks{{1e-4, 1e-6, 1e-8}, 2.0 * 3});
    }
  }
  const std::vector<long> none(3, 0);
  {
    // The multipolar cuboid 20 x 10 as a plate of 1e-6 mm, two poles along z: the line along
    // it 1e-7 mm beside its side face y = -5, 0.8 of the plate above its lower face, past its
    // corner at x = -10 (a point 3e-7 mm beside its end's plane) and its pole boundary.
    SCOPED_TRACE("5 multipolar cuboid as a plate of 1e-6 mm");
    const double t = 1e-6, z = -t / 2 + 0.8 * t;
    auto* m = new CLinSys;
    m->m_dLengthX = 20, m->m_dLengthY = 10, m->m_dLengthZ = t, m->m_dRemanence = kBr;
    m->m_nPoles = 2, m->m_nDirection = 3;
    EXPECT_EQ(ExpectPathRightOrTold(
                  m,
                  BlocksField({{{-10, -5, -t / 2}, {0, 5, t / 2}, {0, 0, kBr}},
                               {{0, -5, -t / 2}, {10, 5, t / 2}, {0, 0, -kBr}}}),
                  CheckedPath::Line({-25 + 3e-7, -5 - 1e-7, z}, {5 + 3e-7, -5 - 1e-7, z}, 0),
                  nullptr, PathChecks{{1e-4, 1e-6, 1e-8}, 2.0 * 2}),
              none);
  }
  {
    // The kit of two blocks along x 5e-7 mm apart about x = 3 (their faces there charged), the
    // line along z in the gap 1e-7 mm inside their side faces' plane y = -5, past their edges
    // (the points 3e-7 mm off the planes of their top and bottom faces).
    SCOPED_TRACE("18 cuboid kit, two blocks 5e-7 mm apart");
    const double gap = 5e-7, a = 3 - gap / 2, b = 3 + gap / 2;
    CCubKit* m = KitOf({{a - 5, -5, -2, 5, 10, 4, kBr, 0, 90}, {b, -5, -2, 5, 10, 4, 1.0, 0, 90}});
    // clang-format off
    EXPECT_EQ(ExpectPathRightOrTold(m,
                                    BlocksField({{{a - 5, -5, -2}, {a, 5, 2}, {kBr, 0, 0}},
                                                 {{b, -5, -2}, {b + 5, 5, 2}, {1.0, 0, 0}}}),
                                    CheckedPath::Line({3, -5 + 1e-7, -10 + 3e-7},
                                                      {3, -5 + 1e-7, 10 + 3e-7}, 0),
                                    nullptr, PathChecks{{1e-4, 1e-6, 1e-8}, 2.0 * 2}),
              none);
    // clang-format on
  }
}

TEST_F(WallGuard, APointOnAnEdgeLineByAThinBlockOrANarrowGapIsTold) {
  // By a block thinner than twice the guard or a gap narrower than that, the guard holds a point
  // whose move off an edge line would cross the block or reach the other across the gap, or
  // leave both planes by a step far larger than they are apart (where the check of the move
  // sees nothing of them): such a point exactly on the edge line, where the field has no finite
  // value, is told, as the check of the move tells it by a block alone or across a wider gap;
  // beside the edge line it is right, and the points beyond the edge line's ends and lines
  // 1e-3 mm off the edges are right and none is told. Before, the held points were computed on
  // the edge and shown without a word (the kit: up to 4.9 T, none of 27 told), and on the far
  // edge of a pole of 1e-12 mm and 1e-10 mm beyond it the check of the move kept values up to
  // 4e-3 T off at 1e-4 T, untold.
  const PathChecks checks{{1e-4, 1e-6, 1e-8}, 2.0 * 2};
  const std::vector<long> none(3, 0);
  {
    // The kit's block -4..0 x -3..3 x -2..2, its polarisation tilted, alone (a gap below 0) or
    // with a second block, tilted otherwise, 1e-12 to 1e-5 mm beyond x = 0: lines along z on
    // the first block's edge line x = 0, y = 3 and on the second's x = gap, y = 3 (the 27
    // points within the heights on them), 1e-10 mm beside the first one outside the block, and
    // 1e-3 mm off it.
    const auto polarisation = [](double br, double alpha, double gamma) {
      const double a = alpha * kDeg, c = gamma * kDeg;
      return std::array<double, 3>{br * std::sin(c) * std::cos(a), br * std::sin(c) * std::sin(a),
                                   br * std::cos(c)};
    };
    const auto m1 = polarisation(kBr, 30, 60), m2 = polarisation(1.0, 120, 135);
    const auto onEdge = [](long i) { return std::fabs(-3 + 6.0 * i / 40) <= 2; };
    for (const double gap : {-1.0, 1e-12, 1e-9, 1e-7, 1e-6, 3e-6, 1e-5}) {
      SCOPED_TRACE(::testing::Message()
                   << "18 cuboid kit, the second block " << gap << " mm beyond x = 0");
      std::vector<std::array<double, 9>> rows = {{-4, -3, -2, 4, 6, 4, kBr, 30, 60}};
      std::vector<Block> blocks = {{{-4, -3, -2}, {0, 3, 2}, {m1[0], m1[1], m1[2]}}};
      if (gap > 0) {
        rows.push_back({gap, -3, -2, 4, 6, 4, 1.0, 120, 135});
        blocks.push_back({{gap, -3, -2}, {gap + 4, 3, 2}, {m2[0], m2[1], m2[2]}});
      }
      const auto along = [](double x, double y) {
        return CheckedPath::Line({x, y, -3}, {x, y, 3}, 0);
      };
      PathChecks onTheEdge = checks;
      onTheEdge.bNoValue = onEdge;
      ExpectPathRightOrTold(KitOf(rows), BlocksField(blocks), along(0, 3), nullptr, onTheEdge);
      if (gap > 0)
        ExpectPathRightOrTold(KitOf(rows), BlocksField(blocks), along(gap, 3), nullptr, onTheEdge);
      ExpectPathRightOrTold(KitOf(rows), BlocksField(blocks), along(-1e-10, 3 + 1e-10), nullptr,
                            checks);
      EXPECT_EQ(ExpectPathRightOrTold(KitOf(rows), BlocksField(blocks), along(-1e-3, 3 + 1e-3),
                                      nullptr, checks),
                none);
    }
  }
  {
    // The segmented cuboid's poles -4..2, 2..2 + t and 2 + t..6 (north, south, north), a bar
    // 10 wide and 6 high: lines along y over the top face where its charge changes, on the
    // edge lines x = 2 and 2 + t, z = 3 (the 27 points within the bar's width on them), on the
    // top face 1e-10 mm before the first and after the second and 1e-7 mm after it, and 1e-3 mm
    // off the first over the first pole.
    const auto onEdge = [](long i) { return std::fabs(-7.5 + 15.0 * i / 40) <= 5; };
    for (const double t : {1e-12, 1e-10, 1e-7, 1e-6}) {
      SCOPED_TRACE(::testing::Message() << "11 segmented cuboid, a pole of " << t << " mm");
      const double bounds[3][2] = {{-4, 2}, {2, 2 + t}, {2 + t, 6}};
      std::vector<Block> poles;
      for (int i = 0; i < 3; ++i)
        poles.push_back(
            {{bounds[i][0], -5, -3}, {bounds[i][1], 5, 3}, {0, 0, i == 1 ? -kBr : kBr}});
      const auto segmented = [&bounds] {
        auto* m = new CCubSeg;
        m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr, m->m_nPoles = 3;
        for (int i = 1; i <= 3; ++i)
          m->m_aPoleStart[i] = bounds[i - 1][0], m->m_aPoleEnd[i] = bounds[i - 1][1],
          m->m_aPolarity[i] = i == 2 ? -1 : 1;
        return m;
      };
      const auto across = [](double x, double z) {
        return CheckedPath::Line({x, -7.5, z}, {x, 7.5, z}, 0);
      };
      const PathChecks poleChecks{{1e-4, 1e-6, 1e-8}, 2.0 * 3};
      PathChecks onTheEdge = poleChecks;
      onTheEdge.bNoValue = onEdge;
      for (const double x : {2.0, 2 + t})
        ExpectPathRightOrTold(segmented(), BlocksField(poles), across(x, 3), nullptr, onTheEdge);
      for (const double x : {2 - 1e-10, 2 + t + 1e-10, 2 + t + 1e-7})
        ExpectPathRightOrTold(segmented(), BlocksField(poles), across(x, 3), nullptr, poleChecks);
      EXPECT_EQ(ExpectPathRightOrTold(segmented(), BlocksField(poles), across(2 - 1e-3, 3 + 1e-3),
                                      nullptr, poleChecks),
                none);
    }
  }
}

TEST_F(WallGuard, APointOnAnEdgeLineWhereNoChargedFaceMeetsIsComputedThereAndNotTold) {
  // By a pole thinner than twice the guard or a narrower gap the guard holds a point on an edge
  // line where it is; where a face meeting there carries a charge the field has no finite value
  // and the point is told, where none does (the faces along the polarisation's normal) the
  // field is finite, the closed forms give it at the point's place, and the point is right
  // (beside another block's charged edge line too). Before, every point held on an edge line
  // was told: 41 of 41 on these lines at each accuracy, where only their ends miss.
  const std::vector<long> corners(3, 2), none(3, 0);
  const auto along = [](double x, double y, double z0, double z1) {
    return CheckedPath::Line({x, y, z0}, {x, y, z1}, 0);
  };
  // The corners at either end of a line of 41 points have no finite value.
  PathChecks ends{{1e-4, 1e-6, 1e-8}, 2.0 * 3, [](long i) { return i == 0 || i == 40; }};
  // The segmented cuboid 6 wide and 4 high of the poles -10..0, 0..t and t..10 (north, south,
  // north), magnetised along z (its faces normal to z charged), z and y, or x (every edge line
  // x = 0 charged).
  const auto segmented = [](double t, int nDirection, double plate = 0) {
    auto* m = new CCubSeg;
    m->m_dLengthY = 6, m->m_dLengthZ = 4, m->m_dRemanence = kBr, m->m_nPoles = 3;
    m->m_nDirection = nDirection;
    const double bounds[3][2] = {{-10, 0}, {0, t}, {t, 10}};
    for (int i = 1; i <= 3; ++i)
      m->m_aPoleStart[i] = bounds[i - 1][0], m->m_aPoleEnd[i] = bounds[i - 1][1],
      m->m_aPolarity[i] = i == 2 ? -1 : 1;
    if (plate > 0) m->m_bPlateTop = 1, m->m_dPlateDistance = plate;
    return m;
  };
  const auto poles = [](double t, int nDirection) {
    std::vector<Block> blocks;
    const double bounds[3][2] = {{-10, 0}, {0, t}, {t, 10}};
    for (int i = 0; i < 3; ++i) {
      Block b{{bounds[i][0], -3, -2}, {bounds[i][1], 3, 2}, {0, 0, 0}};
      b.m[nDirection - 1] = i == 1 ? -kBr : kBr;
      blocks.push_back(b);
    }
    return blocks;
  };
  for (const double t : {1e-12, 1e-9, 1e-7, 1e-6}) {
    SCOPED_TRACE(::testing::Message() << "11 segmented cuboid, a pole of " << t << " mm");
    // (On the far edge line of a pole of 1e-6 mm the guard's move, away from the pole, crosses
    // nothing: it is made and checked.)
    for (const double x : t < kWallGuard ? std::vector<double>{0, t} : std::vector<double>{0}) {
      // Along z on the side faces' edge lines, from the bottom face to the top face.
      for (const double y : {3.0, -3.0})
        EXPECT_EQ(ExpectPathRightOrTold(segmented(t, 3), BlocksField(poles(t, 3)),
                                        along(x, y, -2, 2), nullptr, ends),
                  corners);
      // Magnetised along y: along y over the top face's edge line, between the side faces.
      EXPECT_EQ(ExpectPathRightOrTold(segmented(t, 2), BlocksField(poles(t, 2)),
                                      CheckedPath::Line({x, -3, 2}, {x, 3, 2}, 0), nullptr, ends),
                corners);
    }
  }
  {
    SCOPED_TRACE("11 segmented cuboid, a pole of 1e-7 mm, a top plate 0.5 mm above it");
    EXPECT_EQ(ExpectPathRightOrTold(segmented(1e-7, 3, 0.5), BlocksField(poles(1e-7, 3), 2.5),
                                    along(0, 3, -2, 2), nullptr, ends),
              corners);
  }
  {
    // Magnetised along x the faces x = 0 carry charge: every point of the line is told.
    SCOPED_TRACE("11 segmented cuboid magnetised along x, a pole of 1e-9 mm");
    PathChecks all = ends;
    all.bNoValue = [](long) { return true; };
    EXPECT_EQ(ExpectPathRightOrTold(segmented(1e-9, 1), BlocksField(poles(1e-9, 1)),
                                    along(0, 3, -2, 2), nullptr, all),
              std::vector<long>(3, 41));
  }
  // The kit's blocks -4..0 x -3..3 x -2..2 and gap..gap + 4 (the same across), held on their
  // edge lines at the gap: the first block along z, along -z or along -z turned by quarter turns
  // about z, the second along z, on the lines along z at x = 0 and gap, y = 3 (the faces normal
  // to x and y meet there); both blocks along y or -y, on the lines along y at x = 0 and gap,
  // z = 2 (the faces normal to x and z). No charged face meets on these lines: the field is
  // finite, the held points are right and untold, only the corners at either end, where a
  // charged face meets, are told. A direction at quarter turns is exact: taken through the
  // angles in radians, sin 180 and cos 90 degrees left about 1e-16 of the remanence on those
  // faces, which the guard takes as none but on whose edge lines the closed forms have no
  // finite value (the logarithm of 0 times that charge), and every point of such a line was
  // told, 41 of 41 at each accuracy.
  PathChecks kitEnds = ends;
  kitEnds.dBoundFactor = 2.0 * 2;
  const struct {
    double alpha, gamma;  // of the first block
    bool bAlongY;         // both blocks so, the lines along y; else the second along z
    // clang-format off
  } kitCases[] = {{0, 0, false},   {0, 180, false},  {90, 180, false},  {-90, 180, false},
                  {270, 180, false}, {90, 90, true}, {-90, 90, true}, {270, 90, true}};
  // clang-format on
  for (const auto& k : kitCases)
    for (const double gap : {1e-12, 1e-9}) {
      SCOPED_TRACE(::testing::Message()
                   << "18 cuboid kit, the first block along (" << k.alpha << ", " << k.gamma
                   << ") degrees, a gap of " << gap << " mm");
      const double alpha2 = k.bAlongY ? 90.0 : 0.0, gamma2 = alpha2;
      const std::vector<std::array<double, 9>> rows = {{-4, -3, -2, 4, 6, 4, kBr, k.alpha, k.gamma},
                                                       {gap, -3, -2, 4, 6, 4, 1.0, alpha2, gamma2}};
      // The polarisations as entered: along z, -z, y (alpha 90), -y (alpha -90 or 270).
      const double j1 = k.gamma == 0 ? kBr : k.gamma == 180 ? -kBr : 0.0;
      const double jy = k.gamma == 90 ? (k.alpha == 90 ? kBr : -kBr) : 0.0;
      const std::vector<Block> blocks = {
          {{-4, -3, -2}, {0, 3, 2}, {0, jy, j1}},
          {{gap, -3, -2}, {gap + 4, 3, 2}, {0, k.bAlongY ? 1.0 : 0.0, k.bAlongY ? 0.0 : 1.0}}};
      for (const double x : {0.0, gap})
        EXPECT_EQ(ExpectPathRightOrTold(
                      KitOf(rows), BlocksField(blocks),
                      k.bAlongY ? CheckedPath::Line({x, -3, 2}, {x, 3, 2}, 0) : along(x, 3, -2, 2),
                      nullptr, kitEnds),
                  corners);
    }
  {
    // The second block along x: its charged edge line x = 1e-12, y = 3 lies by the first
    // block's edge line, where a point taken a few roundings off its place (through its
    // distance from the axis and its angle) was up to 1e-4 T off: right, the two corners told.
    SCOPED_TRACE("18 cuboid kit along z beside one along x 1e-12 mm beyond it");
    const std::vector<std::array<double, 9>> rows = {{-4, -3, -2, 4, 6, 4, kBr, 0, 0},
                                                     {1e-12, -3, -2, 4, 6, 4, 1.0, 0, 90}};
    const std::vector<Block> blocks = {{{-4, -3, -2}, {0, 3, 2}, {0, 0, kBr}},
                                       {{1e-12, -3, -2}, {1e-12 + 4, 3, 2}, {1.0, 0, 0}}};
    EXPECT_EQ(ExpectPathRightOrTold(KitOf(rows), BlocksField(blocks), along(0, 3, -2, 2), nullptr,
                                    kitEnds),
              corners);
  }
  {
    // Two blocks alike along x meeting face to face at x = 0 under a third (along z) across a
    // gap of half a guard: on their shared top edge line the charges of their faces x = 0
    // cancel, yet each face counts as charged on its own (the closed forms sum each face's
    // singular terms), and every point of it is told.
    SCOPED_TRACE("18 cuboid kit, two blocks alike meeting under a gap");
    const std::vector<std::array<double, 9>> rows = {{-4, -3, -2, 4, 6, 4, kBr, 0, 90},
                                                     {0, -3, -2, 4, 6, 4, kBr, 0, 90},
                                                     {-4, -3, 2 + 5e-7, 8, 6, 2, 1.0, 0, 0}};
    const std::vector<Block> blocks = {{{-4, -3, -2}, {0, 3, 2}, {kBr, 0, 0}},
                                       {{0, -3, -2}, {4, 3, 2}, {kBr, 0, 0}},
                                       {{-4, -3, 2 + 5e-7}, {4, 3, 2 + 2 + 5e-7}, {0, 0, 1.0}}};
    PathChecks three = ends;
    EXPECT_EQ(ExpectPathRightOrTold(KitOf(rows), BlocksField(blocks),
                                    CheckedPath::Line({0, -3, 2}, {0, 3, 2}, 0), nullptr, three),
              std::vector<long>(3, 41));
  }
}

TEST_F(WallGuard, APointHeldBesideAChargedEdgeLineInThePlaneXZeroIsRight) {
  // The segmented cuboid magnetised along x with a pole of 1e-9 mm at x = 0: a line along z
  // 1e-10 mm beside the charged edge lines x = 0, y = 3 outside the bar, in the plane x = 0,
  // where the guard holds its points, computed at their places: right at every accuracy, none
  // told. Taken through their distance from the axis and angle, 1.8e-16 mm off the plane,
  // their values were 7e-7 T off (at first untold at 1e-8 T, then told there).
  auto* m = new CCubSeg;
  m->m_dLengthY = 6, m->m_dLengthZ = 4, m->m_dRemanence = kBr, m->m_nPoles = 3;
  m->m_nDirection = 1;
  const double bounds[3][2] = {{-10, 0}, {0, 1e-9}, {1e-9, 10}};
  std::vector<Block> poles;
  for (int i = 1; i <= 3; ++i) {
    m->m_aPoleStart[i] = bounds[i - 1][0], m->m_aPoleEnd[i] = bounds[i - 1][1];
    m->m_aPolarity[i] = i == 2 ? -1 : 1;
    poles.push_back(
        {{bounds[i - 1][0], -3, -2}, {bounds[i - 1][1], 3, 2}, {i == 2 ? -kBr : kBr, 0, 0}});
  }
  const std::vector<long> told = ExpectPathRightOrTold(
      m, BlocksField(poles), CheckedPath::Line({0, 3 + 1e-10, -2}, {0, 3 + 1e-10, 2}, 0), nullptr,
      PathChecks{{1e-4, 1e-6, 1e-8}, 2.0 * 3});
  EXPECT_EQ(told, std::vector<long>(3, 0));
}

// ---- the 2D machines ---------------------------------------------------------------------------

TEST_F(WallGuard, MachinesBesideTheirGapsWallsAreComputedWhereThePointIs) {
  // The inner rotor of 4 poles, magnet surface at 25 mm, armature at 26 mm: circles a
  // micrometre inside the gap from each of its walls (no guard moves them) against the
  // subdomain solution, whose series, falling like the ratio of the radii to the power of the
  // harmonic's order, reaches no nearer within the time of a test.
  for (bool bRadial : {false, true}) {
    SCOPED_TRACE(bRadial ? "7 radially magnetised poles" : "6 parallel magnetised poles");
    MachineSubdomainReference machine(4, 20, 25, 26, 1.2, 1.05, 0.8, bRadial);
    const PathReference reference = [&machine](double r, double phi, double) {
      Field3 b;
      machine.Field(r, phi, b.c[0], b.c[1]);
      return b;
    };
    for (double r : {25 + 1e-3, 26 - 1e-3}) {
      CMachine2D* m = bRadial ? static_cast<CMachine2D*>(new CRad2D) : new CMu2D;
      SetMachineValues(*m);
      m->m_nPoles = 4;
      if (bRadial)
        ExpectPathRightOrTold(static_cast<CRad2D*>(m), reference, CheckedPath::Circle(r, 0));
      else
        ExpectPathRightOrTold(static_cast<CMu2D*>(m), reference, CheckedPath::Circle(r, 0));
    }
  }
}

// The types the tests above take, by the numbers their traces name: the cylinders 1, 2, 3 and 9
// at their walls' radii, the segments 10 and 17, the rings magnetised in their cross-section 4,
// 8, 9, 12 and 13, the sensors 14 to 16, the cuboids 5, 11 and 18 and the machines 6 and 7:
// every registered type (a new one takes its paths in the test of its kind).
TEST(WallGuardTypes, TheTestsTakeEveryRegisteredType) {
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      {1, 2, 3, 9, 10, 17, 4, 8, 12, 13, 14, 15, 16, 5, 11, 18, 6, 7}));
}

}  // namespace wall_guard
