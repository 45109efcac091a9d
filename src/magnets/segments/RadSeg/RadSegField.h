// Field model of ring segments magnetised radially (plain functions, no state).
//
// Each pole (angles F1 < F2) is magnetised with Br/mu0 along the radius, outward for polarity +1.
// Its field is that of the equivalent sheet currents: azimuthal currents on the top and bottom
// faces and axial currents on the two side faces at F1 and F2; the walls carry none. These are
// the kernels of the radially multipolar cylinder (RadZylField.h), whose sectors are the special
// case of equal poles closing the ring: the face sums integrated over the pole's angles, the
// side faces' sums (upper and lower limit together) over the radius, the start face with the
// opposite sign of the end face.
//
// Lengths in mm, angles in rad; components radial, tangential, axial at the field point.
#pragma once

#include "magnets/segments/SegmentedRing.h"

// Flux density component (T) at (r, phi, z) of the magnet: the sum over its poles with their
// polarities, each pole within dAccuracy (T).
double RadSegField(const SegmentedRing& ring, double dAccuracy, int nComponent, double r,
                   double phi, double z);
