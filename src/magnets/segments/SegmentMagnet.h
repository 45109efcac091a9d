// SegmentMagnet<Type>: what the ring-segment magnets share, written once between the plumbing
// (MagnetPlumbing.h) and each segment type (class CAxSeg : public SegmentMagnet<CAxSeg>).
//
// A ring (inner radius Ri, outer radius Ro, height h, -h/2 <= z <= h/2 about the z axis) cut
// into up to eight poles, pole k spanning its own start .. end angle (degrees, ascending, not
// overlapping, inside 0 .. 360) with its own polarity. The types differ only in how a pole is
// magnetised (their kernels), their texts and what they add (a soft-magnetic plate).
//
// Shared here: the members (dimensions, both paths, results, the pole table), the ring as the
// field models read it (Ring(), SegmentedRing.h), the default pole table, the circle of N
// points over the whole turn with every point integrated, the straight path (the distortions
// kept through a reset), both guarded against the poles' walls (a point within 1e-6 mm of a
// pole's wall at Ri or Ro moves 1e-6 mm off it to its side, on both paths; one beside the poles'
// angles or heights stays) and, for the types whose side faces carry a sheet of charge or
// current (kSideFaceSheets), side faces (a point within a billionth of Ro of one takes the
// limit of its side, exactly on it of the side of larger angles, and exactly on the plane where
// two poles meet the mean of both sides), the result targets, the reset and the record.
//
// Record (both directions): the cylinder's record head (CylinderRecord.h: formats 23 to 28 and
// 30 to 33; remanence, radii, height, measuring radius and height, from format 25 the straight
// path, p, N, the description), then the type's own fields (ArchiveOwnFields, optional), then
// from format 27 the pole table: for k = 1 .. 8 start, end (double) and polarity (int). Storing
// always writes format 33. Loading refuses ("Unexpected file format.", nothing changed): a
// format below the type's kOldestRecordFormat, p outside 1 .. 8, N = 0, and from format 27 a
// pole table whose poles 1 .. p are not ascending, not inside 0 .. 360, without width or
// without a polarity of +1 or -1 (the constructor's table of angles 0 aside); then any value
// outside its dialogs' ranges (every angle of the eight poles included). Older formats keep the
// constructor's table, whose poles have no width: the magnet awaits its input (AwaitsInput)
// until its dialog gives them one.
//
// The type supplies, besides the hooks MagnetPlumbing asks for that are not given here
// (kTypeCode, FieldFunction, kListPages, kGraphPages):
//   static constexpr int kOldestRecordFormat;      23, or 24 when format 23 is refused
// and optionally
//   static constexpr IntegralRule kCircleIntegralRule;  default: magnitude per segment
//   static constexpr IntegralRule kLineIntegralRule;    default: magnitudes point by point
//   static constexpr bool kSideFaceSheets;              true: the field jumps across the poles'
//                                                       side faces (their guard); default false
//   void ArchiveOwnFields(CArchive& ar, int nVersion);  its fields after the description
//   void RequireOwnLimits() const;                      on loading, its fields held to its
//                                                       dialogs' ranges (RequireRecordLimits)
//   CellStage ForceStage(const CQuelix2EDoc& doc);      a stage after the passes, and then
//   int ProgressUpper() const;                          the progress bar's range
//   double m_dForce;                                    a force: a derived result the reset clears
#pragma once

#include "document/CQuelix2EDoc.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/MagnetPlumbing.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/common/PathComputation.h"
#include "magnets/common/PathResultMembers.h"
#include "magnets/cylinder/CylinderJobs.h"
#include "magnets/cylinder/CylinderMembers.h"
#include "magnets/cylinder/CylinderRecord.h"
#include "magnets/segments/SegmentPoles.h"
#include "magnets/segments/SegmentedRing.h"
#include "platform/CArchive.h"
#include "platform/CArray.h"

