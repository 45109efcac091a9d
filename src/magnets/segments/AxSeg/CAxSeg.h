// CAxSeg: magnet type 10, the axially multipolar segments.
//
// A ring (inner radius Ri, outer radius Ro, height h, -h/2 <= z <= h/2 about the z axis) made
// of up to eight ring segments, the poles, each with its own start and end angle and polarity,
// all magnetised along the axis with the one remanence (pole k toward +z for polarity +1 and
// Br > 0). Optionally a soft magnetic plate lies above or below the ring at the plate distance
// from its face: an ideal soft-iron half-space whose field is the ring's image, and whose
// attraction a force stage after the field computes (AxSegField.h).
//
// The segment family (magnets/segments/) holds the members, the pole table, the layout, the
// reset and the record; this class adds the field model, the plate and its record fields.
//
// Users: the document (creates it by type code 10, computes, saves and loads it; the input
// command in AxSegInput.cpp), the page view (its pages, AxSegPages.cpp) and the 3D view.
#pragma once

#include "magnets/segments/AxSeg/AxSegField.h"
#include "magnets/segments/AxSeg/AxSegPages.h"
#include "magnets/segments/SegmentMagnet.h"

class CAxSeg : public SegmentMagnet<CAxSeg> {
 public:
  // Magnet type code of this class (the document's m_nMagnetType).
  static constexpr int kTypeCode = 10;
  static constexpr int kOldestRecordFormat = 23;
  // The straight path's integrals, like the circle's, take the magnitude of each segment's
  // signed area.
  static constexpr IntegralRule kLineIntegralRule = IntegralRule::kSignedSegments;

  // Numbers and flags 0, the default pole table (N, S, N, ...), arrays empty.
  CAxSeg();
  ~CAxSeg() override;

  // A new empty magnet (the dynamic-creation entry of the type table).
  static CMagnet* CreateObject();

  // Hooks of the shared operations besides those of the segment family.
  ComponentField FieldFunction() const;
  VectorField VectorFieldFunction() const;
  void ArchiveOwnFields(CArchive& ar, int nVersion);
  void RequireOwnLimits() const;
  // One plate is set: the computation ends with the force stage (no cells without; both
  // plates pull equally, their net force is 0).
  bool HasForce() const;
  CellStage ForceStage(const CQuelix2EDoc& doc);
  int ProgressUpper() const;  // 80 with the force stage, 60 without
  static constexpr auto kListPages = &AxSegListPages;
  static constexpr auto kGraphPages = &AxSegGraphPages;

  // The ring, its poles and plate as the field model reads them.
  AxSegArrangement Arrangement() const;

  // The kernels at the field point (r mm, phi rad, z mm) and the source angle phiSrc (rad):
  // the face charges' closed forms over the radius ...
  double BrTopOuter(double r, double phi, double z, double phiSrc) const;
  double BrTopInner(double r, double phi, double z, double phiSrc) const;
  double BrBottomOuter(double r, double phi, double z, double phiSrc) const;
  double BrBottomInner(double r, double phi, double z, double phiSrc) const;
  double BphiTopOuter(double r, double phi, double z, double phiSrc) const;
  double BphiTopInner(double r, double phi, double z, double phiSrc) const;
  double BphiBottomOuter(double r, double phi, double z, double phiSrc) const;
  double BphiBottomInner(double r, double phi, double z, double phiSrc) const;
  double BzTopOuter(double r, double phi, double z, double phiSrc) const;
  double BzTopInner(double r, double phi, double z, double phiSrc) const;
  double BzBottomOuter(double r, double phi, double z, double phiSrc) const;
  double BzBottomInner(double r, double phi, double z, double phiSrc) const;
  // ... the axial field of the wall currents ...
  double BzWallInnerBottom(double r, double phi, double z, double phiSrc) const;
  double BzWallInnerTop(double r, double phi, double z, double phiSrc) const;
  double BzWallOuterBottom(double r, double phi, double z, double phiSrc) const;
  double BzWallOuterTop(double r, double phi, double z, double phiSrc) const;
  // ... and of the side-face currents at source radius rSrc of the face at angle phiSide.
  double BzSideStartBottom(double r, double rSrc, double phi, double phiSide, double z) const;
  double BzSideStartTop(double r, double rSrc, double phi, double phiSide, double z) const;
  double BzSideEndBottom(double r, double rSrc, double phi, double phiSide, double z) const;
  double BzSideEndTop(double r, double rSrc, double phi, double phiSide, double z) const;

  // The soft magnetic plate.
  double m_dPlateDistance = 0.0;  // mm from the ring's face; 0 without a plate
  double m_dForce = 0.0;          // N, attracting force of the plate (computed, or as loaded)
  int m_bPlateTop = 0;            // plate above the ring (+z side)
  int m_bPlateBottom = 0;         // plate below
};
