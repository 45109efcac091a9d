// CMuZyl: magnet type 2, the circumferentially multipolar cylinder.
//
// A hollow cylinder (inner radius Ri, outer radius Ro, height h, centred on the origin with
// its axis on z) divided around its circumference into p equal poles. Pole k (k = 1 .. p)
// spans the angles (k - 1)*360/p .. k*360/p degrees and is magnetised along the radial
// direction of its centre angle, with alternating sign (+, -, +, ...; the sign of the
// remanence is that of pole 1). Ri = 0 gives a solid cylinder.
//
// The field comes from the surface charges on the two cylindrical walls (MuZylField.h); the
// computation along the path, the derived results, the file record and the input follow the
// shared patterns of magnets/common/, which every other magnet type reuses.
//
// Users: the document (creates it by type code 2, computes, saves and loads it), the page
// view (draws its pages) and the 3D view (reads its dimensions).
#pragma once

#include "magnets/cylinder/MuZyl/MuZylPages.h"
#include "magnets/cylinder/CylinderMagnet.h"
#include "magnets/common/PathResultMembers.h"
#include "platform/CArray.h"

class CMuZyl : public CylinderMagnet<CMuZyl>, public PathResultMembers {
 public:
  // Magnet type code of this class (the document's m_nMagnetType).
  static constexpr int kTypeCode = 2;

  // Every number 0, every array empty.
  CMuZyl();
  ~CMuZyl() override;

  // Hooks of the shared operations (MagnetPlumbing.h, CylinderMagnet.h): reset, both
  // computations, both evaluations, the record and the four page operations.
  CircularPathJob CircularJob(const CQuelix2EDoc& doc);
  void ArchiveFields(CArchive& ar, int nVersion);
  void RequireRecordLimits(int nPathType) const;
  // Radial and tangential kernels are singular on a wall: the radius moves off it, once; the
  // axial component keeps the radius as entered (CircularJob).
  static constexpr RadiusGuard kRadiusGuard = RadiusGuard::kOneShift;
  // The walls' charges jump where the poles meet; the charges of the planes between them cancel.
  PoleBoundaries Boundaries() const;
  static constexpr auto kListPages = &MuZylListPages;
  static constexpr auto kGraphPages = &MuZylGraphPages;

  // The twelve field kernels: closed-form height integrals of the wall charges at the source
  // angle dPhiSrc of the pole whose centre angle is dPhiCentre, seen from the field point
  // (dR mm, dPhi rad, dZ mm). Dimensionless; see MuZylField.h.
  double RadialInnerTop(double dR, double dPhi, double dZ, double dPhiSrc, double dPhiCentre) const;
  double RadialInnerBottom(double dR, double dPhi, double dZ, double dPhiSrc,
                           double dPhiCentre) const;
  double RadialOuterTop(double dR, double dPhi, double dZ, double dPhiSrc, double dPhiCentre) const;
  double RadialOuterBottom(double dR, double dPhi, double dZ, double dPhiSrc,
                           double dPhiCentre) const;
  double TangentialInnerTop(double dR, double dPhi, double dZ, double dPhiSrc,
                            double dPhiCentre) const;
  double TangentialInnerBottom(double dR, double dPhi, double dZ, double dPhiSrc,
                               double dPhiCentre) const;
  double TangentialOuterTop(double dR, double dPhi, double dZ, double dPhiSrc,
                            double dPhiCentre) const;
  double TangentialOuterBottom(double dR, double dPhi, double dZ, double dPhiSrc,
                               double dPhiCentre) const;
  double AxialInnerTop(double dR, double dPhi, double dZ, double dPhiSrc, double dPhiCentre) const;
  double AxialInnerBottom(double dR, double dPhi, double dZ, double dPhiSrc,
                          double dPhiCentre) const;
  double AxialOuterTop(double dR, double dPhi, double dZ, double dPhiSrc, double dPhiCentre) const;
  double AxialOuterBottom(double dR, double dPhi, double dZ, double dPhiSrc,
                          double dPhiCentre) const;

  // The field of this magnet as the compute skeleton takes it (one component at one point).
  ComponentField FieldFunction() const;

  // Derived results of the last computation or load beside PathResultMembers.
  double m_dDistortion[4] = {};  // harmonic distortion of B1, B2, B3, Bsum on the circle, percent
};
