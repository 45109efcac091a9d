// The circular computation job of the cylinder types.
//
// Users: the cylinder family base (CylinderMagnet.h) and the segment family (SegmentMagnet.h).
#pragma once

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/MagnetPlumbing.h"
#include "magnets/common/PathComputation.h"

// The circle of a cylinder (m_nPoles, m_dMeasRadius, m_dMeasHeight, the walls m_dInnerRadius,
// m_dOuterRadius, m_dHeight) on the type's layout (MagnetPlumbing's CircleLayoutOf): N from the
// document's number of field values, every component at the measuring radius, moved off the
// ring's walls by `guard` where it lies on them (kNone where the kernels are finite on a wall).
template <class Magnet>
CircularPathJob CylinderCircleJob(const Magnet& m, const CQuelix2EDoc& doc, RadiusGuard guard) {
  CircularPathJob job;
  job.layout = CircleLayoutOf<Magnet>();
  job.nPoles = m.m_nPoles;
  job.nPerPole =
      job.layout == CircleLayout::kQuarterTurn
          ? PointsFromFieldValues(LayoutOf<Magnet>(), 1, doc.m_nPathPoints, m.m_nPoles)
          : CircularPointsFromFieldValues(LayoutOf<Magnet>(), doc.m_nPathPoints, m.m_nPoles);
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = m.m_dMeasRadius;
  job.guards.radius = guard;
  job.guards.walls = RingGuardWalls(m.m_dInnerRadius, m.m_dOuterRadius, m.m_dHeight);
  job.dHeight = m.m_dMeasHeight;
  return job;
}
