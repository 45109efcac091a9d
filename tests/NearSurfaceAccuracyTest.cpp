// The requested accuracy beside walls, faces, edges and pole lines, for every family whose field
// models integrate adaptively (rings, segments, sensors, the bow-shaped cuboid): at seeded
// random points a micrometre or a few from the body's surfaces, every component at 1e-4, 1e-6
// and 1e-8 T is within twice the accuracy of an independent reference, or the point says it
// fell short of it (and few do); on circles beside an edge the one message after a computation
// tells at least the points that missed. The types of axially magnetised poles take a point
// within a relative 1e-6 of a face plane and over a face as in the plane, where their value is
// the mean of the two sides' limits: exactly in the plane their reference is that mean, and only
// points near the faces' edges may fall short; off the plane it is the field at the point, which
// the mean misses, so they are told; beside the faces it is the field at the point.
//
// The reference: a ring body as uniformly magnetised sectors (a recess a sector of the opposite
// magnetisation, support/SectorReference.h), the cuboid with its bow-shaped magnetisation written
// out; their charges M.n on the surfaces and -div M in the volume as charge lines whose field is
// closed (a vertical line of a wall or a side plane, a radial strip of a face whose charge grows
// with the radius, a line along y of the cuboid), summed by ten-point Gauss panels that halve in
// width towards every place where the integrand may peak, down to 2^-45 of the interval: no
// adaptive rule and no kernel of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/common/PathComputation.h"
#include "numerics/PointBudget.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "support/CylinderTestSupport.h"
#include "support/PathAccuracy.h"
#include "support/ScriptedUi.h"
#include "support/SectorReference.h"
#include "support/TestMath.h"

namespace {

using sector_reference::BodyField;
using sector_reference::Bow;
using sector_reference::BowReference;
using sector_reference::Field3;
using sector_reference::OverFace;
using sector_reference::PlaneMeanField;
using sector_reference::RingSectors;
using sector_reference::Sector;

constexpr double kBr = 1.2;  // T, every magnet's remanence

// ---- the seeded points --------------------------------------------------------------------------

// A field point in cylinder coordinates (mm, rad, mm).
struct Probe {
  double r, phi, z;
};

// Uniform numbers from a seeded generator, the same on every library (unlike the distributions
// of <random>).
class Uniform {
 public:
  explicit Uniform(std::uint32_t seed) : m_engine(seed) {}
  double operator()() { return (m_engine() >> 5) * 0x1p-27; }
  double Between(double lo, double hi) { return lo + (hi - lo) * (*this)(); }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[std::min(v.size() - 1, static_cast<std::size_t>((*this)() * v.size()))];
  }

 private:
  std::mt19937 m_engine;
};

// The places of a body's surfaces: the radii of its walls, the heights of its faces, the angles
// of its side planes, and how far it reaches.
struct Surfaces {
  std::vector<double> radii, heights, angles;
  double rMax = 0, zMax = 0;
};

Surfaces SurfacesOf(const std::vector<Sector>& body) {
  Surfaces f;
  for (const Sector& s : body) {
    if (s.r0 > 0) f.radii.push_back(s.r0);
    f.radii.push_back(s.r1);
    f.heights.push_back(s.z0);
    f.heights.push_back(s.z1);
    if (s.a1 - s.a0 < 2 * kPi - 1e-12) f.angles.insert(f.angles.end(), {s.a0, s.a1});
    f.rMax = std::max(f.rMax, s.r1);
    f.zMax = std::max({f.zMax, std::fabs(s.z0), std::fabs(s.z1)});
  }
  return f;
}

// A random sign times 10^(exponent .. exponent + width).
double Offset(Uniform& u, double exponent, double width = 1) {
  return (u() < 0.5 ? -1 : 1) * std::pow(10.0, exponent + width * u());
}

// The angle of a point: for half of them (when the body has side planes) within
// 10^exponent .. 10^(exponent + width) mm (along the circle) of one, else any.
double AngleNear(Uniform& u, const Surfaces& f, double r, double exponent = -6, double width = 1) {
  return !f.angles.empty() && u() < 0.5 ? u.Pick(f.angles) + Offset(u, exponent, width) / r
                                        : u.Between(0, 2 * kPi);
}

