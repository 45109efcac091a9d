// The in-plane distance of two ring points, accurate where they nearly meet, and the field of
// every cylinder type where the compute loop's wall guard puts a point (1e-6 mm off a wall).
#include <gtest/gtest.h>

#include <cmath>

#include "magnets/AlZyl/CAlZyl.h"
#include "magnets/AxZyl/CAxZyl.h"
#include "magnets/DiZyl/CDiZyl.h"
#include "magnets/Halbach/CHalbach.h"
#include "magnets/LaZyl/CLaZyl.h"
#include "magnets/MuZyl/CMuZyl.h"
#include "magnets/RadZyl/CRadZyl.h"
#include "magnets/cylinder/RingGeometry.h"
#include "support/CylinderTestSupport.h"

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
    EXPECT_NEAR(RingDistance2(c.r, c.R, std::cos(c.dphi), std::sin(c.dphi)),
                static_cast<double>(ref), 1e-12 * static_cast<double>(ref) + 1e-300);
  }
  // The law of cosines in double is off by percents at the first point: the reason for the form.
  const double naive = 10.000001 * 10.000001 + 100.0 - 2.0 * 10.000001 * 10.0 * std::cos(1e-7);
  const double exact = static_cast<double>(Reference(10.000001, 10, 1e-7));
  EXPECT_GT(std::fabs(naive - exact), 1e-3 * exact);
}

template <class Magnet>
class WallGuardField : public ::testing::Test {};

using CylinderTypes = ::testing::Types<CDiZyl, CMuZyl, CAxZyl, CHalbach, CRadZyl, CLaZyl, CAlZyl>;
TYPED_TEST_SUITE(WallGuardField, CylinderTypes);

// Outside the wall the field is smooth: 1e-6 and 1e-7 mm off the wall it differs from the field
// 1e-5 mm off by no more than its slope allows. With the law of cosines the kernels there were
// noise: the circumferentially multipolar ring's B1 was 1.2e-3 T off at 1e-6 mm and infinite at
// 1e-7 mm.
TYPED_TEST(WallGuardField, FieldBesideTheWallIsContinuousDownToTheGuard) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  TypeParam& m = PutCylinder<TypeParam>(
      doc, {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 10, .dHeight = 8, .nPoles = 4});
  const ComponentField field = m.FieldFunction();
  for (double R : {10.0, 5.0})
    for (int c = 0; c < 3; ++c) {
      const double side = R == 10.0 ? 1.0 : -1.0;
      const double far = field(c, R + side * 1e-5, 0.3, 1.0, 1e-8);
      for (double d : {1e-6, 1e-7}) {
        const double near = field(c, R + side * d, 0.3, 1.0, 1e-8);
        EXPECT_NEAR(near, far, 3e-5) << "wall " << R << " component " << c << " at " << d;
      }
    }
}

// The height integral of 1/R^3 of a vertical line, over and under the line itself and beside the
// height: the exact integral u/(rho2 S) between the ends, by a series in rho2 where the plain
// difference would lose its digits (a point over or under a wall's line), plainly beside it.
TEST(RingGeometry, HeightIntegralsOfALineKeepTheirDigitsOverAndUnderIt) {
  // Integral of dw / (rho2 + w^2)^(3/2) from a to b, both of one sign, for rho2 << a^2, b^2:
  // the series of w/(rho2 S) = sign(w)/rho2 - 1/(2 w^2) sign(w) + 3 rho2/(8 w^4) sign(w) ...
  auto series = [](double rho2, double a, double b) {
    auto f = [&](double w) {
      const double s = w < 0 ? -1.0 : 1.0;
      return s * (-1.0 / (2 * w * w) + 3 * rho2 / (8 * w * w * w * w));
    };
    return f(b) - f(a);
  };
  struct Case {
    double rho2, uLow, uUp;
  };
  const Case over[] = {{0, 8.2, 0.2}, {1e-14, 8.01, 0.01}, {1e-9, 9, 1}, {4e-12, 8.3, 0.3}};
  for (const Case& c : over) {
    SCOPED_TRACE(::testing::Message() << c.rho2 << " " << c.uLow << " " << c.uUp);
    const double want = series(c.rho2, c.uUp, c.uLow);
    EXPECT_NEAR(HeightInverseCube(c.rho2, c.uLow, c.uUp), want, 1e-12 * std::fabs(want));
    // Under the line: the mirror image, the same value.
    EXPECT_NEAR(HeightInverseCube(c.rho2, -c.uUp, -c.uLow), want, 1e-12 * std::fabs(want));
  }
  // Beside the height the plain form holds; the axial integral is odd in z, 0 in the mid-plane.
  const double rho2 = 0.09, uLow = 4.5, uUp = -3.5;
  const double plain = (uLow / std::sqrt(rho2 + uLow * uLow) - uUp / std::sqrt(rho2 + uUp * uUp)) / rho2;
  EXPECT_NEAR(HeightInverseCube(rho2, uLow, uUp), plain, 1e-14 * plain);
  EXPECT_NEAR(HeightAxialInverseCube(rho2, uLow, uUp),
              1 / std::sqrt(rho2 + uUp * uUp) - 1 / std::sqrt(rho2 + uLow * uLow), 1e-15);
  EXPECT_EQ(HeightAxialInverseCube(rho2, -uUp, -uLow), -HeightAxialInverseCube(rho2, uLow, uUp));
  EXPECT_EQ(HeightAxialInverseCube(rho2, 4, -4), 0.0);
}
