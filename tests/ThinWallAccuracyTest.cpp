// Rings whose wall is a small part of their radius, down to 1e-7 of it (which the dialogs
// accept), for every type with a wall (the multipolar cuboid as a plate as thin): computed by
// Start Computation on a circle inside the wall, one in the bore, one just outside and one over
// the wall, at seven accuracies across the options' range (1 T .. 1e-8 T), every value is within
// 2 p times the accuracy of an independent reference, or its point is counted in the one
// message after the computation; at the accuracies commonly asked for the walls are resolved,
// not counted. Beside a thin wall the charges of its two sides nearly cancel, and the peaks
// they leave at the field point's angle are as narrow as the point is near: an integral whose
// panels are far wider than the wall saw nothing of them and took its small error estimate for
// convergence, 0.46 T off at 1e-4 T.
//
// The references: the charges of each type's magnetisation (support/SectorReference.h), summed
// on fixed graded Gauss panels; nothing of the program's field models.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <set>
#include <string_view>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "support/PathAccuracy.h"
#include "support/RegisteredTypes.h"
#include "support/SectorReference.h"
#include "support/TestMath.h"

namespace {

using namespace sector_reference;

constexpr double kBr = 1.2;  // T
// Seven accuracies across the range the options allow (T).
constexpr double kAccuracies[] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-6, 1e-8};
// Field values of a path: on the circle 12 (30 degree steps: two of every three points lie
// off the middle of a pole), on the line 12 intervals.
constexpr std::uint32_t kValues = 12;

// A ring: inner and outer radius, height (mm).
struct Ring {
  double Ri, Ro, h;
  double Wall() const { return Ro - Ri; }
};

// A path of the test with its name: the circle of radius r at the height z, or the straight
// line from `from` to `to`, in kValues intervals (or nIntervals).
struct NamedPath {
  const char* where;
  CheckedPath path;
};
NamedPath Circle(const char* where, double r, double z, long nIntervals = kValues) {
  CheckedPath path = CheckedPath::Circle(r, z);
  path.nIntervals = nIntervals;
  return {where, path};
}
NamedPath Line(const char* where, const double (&from)[3], const double (&to)[3],
               long nIntervals = kValues) {
  CheckedPath path = CheckedPath::Line(from, to);
  path.nIntervals = nIntervals;
  return {where, path};
}
// The line parallel to the axis at (r, 0) from z0 to z1.
NamedPath AxialLine(const char* where, double r, double z0, double z1, long nIntervals = kValues) {
  return Line(where, {r, 0, z0}, {r, 0, z1}, nIntervals);
}

// A field in the cylindrical frame of the point (radial, tangential, axial), T.
using Reference = std::function<Field3(const Ring&, double r, double phi, double z)>;

class ThinWall;

// A type under test: its magnet on a ring, computed on a path against a reference (as ThinWall's
// Check), the pole count of its accuracy rule, its reference, and its paths about a ring.
struct TypeUnderTest {
  const char* name;
  int p;
  std::function<std::vector<long>(ThinWall&, const Ring&, const NamedPath&, const PathReference&,
                                  const PathChecks&)>
      check;
  Reference reference;
  // Its paths about the ring (none given: CirclesOf).
  std::function<std::vector<NamedPath>(const Ring&)> paths = {};
};

class ThinWall : public PathAccuracyTest {
 public:
  // `m` on the path against `reference`, as PathAccuracyTest's ExpectPathRightOrTold.
  template <class Magnet>
  std::vector<long> Check(Magnet* m, const PathReference& reference, const NamedPath& path,
                          const PathChecks& checks) {
    SCOPED_TRACE(path.where);
    return ExpectPathRightOrTold(m, reference, path.path, nullptr, checks);
  }
  void ExpectPathRightOrTold(const TypeUnderTest& type, const Ring& ring, const NamedPath& path);
  using PathAccuracyTest::ExpectPathRightOrTold;
};

