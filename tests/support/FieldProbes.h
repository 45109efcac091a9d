// Probing a magnet's field function against an independent reference at named points.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "magnets/common/PathComputation.h"
#include "magnets/common/PointBudget.h"
#include "support/PanelQuadrature.h"

struct FieldProbe {
  const char* where;
  double r, phi, z;  // mm, rad, mm
};

// (Br, Bphi, Bz) of the Cartesian b at the angle phi.
inline Vec3 CylindricalParts(const Vec3& b, double phi) {
  return {b[0] * std::cos(phi) + b[1] * std::sin(phi), b[1] * std::cos(phi) - b[0] * std::sin(phi),
          b[2]};
}

// Every component of field (at dAccuracy) at every probe within dBound of reference(r, phi, z),
// which gives the cylindrical components; off the axis the reference must not vanish.
inline void ExpectFieldAtProbes(const ComponentField& field, double dAccuracy, double dBound,
                                const std::vector<FieldProbe>& probes,
                                const std::function<Vec3(double, double, double)>& reference) {
  for (const FieldProbe& pt : probes) {
    SCOPED_TRACE(pt.where);
    const Vec3 b = reference(pt.r, pt.phi, pt.z);
    if (pt.r > 0) {
      EXPECT_GT(std::hypot(b[0], b[1], b[2]), 1e-3);
    }
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(field(c, pt.r, pt.phi, pt.z, dAccuracy), b[c], dBound) << "component " << c;
  }
}

// Every component of field (at dAccuracy) at every probe is finite and found within the point's
// work budget (the probes lie at the computation's guard distance from a wall or face).
inline void ExpectFieldConvergesAtProbes(const ComponentField& field, double dAccuracy,
                                         const std::vector<FieldProbe>& probes) {
  for (const FieldProbe& pt : probes) {
    SCOPED_TRACE(pt.where);
    for (int c = 0; c < 3; ++c) {
      PointScope scope;
      EXPECT_TRUE(std::isfinite(field(c, pt.r, pt.phi, pt.z, dAccuracy))) << "component " << c;
      EXPECT_FALSE(scope.Exhausted()) << "component " << c;
    }
  }
}