// n points near a body's surfaces: a third beside a wall (its radius moved by 1e-6 .. 1e-5 mm
// either way, any height out to 1.3 times the body's half height), a third beside a face (its
// height moved by 10^faceExponent .. 10 times that either way, any radius out to 1.3 times the
// outer one) and a third near an edge (both); for half of them an angle as near a pole line, the
// others any angle.
std::vector<Probe> ProbesNear(const std::vector<Sector>& body, int n, std::uint32_t seed,
                              double faceExponent) {
  const Surfaces f = SurfacesOf(body);
  Uniform u(seed);
  std::vector<Probe> probes;
  while (static_cast<int>(probes.size()) < n) {
    const int kind = static_cast<int>(probes.size()) % 3;  // 0 wall, 1 face, 2 edge
    Probe p;
    p.r = kind != 1 ? u.Pick(f.radii) + Offset(u, -6) : u.Between(0.05, 1.3) * f.rMax;
    p.z = kind != 0 ? u.Pick(f.heights) + Offset(u, faceExponent) : u.Between(-1.3, 1.3) * f.zMax;
    p.phi = AngleNear(u, f, p.r);
    if (p.r > 0) probes.push_back(p);
  }
  return probes;
}

// n points within 5e-6 mm of one of the planes (a quarter of them in it), over the faces and
// beside them: a third at any radius out to 1.3 times the outer one, a third 1e-6 .. 1e-5 mm
// from a wall's radius, a third 1e-4 .. 1e-2 mm from it (where a face's field taken as the mean
// at a few micrometres above and below it comes near the accuracies), either side; the angles
// of half of them 1e-6 .. 1e-2 mm from a side plane.
std::vector<Probe> ProbesInFaceBand(const std::vector<Sector>& body,
                                    const std::vector<double>& planes, int n, std::uint32_t seed) {
  const Surfaces f = SurfacesOf(body);
  Uniform u(seed);
  std::vector<Probe> probes;
  while (static_cast<int>(probes.size()) < n) {
    const int kind = static_cast<int>(probes.size()) % 3;  // 0 anywhere, 1 edge, 2 near an edge
    Probe p;
    p.r = kind == 0 ? u.Between(0.05, 1.3) * f.rMax
                    : u.Pick(f.radii) + (kind == 1 ? Offset(u, -6) : Offset(u, -4, 2));
    p.z = u.Pick(planes) + (u() < 0.25 ? 0 : Offset(u, -9, 3.7));
    p.phi = AngleNear(u, f, p.r, -6, 4);
    if (p.r > 0) probes.push_back(p);
  }
  return probes;
}

// n points outside the block |x| <= Lx/2, |y| <= Ly/2, |z| <= Lz/2 beside a face: 1e-6 .. 1e-5
// mm beyond its plane, and along each other axis, for half of the points, as near a plane of an
// edge (either side of it), else anywhere over 1.2 times the block.
std::vector<Probe> ProbesNearBlock(const double (&size)[3], int n, std::uint32_t seed) {
  Uniform u(seed);
  std::vector<Probe> probes;
  for (int i = 0; i < n; ++i) {
    const int face = i % 3;
    double x[3];
    for (int a = 0; a < 3; ++a) {
      const double half = size[a] / 2, sign = u() < 0.5 ? -1 : 1;
      const double near = std::pow(10.0, -6 + u());
      if (a == face)
        x[a] = sign * (half + near);
      else
        x[a] =
            u() < 0.5 ? sign * half + (u() < 0.5 ? -near : near) : u.Between(-0.6, 0.6) * size[a];
    }
    probes.push_back({std::hypot(x[0], x[1]), std::atan2(x[1], x[0]), x[2]});
  }
  return probes;
}

// Every component of `field` at every probe and at each of the accuracies: within twice the
// accuracy of the reference, or marked short of its accuracy. Few are marked, apart from the
// probes `mayMiss` names (none unless given).
void ExpectAccurateOrMarked(const ComponentField& field, const std::vector<Probe>& probes,
                            const std::function<Field3(double, double, double)>& reference,
                            const std::function<bool(const Probe&)>& mayMiss = nullptr) {
  int nValues = 0, nMarked = 0;
  for (const Probe& p : probes) {
    const Field3 want = reference(p.r, p.phi, p.z);
    const bool bMayMiss = mayMiss && mayMiss(p);
    for (double accuracy : {1e-4, 1e-6, 1e-8})
      for (int c = 0; c < 3; ++c) {
        PointScope scope;
        const double value = field(c, p.r, p.phi, p.z, accuracy);
        nValues += !bMayMiss;
        if (scope.ShortOfAccuracy()) {
          nMarked += !bMayMiss;
          continue;
        }
        EXPECT_NEAR(value, want[c], 2 * accuracy)
            << "component " << c << " at accuracy " << accuracy << ", point r " << p.r << " phi "
            << p.phi << " z " << p.z;
      }
  }
  EXPECT_LE(nMarked, nValues / 20);
}

