#include "magnets/cylinder/LaZyl/LaZylField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "magnet/MathConstants.h"
#include "magnets/common/GaussKronrod.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {


double PolePairs(const LaZylMagnet& m) { return static_cast<double>(m.nPoles / 2); }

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
  g.rho2 = RingDistance2(r, R, phi - phiSrc);
  g.uLow = z - m.dHeight / 2;
  g.uUp = z + m.dHeight / 2;
  g.sLow = std::sqrt(g.rho2 + g.uLow * g.uLow);
  g.sUp = std::sqrt(g.rho2 + g.uUp * g.uUp);
  return g;
}

}  // namespace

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
  const double V = a * s * ((p * p * 0.125 / (Ro * Ro)) * (Ro - rSrc) * rSrc + 1 - k * b / a) / N -
                   k * b * c * (a * a - b * b) * s * c / (N * N * N);
  return V * LaZylProfile(m, rSrc);
}

double LaZylDistVolumeKernel(const LaZylMagnet& m, int nComponent, bool bUpper, double r,
                             double phi, double z, double rSrc, double phiSrc) {
  const Geometry g = GeometryOf(m, r, phi, z, rSrc, phiSrc);
  const double D = LaZylChargeFactor(m, rSrc, phiSrc);
  const double u = bUpper ? g.uUp : g.uLow, S = bUpper ? g.sUp : g.sLow;
  const double sign = bUpper ? 1.0 : -1.0;
  if (nComponent == 0) return sign * D * (rSrc * g.cosd - r) * u / (g.rho2 * S);
  if (nComponent == 1) return -sign * D * rSrc * g.sind * u / (g.rho2 * S);
  return sign * D / S;
}

double LaZylVolumePlane(const LaZylMagnet& m, int nComponent, double r, double phi, double rSrc,
                        double phiSrc) {
  const double k = PolePairs(m), p = m.nPoles, Ro = m.dOuterRadius;
  const double D0 = ((1 - k) + ((Ro - rSrc) / 8) * rSrc * p * p / (Ro * Ro)) *
                    LaZylProfile(m, rSrc) * std::sin(k * phiSrc);
  if (nComponent == 2) return D0;
  const Geometry g = GeometryOf(m, r, phi, 0.0, rSrc, phiSrc);
  if (nComponent == 0) return D0 * (rSrc * g.cosd - r) / g.rho2;
  return -D0 * rSrc * g.sind / g.rho2;
}

double LaZylHeightFactor(const LaZylMagnet& m, bool bAxial, double r, double phi, double z,
                         double rSrc, double phiSrc) {
  const Geometry g = GeometryOf(m, r, phi, z, rSrc, phiSrc);
  if (bAxial) return 1.0 / g.sUp - 1.0 / g.sLow;
  return g.uUp / g.sUp - g.uLow / g.sLow;
}

namespace {

// The kernels' common geometric factor, its three components: the height-integrated field of
// the source line at radius R and angle difference phi - phi' (its sine sind and the sine sHalf
// of its half), the sign that of the kernels (uLow = z - h/2, uUp = z + h/2: the opposite of the
// charge line's, whose ends are named from the source's side).
Triple LineKernel3(double r, double R, double sind, double sHalf, double uLow, double uUp) {
  const double rho2 = RingDistance2Half(r, R, sHalf);
  const double hd = -HeightInverseCube(rho2, uUp, uLow);
  return Triple{{((r - R) + 2.0 * R * sHalf * sHalf) * hd, R * sind * hd,
                 -HeightAxialInverseCube(rho2, uUp, uLow)}};
}

}  // namespace

double LaZylField(const LaZylMagnet& m, double dAccuracy, int nComponent, double r, double phi,
                  double z) {
  double b[3];
  LaZylField3(m, dAccuracy, r, phi, z, b);
  return b[std::clamp(nComponent, 0, 2)];
}

