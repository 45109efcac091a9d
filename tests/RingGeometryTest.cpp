// The in-plane distance of two ring points, accurate where they nearly meet.
#include <gtest/gtest.h>

#include <cmath>

#include "magnets/cylinder/RingGeometry.h"

namespace {

// The squared distance from Cartesian differences in long double (11 more bits than double).
long double Reference(long double r, long double R, long double dphi) {
  const long double dx = r - R * std::cos(dphi), dy = -R * std::sin(dphi);
  return dx * dx + dy * dy;
}

}  // namespace

TEST(RingGeometry, SquaredDistanceKeepsItsDigitsWhereThePointsNearlyMeet) {
  struct Case {
    double r, R, dphi;
  };
  // A micrometre beside a wall at a tenth of a microradian, on the wall line, across the axis,
  // a point on the axis, and points far apart.
  const Case cases[] = {{10.000001, 10, 1e-7}, {10, 10, 3e-8},   {10.000001, 10, 0},
                        {5, 5, 3.14159},       {0, 7, 1.3},      {4.6, 10, 2.0},
                        {1e-3, 1e-3, 1e-9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r << " " << c.R << " " << c.dphi);
    const long double ref = Reference(c.r, c.R, c.dphi);
    EXPECT_NEAR(RingDistance2(c.r, c.R, c.dphi), static_cast<double>(ref),
                1e-12 * static_cast<double>(ref) + 1e-300);
  }
  // The law of cosines in double is off by percents at the first point: the reason for the form.
  const double naive = 10.000001 * 10.000001 + 100.0 - 2.0 * 10.000001 * 10.0 * std::cos(1e-7);
  const double exact = static_cast<double>(Reference(10.000001, 10, 1e-7));
  EXPECT_GT(std::fabs(naive - exact), 1e-3 * exact);
}
