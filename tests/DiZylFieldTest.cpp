// The diametrical cylinder's field near its walls and faces against a graded quadrature of its
// wall charges (+sin phi' on the outer wall, -sin phi' on the inner one, magnetised along +y).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "numerics/PointBudget.h"
#include "magnets/cylinder/DiametricWalls.h"
#include "magnets/cylinder/DiZyl/DiZylField.h"
#include "support/CylinderChargeFields.h"
#include "support/NearFieldCheck.h"
#include "support/TestMath.h"

namespace {

TEST(DiZylField, HoldsTheAccuracyNearEveryWallAndFace) {
  const NearPoint points[] = {
      {"0.3 mm outside the outer wall", 10.3, 80, 1.0},
      {"0.3 mm outside the outer wall beside the top edge", 10.3, 35, 3.9},
      {"0.3 mm inside the bore", 4.7, 100, -2.0},
      {"0.3 mm inside the bore beside the bottom edge", 4.7, 260, -3.9},
      {"0.3 mm above the top face near the outer edge", 9.9, 60, 4.3},
      {"0.3 mm below the bottom face near the inner edge", 5.1, 190, -4.3},
  };
  const double accuracy = 1e-6, br = 1.25, bound = 2 * 2 * accuracy;  // two poles
  for (const DiZylGeometry g : {DiZylGeometry{5, 10, 8}, DiZylGeometry{0, 10, 8}}) {
    SCOPED_TRACE(g.dInnerRadius);
    ExpectFieldNear(
        points, bound,
        [&](int c, double r, double phi, double z) {
          return DiZylField(g, br, accuracy, c, r, phi, z);
        },
        [&](double r, double phi, double z) { return DiZylChargeField(g, br, r, phi, z); });
  }
}

TEST(DiametricWalls, ClosedFormAgreesWithTheChargeQuadratureAtTheWallsFacesEdgesAndAxis) {
  // The profile in closed form against the quadrature of the wall charges, at 1e-9 T, where the
  // half-turn integrals peak or the closed form's terms cancel: beside the walls, at the faces'
  // heights, beside the edges, near the axis (on both sides of where the integral takes over),
  // far away.
  struct Place {
    const char* name;
    double r, z;
  };
  const Place places[] = {
      {"1e-4 mm outside the outer wall", 10.0001, 1.0},
      {"1e-4 mm inside the outer wall", 9.9999, -2.0},
      {"1e-4 mm inside the bore", 4.9999, 0.5},
      {"at the top face's height, outside", 12.0, 4.0},
      {"at the bottom face's height, in the body", 7.5, -4.0},
      {"at the top face's height, in the bore", 2.0, 4.0},
      {"1e-4 mm beside the outer top edge", 10.0001, 4.0001},
      {"1e-4 mm beside the inner bottom edge", 4.9999, -4.0001},
      {"above the outer wall's line", 10.0, 6.0},
      {"near the axis, where the closed form still serves", 0.02, 1.5},
      {"near the axis, where the integral takes over", 0.004, -1.5},
      {"on the axis", 0.0, 3.0},
      {"far away", 300.0, -200.0},
  };
  const double br = 1.2, phi = 0.7;
  for (const DiZylGeometry g : {DiZylGeometry{5, 10, 8}, DiZylGeometry{0, 10, 8}}) {
    const std::vector<DiametricWall> walls = DiZylWalls(g);
    for (const Place& p : places) {
      SCOPED_TRACE(testing::Message() << p.name << ", Ri " << g.dInnerRadius);
      double b[3];
      DiametricWallField(DiametricWallProfile(walls, br, 1e-12, p.r, p.z), phi, b);
      const graded::Vec3 want = DiZylChargeField(g, br, p.r, phi, p.z);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(b[c], want[c], 1e-9) << "component " << c;
    }
  }
}

TEST(DiametricWalls, ClosedFormMeetsTheIntegralWhereItHandsOver) {
  // The integral takes the profile over on a wall's radius and within a thousandth of the
  // largest radius from the axis. Next to those places (and a micrometre beside the walls and
  // edges, where the compute loop's wall guard leaves points) the closed form agrees with the
  // integral; on a wall the integral gives the tangential components of its sides and the mean
  // of their radial ones (the radial field jumps by the wall's charge). Walls of a body with
  // bores and steps, one of them facing the axis.
  const std::vector<DiametricWall> walls = {
      {10, -4, 4, +1}, {3, 2, 4, -1}, {4, -4, -2, +1}, {1.5, -1, 1, -1}};
  const double br = 1.3, acc = 1e-11;
  const auto profile = [&](double r, double z) {
    return DiametricWallProfile(walls, br, acc, r, z);
  };
  for (double z : {-4.0, -3.0, -1.0, 0.0, 2.0, 3.0, 4.0, 5.0}) {
    std::vector<double> radii = {0.01 * (1 + 1e-12)};  // just off the axis' threshold
    for (const DiametricWall& w : walls) radii.push_back(w.a - 1e-6), radii.push_back(w.a + 1e-6);
    for (double r : radii) {
      const DiametricProfile closed = profile(r, z);
      const DiametricProfile integral = DiametricWallIntegral(walls, br, acc, r, z);
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(closed.f[c], integral.f[c], 1e-10) << "r " << r << ", z " << z << ", " << c;
    }
  }
  for (double z : {-3.0, 0.0, 3.0, 5.0})  // on the walls, off their edges
    for (const DiametricWall& w : walls) {
      const DiametricProfile on = profile(w.a, z);
      const DiametricProfile in = profile(w.a * (1 - 1e-12), z),
                             out = profile(w.a * (1 + 1e-12), z);
      EXPECT_NEAR(on.f[0], 0.5 * (in.f[0] + out.f[0]), 1e-9) << w.a << " " << z;
      for (int c = 1; c < 3; ++c) {
        EXPECT_NEAR(on.f[c], in.f[c], 1e-9) << w.a << " " << z << " " << c;
        EXPECT_NEAR(on.f[c], out.f[c], 1e-9) << w.a << " " << z << " " << c;
      }
    }
}

TEST(DiametricWalls, PointsOfOneCircleShareTheProfileOfTheirWalls) {
  // The field function keeps, per thread, the profile of the last (r, z) of its walls: another
  // angle costs no evaluation; other walls, another height or another accuracy are computed
  // anew; a profile short of its accuracy is not kept.
  const DiametricWallsField ring(DiZylWalls({5, 10, 8}), 1.2);
  const DiametricWallsField solid(DiZylWalls({0, 10, 8}), 1.2);
  const auto call = [](const DiametricWallsField& f, double r, double phi, double z, double acc,
                       long nMax, double b[3]) {
    PointScope scope(nullptr, nMax);
    f(r, phi, z, acc, b);
    return std::pair{scope.Evaluations(), scope.ShortOfAccuracy()};
  };
  double b[3];
  const long kAll = kMaxPointEvaluations;
  EXPECT_GT(call(ring, 11, 0.3, 1, 1e-6, kAll, b).first, 0);
  for (double phi : {0.3, 1.7, -2.9}) {
    EXPECT_EQ(call(ring, 11, phi, 1, 1e-6, kAll, b).first, 0) << phi;
    const graded::Vec3 ref = DiZylChargeField({5, 10, 8}, 1.2, 11, phi, 1);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(b[c], ref[c], 2e-6) << phi << " " << c;
  }
  EXPECT_GT(call(solid, 11, 0.3, 1, 1e-6, kAll, b).first, 0);
  const graded::Vec3 ref = DiZylChargeField({0, 10, 8}, 1.2, 11, 0.3, 1);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(b[c], ref[c], 2e-6) << c;
  EXPECT_GT(call(ring, 11, 0.3, 1, 1e-6, kAll, b).first, 0);  // the other walls came between
  EXPECT_GT(call(ring, 11, 0.3, 1.5, 1e-6, kAll, b).first, 0);
  EXPECT_GT(call(ring, 11, 0.3, 1.5, 1e-9, kAll, b).first, 0);
  // On a wall's radius the profile is the integral: a bound of 30 evaluations stops its first
  // panels, short, and not kept.
  for (int i = 0; i < 2; ++i) {
    const auto [evaluations, bShort] = call(ring, 10, 0.3, 3.9, 1e-9, 30, b);
    EXPECT_GT(evaluations, 0) << i;
    EXPECT_TRUE(bShort) << i;
  }
}

}  // namespace
