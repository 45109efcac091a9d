/*
 * Joins the diametrical cylinder's dimensions to the field code and the record code. A computation
 * asks for a field function, made from the charged walls and wrapped by the far-field rule;
 * loading and saving go through the shared cylinder head, with the checks of counts and limits
 * applied to what was read.
 */
#include "magnets/cylinder/DiZyl/CDiZyl.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/common/PathComputation.h"
#include "magnets/cylinder/CylinderRecord.h"
#include "platform/CArchive.h"

CDiZyl::CDiZyl() { m_nPoles = 2; }

CDiZyl::~CDiZyl() = default;

double CDiZyl::Kernel(int nComponent, DiZylWall wall, DiZylEnd end, double dR, double dPhi,
                      double dZ, double dPhiSrc) const {
  return DiZylKernel({m_dInnerRadius, m_dOuterRadius, m_dHeight}, nComponent, wall, end, dR, dPhi,
                     dZ, dPhiSrc);
}

// ---- computation ----------------------------------------------------------------------------

ComponentField CDiZyl::FieldFunction() const { return ComponentFieldOf(VectorFieldFunction()); }

// The walls are worked out from the dimensions held at this call, so a changed radius or height
// needs a new function. A solid cylinder passes one wall, a hollow one two.
VectorField CDiZyl::VectorFieldFunction() const {
  const DiZylGeometry geometry{m_dInnerRadius, m_dOuterRadius, m_dHeight};
  return WithFarFieldZero(RingFarFieldBody(m_dInnerRadius, m_dOuterRadius, m_dHeight, m_dRemanence),
                          DiametricWallsField(DiZylWalls(geometry), m_dRemanence));
}

// ---- hooks of the shared operations ------------------------------------------------------

void CDiZyl::ArchiveFields(CArchive& ar, int nVersion) {
  // Within this head only format 23 fills the integrals and maxima passed along.
  ArchiveCylinderRecordHead(ar, *this, nVersion, m_dIntegral, m_dMaximum);
  if (!ar.IsStoring()) RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/true);
}

void CDiZyl::RequireRecordLimits(int nPathType) const {
  // A diametrical cylinder always has two poles.
  RequireCylinderLimits(*this, nPathType, cylinder_limits::kDiZylPoles);
}
