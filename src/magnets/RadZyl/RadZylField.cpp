#include "magnets/RadZyl/RadZylField.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "magnets/common/KronrodIntegrator.h"

namespace {

constexpr double kPi = std::numbers::pi;
// A face whose plane lies within this relative distance (of h/2) of the point gives no radial
// or tangential field: its kernels would divide by zero there.
constexpr double kFacePlaneGuard = 1e-6;
// Angle (rad) by which a source node is moved when a kernel is singular right on it.
constexpr double kNodeNudge = 1e-9;

double Dist(double r, double w, double c, double u) {
  return std::sqrt(std::fabs(r * r + w * w - 2.0 * r * w * c + u * u));
}

// Gc (bSine false) or Gs: the primitive over the face radius w of the radial or tangential
// field of the face's azimuthal current.
double G(double r, double w, double c, double s, double u, bool bSine) {
  const double R = Dist(r, w, c, u);
  const double f = bSine ? s : c;
  return u * f * (w * r * c - r * r - u * u) / ((u * u + r * r * s * s) * R);
}

// 1/(R (R + u)), written without the cancellation of R + u for u < 0.
double GPlane(double r, double rSrc, double c, double u) {
  const double R = Dist(r, rSrc, c, u);
  if (u >= 0.0) return 1.0 / (R * (R + u));
  const double rho2 = std::fabs(r * r + rSrc * rSrc - 2.0 * r * rSrc * c);
  return (R - u) / (R * rho2);
}

// ln(R(w, u) + w - r c), stable when r c > w.
double LogTerm(double r, double w, double c, double s, double u) {
  const double R = Dist(r, w, c, u);
  const double a = w - r * c;
  if (a >= 0.0) return std::log(R + a);
  return std::log((r * r * s * s + u * u) / (R - a));
}

}  // namespace

double RadZylFaceKernel(const RadZylGeometry& g, int nComponent, bool bOuter, bool bUpper,
                        double r, double phi, double z, double phiSrc) {
  const double h2 = 0.5 * g.dHeight;
  const double u = bUpper ? z - h2 : z + h2;
  const double rel = std::fabs(u) / h2;
  if (!(rel > kFacePlaneGuard)) return 0.0;  // also for NaN
  const double c = std::cos(phi - phiSrc), s = std::sin(phi - phiSrc);
  const double w = bOuter ? g.dOuterRadius : g.dInnerRadius;
  const bool bSine = nComponent == 1;
  // B1: -outer upper, +inner upper, +outer lower, -inner lower; B2 the opposite.
  double sign = (bOuter == bUpper) ? -1.0 : 1.0;
  if (bSine) sign = -sign;
  return sign * G(r, w, c, s, u, bSine);
}

double RadZylFaceB3Log(const RadZylGeometry& g, double r, double phi, double z, double phiSrc,
                       double zSrc) {
  const double c = std::cos(phi - phiSrc), s = std::sin(phi - phiSrc);
  const double u = z - zSrc;
  return LogTerm(r, g.dOuterRadius, c, s, u) - LogTerm(r, g.dInnerRadius, c, s, u);
}

double RadZylFaceB3Ratio(double r, double phi, double z, double rSrc, double phiSrc,
                         double zSrc) {
  return -rSrc / Dist(r, rSrc, std::cos(phi - phiSrc), z - zSrc);
}

double RadZylPlaneKernel(const RadZylGeometry& g, int nComponent, bool bEnd, bool bUpper,
                         double r, double phi, double z, double rSrc, double phiSrc) {
  const double h2 = 0.5 * g.dHeight;
  const double u = bUpper ? z - h2 : z + h2;
  const double c = std::cos(phi - phiSrc), s = std::sin(phi - phiSrc);
  const double gu = GPlane(r, rSrc, c, u);
  // End plane: B1 -upper +lower, B2 +upper -lower; the start plane is the negative.
  double value = nComponent == 0 ? (bUpper ? -1.0 : 1.0) * rSrc * s * gu
                                 : (bUpper ? 1.0 : -1.0) * (r - rSrc * c) * gu;
  return bEnd ? value : -value;
}

