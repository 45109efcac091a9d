/*
 * Connects the laterally multipolar cylinder to its field model, its file record and its limits.
 * The kernel members and the field functions all take their magnet from FieldMagnet, so a change
 * to the distortion or the axis factors reaches them alike. The kernels build that magnet anew on
 * each call, while VectorFieldFunction builds it once and hands out a function that keeps it.
 * Loading checks the pole and point counts before it reads the distortion.
 */
#include "magnets/cylinder/LaZyl/CLaZyl.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/common/MagnetisationShape.h"
#include "magnets/cylinder/CylinderRecord.h"
#include "platform/CArchive.h"

CLaZyl::CLaZyl() = default;

CLaZyl::~CLaZyl() = default;

// ---- kernels ------------------------------------------------------------------------------

#define LAZYL_WALL(name, component, outer, upper, norm)                                 \
  double CLaZyl::name(double r, double phi, double z, double s) const {                 \
    return LaZylWallKernel(FieldMagnet(), component, outer, upper, norm, r, phi, z, s); \
  }
// One use defines eight members: inner or outer wall, lower or upper end, plain or Norm.
// LAZYL_WALLS(Radial, 0), for instance, makes WallRadialInnerLower call LaZylWallKernel with
// component 0 and three false flags. The name and the number are passed separately, so they must
// be kept in step by hand.
#define LAZYL_WALLS(comp, c)                                    \
  LAZYL_WALL(Wall##comp##InnerLower, c, false, false, false)    \
  LAZYL_WALL(Wall##comp##InnerUpper, c, false, true, false)     \
  LAZYL_WALL(Wall##comp##OuterLower, c, true, false, false)     \
  LAZYL_WALL(Wall##comp##OuterUpper, c, true, true, false)      \
  LAZYL_WALL(NormWall##comp##InnerLower, c, false, false, true) \
  LAZYL_WALL(NormWall##comp##InnerUpper, c, false, true, true)  \
  LAZYL_WALL(NormWall##comp##OuterLower, c, true, false, true)  \
  LAZYL_WALL(NormWall##comp##OuterUpper, c, true, true, true)
LAZYL_WALLS(Radial, 0)
LAZYL_WALLS(Tangential, 1)
LAZYL_WALLS(Axial, 2)
#undef LAZYL_WALLS
#undef LAZYL_WALL

#define LAZYL_VOLUME(name, component, upper)                                         \
  double CLaZyl::name(double r, double phi, double z, double rs, double s) const {   \
    return LaZylDistVolumeKernel(FieldMagnet(), component, upper, r, phi, z, rs, s); \
  }
LAZYL_VOLUME(DistVolumeRadialUpper, 0, true)
LAZYL_VOLUME(DistVolumeRadialLower, 0, false)
LAZYL_VOLUME(DistVolumeTangentialUpper, 1, true)
LAZYL_VOLUME(DistVolumeTangentialLower, 1, false)
LAZYL_VOLUME(DistVolumeAxialUpper, 2, true)
LAZYL_VOLUME(DistVolumeAxialLower, 2, false)
#undef LAZYL_VOLUME

double CLaZyl::VolumeRadialPlane(double r, double phi, double, double rs, double s) const {
  // The height argument is left unnamed because the plane factors do not depend on it; it stays in
  // the signature so that these members are called like the other volume kernels.
  return LaZylVolumePlane(FieldMagnet(), 0, r, phi, rs, s);
}

double CLaZyl::VolumeTangentialPlane(double r, double phi, double, double rs, double s) const {
  return LaZylVolumePlane(FieldMagnet(), 1, r, phi, rs, s);
}

// Selector 2 means the charge density here, not the axial component it stands for in the wall and
// DistVolume kernels.
double CLaZyl::VolumeChargeDensity(double r, double phi, double, double rs, double s) const {
  return LaZylVolumePlane(FieldMagnet(), 2, r, phi, rs, s);
}

// The flag picks the factor: false for the transverse components, true for the axial one in
// HeightFactorAxial.
double CLaZyl::HeightFactorTransverse(double r, double phi, double z, double rs, double s) const {
  return LaZylHeightFactor(FieldMagnet(), false, r, phi, z, rs, s);
}

double CLaZyl::HeightFactorAxial(double r, double phi, double z, double rs, double s) const {
  return LaZylHeightFactor(FieldMagnet(), true, r, phi, z, rs, s);
}

// ---- computation ----------------------------------------------------------------------------

LaZylMagnet CLaZyl::FieldMagnet() const {
  // The deformation stretches the radial part of the magnetisation as its preview draws it.
  // clang-format off
  return {m_dInnerRadius, m_dOuterRadius, m_dHeight, m_nPoles,
          m_dAxisA * MagnetisationShapeFactor(m_dDistortion), m_dAxisB, m_dRemanence};
  // clang-format on
}

// Derived from the vector function, so that single components and whole vectors come from the same
// evaluation.
ComponentField CLaZyl::FieldFunction() const { return ComponentFieldOf(VectorFieldFunction()); }

VectorField CLaZyl::VectorFieldFunction() const {
  // Captured by value below: the returned function reads no member of this object, so later
  // changes to the magnet do not affect it and it may outlive the object.
  const LaZylMagnet magnet = FieldMagnet();
  return WithFarFieldZero(
      RingFarFieldBody(magnet.dInnerRadius, magnet.dOuterRadius, magnet.dHeight, magnet.dRemanence),
      [magnet](double r, double phi, double z, double accuracy, double b[3]) {
        LaZylField3(magnet, accuracy, r, phi, z, b);
      });
}

// ---- hooks of the shared operations ------------------------------------------------------

void CLaZyl::ArchiveFields(CArchive& ar, int nVersion) {
  // The head comes first in both directions, and the distortion follows it directly; storing and
  // loading must keep this order or the record is misread.
  ArchiveCylinderRecordHead(ar, *this, nVersion, m_dIntegral, m_dMaximum);
  if (ar.IsStoring()) {
    ar << m_dDistortion;
    return;
  }
  // An even number of poles; anything else cannot describe the layout the mirror rule fills.
  RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/true);
  // Only the newest format holds the distortion.
  if (nVersion == 33) ar >> m_dDistortion;
}

// The distortion is a member of this class and not of the shared cylinder base, so it gets its own
// range check.
void CLaZyl::RequireRecordLimits(int nPathType) const {
  RequireCylinderLimits(*this, nPathType, cylinder_limits::kLaZylPoles);
  RequireWithin(m_dDistortion, input_limits::kDeformation);
}
