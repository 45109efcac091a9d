// CRad2D: magnet type 7, the radially multipolar two-dimensional machine: every pole magnetised
// along the radius. Everything but the magnetisation harmonics of its poles and the range of its
// measuring radius is the machine family's (magnets/machine2d/CMachine2D.h).
#pragma once

#include "magnets/machine2d/CMachine2D.h"
#include "magnets/machine2d/MachineLimits.h"

class CRad2D : public CMachine2D {
 public:
  static constexpr int kTypeCode = 7;

  CRad2D();
  ~CRad2D() override;
  static CMagnet* CreateObject();

  int TypeCode() const override { return kTypeCode; }
  PoleShape Poles() const override;
  const char* Title() const override { return "2D MACHINE RADIALLY MULTIPOLAR"; }
  ValueRange MeasRadiusRange() const override { return machine_limits::kRad2DMeasRadius; }

  // The magnetisation harmonics of the poles (Rad2DField.h), A/m, and the ratio term.
  double RadialMagnetization(int n) const;
  double TangentialMagnetization(int n) const;
  double MagnetizationAmplitude(int n) const;
  double MagnetizationRatio(int n) const;
};
