#include "magnets/cuboid/CubSeg/CCubSeg.h"

#include <cmath>

#include "document/PathChecks.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "platform/CArchive.h"

CCubSeg::CCubSeg() {
  m_aPoleStart.SetSize(kMaxPoles + 1);
  m_aPoleEnd.SetSize(kMaxPoles + 1);
  m_aPolarity.SetSize(kMaxPoles + 1);
  for (int i = 1; i <= kMaxPoles; ++i) m_aPolarity[i] = (i % 2 == 1) ? 1 : -1;
}

CCubSeg::~CCubSeg() = default;

CMagnet* CCubSeg::CreateObject() { return new CCubSeg; }

// ---- kernels ------------------------------------------------------------------------------

double CCubSeg::WidthLineLog(double a, double b, double c, double d) const {
  return cuboid::KernelLogWidthA(0.5 * m_dLengthY, a, b, c, d);
}
double CCubSeg::WidthEdgeLog(double a, double b, double c, double d) const {
  return cuboid::KernelLogWidthC(0.5 * m_dLengthY, a, b, c, d);
}
double CCubSeg::LineEndFieldY(double x, double y, double z, double xs, double ys, double zs) {
  return cuboid::KernelSheetY(x, y, z, xs, ys, zs);
}
double CCubSeg::LineEndFieldX(double x, double y, double z, double xs, double ys, double zs) {
  return cuboid::KernelLineX(x, y, z, xs, ys, zs);
}
double CCubSeg::LineEndFieldZ(double a, double b, double c, double d) const {
  return cuboid::KernelLineOffset(a, b, c, d);
}

double CCubSeg::MagnetisationAt(int x) const {
  if (m_nPoles < 1) return 0.0;
  int k = 0;
  for (int i = 1; i <= std::min(m_nPoles, kMaxPoles); ++i)
    if (m_aPoleStart[i] < x && x < m_aPoleEnd[i]) k = i;
  return k == 0 ? 0.0 : m_aPolarity[k] * m_dRemanence;
}

bool CCubSeg::TestCircularPath() const {
  const double hz = 0.5 * m_dLengthZ;
  if (m_dMeasHeight < -hz || m_dMeasHeight > hz) return false;
  const double r = m_dMeasRadius;
  return !StraightPathMeetsSegmentedCuboid(
      m_dLengthY, m_dLengthZ, {-r, 0, m_dMeasHeight}, {r, 0, m_dMeasHeight}, m_nPoles,
      m_aPoleStart.Vector().data(), m_aPoleEnd.Vector().data());
}

// ---- field ----------------------------------------------------------------------------------

cuboid::MagnetParts CCubSeg::Parts() const {
  cuboid::MagnetParts parts;
  const double hy = 0.5 * m_dLengthY, hz = 0.5 * m_dLengthZ;
  for (int i = 1; i <= std::min(m_nPoles, kMaxPoles); ++i) {
    Vec3 polarisation{0, 0, 0};
    if (m_nDirection >= 1 && m_nDirection <= 3)
      polarisation[m_nDirection - 1] = m_aPolarity[i] * m_dRemanence;
    parts.blocks.push_back({{{m_aPoleStart[i], -hy, -hz}, {m_aPoleEnd[i], hy, hz}}, polarisation});
  }
  return parts;
}

PlaceField CCubSeg::PlaceFieldFunction() const {
  const cuboid::Plates plates = PlatesOf();
  // Far away: a sphere about the origin holding every pole (and a plate's image).
  double reach = ReachRadius(), volume = 0.0;
  for (const cuboid::ChargedBox& pole : Parts().blocks) {
    const cuboid::Block& b = pole.box;
    const double x = std::max(std::fabs(b.lo.x), std::fabs(b.hi.x));
    reach = std::max(reach, std::hypot(x, ReachRadius()));
    volume += std::fabs((b.hi.x - b.lo.x) * m_dLengthY * m_dLengthZ);
  }
  const FarFieldBody body{reach, (plates.Any() ? 2.0 : 1.0) * std::fabs(m_dRemanence) * volume};
  PlaceField field = FacesField();
  // The images between two plates have no such bound.
  if (plates.bTop && plates.bBottom) return field;
  return WithFarFieldZero(body, field);
}