void LaZylField3(const LaZylMagnet& m, double dAccuracy, double r, double phi, double z,
                 double out[3]) {
  out[0] = out[1] = out[2] = 0.0;
  const int p = m.nPoles;
  const double Ri = m.dInnerRadius, Ro = m.dOuterRadius, h = m.dHeight;
  if (p < 1 || Ro <= 0.0 || !(Ri < Ro)) return;
  const double scale = m.dRemanence / (4.0 * kPi);
  const double k = PolePairs(m), a = m.dAxisA, b = m.dAxisB;
  const double uLow = z - h / 2, uUp = z + h / 2;
  const double innerWeight = Ri > 0.0 ? LaZylProfile(m, Ri) * Ri : 0.0;
  const double radialFactor = p * p * 0.125 / (Ro * Ro);
  // Distance of the field point from the ring outside its height, and from the nearest radius
  // of the ring: the widths of the peaks the integrands have at the point's angle and radius.
  const double dzOut = std::max(0.0, std::fabs(z) - h / 2);
  const double rNear = std::clamp(r, Ri, Ro);
  const double gap = std::hypot(r - rNear, dzOut);
  const double outerTolerance = 0.5 * dAccuracy, innerTolerance = 0.25 * dAccuracy / kPi;

  // The integrand over t = phi' - phi: both walls and the radial integral of the volume charge.
  auto atAngle = [&](double t) {
    const double phiSrc = phi + t;
    const double cosd = std::cos(t), sind = -std::sin(t), sHalf = -std::sin(0.5 * t);
    const double g = std::sin(k * phiSrc), cg = std::cos(k * phiSrc);
    const double N2 = a * a * g * g + b * b * cg * cg;
    const double ag = a * g / std::sqrt(N2);
    const double shape = 1.0 - k * a * b / N2;
    const Triple outer = LineKernel3(r, Ro, sind, sHalf, uLow, uUp);
    const Triple inner = innerWeight > 0.0 ? LineKernel3(r, Ri, sind, sHalf, uLow, uUp) : Triple{};
    // r' times the divergence of m along the source radius, with the profile.
    auto volume = [&](double rs) {
      const double D = LaZylProfile(m, rs) * ag * (radialFactor * (Ro - rs) * rs + shape) * scale;
      Triple v = LineKernel3(r, rs, sind, sHalf, uLow, uUp);
      for (int c = 0; c < 3; ++c) v[c] *= D;
      return v;
    };
    const double centre = std::clamp(r * cosd, Ri, Ro);
    const double width = std::sqrt(RingDistance2Half(r, centre, sHalf) + dzOut * dzOut);
    double breaks[48];
    const int n = GradedBreaks(Ri, Ro, centre, width, 0.0, nullptr, 0, breaks, 48);
    Triple v = AdaptiveGaussKronrod3(breaks, n, innerTolerance, volume).value;
    for (int c = 0; c < 3; ++c) {
      double walls = -Ro * outer[c];
      if (innerWeight > 0.0) walls += innerWeight * inner[c];
      v[c] += walls * ag * scale;
    }
    return v;
  };
  // The source angle runs once round from the field point's angle, graded towards it, in panels
  // of at most two pole pitches (one period of the pattern). A distortion a != b turns the
  // magnetisation within about b / (a k) rad of each pole boundary: cut there too.
  const double pitch = 2.0 * kPi / p;
  double boundaries[kMaxKronrodPanels - 64];
  const int nBoundaries =
      a == b ? 0 : PoleBoundaryBreaks(phi, p, b / (a * k), boundaries, kMaxKronrodPanels - 64);
  const double angularWidth = gap / std::sqrt(std::max(r * rNear, 1e-300));
  double breaks[kMaxKronrodPanels];
  const int n = GradedBreaks(-kPi, kPi, 0.0, angularWidth, 2.0 * pitch, boundaries,
                             nBoundaries, breaks, kMaxKronrodPanels);
  const Triple field = AdaptiveGaussKronrod3(breaks, n, outerTolerance, atAngle).value;
  for (int c = 0; c < 3; ++c) out[c] = field[c];
}