// The magnet of class Magnet with Br kBr made by `setup` on the ring (TypeUnderTest's check).
template <class Magnet, class Setup>
auto Put(Setup setup) {
  return [setup](ThinWall& test, const Ring& ring, const NamedPath& path,
                 const PathReference& reference, const PathChecks& checks) {
    auto* m = new Magnet;
    m->m_dRemanence = kBr;
    setup(*m, ring);
    return test.Check(m, reference, path, checks);
  };
}

template <class Magnet>
void SetRing(Magnet& m, const Ring& ring, int p) {
  m.m_dInnerRadius = ring.Ri, m.m_dOuterRadius = ring.Ro, m.m_dHeight = ring.h;
  m.m_nPoles = p;
}

// The sensors: a solid cylinder of the ring's outer radius and height with bores of its inner
// radius from both faces that meet: the ring itself.
template <class Magnet>
void SetBoredSensor(Magnet& m, const Ring& ring) {
  m.m_dOuterRadius = ring.Ro, m.m_dHeight = ring.h;
  for (int k : {0, 2}) m.m_bVol[k] = 1, m.m_dVolRadius[k] = ring.Ri, m.m_dVolHeight[k] = ring.h / 2;
}

// The segments: four poles of 71 degrees 19 degrees apart, north first, the first from 5
// degrees (the circles' points lie in the gaps or inside the poles off their middles, none on a
// side face).
constexpr double kPoleStartDeg[4] = {5, 95, 185, 275}, kPoleWidthDeg = 71;
template <class Magnet>
void SetSegments(Magnet& m, const Ring& ring) {
  SetRing(m, ring, 4);
  for (int k = 1; k <= 4; ++k) {
    m.m_aPoleStart[k] = kPoleStartDeg[k - 1],
    m.m_aPoleEnd[k] = kPoleStartDeg[k - 1] + kPoleWidthDeg;
    m.m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
  }
}
// Pole k (0 .. 3) of the segments: its angles and sign.
SectorBounds SegmentPole(const Ring& ring, int k) {
  const double a0 = kPoleStartDeg[k] * kDeg;
  return {ring.Ri, ring.Ro, a0, a0 + kPoleWidthDeg * kDeg, -ring.h / 2, ring.h / 2};
}
double SegmentSign(int k) { return k % 2 == 0 ? 1.0 : -1.0; }

// The rings: walls of 1e-3, 1e-5 and 1e-7 of the outer radius (7.2 mm, and 72 mm for the
// thinnest, whose wall then stays wider than the guard band of 1e-6 mm on each side of a
// wall), 0.7 times as high as wide.
std::vector<Ring> ThinRings() {
  std::vector<Ring> rings;
  for (const auto& [share, Ro] : {std::pair{1e-3, 7.2}, {1e-5, 7.2}, {1e-7, 72.0}})
    rings.push_back({Ro * (1 - share), Ro, 0.7 * Ro});
  return rings;
}

// The circles of a ring 0.15 of its height above the middle: inside the wall (0.3 of it from
// the inner side), in the bore and outside, a wall's width from it; and over the wall a wall's
// width above its top face, where the charges of the face's two edges nearly cancel (but
// beyond the face rule's band, 1e-6 of the half height, within which the types of axial faces
// and the radially magnetised ones take a point over a face as in its plane).
std::vector<NamedPath> CirclesOf(const Ring& ring) {
  const double z = 0.15 * ring.h, T = ring.Wall();
  const double over = ring.h / 2 + std::max(T, 2e-6 * ring.h / 2);
  return {Circle("inside the wall", ring.Ri + 0.3 * T, z), Circle("in the bore", ring.Ri - T, z),
          Circle("outside", ring.Ro + T, z), Circle("over the wall", ring.Ri + 0.3 * T, over)};
}

