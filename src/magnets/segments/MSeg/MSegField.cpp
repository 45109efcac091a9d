/*
 * Computes the flux density of the segments by summing surface charges pole by pole. MSegField
 * integrates MSegWallSum over each pole's angles, then adds MSegFaceSum integrated over the
 * radius. Both kernels leave out remanence and polarity, which enter through the scale and sign.
 */
#include "magnets/segments/MSeg/MSegField.h"

#include <cmath>
#include <numbers>

#include "magnet/MathConstants.h"
#include "numerics/KronrodIntegrator.h"
#include "magnets/cylinder/RingGeometry.h"

double MSegWallSum(const SegmentedRing& ring, int nComponent, double r, double phi, double z,
                   double phiSrc, double theta) {
  const double h2 = 0.5 * ring.dHeight;
  const double d = phi - phiSrc, c = std::cos(d), s = std::sin(d);
  const double Ro = ring.dOuterRadius, Ri = ring.dInnerRadius;
  // The radius factors turn the angle integral into one over arc length, R dphi.
  return std::cos(phiSrc - theta) * (Ro * ChargeLineField(nComponent, r, Ro, c, s, z + h2, z - h2) -
                                     Ri * ChargeLineField(nComponent, r, Ri, c, s, z + h2, z - h2));
}

double MSegFaceSum(const SegmentedRing& ring, int nComponent, double r, double phi, double z,
                   double rSrc, double phiStart, double phiEnd) {
  const double h2 = 0.5 * ring.dHeight;
  // The magnitude is taken because moving one angle by a whole turn flips the sign of the sine: a
  // pole 90 degrees wide gives sin 45 = 0.707, with its end moved by 360 sin 225 = -0.707.
  const double sigma = std::fabs(std::sin(0.5 * (phiEnd - phiStart)));
  double sum = 0.0;
  for (double a : {phiStart, phiEnd}) {
    const double d = phi - a;
    sum += ChargeLineField(nComponent, r, rSrc, std::cos(d), std::sin(d), z + h2, z - h2);
  }
  return -sigma * sum;
}

double MSegField(const SegmentedRing& ring, double dAccuracy, int nComponent, double r, double phi,
                 double z) {
  const double scale = ring.dRemanence / (4.0 * kPi);
  // Half the accuracy to the walls of a pole, half to its side faces. The walls peak at the
  // point's own angle, the side faces at its radius. The walls' direction is the pole's centre.
  double field = IntegrateSegmentPoles(
      ring.poles, scale, 0.5 * dAccuracy, phi,
      [&](double phiSrc, double theta) {
        return MSegWallSum(ring, nComponent, r, phi, z, phiSrc, theta);
      },
      RingThinPart(r, z, ring.dInnerRadius, ring.dOuterRadius, 0.5 * ring.dHeight));
  const SegmentPoles& poles = ring.poles;
  for (int k = 1; k <= poles.nPoles; ++k) {
    const double F1 = PlaneAngleSeenFrom(phi, poles.dStart[k]);
    const double F2 = PlaneAngleSeenFrom(phi, poles.dEnd[k]), sign = poles.dSign[k] * scale;
    // Sign and scale stand inside the integrand so that the accuracy applies to tesla rather than
    // to the bare kernel.
    field +=
        IntegrateKronrod(ring.dInnerRadius, ring.dOuterRadius, 0.5 * dAccuracy, 0.0, {r},
                         [&](double rSrc) {
                           return sign * MSegFaceSum(ring, nComponent, r, phi, z, rSrc, F1, F2);
                         })
            .dValue;
  }
  return field;
}
