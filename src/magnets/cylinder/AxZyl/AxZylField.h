// Field model of the axially multipolar cylinder (plain functions, no state): p equal sectors
// of the ring, magnetised along the axis, alternating, with the sector kernels of
// magnets/cylinder/AxialFaceKernels.h.
#pragma once

#include "numerics/GaussKronrod.h"
#include "magnets/cylinder/AxialFaceKernels.h"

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
  int nPoles = 1;                // p: 1 or even
  double dRemanence = 0.0;       // Br, T; its sign is that of pole 1 (magnetised in +z for Br > 0)
  double dMutualDistance = 0.0;  // d, mm: gap between the facing faces
  bool bBearingTop = false;      // counter-magnet in h/2 + d .. 3h/2 + d
  bool bBearingBottom = false;   // counter-magnet in -3h/2 - d .. -h/2 - d
  double dPlateDistance = 0.0;   // dp, mm: from the magnet's face to the plate plane
  bool bPlateTop = false;        // iron above z = h/2 + dp
  bool bPlateBottom = false;     // iron below z = -h/2 - dp
};

// The face rule: a point within a relative 1e-6 of a face plane of the magnet, the
// counter-magnet or the image and within the radii (over a face, where the field jumps) lies in
// that plane; every part below takes it there, the mean of the face's two sides by the rule of
// AxZylKernelSums (AxialFacePointOf), and a point too near the faces' edges for that mean to
// reach dAccuracy is reported short of it. A point beside the faces is taken where it is.

// Component nComponent of the flux density (T) at (r, phi, z) of the magnet alone (pole m has
// the sign (-1)^m on the face kernels), each pole integrated to dAccuracy, with the face rule.
double AxZylMagnetField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                        double phi, double z);
// The counter-magnet's contribution at (r, phi, z): the same pole sum with the opposite signs,
// taken in its own frame (z - d - h above, z + d + h below), with the face rule. 0 without a
// counter-magnet.
double AxZylCounterField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                         double phi, double z);
// The plate's contribution at (r, phi, z): the image's pole sum with the magnet's signs in its
// own frame (z - 2dp - h above, z + 2dp + h below). 0 without a plate.
double AxZylImageField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                       double phi, double z);
// Magnet plus counter-magnet plus the plate's image.
double AxZylField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r, double phi,
                  double z);
// The same for the three components at once (each to dAccuracy), into b.
void AxZylField3(const AxZylArrangement& a, double dAccuracy, double r, double phi, double z,
                 double b[3]);

// ---- force --------------------------------------------------------------------------------

// Axial flux density (T) at (r, phi, zf) of a ring at the origin whose pole m carries the sign
// (-1)^m on the current kernels (pole 1 magnetised in -z for Br > 0): the wall currents
// integrated over each pole's angles, the side-wall currents over the radius, each by the
// Gauss-Kronrod rule to dAccuracy.
double AxZylCurrentBz(const AxZylGeometry& g, int nPoles, double dRemanence, double dAccuracy,
                      double r, double phi, double zf);
// The same at the heights zf1 and zf2 at once (components 0 and 1; 2 is 0), each to dAccuracy.
Vec3 AxZylCurrentBz2(const AxZylGeometry& g, int nPoles, double dRemanence, double dAccuracy,
                     double r, double phi, double zf1, double zf2);

// The cells of the force: nDivR radial and nDivPhi angular divisions of pole 1's sector
// (one angular cell of the whole ring for p = 1). With an even p the pattern is symmetric about
// the pole's centre line, where the other ring's axial field is the same on both sides: the
// angular divisions of one half are computed, each standing for itself and its mirror image
// (the middle one of an odd nDivPhi for itself alone).
struct AxZylForceCells {
  int nDivR = 0;
  int nDivPhi = 0;
  bool bMirrored = false;
  int Columns() const { return bMirrored ? (nDivPhi + 1) / 2 : nDivPhi; }
  long Count() const { return static_cast<long>(nDivR) * Columns(); }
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
