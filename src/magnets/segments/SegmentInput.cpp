/*
 * Checks the dialog's values against each other and returns the first conflict's text, or null.
 * The ring and path come first, then the poles, and on a straight path the poles' bodies last, so
 * that the geometry test meets only poles with width and in order. Just the entered number of
 * poles counts; later rows are ignored.
 */
#include "magnets/segments/SegmentInput.h"

#include <cmath>

#include "document/CheckTexts.h"
#include "document/PathChecks.h"
#include "magnets/cylinder/CylinderInput.h"

namespace {

int EnteredPoles(const SegmentInputDialog& d) {
  // The dialog keeps the count to 1 .. 8; a value beyond (never shown) is kept to the table.
  const double p = std::trunc(d.m_dPoles);
  return p < 0 ? 0 : (p > kMaxSegmentPoles ? kMaxSegmentPoles : static_cast<int>(p));
}

}  // namespace

const char* SegmentRingInputError(const SegmentInputDialog& d) {
  const double Ri = d.m_dInnerRadius, Ro = d.m_dOuterRadius, h = d.m_dHeight;
  if (d.IsCircular()) {
    const double r = d.m_dMeasRadius, z = d.m_dMeasHeight;
    if (const char* e = CylinderCircleInputError(Ri, Ro, h, r, z)) return e;
    if (Ri <= r && r <= Ro && std::fabs(z) <= h / 2) return CheckTexts::kPathInsideMagnet;
    // The magnitude is tested, so a negative remanence can pass.
    if (std::fabs(d.m_dRemanence) < input_limits::kMinRemanence) return CheckTexts::kRemanence;
    return nullptr;
  }
  if (const char* e = CylinderRadiiInputError(Ri, Ro)) return e;
  if (std::fabs(d.m_dRemanence) < input_limits::kMinRemanence) return CheckTexts::kRemanence;
  return ZeroLengthPathError(d.m_dStartX, d.m_dStartY, d.m_dStartZ, d.m_dEndX, d.m_dEndY,
                             d.m_dEndZ);
}

const char* SegmentPoleInputError(const SegmentInputDialog& d) {
  const int n = EnteredPoles(d);
  for (int k = 0; k < n; ++k)
    if (d.m_dPoleStart[k] >= d.m_dPoleEnd[k]) return CheckTexts::kPoleVolume;
  // Comparing neighbours is enough because each pole has its start below its end by now. Touching
  // is allowed: 0 to 45 followed by 45 to 90 passes.
  for (int k = 0; k + 1 < n; ++k)
    if (d.m_dPoleEnd[k] > d.m_dPoleStart[k + 1]) return CheckTexts::kPoleOrder;
  return nullptr;
}

const char* SegmentWallInputError(const SegmentInputDialog& d) {
  const int n = EnteredPoles(d);
  const double toRad = std::acos(-1.0) / 180.0;
  double starts[kSegmentPoleTableSize] = {}, ends[kSegmentPoleTableSize] = {};
  // The dialog's rows count from 0, the pole table from 1, so entry 0 stays unused.
  for (int k = 1; k <= n; ++k) {
    starts[k] = d.m_dPoleStart[k - 1] * toRad;
    ends[k] = d.m_dPoleEnd[k - 1] * toRad;
  }
  const bool bMeets = StraightPathMeetsRingSegment(
      d.m_dInnerRadius, d.m_dOuterRadius, d.m_dHeight, {d.m_dStartX, d.m_dStartY, d.m_dStartZ},
      {d.m_dEndX, d.m_dEndY, d.m_dEndZ}, n, starts, ends);
  return bMeets ? CheckTexts::kCrossesMagnet : nullptr;
}