// The multipolar cuboid as a thin plate: 2 Ro long (x), Ro wide (y) and as thick as the ring's
// wall (z), its three poles bow-shaped (deformation 0.5); the lines along it inside the plate
// (0.3 of it from the lower face), below it and above it, a thickness from its faces.
constexpr double kPlatePoles = 3, kPlateDeformation = 0.5;
std::vector<NamedPath> PlateLines(const Ring& ring) {
  const double T = ring.Wall(), x = 0.8 * ring.Ro, y = 0.3 * ring.Ro;
  const auto line = [&](const char* where, double z) {
    return Line(where, {-x, y, z}, {x, -0.5 * y, z});
  };
  return {line("inside the plate", -0.2 * T), line("below the plate", -1.5 * T),
          line("above the plate", 1.5 * T)};
}

// ---- references ---------------------------------------------------------------------------

// Whether the point (r, z) lies in the material of the ring.
bool InRing(const Ring& ring, double r, double z) {
  return r > ring.Ri && r < ring.Ro && std::fabs(z) < ring.h / 2;
}

// The field at a point of the ring's material on a charged plane between two of its sectors
// (the angles `planes`; a circle starts on one): the mean of the field just before and just
// after the plane, its limit from either side but for the jump of the normal component, which
// the mean halves; elsewhere the field at the point.
Field3 MeanOnPlanes(const std::function<Field3(double)>& fieldAt, const std::vector<double>& planes,
                    const Ring& ring, double r, double phi, double z) {
  constexpr double kBeside = 1e-12;  // rad
  for (double a : planes)
    if (InRing(ring, r, z) && std::fabs(std::remainder(phi - a, 2 * kPi)) < kBeside)
      return 0.5 * (fieldAt(a - kBeside) + fieldAt(a + kBeside));
  return fieldAt(phi);
}

// The uniformly magnetised sectors magnetisation(k, centre angle) of p equal poles.
template <class Magnetisation>
Reference Sectors(int p, Magnetisation m) {
  return [p, m](const Ring& ring, double r, double phi, double z) {
    return BodyField(RingSectors(ring.Ri, ring.Ro, ring.h, p, m), r, phi, z);
  };
}

// The segments magnetised as magnetisation(sign, centre angle).
template <class Magnetisation>
Reference SegmentSectors(Magnetisation m) {
  return [m](const Ring& ring, double r, double phi, double z) {
    std::vector<Sector> body;
    for (int k = 0; k < 4; ++k) {
      const SectorBounds b = SegmentPole(ring, k);
      const auto [mx, my, mz] = m(SegmentSign(k), 0.5 * (b.a0 + b.a1));
      body.push_back({b.r0, b.r1, b.a0, b.a1, b.z0, b.z1, mx, my, mz});
    }
    return BodyField(body, r, phi, z);
  };
}

// The circumferentially multipolar ring of p poles: pole k (from 0) magnetised along its
// centre's radius, outwards for even k; the charges of the planes between the poles cancel, its
// walls carry +-s cos(phi' - centre) Br.
Field3 CircumferentialPoles(const Ring& ring, int p, double r, double phi, double z) {
  Field3 f;
  for (int k = 0; k < p; ++k) {
    const double a0 = 2 * kPi * k / p, a1 = 2 * kPi * (k + 1) / p, c = 0.5 * (a0 + a1);
    const double s = k % 2 == 0 ? kBr : -kBr;
    const SectorBounds b{ring.Ri, ring.Ro, a0, a1, -ring.h / 2, ring.h / 2};
    f += WallChargeField(
             ring.Ro, b, [&](double a) { return s * std::cos(a - c); }, r, phi, z) +
         WallChargeField(
             ring.Ri, b, [&](double a) { return -s * std::cos(a - c); }, r, phi, z);
  }
  return f;
}

