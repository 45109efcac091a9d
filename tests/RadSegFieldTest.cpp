// Field model of the radially magnetised ring segments: reference values, the charge model
// (walls and volume, where the kernels take the equivalent currents) of unequal poles with gaps
// near walls and faces, the full ring of equal poles against the radially multipolar cylinder,
// and points over and under the ring's edges and side faces.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "magnets/segments/RadSeg/RadSegField.h"
#include "magnets/cylinder/RadZyl/RadZylField.h"
#include "support/CylinderChargeFields.h"
#include "support/NearFieldCheck.h"
#include "support/SegmentTestSupport.h"
#include "support/TestMath.h"

namespace {

const SegmentedRing kRadUnequal = UnequalSegments();

TEST(RadSegField, TabulatedValues) {
  const SegmentedRing one = SegmentRing(10, 20, 8, 1, {{10, 70, 1}});
  const SegmentedRing whole = SegmentRing(10, 20, 8, 1, {{0, 360, 1}});
  ExpectTabulatedSegmentFields(RadSegField,
                               {{"pole 10..70, outside", one, 25, 40, 3, {0.08842, 0, 0.04710}},
                                {"pole 10..70, bore", one, 5, 30, 1, {0.1596, 0.04139, -0.02446}},
                                {"full ring, on the axis", whole, 0, 0, 10, {0, 0, -0.1413}}});
}

// 0.3 mm from each wall and face, at mid-height and near the ends; beside and in the plane of a
// side face; over and under the ring's edges; in a gap; on the axis.
const NearPoint kRadNearPoints[] = {
    {"far outside", 35, 40, 5},
    {"bore 0.3 mm from the inner wall", 9.7, 40, 0},
    {"0.3 mm outside the outer wall beside the top edge", 20.3, 300, 3.9},
    {"0.3 mm above the top face", 15, 120, 4.3},
    {"0.3 mm below the bottom face", 12, 300, -4.3},
    {"over the inner edge", 10, 30, 4.5},
    {"in a side face's plane below the ring", 15, 80, -4.3},
    {"0.3 mm beside a side face", 15, 70 + 0.3 / 15 / kDeg, 0.5},
    {"on the axis", 0, 0, 2},
};

TEST(RadSegField, UnequalPolesWithGapsAgreeWithTheirCharges) {
  const double accuracy = 1e-6;
  ExpectFieldNear(
      kRadNearPoints, kRadUnequal.poles.nPoles * accuracy,
      SegmentFieldAt(RadSegField, kRadUnequal, accuracy),
      [&](double r, double phi, double z) { return RadSegChargeField(kRadUnequal, r, phi, z); });
}

TEST(RadSegField, FullRingOfEqualPolesIsTheRadiallyMultipolarCylinder) {
  const double accuracy = 1e-7;
  RadZylMagnet cylinder;
  cylinder.geometry = {10, 20, 8};
  cylinder.dRemanence = 1.1;
  for (int p : {1, 2, 6}) {
    SCOPED_TRACE(p);
    SegmentedRing ring = SegmentRing(10, 20, 8, 1.1, {});
    for (int k = 1; k <= p; ++k) {
      ring.poles.nPoles = k;
      ring.poles.dStart[k] = 2 * kPi * (k - 1) / p;
      ring.poles.dEnd[k] = 2 * kPi * k / p;
      ring.poles.dSign[k] = k % 2 == 1 ? 1 : -1;
    }
    cylinder.nPoles = p;
    for (const NearPoint& pt : kRadNearPoints) {
      if (pt.r == 10 || pt.r == 20) continue;  // the cylinder leaves these to its wall guard
      SCOPED_TRACE(pt.name);
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(RadSegField(ring, accuracy, c, pt.r, pt.phiDeg * kDeg, pt.z),
                    RadZylField(cylinder, accuracy, c, pt.r, pt.phiDeg * kDeg, pt.z),
                    2 * p * accuracy);
    }
  }
}

// Right over or under an edge of the ring, or under a side face, the field is its limit from
// either side (the radius moved by 1e-5 mm both ways, averaged).
TEST(RadSegField, OverAndUnderTheEdgesTheFieldIsItsLimit) {
  const NearPoint points[] = {
      {"over the inner edge", 10, 40, 4.2},   {"under the inner edge", 10, 40, -4.2},
      {"over the outer edge", 20, 120, 4.05}, {"under the outer edge", 20, 300, -4.05},
      {"under a side face", 15, 80, -4.05},   {"under a side face's corner", 20, 10, -4.05},
  };
  ExpectFieldIsItsRadialLimit(points, 1e-5, 1e-6, SegmentFieldAt(RadSegField, kRadUnequal, 1e-9));
}

// Mirrored at the plane z = 0 Br and Bphi stay and Bz turns; at a pole's middle angle Bphi
// turns and Br, Bz stay.
TEST(RadSegField, MirrorSymmetriesOfOnePole) {
  const SegmentedRing one = SegmentRing(10, 20, 8, 1, {{10, 70, 1}});
  ExpectInPlaneMirrorSymmetries(40 * kDeg, 1e-9, SegmentFieldAt(RadSegField, one, 1e-10));
}

}  // namespace
