/*
 * Supplies a common ring, a component comparison and guard points to the cylinder types' document
 * tests; the functions are independent of each other.
 */
#include "support/CylinderDocTest.h"

CylinderValues TestRing(int p) {
  // clang-format off
  return {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 10, .dHeight = 8,
          .dMeasRadius = 14, .dMeasHeight = 1, .dStartX = -30, .dStartY = 3, .dStartZ = 6,
          .dEndX = 30, .dEndY = 3, .dEndZ = 6, .nPoles = p};
  // clang-format on
}

void ExpectCylindricalMatchesCartesian(const std::array<double, 3>& b, double br, double bp,
                                       double bz, double phi, double dRelative) {
  const double c = std::cos(phi), s = std::sin(phi);
  // The tolerance follows the whole vector, because a single component may be zero; a vanishing
  // field would leave no usable tolerance.
  const double scale = std::hypot(b[0], b[1], b[2]);
  EXPECT_GT(scale, 1e-3);
  EXPECT_NEAR(br * c - bp * s, b[0], dRelative * scale);
  EXPECT_NEAR(br * s + bp * c, b[1], dRelative * scale);
  EXPECT_NEAR(bz, b[2], dRelative * scale);
}

std::vector<FieldProbe> WallGuardProbes(double ri, double ro, double h, double rFace) {
  // The wall probes at z 1 and -2 lie beside the walls only if h exceeds 4.
  const double g = 1e-6, top = h / 2;
  return {{"outer wall", ro + g, 0.4, 1.0},
          {"inner wall", ri + g, 1.9, -2.0},
          {"outer top edge", ro + g, 0.7, top},
          {"top face", rFace, 0.2, top + g}};
}