// The segmented Halbach ring of p poles of n segments each: segment k (from 0) magnetised along
// theta_k = c + (p/2) (c - pi/p), c its centre: cos(theta_k - phi') on the outer wall piece,
// its negative on the inner one, and on the plane between segments k - 1 and k, at b,
// sin(theta_k-1 - b) - sin(theta_k - b) (times Br).
Field3 HalbachSegments(const Ring& ring, int p, int n, double r, double phi, double z) {
  const int count = p * n;
  const double width = 2 * kPi / count;
  const auto theta = [&](int k) {
    const double c = (k + 0.5) * width;
    return c + p / 2 * (c - kPi / p);
  };
  std::vector<double> planes;
  for (int k = 0; k < count; ++k) planes.push_back(k * width);
  const auto at = [&](double a) {
    Field3 f;
    for (int k = 0; k < count; ++k) {
      const SectorBounds b{ring.Ri, ring.Ro, k * width, (k + 1) * width, -ring.h / 2, ring.h / 2};
      const double t = theta(k), plane = k * width;
      f += WallChargeField(
               ring.Ro, b, [&](double s) { return kBr * std::cos(t - s); }, r, a, z) +
           WallChargeField(
               ring.Ri, b, [&](double s) { return -kBr * std::cos(t - s); }, r, a, z);
      const double sigma =
          kBr * (std::sin(theta(k == 0 ? count - 1 : k - 1) - plane) - std::sin(t - plane));
      f += PlaneChargeField(plane, sigma, b, r, a, z);
    }
    return f;
  };
  return MeanOnPlanes(at, planes, ring, r, phi, z);
}

// The continuous Halbach ring of p poles: C = cos(q (phi' - pi/p)), q = p/2, on the outer wall,
// -C on the inner one, -(q + 1) C / r' in the volume (times Br).
Field3 HalbachContinuous(const Ring& ring, int p, double r, double phi, double z) {
  const int q = p / 2;
  const auto C = [=](double a) { return std::cos(q * (a - kPi / p)); };
  const SectorBounds b{ring.Ri, ring.Ro, 0, 2 * kPi, -ring.h / 2, ring.h / 2};
  return WallChargeField(
             ring.Ro, b, [&](double a) { return kBr * C(a); }, r, phi, z) +
         WallChargeField(
             ring.Ri, b, [&](double a) { return -kBr * C(a); }, r, phi, z) +
         VolumeChargeField(
             b, [&](double rs, double a) { return -(q + 1) * kBr * C(a) / rs; }, r, phi, z);
}

// The axial-lateral sensor bored through (the ring): M = Br E t about the focal line y = 0,
// z = zF = H (half the height above the top face), t = (y' e_z - zeta' e_y) / rho,
// zeta' = z' - zF, rho = sqrt(y'^2 + zeta'^2), E = exp(-((rho - H/2) / (H/3))^2 / 4); M has no
// divergence: M.e_z on the top face, -M.e_z on the bottom one, -M.e_r... on the walls, M.n with
// the outward normal n (e_r outside, -e_r in the bore).
Field3 AxialLateralSensor(const Ring& ring, double r, double phi, double z) {
  const double H = ring.h, h2 = H / 2, w = H / 3;
  const auto E = [&](double y, double zeta, double& rho) {
    rho = std::hypot(y, zeta);
    const double u = (rho - h2) / w;
    return kBr * std::exp(-u * u / 4);
  };
  // M.e_z and M.e_r at (r', phi', z').
  const auto Mz = [&](double rs, double a, double zs) {
    double rho = 0;
    const double y = rs * std::sin(a), e = E(y, zs - H, rho);
    return e * y / rho;
  };
  const auto Mr = [&](double rs, double a, double zs) {
    double rho = 0;
    const double zeta = zs - H, e = E(rs * std::sin(a), zeta, rho);
    return -e * zeta * std::sin(a) / rho;
  };
  const SectorBounds b{ring.Ri, ring.Ro, 0, 2 * kPi, -h2, h2};
  return FaceSurfaceField(
             h2, b, [&](double rs, double a) { return Mz(rs, a, h2); }, r, phi, z) +
         FaceSurfaceField(
             -h2, b, [&](double rs, double a) { return -Mz(rs, a, -h2); }, r, phi, z) +
         WallSurfaceField(
             ring.Ro, b, [&](double a, double zs) { return Mr(ring.Ro, a, zs); }, r, phi, z) +
         WallSurfaceField(
             ring.Ri, b, [&](double a, double zs) { return -Mr(ring.Ri, a, zs); }, r, phi, z);
}

