#include "magnets/RadSeg/RadSegField.h"

#include <cmath>
#include <numbers>

#include "magnets/cylinder/RadialCurrents.h"
#include "magnets/common/KronrodIntegrator.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Widest first panel of a face's angle integral (rad).
constexpr double kMaxAnglePanel = kPi / 4.0;

}  // namespace

double RadSegPoleField(const SegmentedRing& ring, const RingSegmentPole& pole, double dRemanence,
                       double dAccuracy, int nComponent, double r, double phi, double z) {
  const RadialRingGeometry g{ring.dInnerRadius, ring.dOuterRadius, ring.dHeight};
  const double scale = dRemanence / (4.0 * kPi);
  const double F1 = pole.dStart, F2 = pole.dEnd;
  // The side faces give no axial field; the faces alone take the whole accuracy then.
  const bool sides = nComponent != 2;
  const double faceAccuracy = sides ? 0.5 * dAccuracy : dAccuracy;
  double field =
      IntegrateKronrod(F1, F2, faceAccuracy, kMaxAnglePanel, {AngleFrom(F1, phi)},
                       [&](double phiSrc) {
                         return scale * RadialFaceSumOffNode(g, nComponent, r, phi, z, phiSrc);
                       })
          .dValue;
  if (!sides) return field;
  // End face minus start face, each peaking at the point's own radius when the point is near it.
  field += IntegrateKronrod(ring.dInnerRadius, ring.dOuterRadius, 0.5 * dAccuracy, 0.0, {r},
                            [&](double rSrc) {
                              return scale *
                                     (RadialEndPlaneSumOffNode(g, nComponent, r, phi, z, rSrc, F2) -
                                      RadialEndPlaneSumOffNode(g, nComponent, r, phi, z, rSrc, F1));
                            })
               .dValue;
  return field;
}

double RadSegField(const SegmentedRing& ring, double dAccuracy, int nComponent, double r,
                   double phi, double z) {
  return SumOverPoles(ring, [&](const RingSegmentPole& pole) {
    return RadSegPoleField(ring, pole, ring.dRemanence, dAccuracy, nComponent, r, phi, z);
  });
}
