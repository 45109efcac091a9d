// CylinderMagnet<Type>: what the cylinder types share, written once between the plumbing
// (MagnetPlumbing.h) and each type (class CMuZyl : public CylinderMagnet<CMuZyl>).
//
// A ring about the z axis (CylinderMembers: inner radius Ri, outer radius Ro, height h,
// -h/2 <= z <= h/2) with both paths. Shared here: the dynamic-creation entry, the circle of the
// type's layout at the measuring radius and height moved off the walls Ri and Ro by the type's
// guard (CylinderJobs.h), and the straight path; both end with the type's force stage when it
// has one.
//
// The type supplies, besides the hooks MagnetPlumbing asks for that are not given here
// (kTypeCode, FieldFunction, ArchiveFields, RequireRecordLimits, kListPages, kGraphPages):
//   static constexpr RadiusGuard kRadiusGuard;   how the circle's radius keeps off the walls
// and optionally
//   CellStage ForceStage(const CQuelix2EDoc& doc);  a stage after the passes, and then
//   int ProgressUpper() const;                      the progress bar's range;
//   PoleBoundaries Boundaries() const;              where its poles or segments meet, with
//                                                   whether a sheet lies there and its rule:
//                                                   the walls' seams and the sheets of both
//                                                   paths' guards (PathGeometry.h).
// A type whose circle differs further (components evaluated off the guard) wraps CircularJob.
#pragma once

#include "document/CQuelix2EDoc.h"
#include "magnets/common/MagnetPlumbing.h"
#include "magnets/common/PathComputation.h"
#include "magnets/cylinder/CylinderJobs.h"
#include "magnets/cylinder/CylinderMembers.h"

template <class Type>
class CylinderMagnet : public MagnetPlumbing<Type>, public CylinderMembers {
 public:
  // A new empty magnet (the dynamic-creation entry of the type table).
  static CMagnet* CreateObject() { return new Type; }

  // ---- hooks of MagnetPlumbing ----------------------------------------------------------

  CircularPathJob CircularJob(const CQuelix2EDoc& doc) {
    CircularPathJob job = CylinderCircleJob(Self(), doc, Type::kRadiusGuard);
    AddBoundaries(job);
    AddForceStage(job, doc);
    return job;
  }

  StraightPathJob StraightJob(const CQuelix2EDoc& doc) {
    StraightPathJob job = StraightPathJobOf(Self(), doc.m_nPathPoints);
    AddBoundaries(job);
    AddForceStage(job, doc);
    return job;
  }

 protected:
  CylinderMagnet() = default;

 private:
  Type& Self() { return static_cast<Type&>(*this); }

  template <class Job>
  void AddBoundaries(Job& job) {
    if constexpr (requires(const Type& t) { t.Boundaries(); })
      AddPoleBoundaries(job.guards, Self().Boundaries(), m_dInnerRadius, m_dOuterRadius, m_dHeight);
  }

  template <class Job>
  void AddForceStage(Job& job, const CQuelix2EDoc& doc) {
    if constexpr (requires(Type & t) { t.ForceStage(doc); }) {
      job.afterPasses = Self().ForceStage(doc);
      job.nProgressUpper = Self().ProgressUpper();
    }
  }
};
