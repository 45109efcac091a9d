// Field kernels of the circumferentially multipolar cylinder (plain functions, no state).
//
// Charge model: pole k (angles (k-1)*2pi/p .. k*2pi/p, centre phic = (k-0.5)*2pi/p, sign
// sk = +1, -1, ...) is magnetised uniformly along the radial direction of its centre. Its
// surface charge density is  sk*Br*cos(phi' - phic)  on the outer wall (radius Ro) and
// -sk*Br*cos(phi' - phic)  on the inner wall (radius Ri), over the whole height. The side
// faces between neighbouring poles carry opposite charges that cancel, and the end faces
// carry none.
//
//          z
//          |   h/2 ______________
//          |      |  Ri   |  Ro  |        wall charge lines at (R, phi'), -h/2 <= z' <= h/2
//          +------|-------|------|--> r
//          |      |_______|______|
//              -h/2
//
// A kernel is the closed-form height integral of Coulomb's law for the charge line at angle
// phi' on one wall, for one field component and one end of the height integral:
//   K = cos(phi' - phic), D_R = R^2 + r^2 - 2 r R cos(phi - phi'), F_R(u) = sqrt(D_R + u^2),
//   z- = z - h/2 (upper end), z+ = z + h/2 (lower end).
// Radial (B1):     +-K R (r - R cos(phi - phi')) u / (D_R F_R(u))
// Tangential (B2): +-K R^2 sin(phi - phi') u / (D_R F_R(u))
// Axial (B3):      +-K R / F_R(u)
// The field in tesla is  sum over poles of sk*Br/(4 pi) * integral over the pole's angles of
// the sum of a component's four kernels (KronrodIntegrator.h). Lengths in mm, angles in rad.
//
// Singular where the field point lies on a wall at a source angle (D_R = 0) or on an edge
// (F_R = 0); the compute loop keeps the radius 1e-6 mm off the walls.
#pragma once

// The geometry the kernels read (mm).
struct MuZylGeometry {
  double dInnerRadius = 0.0;  // Ri
  double dOuterRadius = 0.0;  // Ro
  double dHeight = 0.0;       // h
};

// Field point (r mm, phi rad, z mm) and source (phi' rad, centre angle phic rad of its pole).
double MuZylRadialInnerTop(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                           double phiCentre);
double MuZylRadialInnerBottom(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                              double phiCentre);
double MuZylRadialOuterTop(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                           double phiCentre);
double MuZylRadialOuterBottom(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                              double phiCentre);
double MuZylTangentialInnerTop(const MuZylGeometry& g, double r, double phi, double z,
                               double phiSrc, double phiCentre);
double MuZylTangentialInnerBottom(const MuZylGeometry& g, double r, double phi, double z,
                                  double phiSrc, double phiCentre);
double MuZylTangentialOuterTop(const MuZylGeometry& g, double r, double phi, double z,
                               double phiSrc, double phiCentre);
double MuZylTangentialOuterBottom(const MuZylGeometry& g, double r, double phi, double z,
                                  double phiSrc, double phiCentre);
double MuZylAxialInnerTop(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                          double phiCentre);
double MuZylAxialInnerBottom(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                             double phiCentre);
double MuZylAxialOuterTop(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                          double phiCentre);
double MuZylAxialOuterBottom(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                             double phiCentre);

// Sum of the four kernels of component nComponent (0 B1 radial, 1 B2 tangential, 2 B3 axial)
// in the fixed order
//   B1: inner top, inner bottom, outer top, outer bottom
//   B2: inner bottom, inner top, outer top, outer bottom
//   B3: inner top, inner bottom, outer top, outer bottom
// Bitwise equal to adding the single kernels in that order; computes the shared terms once.
double MuZylKernelSum(const MuZylGeometry& g, int nComponent, double r, double phi, double z,
                      double phiSrc, double phiCentre);

// Component nComponent of the flux density in tesla at (r, phi, z) of the whole magnet with
// nPoles poles and remanence dRemanence (T, the sign of pole 1), each pole integrated over
// its angles by the adaptive Gauss-Kronrod rule to dAccuracy (T), cut at the point's angle. The
// radius is used as given.
double MuZylField(const MuZylGeometry& g, int nPoles, double dRemanence, double dAccuracy,
                  int nComponent, double r, double phi, double z);