double RadZylPlanePrimitive(int nComponent, double r, double phi, double z, double rSrc,
                            double phiSrc, double zSrc) {
  const double c = std::cos(phi - phiSrc), s = std::sin(phi - phiSrc);
  const double R = Dist(r, rSrc, c, z - zSrc);
  if (nComponent == 0) {
    if (!(std::fabs(1.0 - std::fabs(c)) > 1e-10)) return 0.0;
    return -(R * s + s * rSrc) / (R * (R - c * r + rSrc));
  }
  if (!(std::fabs(1.0 - c) > 1e-10)) return -1.0 / R;
  return -(R * c - r + c * rSrc) / (R * (R - c * r + rSrc));
}

double RadZylFaceSum(const RadZylGeometry& g, int nComponent, double r, double phi, double z,
                     double phiSrc) {
  if (nComponent == 2) {
    const double h2 = 0.5 * g.dHeight;
    auto face = [&](double zSrc) {
      return RadZylFaceB3Ratio(r, phi, z, g.dOuterRadius, phiSrc, zSrc) -
             RadZylFaceB3Ratio(r, phi, z, g.dInnerRadius, phiSrc, zSrc) +
             RadZylFaceB3Log(g, r, phi, z, phiSrc, zSrc);
    };
    return -face(h2) + face(-h2);
  }
  double sum = 0.0;
  for (bool bUpper : {true, false})
    for (bool bOuter : {true, false})
      sum += RadZylFaceKernel(g, nComponent, bOuter, bUpper, r, phi, z, phiSrc);
  return sum;
}

double RadZylEndPlaneSum(const RadZylGeometry& g, int nComponent, double r, double phi, double z,
                         double rSrc, double phiSrc) {
  return RadZylPlaneKernel(g, nComponent, true, true, r, phi, z, rSrc, phiSrc) +
         RadZylPlaneKernel(g, nComponent, true, false, r, phi, z, rSrc, phiSrc);
}

double RadZylField(const RadZylMagnet& m, double dAccuracy, int nComponent, double r,
                   double phi, double z) {
  const RadZylGeometry& g = m.geometry;
  const int p = m.nPoles;
  if (p < 1) return 0.0;
  // A point right on a source node of a face integral (in the plane of a face, on the node's
  // azimuth) takes the node moved by a tiny angle: the kernels' limit there is finite.
  auto faceSum = [&](double phiSrc, double /*centre*/) {
    const double v = RadZylFaceSum(g, nComponent, r, phi, z, phiSrc);
    return std::isfinite(v) ? v : RadZylFaceSum(g, nComponent, r, phi, z, phiSrc + kNodeNudge);
  };
  double field = IntegratePolesKronrod(p, m.dRemanence, dAccuracy, 1, phi, faceSum);
  if (nComponent == 2 || p == 1) return field;  // the planes give no axial field; one pole none
  // Neighbouring sectors share their plane: the end plane of sector k (sign s_k) and the start
  // plane of sector k + 1 (sign -s_k, start kernels the negatives) add to twice the end term.
  const double pitch = 2.0 * kPi / p;
  double sign = 1.0;
  for (int k = 1; k <= p; ++k, sign = -sign) {
    const double phiPlane = k * pitch;
    const double scale = 2.0 * sign * m.dRemanence / (4.0 * kPi);
    auto plane = [&](double rSrc) {
      double v = RadZylEndPlaneSum(g, nComponent, r, phi, z, rSrc, phiPlane);
      if (!std::isfinite(v))
        v = RadZylEndPlaneSum(g, nComponent, r, phi, z, rSrc, phiPlane + kNodeNudge);
      return v * scale;
    };
    // Near the plane the integrand peaks at the point's own radius.
    field += IntegrateKronrod(g.dInnerRadius, g.dOuterRadius, dAccuracy, 0.0, {r}, plane).dValue;
  }
  return field;
}