template <class Type>
class SegmentMagnet : public MagnetPlumbing<Type>,
                      public CylinderMembers,
                      public PathResultMembers {
 public:
  static constexpr int kMaxPoles = kMaxSegmentPoles;
  static constexpr CircleLayout kCircleLayout = CircleLayout::kWholeTurn;
  static constexpr IntegralRule kCircleIntegralRule = IntegralRule::kSignedSegments;
  // Only a circular evaluation writes the distortions; a reset leaves the last ones.
  static constexpr bool kResetKeepsDistortions = true;

  // Poles 1 .. p in radians (a copy the field functions may capture).
  SegmentPoles Poles() const {
    return SegmentPolesOf(this->m_nPoles, m_aPoleStart, m_aPoleEnd, m_aPolarity);
  }
  // The ring and its poles as the field models read them.
  SegmentedRing Ring() const {
    return {m_dInnerRadius, m_dOuterRadius, m_dHeight, this->m_dRemanence, Poles()};
  }

  // ---- hooks of MagnetPlumbing ----------------------------------------------------------

  CircularPathJob CircularJob(const CQuelix2EDoc& doc) {
    CircularPathJob job = CylinderCircleJob(Self(), doc, RadiusGuard::kEachWall);
    FinishJob(job, doc);
    return job;
  }

  StraightPathJob StraightJob(const CQuelix2EDoc& doc) {
    StraightPathJob job = StraightPathJobOf(Self(), doc.m_nPathPoints);
    job.guards.radius = RadiusGuard::kEachWall;
    FinishJob(job, doc);
    return job;
  }

  DerivedResultTargets Results() {
    DerivedResultTargets targets{m_dIntegral, m_dMaximum, m_aFourier, &m_aWaveNumbers,
                                 m_dDistortion};
    if constexpr (requires(Type & t) { t.m_dForce; }) targets.pForce = &Self().m_dForce;
    return targets;
  }

  void ResetOwnResults() {
    // The wave numbers of the segments have as many entries as the Fourier arrays.
    m_aWaveNumbers.SetSize(static_cast<long>(this->m_nPoints / 2) + 1);
  }

  void EvaluateLinear() override {
    IntegralRule rule = IntegralRule::kMagnitudes;
    if constexpr (requires { Type::kLineIntegralRule; }) rule = Type::kLineIntegralRule;
    DerivedResultTargets targets = Results();
    targets.pDistortion = nullptr;  // the distortions belong to the circular path
    EvaluateLinearResults(*this, this->m_nPoints, StraightPathLength(Self()), rule, targets);
  }

  void ArchiveFields(CArchive& ar, int nVersion) {
    if (!ar.IsStoring()) RequireKnownRecordFormat(nVersion >= Type::kOldestRecordFormat);
    ArchiveCylinderRecordHead(ar, Self(), nVersion, m_dIntegral, m_dMaximum);
    if constexpr (requires(Type & t) { t.ArchiveOwnFields(ar, nVersion); })
      Self().ArchiveOwnFields(ar, nVersion);
    if (ar.IsStoring()) {
      for (int k = 1; k <= kMaxPoles; ++k) ar << m_aPoleStart[k] << m_aPoleEnd[k] << m_aPolarity[k];
      return;
    }
    if (nVersion >= 27)
      for (int k = 1; k <= kMaxPoles; ++k) ar >> m_aPoleStart[k] >> m_aPoleEnd[k] >> m_aPolarity[k];
    RequireLoadedCounts(this->m_nPoles, this->m_nPoints, /*bEven=*/false);
    if (this->m_nPoles > kMaxPoles) RefuseRecord();
    if (nVersion >= 27 &&
        FirstBadPole(this->m_nPoles, m_aPoleStart, m_aPoleEnd, m_aPolarity) != 0 &&
        !IsUnsetPoleTable(m_aPoleStart, m_aPoleEnd, kMaxPoles))
      RefuseRecord();
  }

  // The table an older format leaves (every angle 0: no pole has a width) is entered before a
  // computation.
  bool AwaitsInput() const override {
    return IsUnsetPoleTable(m_aPoleStart, m_aPoleEnd, kMaxPoles);
  }

  void RequireRecordLimits(int nPathType) const {
    CylinderRingLimits ring;
    ring.circle = kSegmentCircle;
    RequireCylinderLimits(*this, nPathType,
                          {kSegmentPoleCount, kSegmentPoleCount, CylinderPoleRule::kFixed}, ring);
    // The dialogs hold all eight poles to their ranges and store them all.
    for (int k = 1; k <= kMaxPoles; ++k) {
      RequireWithin(m_aPoleStart[k], kSegmentAngle);
      RequireWithin(m_aPoleEnd[k], kSegmentAngle);
      if (m_aPolarity[k] != 1 && m_aPolarity[k] != -1) RefuseRecord();
    }
    if constexpr (requires(const Type& t) { t.RequireOwnLimits(); }) Self().RequireOwnLimits();
  }

  // ---- members (the ring, both paths and the results: CylinderMembers, PathResultMembers) --

  // The pole table: element k = 1 .. 8 of pole k (element 0 unused); poles above p keep the
  // values last entered and are stored like the others.
  CDoubleArray m_aPoleStart;  // deg
  CDoubleArray m_aPoleEnd;    // deg
  CIntArray m_aPolarity;      // +1 north, -1 south

  // Derived results beside PathResultMembers.
  double m_dDistortion[4] = {};  // harmonic distortion of B1, B2, B3, Bsum on the circle, percent

 protected:
  SegmentMagnet() { SetDefaultPoleTable(m_aPoleStart, m_aPoleEnd, m_aPolarity); }

 private:
  Type& Self() { return static_cast<Type&>(*this); }
  const Type& Self() const { return static_cast<const Type&>(*this); }

  template <class Job>
  void FinishJob(Job& job, const CQuelix2EDoc& doc) {
    job.guards.walls = SegmentGuardWalls(Poles(), m_dInnerRadius, m_dOuterRadius, m_dHeight);
    if constexpr (requires { Type::kSideFaceSheets; })
      if (Type::kSideFaceSheets)
        job.guards.sheets = SegmentSheets(Poles(), m_dInnerRadius, m_dOuterRadius, m_dHeight);
    if constexpr (requires(Type & t) { t.ForceStage(doc); }) {
      job.afterPasses = Self().ForceStage(doc);
      job.nProgressUpper = Self().ProgressUpper();
    }
  }
};
