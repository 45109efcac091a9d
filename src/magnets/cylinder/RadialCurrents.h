// Kernels of a ring (radii Ri .. Ro, height h, -h/2 <= z <= h/2) cut into sectors magnetised
// radially (plain functions, no state): the radially multipolar cylinder and the radially
// magnetised ring segments. The field is that of the equivalent sheet currents: an azimuthal
// current on each end face and an axial current on each side plane of a sector (the mantles
// carry none, the magnetisation is normal to them).
//
// Field point (r, phi, z), source angle phi'; c = cos(phi - phi'), s = sin(phi - phi'),
// u+ = z - h/2, u- = z + h/2, R(w, u) = sqrt(r^2 + w^2 - 2 r w c + u^2).
//
//   Faces, radius integrated in closed form (family "face"):
//     Gc(w, u) = u c (w r c - r^2 - u^2) / ((u^2 + r^2 s^2) R),   Gs the same with s for c;
//     B1 kernel sum = -Gc(Ro,u+) + Gc(Ri,u+) + Gc(Ro,u-) - Gc(Ri,u-), B2 with Gs and the
//     opposite signs; a face whose plane holds the point (|u|/(h/2) <= 1e-6) gives 0.
//     Axial: Ratio(w, z') = -w / R(w, z - z'), Log(z') = ln(R(Ro) + Ro - rc) - ln(R(Ri) + Ri - rc);
//     B3 kernel sum = -[Ratio(Ro,+h/2) - Ratio(Ri,+h/2) + Log(+h/2)] + [the same at -h/2].
//   Sector planes, height integrated in closed form (family "plane"), g(u) = 1/(R (R + u)):
//     end plane   B1: -r' s g(u+) + r' s g(u-),   B2: (r - r'c) g(u+) - (r - r'c) g(u-);
//     start plane the negatives.
//   Planes, radius integrated in closed form instead (primitives over r' at one height z'):
//     P1 = -(R s + s r') / (R (R - c r + r')),  P2 = -(R c - r + c r') / (R (R - c r + r')).
//
// The flux density of a sector of sign s_k adds s_k Br/(4 pi) times the face sums integrated over
// the sector's angles and the plane sums integrated over Ri .. Ro. Lengths in mm, angles in rad.
#pragma once

// The ring the kernels read (mm).
struct RadialRingGeometry {
  double dInnerRadius = 0.0;  // Ri
  double dOuterRadius = 0.0;  // Ro
  double dHeight = 0.0;       // h
};

// Face kernel of B1 (nComponent 0) or B2 (1) at the outer (bOuter) or inner radius of the
// upper (bUpper) or lower face, with its sign; 0 for a point in that face's plane.
double RadialFaceKernel(const RadialRingGeometry& g, int nComponent, bool bOuter, bool bUpper,
                        double r, double phi, double z, double phiSrc);
// Logarithmic part of the axial face field at the face height zSrc, both radii.
double RadialFaceB3Log(const RadialRingGeometry& g, double r, double phi, double z, double phiSrc,
                       double zSrc);
// Algebraic part of the axial face field at one radius rSrc.
double RadialFaceB3Ratio(double r, double phi, double z, double rSrc, double phiSrc, double zSrc);
// Plane kernel of B1 (0) or B2 (1) on the end (bEnd) or start plane of a sector at angle
// phiSrc, source radius rSrc, upper (bUpper) or lower end term, with its sign.
double RadialPlaneKernel(const RadialRingGeometry& g, int nComponent, bool bEnd, bool bUpper,
                         double r, double phi, double z, double rSrc, double phiSrc);
// Primitives over the source radius of a plane's B1 (0) or B2 (1) at one height zSrc.
double RadialPlanePrimitive(int nComponent, double r, double phi, double z, double rSrc,
                            double phiSrc, double zSrc);

// The face kernels of component nComponent (0, 1, 2) summed at the field point (r, phi, z), as
// the sectors' angle integrals take them: operator()(phiSrc), taken at the node moved by a tiny
// angle where a kernel is singular right on it (a point in the plane of a face on the node's
// azimuth), where the sum's limit is.
//
// A point in the band of a face plane and off the plane (FaceBandOffPlane) takes that face's
// radial and tangential kernels as 0, the field in the plane, where its side's field differs by
// up to: over the face or within the band's width of its edges, half the jump of the face
// current's field, |Br| / 2; beside it, the field along the plane of the face's edges seen from
// the point's height u off it, (|Br| / (2 pi)) (atan(|u| / |r - Ro|) + atan(|u| / |r - Ri|))
// (the angles of a segment's face taken as the whole turn). Making the sums at such a point
// counts it short of dAccuracy where that exceeds half of it (components 0 and 1 only: the axial
// field takes no rule), so that every field taking the faces' rule counts it.
class RadialFaceSums {
 public:
  RadialFaceSums(const RadialRingGeometry& g, double dRemanence, double dAccuracy, int nComponent,
                 double r, double phi, double z);
  double operator()(double phiSrc) const;

 private:
  RadialRingGeometry m_g;
  int m_nComponent;
  double m_r, m_phi, m_z;
};

// The end-plane kernels of component 0 or 1 summed at (rSrc, phiSrc).
double RadialEndPlaneSum(const RadialRingGeometry& g, int nComponent, double r, double phi,
                         double z, double rSrc, double phiSrc);
// The same where a kernel is singular right on the source node: taken at the node moved by a
// tiny angle, where the sum's limit is.
double RadialEndPlaneSumOffNode(const RadialRingGeometry& g, int nComponent, double r, double phi,
                                double z, double rSrc, double phiSrc);
