/*
 * Computes the field of a cylinder whose magnetisation pattern follows the sine and cosine of the
 * pole-pair angle and fades from the outer radius inwards. LaZylField adds two integrals over the
 * full turn: the charge on the walls, and the volume charge, which needs an inner integral over
 * the radius. The kernels contain the height integral in closed form, split into a lower and an
 * upper term that must be added together.
 */
#include "magnets/LaZyl/LaZylField.h"

#include <cmath>
#include <numbers>

#include "magnets/common/PoleIntegrator.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Gauss panels the radial integral of the volume charge starts with (AdaptiveGauss).
constexpr long kFirstRadialPanels = 2;
// A source node that meets the field point (a singular kernel) is moved by this angle.
constexpr double kNodeNudge = 1e-9;

// The division is done on integers before the cast.
double PolePairs(const LaZylMagnet& m) { return static_cast<double>(m.nPoles / 2); }

// Length of the in-plane direction vector before normalising. With equal axes it is that axis at
// every angle; with unequal axes it varies along the circumference, which adds the second term in
// LaZylChargeFactor.
double Norm(const LaZylMagnet& m, double phiSrc) {
  const double k = PolePairs(m);
  const double s = m.dAxisA * std::sin(k * phiSrc), c = m.dAxisB * std::cos(k * phiSrc);
  return std::sqrt(s * s + c * c);
}

struct Geometry {
  double rho2, uLow, uUp, sLow, sUp, cosd, sind;
};

Geometry GeometryOf(const LaZylMagnet& m, double r, double phi, double z, double R,
                    double phiSrc) {
  Geometry g;
  g.cosd = std::cos(phi - phiSrc);
  g.sind = std::sin(phi - phiSrc);
  g.rho2 = r * r + R * R - 2.0 * r * R * g.cosd;
  // The two offsets are the limits of z minus source height: uLow belongs to the face at
  // +dHeight/2 and uUp to the one at -dHeight/2. For height 10 and z = 0 they are -5 and 5.
  g.uLow = z - m.dHeight / 2;
  g.uUp = z + m.dHeight / 2;
  g.sLow = std::sqrt(g.rho2 + g.uLow * g.uLow);
  g.sUp = std::sqrt(g.rho2 + g.uUp * g.uUp);
  return g;
}

}  // namespace

// Equals 1 at the outer radius. With 4 poles, outer radius 20 and rSrc 10, t is 2 and the result
// exp(-0.25), about 0.78.
double LaZylProfile(const LaZylMagnet& m, double rSrc) {
  const double t = m.nPoles * (m.dOuterRadius - rSrc) / m.dOuterRadius;
  return std::exp(-0.0625 * t * t);
}

double LaZylWallKernel(const LaZylMagnet& m, int nComponent, bool bOuter, bool bUpper,
                       bool bNormalised, double r, double phi, double z, double phiSrc) {
  const double R = bOuter ? m.dOuterRadius : m.dInnerRadius;
  const Geometry g = GeometryOf(m, r, phi, z, R, phiSrc);
  const double pattern = std::sin(PolePairs(m) * phiSrc);
  const double u = bUpper ? g.uUp : g.uLow, S = bUpper ? g.sUp : g.sLow;
  // The sign of the integration limit sits in the kernel, so callers add the lower and upper terms
  // and must not subtract them.
  const double sign = bUpper ? -1.0 : 1.0;
  double v = 0.0;
  if (nComponent == 0) v = sign * (r - R * g.cosd) * R * pattern * u / (g.rho2 * S);
  else if (nComponent == 1) v = sign * R * R * g.sind * pattern * u / (g.rho2 * S);
  else v = -sign * R * pattern / S;
  return bNormalised ? v / Norm(m, phiSrc) : v;
}

double LaZylChargeFactor(const LaZylMagnet& m, double rSrc, double phiSrc) {
  const double k = PolePairs(m), p = m.nPoles, Ro = m.dOuterRadius;
  const double a = m.dAxisA, b = m.dAxisB;
  const double s = std::sin(k * phiSrc), c = std::cos(k * phiSrc);
  const double N = Norm(m, phiSrc);
  // V times the profile is rSrc times the divergence of the normalised pattern. The first part
  // holds the radial derivative, including that of the profile, and the angular derivative of the
  // cosine; the second comes from the angular change of N and vanishes when a equals b.
  const double V = a * s * ((p * p * 0.125 / (Ro * Ro)) * (Ro - rSrc) * rSrc + 1 - k * b / a) / N -
                   k * b * c * (a * a - b * b) * s * c / (N * N * N);
  return V * LaZylProfile(m, rSrc);
}

