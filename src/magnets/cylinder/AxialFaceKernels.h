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

#include <cmath>

#include "magnets/cylinder/RingGeometry.h"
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

enum class AxZylEdge { kInner, kOuter };  // which radius, Ri or Ro
enum class AxZylFace { kBottom, kTop };   // which end of the height: zeta_bot or zeta_top

// Short names for the kernel definitions of the types (using namespace axial_face_names).
namespace axial_face_names {
inline constexpr AxZylEdge kIn = AxZylEdge::kInner;
inline constexpr AxZylEdge kOut = AxZylEdge::kOuter;
inline constexpr AxZylFace kTop = AxZylFace::kTop;
inline constexpr AxZylFace kBot = AxZylFace::kBottom;
}  // namespace axial_face_names

// The component index of a component field: 0, 1, else 2.
inline int ComponentOf(int nComponent) {
  return nComponent == 0 || nComponent == 1 ? nComponent : 2;
}

// Face kernel of component nComponent (0 B1 radial, 1 B2 tangential, 2 B3 axial) with its sign
// (+ for outer top and inner bottom, - for inner top and outer bottom).
double AxZylFaceKernel(const AxZylGeometry& g, int nComponent, AxZylEdge edge, AxZylFace face,
                       double r, double phi, double z, double phiSrc);
// Wall kernel with its sign (+ for inner bottom and outer top).
double AxZylWallKernel(const AxZylGeometry& g, AxZylEdge edge, AxZylFace face, double r, double phi,
                       double z, double phiSrc);
// Side-wall kernel at source radius rSrc of the wall at angle phiWall, with its sign
// (+ for start bottom and end top); bEnd chooses the end wall's sign.
double AxZylSideKernel(const AxZylGeometry& g, bool bEnd, AxZylFace face, double r, double rSrc,
                       double phi, double phiWall, double z);

// Sum of a component's four face kernels, added outer top, inner top, outer bottom, inner
// bottom. With bFaceRule (a point over a face, see AxialFacePointOf), a point within a relative
// 1e-6 of a face plane (|(|z| - h/2)/(h/2)|) takes that face's two kernels as the mean of their
// values at z -+ h/2 * 1e-6, where they would be singular; the rule depends on z alone. The
// averaged face's four terms (outer at z - delta, outer at z + delta, inner, inner) then come
// first, the other face's two after them. Without it the kernels are taken at z, except those
// of a face whose plane holds z exactly (a point beside the face, where the field is continuous
// but each kernel is singular at the point's own angle): they are the mean of their values
// h/2 * 1e-12 above and below the plane, in the same order.
double AxZylKernelSum(const AxZylGeometry& g, int nComponent, double r, double phi, double z,
                      double phiSrc, bool bFaceRule);
// The same for all three components at once (nOnly < 0; the kernels share their distances), or
// for component nOnly alone (the others 0).
Vec3 AxZylKernelSums(const AxZylGeometry& g, int nOnly, double r, double phi, double z,
                     double phiSrc, bool bFaceRule);

// ---- the face rule at a field point ----------------------------------------------------------

// A point whose height z (in the ring's frame) lies within the face rule's band of a face plane,
// |(|z| - h/2)/(h/2)| < kFaceBand: true, and that plane's height (h/2 or -h/2) in *pPlane.
bool AxZylInFaceBand(const AxZylGeometry& g, double z, double* pPlane);

