/*
 * Computes the field of the diametrically magnetised body from its charged cylindrical walls
 * alone. SensorMantles turns the body into walls, and the wall code yields all three components
 * together; the single-component forms pick one from that result. The last method replaces the
 * Fourier results for one-pole cylindrical records.
 */
#include "magnets/sensor/SensDi/CSensDi.h"

#include <numbers>

#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/cylinder/DiametricWalls.h"
#include "magnets/sensor/SensorKernels.h"

double SensDiField(const SensorBody& body, double dRemanence, double dAccuracy, int nComponent,
                   double r, double phi, double z) {
  double b[3];
  DiametricWallField(DiametricWallProfile(SensorMantles(body), dRemanence, dAccuracy, r, z), phi,
                     b);
  // An index outside 0 to 2 is clamped, so -1 reads b[0] and 5 reads b[2].
  return b[nComponent < 0 ? 0 : (nComponent > 2 ? 2 : nComponent)];
}

double CSensDi::MantleKernelBr(double a, double z1, double z2, int s, double r, double phi,
                               double z, double phiSrc) {
  // The leading :: is needed: without it the name would find this member and recurse endlessly.
  return ::MantleKernelBr(a, z1, z2, s, r, phi, z, phiSrc);
}

double CSensDi::MantleKernelBphi(double a, double z1, double z2, int s, double r, double phi,
                                 double z, double phiSrc) {
  return ::MantleKernelBphi(a, z1, z2, s, r, phi, z, phiSrc);
}

double CSensDi::MantleKernelBz(double a, double z1, double z2, int s, double r, double phi,
                               double z, double phiSrc) {
  return ::MantleKernelBz(a, z1, z2, s, r, phi, z, phiSrc);
}

ComponentField CSensDi::FieldFunction() const { return ComponentFieldOf(VectorFieldFunction()); }

VectorField CSensDi::VectorFieldFunction() const {
  // The far-field body is the full cylinder, with the recesses ignored; the walls are formed once
  // here, not per point.
  return WithFarFieldZero(RingFarFieldBody(0.0, m_dOuterRadius, m_dHeight, m_dRemanence),
                          DiametricWallsField(SensorMantles(Body()), m_dRemanence));
}

void CSensDi::EvaluateOwnResults(bool bCircular) {
  if (!bCircular || m_nPoles != 1 || m_nResultCsys != 1) return;
  const long n = static_cast<long>(m_nPoints);
  // The series must be filled before the distortions, which read it in pairs: c = 3 takes entries
  // 6 and 7.
  EvaluateCircularFourier(m_aResults, 4 * n + 1, 2 * n + 1, 4.0 * std::numbers::pi, 0.5,
                          m_aFourier);
  for (int c = 0; c < 4; ++c)
    m_dDistortion[c] = HarmonicDistortion(m_aFourier[2 * c], m_aFourier[2 * c + 1]);
}
