// CSensDi: magnet type 14, the diametrical sensor magnet ("Sensormagnet diametrical").
//
// A solid cylinder of outer radius R and height H (-H/2 <= z <= H/2 about the z axis) with up
// to four coaxial recesses (magnets/sensor/SensorBody.h), magnetised uniformly along +y (along
// -y for a negative remanence). The magnetisation charges only the cylindrical walls: Br sin
// phi' on a wall facing away from the axis (the mantle, the steps' inner walls), -Br sin phi'
// on one facing the axis (the bores' walls). Each wall's height integral is closed (the mantle
// kernels of SensorKernels.h), so a field value is one integral over the source angle: the
// walls' single azimuthal harmonic (magnets/cylinder/DiametricWalls.h), whose half-turn
// integrals are complete elliptic integrals in closed form, one profile for the three
// components, shared by the points of a circle.
//
// Record, layout, computation jobs, derived results, input flow and pages: the sensor family
// (magnets/sensor/).
#pragma once

#include "magnets/sensor/SensorMagnet.h"

class CSensDi : public SensorMagnet<CSensDi> {
 public:
  static constexpr int kTypeCode = 14;
  static constexpr const char* kTitle = "SENSORMAGNET DIAMETRICAL";
  // The straight path's transform of Bphi is labelled in T*deg.
  static constexpr bool kSpectrumBphiInDegrees = true;
  // The circle's "Omega:" value stands a sixth of the graph width right of its label.
  static constexpr bool kOmegaAtSixthOfWidth = true;

  CSensDi() = default;
  ~CSensDi() override = default;

  // The mantle kernels (SensorKernels.h) as the type's own.
  static double MantleKernelBr(double a, double z1, double z2, int s, double r, double phi,
                               double z, double phiSrc);
  static double MantleKernelBphi(double a, double z1, double z2, int s, double r, double phi,
                                 double z, double phiSrc);
  static double MantleKernelBz(double a, double z1, double z2, int s, double r, double phi,
                               double z, double phiSrc);

  // The field as the compute skeleton takes it: component 0 B_R, 1 B_Phi, 2 B_Z in tesla;
  // the three at once.
  ComponentField FieldFunction() const;
  VectorField VectorFieldFunction() const;

  // One pole in cylindrical results (a record of an older file): the circle's series runs over
  // two pole pitches, a period of 4 pi with half orders, where the family keeps only the
  // constant term.
  void EvaluateOwnResults(bool bCircular);
};

// Component nComponent (0 B_R, 1 B_Phi, 2 B_Z) in tesla at (r mm, phi rad, z mm) of the body
// `body` with remanence dRemanence (T), the source-angle integral to dAccuracy (T).
double SensDiField(const SensorBody& body, double dRemanence, double dAccuracy, int nComponent,
                   double r, double phi, double z);
