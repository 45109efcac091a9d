// The guard of the field points against the body's walls, edges and corners, as the user meets
// it: paths computed through a document at 1e-4, 1e-6 and 1e-8 T against a reference written
// apart from the program (support/PathAccuracy.h). A point at a wall's radius where the wall is
// not (beyond the faces, in a gap between poles) is computed where it is, exactly on the radius
// or a nanometre off it: its value is the field at the point entered, or counted short. A point
// on a wall (within the guard of 1e-6 mm) moves 1e-6 mm off it to the side it lies on: its value
// is the field of its own side (a micrometre off, where the reference is taken), not that of the
// material across the wall. Every type with walls: the cylinders, the ring segments, the
// sensor magnets with their recesses and bores, the cuboids' edges and the 2D machines' gap.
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
#include "support/SectorReference.h"
#include "support/TestMath.h"

// A namespace of its own: the test programs compile several files to a unit.
namespace wall_guard {

using sector_reference::BodyField;
using sector_reference::Field3;
using sector_reference::RingSectors;
using sector_reference::Sector;

constexpr double kBr = 1.2;
constexpr double g = kWallGuard;

// ---- the rings ----------------------------------------------------------------------------

// Ri 5, Ro 10, h 6 mm.
constexpr double kRi = 5, kRo = 10, kH = 6;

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

class WallGuard : public PathAccuracyTest {};

TEST_F(WallGuard, CylindersAtTheirWallsRadiiBeyondTheFacesAreComputedWhereThePointIs) {
  const std::vector<Sector> diametrical = RingSectors(kRi, kRo, kH, 1, [](int, double) {
    return std::array<double, 3>{0, kBr, 0};
  });
  const std::vector<Sector> radialPoles = RingSectors(kRi, kRo, kH, 4, [](int k, double c) {
    const double s = k % 2 == 0 ? kBr : -kBr;
    return std::array<double, 3>{s * std::cos(c), s * std::sin(c), 0};
  });
  const std::vector<Sector> axialPoles = RingSectors(kRi, kRo, kH, 4, [](int k, double) {
    return std::array<double, 3>{0, 0, k % 2 == 0 ? kBr : -kBr};
  });
  // 4 poles of 3 segments: segment k of 12 magnetised along c + 2 (c - pi/4), c its centre.
  const std::vector<Sector> halbach = RingSectors(kRi, kRo, kH, 12, [](int, double c) {
    const double theta = c + 2 * (c - kPi / 4);
    return std::array<double, 3>{kBr * std::cos(theta), kBr * std::sin(theta), 0};
  });
  for (const CheckedPath& path : BeyondTheFaces()) {
    {
      SCOPED_TRACE("1 diametrical");
      ExpectPathRightOrTold(NewRing<CDiZyl>(2), FieldOf(diametrical), path);
    }
    {
      SCOPED_TRACE("2 circumferentially multipolar");
      ExpectPathRightOrTold(NewRing<CMuZyl>(4), FieldOf(radialPoles), path);
    }
    {
      SCOPED_TRACE("3 axially multipolar");
      ExpectPathRightOrTold(NewRing<CAxZyl>(4), FieldOf(axialPoles), path);
    }
    {
      SCOPED_TRACE("9 Halbach of segments");
      CHalbach* m = NewRing<CHalbach>(4);
      m->m_bSegmented = 1, m->m_dSegmentsPerPole = 3;
      ExpectPathRightOrTold(m, FieldOf(halbach), path);
    }
  }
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

// Whether the angle phi lies over a pole (its ends included).
bool OverPole(double phi) {
  const double deg = std::fmod(phi / kDeg + 360.0, 360.0);
  for (const auto& pole : kPoles)
    if (deg >= pole[0] - 1e-9 && deg <= pole[1] + 1e-9) return true;
  return false;
}

// The field of a ring of segments on a circle through its poles at a wall's radius: over a pole
// the point lies on its wall and is taken 1e-6 mm off it to its side (dSide), in a gap where it
// is.
PathReference OverPolesOff(const std::vector<Sector>& body, double dSide) {
  return [body, dSide](double r, double phi, double z) {
    return BodyField(body, OverPole(phi) ? r + dSide * g : r, phi, z);
  };
}

TEST_F(WallGuard, RingSegmentsAreGuardedOnTheirPolesWallsOnlyAndComputedInTheGaps) {
  const std::vector<Sector> axial = SegmentSectors([](double s, double) {
    return std::array<double, 3>{0, 0, s * kBr};
  });
  const std::vector<Sector> homogeneous = SegmentSectors([](double s, double c) {
    return std::array<double, 3>{s * kBr * std::cos(c), s * kBr * std::sin(c), 0};
  });
  struct Case {
    CheckedPath path;
    double dSide;  // over a pole: +1 moved outwards, -1 inwards, 0 computed where it is
  };
  const Case cases[] = {
      {CheckedPath::Circle(kRo, 0), 1},
      {CheckedPath::Circle(kRi - 1e-9, 1), -1},
      {CheckedPath::Circle(kRo + 1e-9, kH / 2 + 1e-4), 0},
  };
  for (const Case& c : cases) {
    {
      SCOPED_TRACE("10 axially magnetised segments");
      ExpectPathRightOrTold(NewSegments<CAxSeg>(), OverPolesOff(axial, c.dSide), c.path);
    }
    {
      SCOPED_TRACE("17 homogeneously magnetised segments");
      ExpectPathRightOrTold(NewSegments<CMSeg>(), OverPolesOff(homogeneous, c.dSide), c.path);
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

TEST_F(WallGuard, RingsMagnetisedInTheirCrossSectionAtTheirWallsRadiiBeyondTheFaces) {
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
  for (const CheckedPath& path : {CheckedPath::Circle(kRo, kH / 2 + 0.5),
                                  CheckedPath::Circle(kRi - 1e-9, -kH / 2 - 1e-4),
                                  CheckedPath::Line({-20, 0, kH / 2 + 1e-3}, {20, 0, kH / 2 + 1e-3})}) {
    {
      SCOPED_TRACE("4 laterally multipolar");
      ExpectPathRightOrTold(NewRing<CLaZyl>(4), lateral, path, EveryFourth);
    }
    {
      SCOPED_TRACE("8 radially multipolar");
      ExpectPathRightOrTold(NewRing<CRadZyl>(4), SumOf(radialPoles), path, EveryFourth);
    }
    {
      SCOPED_TRACE("9 Halbach, continuous");
      ExpectPathRightOrTold(NewRing<CHalbach>(4), halbach, path, EveryFourth);
    }
    {
      SCOPED_TRACE("12 radially magnetised segments");
      ExpectPathRightOrTold(NewSegments<CRadSeg>(), SumOf(radialSegments), path, EveryFourth);
    }
    {
      SCOPED_TRACE("13 axially-laterally magnetised, against its own field at the point");
      std::unique_ptr<CAlZyl> m(NewRing<CAlZyl>(4));
      ExpectPathRightOrTold(NewRing<CAlZyl>(4), OwnFieldOf(m->FieldFunction()), path, EveryFourth);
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

// A field at the point moved by dMove in r.
PathReference MovedBy(const PathReference& field, double dMove) {
  return [field, dMove](double r, double phi, double z) { return field(r + dMove, phi, z); };
}


class SensorWallGuard : public PathAccuracyTest {
 protected:
  // The top bore's wall lies at r 3 between z 2 and 4, the top step's at r 8 between z 2.5 and
  // 4, the outer wall between z -3 and 2.5.
  template <class Magnet>
  void ExpectSensorPaths(const PathReference& field) {
    // At the bore's radius just above the top face, and at the outer radius over the step's
    // floor, where no wall is: where the point is.
    ExpectPathRightOrTold(NewSensor<Magnet>(), field, CheckedPath::Circle(3, 4 + 1e-4));
    ExpectPathRightOrTold(NewSensor<Magnet>(), field, CheckedPath::Circle(10, 3.25));
    // 1e-7 mm inside the top bore and inside the step's recess, beside their walls: moved off
    // them into the recess, where the point lies (the material is across the wall).
    ExpectPathRightOrTold(NewSensor<Magnet>(), MovedBy(field, -g),
                          CheckedPath::Circle(3 - 1e-7, 3));
    ExpectPathRightOrTold(NewSensor<Magnet>(), MovedBy(field, g),
                          CheckedPath::Circle(8 + 1e-7, 3.25));
    // The line through the top bore, the material, the step's recess and out at z 3: exactly on
    // the bore's and the step's walls (x -8, -3, 3, 8) a point, which has no side, moves
    // outwards; at r 10 (no wall at that height) and everywhere else it stays.
    ExpectPathRightOrTold(
        NewSensor<Magnet>(),
        [field](double r, double phi, double z) {
          const bool bOnWall = std::fabs(r - 3) < 1e-12 || std::fabs(r - 8) < 1e-12;
          return field(bOnWall ? r + g : r, phi, z);
        },
        CheckedPath::Line({-20, 0, 3}, {20, 0, 3}));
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

// The field (Cartesian) of the blocks at the point (r, phi, z) moved by `move` (mm, per axis).
PathReference BlocksMovedBy(std::vector<Block> blocks, std::function<bool(double, double)> bMoved,
                            const double (&move)[3]) {
  const std::array<double, 3> d = {move[0], move[1], move[2]};
  return [blocks, bMoved, d](double r, double phi, double z) {
    double p[3] = {r * std::cos(phi), r * std::sin(phi), z};
    if (bMoved(p[0], p[1]))
      for (int a = 0; a < 3; ++a) p[a] += d[a];
    Field3 sum;
    for (const Block& b : blocks)
      sum += sector_reference::UniformBlockField(b.lo, b.hi, b.m, p[0], p[1], p[2]);
    return sum;
  };
}

TEST_F(WallGuard, APointBesideACuboidsEdgeMovesOffItToItsOwnSide) {
  const double d = 1e-7;
  {
    // The multipolar cuboid 20 x 10 x 6 of two poles along z, the line 1e-7 mm outside its
    // bottom-side edge line y = -5, z = 3 along x: beside the block the point moves further out
    // in y and z (the guard used to move it into the block in y); beyond its ends it stays.
    SCOPED_TRACE("5 multipolar cuboid");
    auto* m = new CLinSys;
    m->m_dLengthX = 20, m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr;
    m->m_nPoles = 2, m->m_nDirection = 3;
    const std::vector<Block> poles = {{{-10, -5, -3}, {0, 5, 3}, {0, 0, kBr}},
                                      {{0, -5, -3}, {10, 5, 3}, {0, 0, -kBr}}};
    // On the pole boundary x = 0 (exactly on a plane of the first pole) x moves up too.
    ExpectPathRightOrTold(
        m,
        [poles](double r, double phi, double z) {
          const double x = r * std::cos(phi);
          const double dx = std::fabs(x) < 1e-12 || std::fabs(std::fabs(x) - 10) < 1e-12 ? g : 0;
          return BlocksMovedBy(poles, [](double px, double) { return std::fabs(px) <= 10 + g; },
                               {dx, -g, g})(r, phi, z);
        },
        CheckedPath::Line({-20, -5 - d, 3 + d}, {20, -5 - d, 3 + d}, 0));
  }
  {
    // The segmented cuboid of the poles -12..-6, -5..1, 1..4, 6.5..12, the line across the bar
    // in the gap 1e-7 mm before the second pole's end face, 1e-7 mm below the top face's plane:
    // beside the pole it moves further into the gap (the guard used to move it into the pole).
    SCOPED_TRACE("11 segmented cuboid");
    auto* m = new CCubSeg;
    m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr, m->m_nPoles = 4;
    const double bounds[4][2] = {{-12, -6}, {-5, 1}, {1, 4}, {6.5, 12}};
    std::vector<Block> poles;
    for (int i = 1; i <= 4; ++i) {
      m->m_aPoleStart[i] = bounds[i - 1][0], m->m_aPoleEnd[i] = bounds[i - 1][1];
      m->m_aPolarity[i] = i % 2 == 1 ? 1 : -1;
      poles.push_back({{bounds[i - 1][0], -5, -3}, {bounds[i - 1][1], 5, 3},
                       {0, 0, i % 2 == 1 ? kBr : -kBr}});
    }
    ExpectPathRightOrTold(
        m,
        BlocksMovedBy(poles, [](double, double py) { return std::fabs(py) <= 5 + g; },
                      {-g, 0, -g}),
        CheckedPath::Line({-5 - d, -19.5, 3 - d}, {-5 - d, 20.5, 3 - d}, 0));
  }
  {
    // The kit of a block 0..10 x -5..5 x -2..2 along z and one 5..10 x -5..5 x 2..6 along x on
    // its right half, the line 1e-7 mm from their inner edge x = 5, z = 2 in the air: beside
    // the upper block it moves further out of it (the guard used to move it into it in x).
    SCOPED_TRACE("18 cuboid kit");
    auto* m = new CCubKit;
    m->m_nPoles = 2;
    const double blocks[2][9] = {{0, -5, -2, 10, 10, 4, kBr, 0, 0}, {5, -5, 2, 5, 10, 4, 1.0, 0, 90}};
    CDoubleArray* tables[9] = {&m->m_aBlockX,  &m->m_aBlockY,  &m->m_aBlockZ,
                               &m->m_aBlockLx, &m->m_aBlockLy, &m->m_aBlockLz,
                               &m->m_aBlockBr, &m->m_aBlockAlpha, &m->m_aBlockGamma};
    for (int b = 0; b < 2; ++b)
      for (int t = 0; t < 9; ++t) (*tables[t])[b + 1] = blocks[b][t];
    const std::vector<Block> body = {{{0, -5, -2}, {10, 5, 2}, {0, 0, kBr}},
                                     {{5, -5, 2}, {10, 5, 6}, {1.0, 0, 0}}};
    ExpectPathRightOrTold(
        m,
        BlocksMovedBy(body, [](double, double py) { return std::fabs(py) <= 5 + g; },
                      {-g, 0, g}),
        CheckedPath::Line({5 - d, -19.5, 2 + d}, {5 - d, 20.5, 2 + d}, 0));
  }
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

}  // namespace wall_guard
