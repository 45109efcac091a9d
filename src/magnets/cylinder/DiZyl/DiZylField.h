// Field kernels of the diametrically magnetised cylinder (plain functions, no state).
//
// Charge model: the cylinder (Ri <= r <= Ro, -h/2 <= z <= h/2) is magnetised uniformly along
// +y. Its surface charge density is  +Br sin(phi')  on the outer wall and  -Br sin(phi')  on
// the inner wall; the end faces and the body carry none.
//
// A kernel is the closed-form height integral of Coulomb's law for the charge line at azimuth
// phi' of one wall (radius Rw), for one component and one end term (zeta = z + h/2 lower,
// z - h/2 upper), with S = sin phi', c = cos(phi - phi'), s = sin(phi - phi'),
// rho2 = Rw^2 + r^2 - 2 r Rw c and R = sqrt(zeta^2 + rho2):
//   radial (B1):      sigma * S * Rw * (Rw c - r) * zeta / (rho2 R)
//   tangential (B2):  sigma * S * Rw^2 * s * zeta / (rho2 R)
//   axial (B3):       sigma * S * Rw / R
// sigma: inner-lower +, inner-upper -, outer-lower -, outer-upper +.
//
// Summed with Br/(4 pi) and integrated over phi' from 0 to 2 pi, the radial and axial kernels
// give B1 and B3 of the wall charges; the tangential kernels give the negative of the
// tangential field, so B2 is formed as -Br/(4 pi) times their integral (DiZylField).
//
// Singular where the field point lies on a wall line (rho2 = 0); the compute loop keeps the
// radius 1e-6 mm off the walls.
#pragma once

#include <vector>

#include "magnets/cylinder/DiametricWalls.h"

// The geometry the kernels read (mm).
struct DiZylGeometry {
  double dInnerRadius = 0.0;  // Ri; 0 for a solid cylinder
  double dOuterRadius = 0.0;  // Ro
  double dHeight = 0.0;       // h
};

// Which wall and which end of it a kernel takes.
enum class DiZylWall { kInner, kOuter };
enum class DiZylEnd { kLower, kUpper };

// One kernel: component nComponent (0 radial, 1 tangential, 2 axial) of the charge line at
// phiSrc (rad) of the wall, end term of the end, at the field point (r mm, phi rad, z mm).
double DiZylKernel(const DiZylGeometry& g, int nComponent, DiZylWall wall, DiZylEnd end, double r,
                   double phi, double z, double phiSrc);

// Sum of the four kernels of component nComponent in the order inner lower, inner upper,
// outer lower, outer upper.
double DiZylKernelSum(const DiZylGeometry& g, int nComponent, double r, double phi, double z,
                      double phiSrc);

// The charged walls of the cylinder (DiametricWalls.h): the outer wall +, the inner one -.
std::vector<DiametricWall> DiZylWalls(const DiZylGeometry& g);

// Component nComponent (0 B1 = Br, 1 B2 = Bphi, 2 B3 = Bz) of the flux density in tesla at
// (r, phi, z) for remanence dRemanence (T): the kernel sum integrated over the turn, as the
// walls' single azimuthal harmonic in closed form (the integral to dAccuracy (T) where that
// does not serve; DiametricWalls.h).
double DiZylField(const DiZylGeometry& g, double dRemanence, double dAccuracy, int nComponent,
                  double r, double phi, double z);
// All three components at once into b[0..2], each within dAccuracy (one integral gives the
// three).
void DiZylField3(const DiZylGeometry& g, double dRemanence, double dAccuracy, double r, double phi,
                 double z, double b[3]);
