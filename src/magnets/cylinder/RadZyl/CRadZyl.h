// CRadZyl: magnet type 8, the radially multipolar cylinder.
//
// A ring (inner radius Ri, which may be 0, outer radius Ro, height h, -h/2 <= z <= h/2 about
// the z axis) of p equal sectors magnetised radially, alternately outwards and inwards
// (p = 1 or even). The field model is in RadZylField.h; the computation along the path, the
// derived results, the file record and the pages follow the shared patterns of
// magnets/common/.
//
// Users: the document (creates it by type code 8, computes, saves and loads it; the input
// command in RadZylInput.cpp), the page view (its pages, RadZylPages.cpp) and the 3D view.
#pragma once

#include "magnets/cylinder/RadZyl/RadZylPages.h"
#include "magnets/cylinder/CylinderMagnet.h"
#include "magnets/common/PathResultMembers.h"
#include "magnets/cylinder/RadZyl/RadZylField.h"
#include "platform/CArray.h"

class CRadZyl : public CylinderMagnet<CRadZyl>, public PathResultMembers {
 public:
  // Magnet type code of this class (the document's m_nMagnetType).
  static constexpr int kTypeCode = 8;

  // Every number 0, every array empty.
  CRadZyl();
  ~CRadZyl() override;

  // Hooks of the shared operations (MagnetPlumbing.h, CylinderMagnet.h): reset, both
  // computations, both evaluations, the record and the four page operations.
  void ArchiveFields(CArchive& ar, int nVersion);
  void RequireRecordLimits(int nPathType) const;
  // A radius on a wall is moved off it, outwards, for every component.
  static constexpr RadiusGuard kRadiusGuard = RadiusGuard::kEachWall;
  // Where the poles meet (one pole has none: its start and end planes cancel), sheets of current
  // across which the radial field jumps end on the walls; a point on one takes the mean of both
  // sides, the value the poles' symmetry (and so the circle's mirror rule) gives a pole
  // boundary.
  PoleBoundaries Boundaries() const;
  static constexpr auto kListPages = &RadZylListPages;
  static constexpr auto kGraphPages = &RadZylGraphPages;

  // The field kernels (RadZylField.h) at the field point (dR mm, dPhi rad, dZ mm): end faces
  // at the source angle dPhiSrc ...
  double FaceB1OuterUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double FaceB1InnerUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double FaceB1OuterLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double FaceB1InnerLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double FaceB2OuterUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double FaceB2InnerUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double FaceB2OuterLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double FaceB2InnerLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double FaceB3Log(double dR, double dPhi, double dZ, double dPhiSrc, double dZSrc) const;
  double FaceB3Ratio(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc,
                     double dZSrc) const;
  // ... sector planes at source radius dRSrc and angle dPhiSrc ...
  double PlaneB1StartUpper(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc) const;
  double PlaneB1StartLower(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc) const;
  double PlaneB1EndUpper(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc) const;
  double PlaneB1EndLower(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc) const;
  double PlaneB2StartUpper(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc) const;
  double PlaneB2StartLower(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc) const;
  double PlaneB2EndUpper(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc) const;
  double PlaneB2EndLower(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc) const;
  // ... and the planes' primitives over the radius at the height dZSrc.
  double PlaneB1RadialPrimitive(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc,
                                double dZSrc) const;
  double PlaneB2RadialPrimitive(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc,
                                double dZSrc) const;

  // The magnet as the field model reads it, and its field as the compute skeleton takes it.
  RadZylMagnet FieldMagnet() const;
  ComponentField FieldFunction() const;

  // Derived results of the last computation or load beside PathResultMembers.
  double m_dDistortion[4] = {};  // harmonic distortion of B1, B2, B3, Bsum, percent
};