// The plate of the multipolar cuboid (PlateLines), its Cartesian field turned into the point's
// cylindrical components.
Field3 BowPlate(const Ring& ring, double r, double phi, double z) {
  const Bow bow{2 * ring.Ro, ring.Ro, ring.Wall(), kPlatePoles, kPlateDeformation, kBr};
  const Field3 b = BowReference(bow, r * std::cos(phi), r * std::sin(phi), z);
  const double c = std::cos(phi), s = std::sin(phi);
  return {{b[0] * c + b[1] * s, -b[0] * s + b[1] * c, b[2]}};
}

// The types with a wall, each on the ring it is given.
std::vector<TypeUnderTest> TypesWithAWall() {
  const auto ring4 = [](auto& m, const Ring& ring) { SetRing(m, ring, 4); };
  const auto diametrical = [](int, double) { return std::array<double, 3>{0, kBr, 0}; };
  return {
      {"1 diametrical", 2, Put<CDiZyl>([](CDiZyl& m, const Ring& ring) { SetRing(m, ring, 2); }),
       Sectors(1, diametrical)},
      {"2 circumferentially multipolar", 4, Put<CMuZyl>(ring4),
       [](const Ring& ring, double r, double phi, double z) {
         return CircumferentialPoles(ring, 4, r, phi, z);
       }},
      {"3 axially multipolar", 4, Put<CAxZyl>(ring4),
       Sectors(4,
               [](int k, double) {
                 return std::array<double, 3>{0, 0, k % 2 == 0 ? kBr : -kBr};
               })},
      {"5 multipolar cuboid, bow-shaped, as thin as the wall", 3,
       Put<CLinSys>([](CLinSys& m, const Ring& ring) {
         m.m_dLengthX = 2 * ring.Ro, m.m_dLengthY = ring.Ro, m.m_dLengthZ = ring.Wall();
         m.m_nPoles = kPlatePoles, m.m_nDirection = 3;
         m.m_bBowShaped = 1, m.m_dDeformation = kPlateDeformation;
       }),
       BowPlate, PlateLines},
      {"4 laterally multipolar", 4, Put<CLaZyl>(ring4),
       [](const Ring& ring, double r, double phi, double z) {
         return LateralRingField(ring.Ri, ring.Ro, ring.h, 4, kBr, r, phi, z);
       }},
      {"8 radially multipolar", 4, Put<CRadZyl>(ring4),
       [](const Ring& ring, double r, double phi, double z) {
         std::vector<SectorBounds> poles;
         for (int k = 0; k < 4; ++k)
           poles.push_back(
               {ring.Ri, ring.Ro, k * kPi / 2, (k + 1) * kPi / 2, -ring.h / 2, ring.h / 2});
         return RadialPolesField(poles, {1, -1, 1, -1}, kBr, r, phi, z);
       }},
      {"9 Halbach, continuous", 4, Put<CHalbach>([](CHalbach& m, const Ring& ring) {
         SetRing(m, ring, 4);
         m.m_bSegmented = 0;
       }),
       [](const Ring& ring, double r, double phi, double z) {
         return HalbachContinuous(ring, 4, r, phi, z);
       }},
      {"9 Halbach, 4 segments per pole", 4, Put<CHalbach>([](CHalbach& m, const Ring& ring) {
         SetRing(m, ring, 4);
         m.m_bSegmented = 1, m.m_dSegmentsPerPole = 4;
       }),
       [](const Ring& ring, double r, double phi, double z) {
         return HalbachSegments(ring, 4, 4, r, phi, z);
       }},
      {"10 axially magnetised segments", 4,
       Put<CAxSeg>([](CAxSeg& m, const Ring& ring) { SetSegments(m, ring); }),
       SegmentSectors([](double s, double) {
         return std::array<double, 3>{0, 0, s * kBr};
       })},
      {"12 radially magnetised segments", 4,
       Put<CRadSeg>([](CRadSeg& m, const Ring& ring) { SetSegments(m, ring); }),
       [](const Ring& ring, double r, double phi, double z) {
         std::vector<SectorBounds> poles;
         for (int k = 0; k < 4; ++k) poles.push_back(SegmentPole(ring, k));
         return RadialPolesField(poles, {1, -1, 1, -1}, kBr, r, phi, z);
       }},
      {"13 axially-laterally magnetised", 4, Put<CAlZyl>(ring4),
       [](const Ring& ring, double r, double phi, double z) {
         return AxialLateralRingField(ring.Ri, ring.Ro, ring.h, 4, kBr, r, phi, z);
       }},
      {"14 diametrical sensor, bored through", 2,
       Put<CSensDi>([](CSensDi& m, const Ring& ring) { SetBoredSensor(m, ring); }),
       Sectors(1, diametrical)},
      {"15 axial sensor, bored through", 2,
       Put<CSensAx>([](CSensAx& m, const Ring& ring) { SetBoredSensor(m, ring); }),
       Sectors(2,
               [](int k, double) {
                 return std::array<double, 3>{0, 0, k == 0 ? kBr : -kBr};
               })},
      {"16 axial-lateral sensor, bored through", 2,
       Put<CSensAl>([](CSensAl& m, const Ring& ring) { SetBoredSensor(m, ring); }),
       AxialLateralSensor},
      {"17 homogeneously magnetised segments", 4,
       Put<CMSeg>([](CMSeg& m, const Ring& ring) { SetSegments(m, ring); }),
       SegmentSectors([](double s, double c) {
         return std::array<double, 3>{s * kBr * std::cos(c), s * kBr * std::sin(c), 0};
       })},
  };
}