// How a field point beside rings of one geometry stacked on the axis (the magnet, its
// counter-magnets, its images) meets their face planes. A point within the band of a face plane
// and over that face (overFace(): within the face's radial, for segments also angular, extent)
// lies in the plane, where the field jumps: its value is the mean of the two sides, by the face
// rule, at the plane itself (so that both of the rule's samples lie equally far from it). A point
// beside the face is taken where it is: the field does not jump there.
struct AxialFacePoint {
  double z = 0.0;          // the height to take the field at
  bool bFaceRule = false;  // the face rule applies (pass to AxZylKernelSums)
  // The distance from the plane of the samples that stand for the point in it: the rule's
  // offset, or the small one of a point exactly in the plane beside a face; 0 for neither.
  double dOffset = 0.0;
};
// The offsets of AxialFacePoint: the face rule's, and that of a point exactly in a face plane
// beside the face (see AxZylKernelSums).
double AxZylFaceRuleOffset(const AxZylGeometry& g);
double AxZylInPlaneOffset(const AxZylGeometry& g);
// zCentres[0 .. n): the rings' centres (the magnet's 0 first); overFace() is asked only of a
// point within a band. A point over the magnet's own face in the band but not exactly in its
// plane lies on one side of the face, where the field is that side's and not the mean the rule
// takes: half the face charge's jump, |dRemanence| / 2, off it. Such a point is counted short of
// dAccuracy where that exceeds half of it (CountFaceBandSide), here where the rule is taken, so
// that every field taking the rule counts it.
template <class OverFace>
AxialFacePoint AxialFacePointOf(const AxZylGeometry& g, const double* zCentres, int n, double z,
                                double dRemanence, double dAccuracy, OverFace&& overFace) {
  AxialFacePoint point;
  point.z = z;
  for (int i = 0; i < n; ++i) {
    double plane = 0.0;
    if (!AxZylInFaceBand(g, z - zCentres[i], &plane)) continue;
    if (overFace()) {
      if (i == 0)
        CountFaceBandSide(FaceBandOffPlane(g.dHeight, z - zCentres[0], false),
                          0.5 * std::fabs(dRemanence), dAccuracy);
      point.z = zCentres[i] + plane;
      point.bFaceRule = true;
      point.dOffset = AxZylFaceRuleOffset(g);
      return point;
    }
    if (z - zCentres[i] == plane) point.dOffset = AxZylInPlaneOffset(g);
  }
  return point;
}

// How far a face plane's field taken as the mean at -+dOffset from the plane may lie from the
// mean of its two sides' limits at a point in the plane at the in-plane distance x from an edge
// across which the face charge jumps by dJump (T): the field along the plane of a half-plane of
// charge, (dJump / (4 pi)) ln(1 + (dOffset / x)^2). Infinite at x = 0 (0 without a jump).
double AxialFaceEdgeError(double dOffset, double dJump, double x);
// The in-plane distance from the point (r, phi) to the side line of a face at the angle
// phiLine, from the radius Ri to Ro.
double AxialSideLineDistance(const AxZylGeometry& g, double r, double phi, double phiLine);
// AxialFaceEdgeError summed over the edges of a face plane: the inner (when Ri > 0) and outer
// circles, across which the charge jumps by |dRemanence|, and nLines side lines at the angles
// lineAngle(i), across which it jumps by lineJump(i).
template <class LineAngle, class LineJump>
double AxialFacePlaneError(const AxZylGeometry& g, double dRemanence, double r, double phi,
                           double dOffset, int nLines, LineAngle&& lineAngle, LineJump&& lineJump) {
  double error = AxialFaceEdgeError(dOffset, dRemanence, r - g.dOuterRadius);
  if (g.dInnerRadius > 0.0) error += AxialFaceEdgeError(dOffset, dRemanence, r - g.dInnerRadius);
  for (int i = 0; i < nLines; ++i)
    error +=
        AxialFaceEdgeError(dOffset, lineJump(i), AxialSideLineDistance(g, r, phi, lineAngle(i)));
  return error;
}

// The order of the series of AxZylKernelSumTails: the segments between two plates start their
// tails a few periods from the point, where the third order serves.
inline constexpr int kAxialTailOrder = 3;

// The kernel sums of the ring's copies moved along z by k * dPeriod, k = K, K + 1, ... (upwards
// for nDir +1, downwards for -1): the tail of the images between two plates, by the
// Euler-Maclaurin formula at K (numerics/ImageLattice.h) with the derivatives up to order
// kAxialTailOrder. All three components at once (nOnly < 0; the series share their distances)
// or component nOnly alone (the others 0); *pError each component's error estimate.
Vec3 AxZylKernelSumTails(const AxZylGeometry& g, int nOnly, double r, double phi, double z,
                         double phiSrc, int nDir, double dPeriod, int K, Vec3* pError);
