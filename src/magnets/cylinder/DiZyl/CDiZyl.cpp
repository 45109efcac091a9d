#include "magnets/cylinder/DiZyl/CDiZyl.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/common/PathComputation.h"
#include "magnets/cylinder/CylinderJobs.h"
#include "magnets/cylinder/CylinderRecord.h"
#include "platform/CArchive.h"

CDiZyl::CDiZyl() { m_nPoles = 2; }

CDiZyl::~CDiZyl() = default;

CMagnet* CDiZyl::CreateObject() { return new CDiZyl; }

double CDiZyl::Kernel(int nComponent, DiZylWall wall, DiZylEnd end, double dR, double dPhi,
                      double dZ, double dPhiSrc) const {
  return DiZylKernel({m_dInnerRadius, m_dOuterRadius, m_dHeight}, nComponent, wall, end, dR, dPhi,
                     dZ, dPhiSrc);
}

// ---- computation ----------------------------------------------------------------------------

ComponentField CDiZyl::FieldFunction() const { return ComponentFieldOf(VectorFieldFunction()); }

VectorField CDiZyl::VectorFieldFunction() const {
  const DiZylGeometry geometry{m_dInnerRadius, m_dOuterRadius, m_dHeight};
  return WithFarFieldZero(RingFarFieldBody(m_dInnerRadius, m_dOuterRadius, m_dHeight, m_dRemanence),
                          DiametricWallsField(DiZylWalls(geometry), m_dRemanence));
}

// ---- hooks of the shared operations ------------------------------------------------------

CircularPathJob CDiZyl::CircularJob(const CQuelix2EDoc& doc) {
  // The field satisfies B1(-phi) = -B1(phi), B2(-phi) = B2(phi), B3(-phi) = -B3(phi): the
  // half turn 0..180 degrees (2N + 1 points) is integrated and the other half mirrored from
  // it (the default mirror signs of the quarter-turn layout).
  return CylinderCircleJob(*this, doc, RadiusGuard::kOneShift);
}

StraightPathJob CDiZyl::StraightJob(const CQuelix2EDoc& doc) {
  return StraightPathJobOf(*this, doc.m_nPathPoints);
}

void CDiZyl::ArchiveFields(CArchive& ar, int nVersion) {
  ArchiveCylinderRecordHead(ar, *this, nVersion, m_dIntegral, m_dMaximum);
  if (!ar.IsStoring()) RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/true);
}

void CDiZyl::RequireRecordLimits(int nPathType) const {
  // A diametrical cylinder always has two poles.
  RequireCylinderLimits(*this, nPathType, cylinder_limits::kDiZylPoles);
}