// The type's magnet on the ring and the path at every accuracy: right or told, and the walls
// resolved, not merely told: nothing at 1e-4 T and coarser, at 1e-6 T at most the points on a
// sheet of current between two radially magnetised poles.
void ThinWall::ExpectPathRightOrTold(const TypeUnderTest& type, const Ring& ring,
                                     const NamedPath& path) {
  SCOPED_TRACE(::testing::Message()
               << type.name << ", wall " << ring.Wall() << " mm of Ro " << ring.Ro);
  const PathChecks checks{{std::begin(kAccuracies), std::end(kAccuracies)}, 2.0 * type.p};
  const std::vector<long> told = type.check(
      *this, ring, path,
      [&](double r, double phi, double z) { return type.reference(ring, r, phi, z); }, checks);
  for (std::size_t i = 0; i < told.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "at " << checks.accuracies[i]);
    if (checks.accuracies[i] >= 1e-4) {
      EXPECT_EQ(told[i], 0);
    } else if (checks.accuracies[i] >= 1e-6) {
      EXPECT_LE(told[i], (path.path.nIntervals + 1) / 2);
    }
  }
}

// The number a type's name starts with: its type code.
int TypeCodeOf(const TypeUnderTest& type) { return std::atoi(type.name); }

// The groups of types the tests below take, by their numbers.
const std::vector<int> kCylinders = {1, 2, 3, 8, 9}, kLateralCylinders = {4, 13},
                       kSegments = {10, 12, 17}, kSensors = {14, 15, 16}, kPlate = {5};

// The types whose numbers are among `numbers`, on each ring and each of its paths.
void ExpectTypesRightOrTold(ThinWall& test, const std::vector<int>& numbers) {
  for (const TypeUnderTest& type : TypesWithAWall()) {
    if (std::find(numbers.begin(), numbers.end(), TypeCodeOf(type)) == numbers.end()) continue;
    for (const Ring& ring : ThinRings())
      for (const NamedPath& path : type.paths ? type.paths(ring) : CirclesOf(ring))
        test.ExpectPathRightOrTold(type, ring, path);
  }
}

