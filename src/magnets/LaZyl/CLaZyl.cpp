/*
 * Ties the laterally multipolar cylinder to the shared path, result and file routines. The kernels
 * and the field function take their input from FieldMagnet, which packs the members into a
 * LaZylMagnet with the deformation already worked into dAxisA. The compute methods hand the field
 * function to the path routines together with the document's point count, the evaluate methods
 * derive integral, maximum and Fourier results from the path, and Archive moves the magnet to or
 * from a file record.
 */
#include "magnets/LaZyl/CLaZyl.h"

#include <cmath>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/cylinder/CylinderRecord.h"
#include "platform/CArchive.h"
#include "view2d/CMShapeDlg.h"

CLaZyl::CLaZyl() = default;

CLaZyl::~CLaZyl() = default;

CMagnet* CLaZyl::CreateObject() { return new CLaZyl; }

// ---- kernels ------------------------------------------------------------------------------

#define LAZYL_WALL(name, component, outer, upper, norm)                                   \
  double CLaZyl::name(double r, double phi, double z, double s) const {                   \
    return LaZylWallKernel(FieldMagnet(), component, outer, upper, norm, r, phi, z, s);   \
  }
// Expands to eight methods for one component: inner or outer wall, lower or upper term, plain or
// normalised. The three flags are all bool, so a swapped pair would still compile; their order has
// to match bOuter, bUpper and bNormalised of LaZylWallKernel.
#define LAZYL_WALLS(comp, c)                                      \
  LAZYL_WALL(Wall##comp##InnerLower, c, false, false, false)      \
  LAZYL_WALL(Wall##comp##InnerUpper, c, false, true, false)       \
  LAZYL_WALL(Wall##comp##OuterLower, c, true, false, false)       \
  LAZYL_WALL(Wall##comp##OuterUpper, c, true, true, false)        \
  LAZYL_WALL(NormWall##comp##InnerLower, c, false, false, true)   \
  LAZYL_WALL(NormWall##comp##InnerUpper, c, false, true, true)    \
  LAZYL_WALL(NormWall##comp##OuterLower, c, true, false, true)    \
  LAZYL_WALL(NormWall##comp##OuterUpper, c, true, true, true)
// The number is the component index that the kernels in LaZylField.cpp branch on: 0 radial, 1
// tangential, 2 axial.
LAZYL_WALLS(Radial, 0)
LAZYL_WALLS(Tangential, 1)
LAZYL_WALLS(Axial, 2)
#undef LAZYL_WALLS
#undef LAZYL_WALL

#define LAZYL_VOLUME(name, component, upper)                                                \
  double CLaZyl::name(double r, double phi, double z, double rs, double s) const {          \
    return LaZylDistVolumeKernel(FieldMagnet(), component, upper, r, phi, z, rs, s);        \
  }
LAZYL_VOLUME(DistVolumeRadialUpper, 0, true)
LAZYL_VOLUME(DistVolumeRadialLower, 0, false)
LAZYL_VOLUME(DistVolumeTangentialUpper, 1, true)
LAZYL_VOLUME(DistVolumeTangentialLower, 1, false)
LAZYL_VOLUME(DistVolumeAxialUpper, 2, true)
LAZYL_VOLUME(DistVolumeAxialLower, 2, false)
#undef LAZYL_VOLUME

double CLaZyl::VolumeRadialPlane(double r, double phi, double, double rs, double s) const {
  // The height argument stays unnamed because this factor does not depend on it; the height enters
  // through HeightFactorTransverse, which multiplies this value in a product form of the
  // integrand.
  return LaZylVolumePlane(FieldMagnet(), 0, r, phi, rs, s);
}

double CLaZyl::VolumeTangentialPlane(double r, double phi, double, double rs, double s) const {
  return LaZylVolumePlane(FieldMagnet(), 1, r, phi, rs, s);
}

double CLaZyl::VolumeChargeDensity(double r, double phi, double, double rs, double s) const {
  // Index 2 selects the bare charge term here, without any distance factor, and not an axial field
  // component.
  return LaZylVolumePlane(FieldMagnet(), 2, r, phi, rs, s);
}

double CLaZyl::HeightFactorTransverse(double r, double phi, double z, double rs,
                                      double s) const {
  return LaZylHeightFactor(FieldMagnet(), false, r, phi, z, rs, s);
}

double CLaZyl::HeightFactorAxial(double r, double phi, double z, double rs, double s) const {
  return LaZylHeightFactor(FieldMagnet(), true, r, phi, z, rs, s);
}

// ---- reset ----------------------------------------------------------------------------------

void CLaZyl::ResetResults() {
  // The five result members are passed in the same order as in EvaluateCircular, so a result added
  // to one list belongs in the other as well.
  TakeActivePathSettings(*this);
  ResetPathGeometry(*this, m_nPathType == 1);
  LayOutResultArrays(*this, kTypeCode);
  ClearDerivedResults(*this, kTypeCode,
                      {m_dIntegral, m_dMaximum, m_aFourier, &m_aWaveNumbers, m_dHarmonicDistortion});
}

// ---- computation ----------------------------------------------------------------------------

LaZylMagnet CLaZyl::FieldMagnet() const {
  // The deformation stretches the radial part of the magnetisation as its preview draws it.
  return {m_dInnerRadius, m_dOuterRadius, m_dHeight, m_nPoles,
          m_dAxisA * MagnetisationShapeFactor(m_dDistortion), m_dAxisB, m_dRemanence};
}

ComponentField CLaZyl::FieldFunction() const {
  // The lambda captures this copy by value, so a field function already handed out keeps the
  // dimensions it was made with, even if the members change afterwards.
  const LaZylMagnet magnet = FieldMagnet();
  return WithFarFieldZero(RingFarFieldBody(magnet.dInnerRadius, magnet.dOuterRadius,
                                           magnet.dHeight, magnet.dRemanence),
                          [magnet](int c, double r, double phi, double z, double accuracy) {
                            return LaZylField(magnet, accuracy, c, r, phi, z);
                          });
}

void CLaZyl::ComputeCircular() {
  CQuelix2EDoc* pDoc = GetActiveDocument();
  // Without a document or a pole the method returns before anything is computed, and the earlier
  // results stay in place.
  if (pDoc == nullptr || m_nPoles < 1) return;
  CircularPathJob job;
  job.nPoles = m_nPoles;
  // The document counts points for the whole path while the job wants them per pole, so the count
  // is converted with the pole number.
  job.nPerPole = CircularPointsFromFieldValues(kTypeCode, pDoc->m_nPathPoints, m_nPoles);
  // A radius on a wall is moved off it, outwards, for every component.
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = m_dMeasRadius;
  job.radiusGuard = RadiusGuard::kEachWall;
  job.wallRadii = {m_dInnerRadius, m_dOuterRadius};
  job.dHeight = m_dMeasHeight;
  ComputeCircularPath(*this, *pDoc, job, FieldFunction());
}

void CLaZyl::ComputeLinear() {
  CQuelix2EDoc* pDoc = GetActiveDocument();
  if (pDoc == nullptr || m_nPoles < 1) return;
  // The shape of the path comes from this object, the number of points from the document.
  ComputeStraightPath(*this, *pDoc, StraightPathJobOf(*this, pDoc->m_nPathPoints),
                      FieldFunction());
}

// ---- derived results ------------------------------------------------------------------------

void CLaZyl::EvaluateCircular() {
  // The result members are handed over for writing, so the path's field values have to be computed
  // before this call.
  EvaluateCircularResults(*this, PerPoleCircleOf(*this, IntegralRule::kMagnitudes),
                          {m_dIntegral, m_dMaximum, m_aFourier, &m_aWaveNumbers, m_dHarmonicDistortion});
}

void CLaZyl::EvaluateLinear() {
  // The distortions belong to the circular path and stay as they are.
  EvaluateLinearResults(*this, m_nPoints, StraightPathLength(*this), IntegralRule::kMagnitudes,
                        {m_dIntegral, m_dMaximum, m_aFourier, &m_aWaveNumbers, nullptr});
}

// ---- file record ----------------------------------------------------------------------------

void CLaZyl::Archive(CArchive& ar, int nVersion, int nPathType, int nResultCsys,
                      double dTiltAlpha, double dTiltBeta, double dTiltGamma) {
  // Head, distortion and tail follow one another in the file, so loading and storing must keep
  // this same order.
  ArchiveCylinderRecordHead(ar, *this, nVersion, m_dIntegral, m_dMaximum);
  if (!ar.IsStoring()) {
    // An even number of poles; anything else cannot describe the layout the mirror rule
    // fills.
    RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/true);
    // Bounds the pole count from the file before the tail of the record is processed.
    if (m_nPoles > kMaxPoles) RefuseRecord();
    // Only the newest format holds the distortion; a value outside 0 .. 1 is refused.
    if (nVersion == 33) {
      ar >> m_dDistortion;
      // The negated form also refuses a NaN, for which both comparisons are false; testing for < 0
      // or > 1 would let it through.
      if (!(m_dDistortion >= 0.0 && m_dDistortion <= 1.0)) RefuseRecord();
    }
  } else {
    // Written without looking at nVersion, whereas loading expects the value in format 33 alone.
    ar << m_dDistortion;
  }
  ArchiveRecordTail(ar, *this, kTypeCode, 4,
                    {nPathType, nResultCsys, dTiltAlpha, dTiltBeta, dTiltGamma});
}
