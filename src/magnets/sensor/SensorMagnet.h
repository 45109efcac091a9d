// SensorMagnet<Type>: the class base of the three sensor magnets (types 14, 15, 16), written
// once between MagnetPlumbing and each type (class CSensAx : public SensorMagnet<CSensAx>).
//
// It holds the sensor-magnet record (the members below, in the order of the file record), the
// quarter-turn layout of the circular path (N points per quarter turn, 4N + 1 points; the half
// turn integrated, the other half mirrored), the computation jobs (the wall guard against every
// cylindrical wall of the body), the derived-result targets, the record's fields and the pages
// (SensorPages.h, under the type's title).
//
// A type adds:
//   static constexpr int kTypeCode;
//   static constexpr const char* kTitle;      the title word of its pages
//   ComponentField FieldFunction() const;     its field model (cylindrical components)
// and, where its field has other symmetries under phi -> -phi than B1, B3 odd and B2 even:
//   static constexpr double kMirror[3];       sign of point 4N - k relative to point k is -kMirror
// or static constexpr bool kMirrorHalfTurn = false to integrate every point of the circle.
#pragma once

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/MagnetPlumbing.h"
#include "magnets/common/PathResultMembers.h"
#include "magnets/cylinder/CylinderMembers.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/common/PathComputation.h"
#include "magnets/sensor/SensorBody.h"
#include "magnets/sensor/SensorPages.h"
#include "platform/CArchive.h"
#include "platform/CArray.h"

// The record's checks after loading (SensorRecord.cpp): finite numbers, two poles (or one, as
// older files may hold), N above 0,
// a body whose recesses fit it (SensorBodyPlausible); else "Unexpected file format.".
void RequirePlausibleSensorRecord(const SensorBody& body, double dRemanence, double dInnerRadius,
                                  double dMeasRadius, double dMeasHeight, const double start[3],
                                  const double end[3], std::int32_t nPoles, std::uint32_t nPoints);

// The record's values within the ranges of the dialogs (SensorBody.h): the body, the remanence
// and the path of the path type nPathType; else "Unexpected file format.".
void RequireSensorLimits(const SensorBody& body, double dRemanence, int nPathType,
                         double dMeasRadius, double dMeasHeight, const double start[3],
                         const double end[3]);

template <class Type>
class SensorMagnet : public MagnetPlumbing<Type>, public CylinderMembers, public PathResultMembers {
 public:
  static constexpr CircleLayout kCircleLayout = CircleLayout::kQuarterTurn;
  // A printed list of the circle runs from the point nearest the window's start to the one
  // nearest its end.
  static constexpr bool kNearestPrintRows = true;
  static constexpr auto kListPages = &SensorListPagesOf<Type>;
  static constexpr auto kGraphPages = &SensorGraphPagesOf<Type>;

  // A new empty magnet (the dynamic-creation entry of the type table).
  static CMagnet* CreateObject() { return new Type; }

  SensorBody Body() const { return SensorBodyOf(*this); }

  CircularPathJob CircularJob(const CQuelix2EDoc& doc) {
    CircularPathJob job;
    job.layout = kCircleLayout;
    job.nPoles = this->m_nPoles;
    job.nPerPole = PointsFromFieldValues(LayoutOf<Type>(), 1, doc.m_nPathPoints, this->m_nPoles);
    job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = m_dMeasRadius;
    job.dHeight = m_dMeasHeight;
    job.guards.radius = RadiusGuard::kOneShift;
    job.guards.walls = SensorGuardWalls(Body());
    if constexpr (requires { Type::kMirror; })
      for (int c = 0; c < 3; ++c) job.dMirror[c] = Type::kMirror[c];
    if constexpr (requires { Type::kMirrorHalfTurn; })
      job.bMirrorQuarterTurn = Type::kMirrorHalfTurn;
    return job;
  }

  StraightPathJob StraightJob(const CQuelix2EDoc& doc) {
    StraightPathJob job = StraightPathJobOf(*this, doc.m_nPathPoints);
    job.guards.walls = SensorGuardWalls(Body());
    return job;
  }

  DerivedResultTargets Results() {
    return {m_dIntegral, m_dMaximum, m_aFourier, &m_aWaveNumbers, m_dDistortion};
  }

  void ArchiveFields(CArchive& ar, int /*nVersion: every format holds the same record*/) {
    if (ar.IsStoring()) {
      ar << this->m_dRemanence << m_dInnerRadius << m_dOuterRadius << m_dHeight << m_dMeasRadius
         << m_dMeasHeight << m_dStartX << m_dStartY << m_dStartZ << m_dEndX << m_dEndY << m_dEndZ
         << this->m_nPoles << this->m_nPoints;
      ArchiveDescription(ar, this->m_strDescription);
      for (int k = 0; k < 4; ++k) ar << m_bVol[k];
      for (int k = 0; k < 4; ++k) ar << m_dVolRadius[k];
      for (int k = 0; k < 4; ++k) ar << m_dVolHeight[k];
      return;
    }
    ar >> this->m_dRemanence >> m_dInnerRadius >> m_dOuterRadius >> m_dHeight >> m_dMeasRadius >>
        m_dMeasHeight >> m_dStartX >> m_dStartY >> m_dStartZ >> m_dEndX >> m_dEndY >> m_dEndZ >>
        this->m_nPoles >> this->m_nPoints;
    ArchiveDescription(ar, this->m_strDescription);
    for (int k = 0; k < 4; ++k) ar >> m_bVol[k];
    for (int k = 0; k < 4; ++k) ar >> m_dVolRadius[k];
    for (int k = 0; k < 4; ++k) ar >> m_dVolHeight[k];
    const double start[3] = {m_dStartX, m_dStartY, m_dStartZ};
    const double end[3] = {m_dEndX, m_dEndY, m_dEndZ};
    RequirePlausibleSensorRecord(Body(), this->m_dRemanence, m_dInnerRadius, m_dMeasRadius,
                                 m_dMeasHeight, start, end, this->m_nPoles, this->m_nPoints);
  }

  void RequireRecordLimits(int nPathType) const {
    const double start[3] = {m_dStartX, m_dStartY, m_dStartZ};
    const double end[3] = {m_dEndX, m_dEndY, m_dEndZ};
    RequireSensorLimits(Body(), this->m_dRemanence, nPathType, m_dMeasRadius, m_dMeasHeight, start,
                        end);
  }

  // The ring is the body's outer radius R and height H (CylinderMembers); no input sets the
  // inner radius: 0.

  // Derived results of the last computation or load beside PathResultMembers.
  double m_dDistortion[4] = {};  // harmonic distortion of B1, B2, B3, Bsum on the circle, percent

  // The recesses (SensorBody.h): cut (1) or not (0), radius r1..r4 and depth h1..h4 (mm).
  int m_bVol[4] = {0, 0, 0, 0};
  double m_dVolRadius[4] = {0, 0, 0, 0};
  double m_dVolHeight[4] = {0, 0, 0, 0};

 protected:
  SensorMagnet() { this->m_nPoles = 2; }
};
