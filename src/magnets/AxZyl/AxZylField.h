// Field model of the axially multipolar cylinder (plain functions, no state).
//
// A ring (radii Ri .. Ro, height h, -h/2 <= z <= h/2) of p equal sectors, each magnetised
// along the axis, alternating. A sector's field is that of the magnetic charges on its two pole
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
// with dF1/dR = -(r - Rc) R/W^3, dF2/dR = -R^2 s/W^3, dF3/dR = -zeta R/W^3. A component's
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

// The ring the kernels read (mm).
struct AxZylGeometry {
  double dInnerRadius = 0.0;  // Ri
  double dOuterRadius = 0.0;  // Ro
  double dHeight = 0.0;       // h
};

enum class AxZylEdge { kInner, kOuter };   // which radius, Ri or Ro
enum class AxZylFace { kBottom, kTop };    // which end of the height: zeta_bot or zeta_top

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

// The magnet with its optional counter-magnet or soft magnetic plate. The counter-magnet is an
// equal ring on the same axis beyond the gap d above (bTop) or below the magnet, with the pole
// signs reversed, so that like poles face each other. The plate is an ideal soft-iron half-space
// beyond the plane at the plate distance dp from the magnet's face: its field outside the iron
// is that of the magnet's image in the plate plane, the face charges mirrored with the opposite
// sign, which is an equal ring beyond the gap 2 dp with the magnet's own pole signs (unlike
// poles face each other, the two attract). The field normal to the plate doubles there, the
// tangential field vanishes.
//
//        image      3h/2 + 2dp  +-----+        (bPlateTop)
//                    h/2 + 2dp  +-----+
//        plate plane  h/2 + dp  ~~~~~~~~~~~~
//        magnet            h/2  +-----+
//                         -h/2  +-----+
struct AxZylArrangement {
  AxZylGeometry geometry;
  int nPoles = 1;             // p: 1 or even
  double dRemanence = 0.0;    // Br, T; its sign is that of pole 1 (magnetised in +z for Br > 0)
  double dMutualDistance = 0.0;  // d, mm: gap between the facing faces
  bool bBearingTop = false;   // counter-magnet in h/2 + d .. 3h/2 + d
  bool bBearingBottom = false;  // counter-magnet in -3h/2 - d .. -h/2 - d
  double dPlateDistance = 0.0;  // dp, mm: from the magnet's face to the plate plane
  bool bPlateTop = false;     // iron above z = h/2 + dp
  bool bPlateBottom = false;  // iron below z = -h/2 - dp
};

// Component nComponent of the flux density (T) at (r, phi, z) of the magnet alone (pole m has
// the sign (-1)^m on the face kernels), each pole integrated to dAccuracy, with the face rule.
double AxZylMagnetField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                        double phi, double z);
// The counter-magnet's contribution at (r, phi, z): the same pole sum with the opposite signs,
// taken in its own frame (z - d - h above, z + d + h below), with the face rule for points in
// the plane of one of its faces. 0 without a counter-magnet.
double AxZylCounterField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                         double phi, double z);
// The plate's contribution at (r, phi, z): the image's pole sum with the magnet's signs in its
// own frame (z - 2dp - h above, z + 2dp + h below). 0 without a plate.
double AxZylImageField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                       double phi, double z);
// Magnet plus counter-magnet plus the plate's image.
double AxZylField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                  double phi, double z);

// ---- force --------------------------------------------------------------------------------

// Axial flux density (T) at (r, phi, zf) of a ring at the origin whose pole m carries the sign
// (-1)^m on the current kernels (pole 1 magnetised in -z for Br > 0): the wall currents
// integrated over each pole's angles, the side-wall currents over the radius, each by the
// Gauss-Kronrod rule to dAccuracy.
double AxZylCurrentBz(const AxZylGeometry& g, int nPoles, double dRemanence, double dAccuracy,
                      double r, double phi, double zf);

// The cells of the force: nDivR radial and nDivPhi angular divisions of pole 1's sector
// (one angular cell of the whole ring for p = 1).
struct AxZylForceCells {
  int nDivR = 0;
  int nDivPhi = 0;
  long Count() const { return static_cast<long>(nDivR) * nDivPhi; }
};
AxZylForceCells AxZylForceCellsFor(int nPoles, int nDivR, int nDivPhi);

// Contribution (N) of cell nCell (row-major, radial index first) to the axial force on the
// magnet: the face charge Br/mu0 of the magnet's first pole on the cell, times the axial field
// of the other ring (the counter-magnet, or the plate's image) on the magnet's upper face minus
// that on its lower face, times p. 0 with neither. The top ring wins when both flags are set;
// the counter-magnet wins over a plate.
double AxZylForceCell(const AxZylArrangement& a, double dAccuracy, const AxZylForceCells& cells,
                      long nCell);

// The whole force (N), the z component of the force on the magnet: a counter-magnet repels
// (positive below, negative above), a plate attracts (positive above, negative below).
double AxZylForce(const AxZylArrangement& a, double dAccuracy, int nDivR, int nDivPhi);
