// Field points far from the magnet.
//
// Far away the field of any magnet falls as the inverse cube of the distance or faster, while
// the kernels' squared distances overflow (a measuring height of 1e200 mm gives inf - inf = NaN)
// and the integrals would run to their bound on rounding noise. A point is far when a bound on
// the field of every possible magnetisation of the body lies below the requested accuracy:
// each volume element dV is a dipole of moment at most Br dV/mu0, whose flux density at the
// distance d is at most 2 Br dV / (4 pi d^3). Its field there is 0 to within the accuracy.
#pragma once

#include "magnets/common/PathComputation.h"

// How far a body reaches and how strong it can be.
struct FarFieldBody {
  double dRadius = 0.0;  // mm: a sphere about the origin that holds every magnet of it
  double dMoment = 0.0;  // T mm^3: the remanence's magnitude times the magnets' volume
};

// The bound is taken this many times larger, to cover magnetisations whose magnitude a model
// lets exceed the remanence (distortion factors); it moves the far limit out by its cube root.
inline constexpr double kFarFieldMargin = 100.0;

// A ring (radii Ri .. Ro, height h, centred on the origin) of remanence Br, with nMagnets equal
// rings in all whose furthest face is dReach (mm) from the mid-plane.
FarFieldBody RingFarFieldBody(double dInnerRadius, double dOuterRadius, double dHeight,
                              double dRemanence, int nMagnets = 1, double dReach = -1.0);

// True when the field at (r, z) is below dAccuracy for every magnetisation of the body (false
// for NaN input: such a point is not judged here).
bool FarFromBody(const FarFieldBody& body, double r, double z, double dAccuracy);

// The field that answers exactly 0 at points far from the body and field elsewhere.
ComponentField WithFarFieldZero(const FarFieldBody& body, ComponentField field);
// The same for the three components at once.
VectorField WithFarFieldZero(const FarFieldBody& body, VectorField field);
// The same for a place field (the point's distance from the axis is that of its place).
PlaceField WithFarFieldZero(const FarFieldBody& body, PlaceField field);
