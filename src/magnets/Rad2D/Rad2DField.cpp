/*
 * Computes the magnetisation harmonics of a machine with purely radial magnetisation. The
 * tangential part is zero, so the amplitude equals the radial part.
 */
#include "magnets/Rad2D/Rad2DField.h"

#include <cmath>

double Rad2DRadialMagnetization(const MachineGeometry& g, int n) {
  // Neither n nor the filling factor may be zero, since c is a divisor. For n = 1 and filling
  // factor 1, c is 1.5708 and the result 1.273 times dRemanence / 1.257e-6.
  const double c = n * 3.141593 * 0.5 * g.dFillingFactor;
  return std::sin(c) * (2 * g.dRemanence / 1.257e-6 * g.dFillingFactor) / c;
}

double Rad2DTangentialMagnetization(const MachineGeometry&, int) { return 0.0; }

double Rad2DMagnetizationAmplitude(const MachineGeometry& g, int n) {
  const double mt = Rad2DTangentialMagnetization(g, n);
  return Rad2DRadialMagnetization(g, n) + mt * n * g.nPoles * 0.5;
}

double Rad2DMagnetizationRatio(const MachineGeometry& g, int n) { return g.nPoles * (n * 0.5); }

MagnetisationHarmonic Rad2DMagnetisation(const MachineGeometry& g, int n) {
  return {Rad2DRadialMagnetization(g, n), Rad2DMagnetizationAmplitude(g, n),
          Rad2DMagnetizationRatio(g, n)};
}
