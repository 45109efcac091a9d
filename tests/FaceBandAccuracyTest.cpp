// Points a hair's breadth off a face of the rings whose face rule takes a point within a
// relative 1e-6 of a face plane as in it (the axially multipolar cylinder and segments: the mean
// of both sides; the radially multipolar cylinder and segments: no field along the plane from
// the face's currents). A point in that band but not in the plane lies on one side of the face,
// where the field is that side's: over the face about half the face's jump off the rule's value
// (Br / 2), beside it the face's edges' field between the point's height and the plane. The band
// grows with the height (2.5e-5 mm for 50 mm), far beyond the wall guard's 1e-6 mm. Computed by
// Start Computation at 1e-4 and 1e-8 T, every value is within 2 p times the accuracy of a
// reference of the charges written apart from the program (support/SectorReference.h), or its
// point is counted; beyond the band and exactly in the plane beside the ring the values are
// right and nothing is counted.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "numerics/PointBudget.h"
#include "support/PathAccuracy.h"
#include "support/RegisteredTypes.h"
#include "support/SectorReference.h"
#include "support/TestMath.h"

namespace face_band {

using namespace sector_reference;

constexpr double kBr = 1.2;  // T
constexpr int kPoles = 4;

// A ring: inner and outer radius, height (mm); the face band's half width, h/2 * 1e-6.
struct Ring {
  double Ri, Ro, h;
  double Band() const { return 0.5 * h * 1e-6; }
};
// An ordinary ring, and one whose wall (1e-7 of its outer radius) is thinner than its band.
constexpr Ring kThick{6.0, 10.0, 50.0};
constexpr Ring kThin{72.0 * (1 - 1e-7), 72.0, 50.0};

// The segments: four poles of 71 degrees 19 degrees apart, north first, the first from 5
// degrees; the circles' 30 degree steps meet no side line.
constexpr double kPoleStartDeg[kPoles] = {5, 95, 185, 275}, kPoleWidthDeg = 71;
SectorBounds SegmentPole(const Ring& ring, int k) {
  const double a0 = kPoleStartDeg[k] * kDeg;
  return {ring.Ri, ring.Ro, a0, a0 + kPoleWidthDeg * kDeg, -ring.h / 2, ring.h / 2};
}
SectorBounds RingPole(const Ring& ring, int k) {
  return {ring.Ri,     ring.Ro,   k * 2 * kPi / kPoles, (k + 1) * 2 * kPi / kPoles,
          -ring.h / 2, ring.h / 2};
}
double Sign(int k) { return k % 2 == 0 ? 1.0 : -1.0; }

// The references: axially magnetised poles (their face charges), radially magnetised ones.
using PoleOf = SectorBounds (*)(const Ring&, int);
Field3 AxialPoles(PoleOf pole, const Ring& ring, double r, double phi, double z) {
  std::vector<Sector> body;
  for (int k = 0; k < kPoles; ++k) {
    const SectorBounds b = pole(ring, k);
    body.push_back({b.r0, b.r1, b.a0, b.a1, b.z0, b.z1, 0, 0, Sign(k) * kBr});
  }
  return BodyField(body, r, phi, z);
}
Field3 RadialPoles(PoleOf pole, const Ring& ring, double r, double phi, double z) {
  std::vector<SectorBounds> poles;
  for (int k = 0; k < kPoles; ++k) poles.push_back(pole(ring, k));
  return RadialPolesField(poles, {1, -1, 1, -1}, kBr, r, phi, z);
}

class FaceBand : public PathAccuracyTest {
 public:
  using PathAccuracyTest::ExpectPathRightOrTold;
};

// A type: its magnet on a ring, computed on a circle against its reference; the counts told.
struct Type {
  const char* name;
  bool bRadial;    // magnetised radially: the rule acts beside a face too
  bool bSegments;  // segments: over their gaps the axial rule does not act
  std::function<std::vector<long>(FaceBand&, const Ring&, const CheckedPath&, const PathChecks&)>
      check;
};

template <class Magnet>
void SetRing(Magnet& m, const Ring& ring) {
  m.m_dRemanence = kBr;
  m.m_dInnerRadius = ring.Ri, m.m_dOuterRadius = ring.Ro, m.m_dHeight = ring.h;
  m.m_nPoles = kPoles;
}
template <class Magnet>
void SetSegments(Magnet& m, const Ring& ring) {
  SetRing(m, ring);
  for (int k = 1; k <= kPoles; ++k) {
    m.m_aPoleStart[k] = kPoleStartDeg[k - 1];
    m.m_aPoleEnd[k] = kPoleStartDeg[k - 1] + kPoleWidthDeg;
    m.m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
  }
}

using ReferenceOf = Field3 (*)(PoleOf, const Ring&, double r, double phi, double z);
template <class Magnet>
Type MakeType(const char* name, void (*set)(Magnet&, const Ring&), PoleOf pole,
              ReferenceOf reference) {
  return {name, reference == RadialPoles, pole == SegmentPole,
          [=](FaceBand& test, const Ring& ring, const CheckedPath& path, const PathChecks& checks) {
            auto* m = new Magnet;
            set(*m, ring);
            return test.ExpectPathRightOrTold(
                m, [&](double r, double phi, double z) { return reference(pole, ring, r, phi, z); },
                path, nullptr, checks);
          }};
}

std::vector<Type> Types() {
  return {MakeType<CAxZyl>("3 axially multipolar", SetRing<CAxZyl>, RingPole, AxialPoles),
          MakeType<CRadZyl>("8 radially multipolar", SetRing<CRadZyl>, RingPole, RadialPoles),
          MakeType<CAxSeg>("10 axially magnetised segments", SetSegments<CAxSeg>, SegmentPole,
                           AxialPoles),
          MakeType<CRadSeg>("12 radially magnetised segments", SetSegments<CRadSeg>, SegmentPole,
                            RadialPoles)};
}

// What a circle must show beside being right or told: every value counted (a point off the
// plane in the band over the face or within the band's width of its edges), or none.
enum class Told { kAll, kNone };
struct Circle {
  const char* where;
  const Ring* ring;
  double r, z;
  Told told;
  bool bRadialOnly = false;  // only the radially magnetised types (whose rule acts beside a face)
};

void ExpectCircles(FaceBand& test, const std::vector<Circle>& circles) {
  const PathChecks checks{{1e-4, 1e-8}, 2.0 * kPoles};
  for (const Type& type : Types()) {
    SCOPED_TRACE(type.name);
    for (const Circle& c : circles) {
      if (c.bRadialOnly && !type.bRadial) continue;
      SCOPED_TRACE(c.where);
      CheckedPath path = CheckedPath::Circle(c.r, c.z);
      path.nIntervals = 12;
      const std::vector<long> told = type.check(test, *c.ring, path, checks);
      for (std::size_t i = 0; i < told.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "at " << checks.accuracies[i]);
        // Over the axially magnetised segments' gaps (5 of the 13 points) the rule does not act.
        const long all = type.bSegments && !type.bRadial ? 8 : 13;
        EXPECT_EQ(told[i], c.told == Told::kAll ? all : 0);
      }
    }
  }
}