// Every registered type with a wall has its row, and every row is in a group a test takes. Left
// out: the 2D machines, whose field holds in the air gap alone, and the segmented cuboid and the
// kit, blocks whose fields are closed forms (the bow-shaped multipolar cuboid, the cuboids' one
// field of integrals, stands for them as a plate as thin as the wall).
TEST(ThinWallTypes, EveryRegisteredTypeWithAWallHasItsRowInATest) {
  const std::set<int> rows = registered_types::CodesOf(TypesWithAWall(), &TypeCodeOf);
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(rows, {6, 7, 11, 18}));
  std::set<int> tested;
  for (const std::vector<int>* group :
       {&kCylinders, &kLateralCylinders, &kSegments, &kSensors, &kPlate})
    tested.insert(group->begin(), group->end());
  EXPECT_EQ(tested, rows);
}

TEST_F(ThinWall, CylindersAreRightOrToldInsideBesideAndOutsideTheWall) {
  ExpectTypesRightOrTold(*this, kCylinders);
}

TEST_F(ThinWall, LateralCylindersAreRightOrToldInsideBesideAndOutsideTheWall) {
  ExpectTypesRightOrTold(*this, kLateralCylinders);
}

TEST_F(ThinWall, SegmentsAreRightOrToldInsideBesideAndOutsideTheWall) {
  ExpectTypesRightOrTold(*this, kSegments);
}

TEST_F(ThinWall, SensorsBoredThroughAreRightOrToldInsideBesideAndOutsideTheWall) {
  ExpectTypesRightOrTold(*this, kSensors);
}

TEST_F(ThinWall, AThinBowShapedCuboidIsRightOrToldInsideAndBesideIt) {
  ExpectTypesRightOrTold(*this, kPlate);
}

TEST_F(ThinWall, TheRingsFoundSilentlyOffAreRightOrTold) {
  // Rings of 7.2 mm whose values were 0.02 to 0.46 T off at one or two accuracies, untold: a
  // circle inside a 4.8e-5 mm wall of the circumferentially multipolar ring, a line along the
  // axis inside a 1.04e-5 mm wall of the Halbach ring, a circle inside a 1.4e-4 mm wall of the
  // homogeneously magnetised segments.
  const auto ring = [](double wall) { return Ring{7.2 - wall, 7.2, 5.04}; };
  const auto inside = [](const Ring& r) { return r.Ri + 0.3 * r.Wall(); };
  const std::vector<TypeUnderTest> types = TypesWithAWall();
  const auto type = [&](const char* name) {
    return *std::find_if(types.begin(), types.end(), [&](const TypeUnderTest& t) {
      return std::string_view(t.name).starts_with(name);
    });
  };
  const Ring muzyl = ring(4.8e-5), halbach = ring(1.04e-5), segments = ring(1.4e-4);
  constexpr std::uint32_t kFine = 48;  // 7.5 degree steps, 0.1 mm on the line
  ExpectPathRightOrTold(type("2 "), muzyl, Circle("inside the wall", inside(muzyl), 0.7, kFine));
  for (const char* name : {"9 Halbach, continuous", "9 Halbach, 4"})
    ExpectPathRightOrTold(
        type(name), halbach,
        AxialLine("along the axis inside the wall", inside(halbach), -2.4, 2.4, kFine));
  ExpectPathRightOrTold(type("17 "), segments,
                        Circle("inside the wall", inside(segments), 0.7, kFine));
}

}  // namespace

