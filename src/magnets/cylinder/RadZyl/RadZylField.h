// Field model of the radially multipolar cylinder (plain functions, no state).
//
// A ring of p equal sectors of pitch P = 2 pi/p; sector k (k = 1 .. p) spans k-1 .. k pitches
// and is magnetised radially with the sign s_k = +1 (odd k, outwards for Br > 0) or -1 (even k):
// the kernels of RadialCurrents.h summed over the sectors.
#pragma once

#include "magnets/cylinder/RadialCurrents.h"

// The magnet as the field reads it.
struct RadZylMagnet {
  RadialRingGeometry geometry;
  int nPoles = 1;           // p: 1 or even
  double dRemanence = 0.0;  // Br, T; sector 1 magnetised outwards for Br > 0
};

// Component nComponent (0 B1 radial, 1 B2 tangential, 2 B3 axial) of the flux density (T) at
// (r, phi, z): every sector's face integral over its angles and every sector plane's integral
// over the radius, each refined to dAccuracy. Inside the body this is the flux density B,
// magnetisation included.
double RadZylField(const RadZylMagnet& m, double dAccuracy, int nComponent, double r, double phi,
                   double z);
