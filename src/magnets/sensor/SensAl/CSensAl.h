// CSensAl: magnet type 16, the two-pole axial-lateral sensor magnet ("Sensormagnet two pole
// axial-lateral").
//
// The body of the sensor family (magnets/sensor/SensorBody.h: a solid cylinder with up to four
// coaxial recesses) magnetised about a focal line above its top face (SensAlField.h): the
// magnetisation runs along +y in the middle of the top face and turns axial toward the flanks,
// so the half y > 0 is the first pole. It charges every face and every cylindrical wall with a
// density that varies over the surface; each surface is integrated over both its coordinates.
// The focal line lies half the height above the top face and the band is a third of the
// height wide.
//
// Record, layout, computation jobs, derived results, input flow and pages: the sensor family
// (magnets/sensor/).
#pragma once

#include "magnets/sensor/SensorKernels.h"
#include "magnets/sensor/SensorMagnet.h"

class CSensAl : public SensorMagnet<CSensAl>, public SensorAnnulusMembers {
 public:
  static constexpr int kTypeCode = 16;
  static constexpr const char* kTitle = "SENSORMAGNET AXIAL-LATERAL";
  // Its listings count every row from the header's top line; the screen title moves nothing.
  static constexpr bool kListRowsOnHeaderTop = true;

  CSensAl() = default;
  ~CSensAl() override = default;

  // The model's functions as the type's own (SensAlField.h; the annulus kernels of the family
  // come with SensorAnnulusMembers); the densities and integrands read the body's height.
  double PointKernelR(double r, double phi, double z, double rSrc, double phiSrc,
                      double zSrc) const;
  double PointKernelPhi(double r, double phi, double z, double rSrc, double phiSrc,
                        double zSrc) const;
  double PointKernelZ(double r, double phi, double z, double rSrc, double phiSrc,
                      double zSrc) const;
  double FaceChargeDensity(double rSrc, double phiSrc, double zSrc, double z0, double w) const;
  double WallChargeDensity(double rSrc, double phiSrc, double zSrc, double z0, double w) const;
  double FaceIntegrandR(double r, double phi, double z, double rSrc, double phiSrc, double zSrc,
                        double z0, double w) const;
  double FaceIntegrandPhi(double r, double phi, double z, double rSrc, double phiSrc, double zSrc,
                          double z0, double w) const;
  double FaceIntegrandZ(double r, double phi, double z, double rSrc, double phiSrc, double zSrc,
                        double z0, double w) const;
  double WallIntegrandR(double r, double phi, double z, double rSrc, double phiSrc, double zSrc,
                        double z0, double w) const;
  double WallIntegrandPhi(double r, double phi, double z, double rSrc, double phiSrc, double zSrc,
                          double z0, double w) const;
  double WallIntegrandZ(double r, double phi, double z, double rSrc, double phiSrc, double zSrc,
                        double z0, double w) const;
  // The field as the compute skeleton takes it: component 0 B_R, 1 B_Phi, 2 B_Z in tesla, with
  // the focal line H/2 above the top face and the band H/3 wide.
  ComponentField FieldFunction() const;
  VectorField VectorFieldFunction() const;
};
