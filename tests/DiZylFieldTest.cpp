// The diametrical cylinder's field near its walls and faces against a graded quadrature of its
// wall charges (+sin phi' on the outer wall, -sin phi' on the inner one, magnetised along +y).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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

}  // namespace
