#include "magnets/sensor/SensorKernels.h"

#include <cmath>

#include "magnets/cylinder/RingGeometry.h"

namespace {

// S, D and ln(2 D) of the annulus antiderivative at the source radius rho.
struct AnnulusTerms {
  double S, D, L;
};

AnnulusTerms Terms(double rho, double r, double cu, double su, double zeta) {
  const double along = rho - r * cu;          // offset along the source ray
  const double across2 = r * su * r * su + zeta * zeta;  // squared offset across it
  const double S = std::sqrt(along * along + across2);
  const double D = along >= 0.0 ? S + along : across2 / (S - along);
  return {S, D, std::log(2.0 * D)};
}

double FR(double rho, double r, double cu, double su, double zeta) {
  const AnnulusTerms t = Terms(rho, r, cu, su, zeta);
  const double q = (r - rho * cu) / t.S;
  return q + cu * t.L + r * cu * (q - cu) / t.D;
}

double FPhi(double rho, double r, double cu, double su, double zeta) {
  const AnnulusTerms t = Terms(rho, r, cu, su, zeta);
  return rho * su / t.S - su * t.L + cu * (r * rho * su / t.S + r * su) / t.D;
}

double FZ(double rho, double r, double cu, double su, double zeta) {
  const AnnulusTerms t = Terms(rho, r, cu, su, zeta);
  return zeta / t.S + r * cu * zeta / (t.S * t.D);
}

template <class F>
double Annulus(F f, double a, double b, double c, int n, double r, double phi, double z,
               double phiSrc) {
  if (a == b || n == 0) return 0.0;
  const double u = phi - phiSrc, cu = std::cos(u), su = std::sin(u), zeta = z - c;
  const double dn = static_cast<double>(n);
  return dn * f(b, r, cu, su, zeta) - dn * f(a, r, cu, su, zeta);
}

// The wall's in-plane squared distance, its two slant distances and T.
struct MantleTerms {
  double Sd, W1, W2, T;
};

MantleTerms Mantle(double a, double z1, double z2, double r, double phi, double z,
                   double phiSrc) {
  const double u = phi - phiSrc;
  const double Sd = RingDistance2(r, a, std::cos(u), std::sin(u));
  const double p = z - z2, q = z - z1;
  const double W2 = std::sqrt(Sd + p * p), W1 = std::sqrt(Sd + q * q);
  double T;
  if ((p > 0.0 && q > 0.0) || (p < 0.0 && q < 0.0)) {
    // p/W2 - q/W1 = Sd (p^2 - q^2) / (W1 W2 (p W1 + q W2)): no cancellation of two near 1s.
    T = (p * p - q * q) / (W1 * W2 * (p * W1 + q * W2));
  } else {
    T = p / (Sd * W2) - q / (Sd * W1);
  }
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
  return s * a * std::sin(phiSrc) * (1.0 / m.W2 - 1.0 / m.W1);
}
