// The record head that the cylinder types share: the formats they are read in and the
// cylinder's dimensions, path values, counts and description at the start of each record.
//
// Users: the cylinder types' Archive (magnets/<type>/C<Type>.cpp).
#pragma once

#include <cstdint>
#include <numbers>

#include "magnets/common/MagnetRecord.h"
#include "magnets/cylinder/CylinderLimits.h"

// Loading: refuses a cylinder whose numbers are not finite (remanence, radii, height, the
// measuring radius and height, the straight path's points) or whose sizes no ring can have
// (a height or an outer radius not above 0, an inner radius below 0 or not below the outer).
void RequirePlausibleCylinder(double dRemanence, double Ri, double Ro, double h, double dMeasRadius,
                              double dMeasHeight, const double start[3], const double end[3]);

template <class Magnet>
void RequirePlausibleCylinderOf(const Magnet& m) {
  const double start[3] = {m.m_dStartX, m.m_dStartY, m.m_dStartZ};
  const double end[3] = {m.m_dEndX, m.m_dEndY, m.m_dEndZ};
  RequirePlausibleCylinder(m.m_dRemanence, m.m_dInnerRadius, m.m_dOuterRadius, m.m_dHeight,
                           m.m_dMeasRadius, m.m_dMeasHeight, start, end);
}

// Formats 23 to 28 and 30 to 33, which the cylinder records are read in (33 is written).
bool IsCylinderRecordFormat(int nVersion);

// The head of a cylinder's record (a magnet whose class holds m_dInnerRadius, m_dOuterRadius,
// m_dHeight, m_dMeasRadius, m_dMeasHeight and the straight path m_dStartX .. m_dEndZ), both
// directions; on loading the format is checked first (IsCylinderRecordFormat):
//   remanence, Ri, Ro, h, measuring radius and height,
//   from format 25: start and end point, p, N;   format 24: p, N;
//   format 23: p, the integrals and maxima of B1, B2, B3 (into pIntegral, pMaximum), N, the
//   path length;
//   the description.
// Formats before 25 hold no straight path: it is loaded as 0. A loaded head must describe a
// ring (RequirePlausibleCylinderOf).
template <class Magnet>
void ArchiveCylinderRecordHead(CArchive& ar, Magnet& m, int nVersion, double* pIntegral,
                               double* pMaximum) {
  if (ar.IsStoring()) {
    ar << m.m_dRemanence << m.m_dInnerRadius << m.m_dOuterRadius << m.m_dHeight << m.m_dMeasRadius
       << m.m_dMeasHeight << m.m_dStartX << m.m_dStartY << m.m_dStartZ << m.m_dEndX << m.m_dEndY
       << m.m_dEndZ << m.m_nPoles << m.m_nPoints;
    ArchiveDescription(ar, m.m_strDescription);
    return;
  }
  RequireKnownRecordFormat(IsCylinderRecordFormat(nVersion));
  ar >> m.m_dRemanence >> m.m_dInnerRadius >> m.m_dOuterRadius >> m.m_dHeight >> m.m_dMeasRadius >>
      m.m_dMeasHeight;
  if (nVersion >= 25) {
    ar >> m.m_dStartX >> m.m_dStartY >> m.m_dStartZ >> m.m_dEndX >> m.m_dEndY >> m.m_dEndZ;
    ar >> m.m_nPoles >> m.m_nPoints;
  } else if (nVersion == 24) {
    ar >> m.m_nPoles >> m.m_nPoints;
  } else {  // 23: the oldest layout also stored the integrals, maxima and path length
    ar >> m.m_nPoles >> pIntegral[0] >> pIntegral[1] >> pIntegral[2] >> pMaximum[0] >>
        pMaximum[1] >> pMaximum[2] >> m.m_nPoints >> m.m_dPathLength;
  }
  ArchiveDescription(ar, m.m_strDescription);
  if (nVersion < 25) {
    m.m_dStartX = m.m_dStartY = m.m_dStartZ = 0.0;
    m.m_dEndX = m.m_dEndY = m.m_dEndZ = 0.0;
  }
  RequirePlausibleCylinderOf(m);
}

// The ranges a cylinder's record is held to besides its poles (CylinderLimits.h): the ring's
// values within what either of the type's dialogs accepts, its path within what the dialog of
// the path accepts.
struct CylinderRingLimits {
  ValueRange height = input_limits::kLength;
  ValueRange outerRadius = input_limits::kLength;
  ValueRange innerRadius = input_limits::kLengthOrZero;
  ValueRange remanence = input_limits::kRemanence;
  CirclePathLimits circle;
};

// Loading: refuses a number of poles outside both dialogs' ranges or against the type's rule.
void RequireCylinderPoles(std::int32_t nPoles, const CylinderPoleLimits& poles);

// Loading: refuses a cylinder record whose poles, ring or path (of the path type nPathType) lie
// outside `poles` and `ring`: poles (RequireCylinderPoles), height, outer and inner radius,
// remanence (RequireRemanence), path (RequirePathLimits).
template <class Magnet>
void RequireCylinderLimits(const Magnet& m, int nPathType, const CylinderPoleLimits& poles,
                           const CylinderRingLimits& limits = {}) {
  RequireCylinderPoles(m.m_nPoles, poles);
  RequireWithin(m.m_dHeight, limits.height);
  RequireWithin(m.m_dOuterRadius, limits.outerRadius);
  RequireWithin(m.m_dInnerRadius, limits.innerRadius);
  RequireRemanence(m.m_dRemanence, limits.remanence);
  const double start[3] = {m.m_dStartX, m.m_dStartY, m.m_dStartZ};
  const double end[3] = {m.m_dEndX, m.m_dEndY, m.m_dEndZ};
  RequirePathLimits(nPathType, m.m_dMeasRadius, m.m_dMeasHeight, start, end, limits.circle);
}

// Loading: refuses a stored force (N) of a ring that pulls at most over its end face
// (RequirePlausibleForce).
template <class Magnet>
void RequirePlausibleRingForce(const Magnet& m, double dForce) {
  RequirePlausibleForce(dForce, m.m_dRemanence,
                        std::numbers::pi * m.m_dOuterRadius * m.m_dOuterRadius);
}
