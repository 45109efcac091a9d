#include "magnets/cylinder/RadialCurrents.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "magnets/cylinder/RingGeometry.h"

namespace {

// Angle (rad) by which a source node is moved when a kernel is singular right on it.
constexpr double kNodeNudge = 1e-9;

// R = sqrt(rho^2 + u^2), rho the in-plane distance from the source point (w, phi') with
// c = cos(phi - phi'), s = sin(phi - phi'), formed without the cancellation of the law of
// cosines (RingDistance2), so that a point a micrometre from a wall keeps its digits.
double Dist(double r, double w, double c, double s, double u) {
  return std::sqrt(RingDistance2(r, w, c, s) + u * u);
}

// Gc (bSine false) or Gs: the primitive over the face radius w of the radial or tangential
// field of the face's azimuthal current.
double G(double r, double w, double c, double s, double u, bool bSine) {
  const double R = Dist(r, w, c, s, u);
  const double f = bSine ? s : c;
  return u * f * (w * r * c - r * r - u * u) / ((u * u + r * r * s * s) * R);
}

// 1/(R (R + u)), written without the cancellation of R + u for u < 0.
double GPlane(double r, double rSrc, double c, double s, double u) {
  const double rho2 = RingDistance2(r, rSrc, c, s);
  const double R = std::sqrt(rho2 + u * u);
  if (u >= 0.0) return 1.0 / (R * (R + u));
  return (R - u) / (R * rho2);
}

// ln(R(w, u) + w - r c), stable when r c > w.
double LogTerm(double r, double w, double c, double s, double u) {
  const double R = Dist(r, w, c, s, u);
  const double a = (w - r) + r * OneMinusCos(c, s);  // w - r c, beside a wall too
  if (a >= 0.0) return std::log(R + a);
  return std::log((r * r * s * s + u * u) / (R - a));
}

}  // namespace

double RadialFaceKernel(const RadialRingGeometry& g, int nComponent, bool bOuter, bool bUpper,
                        double r, double phi, double z, double phiSrc) {
  const double h2 = 0.5 * g.dHeight;
  const double u = bUpper ? z - h2 : z + h2;
  const double rel = std::fabs(u) / h2;
  // A face whose plane lies within the face band of the point gives no radial or tangential
  // field: its kernels would divide by zero there (also for NaN).
  if (!(rel > kFaceBand)) return 0.0;
  const double c = std::cos(phi - phiSrc), s = std::sin(phi - phiSrc);
  const double w = bOuter ? g.dOuterRadius : g.dInnerRadius;
  const bool bSine = nComponent == 1;
  // B1: -outer upper, +inner upper, +outer lower, -inner lower; B2 the opposite.
  double sign = (bOuter == bUpper) ? -1.0 : 1.0;
  if (bSine) sign = -sign;
  return sign * G(r, w, c, s, u, bSine);
}

double RadialFaceB3Log(const RadialRingGeometry& g, double r, double phi, double z, double phiSrc,
                       double zSrc) {
  const double c = std::cos(phi - phiSrc), s = std::sin(phi - phiSrc);
  const double u = z - zSrc;
  return LogTerm(r, g.dOuterRadius, c, s, u) - LogTerm(r, g.dInnerRadius, c, s, u);
}

double RadialFaceB3Ratio(double r, double phi, double z, double rSrc, double phiSrc, double zSrc) {
  return -rSrc / Dist(r, rSrc, std::cos(phi - phiSrc), std::sin(phi - phiSrc), z - zSrc);
}

double RadialPlaneKernel(const RadialRingGeometry& g, int nComponent, bool bEnd, bool bUpper,
                         double r, double phi, double z, double rSrc, double phiSrc) {
  const double h2 = 0.5 * g.dHeight;
  const double u = bUpper ? z - h2 : z + h2;
  const double c = std::cos(phi - phiSrc), s = std::sin(phi - phiSrc);
  const double gu = GPlane(r, rSrc, c, s, u);
  // End plane: B1 -upper +lower, B2 +upper -lower; the start plane is the negative.
  double value = nComponent == 0 ? (bUpper ? -1.0 : 1.0) * rSrc * s * gu
                                 : (bUpper ? 1.0 : -1.0) * (r - rSrc * c) * gu;
  return bEnd ? value : -value;
}

