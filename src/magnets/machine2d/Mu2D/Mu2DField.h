// Magnetisation harmonics of the machine with poles magnetised in parallel, each along its own
// centre line (type 6). Over a pole of arc fraction alpha the magnetisation Br/mu0 has the
// radial part cos(phi - phic) and the tangential part -sin(phi - phic); their harmonics of t
// periods are sums and differences of the two pole-arc factors S+ and S-.
#pragma once

#include "magnets/machine2d/MachineField.h"

// S+(n) = sin(x)/x with x = ((t + 1) alpha pi) / p.
double Mu2DPoleArcSincUpper(const MachineGeometry& g, int n);
// S-(n) = sin(x)/x with x = ((t - 1) alpha pi) / p; 1 when t truncates to 1 (its limit).
double Mu2DPoleArcSincLower(const MachineGeometry& g, int n);
// Mr(n) = (S+ + S-) Br / 1.257e-6 alpha, A/m.
double Mu2DRadialMagnetization(const MachineGeometry& g, int n);
// Mt(n) = (S+ - S-) Br / 1.257e-6 alpha, A/m.
double Mu2DTangentialMagnetization(const MachineGeometry& g, int n);
// M(n) = Mr(n) + Mt(n) n p / 2, A/m.
double Mu2DMagnetizationAmplitude(const MachineGeometry& g, int n);
// A(n): 2 Mr(1)/M(1) - 1 when t truncates to 1, else Mr (t - 2/(n p)) / M + 1/t.
double Mu2DMagnetizationRatio(const MachineGeometry& g, int n);
// The three together, as the amplitude coefficient takes them.
MagnetisationHarmonic Mu2DMagnetisation(const MachineGeometry& g, int n);
// K(n) for large n (MachineField.h).
HarmonicAsymptote Mu2DAsymptote(const MachineGeometry& g, bool bInnerRotor);
