/*
 * Computes one component of the field of a multipole ring from charges on its two flat faces and
 * in its volume: 0 radial, 1 tangential, otherwise axial. AlZylField integrates numerically over
 * the source angle, pole by pole, and for the volume also over the source height. The source
 * radius is integrated in closed form, so each kernel is taken at the outer and the inner radius
 * and the two signed values are added.
 */
#include "AlZylField.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "magnets/common/PoleIntegrator.h"

namespace {

double MidRadius(const AlZylGeometry& g) { return 0.5 * (g.dInnerRadius + g.dOuterRadius); }

// Falloff of the magnetisation with the depth zeta below the top face, where it is 1. With 4
// poles, mid radius 10 and height 5, a is 2 at the bottom and the weight exp(-1) = 0.368.
double DepthWeight(const AlZylGeometry& g, double zSrc) {
  const double zeta = 0.5 * g.dHeight - zSrc;
  const double a = g.nPoles * zeta / MidRadius(g);
  return std::exp(-0.25 * a * a);
}

double LimitRadius(const AlZylGeometry& g, AlZylLimit limit) {
  return limit == AlZylLimit::kOuter ? g.dOuterRadius : g.dInnerRadius;
}

// Antiderivatives over the source radius rho of a face charge line at axial distance dD.
double FaceFunction(int nComponent, double rho, double dD, double r, double c, double s) {
  const double R = std::sqrt(rho * rho + r * r - 2.0 * r * rho * c + dD * dD);
  // The logarithms below take 2L. The factor 2 adds a term free of rho, which cancels between the
  // two radii; a value at one radius alone means nothing.
  const double L = R + rho - r * c;
  switch (nComponent) {
    case 0:
      return (r - rho * c) / R + c * std::log(2.0 * R + 2.0 * rho - 2.0 * r * c) +
             r * c * ((r - rho * c) / R - c) / L;
    case 1:
      return rho * s / R - s * std::log(2.0 * R + 2.0 * rho - 2.0 * r * c) +
             c * (r * rho * s / R + r * s) / L;
    default:
      return dD / R + r * c * dD / (R * L);
  }
}

}  // namespace

// Half a sine wave per pole, so the sign changes at each pole boundary. Unequal axes reshape it:
// at theta = 45 degrees, A = 1 and B = 0.5 give 0.894 instead of 0.707, while equal positive axes
// give the plain sine again.
double AlZylFaceCharge(const AlZylGeometry& g, bool bShaped, double phiSrc) {
  const double theta = 0.5 * g.nPoles * phiSrc;
  if (!bShaped) return std::sin(theta);
  const double sa = g.dAxisA * std::sin(theta);
  const double cb = g.dAxisB * std::cos(theta);
  return sa / std::sqrt(sa * sa + cb * cb);
}

// Charge density times source radius: minus the angular derivative of the lateral magnetisation,
// minus the mid radius times the axial derivative of the axial one. Without shaping it changes
// sign at the depth rm / p, which is 2.5 for rm = 10 and 4 poles. A change to DepthWeight or
// AlZylFaceCharge must be carried into these derivatives.
double AlZylVolumeWeight(const AlZylGeometry& g, bool bShaped, double zSrc, double phiSrc) {
  const double p = g.nPoles;
  const double theta = 0.5 * p * phiSrc;
  const double zeta = 0.5 * g.dHeight - zSrc;
  const double rm = MidRadius(g);
  const double e = DepthWeight(g, zSrc);
  const double sn = std::sin(theta);
  if (!bShaped) return 0.5 * p * (1.0 - p * zeta / rm) * e * sn;
  const double a = g.dAxisA;
  const double b = g.dAxisB;
  const double cs = std::cos(theta);
  const double n2 = (a * sn) * (a * sn) + (b * cs) * (b * cs);
  const double n = std::sqrt(n2);
  return -e * (a * sn * ((-p) / 2.0 * b / a + 0.5 * p * p * zeta / rm) -
               b * cs * (p / 2.0) * (a * a - b * b) * sn * cs / n2) /
         n;
}

double AlZylFaceKernel(const AlZylGeometry& g, bool bShaped, int nComponent, AlZylFace face,
                       AlZylLimit limit, double r, double phi, double z, double phiSrc) {
  const double psi = phi - phiSrc;
  const double dD = face == AlZylFace::kTop ? z - 0.5 * g.dHeight : z + 0.5 * g.dHeight;
  // Joins the opposite charge of the bottom face with the sign of the integration limit: plus for
  // top at the outer and bottom at the inner radius.
  const bool plus = (face == AlZylFace::kTop) == (limit == AlZylLimit::kOuter);
  const double f =
      FaceFunction(nComponent, LimitRadius(g, limit), dD, r, std::cos(psi), std::sin(psi));
  return (plus ? f : -f) * AlZylFaceCharge(g, bShaped, phiSrc);
}

