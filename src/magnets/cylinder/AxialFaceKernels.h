// The closed-form kernels of an axially magnetised ring sector (plain functions, no state),
// shared by the axially multipolar cylinder (equal sectors) and the axially magnetised ring
// segments (poles of their own ranges).
//
// A sector of the ring (radii Ri .. Ro, height h, -h/2 <= z <= h/2) magnetised along the
// axis. Its field is that of the magnetic charges on its two pole
// faces (field components) or, equivalently outside the magnet, of the surface currents on its
// walls (the axial field the force needs).
//
//          z
//          |  h/2  +-------+-------+      top face charges   (zeta_top = z - h/2)
//          |       | Ri    |    Ro |
//          +-------|-------|-------|--> r
//          | -h/2  +-------+-------+      bottom face charges (zeta_bot = z + h/2)
//
// Field point (r, phi, z), source angle phi'; Delta = phi - phi', c = cos Delta, s = sin Delta,
// D(R) = r^2 + R^2 - 2 r R c, W(R, zeta) = sqrt(D(R) + zeta^2). The face kernels are the
// closed-form integrals over the source radius of the Coulomb field of a face charge line:
//   F1 (radial)     = c ln(2W + 2R - 2rc) + (r - cR)/W + r c ((r - cR)/W - c) / (W + R - rc)
//   F2 (tangential) = R s/W - s ln(2W + 2R - 2rc) + c (r R s/W + r s) / (W + R - rc)
//   F3 (axial)      = zeta/W + r c zeta / (W (W + R - rc))
// with dF1/dR = -(r - Rc) R/W^3, dF2/dR = -R^2 s/W^3, dF3/dR = -zeta R/W^3 (FaceLinePrimitive
// of RingGeometry.h, which forms W + R - rc without cancellation under a point just above or
// below a face). A component's
// kernel sum +F(Ro, top) - F(Ri, top) - F(Ro, bot) + F(Ri, bot), times Br/(4 pi) and
// integrated over the sector's angles, is the field of the sector magnetised in -z direction.
//
// The current model: G(R, zeta) = R (r c - R) zeta / (D W) is the axial field of the azimuthal
// wall current on radius R integrated over the height; S(zeta) = r s zeta / (D(r') W(r', zeta))
// (Delta = phi - phi_b) that of the radial current on the plane side wall at angle phi_b.
// Wall sum  +G(Ri, bot) - G(Ri, top) - G(Ro, bot) + G(Ro, top)  over the angles plus the side
// sums  +S(bot) - S(top) at the start wall, -S(bot) + S(top) at the end wall  over the radius,
// times Br/(4 pi), is the axial field of the sector magnetised in +z direction.
//
// Lengths in mm, angles in rad. A kernel is singular where the point meets a source edge
// (W = 0, W + R - rc = 0 or D = 0); the callers keep away from those points.
#pragma once

#include "numerics/GaussKronrod.h"

// Helpers the kernels are built from, for callers that sum them in their own order.
namespace axial_kernels {
struct Angles {
  double c;  // cos(phi - phi')
  double s;  // sin(phi - phi')
};
Angles AnglesOf(double phi, double phiSrc);
// G: axial field of the azimuthal current on the wall of radius R, integrated over the height.
double WallTerm(double R, double zeta, double r, const Angles& a);
// S: axial field of the radial current on a plane side wall at source radius rSrc.
double SideTerm(double rSrc, double zeta, double r, const Angles& a);
}  // namespace axial_kernels

// The ring the kernels read (mm).
struct AxZylGeometry {
  double dInnerRadius = 0.0;  // Ri
  double dOuterRadius = 0.0;  // Ro
  double dHeight = 0.0;       // h
};

enum class AxZylEdge { kInner, kOuter };   // which radius, Ri or Ro
enum class AxZylFace { kBottom, kTop };    // which end of the height: zeta_bot or zeta_top

// Short names for the kernel definitions of the types (using namespace axial_face_names).
namespace axial_face_names {
inline constexpr AxZylEdge kIn = AxZylEdge::kInner;
inline constexpr AxZylEdge kOut = AxZylEdge::kOuter;
inline constexpr AxZylFace kTop = AxZylFace::kTop;
inline constexpr AxZylFace kBot = AxZylFace::kBottom;
}  // namespace axial_face_names

// Face kernel of component nComponent (0 B1 radial, 1 B2 tangential, 2 B3 axial) with its sign
// (+ for outer top and inner bottom, - for inner top and outer bottom).
double AxZylFaceKernel(const AxZylGeometry& g, int nComponent, AxZylEdge edge, AxZylFace face,
                       double r, double phi, double z, double phiSrc);
// Wall kernel with its sign (+ for inner bottom and outer top).
double AxZylWallKernel(const AxZylGeometry& g, AxZylEdge edge, AxZylFace face, double r,
                       double phi, double z, double phiSrc);
// Side-wall kernel at source radius rSrc of the wall at angle phiWall, with its sign
// (+ for start bottom and end top); bEnd chooses the end wall's sign.
double AxZylSideKernel(const AxZylGeometry& g, bool bEnd, AxZylFace face, double r,
                       double rSrc, double phi, double phiWall, double z);

// Sum of a component's four face kernels, added outer top, inner top, outer bottom, inner
// bottom. With bFaceRule, a point within a relative 1e-6 of a face plane (|(|z| - h/2)/(h/2)|)
// takes that face's two kernels as the mean of their values at z -+ h/2 * 1e-6, where they
// would be singular; the rule depends on z alone. The averaged face's four terms (outer at
// z - delta, outer at z + delta, inner, inner) then come first, the other face's two after them.
double AxZylKernelSum(const AxZylGeometry& g, int nComponent, double r, double phi, double z,
                      double phiSrc, bool bFaceRule);
// The same for all three components at once (nOnly < 0; the kernels share their distances), or
// for component nOnly alone (the others 0).
Triple AxZylKernelSums(const AxZylGeometry& g, int nOnly, double r, double phi, double z,
                       double phiSrc, bool bFaceRule);

// The kernel sums of the ring's copies moved along z by k * dPeriod, k = K, K + 1, ... (upwards
// for nDir +1, downwards for -1): the tail of the images between two plates, by the
// Euler-Maclaurin formula at K (numerics/ImageLattice.h) with the derivatives up to order
// nOrder (3, 5 or 9: the further K lies from the point, the fewer it needs). All three
// components at once (nOnly < 0; the series share their distances) or component nOnly alone
// (the others 0); *pError each component's error estimate.
Triple AxZylKernelSumTails(const AxZylGeometry& g, int nOnly, double r, double phi, double z,
                           double phiSrc, int nDir, double dPeriod, int K, Triple* pError,
                           int nOrder = 9);
