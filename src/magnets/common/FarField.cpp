/*
 * Short-circuits field evaluation far from a magnet: the ring's geometry is reduced to an
 * enclosing radius and a strength, and each wrapper keeps a copy of both and tests them before it
 * calls the wrapped field.
 */
#include "magnets/common/FarField.h"

#include <cmath>
#include <numbers>
#include <utility>

FarFieldBody RingFarFieldBody(double dInnerRadius, double dOuterRadius, double dHeight,
                              double dRemanence, int nMagnets, double dReach) {
  const double ro = std::fabs(dOuterRadius), ri = std::fabs(dInnerRadius);
  // A negative reach, the default, means a single centred ring, whose faces lie half the height
  // from the mid-plane.
  const double reach = dReach < 0.0 ? 0.5 * std::fabs(dHeight) : dReach;
  FarFieldBody body;
  // The farthest point is the outer rim: radius 30 and reach 5 give about 30.4.
  body.dRadius = std::hypot(ro, reach);
  body.dMoment = std::fabs(dRemanence) * nMagnets * std::numbers::pi *
                 std::fabs(ro * ro - ri * ri) * std::fabs(dHeight);
  return body;
}

bool FarFromBody(const FarFieldBody& body, double r, double z, double dAccuracy) {
  const double distance = std::hypot(r, z);
  const double gap = distance - body.dRadius;
  // Written negated so that a NaN gap or accuracy also returns false.
  if (!(gap > 0.0) || !(dAccuracy > 0.0)) return false;
  // 2 Br V / (4 pi gap^3), divided before the cube could overflow.
  const double bound = kFarFieldMargin * body.dMoment / (2.0 * std::numbers::pi) / gap / gap / gap;
  // A moment of 6.28e4 and a gap of 1e4 give about 1e-6, far at an accuracy of 1e-5.
  return bound < dAccuracy;
}

ComponentField WithFarFieldZero(const FarFieldBody& body, ComponentField field) {
  return [body, field = std::move(field)](int c, double r, double phi, double z, double accuracy) {
    if (FarFromBody(body, r, z, accuracy)) return 0.0;
    return field(c, r, phi, z, accuracy);
  };
}

VectorField WithFarFieldZero(const FarFieldBody& body, VectorField field) {
  return [body, field = std::move(field)](double r, double phi, double z, double accuracy,
                                          double b[3]) {
    if (FarFromBody(body, r, z, accuracy)) {
      b[0] = b[1] = b[2] = 0.0;
      return;
    }
    field(r, phi, z, accuracy, b);
  };
}

PlaceField WithFarFieldZero(const FarFieldBody& body, PlaceField field) {
  return [body, field = std::move(field)](const FieldPoint& p, double accuracy, double b[3]) {
    if (FarFromBody(body, p.r, p.z, accuracy)) {
      b[0] = b[1] = b[2] = 0.0;
      return;
    }
    field(p, accuracy, b);
  };
}
