// MagnetPlumbing<Type, Base>: the operations every magnet class runs the same way, written once
// between CMagnet (or a family's base class on CMagnet, which may supply hooks every type of the
// family shares) and the type's class (class CDiZyl : public MagnetPlumbing<CDiZyl>;
// class CLinSys : public MagnetPlumbing<CLinSys, CuboidMagnet>).
//
//   reset     the document's path settings (path type 0 or 1), the path members, the result
//             arrays laid out for the type and every derived result cleared;
//   compute   nothing without an active document or with fewer than one pole; else the compute
//             skeleton (PathComputation.h) with the type's job and field function;
//   evaluate  the derived results (DerivedResults.h) into the type's members;
//   record    the type's fields (both directions; on loading every check, the first that fails
//             refuses the record: its fields as read, then the ranges of its dialogs), the
//             result arrays (on loading finite and of possible size), the path settings and,
//             after loading, the derived results rebuilt (MagnetRecord.h);
//   pages     the four listing and graph operations through the page engine with the type's
//             descriptors.
//
// The type supplies its hooks (public members, found by name):
//   ComponentField FieldFunction() const;                  the field, one component at a point
//   VectorField VectorFieldFunction() const;               (optional) all three components at once
//                                                          (taken after the job, which may set
//                                                          what it reads, once: the computations
//                                                          take it for the component field, in
//                                                          place of FieldFunction)
//   PlaceField PlaceFieldFunction() const;                 (optional) of a body written in the
//                                                          Cartesian frame: all three at each
//                                                          point's place, in place of both
//                                                          (taken after the job too, once:
//                                                          the computations take it for
//                                                          the component field as well)
//   CircularPathJob CircularJob(const CQuelix2EDoc& doc);  layout, radii, stages of the circle
//   StraightPathJob StraightJob(const CQuelix2EDoc& doc);  the straight path and its guard
//   void ArchiveFields(CArchive& ar, int nVersion);        its fields before the result arrays
//   void RequireRecordLimits(int nPathType) const;         on loading, after its fields:
//       refuses (RefuseRecord) a value its dialogs do not accept (those of the path type for
//       the path), a combination its input refuses where it would compute nonsense, and a
//       stored result (a force) beyond what the magnet can give
//   static constexpr auto kListPages = &<Type>ListPages;   its page descriptions: free
//   static constexpr auto kGraphPages = &<Type>GraphPages; functions (<Type>Pages.h) of
//       (const Type&, bool bLinear) and (const Type&, bool bLinear, int nKind); a type without
//       them keeps Base's page operations
// and, where it differs from the default:
//   DerivedResultTargets Results();               where its derived results live; default:
//                                                 the members of PathResultMembers with the
//                                                 type's m_dDistortion or m_dHarmonicDistortion
//   static constexpr CircleLayout kCircleLayout;          default: per pole, poles mirrored
//   static constexpr bool kAnyWholeTurnCount;     its whole-turn circle keeps any number of
//                                                 field values entered; default false: whole
//                                                 pole pairs (TypeLayout, LayoutOf)
//   static constexpr bool kNearestPrintRows;      its quarter-turn lists print from the points
//                                                 nearest the window's ends; default false
//   static constexpr IntegralRule kCircleIntegralRule;    default: integrals of |B|
//   void ResetOwnResults();                       results of its own besides the targets (a
//                                                 force is a target); default: none
//   static constexpr bool kResetKeepsDistortions; true: reset leaves the harmonic distortions
//                                                 of the last circular evaluation; default false
//   static constexpr int kRecordArrays;           result arrays in the record; default 4; the
//       arrays it leaves out are components the type does not have (0 at every point)
//   void EvaluateOwnResults(bool bCircular);      results derived from the fields after either
//       evaluation (a motor model); default: none
//   double LargestRemanence() const;              the remanence that bounds its stored fields
//                                                 (StoredResultBounds); default: m_dRemanence
// The plumbing reads no type code: a class's kTypeCode is its key in the type table
// (magnets/Registry.cpp). The path members the defaults read are those every magnet's path
// has: m_dMeasRadius and m_dStartX .. m_dEndZ.
#pragma once