// ---- the families ------------------------------------------------------------------------

// Points per magnet of the seeded tables.
constexpr int kProbesPerMagnet = 48;

// The ring of the cylinder and segment types: Ri 12, Ro 27, h 12 mm (wide enough that a peak a
// micrometre wide is a small part of a radian), Br 1.2 T.
constexpr double kRi = 12, kRo = 27, kH = 12;

template <class Magnet>
void SetRing(Magnet& m, int p) {
  m.m_dInnerRadius = kRi, m.m_dOuterRadius = kRo, m.m_dHeight = kH, m.m_dRemanence = kBr;
  m.m_nPoles = p;
}

// The circumferentially multipolar ring of p poles: sectors magnetised along their centre's
// radius, alternately outwards (the first) and inwards.
std::vector<Sector> RadialPoles(int p) {
  return RingSectors(kRi, kRo, kH, p, [](int k, double c) {
    const double s = k % 2 == 0 ? kBr : -kBr;
    return std::array<double, 3>{s * std::cos(c), s * std::sin(c), 0};
  });
}

// Axially magnetised sectors of a ring, k from 0: along +z times sign(k).
template <class Sign>
std::vector<Sector> AxialPoles(int p, Sign&& sign) {
  return RingSectors(kRi, kRo, kH, p, [&](int k, double) {
    return std::array<double, 3>{0, 0, sign(k) * kBr};
  });
}

// Each sector again beyond a soft-magnetic plate dp above the top face: the image, an equal
// ring beyond the gap 2 dp with the same magnetisation.
std::vector<Sector> WithImageAbove(std::vector<Sector> body, double dp) {
  const std::size_t n = body.size();
  for (std::size_t i = 0; i < n; ++i) {
    Sector image = body[i];
    image.z0 += kH + 2 * dp, image.z1 += kH + 2 * dp;
    body.push_back(image);
  }
  return body;
}

// A ring of segments: poles (start, end degrees) with polarities +1, -1, ..., magnetised with
// magnetisation(sign, centre angle).
struct SegmentPole {
  double startDeg, endDeg;
};
constexpr SegmentPole kSegmentPoles[] = {{0, 70}, {90, 160}, {180, 250}, {270, 340}};

template <class Magnet>
void SetSegments(Magnet& m) {
  SetRing(m, 4);
  for (int k = 1; k <= 4; ++k) {
    m.m_aPoleStart[k] = kSegmentPoles[k - 1].startDeg;
    m.m_aPoleEnd[k] = kSegmentPoles[k - 1].endDeg;
    m.m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
  }
}

template <class Magnetisation>
std::vector<Sector> SegmentSectors(Magnetisation&& m) {
  std::vector<Sector> body;
  double sign = 1;
  for (const SegmentPole& pole : kSegmentPoles) {
    const double a0 = pole.startDeg * kPi / 180, a1 = pole.endDeg * kPi / 180;
    const auto [mx, my, mz] = m(sign, 0.5 * (a0 + a1));
    body.push_back({kRi, kRo, a0, a1, -kH / 2, kH / 2, mx, my, mz});
    sign = -sign;
  }
  return body;
}

// The sensor body: R 20, H 10 mm with its four recesses (bores of radius 6 and 8, 3 and 3.5 mm
// deep, from the top and the bottom; rim steps 4 and 3 mm wide, 2 and 1.5 mm deep), as solid
// sectors over the angles [a0, a1] with the magnetisation m and the recesses with -m.
constexpr double kSensorR = 20, kSensorH = 10;
constexpr double kRecessR[4] = {6, 4, 8, 3}, kRecessH[4] = {3, 2, 3.5, 1.5};

template <class Magnet>
void SetSensor(Magnet& m) {
  m.m_dOuterRadius = kSensorR, m.m_dHeight = kSensorH, m.m_dRemanence = kBr;
  for (int k = 0; k < 4; ++k)
    m.m_bVol[k] = 1, m.m_dVolRadius[k] = kRecessR[k], m.m_dVolHeight[k] = kRecessH[k];
}

