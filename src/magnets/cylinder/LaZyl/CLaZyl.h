// CLaZyl: magnet type 4, the laterally multipolar cylinder.
//
// A ring (inner radius Ri, which may be 0, outer radius Ro, height h, -h/2 <= z <= h/2 about
// the z axis) magnetised in the cross-section plane with p poles (p even) along the
// circumference, with a radial profile and an optional polarization distortion. The field
// model is in LaZylField.h; the computation along the path, the derived results, the file
// record and the pages follow the shared patterns of magnets/common/.
//
// Users: the document (creates it by type code 4, computes, saves and loads it; the input
// command in LaZylInput.cpp), the page view (its pages, LaZylPages.cpp) and the 3D view.
#pragma once

#include "magnets/cylinder/LaZyl/LaZylPages.h"
#include "magnets/cylinder/CylinderMagnet.h"
#include "magnets/common/PathResultMembers.h"
#include "magnets/cylinder/LaZyl/LaZylField.h"
#include "platform/CArray.h"

class CLaZyl : public CylinderMagnet<CLaZyl>, public PathResultMembers {
 public:
  // Magnet type code of this class (the document's m_nMagnetType).
  static constexpr int kTypeCode = 4;

  // Every number 0, every array empty.
  CLaZyl();
  ~CLaZyl() override;

  // Hooks of the shared operations (MagnetPlumbing.h, CylinderMagnet.h): reset, both
  // computations, both evaluations, the record and the four page operations.
  void ArchiveFields(CArchive& ar, int nVersion);
  void RequireRecordLimits(int nPathType) const;
  // A radius on a wall is moved off it, outwards, for every component.
  static constexpr RadiusGuard kRadiusGuard = RadiusGuard::kEachWall;
  static constexpr auto kListPages = &LaZylListPages;
  static constexpr auto kGraphPages = &LaZylGraphPages;

  // The field kernels (LaZylField.h) at the field point (dR mm, dPhi rad, dZ mm): the wall
  // kernels at the source angle dPhiSrc ...
  double WallRadialInnerLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double WallRadialInnerUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double WallRadialOuterLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double WallRadialOuterUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double WallTangentialInnerLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double WallTangentialInnerUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double WallTangentialOuterLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double WallTangentialOuterUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double WallAxialInnerLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double WallAxialInnerUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double WallAxialOuterLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double WallAxialOuterUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallRadialInnerLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallRadialInnerUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallRadialOuterLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallRadialOuterUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallTangentialInnerLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallTangentialInnerUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallTangentialOuterLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallTangentialOuterUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallAxialInnerLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallAxialInnerUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallAxialOuterLower(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double NormWallAxialOuterUpper(double dR, double dPhi, double dZ, double dPhiSrc) const;
  // ... and the volume kernels at the source radius dRSrc and angle dPhiSrc.
  double DistVolumeRadialUpper(double dR, double dPhi, double dZ, double dRSrc,
                               double dPhiSrc) const;
  double DistVolumeRadialLower(double dR, double dPhi, double dZ, double dRSrc,
                               double dPhiSrc) const;
  double DistVolumeTangentialUpper(double dR, double dPhi, double dZ, double dRSrc,
                                   double dPhiSrc) const;
  double DistVolumeTangentialLower(double dR, double dPhi, double dZ, double dRSrc,
                                   double dPhiSrc) const;
  double DistVolumeAxialUpper(double dR, double dPhi, double dZ, double dRSrc,
                              double dPhiSrc) const;
  double DistVolumeAxialLower(double dR, double dPhi, double dZ, double dRSrc,
                              double dPhiSrc) const;
  double VolumeRadialPlane(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc) const;
  double VolumeTangentialPlane(double dR, double dPhi, double dZ, double dRSrc,
                               double dPhiSrc) const;
  double VolumeChargeDensity(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc) const;
  double HeightFactorTransverse(double dR, double dPhi, double dZ, double dRSrc,
                                double dPhiSrc) const;
  double HeightFactorAxial(double dR, double dPhi, double dZ, double dRSrc, double dPhiSrc) const;

  // The magnet as the field model reads it, and its field as the compute skeleton takes it.
  LaZylMagnet FieldMagnet() const;
  ComponentField FieldFunction() const;
  VectorField VectorFieldFunction() const;

  // Derived results of the last computation or load beside PathResultMembers.
  double m_dDistortion = 0.0;  // polarization distortion ("Deformation:"), 0 .. 1
  // Axis factors of the distortion ellipse (kept 1); the field model and the kernels take
  // a = m_dAxisA * (36 d^3 + 1) with the distortion d, and b = m_dAxisB.
  double m_dAxisA = 1.0;
  double m_dAxisB = 1.0;
  double m_dHarmonicDistortion[4] = {};  // harmonic distortion of B1, B2, B3, Bsum, percent
};
