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