// Over the face 0.3 and 0.9 of the band above the top plane and below the bottom one: the
// side's field, not the rule's, so every point is counted at both accuracies; the thin ring over
// its wall and a half band beside it. Without the count these are up to Br/2 off, untold.
TEST_F(FaceBand, PointsOffTheFacePlaneInTheBandAreCounted) {
  const double b = kThick.Band(), t = kThin.Band(), h2 = kThick.h / 2;
  const double mid = 0.5 * (kThick.Ri + kThick.Ro), wall = kThin.Ro - kThin.Ri;
  ExpectCircles(*this, {{"0.3 band over the top face", &kThick, mid, h2 + 0.3 * b, Told::kAll},
                        {"0.9 band over the top face", &kThick, mid, h2 + 0.9 * b, Told::kAll},
                        {"0.9 band under the bottom face", &kThick, mid, -h2 - 0.9 * b, Told::kAll},
                        {"0.9 band over the thin wall", &kThin, kThin.Ri + 0.5 * wall, h2 + 0.9 * t,
                         Told::kAll},
                        {"0.3 band over the thin wall, half a band outside it", &kThin,
                         kThin.Ro + 0.5 * t, h2 + 0.3 * t, Told::kAll, true}});
}

// Beyond the band, and exactly in the plane beside the ring, the values stand and are right:
// nothing is counted. Beside the radially magnetised rings in the band, a millimetre from the
// wall, the face's edges give some 3e-6 T along the plane that the rule drops: right at 1e-4 T
// and not counted there, counted at 1e-8 T.
TEST_F(FaceBand, PointsBeyondTheBandOrInThePlaneBesideTheRingStand) {
  const double b = kThick.Band(), h2 = kThick.h / 2;
  const double mid = 0.5 * (kThick.Ri + kThick.Ro);
  ExpectCircles(
      *this, {{"2 bands over the top face", &kThick, mid, h2 + 2 * b, Told::kNone},
              {"in the top plane, 1 mm outside", &kThick, kThick.Ro + 1, h2, Told::kNone},
              {"in the top plane, 1 mm inside the bore", &kThick, kThick.Ri - 1, h2, Told::kNone},
              {"in the top plane, 2 bands outside the thin wall", &kThin,
               kThin.Ro + 2 * kThin.Band(), h2, Told::kNone}});
  const PathChecks checks{{1e-4, 1e-8}, 2.0 * kPoles};
  for (const Type& type : Types()) {
    if (!type.bRadial) continue;
    SCOPED_TRACE(type.name);
    CheckedPath path = CheckedPath::Circle(kThick.Ro + 1, h2 + 0.9 * b);
    path.nIntervals = 12;
    const std::vector<long> told = type.check(*this, kThick, path, checks);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], 0);
    EXPECT_EQ(told[1], 13);
  }
}

