#include "magnets/cylinder/LaZyl/LaZylField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "magnet/MathConstants.h"
#include "numerics/ChebyshevSpans.h"
#include "numerics/GaussKronrod.h"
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

Geometry GeometryOf(const LaZylMagnet& m, double r, double phi, double z, double R, double phiSrc) {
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
  // clang-format off
  if (nComponent == 0) v = sign * (r - R * g.cosd) * R * pattern * u / (g.rho2 * S);
  else if (nComponent == 1) v = sign * R * R * g.sind * pattern * u / (g.rho2 * S);
  else v = -sign * R * pattern / S;
  // clang-format on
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
Vec3 LineKernel3(double r, double R, double sind, double sHalf, double uLow, double uUp) {
  const double rho2 = RingDistance2Half(r, R, sHalf);
  const double hd = -HeightInverseCube(rho2, uUp, uLow);
  return Vec3{((r - R) + 2.0 * R * sHalf * sHalf) * hd, R * sind * hd,
              -HeightAxialInverseCube(rho2, uUp, uLow)};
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
  // Distance of the field point from the ring outside its height: with the in-plane distance
  // from a source line, the width of the peak the radial integral has at the line's nearest
  // point.
  const double dzOut = std::max(0.0, std::fabs(z) - h / 2);

  // The field is the integral over t = phi' - phi of ag(t) G1(t) + ag(t) shape(t) G2(t): the
  // magnetisation's factors, ag = a g / N on the walls and in the radial part of the volume
  // charge, ag shape = ag (1 - k a b / N^2) in the rest of it, times the geometric parts, each
  // integrated over the height in closed form and the volume parts over the radius. Over the
  // turn |ag| integrates to at most 2 pi and |ag shape| to at most 2 pi + 2 p: the geometric
  // parts are scaled by these, so that an error of one of them adds at most itself to the field.
  const double norm1 = 2.0 * kPi, norm2 = 2.0 * kPi + 2.0 * p;
  // Of the accuracy, each component's error takes at most 0.5 in the products' integral, 0.3 in
  // the series of the spans (0.15 for each factor) and 0.2 in the inner integrals.
  const double innerTolerance = 0.1 * dAccuracy, spanTolerance = 0.15 * dAccuracy;
  using Parts = std::array<double, 6>;  // G1 (3 components), then G2
  auto geometric = [&](double t) {
    const double cosd = std::cos(t), sind = -std::sin(t), sHalf = -std::sin(0.5 * t);
    // r' times the divergence of m along the source radius, with the profile: its radial part
    // and the rest.
    auto volume = [&](double rs) {
      const double f = LaZylProfile(m, rs) * scale;
      const double radial = f * radialFactor * (Ro - rs) * rs * norm1, rest = f * norm2;
      const Vec3 v = LineKernel3(r, rs, sind, sHalf, uLow, uUp);
      return Parts{radial * v[0], radial * v[1], radial * v[2],
                   rest * v[0],   rest * v[1],   rest * v[2]};
    };
    const double centre = std::clamp(r * cosd, Ri, Ro);
    const double width = std::sqrt(RingDistance2Half(r, centre, sHalf) + dzOut * dzOut);
    double breaks[48];
    const int n = GradedBreaks(Ri, Ro, centre, width, 0.0, nullptr, 0, breaks, 48);
    Parts v = AdaptiveGaussKronrodN<6>(breaks, n, innerTolerance, volume);
    const Vec3 outer = LineKernel3(r, Ro, sind, sHalf, uLow, uUp);
    const Vec3 inner = innerWeight > 0.0 ? LineKernel3(r, Ri, sind, sHalf, uLow, uUp) : Vec3{};
    for (int c = 0; c < 3; ++c) {
      double walls = -Ro * outer[c];
      if (innerWeight > 0.0) walls += innerWeight * inner[c];
      v[c] += walls * scale * norm1;
    }
    return v;
  };
  // The geometric parts over the half turn, graded towards the field point's angle; the
  // products cut where a distortion a != b turns the magnetisation, within about b / (a k) rad
  // of each pole boundary. A factor's integral over a span: |ag| <= 1, and |ag shape| at most
  // |ag| plus |k a^2 b g / N^3| (PoleTurns).
  const double pitch = 2.0 * kPi / p;
  const double angularWidth = RingAngularPeakWidth(r, z, Ri, Ro, h / 2);
  const PoleTurns turns(phi, p, a, b);
  auto weight = [&](double lo, double hi, int c) {
    return c < 3 ? (hi - lo) / norm1 : ((hi - lo) + turns.Turning(hi - lo)) / norm2;
  };
  auto factors = [&](double t) {
    const double phiSrc = phi + t;
    const double g = std::sin(k * phiSrc), cg = std::cos(k * phiSrc);
    const double N2 = a * a * g * g + b * b * cg * cg;
    const double ag = a * g / std::sqrt(N2);
    return std::array<double, 2>{ag / norm1, ag * (1.0 - k * a * b / N2) / norm2};
  };
  const Vec3 field =
      IntegrateFactoredTurn(angularWidth, spanTolerance, 0.5 * dAccuracy, 2.0 * pitch,
                            turns.boundaries, turns.n, geometric, weight, factors);
  for (int c = 0; c < 3; ++c) out[c] = field[c];
}