namespace {

// The reference inside the ring's wall within a billionth of the radius of either side (on it
// too), where its quadrature finds neither side's limit nor resolves the wall's charge:
// continued from the wall's inside by the parabola through its values 0.15, 0.3 and 0.45 of the
// width off that side (the field between the walls' sheets is smooth on the scale of the
// radius, away from the lines where the charge of a wall jumps).
PathReference ContinuedInsideTheWall(const Ring& ring, PathReference field) {
  return [ring, field](double r, double phi, double z) {
    const double h = 0.15 * ring.Wall();
    for (const double R : {ring.Ri, ring.Ro}) {
      const double x = std::fabs(r - R), inwards = R == ring.Ri ? 1.0 : -1.0;
      if (!(x <= 1e-9 * R) || !(std::fabs(z) < ring.h / 2)) continue;
      // The Lagrange weights of the nodes h, 2h, 3h at x.
      const double t = x / h;
      const double w[3] = {(t - 2) * (t - 3) / 2, -(t - 1) * (t - 3), (t - 1) * (t - 2) / 2};
      Field3 sum;
      for (int k = 0; k < 3; ++k) sum += w[k] * field(R + inwards * (k + 1) * h, phi, z);
      return sum;
    }
    return field(r, phi, z);
  };
}

TEST_F(ThinWall, APointInsideAWallThinnerThanTheGuardIsRightOrTold) {
  // Walls of 1.9e-6, 1e-6 and 5e-7 mm on rings of 0.5, 3 and 30 mm (as high as wide): a point
  // inside lies within the guard of both sides, and the guard's move off one would take it out
  // of the material or across the other (in the two thinner walls from every place, in the
  // widest from the middle). Circles and lines inside the wall are computed where they are, to
  // their accuracy; a point within a billionth of the radius of a wall and one exactly on it,
  // which the guard holds, are counted at every accuracy (against the reference continued from
  // inside the wall). Before, all were taken outside the ring: up to 1.2 T off, untold.
  const std::vector<TypeUnderTest> types = TypesWithAWall();
  for (const TypeUnderTest& type : types) {
    const int number = std::atoi(type.name);
    if (number != 1 && number != 2 && number != 4 && number != 9 && number != 14 && number != 17)
      continue;
    for (const auto& [Ro, T] : {std::pair{0.5, 1.9e-6}, {3.0, 1e-6}, {30.0, 5e-7}}) {
      SCOPED_TRACE(::testing::Message() << type.name << ", wall " << T << " mm of Ro " << Ro);
      const Ring ring{Ro - T, Ro, Ro};
      const double z = 0.1 * ring.h, mid = ring.Ri + 0.5 * T;
      const PathChecks checks{{1e-4, 1e-6, 1e-8}, 2.0 * type.p};
      const PathReference reference = ContinuedInsideTheWall(
          ring, [&](double r, double phi, double zz) { return type.reference(ring, r, phi, zz); });
      for (const NamedPath& path :
           {Circle("circle in the middle of the wall", mid, z),
            Circle("circle 0.2 of the wall from its inner side", ring.Ri + 0.2 * T, -z),
            Circle("circle 2e-9 of the radius inside the outer wall", Ro * (1 - 2e-9), 0.6 * z),
            AxialLine("line along the axis in the middle of the wall", mid, -0.45 * ring.h,
                      0.45 * ring.h),
            Line("line across, its middle point 0.8 of the wall from its inner side",
                 {ring.Ri + 0.8 * T - 0.6, 0.1, z}, {ring.Ri + 0.8 * T + 0.6, -0.1, z})})
        type.check(*this, ring, path, reference, checks);
      // Where the guard holds them (in the widest wall it moves them within the wall, as it
      // moves a point beside any wall): every point, on the segments those over a pole (8; 0,
      // 90, 180, 270 and 360 degrees lie in the gaps).
      if (T > kWallGuard) continue;
      const long nOnWalls = number == 17 ? 8 : kValues + 1;
      for (const NamedPath& path :
           {Circle("circle on the inner wall", ring.Ri, 2 * z),
            Circle("circle 1e-10 mm inside the outer wall", Ro - 1e-10, 0.3 * z)})
        EXPECT_EQ(type.check(*this, ring, path, reference, checks), std::vector<long>(3, nOnWalls))
            << path.where;
    }
  }
}

}  // namespace