// ---- file record ----------------------------------------------------------------------------

void CCubSeg::ArchiveFields(CArchive& ar, int nVersion) {
  if (ar.IsStoring()) nVersion = 33;
  RequireKnownRecordFormat(nVersion >= 24 && nVersion <= 33 && nVersion != 29);
  ArchiveRecordHead(ar, nVersion >= 25, kMaxPoles);
  if (nVersion >= 27) {
    if (ar.IsStoring()) {
      for (int i = 1; i <= kMaxPoles; ++i)
        ar << m_aPoleStart[i] << m_aPoleEnd[i] << static_cast<std::int32_t>(m_aPolarity[i]);
    } else {
      double start[kMaxPoles + 1], end[kMaxPoles + 1];
      std::int32_t polarity[kMaxPoles + 1];
      for (int i = 1; i <= kMaxPoles; ++i) ar >> start[i] >> end[i] >> polarity[i];
      // The poles in use as the input leaves them: each of some length, ascending without
      // overlap; every polarity north or south. A table of zeros is the one an older format
      // left (saved again), which awaits its input.
      bool bUnset = true;
      for (int i = 1; i <= kMaxPoles; ++i) bUnset = bUnset && start[i] == 0.0 && end[i] == 0.0;
      for (int i = 1; i <= kMaxPoles; ++i) {
        if (polarity[i] != 1 && polarity[i] != -1) RefuseRecord();
        if (i > m_nPoles || bUnset) continue;
        if (!std::isfinite(start[i]) || !std::isfinite(end[i]) || !(start[i] < end[i]))
          RefuseRecord();
        if (i > 1 && end[i - 1] > start[i]) RefuseRecord();
      }
      for (int i = 1; i <= kMaxPoles; ++i) {
        m_aPoleStart[i] = start[i];
        m_aPoleEnd[i] = end[i];
        m_aPolarity[i] = polarity[i];
      }
    }
  }
}

void CCubSeg::RequireRecordLimits(int nPathType) const {
  using namespace cuboid_limits;
  RequireWithin(m_nPoles, kCubSegPoles);
  RequireWithin(m_dLengthY, kCubSegSection);
  RequireWithin(m_dLengthZ, kCubSegSection);
  // No input sets the length along x (the poles span the bar): a number within the sizes.
  RequireWithin(m_dLengthX, input_limits::kCoordinate);
  // The dialogs hold all eight poles to their range and store them all.
  double lo = 0.0, hi = 0.0;
  for (int i = 1; i <= kMaxPoles; ++i) {
    RequireWithin(m_aPoleStart[i], kCubSegPoleBound);
    RequireWithin(m_aPoleEnd[i], kCubSegPoleBound);
    lo = std::fmin(lo, m_aPoleStart[i]);
    hi = std::fmax(hi, m_aPoleEnd[i]);
  }
  // The force pulls over the poles' span (or the shown length of an older record without a
  // pole table).
  const double span = std::fmax(hi - lo, std::fabs(m_dLengthX));
  // The oldest format holds no measuring circle: its radius 0 awaits the input.
  CirclePathLimits circle = kCubSegCircle;
  if (m_dMeasRadius == 0.0) circle.measRadius = {0.0, 0.0};
  RequireCuboidLimits(nPathType, circle, span * m_dLengthY);
}

bool CCubSeg::AwaitsInput() const {
  const bool bNoCircle =
      m_nPathType != 0 && !cuboid_limits::kCubSegCircle.measRadius.Holds(m_dMeasRadius);
  return bNoCircle || IsUnsetPoleTable(m_aPoleStart, m_aPoleEnd, kMaxPoles);
}
