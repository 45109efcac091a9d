/*
 * Computes the magnetisation harmonics of a two-dimensional machine from its pole count, filling
 * factor and remanence. The radial and tangential parts are the sum and the difference of the same
 * two sinc factors, scaled by PoleMagnetisation. Amplitude and ratio are built from these parts,
 * and Mu2DMagnetisation returns radial part, amplitude and ratio together.
 */
#include "magnets/Mu2D/Mu2DField.h"

#include <cmath>

namespace {

double Sinc(double x) { return std::sin(x) / x; }

// Br / 1.257e-6 * alpha, the magnetisation of a pole in A/m times its arc fraction.
double PoleMagnetisation(const MachineGeometry& g) {
  return g.dRemanence / 1.257e-6 * g.dFillingFactor;
}

}  // namespace

double Mu2DPoleArcSincUpper(const MachineGeometry& g, int n) {
  const double t = HarmonicPeriods(g, n);
  // The filling factor must not be zero, or Sinc divides zero by zero. With t = 2, four poles and
  // filling factor 0.8 the argument is 1.885 and the result about 0.505.
  return Sinc((t + 1) * g.dFillingFactor * 3.1416 / g.nPoles);
}

double Mu2DPoleArcSincLower(const MachineGeometry& g, int n) {
  const double t = HarmonicPeriods(g, n);
  // At t = 1 the argument below is zero and Sinc would give NaN, so its limit 1 is returned.
  if (static_cast<long>(t) == 1) return 1.0;
  return Sinc((t - 1) * g.dFillingFactor * 3.1416 / g.nPoles);
}

double Mu2DRadialMagnetization(const MachineGeometry& g, int n) {
  const double lower = Mu2DPoleArcSincLower(g, n);
  return (Mu2DPoleArcSincUpper(g, n) + lower) * PoleMagnetisation(g);
}

double Mu2DTangentialMagnetization(const MachineGeometry& g, int n) {
  const double upper = Mu2DPoleArcSincUpper(g, n);
  return (upper - Mu2DPoleArcSincLower(g, n)) * PoleMagnetisation(g);
}

double Mu2DMagnetizationAmplitude(const MachineGeometry& g, int n) {
  const double mt = Mu2DTangentialMagnetization(g, n);
  return Mu2DRadialMagnetization(g, n) + mt * n * g.nPoles * 0.5;
}

double Mu2DMagnetizationRatio(const MachineGeometry& g, int n) {
  const double t = HarmonicPeriods(g, n);
  // If the amplitude equals the radial part, this gives 1.
  if (static_cast<long>(t) == 1)
    return 2 * Mu2DRadialMagnetization(g, 1) / Mu2DMagnetizationAmplitude(g, 1) - 1;
  const double d = static_cast<double>(n) * g.nPoles;
  return Mu2DRadialMagnetization(g, n) * (t - 2 / d) / Mu2DMagnetizationAmplitude(g, n) + 1 / t;
}

MagnetisationHarmonic Mu2DMagnetisation(const MachineGeometry& g, int n) {
  return {Mu2DRadialMagnetization(g, n), Mu2DMagnetizationAmplitude(g, n),
          Mu2DMagnetizationRatio(g, n)};
}
