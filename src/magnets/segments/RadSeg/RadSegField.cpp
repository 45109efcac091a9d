#include "magnets/segments/RadSeg/RadSegField.h"

#include <cmath>
#include <numbers>

#include "magnet/MathConstants.h"
#include "magnets/cylinder/RadialCurrents.h"
#include "magnets/cylinder/RingGeometry.h"
#include "numerics/KronrodIntegrator.h"

double RadSegField(const SegmentedRing& ring, double dAccuracy, int nComponent, double r,
                   double phi, double z) {
  const RadialRingGeometry g{ring.dInnerRadius, ring.dOuterRadius, ring.dHeight};
  const double scale = ring.dRemanence / (4.0 * kPi);
  const RadialFaceSums faces(g, ring.dRemanence, dAccuracy, nComponent, r, phi, z);
  // The side faces give no axial field; the faces alone take the whole accuracy then.
  const bool sides = nComponent != 2;
  double field = IntegrateSegmentPoles(
      ring.poles, scale, sides ? 0.5 * dAccuracy : dAccuracy, phi,
      [&](double phiSrc, double) { return faces(phiSrc); },
      RingThinPart(r, z, ring.dInnerRadius, ring.dOuterRadius, 0.5 * ring.dHeight));
  if (!sides) return field;
  // End face minus start face, each peaking at the point's own radius when the point is near it.
  const SegmentPoles& poles = ring.poles;
  for (int k = 1; k <= poles.nPoles; ++k) {
    const double F1 = PlaneAngleSeenFrom(phi, poles.dStart[k]);
    const double F2 = PlaneAngleSeenFrom(phi, poles.dEnd[k]), sign = poles.dSign[k] * scale;
    field += IntegrateKronrod(
                 ring.dInnerRadius, ring.dOuterRadius, 0.5 * dAccuracy, 0.0, {r},
                 [&](double rSrc) {
                   return sign * (RadialEndPlaneSumOffNode(g, nComponent, r, phi, z, rSrc, F2) -
                                  RadialEndPlaneSumOffNode(g, nComponent, r, phi, z, rSrc, F1));
                 })
                 .dValue;
  }
  return field;
}