double RadialPlanePrimitive(int nComponent, double r, double phi, double z, double rSrc,
                            double phiSrc, double zSrc) {
  const double c = std::cos(phi - phiSrc), s = std::sin(phi - phiSrc);
  const double R = Dist(r, rSrc, c, s, z - zSrc);
  if (nComponent == 0) {
    if (!(std::fabs(1.0 - std::fabs(c)) > 1e-10)) return 0.0;
    return -(R * s + s * rSrc) / (R * (R - c * r + rSrc));
  }
  if (!(std::fabs(1.0 - c) > 1e-10)) return -1.0 / R;
  return -(R * c - r + c * rSrc) / (R * (R - c * r + rSrc));
}

namespace {

double RadialFaceSum(const RadialRingGeometry& g, int nComponent, double r, double phi, double z,
                     double phiSrc) {
  if (nComponent == 2) {
    const double h2 = 0.5 * g.dHeight;
    auto face = [&](double zSrc) {
      return RadialFaceB3Ratio(r, phi, z, g.dOuterRadius, phiSrc, zSrc) -
             RadialFaceB3Ratio(r, phi, z, g.dInnerRadius, phiSrc, zSrc) +
             RadialFaceB3Log(g, r, phi, z, phiSrc, zSrc);
    };
    return -face(h2) + face(-h2);
  }
  double sum = 0.0;
  for (bool bUpper : {true, false})
    for (bool bOuter : {true, false})
      sum += RadialFaceKernel(g, nComponent, bOuter, bUpper, r, phi, z, phiSrc);
  return sum;
}

}  // namespace

RadialFaceSums::RadialFaceSums(const RadialRingGeometry& g, double dRemanence, double dAccuracy,
                               int nComponent, double r, double phi, double z)
    : m_g(g), m_nComponent(nComponent), m_r(r), m_phi(phi), m_z(z) {
  if (nComponent == 2) return;
  const double u = FaceBandOffPlane(g.dHeight, z, true);
  if (u == 0.0) return;
  const double band = 0.5 * g.dHeight * kFaceBand, br = std::fabs(dRemanence);
  double error = 0.5 * br;
  if (r < g.dInnerRadius - band || r > g.dOuterRadius + band)
    error = br / (2.0 * std::numbers::pi) *
            (std::atan(std::fabs(u / (r - g.dOuterRadius))) +
             std::atan(std::fabs(u / (r - g.dInnerRadius))));
  CountFaceBandSide(u, error, dAccuracy);
}

double RadialFaceSums::operator()(double phiSrc) const {
  const double v = RadialFaceSum(m_g, m_nComponent, m_r, m_phi, m_z, phiSrc);
  return std::isfinite(v) ? v
                          : RadialFaceSum(m_g, m_nComponent, m_r, m_phi, m_z, phiSrc + kNodeNudge);
}

double RadialEndPlaneSum(const RadialRingGeometry& g, int nComponent, double r, double phi,
                         double z, double rSrc, double phiSrc) {
  // The upper and lower kernels together: g(u+) - g(u-) is the height integral of 1/R^3, taken
  // in the form that keeps its digits below the ring too (RadialPlaneKernel's lower term alone
  // divides by the squared in-plane distance there).
  const double h2 = 0.5 * g.dHeight;
  const double c = std::cos(phi - phiSrc), s = std::sin(phi - phiSrc);
  const double height = HeightInverseCube(RingDistance2(r, rSrc, c, s), z + h2, z - h2);
  return nComponent == 0 ? -rSrc * s * height : (r - rSrc * c) * height;
}

double RadialEndPlaneSumOffNode(const RadialRingGeometry& g, int nComponent, double r, double phi,
                                double z, double rSrc, double phiSrc) {
  const double v = RadialEndPlaneSum(g, nComponent, r, phi, z, rSrc, phiSrc);
  return std::isfinite(v) ? v
                          : RadialEndPlaneSum(g, nComponent, r, phi, z, rSrc, phiSrc + kNodeNudge);
}