#include "document/ActiveDocument.h"
#include "magnet/CMagnet.h"
#include "magnet/PointLayout.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/common/PathComputation.h"
#include "magnets/common/pages/PageEngine.h"
#include "platform/CArchive.h"

template <class Type, class Base = CMagnet>
class MagnetPlumbing : public Base {
 public:
  void ResetResults() override {
    TakeActivePathSettings(*this);
    if (this->m_nPathType != 1) this->m_nPathType = 0;
    ResetPathGeometry(Self(), this->m_nPathType == 1);
    LayOutResultArrays(*this, LayoutOf<Type>());
    // Every derived value of an earlier computation goes, so no page shows a stale one (the
    // distortions too unless the type keeps them).
    DerivedResultTargets targets = ResultTargets();
    if constexpr (requires { Type::kResetKeepsDistortions; })
      if (Type::kResetKeepsDistortions) targets.pDistortion = nullptr;
    ClearDerivedResults(*this, LayoutOf<Type>(), targets);
    if constexpr (requires(Type & t) { t.ResetOwnResults(); }) Self().ResetOwnResults();
  }

  void ComputeCircular() override {
    CQuelix2EDoc* pDoc = GetActiveDocument();
    if (pDoc == nullptr || this->m_nPoles < 1) return;
    // The job first: it may set members the field functions then read.
    CircularPathJob job = Self().CircularJob(*pDoc);
    const ComponentField field = TakeFields(job);
    ComputeCircularPath(*this, *pDoc, job, field);
  }

  void ComputeLinear() override {
    CQuelix2EDoc* pDoc = GetActiveDocument();
    if (pDoc == nullptr || this->m_nPoles < 1) return;
    StraightPathJob job = Self().StraightJob(*pDoc);
    const ComponentField field = TakeFields(job);
    ComputeStraightPath(*this, *pDoc, job, field);
  }

  void EvaluateCircular() override {
    IntegralRule rule = IntegralRule::kMagnitudes;
    if constexpr (requires { Type::kCircleIntegralRule; }) rule = Type::kCircleIntegralRule;
    ZeroArraysNotRecorded();
    EvaluateCircularResults(*this, CircleOf(Self(), CircleLayoutOf<Type>(), rule), ResultTargets());
    if constexpr (requires(Type & t) { t.EvaluateOwnResults(true); })
      Self().EvaluateOwnResults(true);
  }

  void EvaluateLinear() override {
    // The distortions belong to the circular path and stay as they are.
    DerivedResultTargets targets = ResultTargets();
    targets.pDistortion = nullptr;
    ZeroArraysNotRecorded();
    EvaluateLinearResults(*this, this->m_nPoints, StraightPathLength(Self()),
                          IntegralRule::kMagnitudes, targets);
    if constexpr (requires(Type & t) { t.EvaluateOwnResults(false); })
      Self().EvaluateOwnResults(false);
  }

  void Archive(CArchive& ar, int nVersion, int nPathType, int nResultCsys, double dTiltAlpha,
               double dTiltBeta, double dTiltGamma) override {
    Self().ArchiveFields(ar, nVersion);
    if (ar.IsLoading()) Self().RequireRecordLimits(nPathType);
    double dRemanence = this->m_dRemanence;
    if constexpr (requires(const Type& t) { t.LargestRemanence(); })
      dRemanence = Self().LargestRemanence();
    ArchiveRecordTail(ar, *this, LayoutOf<Type>(), RecordArrays(),
                      {nPathType, nResultCsys, dTiltAlpha, dTiltBeta, dTiltGamma},
                      ResultBoundsOf(nPathType, StraightPathLength(Self()), dRemanence));
  }

