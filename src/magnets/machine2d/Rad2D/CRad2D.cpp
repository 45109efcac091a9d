#include "magnets/machine2d/Rad2D/CRad2D.h"

#include "magnets/machine2d/Rad2D/Rad2DField.h"

CRad2D::CRad2D() = default;

CRad2D::~CRad2D() = default;

CMagnet* CRad2D::CreateObject() { return new CRad2D; }

PoleShape CRad2D::Poles() const { return {&Rad2DMagnetisation, &Rad2DAsymptote}; }

double CRad2D::RadialMagnetization(int n) const { return Rad2DRadialMagnetization(Geometry(), n); }
double CRad2D::TangentialMagnetization(int n) const {
  return Rad2DTangentialMagnetization(Geometry(), n);
}
double CRad2D::MagnetizationAmplitude(int n) const {
  return Rad2DMagnetizationAmplitude(Geometry(), n);
}
double CRad2D::MagnetizationRatio(int n) const { return Rad2DMagnetizationRatio(Geometry(), n); }
