// CMu2D: magnet type 6, the circumferentially multipolar two-dimensional machine: every pole
// magnetised in parallel along its own centre line. Everything but the magnetisation harmonics of
// its poles and the range of its measuring radius is the machine family's
// (magnets/machine2d/CMachine2D.h).
#pragma once

#include "magnets/machine2d/CMachine2D.h"
#include "magnets/machine2d/MachineLimits.h"

class CMu2D : public CMachine2D {
 public:
  static constexpr int kTypeCode = 6;

  CMu2D();
  ~CMu2D() override;
  static CMagnet* CreateObject();

  int TypeCode() const override { return kTypeCode; }
  PoleShape Poles() const override;
  const char* Title() const override { return "2D MACHINE CIRCUMFERENTIALLY MULTIPOLAR"; }
  ValueRange MeasRadiusRange() const override { return machine_limits::kMu2DMeasRadius; }

  // The magnetisation harmonics of the poles (Mu2DField.h), A/m, and the ratio term.
  double PoleArcSincUpper(int n) const;
  double PoleArcSincLower(int n) const;
  double RadialMagnetization(int n) const;
  double TangentialMagnetization(int n) const;
  double MagnetizationAmplitude(int n) const;
  double MagnetizationRatio(int n) const;
};
