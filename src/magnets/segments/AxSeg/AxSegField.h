// Field model of the axially magnetised ring segments (plain functions, no state).
//
// Each pole of the ring (Ri .. Ro, -h/2 <= z <= h/2) is magnetised along the axis, toward +z
// for polarity +1 (with Br > 0). Its field is that of the magnetic charges on its two end
// faces: the sector kernels of magnets/cylinder/AxialFaceKernels.h (closed form over the
// radius) integrated over the pole's own angular range. The sum over the poles is
//     B = -(Br / (4 pi)) * sum_k polarity_k * integral over [start_k, end_k] of kernel sum.
// A point within a relative 1e-6 of a face plane of the ring or an image and over a pole's face
// (within the radii and the pole's angles, where the field jumps) lies in that plane: its value
// is the mean of the face's two sides by the face-plane rule (AxialFacePointOf), reported short
// of the accuracy where it lies too near the faces' edges for that mean to reach it. A point
// beside the faces (in a gap between poles, or beyond the radii) is taken where it is.
//
// The soft magnetic plate is an ideal soft-iron half-space (permeability taken as infinite)
// beyond the plane at the plate distance dp from the ring's face. Outside the iron its field is
// that of the ring's image in the plate plane: the face charges mirrored with the opposite
// sign, which is the same ring with the same pole table shifted by h + 2 dp toward the plate.
// The tangential field vanishes on the plate plane and the normal field doubles. The straight
// path may have a plate on both sides: the images then repeat between the plates as between
// facing mirrors, the ring moved by j (h + 2 dp), j != 0 (numerics/ImageLattice.h).
//
// The attracting force between ring and plate is the force of the image's field on the ring's
// face charges Br/mu0: cell by cell over each pole's faces (nDivR x nDivPhi cells per pole),
// the image's axial field at the upper face minus that at the lower, by the image's equivalent
// surface currents (the wall and side-face current kernels of AxialFaceKernels.h). Positive
// when it attracts. Both plates pull the ring equally: their net force is 0.
#pragma once

#include <vector>

#include "numerics/GaussKronrod.h"
#include "magnets/cylinder/AxialFaceKernels.h"
#include "magnets/segments/SegmentPoles.h"

// The ring, its poles and its plate.
struct AxSegArrangement {
  AxZylGeometry geometry;
  SegmentPoles poles;
  double dRemanence = 0.0;      // Br, T
  double dPlateDistance = 0.0;  // dp, mm: from the ring's face to the plate plane
  bool bPlateTop = false;       // iron above z = h/2 + dp
  bool bPlateBottom = false;    // iron below z = -h/2 - dp
};

// Component nComponent (0 Br, 1 Bphi, 2 Bz) of the flux density (T) at (r, phi, z) of the
// ring alone, each pole integrated to dAccuracy.
double AxSegMagnetField(const AxSegArrangement& a, double dAccuracy, int nComponent, double r,
                        double phi, double z);
// The plates' images at (r, phi, z); 0 without a plate.
double AxSegImageField(const AxSegArrangement& a, double dAccuracy, int nComponent, double r,
                       double phi, double z);
// Ring plus images: one component of AxSegField3.
double AxSegField(const AxSegArrangement& a, double dAccuracy, int nComponent, double r, double phi,
                  double z);
// All three components of ring plus images at once into b[0..2], each to dAccuracy: they share
// the kernels' distances, the images' tail start and their angular series.
void AxSegField3(const AxSegArrangement& a, double dAccuracy, double r, double phi, double z,
                 double b[3]);

// Axial flux density (T) at (r, phi) on the heights zf1 and zf2 (into [0] and [1]) of the ring
// at the origin from its equivalent surface currents (valid outside the poles): the walls'
// currents integrated over the angle, the side faces' over the radius in closed form.
Vec3 AxSegCurrentBz2(const AxSegArrangement& a, double dAccuracy, double r, double phi, double zf1,
                     double zf2);

// The force cells: nDivR radial and nDivPhi angular divisions of each pole 1 .. p.
struct AxSegForceCells {
  int nPoles = 0;
  int nDivR = 0;
  int nDivPhi = 0;
  long Count() const { return static_cast<long>(nPoles) * nDivR * nDivPhi; }
};
// Contribution (N) of cell nCell (pole by pole, radial index first) to the attracting force;
// 0 without a plate.
double AxSegForceCell(const AxSegArrangement& a, double dAccuracy, const AxSegForceCells& cells,
                      long nCell);
// The image field the cells need, prepared once for all of them: on each radius of the cells the
// image's axial field on both face heights as a series in the angle, whose primitive gives every
// pole's part in closed form; a radius whose series does not settle within the accuracy (a
// plate very close to the ring) leaves its cells to AxSegForceCell.
class AxSegForcePlan {
 public:
  AxSegForcePlan(const AxSegArrangement& a, double dAccuracy, const AxSegForceCells& cells);
  // The same as AxSegForceCell.
  double Cell(long nCell) const;

 private:
  struct Ring {
    bool bSeries = false;
    double dSlope[2] = {0.0, 0.0};  // a0 / 2 for the upper [0] and the lower [1] face
    std::vector<double> aSine[2];   // the coefficients of sin(n t), n >= 1, of the primitive
    // The image's field on the radius over all poles: constant, cos(n phi), sin(n phi).
    double dConstant[2] = {0.0, 0.0};
    std::vector<double> aCos[2], aSin[2];
  };
  AxSegArrangement m_a;
  double m_dAccuracy;
  AxSegForceCells m_cells;
  std::vector<Ring> m_rings;
};
// The whole attracting force (N).
double AxSegForce(const AxSegArrangement& a, double dAccuracy, int nDivR, int nDivPhi);
