// Field model of the homogeneously magnetised ring segments: reference values, the charge
// quadrature of unequal poles with gaps (near walls, faces and side faces), the full ring against
// the built cylinder types, and points over and under a wall's line.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "magnets/cylinder/DiZyl/DiZylField.h"
#include "magnets/segments/MSeg/MSegField.h"
#include "magnets/cylinder/MuZyl/MuZylField.h"
#include "support/CylinderChargeFields.h"
#include "support/NearFieldCheck.h"
#include "support/SegmentTestSupport.h"
#include "support/TestMath.h"

namespace {

// One pole from 10 to 70 degrees, Ri 10, Ro 20, h 8 mm, 1 T.
const SegmentedRing kOnePole = SegmentRing(10, 20, 8, 1.0, {{10, 70, 1}});

const SegmentedRing kUnequal = UnequalSegments();

TEST(MSegField, OnePoleGivesTheTabulatedValues) {
  ExpectTabulatedSegmentFields(
      MSegField, {
                     {"outside, mid-plane", kOnePole, 25, 40, 0, {0.1349, 0, 0}},
                     {"outside", kOnePole, 25, 40, 3, {0.1082, 0, 0.05328}},
                     {"bore", kOnePole, 5, 30, 1, {0.1360, 0.03104, -0.02239}},
                     {"beside the pole", kOnePole, 22, 0, 6, {-0.01937, -0.03206, 0.006288}},
                 });
}

// 0.3 mm from each wall, face and side face, at mid-height and near the ends; over and under the
// walls' lines, in a side face's plane above the ring, in a gap, on the axis.
const NearPoint kNearPoints[] = {
    {"far outside", 35, 40, 5},
    {"bore 0.3 mm from the inner wall", 9.7, 40, 0},
    {"bore near the top, inside a pole", 9.7, 100, 3.7},
    {"0.3 mm outside the outer wall", 20.3, 215, 1},
    {"outside the outer wall beside the top edge", 20.3, 300, 3.9},
    {"0.3 mm above the top face", 15, 120, 4.3},
    {"0.3 mm below the bottom face", 12, 300, -4.3},
    {"over the inner wall's line", 10, 30, 4.5},
    {"under the outer wall's line", 20, 260, -4.5},
    {"in a side face's plane above the ring", 15, 80, 4.3},
    {"0.3 mm beside a side face", 15, 70 + 0.3 / 15 / kDeg, 0.5},
    {"in the gap between two poles", 15, 175, 0},
    {"on the axis", 0, 0, 2},
};

TEST(MSegField, UnequalPolesWithGapsAgreeWithTheirSurfaceCharges) {
  const double accuracy = 1e-6;
  ExpectFieldNear(
      kNearPoints, kUnequal.poles.nPoles * accuracy, SegmentFieldAt(MSegField, kUnequal, accuracy),
      [&](double r, double phi, double z) { return MSegChargeField(kUnequal, r, phi, z); });
}

// Equal poles of alternating polarity closing the ring: their side faces' charges cancel, which
// is the circumferentially multipolar cylinder; two of them are the diametrical cylinder
// magnetised along +y; one pole over the whole turn the diametrical cylinder along -x.
TEST(MSegField, FullRingOfEqualPolesIsTheBuiltCylinder) {
  const double accuracy = 1e-7;
  const MuZylGeometry mu{10, 20, 8};
  const DiZylGeometry di{10, 20, 8};
  const SegmentedRing four =
      SegmentRing(10, 20, 8, 1.1, {{0, 90, 1}, {90, 180, -1}, {180, 270, 1}, {270, 360, -1}});
  const SegmentedRing two = SegmentRing(10, 20, 8, 1.1, {{0, 180, 1}, {180, 360, -1}});
  const SegmentedRing whole = SegmentRing(10, 20, 8, 1.1, {{0, 360, 1}});
  for (const NearPoint& p : kNearPoints) {
    // The cylinders' kernels leave a wall's line to the wall guard of their computation.
    if (p.r == 10 || p.r == 20) continue;
    SCOPED_TRACE(p.name);
    const double phi = p.phiDeg * kDeg;
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(MSegField(four, accuracy, c, p.r, phi, p.z),
                  MuZylField(mu, 4, 1.1, accuracy, c, p.r, phi, p.z), 8 * accuracy);
      EXPECT_NEAR(MSegField(two, accuracy, c, p.r, phi, p.z),
                  DiZylField(di, 1.1, accuracy, c, p.r, phi, p.z), 4 * accuracy);
      // Turned by a quarter turn, +y becomes -x: the field at phi is the other's at phi - 90.
      EXPECT_NEAR(MSegField(whole, accuracy, c, p.r, phi, p.z),
                  DiZylField(di, 1.1, accuracy, c, p.r, phi - kPi / 2, p.z), 4 * accuracy);
    }
  }
}

// Over and under a wall's line the upper and lower terms of a charge line are each large and
// cancel; the field right on the line equals its limit from either side (a radius moved by
// 1e-5 mm to both sides, averaged), also for a point in a side face's plane.
TEST(MSegField, OnAWallLineAboveOrBelowTheRingTheFieldIsItsLimit) {
  const NearPoint points[] = {
      {"over the inner wall", 10, 40, 4.2},        {"under the inner wall", 10, 40, -4.2},
      {"over the outer wall", 20, 120, 4.05},      {"under the outer wall", 20, 300, -4.05},
      {"over a side face's corner", 20, 10, 4.05}, {"under a side face", 15, 80, -4.05},
  };
  ExpectFieldIsItsRadialLimit(points, 1e-5, 1e-6, SegmentFieldAt(MSegField, kUnequal, 1e-9));
}

// The magnetisation lies in the plane and the pole is symmetric about its bisector; in the
// mid-plane Bz is exactly 0 (the upper and lower terms of each charge line cancel).
TEST(MSegField, MirrorSymmetriesOfOnePole) {
  const auto field = SegmentFieldAt(MSegField, kOnePole, 1e-10);
  ExpectInPlaneMirrorSymmetries(40 * kDeg, 1e-9, field);
  for (double r : {5.0, 15.0, 24.0}) EXPECT_EQ(field(2, r, 0.3, 0.0), 0.0);
}

}  // namespace
