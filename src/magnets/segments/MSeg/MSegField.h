// Field model of ring segments magnetised homogeneously (plain functions, no state).
//
// Each pole (angles F1 < F2) is magnetised with Br/mu0 along its bisector theta = (F1 + F2)/2,
// outward for polarity +1. That leaves magnetic charges on four surfaces only (units Br/mu0):
//   outer wall (radius Ro, F1 <= phi' <= F2):  +cos(phi' - theta)
//   inner wall (radius Ri):                    -cos(phi' - theta)
//   each side face (phi' = F1 and F2, Ri..Ro): -sin((F2 - F1)/2)
// The field is Br/(4 pi) times the Coulomb field of those charges. Every surface is integrated
// over the height in closed form (the upper and lower limit together, in the form that stays
// exact over and under a wall's line, ChargeLineField); what remains, the angle of a wall or the
// radius of a side face, by the adaptive Gauss-Kronrod rule.
//
// Lengths in mm, angles in rad; components radial, tangential, axial at the field point.
#pragma once

#include "magnets/segments/SegmentedRing.h"

// Component nComponent (0 radial, 1 tangential, 2 axial) per unit charge density of the walls
// of a pole magnetised along theta, at the source angle phiSrc: the outer wall's charge line
// minus the inner one's, each times its radius and cos(phiSrc - theta).
double MSegWallSum(const SegmentedRing& ring, int nComponent, double r, double phi, double z,
                   double phiSrc, double theta);
// The same of both side faces of the pole F1 .. F2 at the source radius rSrc, with their charge
// -sin((F2 - F1)/2) (either angle may be moved by a whole turn).
double MSegFaceSum(const SegmentedRing& ring, int nComponent, double r, double phi, double z,
                   double rSrc, double phiStart, double phiEnd);

// Flux density component (T) at (r, phi, z) of the magnet: the sum over its poles with their
// polarities, each pole within dAccuracy (T).
double MSegField(const SegmentedRing& ring, double dAccuracy, int nComponent, double r, double phi,
                 double z);
