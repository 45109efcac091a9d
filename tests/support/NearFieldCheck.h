// Checks a magnet's field function against a reference field at a table of named points, as the
// physics tests of the cylinder types do near their walls and faces.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "magnets/common/PathComputation.h"
#include "numerics/PointBudget.h"
#include "support/ChargeQuadrature.h"

// A field point in cylinder coordinates: r mm, phi degrees, z mm.
struct NearPoint {
  const char* name;
  double r, phiDeg, z;
};

// Each component field(c, r, phi rad, z) (c = 0 radial, 1 tangential, 2 axial) within dBound
// of `want`'s.
template <class Field>
void ExpectComponentsNear(const graded::Vec3& want, double dBound, Field&& field, double r,
                          double phi, double z) {
  EXPECT_NEAR(field(0, r, phi, z), want.x, dBound) << "component 0";
  EXPECT_NEAR(field(1, r, phi, z), want.y, dBound) << "component 1";
  EXPECT_NEAR(field(2, r, phi, z), want.z, dBound) << "component 2";
}

// For every point: each component field(c, r, phi rad, z) within dBound of the reference's
// (reference(r, phi rad, z) in cylindrical components).
template <class Field, class Reference, std::size_t N>
void ExpectFieldNear(const NearPoint (&points)[N], double dBound, Field&& field,
                     Reference&& reference) {
  for (const NearPoint& p : points) {
    SCOPED_TRACE(p.name);
    const double phi = p.phiDeg * std::acos(-1.0) / 180;
    ExpectComponentsNear(reference(p.r, phi, p.z), dBound, field, p.r, phi, p.z);
  }
}

// A field point with its angle in radians: r mm, phi rad, z mm.
struct FieldProbe {
  const char* where;
  double r, phi, z;
};

// Every component of a magnet's field function (at dAccuracy) at every probe within dBound of
// reference(r, phi, z), which gives the cylindrical components; off the axis the reference
// must not vanish.
inline void ExpectFieldAtProbes(
    const ComponentField& field, double dAccuracy, double dBound,
    const std::vector<FieldProbe>& probes,
    const std::function<graded::Vec3(double, double, double)>& reference) {
  for (const FieldProbe& pt : probes) {
    SCOPED_TRACE(pt.where);
    const graded::Vec3 b = reference(pt.r, pt.phi, pt.z);
    if (pt.r > 0) {
      EXPECT_GT(std::hypot(b.x, b.y, b.z), 1e-3);
    }
    ExpectComponentsNear(
        b, dBound,
        [&](int c, double r, double phi, double z) { return field(c, r, phi, z, dAccuracy); }, pt.r,
        pt.phi, pt.z);
  }
}

// Every component of a magnet's field function (at dAccuracy) at every probe is finite and reaches
// its accuracy within the point's work budget (the probes lie at the computation's guard distance
// from a wall or face, on either side).
inline void ExpectFieldConvergesAtProbes(const ComponentField& field, double dAccuracy,
                                         const std::vector<FieldProbe>& probes) {
  for (const FieldProbe& pt : probes) {
    SCOPED_TRACE(pt.where);
    for (int c = 0; c < 3; ++c) {
      PointScope scope;
      EXPECT_TRUE(std::isfinite(field(c, pt.r, pt.phi, pt.z, dAccuracy))) << "component " << c;
      EXPECT_FALSE(scope.ShortOfAccuracy()) << "component " << c;
    }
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
