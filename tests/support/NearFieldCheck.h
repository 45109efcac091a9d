// Checks a magnet's field function against a reference field at a table of named points, as the
// physics tests of the cylinder types do near their walls and faces.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "support/ChargeQuadrature.h"

// A field point in cylinder coordinates: r mm, phi degrees, z mm.
struct NearPoint {
  const char* name;
  double r, phiDeg, z;
};

// For every point: each component field(c, r, phi rad, z) (c = 0 radial, 1 tangential, 2 axial)
// within dBound of the reference's (reference(r, phi rad, z) in cylindrical components).
template <class Field, class Reference, std::size_t N>
void ExpectFieldNear(const NearPoint (&points)[N], double dBound, Field&& field,
                     Reference&& reference) {
  for (const NearPoint& p : points) {
    SCOPED_TRACE(p.name);
    const double phi = p.phiDeg * std::acos(-1.0) / 180;
    const graded::Vec3 want = reference(p.r, phi, p.z);
    EXPECT_NEAR(field(0, p.r, phi, p.z), want.x, dBound);
    EXPECT_NEAR(field(1, p.r, phi, p.z), want.y, dBound);
    EXPECT_NEAR(field(2, p.r, phi, p.z), want.z, dBound);
  }
}

// For every point: each component field(c, r, phi rad, z) is finite and equals the mean of its
// values at r - d and r + d within dBound: the field on a source line (a point over or under a
// wall's line or in a side face's plane) is its limit from either side.
template <class Field, std::size_t N>
void ExpectFieldIsItsRadialLimit(const NearPoint (&points)[N], double d, double dBound,
                                 Field&& field) {
  for (const NearPoint& p : points) {
    SCOPED_TRACE(p.name);
    const double phi = p.phiDeg * std::acos(-1.0) / 180;
    for (int c = 0; c < 3; ++c) {
      const double on = field(c, p.r, phi, p.z);
      ASSERT_TRUE(std::isfinite(on));
      EXPECT_NEAR(on, 0.5 * (field(c, p.r - d, phi, p.z) + field(c, p.r + d, phi, p.z)), dBound);
    }
  }
}

// A magnet magnetised in the xy plane and symmetric about its mid-plane and about the angle theta
// (rad): mirrored at z = 0 Br and Bphi stay and Bz turns; mirrored at theta Bphi turns and Br, Bz
// stay; checked at a few radii and heights within dBound.
template <class Field>
void ExpectInPlaneMirrorSymmetries(double theta, double dBound, Field&& field) {
  for (double z : {0.0, 2.5, 6.0})
    for (double r : {5.0, 15.0, 24.0})
      for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(::testing::Message() << "r " << r << " z " << z << " component " << c);
        const double zSign = c == 2 ? -1.0 : 1.0, phiSign = c == 1 ? -1.0 : 1.0;
        EXPECT_NEAR(field(c, r, theta + 0.3, -z), zSign * field(c, r, theta + 0.3, z), dBound);
        EXPECT_NEAR(field(c, r, theta + 0.45, z), phiSign * field(c, r, theta - 0.45, z), dBound);
      }
}