double LaZylDistVolumeKernel(const LaZylMagnet& m, int nComponent, bool bUpper, double r,
                             double phi, double z, double rSrc, double phiSrc) {
  const Geometry g = GeometryOf(m, r, phi, z, rSrc, phiSrc);
  const double D = LaZylChargeFactor(m, rSrc, phiSrc);
  const double u = bUpper ? g.uUp : g.uLow, S = bUpper ? g.sUp : g.sLow;
  // The signs turn the divergence into its negative, the volume charge. No further factor rSrc is
  // needed for the area element, since LaZylChargeFactor already contains it.
  const double sign = bUpper ? 1.0 : -1.0;
  if (nComponent == 0) return sign * D * (rSrc * g.cosd - r) * u / (g.rho2 * S);
  if (nComponent == 1) return -sign * D * rSrc * g.sind * u / (g.rho2 * S);
  return sign * D / S;
}

double LaZylVolumePlane(const LaZylMagnet& m, int nComponent, double r, double phi, double rSrc,
                        double phiSrc) {
  const double k = PolePairs(m), p = m.nPoles, Ro = m.dOuterRadius;
  // This is LaZylChargeFactor for equal axes, where N cancels; dAxisA and dAxisB are not read.
  const double D0 = ((1 - k) + ((Ro - rSrc) / 8) * rSrc * p * p / (Ro * Ro)) *
                    LaZylProfile(m, rSrc) * std::sin(k * phiSrc);
  if (nComponent == 2) return D0;
  // Any height would do here, because the code below uses rho2 and the angle terms alone.
  const Geometry g = GeometryOf(m, r, phi, 0.0, rSrc, phiSrc);
  if (nComponent == 0) return D0 * (rSrc * g.cosd - r) / g.rho2;
  return -D0 * rSrc * g.sind / g.rho2;
}

double LaZylHeightFactor(const LaZylMagnet& m, bool bAxial, double r, double phi, double z,
                         double rSrc, double phiSrc) {
  const Geometry g = GeometryOf(m, r, phi, z, rSrc, phiSrc);
  // For height 10, z = 0 and rho2 = 144 both distances are 13: the axial factor is 0 and the
  // transverse one 10/13.
  if (bAxial) return 1.0 / g.sUp - 1.0 / g.sLow;
  return g.uUp / g.sUp - g.uLow / g.sLow;
}

double LaZylField(const LaZylMagnet& m, double dAccuracy, int nComponent, double r, double phi,
                  double z) {
  const int p = m.nPoles;
  if (p < 1 || m.dOuterRadius <= 0.0) return 0.0;
  const double scale = m.dRemanence / (4.0 * kPi);
  // The profile weakens the inner wall's charge; on the outer wall it is 1, so dAxisA alone is the
  // weight there.
  const double innerWeight = m.dAxisA * LaZylProfile(m, m.dInnerRadius);
  auto wallPair = [&](bool bOuter, double phiSrc) {
    return LaZylWallKernel(m, nComponent, bOuter, false, true, r, phi, z, phiSrc) +
           LaZylWallKernel(m, nComponent, bOuter, true, true, r, phi, z, phiSrc);
  };
  auto walls = [&](double phiSrc) {
    // A solid cylinder has no inner wall, so that term is left out.
    const double v = (m.dInnerRadius > 0.0 ? innerWeight * wallPair(false, phiSrc) : 0.0) -
                     m.dAxisA * wallPair(true, phiSrc);
    return v * scale;
  };
  auto volumePair = [&](double rSrc, double phiSrc) {
    return LaZylDistVolumeKernel(m, nComponent, true, r, phi, z, rSrc, phiSrc) +
           LaZylDistVolumeKernel(m, nComponent, false, r, phi, z, rSrc, phiSrc);
  };
  auto safeWalls = [&](double phiSrc) {
    const double v = walls(phiSrc);
    // On a singular node the integrand is evaluated once more at a slightly shifted angle, so that
    // one infinite or NaN value does not spoil the whole sum.
    return std::isfinite(v) ? v : walls(phiSrc + kNodeNudge);
  };
  auto volume = [&](double phiSrc) {
    auto radial = [&](double rSrc) {
      // A node on the field point's radius is moved outward off the source line.
      if (std::fabs(rSrc - r) < 1e-6) rSrc += 1e-6;
      double v = volumePair(rSrc, phiSrc);
      if (!std::isfinite(v)) v = volumePair(rSrc, phiSrc + kNodeNudge);
      return v * scale;
    };
    return AdaptiveGauss(m.dInnerRadius, m.dOuterRadius, kFirstRadialPanels,
                         dAccuracy / (2.0 * kPi), radial);
  };
  // The pole pattern alternates by itself, so the charges are integrated over the whole turn
  // at once, without a pole sign: the integrand is periodic there, and the midpoint rule
  // converges much faster than over one pole. It starts with the family's midpoints per pole.
  const long first = FirstPoleMidpoints(p) * p;
  return AdaptiveMidpoint(0.0, 2.0 * kPi, first, dAccuracy, safeWalls).dValue +
         AdaptiveMidpoint(0.0, 2.0 * kPi, first, dAccuracy, volume).dValue;
}