double AlZylVolumeKernel(const AlZylGeometry& g, bool bShaped, AlZylVolumeTerm term,
                         AlZylLimit limit, double r, double phi, double z, double zSrc,
                         double phiSrc) {
  const double psi = phi - phiSrc;
  const double c = std::cos(psi);
  const double s = std::sin(psi);
  const double dD = z - zSrc;
  const double rho = LimitRadius(g, limit);
  const double delta = r * r + dD * dD - r * r * c * c;
  const double R = std::sqrt(rho * rho + r * r - 2.0 * r * rho * c + dD * dD);
  // Antiderivatives over rho of rho/R^3 (gu) and 1/R^3 (g1). The rho of the volume element is
  // already in the volume weight.
  const double gu = (r * rho * c - r * r - dD * dD) / (delta * R);
  const double g1 = (rho - r * c) / (delta * R);
  double value = 0.0;
  bool outerPlus = true;
  switch (term) {
    case AlZylVolumeTerm::kPhi: value = s * gu; break;
    // The radial component holds (r - rho*c)/R^3, so this part is subtracted and its limits swap
    // signs.
    case AlZylVolumeTerm::kRadialCos: value = c * gu; outerPlus = false; break;
    case AlZylVolumeTerm::kRadialRadius: value = r * g1; break;
    case AlZylVolumeTerm::kZ: value = dD * g1; break;
  }
  const bool plus = (limit == AlZylLimit::kOuter) == outerPlus;
  return (plus ? value : -value) * AlZylVolumeWeight(g, bShaped, zSrc, phiSrc);
}

// Takes both faces at full strength; AlZylField calls the face kernels itself because it scales
// the bottom one.
double AlZylFaceSum(const AlZylGeometry& g, bool bShaped, int nComponent, double r, double phi,
                    double z, double phiSrc) {
  double sum = 0.0;
  for (AlZylFace face : {AlZylFace::kTop, AlZylFace::kBottom}) {
    sum += AlZylFaceKernel(g, bShaped, nComponent, face, AlZylLimit::kOuter, r, phi, z, phiSrc) +
           AlZylFaceKernel(g, bShaped, nComponent, face, AlZylLimit::kInner, r, phi, z, phiSrc);
  }
  return sum;
}

double AlZylVolumeSum(const AlZylGeometry& g, bool bShaped, int nComponent, double r,
                      double phi, double z, double zSrc, double phiSrc) {
  auto pair = [&](AlZylVolumeTerm t) {
    return AlZylVolumeKernel(g, bShaped, t, AlZylLimit::kOuter, r, phi, z, zSrc, phiSrc) +
           AlZylVolumeKernel(g, bShaped, t, AlZylLimit::kInner, r, phi, z, zSrc, phiSrc);
  };
  switch (nComponent) {
    case 0: return pair(AlZylVolumeTerm::kRadialCos) + pair(AlZylVolumeTerm::kRadialRadius);
    case 1: return pair(AlZylVolumeTerm::kPhi);
    default: return pair(AlZylVolumeTerm::kZ);
  }
}

double AlZylField(const AlZylGeometry& g, double dRemanence, double dAccuracy, int nComponent,
                  double r, double phi, double z) {
  const double pi = std::numbers::pi;
  const double scale = dRemanence / (4.0 * pi);
  const bool shaped = g.dAxisA != g.dAxisB;
  const int p = g.nPoles > 0 ? g.nPoles : 2;
  const double pitch = 2.0 * pi / p;
  const long first = FirstPoleMidpoints(p);
  const double h2 = 0.5 * g.dHeight;
  double field = 0.0;
  // Faces: the kernels give the field of the charges with the opposite sign, hence -scale.
  // The bottom face charge carries the depth weight of the magnetisation there, so that the
  // face and volume charges of the model balance.
  const double bottomWeight = DepthWeight(g, -h2);
  auto face = [&](AlZylFace f, double ps) {
    return AlZylFaceKernel(g, shaped, nComponent, f, AlZylLimit::kOuter, r, phi, z, ps) +
           AlZylFaceKernel(g, shaped, nComponent, f, AlZylLimit::kInner, r, phi, z, ps);
  };
  // The ranges end where the charge changes sign, so no range mixes two poles.
  for (int k = 0; k < p; ++k) {
    field += AdaptiveMidpoint(k * pitch, (k + 1) * pitch, first, dAccuracy, [&](double ps) {
               return -scale * (face(AlZylFace::kTop, ps) +
                                bottomWeight * face(AlZylFace::kBottom, ps));
             }).dValue;
  }
  // Volume: per pole, phi' outer, z' inner.
  for (int k = 0; k < p; ++k) {
    field += AdaptiveMidpoint(k * pitch, (k + 1) * pitch, first, dAccuracy, [&](double ps) {
               // The outer integration multiplies the inner error by the pitch, so the inner
               // tolerance is divided by it.
               return AdaptiveMidpoint(-h2, h2, 8, dAccuracy / pitch, [&](double zs) {
                        return scale * AlZylVolumeSum(g, shaped, nComponent, r, phi, z, zs, ps);
                      }).dValue;
             }).dValue;
  }
  return field;
}