  void DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                        int nLeft, int nRight, int nBottom, int nTop, int nLineHeight, int nFirst,
                        int nLast) override {
    if constexpr (requires { Type::kListPages; })
      DrawListPage(pDC, *this, Type::kListPages(Self(), false),
                   {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                    nLineHeight, nFirst, nLast});
    else
      Base::DrawListCircular(pDC, nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom,
                             nTop, nLineHeight, nFirst, nLast);
  }

  void DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                      int nLeft, int nRight, int nBottom, int nTop, int nLineHeight, int nFirst,
                      int nLast) override {
    if constexpr (requires { Type::kListPages; })
      DrawListPage(pDC, *this, Type::kListPages(Self(), true),
                   {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                    nLineHeight, nFirst, nLast});
    else
      Base::DrawListLinear(pDC, nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom,
                           nTop, nLineHeight, nFirst, nLast);
  }

  void DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours, double dFrom,
                         double dTo, int nGraphWidth, int nGraphHeight, int nLeft, int nLineHeight,
                         int nBottom, int nTop, int nGraphX, int nGraphY) override {
    if constexpr (requires { Type::kGraphPages; })
      DrawGraphPage(pDC, *this, Type::kGraphPages(Self(), false, nKind),
                    {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                     nLineHeight, nBottom, nTop, nGraphX, nGraphY});
    else
      Base::DrawGraphCircular(pDC, nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth,
                              nGraphHeight, nLeft, nLineHeight, nBottom, nTop, nGraphX, nGraphY);
  }

  void DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours, double dFrom,
                       double dTo, int nGraphWidth, int nGraphHeight, int nLeft, int nLineHeight,
                       int nBottom, int nTop, int nGraphX, int nGraphY) override {
    if constexpr (requires { Type::kGraphPages; })
      DrawGraphPage(pDC, *this, Type::kGraphPages(Self(), true, nKind),
                    {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                     nLineHeight, nBottom, nTop, nGraphX, nGraphY});
    else
      Base::DrawGraphLinear(pDC, nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth,
                            nGraphHeight, nLeft, nLineHeight, nBottom, nTop, nGraphX, nGraphY);
  }

 protected:
  MagnetPlumbing() = default;

 private:
  Type& Self() { return static_cast<Type&>(*this); }
  const Type& Self() const { return static_cast<const Type&>(*this); }

  // The type's field functions for `job` (taken after it): its vector or place field into the
  // job, and the component field. A vector or place field is built once (a sensor's charge
  // clouds, a cuboid's face groups and plate images) and gives the component field too, which
  // the skeleton then takes where it takes one component (a place field's it leaves aside).
  template <class Job>
  ComponentField TakeFields(Job& job) const {
    if constexpr (requires { Self().PlaceFieldFunction(); }) {
      job.placeField = Self().PlaceFieldFunction();
      return ComponentFieldOf(job.placeField);
    } else if constexpr (requires { Self().VectorFieldFunction(); }) {
      job.vectorField = Self().VectorFieldFunction();
      return ComponentFieldOf(job.vectorField);
    } else {
      return Self().FieldFunction();
    }
  }

  DerivedResultTargets ResultTargets() {
    Type& t = Self();
    if constexpr (requires(Type & x) { x.Results(); })
      return t.Results();
    else if constexpr (requires(Type & x) { x.m_dHarmonicDistortion; })
      return {t.m_dIntegral, t.m_dMaximum, t.m_aFourier, &t.m_aWaveNumbers,
              t.m_dHarmonicDistortion};
    else
      return {t.m_dIntegral, t.m_dMaximum, t.m_aFourier, &t.m_aWaveNumbers, t.m_dDistortion};
  }

  // A component the record leaves out is one the type does not have: 0 at every point (also
  // after a load, which does not touch it).
  void ZeroArraysNotRecorded() {
    const long nPoints = this->m_aResults[CMagnet::kAbscissa].GetSize();
    for (int a = RecordArrays(); a < 4; ++a) {
      this->m_aResults[a].SetSize(nPoints);
      for (long i = 0; i < nPoints; ++i) this->m_aResults[a][i] = 0.0;
    }
  }

  static constexpr int RecordArrays() {
    if constexpr (requires { Type::kRecordArrays; })
      return Type::kRecordArrays;
    else
      return 4;
  }
};
