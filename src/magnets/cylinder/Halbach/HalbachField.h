// The field model of the Halbach cylinder: a ring (Ri, Ro, height h, -h/2 <= z <= h/2) cut into
// equal angular segments, each magnetised uniformly in the cross-section plane. The direction of
// segment k (centre angle phi_c) is theta = phi_c + q (phi_c - pi/p), q = p/2, so the
// magnetisation points outwards at the centre of the first pole and turns q + 1 times as fast
// as the angle (the inward-field pattern).
//
// A uniformly magnetised segment carries charge on its two wall pieces and its two radial side
// faces only. The kernels below are the field integrands of those faces integrated in closed
// form over the source height, evaluated at one end z' of it; the field sums their differences
// between +h/2 and -h/2 integrated over the source angle (walls) or radius (side faces).
//
// Without segments the direction turns continuously, theta(phi') = phi' + q (phi' - pi/p): the
// charges are C = cos(q (phi' - pi/p)) on the outer wall, -C on the inner wall and the volume
// charge -(q + 1) C / r' in the ring. The volume charge is integrated in closed form over the
// height and the radius, so that this field too is one integral over the source angle; with
// t = r' - r cos(phi - phi'), w = sqrt(t^2 + r^2 sin^2 + u^2) and u = z - z' at an end z',
// the radius primitives per unit charge and dphi' are
//   Br:   s atan(u t / (r s w)) - c/2 ln((w - u)/(w + u))      (s, c of phi - phi')
//   Bphi: s/2 ln((w - u)/(w + u)) + c atan(u t / (r s w))
//   Bz:   -asinh(t / sqrt(r^2 s^2 + u^2))
// taken between the ends of the height as the wall kernels are.
#pragma once

#include <cstdint>

struct HalbachGeometry {
  double dInnerRadius = 0.0;      // Ri, mm
  double dOuterRadius = 0.0;      // Ro, mm
  double dHeight = 0.0;           // h, mm
  std::int32_t nPoles = 0;        // p
  double dSegmentsPerPole = 0.0;  // s, segments of one pole
  double dRemanence = 0.0;        // Br, T
  bool bContinuous = false;       // magnetised without segments (s is not read)
};

// Direction (rad) of the magnetisation of the segment centred at dPhiCentre.
double HalbachSegmentDirection(std::int32_t nPoles, double dPhiCentre);

// The six kernels at the field point (r, phi, z), the source point (r', phi', z') and the
// centre angle of the source segment. nComponent 0 Br, 1 Bphi, 2 Bz.
double HalbachWallKernel(int nComponent, std::int32_t nPoles, double r, double phi, double z,
                         double rs, double phis, double zs, double phiCentre);
double HalbachSideKernel(int nComponent, std::int32_t nPoles, double r, double phi, double z,
                         double rs, double phis, double zs, double phiCentre);

// Number of segments summed: trunc(p*s + 1) - 1.
long HalbachSegmentCount(const HalbachGeometry& g);
// Segment k (from 1) spans (k - 1) delta .. k delta, delta = 2 pi / (p s) (rad); the segments
// close the ring when n delta is a whole turn (n = HalbachSegmentCount), where the start of the
// first and the end of the last are one plane.
double HalbachSegmentWidth(const HalbachGeometry& g);
bool HalbachSegmentsClose(const HalbachGeometry& g);

// Component nComponent (0 Br, 1 Bphi, 2 Bz) in tesla at (r mm, phi rad, z mm) of the segment
// model, each segment's wall and side-face integral converged to dAccuracy tesla.
double HalbachSegmentField(const HalbachGeometry& g, double dAccuracy, int nComponent, double r,
                           double phi, double z);

// The same of the continuously magnetised ring: wall and volume charges, one integral over the
// source angle cut at the point's angle, converged to dAccuracy tesla.
double HalbachContinuousField(const HalbachGeometry& g, double dAccuracy, int nComponent, double r,
                              double phi, double z);

// The field of the magnet as entered: continuous or segmented.
double HalbachField(const HalbachGeometry& g, double dAccuracy, int nComponent, double r,
                    double phi, double z);
