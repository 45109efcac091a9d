/*
 * Supplies what the Halbach cylinder adds to the shared magnet operations: its field, the planes
 * where that field jumps, its record and the record's limits. Geometry copies the members into a
 * plain value, and both Boundaries and FieldFunction start from such a copy, so planes and field
 * agree as long as no member changes between the two calls.
 */
#include "magnets/cylinder/Halbach/CHalbach.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/cylinder/CylinderRecord.h"
#include "platform/CArchive.h"

CHalbach::CHalbach() {
  m_dRemanence = 0.0;
  m_nPoles = 2;
}

CHalbach::~CHalbach() = default;

// ---- kernels ------------------------------------------------------------------------------

#define HALBACH_KERNEL(name, kind, component)                                              \
  double CHalbach::name(double r, double phi, double z, double rs, double phis, double zs, \
                        double phic) const {                                               \
    return Halbach##kind##Kernel(component, m_nPoles, r, phi, z, rs, phis, zs, phic);      \
  }
// The kind is pasted into the function name: this line defines SegmentWallBr as a call of
// HalbachWallKernel with component 0 (radial); 1 is tangential and 2 axial. The pole count comes
// straight from the member, not through Geometry.
HALBACH_KERNEL(SegmentWallBr, Wall, 0)
HALBACH_KERNEL(SegmentSideBr, Side, 0)
HALBACH_KERNEL(SegmentWallBphi, Wall, 1)
HALBACH_KERNEL(SegmentSideBphi, Side, 1)
HALBACH_KERNEL(SegmentWallBz, Wall, 2)
HALBACH_KERNEL(SegmentSideBz, Side, 2)
#undef HALBACH_KERNEL

// ---- computation ----------------------------------------------------------------------------

HalbachGeometry CHalbach::Geometry() const {
  HalbachGeometry g;
  g.dInnerRadius = m_dInnerRadius;
  g.dOuterRadius = m_dOuterRadius;
  g.dHeight = m_dHeight;
  g.nPoles = m_nPoles;
  g.dRemanence = m_dRemanence;
  // A continuous magnet is computed as such, whatever number its disabled segment field held.
  g.dSegmentsPerPole = m_dSegmentsPerPole;
  g.bContinuous = m_bSegmented != 1;
  return g;
}

PoleBoundaries CHalbach::Boundaries() const {
  const HalbachGeometry g = Geometry();
  // A continuous ring has no segment planes, and a pole count below 1 returns before the segments
  // are counted.
  if (g.bContinuous || g.nPoles < 1) return {};
  // The planes k delta between the segments: n of them where the segments close the ring, else
  // n + 1.
  const long n = HalbachSegmentCount(g);
  if (n < 1) return {};
  // Four segments that close the ring have 4 planes, since plane 4 falls on plane 0; four that
  // leave a gap have 5.
  return {static_cast<int>(HalbachSegmentsClose(g) ? n : n + 1), HalbachSegmentWidth(g),
          /*bSheet=*/true, /*bMean=*/true};
}

ComponentField CHalbach::FieldFunction() const {
  const HalbachGeometry g = Geometry();
  // The lambda holds g by value, so later changes to the magnet do not reach a field function
  // already handed out.
  return WithFarFieldZero(RingFarFieldBody(g.dInnerRadius, g.dOuterRadius, g.dHeight, g.dRemanence),
                          [g](int c, double r, double phi, double z, double accuracy) {
                            return HalbachField(g, accuracy, c, r, phi, z);
                          });
}

// ---- hooks of the shared operations ------------------------------------------------------

void CHalbach::ArchiveFields(CArchive& ar, int nVersion) {
  if (ar.IsStoring()) {
    // The order of the fields is the format: the load below must read the same sequence.
    ar << m_dRemanence << m_dInnerRadius << m_dOuterRadius << m_dHeight << m_dMeasRadius
       << m_dMeasHeight << m_dStartX << m_dStartY << m_dStartZ << m_dEndX << m_dEndY << m_dEndZ
       << m_nPoles << m_nPoints << m_bSegmented << m_dSegmentsPerPole;
    ArchiveDescription(ar, m_strDescription);
    return;
  }
  RequireKnownRecordFormat(IsCylinderRecordFormat(nVersion));
  ar >> m_dRemanence >> m_dInnerRadius >> m_dOuterRadius >> m_dHeight >> m_dMeasRadius >>
      m_dMeasHeight >> m_dStartX >> m_dStartY >> m_dStartZ >> m_dEndX >> m_dEndY >> m_dEndZ >>
      m_nPoles >> m_nPoints >> m_bSegmented >> m_dSegmentsPerPole;
  ArchiveDescription(ar, m_strDescription);
  // These checks read the members, so they wait until the whole record is in.
  RequirePlausibleCylinderOf(*this);
  RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/true);
}

void CHalbach::RequireRecordLimits(int nPathType) const {
  using namespace cylinder_limits;
  RequireCylinderLimits(
      *this, nPathType, {kHalbachPoles, kHalbachPoles, CylinderPoleRule::kOneOrEven},
      {kHalbachLength, kHalbachLength, kHalbachLength, kHalbachRemanence, kHalbachCircle});
  RequireFlag(m_bSegmented);
  // The segments per pole as the dialog's count left them: a whole number, 1 to 40 when
  // segmented.
  const ValueRange count =
      m_bSegmented == 1 ? kHalbachSegmentsPerPole : input_limits::kUnsignedCount;
  RequireWithin(m_dSegmentsPerPole, count);
  // 3.0 equals its truncation and passes; 2.5 truncates to 2 and is refused, for a continuous
  // magnet too.
  if (std::trunc(m_dSegmentsPerPole) != m_dSegmentsPerPole) RefuseRecord();
}
