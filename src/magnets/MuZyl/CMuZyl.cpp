/*
 * Ties the values of a circumferentially multipolar cylinder to the shared code for paths,
 * evaluation and file records. ResetResults takes over the path settings, lays out the result
 * arrays and clears derived values. ComputeCircular and ComputeLinear then run the field function
 * along the path, and the matching Evaluate method derives integral, maximum and harmonics. Both
 * Compute methods return without computing if there is no active document.
 */
#include "magnets/MuZyl/CMuZyl.h"

#include <cmath>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/MuZyl/MuZylField.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/common/PathComputation.h"
#include "magnets/cylinder/CylinderRecord.h"
#include "platform/CArchive.h"

CMuZyl::CMuZyl() = default;

CMuZyl::~CMuZyl() = default;

// The class keeps no pointer to the new object, so deleting it falls to the caller.
CMagnet* CMuZyl::CreateObject() { return new CMuZyl; }

// ---- kernels ------------------------------------------------------------------------------

#define MUZYL_FORWARD(name)                                                                 \
  double CMuZyl::name(double dR, double dPhi, double dZ, double dPhiSrc, double dPhiCentre) \
      const {                                                                               \
    return MuZyl##name({m_dInnerRadius, m_dOuterRadius, m_dHeight}, dR, dPhi, dZ, dPhiSrc,  \
                       dPhiCentre);                                                         \
  }
// Each line defines a const member that passes the current radii and height to the free function
// of the same name with MuZyl in front: RadialInnerTop calls MuZylRadialInnerTop. The list must
// stay above the #undef.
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

// ---- reset ----------------------------------------------------------------------------------

void CMuZyl::ResetResults() {
  // The settings are taken first because the next line already reads m_nPathType, where 0 stands
  // for the straight path.
  TakeActivePathSettings(*this);
  ResetPathGeometry(*this, m_nPathType != 0);
  LayOutResultArrays(*this, kTypeCode);
  // Every derived value of an earlier computation goes, so no page shows a stale one.
  ClearDerivedResults(*this, kTypeCode,
                      {m_dIntegral, m_dMaximum, m_aFourier, &m_aWaveNumbers, m_dDistortion});
}

// ---- computation ----------------------------------------------------------------------------

ComponentField CMuZyl::FieldFunction() const {
  const MuZylGeometry geometry{m_dInnerRadius, m_dOuterRadius, m_dHeight};
  const int nPoles = m_nPoles;
  const double dRemanence = m_dRemanence;
  // The lambda holds copies of geometry, pole count and remanence, not a pointer to this object.
  // The returned function therefore stays valid if the magnet is changed or deleted, but it does
  // not follow later changes.
  return WithFarFieldZero(
      RingFarFieldBody(m_dInnerRadius, m_dOuterRadius, m_dHeight, dRemanence),
      [=](int c, double r, double phi, double z, double accuracy) {
        return MuZylField(geometry, nPoles, dRemanence, accuracy, c, r, phi, z);
      });
}

void CMuZyl::ComputeCircular() {
  CQuelix2EDoc* pDoc = GetActiveDocument();
  if (pDoc == nullptr) return;
  CircularPathJob job;
  job.nPoles = m_nPoles;
  job.nPerPole = CircularPointsFromFieldValues(kTypeCode, pDoc->m_nPathPoints, m_nPoles);
  // Radial and tangential kernels are singular on a wall: move the radius off it. The axial
  // component keeps the radius as entered.
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = m_dMeasRadius;
  job.radiusGuard = RadiusGuard::kOneShift;
  job.wallRadii = {m_dInnerRadius, m_dOuterRadius};
  job.bGuarded[2] = false;
  job.dHeight = m_dMeasHeight;
  ComputeCircularPath(*this, *pDoc, job, FieldFunction());
}

void CMuZyl::ComputeLinear() {
  CQuelix2EDoc* pDoc = GetActiveDocument();
  if (pDoc == nullptr) return;
  // No radius guard is set here, unlike on the circle. The input command for this path turns away
  // a path that meets the magnet's end faces or walls.
  const StraightPathJob job = StraightPathJobOf(*this, pDoc->m_nPathPoints);
  ComputeStraightPath(*this, *pDoc, job, FieldFunction());
}

// ---- derived results ------------------------------------------------------------------------

void CMuZyl::EvaluateCircular() {
  // These are the same targets that ResetResults clears. A derived value added here must be added
  // there too, or an old one could stay on the pages.
  EvaluateCircularResults(*this, PerPoleCircleOf(*this, IntegralRule::kMagnitudes),
                          {m_dIntegral, m_dMaximum, m_aFourier, &m_aWaveNumbers, m_dDistortion});
}

void CMuZyl::EvaluateLinear() {
  // The distortions belong to the circular path and stay as they are.
  EvaluateLinearResults(*this, m_nPoints, StraightPathLength(*this), IntegralRule::kMagnitudes,
                        {m_dIntegral, m_dMaximum, m_aFourier, &m_aWaveNumbers, nullptr});
}

// ---- file record ----------------------------------------------------------------------------

void CMuZyl::Archive(CArchive& ar, int nVersion, int nPathType, int nResultCsys, double dTiltAlpha,
                     double dTiltBeta, double dTiltGamma) {
  // Head and tail are handled in the same order for storing and loading. Swapping them would
  // change the record's layout and make existing files unreadable.
  ArchiveCylinderRecordHead(ar, *this, nVersion, m_dIntegral, m_dMaximum);
  // Only loaded counts come from outside, so the check is skipped when storing. It stands between
  // head and tail so that the counts are checked before the rest of the record is read.
  if (!ar.IsStoring()) RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/true);
  ArchiveRecordTail(ar, *this, kTypeCode, 4,
                    {nPathType, nResultCsys, dTiltAlpha, dTiltBeta, dTiltGamma});
}
