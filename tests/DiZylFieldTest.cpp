// The diametrical cylinder's field near its walls and faces against a graded quadrature of its
// wall charges (+sin phi' on the outer wall, -sin phi' on the inner one, magnetised along +y).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "magnets/common/PointBudget.h"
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
  // A bound of 30 evaluations stops the first panels: short, and not kept.
  for (int i = 0; i < 2; ++i) {
    const auto [evaluations, bShort] = call(ring, 10.001, 0.3, 3.9, 1e-9, 30, b);
    EXPECT_GT(evaluations, 0) << i;
    EXPECT_TRUE(bShort) << i;
  }
}

}  // namespace