void AddSensorSectors(std::vector<Sector>& body, double a0, double a1, double mx, double my,
                      double mz) {
  sector_reference::AddRecessedCylinder(body, kSensorR, kSensorH, kRecessR, kRecessH, a0, a1, mx,
                                        my, mz);
}

// The Halbach ring of 4 poles of 3 segments: segment k (from 0) of 12 magnetised along
// theta = c + 2 (c - pi/4), c its centre.
std::vector<Sector> HalbachSectors() {
  return RingSectors(kRi, kRo, kH, 12, [](int, double c) {
    const double theta = c + 2 * (c - kPi / 4);
    return std::array<double, 3>{kBr * std::cos(theta), kBr * std::sin(theta), 0};
  });
}

// The segments magnetised along their bisectors, alternately outwards (the first) and inwards.
std::vector<Sector> HomogeneousSegments() {
  return SegmentSectors([](double s, double c) {
    return std::array<double, 3>{s * kBr * std::cos(c), s * kBr * std::sin(c), 0};
  });
}

// The axial sensor magnet: the half y > 0 along +z, the other along -z.
std::vector<Sector> AxialSensorSectors() {
  std::vector<Sector> body;
  AddSensorSectors(body, 0, kPi, 0, 0, kBr);
  AddSensorSectors(body, kPi, 2 * kPi, 0, 0, -kBr);
  return body;
}

// The points and the check of one magnet. faceExponent: the points beside a face lie 10^it
// to 10 times that from its plane (for the types of axially magnetised poles beyond the face
// rule's band, whose points have a table of their own).
void ExpectNearBody(const char* what, const ComponentField& field, const std::vector<Sector>& body,
                    std::uint32_t seed, double faceExponent = -6) {
  SCOPED_TRACE(what);
  ExpectAccurateOrMarked(
      field, ProbesNear(body, kProbesPerMagnet, seed, faceExponent),
      [&](double r, double phi, double z) { return BodyField(body, r, phi, z); });
}

// A point within a relative 1e-6 of a face plane of the types of axially magnetised poles
// (6e-6 mm here) over a face of the magnet is taken in that plane, where the field jumps: its
// value is the mean of the two sides' limits there, the reference of a point exactly in the
// plane. A point of the band off the plane lies on its side, where its reference is the field
// at the point, which the mean misses by half the jump: it is told short of its accuracy. Beside
// the faces the field does not jump: its value is the field at the point. `body` holds the
// magnet's sectors first (nMagnet of them), then any others (a plate's image).
struct FaceBand {
  const std::vector<Sector>& body;
  std::size_t nMagnet;

  // Whether the point lies in the band of a face plane of the magnet and over the face (the
  // plane's height to plane).
  bool InBand(const Probe& p, double& plane) const {
    plane = p.z > 0 ? kH / 2 : -kH / 2;
    if (!(std::fabs(p.z - plane) < 1e-6 * kH / 2)) return false;
    for (std::size_t i = 0; i < nMagnet; ++i)
      if (OverFace(body[i], p.r, p.phi)) return true;
    return false;
  }
  // Whether the point lies exactly in a face plane of the magnet, over the face.
  bool InPlane(const Probe& p, double& plane) const { return InBand(p, plane) && p.z == plane; }
  // Whether the point lies in the band over a face but off its plane: told.
  bool OffPlane(const Probe& p) const {
    double plane = 0;
    return InBand(p, plane) && p.z != plane;
  }
  Field3 operator()(double r, double phi, double z) const {
    double plane = 0;
    return InPlane({r, phi, z}, plane) ? PlaneMeanField(body, r, phi, plane)
                                       : BodyField(body, r, phi, z);
  }
  // Over a face within 0.1 mm of an edge (a wall's radius or a side plane), the mean of the
  // field a few micrometres above and below the plane may lie beyond the accuracies from the
  // mean of the limits.
  bool NearEdge(const Probe& p) const {
    double plane = 0, d = 1e300;
    if (!InPlane(p, plane)) return false;
    const Surfaces faces = SurfacesOf({body.begin(), body.begin() + nMagnet});
    for (double R : faces.radii) d = std::min(d, std::fabs(p.r - R));
    for (double a : faces.angles) {
      const double along = p.r * std::cos(p.phi - a), across = p.r * std::sin(p.phi - a);
      d = std::min(d, std::hypot(along - std::clamp(along, kRi, kRo), across));
    }
    return d < 0.1;
  }
};

