/*
 * Connects the radially multipolar ring to the shared magnet operations. FieldMagnet packs the
 * members into the field model's input, and FieldFunction wraps RadZylField around that copy for
 * the compute code. Boundaries describes the angles where poles meet, while ArchiveFields and
 * RequireRecordLimits handle the file record and its limits. The kernel methods only forward to
 * the shared radial kernels; FieldFunction does not go through them.
 */
#include "magnets/cylinder/RadZyl/CRadZyl.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnet/MathConstants.h"
#include "magnet/PointLayout.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/cylinder/CylinderRecord.h"
#include "platform/CArchive.h"

CRadZyl::CRadZyl() = default;

CRadZyl::~CRadZyl() = default;

// ---- kernels ------------------------------------------------------------------------------

#define RADZYL_FACE(name, component, outer, upper)                                                \
  double CRadZyl::name(double r, double phi, double z, double s) const {                          \
    return RadialFaceKernel({m_dInnerRadius, m_dOuterRadius, m_dHeight}, component, outer, upper, \
                            r, phi, z, s);                                                        \
  }
// The two flags repeat the name, first outer or inner, then upper or lower. A mismatch would still
// compile and return another face's term.
RADZYL_FACE(FaceB1OuterUpper, 0, true, true)
RADZYL_FACE(FaceB1InnerUpper, 0, false, true)
RADZYL_FACE(FaceB1OuterLower, 0, true, false)
RADZYL_FACE(FaceB1InnerLower, 0, false, false)
RADZYL_FACE(FaceB2OuterUpper, 1, true, true)
RADZYL_FACE(FaceB2InnerUpper, 1, false, true)
RADZYL_FACE(FaceB2OuterLower, 1, true, false)
RADZYL_FACE(FaceB2InnerLower, 1, false, false)
#undef RADZYL_FACE

#define RADZYL_PLANE(name, component, end, upper)                                                \
  double CRadZyl::name(double r, double phi, double z, double rs, double s) const {              \
    return RadialPlaneKernel({m_dInnerRadius, m_dOuterRadius, m_dHeight}, component, end, upper, \
                             r, phi, z, rs, s);                                                  \
  }
RADZYL_PLANE(PlaneB1StartUpper, 0, false, true)
RADZYL_PLANE(PlaneB1StartLower, 0, false, false)
RADZYL_PLANE(PlaneB1EndUpper, 0, true, true)
RADZYL_PLANE(PlaneB1EndLower, 0, true, false)
RADZYL_PLANE(PlaneB2StartUpper, 1, false, true)
RADZYL_PLANE(PlaneB2StartLower, 1, false, false)
RADZYL_PLANE(PlaneB2EndUpper, 1, true, true)
RADZYL_PLANE(PlaneB2EndLower, 1, true, false)
#undef RADZYL_PLANE

double CRadZyl::FaceB3Log(double r, double phi, double z, double s, double zs) const {
  return RadialFaceB3Log({m_dInnerRadius, m_dOuterRadius, m_dHeight}, r, phi, z, s, zs);
}

double CRadZyl::FaceB3Ratio(double r, double phi, double z, double rs, double s, double zs) const {
  // Unlike FaceB3Log this passes no ring dimensions, so the caller supplies the source radius rs
  // and height zs itself.
  return RadialFaceB3Ratio(r, phi, z, rs, s, zs);
}

double CRadZyl::PlaneB1RadialPrimitive(double r, double phi, double z, double rs, double s,
                                       double zs) const {
  return RadialPlanePrimitive(0, r, phi, z, rs, s, zs);
}

double CRadZyl::PlaneB2RadialPrimitive(double r, double phi, double z, double rs, double s,
                                       double zs) const {
  return RadialPlanePrimitive(1, r, phi, z, rs, s, zs);
}

// ---- computation ----------------------------------------------------------------------------

RadZylMagnet CRadZyl::FieldMagnet() const {
  return {{m_dInnerRadius, m_dOuterRadius, m_dHeight}, m_nPoles, m_dRemanence};
}

ComponentField CRadZyl::FieldFunction() const {
  // The function returned below captures this local copy by value, so later changes to the magnet
  // do not reach it. The reference g points into the local and must not be captured, as it would
  // dangle after the return.
  const RadZylMagnet magnet = FieldMagnet();
  const RadialRingGeometry& g = magnet.geometry;
  return WithFarFieldZero(
      RingFarFieldBody(g.dInnerRadius, g.dOuterRadius, g.dHeight, magnet.dRemanence),
      [magnet](int c, double r, double phi, double z, double accuracy) {
        return RadZylField(magnet, accuracy, c, r, phi, z);
      });
}

PoleBoundaries CRadZyl::Boundaries() const {
  // A single pole has no neighbour to meet, and the test also keeps a count of 0, the value of a
  // new magnet, out of the division.
  if (m_nPoles < 2) return {};
  // The spacing is one pole pitch in radians, for example pi / 2 with four poles.
  return {m_nPoles, 2.0 * kPi / m_nPoles, /*bSheet=*/true, /*bMean=*/true};
}

// ---- hooks of the shared operations ------------------------------------------------------

void CRadZyl::ArchiveFields(CArchive& ar, int nVersion) {
  ArchiveCylinderRecordHead(ar, *this, nVersion, m_dIntegral, m_dMaximum);
  // The counts hold file data only once the record head has been read, so this check must follow
  // it, and it is skipped when storing. Evenness is not demanded because one pole is a valid
  // count.
  if (!ar.IsStoring()) RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/false);
}

// Sets only the height and circular-path limits that belong to this type; other members of the
// ring limits keep their defaults.
void CRadZyl::RequireRecordLimits(int nPathType) const {
  CylinderRingLimits ring;
  ring.height = cylinder_limits::kRadZylCircleHeight;
  ring.circle = cylinder_limits::kRadZylCircle;
  RequireCylinderLimits(*this, nPathType, cylinder_limits::kRadZylPoles, ring);
}
