#include "magnets/DiZyl/CDiZyl.h"

#include <cmath>

#include "document/ActiveDocument.h"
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

CMagnet* CDiZyl::CreateObject() { return new CDiZyl; }

double CDiZyl::Kernel(int nComponent, DiZylWall wall, DiZylEnd end, double dR, double dPhi,
                      double dZ, double dPhiSrc) const {
  return DiZylKernel({m_dInnerRadius, m_dOuterRadius, m_dHeight}, nComponent, wall, end, dR, dPhi,
                     dZ, dPhiSrc);
}

// ---- reset ----------------------------------------------------------------------------------

void CDiZyl::ResetResults() {
  TakeActivePathSettings(*this);
  ResetPathGeometry(*this, m_nPathType != 0);
  LayOutResultArrays(*this, kTypeCode);
  // Every derived value of an earlier computation goes, so no page shows a stale one.
  ClearDerivedResults(*this, kTypeCode,
                      {m_dIntegral, m_dMaximum, m_aFourier, &m_aWaveNumbers, m_dDistortion});
}

// ---- computation ----------------------------------------------------------------------------

ComponentField CDiZyl::FieldFunction() const {
  const DiZylGeometry geometry{m_dInnerRadius, m_dOuterRadius, m_dHeight};
  const double dRemanence = m_dRemanence;
  return WithFarFieldZero(
      RingFarFieldBody(m_dInnerRadius, m_dOuterRadius, m_dHeight, dRemanence),
      [=](int c, double r, double phi, double z, double accuracy) {
        return DiZylField(geometry, dRemanence, accuracy, c, r, phi, z);
      });
}

void CDiZyl::ComputeCircular() {
  CQuelix2EDoc* pDoc = GetActiveDocument();
  if (pDoc == nullptr) return;
  // The field satisfies B1(-phi) = -B1(phi), B2(-phi) = B2(phi), B3(-phi) = -B3(phi): the
  // half turn 0..180 degrees (2N + 1 points) is integrated and the other half mirrored from
  // it (the default mirror signs of the quarter-turn layout).
  CircularPathJob job;
  job.layout = CircleLayout::kQuarterTurn;
  job.nPoles = 2;
  job.nPerPole = PointsFromFieldValues(kTypeCode, 1, pDoc->m_nPathPoints, m_nPoles);
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = m_dMeasRadius;
  job.radiusGuard = RadiusGuard::kOneShift;
  job.wallRadii = {m_dInnerRadius, m_dOuterRadius};
  job.dHeight = m_dMeasHeight;
  ComputeCircularPath(*this, *pDoc, job, FieldFunction());
}

void CDiZyl::ComputeLinear() {
  CQuelix2EDoc* pDoc = GetActiveDocument();
  if (pDoc == nullptr) return;
  const StraightPathJob job = StraightPathJobOf(*this, pDoc->m_nPathPoints);
  ComputeStraightPath(*this, *pDoc, job, FieldFunction());
}

// ---- derived results ------------------------------------------------------------------------

void CDiZyl::EvaluateCircular() {
  // The 4N + 1 points of the turn: the Fourier series runs over the whole turn with orders
  // 0 .. 2N in both result coordinate systems.
  EvaluateCircularResults(*this,
                          CircleOf(*this, CircleLayout::kQuarterTurn, IntegralRule::kMagnitudes),
                          {m_dIntegral, m_dMaximum, m_aFourier, &m_aWaveNumbers, m_dDistortion});
}

void CDiZyl::EvaluateLinear() {
  // The distortions belong to the circular path and stay as they are.
  EvaluateLinearResults(*this, m_nPoints, StraightPathLength(*this), IntegralRule::kMagnitudes,
                        {m_dIntegral, m_dMaximum, m_aFourier, &m_aWaveNumbers, nullptr});
}

// ---- file record ----------------------------------------------------------------------------

void CDiZyl::Archive(CArchive& ar, int nVersion, int nPathType, int nResultCsys, double dTiltAlpha,
                     double dTiltBeta, double dTiltGamma) {
  ArchiveCylinderRecordHead(ar, *this, nVersion, m_dIntegral, m_dMaximum);
  // A diametrical cylinder always has two poles.
  if (!ar.IsStoring()) {
    RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/true);
    if (m_nPoles != 2) RefuseRecord();
  }
  ArchiveRecordTail(ar, *this, kTypeCode, 4,
                    {nPathType, nResultCsys, dTiltAlpha, dTiltBeta, dTiltGamma});
}
