/*
 * Links the magnet's members to the free functions of its field model. The kernels, densities and
 * integrands only forward their arguments, adding the current height where the model takes it,
 * while VectorFieldFunction forms the field from height, outer radius, remanence and Body().
 * FieldFunction adapts that same field to single components, so both forms rest on one model.
 */
#include "magnets/sensor/SensAl/CSensAl.h"

#include <memory>

#include "magnets/sensor/SensAl/SensAlField.h"
#include "magnets/common/FarField.h"

double CSensAl::PointKernelR(double r, double phi, double z, double rSrc, double phiSrc,
                             double zSrc) const {
  // The leading :: is needed: without it the name finds this member, which would call itself
  // without end.
  return ::PointKernelR(r, phi, z, rSrc, phiSrc, zSrc);
}
double CSensAl::PointKernelPhi(double r, double phi, double z, double rSrc, double phiSrc,
                               double zSrc) const {
  return ::PointKernelPhi(r, phi, z, rSrc, phiSrc, zSrc);
}
double CSensAl::PointKernelZ(double r, double phi, double z, double rSrc, double phiSrc,
                             double zSrc) const {
  return ::PointKernelZ(r, phi, z, rSrc, phiSrc, zSrc);
}
double CSensAl::FaceChargeDensity(double rSrc, double phiSrc, double zSrc, double z0,
                                  double w) const {
  return ::FaceChargeDensity(m_dHeight, rSrc, phiSrc, zSrc, z0, w);
}
double CSensAl::WallChargeDensity(double rSrc, double phiSrc, double zSrc, double z0,
                                  double w) const {
  return ::WallChargeDensity(m_dHeight, rSrc, phiSrc, zSrc, z0, w);
}

// Name must exist both as a member and as a free function that takes the height first.
#define SENSAL_MEMBER_INTEGRAND(Name)                                                           \
  double CSensAl::Name(double r, double phi, double z, double rSrc, double phiSrc, double zSrc, \
                       double z0, double w) const {                                             \
    return ::Name(m_dHeight, r, phi, z, rSrc, phiSrc, zSrc, z0, w);                             \
  }
SENSAL_MEMBER_INTEGRAND(FaceIntegrandR)
SENSAL_MEMBER_INTEGRAND(FaceIntegrandPhi)
SENSAL_MEMBER_INTEGRAND(FaceIntegrandZ)
SENSAL_MEMBER_INTEGRAND(WallIntegrandR)
SENSAL_MEMBER_INTEGRAND(WallIntegrandPhi)
SENSAL_MEMBER_INTEGRAND(WallIntegrandZ)
#undef SENSAL_MEMBER_INTEGRAND

ComponentField CSensAl::FieldFunction() const { return ComponentFieldOf(VectorFieldFunction()); }

VectorField CSensAl::VectorFieldFunction() const {
  // The charged surfaces and their point-charge clouds are formed once for the computation;
  // the field function only reads them.
  const double dRemanence = m_dRemanence, H = m_dHeight;
  // Both follow from the height alone; the surfaces and the evaluation below must get the same
  // pair.
  const double z0 = SensAlFocalDistance(H), w = SensAlBandWidth(H);
  // Copies of the returned function share this one constant object, which lives until the last
  // copy goes.
  auto surfaces = std::make_shared<const SensAlSurfaces>(SensAlSurfacesOf(Body(), z0, w));
  return WithFarFieldZero(
      RingFarFieldBody(0.0, m_dOuterRadius, H, dRemanence),
      [surfaces, dRemanence, z0, w](double r, double phi, double z, double acc, double b[3]) {
        SensAlField3(*surfaces, z0, w, dRemanence, acc, r, phi, z, b);
      });
}
