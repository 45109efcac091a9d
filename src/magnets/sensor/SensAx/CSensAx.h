// CSensAx: magnet type 15, the two-pole axial sensor magnet ("Sensormagnet two pole axial").
//
// A solid cylinder of outer radius R and height H (-H/2 <= z <= H/2 about the z axis) with up
// to four coaxial recesses (magnets/sensor/SensorBody.h), split by the x-z plane into two poles
// magnetised along the axis in opposite senses: for a positive remanence the half y > 0 along
// +z, the half y < 0 along -z. The magnetisation charges only the flat faces (+-Br on a face
// whose normal points along +-z, the sign reversed on the second pole); each face is an annulus
// whose radial integral is closed (the annulus kernels of SensorKernels.h), so a field value is
// one integral over the source angle per pole.
//
// Record, layout, computation jobs, derived results, input flow and pages: the sensor family
// (magnets/sensor/).
#pragma once

#include "magnets/sensor/SensorKernels.h"
#include "magnets/sensor/SensorMagnet.h"

class CSensAx : public SensorMagnet<CSensAx>, public SensorAnnulusMembers {
 public:
  static constexpr int kTypeCode = 15;
  static constexpr const char* kTitle = "SENSORMAGNET AXIAL";

  CSensAx() = default;
  ~CSensAx() override = default;

  // The field as the compute skeleton takes it: component 0 B_R, 1 B_Phi, 2 B_Z in tesla.
  ComponentField FieldFunction() const;
};

// Component nComponent (0 B_R, 1 B_Phi, 2 B_Z) in tesla at (r mm, phi rad, z mm) of the body
// `body` with remanence dRemanence (T), each pole's source-angle integral to dAccuracy (T).
double SensAxField(const SensorBody& body, double dRemanence, double dAccuracy, int nComponent,
                   double r, double phi, double z);