// The seeded points in the face planes' band: each value within twice the accuracy of the
// band's reference or marked; few marked but those over a face near its edges or off its plane.
void ExpectInFaceBand(const char* what, const ComponentField& field,
                      const std::vector<Sector>& body, std::size_t nMagnet, std::uint32_t seed) {
  SCOPED_TRACE(what);
  const FaceBand band{body, nMagnet};
  ExpectAccurateOrMarked(field, ProbesInFaceBand(body, {-kH / 2, kH / 2}, kProbesPerMagnet, seed),
                         band,
                         [&](const Probe& p) { return band.NearEdge(p) || band.OffPlane(p); });
}

TEST(NearSurfaceAccuracy, Cylinders) {
  {
    CMuZyl m;
    SetRing(m, 4);
    ExpectNearBody("circumferentially multipolar, 4 poles", m.FieldFunction(), RadialPoles(4), 2);
  }
  {
    CHalbach m;
    SetRing(m, 4);
    m.m_bSegmented = 1, m.m_dSegmentsPerPole = 3;
    ExpectNearBody("Halbach, 4 poles of 3 segments", m.FieldFunction(), HalbachSectors(), 3);
  }
  {
    CAxZyl m;
    SetRing(m, 4);
    const auto body = AxialPoles(4, [](int k) { return k % 2 == 0 ? 1.0 : -1.0; });
    ExpectNearBody("axially multipolar, 4 poles", m.FieldFunction(), body, 4, -5);
    m.m_bPlateTop = 1, m.m_dPlateDistance = 0.5;
    ExpectNearBody("axially multipolar with a plate 0.5 mm above", m.FieldFunction(),
                   WithImageAbove(body, 0.5), 5, -5);
  }
  {
    CDiZyl m;
    SetRing(m, 2);
    const auto body = RingSectors(kRi, kRo, kH, 1, [](int, double) {
      return std::array<double, 3>{0, kBr, 0};
    });
    ExpectNearBody("diametrical", m.FieldFunction(), body, 6);
  }
}

TEST(NearSurfaceAccuracy, Segments) {
  {
    CMSeg m;
    SetSegments(m);
    ExpectNearBody("homogeneously magnetised segments", m.FieldFunction(), HomogeneousSegments(),
                   7);
  }
  {
    CAxSeg m;
    SetSegments(m);
    const auto body = SegmentSectors([](double s, double) {
      return std::array<double, 3>{0, 0, s * kBr};
    });
    ExpectNearBody("axially magnetised segments", m.FieldFunction(), body, 8, -5);
    m.m_bPlateTop = 1, m.m_dPlateDistance = 0.5;
    ExpectNearBody("axially magnetised segments with a plate 0.5 mm above", m.FieldFunction(),
                   WithImageAbove(body, 0.5), 9, -5);
  }
}

TEST(NearSurfaceAccuracy, FacePlanesOfAxiallyMagnetisedPoles) {
  {
    CAxZyl m;
    SetRing(m, 4);
    const auto body = AxialPoles(4, [](int k) { return k % 2 == 0 ? 1.0 : -1.0; });
    ExpectInFaceBand("axially multipolar, 4 poles", m.FieldFunction(), body, 4, 13);
    m.m_bPlateTop = 1, m.m_dPlateDistance = 0.5;
    ExpectInFaceBand("axially multipolar with a plate 0.5 mm above", m.FieldFunction(),
                     WithImageAbove(body, 0.5), 4, 14);
  }
  {
    CAxSeg m;
    SetSegments(m);
    const auto body = SegmentSectors([](double s, double) {
      return std::array<double, 3>{0, 0, s * kBr};
    });
    ExpectInFaceBand("axially magnetised segments", m.FieldFunction(), body, 4, 15);
  }
}

TEST(NearSurfaceAccuracy, Sensors) {
  {
    CSensAx m;
    SetSensor(m);
    ExpectNearBody("axial, four recesses", m.FieldFunction(), AxialSensorSectors(), 10);
  }
  {
    CSensDi m;
    SetSensor(m);
    std::vector<Sector> body;
    AddSensorSectors(body, 0, 2 * kPi, 0, kBr, 0);
    ExpectNearBody("diametrical, four recesses", m.FieldFunction(), body, 11);
  }
}

