// Magnetisation harmonics of the machine with radially magnetised poles (type 7): a pole of
// arc fraction alpha carries Br/mu0 along the radius, so every harmonic is radial and the
// ratio term is t.
#pragma once

#include "magnets/machine2d/MachineField.h"

// Mr(n) = sin(c) (2 Br / 1.257e-6 alpha) / c with c = ((n pi) 0.5) alpha, A/m.
double Rad2DRadialMagnetization(const MachineGeometry& g, int n);
// Mt(n) = 0: the magnetisation has no tangential part.
double Rad2DTangentialMagnetization(const MachineGeometry& g, int n);
// M(n) = Mr(n) + Mt(n) n p / 2 = Mr(n).
double Rad2DMagnetizationAmplitude(const MachineGeometry& g, int n);
// A(n) = p (n 0.5) = t, for every n.
double Rad2DMagnetizationRatio(const MachineGeometry& g, int n);
// The three together, as the amplitude coefficient takes them.
MagnetisationHarmonic Rad2DMagnetisation(const MachineGeometry& g, int n);
// K(n) for large n (MachineField.h).
HarmonicAsymptote Rad2DAsymptote(const MachineGeometry& g, bool bInnerRotor);