// Every registered type whose field takes a face band's rule has its row. Left out: the types
// whose kernels have no face band (they take a point near a face plane where it is).
TEST(FaceBandTypes, EveryRegisteredTypeTakingTheRuleHasItsRow) {
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      registered_types::CodesOf(Types(), [](const Type& t) { return std::atoi(t.name); }),
      {1, 2, 4, 5, 6, 7, 9, 11, 13, 14, 15, 16, 17, 18}));
}

// The count comes with the rule: a field that takes the axial faces' rule (AxialFacePointOf) or
// the radial faces' sums (RadialFaceSums) at a point counts it as the circles above show, with
// no call of its own. One point's scope each, the ring of kThick.
TEST(FaceBandRule, TakingTheRuleCountsAPointOffThePlaneInTheBand) {
  const double b = kThick.Band(), h2 = kThick.h / 2, mid = 0.5 * (kThick.Ri + kThick.Ro);
  struct Case {
    const char* where;
    double r, z, dAccuracy;
    bool bAxial, bRadial;  // counted by the axial rule, by the radial one (B1 and B2)
  } cases[] = {
      {"0.3 band over the top face", mid, h2 + 0.3 * b, 1e-4, true, true},
      {"0.9 band under the bottom face", mid, -h2 - 0.9 * b, 1e-4, true, true},
      {"exactly in the top plane", mid, h2, 1e-4, false, false},
      {"2 bands over the top face", mid, h2 + 2 * b, 1e-4, false, false},
      {"in the band 1 mm outside, at 1e-4 T", kThick.Ro + 1, h2 + 0.9 * b, 1e-4, false, false},
      {"in the band 1 mm outside, at 1e-8 T", kThick.Ro + 1, h2 + 0.9 * b, 1e-8, false, true},
  };
  const AxZylGeometry axial{kThick.Ri, kThick.Ro, kThick.h};
  const RadialRingGeometry radial{kThick.Ri, kThick.Ro, kThick.h};
  const double centre = 0.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    {
      PointScope point;
      AxialFacePointOf(axial, &centre, 1, c.z, kBr, c.dAccuracy,
                       [&] { return c.r >= kThick.Ri && c.r <= kThick.Ro; });
      EXPECT_EQ(point.ShortOfAccuracy(), c.bAxial) << "axial";
    }
    for (int nComponent : {0, 1, 2}) {
      PointScope point;
      RadialFaceSums(radial, kBr, c.dAccuracy, nComponent, c.r, 0.3, c.z);
      EXPECT_EQ(point.ShortOfAccuracy(), c.bRadial && nComponent != 2)
          << "radial, component " << nComponent;
    }
  }
}

}  // namespace face_band
