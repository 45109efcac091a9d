// CHalbach: magnet type 9, the Halbach cylinder.
//
// A ring (inner radius Ri, outer radius Ro, height h, -h/2 <= z <= h/2 about the z axis) whose
// magnetisation turns with the angle in the inward-field pattern of p poles (even, 2 to 120).
// It is built from s uniformly magnetised segments per pole (m_bSegmented 1) or magnetised
// continuously (m_bSegmented 0). The field model is in HalbachField.h; the computation along
// the path, the derived results, the record and the pages follow the shared patterns of
// magnets/common/.
//
// Users: the document (creates it by type code 9, computes, saves and loads it; the input
// command in HalbachInput.cpp), the page view (HalbachPages.cpp) and the 3D view.
#pragma once

#include "magnets/cylinder/Halbach/HalbachPages.h"
#include "magnets/cylinder/CylinderMagnet.h"
#include "magnets/common/PathResultMembers.h"
#include "magnets/cylinder/Halbach/HalbachField.h"
#include "platform/CArray.h"

class CHalbach : public CylinderMagnet<CHalbach>, public PathResultMembers {
 public:
  static constexpr int kTypeCode = 9;

  // Two poles, one segment per pole, every other number 0 and every array empty.
  CHalbach();
  ~CHalbach() override;

  // Hooks of the shared operations (MagnetPlumbing.h, CylinderMagnet.h): reset, both
  // computations, both evaluations, the record and the four page operations.
  void ArchiveFields(CArchive& ar, int nVersion);
  void RequireRecordLimits(int nPathType) const;
  // A radius within 1e-6 mm of a wall moves out by 1e-6 mm, once.
  static constexpr RadiusGuard kRadiusGuard = RadiusGuard::kOneShift;
  // Where the segments meet, the walls' charges jump, and the planes between them carry sheets
  // of charge across which the tangential field jumps; a point on one takes the mean of both
  // sides, the value the circle's mirror rule gives a segment boundary.
  PoleBoundaries Boundaries() const;
  static constexpr auto kListPages = &HalbachListPages;
  static constexpr auto kGraphPages = &HalbachGraphPages;

  // The segment kernels (HalbachField.h) at the field point (r, phi, z), the source point
  // (r', phi', z') and the centre angle of the source segment.
  double SegmentWallBr(double r, double phi, double z, double rs, double phis, double zs,
                       double phic) const;
  double SegmentSideBr(double r, double phi, double z, double rs, double phis, double zs,
                       double phic) const;
  double SegmentWallBphi(double r, double phi, double z, double rs, double phis, double zs,
                         double phic) const;
  double SegmentSideBphi(double r, double phi, double z, double rs, double phis, double zs,
                         double phic) const;
  double SegmentWallBz(double r, double phi, double z, double rs, double phis, double zs,
                       double phic) const;
  double SegmentSideBz(double r, double phi, double z, double rs, double phis, double zs,
                       double phic) const;

  // The geometry the field model reads: the entered segments when segmented, else the fine
  // segments that stand for the continuous magnetisation.
  HalbachGeometry Geometry() const;
  ComponentField FieldFunction() const;

  // Derived results of the last computation or load beside PathResultMembers.
  double m_dDistortion[4] = {};  // percent

  int m_bSegmented = 0;             // 1: built from segments; 0: continuous
  double m_dSegmentsPerPole = 1.0;  // s, a whole number (1 to 40 when segmented)
};
