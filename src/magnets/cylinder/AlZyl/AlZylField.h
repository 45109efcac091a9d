// Field model of the axially-laterally magnetised multipolar cylinder (plain functions).
//
// A ring (radii Ri .. Ro, height h, -h/2 <= z <= h/2) with p poles along its circumference.
// Its magnetisation turns in the plane of the axial and circumferential directions:
//   theta = (p/2) phi',  N = sqrt((A sin theta)^2 + (B cos theta)^2),
//   m = (A sin theta e_z + B cos theta e_phi) / N,   M = Br E(z') m,
//   E(z') = exp(-0.25 (p zeta / Rm)^2),  zeta = h/2 - z',  Rm = (Ri + Ro)/2.
// The field is that of the charges: face charge q = m_z on both end faces (no depth weight)
// and the volume charge whose product with r' (taken as Rm in the axial derivative) is the
// volume weight w(z', phi'). Each kernel is one limit (Ro or Ri, with its sign) of the
// closed-form integral over the source radius; Outer + Inner of one kind is the radial line's
// contribution (4 pi times the field per radian of phi', per mm of z' for volume kernels).
//
// Lengths in mm, angles in rad; values per unit remanence.
#pragma once

struct AlZylGeometry {
  double dInnerRadius = 0.0;  // Ri
  double dOuterRadius = 0.0;  // Ro
  double dHeight = 0.0;       // h
  int nPoles = 0;             // p, even
  double dAxisA = 1.0;        // shape coefficient A
  double dAxisB = 1.0;        // shape coefficient B
};

enum class AlZylLimit { kInner, kOuter };
enum class AlZylFace { kBottom, kTop };
// Component of a kernel: 0 radial, 1 circumferential, 2 axial. Volume radial parts:
// kRadialCos (c G_u) and kRadialRadius (r G_1).
enum class AlZylVolumeTerm { kPhi, kRadialCos, kRadialRadius, kZ };

// Face charge factor q (plain: sin theta; shaped: A sin theta / N).
double AlZylFaceCharge(const AlZylGeometry& g, bool bShaped, double phiSrc);
// Volume weight w (plain) or w_s (shaped) at (z', phi').
double AlZylVolumeWeight(const AlZylGeometry& g, bool bShaped, double zSrc, double phiSrc);

// One face kernel with its sign: + for top outer and bottom inner, - for top inner and bottom
// outer.
double AlZylFaceKernel(const AlZylGeometry& g, bool bShaped, int nComponent, AlZylFace face,
                       AlZylLimit limit, double r, double phi, double z, double phiSrc);
// One volume kernel with its sign (Phi, RadialRadius, Z: + outer; RadialCos: - outer).
double AlZylVolumeKernel(const AlZylGeometry& g, bool bShaped, AlZylVolumeTerm term,
                         AlZylLimit limit, double r, double phi, double z, double zSrc,
                         double phiSrc);

// Component nComponent (0 Brad, 1 Bphi, 2 Bz) of the flux density (T) at (r, phi, z), within
// dAccuracy: the field of the magnetisation above (A and B as given) through its charges, M_z on
// the top face, -M_z on the bottom face (with the depth weight there) and -div M in the volume,
// the axial derivative taken at the source radius r' (the kernels above take Rm in its place).
// The radius is integrated in closed form, the height by an adaptive Gauss-Kronrod rule
// (GaussKronrod.h) graded towards the field point, and the turn as the magnetisation's factors
// times geometric parts approximated by Chebyshev series (ChebyshevSpans.h), so that the sharp
// turns of a shape A != B cost no evaluations of the geometric parts. In the material the value
// is mu0 H, the field of the charges, as everywhere else.
double AlZylField(const AlZylGeometry& g, double dRemanence, double dAccuracy, int nComponent,
                  double r, double phi, double z);
// All three components at once into b[0..2], each within dAccuracy (the rules integrate the
// three together).
void AlZylField3(const AlZylGeometry& g, double dRemanence, double dAccuracy, double r, double phi,
                 double z, double b[3]);
