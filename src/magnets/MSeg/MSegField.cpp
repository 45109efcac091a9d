/*
 * Computes one field component of a ring of segments, each magnetised uniformly along the
 * direction of its centre angle, from the magnetic charge on its surfaces. MSegField adds up the
 * poles; for each, MSegPoleField integrates the curved walls over the angle and the two side faces
 * over the radius. MSegWallSum and MSegFaceSum are the integrands, built from charge lines that
 * span the full height, so one numerical integration per surface pair is enough. Angles are in
 * radians.
 */
#include "magnets/MSeg/MSegField.h"

#include <cmath>
#include <numbers>

#include "magnets/common/KronrodIntegrator.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Widest first panel of a wall's angle integral (rad).
constexpr double kMaxAnglePanel = kPi / 4.0;

}  // namespace

double MSegWallSum(const SegmentedRing& ring, int nComponent, double r, double phi, double z,
                   double phiSrc, double theta) {
  const double h2 = 0.5 * ring.dHeight;
  const double d = phi - phiSrc, c = std::cos(d), s = std::sin(d);
  const double Ro = ring.dOuterRadius, Ri = ring.dInnerRadius;
  // The charge is the magnetisation along the outward normal, hence the cosine of the angle to the
  // pole's centre. The inner wall's normal points to the axis, which gives the minus sign; Ro and
  // Ri come from the arc element.
  return std::cos(phiSrc - theta) * (Ro * ChargeLineField(nComponent, r, Ro, c, s, z + h2, z - h2) -
                                     Ri * ChargeLineField(nComponent, r, Ri, c, s, z + h2, z - h2));
}

double MSegFaceSum(const SegmentedRing& ring, int nComponent, double r, double phi, double z,
                   double rSrc, double phiStart, double phiEnd) {
  const double h2 = 0.5 * ring.dHeight;
  // Both side faces carry the same charge, minus the sine of half the pole's width: 0.707 for a 90
  // degree pole. With this sign the faces cancel the net charge of the two walls.
  const double sigma = std::sin(0.5 * (phiEnd - phiStart));
  double sum = 0.0;
  for (double a : {phiStart, phiEnd}) {
    const double d = phi - a;
    sum += ChargeLineField(nComponent, r, rSrc, std::cos(d), std::sin(d), z + h2, z - h2);
  }
  return -sigma * sum;
}

double MSegPoleField(const SegmentedRing& ring, const RingSegmentPole& pole, double dRemanence,
                     double dAccuracy, int nComponent, double r, double phi, double z) {
  // The factor goes inside the integrands, so the integrator works on values in the unit of the
  // result. The pole's polarity is not applied here.
  const double scale = dRemanence / (4.0 * kPi);
  const double F1 = pole.dStart, F2 = pole.dEnd, theta = 0.5 * (F1 + F2);
  // Half the accuracy to each of the two integrals. The walls peak at the point's own angle,
  // the side faces at its radius.
  const double walls =
      IntegrateKronrod(F1, F2, 0.5 * dAccuracy, kMaxAnglePanel, {AngleFrom(F1, phi)},
                       [&](double phiSrc) {
                         return scale * MSegWallSum(ring, nComponent, r, phi, z, phiSrc, theta);
                       })
          .dValue;
  const double faces =
      IntegrateKronrod(ring.dInnerRadius, ring.dOuterRadius, 0.5 * dAccuracy, 0.0, {r},
                       [&](double rSrc) {
                         return scale * MSegFaceSum(ring, nComponent, r, phi, z, rSrc, F1, F2);
                       })
          .dValue;
  return walls + faces;
}

double MSegField(const SegmentedRing& ring, double dAccuracy, int nComponent, double r,
                 double phi, double z) {
  // The accuracy goes undivided to each pole, so it applies per pole and not to the sum.
  return SumOverPoles(ring, [&](const RingSegmentPole& pole) {
    return MSegPoleField(ring, pole, ring.dRemanence, dAccuracy, nComponent, r, phi, z);
  });
}