TEST(NearSurfaceAccuracy, Cuboids) {
  // The bow-shaped cuboid, the cuboids' one field of volume integrals: 20 x 8 x 6 mm, 3 poles,
  // deformation 0.5; Cartesian components.
  CLinSys m;
  m.m_dLengthX = 20, m.m_dLengthY = 8, m.m_dLengthZ = 6, m.m_dRemanence = kBr;
  m.m_nPoles = 3;
  m.m_bBowShaped = 1, m.m_dDeformation = 0.5;
  m.SetBowShape();
  const Bow bow{20, 8, 6, 3, 0.5, kBr};
  const double size[3] = {20, 8, 6};
  ExpectAccurateOrMarked(m.FieldFunction(), ProbesNearBlock(size, 24, 12),
                         [&](double r, double phi, double z) {
                           return BowReference(bow, r * std::cos(phi), r * std::sin(phi), z);
                         });
}

class NearSurfaceCircle : public PathAccuracyTest {
 protected:
  // `m` as the document's magnet on a circle of 40 field values (41 points) at radius r and
  // height z, computed with cylindrical results at 1e-4, 1e-6 and 1e-8 T against `body`'s field
  // (support/PathAccuracy.h).
  template <class Magnet>
  void ExpectCircleRightOrTold(Magnet* m, const std::vector<Sector>& body, double r, double z) {
    ExpectCircleRightOrTold(
        m, [&](double rr, double phi, double zz) { return BodyField(body, rr, phi, zz); }, r, z);
  }
  // The same against the reference field(r, phi, z).
  template <class Magnet>
  void ExpectCircleRightOrTold(Magnet* m, const PathReference& reference, double r, double z) {
    ExpectPathRightOrTold(m, reference, CheckedPath::Circle(r, z));
  }
};

TEST_F(NearSurfaceCircle, ABeltOfPointsBesideAnEdgeIsRightOrTold) {
  // Circles a micrometre or two from an edge of the types whose angle integrals accepted peaks
  // their panels did not see.
  for (const auto& [r, z] : {std::pair{kRo + 2e-6, kH / 2 - 2e-6}, {kRi - 2e-6, -kH / 2 + 2e-6}}) {
    SCOPED_TRACE("circumferentially multipolar");
    auto* m = new CMuZyl;
    SetRing(*m, 4);
    ExpectCircleRightOrTold(m, RadialPoles(4), r, z);
  }
  {
    SCOPED_TRACE("Halbach");
    auto* m = new CHalbach;
    SetRing(*m, 4);
    m->m_bSegmented = 1, m->m_dSegmentsPerPole = 3;
    ExpectCircleRightOrTold(m, HalbachSectors(), kRo + 2e-6, kH / 2 - 2e-6);
  }
  {
    SCOPED_TRACE("homogeneously magnetised segments");
    auto* m = new CMSeg;
    SetSegments(*m);
    ExpectCircleRightOrTold(m, HomogeneousSegments(), kRo + 1.2e-6, kH / 2 - 1.2e-6);
  }
  {
    SCOPED_TRACE("axial sensor, at the corner of the rim step of the top face");
    auto* m = new CSensAx;
    SetSensor(*m);
    ExpectCircleRightOrTold(m, AxialSensorSectors(), kSensorR - kRecessR[1] - 2e-6,
                            kSensorH / 2 - kRecessH[1] + 2e-6);
  }
}

TEST_F(NearSurfaceCircle, CirclesInAFacePlaneAreRightOrTold) {
  {
    // In the plane of the top face, 2e-6 mm beside its outer edge, where the field does not
    // jump: the mean of the field 6e-6 mm above and below the plane was 0.2 T off here.
    SCOPED_TRACE("axially multipolar, beside the top face");
    auto* m = new CAxZyl;
    SetRing(*m, 4);
    const auto body = AxialPoles(4, [](int k) { return k % 2 == 0 ? 1.0 : -1.0; });
    ExpectCircleRightOrTold(m, FaceBand{body, 4}, kRo + 2e-6, kH / 2);
  }
  {
    // 1e-7 mm above the top face's plane across the poles and the gaps between them: over a
    // pole the mean of both sides in the plane, over a gap the field at the point; the points
    // on a pole's side line are told.
    SCOPED_TRACE("axially magnetised segments, over the poles and the gaps");
    auto* m = new CAxSeg;
    SetSegments(*m);
    const auto body = SegmentSectors([](double s, double) {
      return std::array<double, 3>{0, 0, s * kBr};
    });
    ExpectCircleRightOrTold(m, FaceBand{body, 4}, 20, kH / 2 + 1e-7);
  }
}

}  // namespace
