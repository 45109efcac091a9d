/*
 * Evaluates the closed-form field kernels of flat charged faces and of cylindrical charged walls
 * at one source angle; integrating over that angle is left to the caller. The face kernels share
 * one difference of an antiderivative at two radii and differ only in the component passed in. The
 * wall kernels share the distances and the height integral from Mantle and differ in their
 * factors. No state is kept between calls.
 */
#include "magnets/sensor/SensorKernels.h"

#include <cmath>

#include "magnets/cylinder/RingGeometry.h"

namespace {

// The annulus antiderivative's components at the source radius rho.
double FR(double rho, double r, double cu, double su, double zeta) {
  // The source radius comes first in these three wrappers but third in FaceLinePrimitive, so r and
  // rho change places here.
  return FaceLinePrimitive(0, r, rho, cu, su, zeta);
}
double FPhi(double rho, double r, double cu, double su, double zeta) {
  return FaceLinePrimitive(1, r, rho, cu, su, zeta);
}
double FZ(double rho, double r, double cu, double su, double zeta) {
  return FaceLinePrimitive(2, r, rho, cu, su, zeta);
}

template <class F>
double Annulus(F f, double a, double b, double c, int n, double r, double phi, double z,
               double phiSrc) {
  // An empty annulus or an uncharged face gives exactly zero, even on the edge, where the
  // primitive itself would be 0/0.
  if (a == b || n == 0) return 0.0;
  const double u = phi - phiSrc, cu = std::cos(u), su = std::sin(u), zeta = z - c;
  const double dn = static_cast<double>(n);
  // Upper minus lower limit: swapping a and b, or the sign of n, flips the result.
  return dn * f(b, r, cu, su, zeta) - dn * f(a, r, cu, su, zeta);
}

// The wall's in-plane squared distance, its two slant distances and T.
struct MantleTerms {
  double Sd, W1, W2, T;
};

// W1 and q belong to z1, W2 and p to z2. For Sd = 16, z1 = 0, z2 = 2 and z = 5, p = 3 and q = 5,
// so W2 = 5, W1 = 6.403 and T = (3/5 - 5/6.403)/16 = -0.0113. The two branches for T hand over the
// larger offset first; exchanging z1 and z2 changes only its sign.
MantleTerms Mantle(double a, double z1, double z2, double r, double phi, double z, double phiSrc) {
  const double u = phi - phiSrc;
  const double Sd = RingDistance2(r, a, std::cos(u), std::sin(u));
  const double p = z - z2, q = z - z1;
  const double W2 = std::sqrt(Sd + p * p), W1 = std::sqrt(Sd + q * q);
  // p/W2 - q/W1 over Sd: the height integral of the charge line, without the cancellation of
  // two near 1s where z lies outside z1..z2.
  const double T = z1 <= z2 ? -HeightInverseCube(Sd, q, p) : HeightInverseCube(Sd, p, q);
  return {Sd, W1, W2, T};
}

}  // namespace

double AnnulusFieldR(double a, double b, double c, int n, double r, double phi, double z,
                     double phiSrc) {
  return Annulus(FR, a, b, c, n, r, phi, z, phiSrc);
}

double AnnulusFieldPhi(double a, double b, double c, int n, double r, double phi, double z,
                       double phiSrc) {
  return Annulus(FPhi, a, b, c, n, r, phi, z, phiSrc);
}

double AnnulusFieldZ(double a, double b, double c, int n, double r, double phi, double z,
                     double phiSrc) {
  return Annulus(FZ, a, b, c, n, r, phi, z, phiSrc);
}

double MantleKernelBr(double a, double z1, double z2, int s, double r, double phi, double z,
                      double phiSrc) {
  const MantleTerms m = Mantle(a, z1, z2, r, phi, z, phiSrc);
  return s * a * std::sin(phiSrc) * (a * std::cos(phi - phiSrc) - r) * m.T;
}

double MantleKernelBphi(double a, double z1, double z2, int s, double r, double phi, double z,
                        double phiSrc) {
  const MantleTerms m = Mantle(a, z1, z2, r, phi, z, phiSrc);
  return s * a * a * std::sin(phiSrc) * std::sin(phi - phiSrc) * m.T;
}

double MantleKernelBz(double a, double z1, double z2, int s, double r, double phi, double z,
                      double phiSrc) {
  const MantleTerms m = Mantle(a, z1, z2, r, phi, z, phiSrc);
  // Needs the slant distances instead of T; it vanishes at mid-height of the wall, where W1 = W2.
  return s * a * std::sin(phiSrc) * (1.0 / m.W2 - 1.0 / m.W1);
}
