// Field kernels of the sensor magnets' uniformly charged sheets (plain functions, no state).
//
// Annulus kernels: for a flat face at height c carrying a uniform charge between the radii a
// and b, n times the radial integral of one cylinder component of grad(1/S) at the field point
// (r, phi, z) for the source angle phiSrc:
//   AnnulusFieldX(a, b, c, n, r, phi, z, phiSrc) = n * integral_a^b dX(1/S) rho drho,
// X = R (d/dr), Phi ((1/r) d/dphi), Z (d/dz), in closed form from the antiderivative
// P(rho) = S + r cos u ln D of rho/S, u = phi - phiSrc, zeta = z - c,
// S = sqrt(rho^2 + r^2 - 2 rho r cos u + zeta^2), D = S + rho - r cos u.
// S and D are formed without the cancellation of their direct forms (S from the in-plane
// offsets, D from S^2 - (rho - r cos u)^2 = r^2 sin^2 u + zeta^2 where rho < r cos u; the face
// line primitive of RingGeometry.h), so a field point in or just off the face's plane keeps its
// digits. Undefined (0/0) only on the face's edge itself.
//
// Mantle kernels: for a cylindrical wall r' = a between the heights z1 and z2 whose charge is
// s sin(phi') (the diametrical magnetisation along +y), the height integral of the radial,
// the tangential (with the opposite sign) and the axial component of the charge line at phiSrc,
// with Sd = a^2 + r^2 - 2 a r cos(phi - phiSrc), W_i = sqrt(Sd + (z - z_i)^2),
// T = (z - z2)/(Sd W2) - (z - z1)/(Sd W1):
//   radial      s a sin(phiSrc) (a cos(phi - phiSrc) - r) T
//   tangential  s a^2 sin(phiSrc) sin(phi - phiSrc) T
//   axial       s a sin(phiSrc) (1/W2 - 1/W1)
// T is formed without cancellation where z lies outside z1..z2. Singular on the wall (Sd = 0).
#pragma once

double AnnulusFieldR(double a, double b, double c, int n, double r, double phi, double z,
                     double phiSrc);
double AnnulusFieldPhi(double a, double b, double c, int n, double r, double phi, double z,
                       double phiSrc);
double AnnulusFieldZ(double a, double b, double c, int n, double r, double phi, double z,
                     double phiSrc);

double MantleKernelBr(double a, double z1, double z2, int s, double r, double phi, double z,
                      double phiSrc);
double MantleKernelBphi(double a, double z1, double z2, int s, double r, double phi, double z,
                        double phiSrc);
double MantleKernelBz(double a, double z1, double z2, int s, double r, double phi, double z,
                      double phiSrc);

// The annulus kernels as members of the types whose Parts give them as their own (the axial and
// the axial-lateral sensor magnet): a base besides SensorMagnet.
struct SensorAnnulusMembers {
  double AnnulusFieldR(double a, double b, double c, int n, double r, double phi, double z,
                       double phiSrc) const {
    return ::AnnulusFieldR(a, b, c, n, r, phi, z, phiSrc);
  }
  double AnnulusFieldPhi(double a, double b, double c, int n, double r, double phi, double z,
                         double phiSrc) const {
    return ::AnnulusFieldPhi(a, b, c, n, r, phi, z, phiSrc);
  }
  double AnnulusFieldZ(double a, double b, double c, int n, double r, double phi, double z,
                       double phiSrc) const {
    return ::AnnulusFieldZ(a, b, c, n, r, phi, z, phiSrc);
  }
};
