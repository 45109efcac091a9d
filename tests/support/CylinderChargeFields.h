// Reference fields of the cylinder types' magnetic charges, by the graded Coulomb quadrature of
// ChargeQuadrature.h (no kernel of the types is used): each returns the flux density in T, in
// the cylindrical components (radial, tangential, axial) at the field point (r mm, phi rad, z mm).
#pragma once

#include <initializer_list>

#include "magnets/cylinder/AxZyl/AxZylField.h"
#include "magnets/cylinder/DiZyl/DiZylField.h"
#include "magnets/cylinder/Halbach/HalbachField.h"
#include "magnets/cylinder/MuZyl/MuZylField.h"
#include "magnets/cylinder/RadZyl/RadZylField.h"
#include "magnets/segments/SegmentedRing.h"
#include "support/ChargeQuadrature.h"

// Diametrical cylinder magnetised along +y: +sin phi' on the outer wall, -sin phi' on the inner.
graded::Vec3 DiZylChargeField(const DiZylGeometry& g, double br, double r, double phi, double z);
// Circumferentially multipolar: pole k (sign +1, -1, ... from the first) carries
// sk cos(phi' - phic) on the outer wall and its negative on the inner one.
graded::Vec3 MuZylChargeField(const MuZylGeometry& g, int p, double br, double r, double phi,
                              double z);
// Axially multipolar ring centred at zc whose pole 1 is magnetised along dir1 (+1 up): the
// charges +-Br of its pole faces.
graded::Vec3 AxZylChargeField(const AxZylGeometry& g, int p, double br, double zc, double dir1,
                              double r, double phi, double z);
// Radially multipolar: sector k (sign +1 for the first) +sk on the outer wall, -sk on the inner
// one and -sk / r' in the volume.
graded::Vec3 RadZylChargeField(const RadZylMagnet& m, double r, double phi, double z);
// Halbach cylinder without segments: C = cos(q (phi' - pi/p)) on the outer wall, -C on the
// inner one, -(q + 1) C / r' in the volume.
graded::Vec3 HalbachContinuousChargeField(const HalbachGeometry& g, double r, double phi, double z);
// Halbach cylinder of segments: cos(theta_k - phi') on the outer wall piece, its negative on the
// inner one, sin(theta_k - phi_b) on the end face and its negative on the start face.
graded::Vec3 HalbachSegmentChargeField(const HalbachGeometry& g, double r, double phi, double z);
// A segmented ring of the given poles: start and end angle in degrees, polarity +1 or -1.
struct TestSegmentPole {
  double dStartDeg, dEndDeg;
  int nPolarity;
};
SegmentedRing SegmentRing(double Ri, double Ro, double h, double br,
                          std::initializer_list<TestSegmentPole> poles);
// Ring segments magnetised along each pole's bisector theta (sign s_k of the pole's polarity):
// s_k cos(phi' - theta) on the outer wall piece, its negative on the inner one, and
// -s_k sin((F2 - F1)/2) on both side faces.
graded::Vec3 MSegChargeField(const SegmentedRing& ring, double r, double phi, double z);
// Ring segments magnetised radially: +s_k on the outer wall piece, -s_k on the inner one and
// -s_k / r' in the volume.
graded::Vec3 RadSegChargeField(const SegmentedRing& ring, double r, double phi, double z);
