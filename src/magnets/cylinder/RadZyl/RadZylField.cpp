#include "magnets/cylinder/RadZyl/RadZylField.h"

#include <cmath>
#include <numbers>

#include "magnet/MathConstants.h"
#include "numerics/KronrodIntegrator.h"
#include "numerics/PointBudget.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {}  // namespace

double RadZylField(const RadZylMagnet& m, double dAccuracy, int nComponent, double r, double phi,
                   double z) {
  const RadialRingGeometry& g = m.geometry;
  const int p = m.nPoles;
  if (p < 1) return 0.0;
  const RadialFaceSums faces(g, m.dRemanence, dAccuracy, nComponent, r, phi, z);
  auto faceSum = [&](double phiSrc, double /*centre*/) { return faces(phiSrc); };
  double field =
      IntegratePolesKronrod(p, m.dRemanence, dAccuracy, 1, phi, faceSum,
                            RingThinPart(r, z, g.dInnerRadius, g.dOuterRadius, 0.5 * g.dHeight));
  if (nComponent == 2 || p == 1) return field;  // the planes give no axial field; one pole none
  // Neighbouring sectors share their plane: the end plane of sector k (sign s_k) and the start
  // plane of sector k + 1 (sign -s_k, start kernels the negatives) add to twice the end term.
  const double pitch = 2.0 * kPi / p;
  double sign = 1.0;
  for (int k = 1; k <= p && !PointCancelled(); ++k, sign = -sign) {
    const double phiPlane = PlaneAngleSeenFrom(phi, k * pitch);
    const double scale = 2.0 * sign * m.dRemanence / (4.0 * kPi);
    auto plane = [&](double rSrc) {
      return RadialEndPlaneSumOffNode(g, nComponent, r, phi, z, rSrc, phiPlane) * scale;
    };
    // Near the plane the integrand peaks at the point's own radius.
    field += IntegrateKronrod(g.dInnerRadius, g.dOuterRadius, dAccuracy, 0.0, {r}, plane).dValue;
  }
  return field;
}
