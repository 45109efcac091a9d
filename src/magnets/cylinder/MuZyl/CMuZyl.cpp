#include "magnets/cylinder/MuZyl/CMuZyl.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnet/MathConstants.h"
#include "magnet/PointLayout.h"
#include "magnets/cylinder/MuZyl/MuZylField.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/common/PathComputation.h"
#include "magnets/cylinder/CylinderRecord.h"
#include "platform/CArchive.h"

CMuZyl::CMuZyl() = default;

CMuZyl::~CMuZyl() = default;

// ---- kernels ------------------------------------------------------------------------------

#define MUZYL_FORWARD(name)                                                                 \
  double CMuZyl::name(double dR, double dPhi, double dZ, double dPhiSrc, double dPhiCentre) \
      const {                                                                               \
    return MuZyl##name({m_dInnerRadius, m_dOuterRadius, m_dHeight}, dR, dPhi, dZ, dPhiSrc,  \
                       dPhiCentre);                                                         \
  }
MUZYL_FORWARD(RadialInnerTop)
MUZYL_FORWARD(RadialInnerBottom)
MUZYL_FORWARD(RadialOuterTop)
MUZYL_FORWARD(RadialOuterBottom)
MUZYL_FORWARD(TangentialInnerTop)
MUZYL_FORWARD(TangentialInnerBottom)
MUZYL_FORWARD(TangentialOuterTop)
MUZYL_FORWARD(TangentialOuterBottom)
MUZYL_FORWARD(AxialInnerTop)
MUZYL_FORWARD(AxialInnerBottom)
MUZYL_FORWARD(AxialOuterTop)
MUZYL_FORWARD(AxialOuterBottom)
#undef MUZYL_FORWARD

// ---- computation ----------------------------------------------------------------------------

ComponentField CMuZyl::FieldFunction() const {
  const MuZylGeometry geometry{m_dInnerRadius, m_dOuterRadius, m_dHeight};
  const int nPoles = m_nPoles;
  const double dRemanence = m_dRemanence;
  return WithFarFieldZero(RingFarFieldBody(m_dInnerRadius, m_dOuterRadius, m_dHeight, dRemanence),
                          [=](int c, double r, double phi, double z, double accuracy) {
                            return MuZylField(geometry, nPoles, dRemanence, accuracy, c, r, phi, z);
                          });
}

// ---- hooks of the shared operations ------------------------------------------------------

CircularPathJob CMuZyl::CircularJob(const CQuelix2EDoc& doc) {
  CircularPathJob job = CylinderMagnet::CircularJob(doc);
  job.bGuarded[2] = false;
  return job;
}

PoleBoundaries CMuZyl::Boundaries() const {
  return {.nCount = m_nPoles, .dPitch = 2.0 * kPi / m_nPoles};
}

void CMuZyl::ArchiveFields(CArchive& ar, int nVersion) {
  ArchiveCylinderRecordHead(ar, *this, nVersion, m_dIntegral, m_dMaximum);
  if (!ar.IsStoring()) RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/true);
}

void CMuZyl::RequireRecordLimits(int nPathType) const {
  RequireCylinderLimits(*this, nPathType, cylinder_limits::kMuZylPoles);
}
