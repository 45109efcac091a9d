/*
 * Ties the shared machine code to this pole type's harmonic functions, passing the current
 * Geometry() on each call and caching no result here.
 */
#include "magnets/machine2d/Mu2D/CMu2D.h"

#include "magnets/machine2d/Mu2D/Mu2DField.h"

CMu2D::CMu2D() = default;

CMu2D::~CMu2D() = default;

CMagnet* CMu2D::CreateObject() { return new CMu2D; }

// Hands over the functions themselves, not results; both take the geometry as an argument.
PoleShape CMu2D::Poles() const { return {&Mu2DMagnetisation, &Mu2DAsymptote}; }

double CMu2D::PoleArcSincUpper(int n) const { return Mu2DPoleArcSincUpper(Geometry(), n); }
// Exactly 1 where HarmonicPeriods truncates to 1, since sin(x) / x would become 0 / 0.
double CMu2D::PoleArcSincLower(int n) const { return Mu2DPoleArcSincLower(Geometry(), n); }
double CMu2D::RadialMagnetization(int n) const { return Mu2DRadialMagnetization(Geometry(), n); }
double CMu2D::TangentialMagnetization(int n) const {
  return Mu2DTangentialMagnetization(Geometry(), n);
}
double CMu2D::MagnetizationAmplitude(int n) const {
  return Mu2DMagnetizationAmplitude(Geometry(), n);
}
double CMu2D::MagnetizationRatio(int n) const { return Mu2DMagnetizationRatio(Geometry(), n); }
