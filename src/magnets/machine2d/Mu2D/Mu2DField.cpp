#include "magnets/machine2d/Mu2D/Mu2DField.h"

#include <cmath>
#include <numbers>

#include "magnet/MathConstants.h"

namespace {

double Sinc(double x) { return std::sin(x) / x; }

// Br / mu0 * alpha (mu0 rounded), the magnetisation of a pole in A/m times its arc fraction.
double PoleMagnetisation(const MachineGeometry& g) {
  return g.dRemanence / kVacuumPermeabilityRounded * g.dFillingFactor;
}

}  // namespace

double Mu2DPoleArcSincUpper(const MachineGeometry& g, int n) {
  const double t = HarmonicPeriods(g, n);
  return Sinc((t + 1) * g.dFillingFactor * kPi / g.nPoles);
}

double Mu2DPoleArcSincLower(const MachineGeometry& g, int n) {
  const double t = HarmonicPeriods(g, n);
  if (static_cast<long>(t) == 1) return 1.0;
  return Sinc((t - 1) * g.dFillingFactor * kPi / g.nPoles);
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
  if (static_cast<long>(t) == 1)
    return 2 * Mu2DRadialMagnetization(g, 1) / Mu2DMagnetizationAmplitude(g, 1) - 1;
  const double d = static_cast<double>(n) * g.nPoles;
  return Mu2DRadialMagnetization(g, n) * (t - 2 / d) / Mu2DMagnetizationAmplitude(g, n) + 1 / t;
}

MagnetisationHarmonic Mu2DMagnetisation(const MachineGeometry& g, int n) {
  MagnetisationHarmonic m;
  m.dRadial = Mu2DRadialMagnetization(g, n);
  m.dAmplitude = Mu2DMagnetizationAmplitude(g, n);
  m.dRatio = Mu2DMagnetizationRatio(g, n);
  // A M from the forms of A without their division by M.
  const double t = HarmonicPeriods(g, n);
  if (static_cast<long>(t) == 1) {
    m.dRatioAmplitude = 2 * Mu2DRadialMagnetization(g, 1) - Mu2DMagnetizationAmplitude(g, 1);
  } else {
    const double d = static_cast<double>(n) * g.nPoles;
    m.dRatioAmplitude = m.dRadial * (t - 2 / d) + m.dAmplitude / t;
  }
  return m;
}

HarmonicAsymptote Mu2DAsymptote(const MachineGeometry& g, bool bInnerRotor) {
  // Inner rotor: K -> 2 Br alpha S-(n) t / ((mur + 1)(t + 1)); outer rotor: S+(n) t / (t - 1)
  // in place of S-(n) t / (t + 1). With the half pole arc beta = alpha pi / p both are
  // 2 Br p / (pi (mur + 1)) sin(t beta -+ beta) t / (t^2 - 1), and t / (t^2 - 1) is the sum of
  // the odd powers of 1/t.
  HarmonicAsymptote a;
  const double beta = g.dFillingFactor * kPi / g.nPoles;
  a.dAngle = beta;
  a.dScale = 2 * g.dRemanence * g.nPoles / (kPi * (g.dPermeability + 1));
  for (int k = 0; k < kAsymptoteOrders; k += 2) {
    a.s[k] = std::cos(beta);
    a.c[k] = bInnerRotor ? -std::sin(beta) : std::sin(beta);
  }
  return a;
}
