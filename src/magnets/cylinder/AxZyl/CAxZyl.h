// CAxZyl: magnet type 3, the axially multipolar cylinder.
//
// A ring (inner radius Ri, outer radius Ro, height h, -h/2 <= z <= h/2 about the z axis) of p
// equal sectors magnetised along the axis, alternately north and south (p = 1 or even, up to
// 256). Optionally a soft magnetic plate lies at a distance above or below it (an ideal
// soft-iron half-space: the magnet's image in the plate plane adds its field, and the force
// between magnet and image is the plate's attraction), or an equal counter-magnet faces it
// across a gap, with its poles reversed so that like poles face each other (a magnetic
// bearing); its field is added to the magnet's and the axial force between the two is
// computed.
//
// The field model is in AxZylField.h; the computation along the path, the derived results, the
// file record and the pages follow the shared patterns of magnets/common/.
//
// Users: the document (creates it by type code 3, computes, saves and loads it; the input
// command in AxZylInput.cpp), the page view (its pages, AxZylPages.cpp) and the 3D view.
#pragma once

#include "magnets/cylinder/AxZyl/AxZylPages.h"
#include "magnets/cylinder/CylinderMagnet.h"
#include "magnets/cylinder/CylinderLimits.h"
#include "magnets/cylinder/AxZyl/AxZylField.h"
#include "platform/CArray.h"

class CQuelix2EDoc;

class CAxZyl : public CylinderMagnet<CAxZyl> {
 public:
  // Magnet type code of this class (the document's m_nMagnetType).
  static constexpr int kTypeCode = 3;
  // Largest number of poles (CylinderLimits.h).
  static constexpr int kMaxPoles = static_cast<int>(cylinder_limits::kAxZylPoles.circle.hi);

  // Every number and flag 0, every array empty.
  CAxZyl();
  ~CAxZyl() override;

  // Hooks of the shared operations (MagnetPlumbing.h, CylinderMagnet.h): reset, both
  // computations, both evaluations, the record and the four page operations.
  DerivedResultTargets Results();
  void ArchiveFields(CArchive& ar, int nVersion);
  void RequireRecordLimits(int nPathType) const;
  // The face-charge kernels are finite on the walls: the radius as entered.
  static constexpr RadiusGuard kRadiusGuard = RadiusGuard::kNone;
  // The circular integrals take the magnitude of each segment's signed area.
  static constexpr IntegralRule kCircleIntegralRule = IntegralRule::kSignedSegments;
  static constexpr auto kListPages = &AxZylListPages;
  static constexpr auto kGraphPages = &AxZylGraphPages;

  // The field kernels at the field point (dR mm, dPhi rad, dZ mm) and the source angle
  // dPhiSrc (AxZylField.h): face charges for B1, B2, B3 ...
  double KernelB1OuterTop(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelB1InnerTop(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelB1OuterBottom(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelB1InnerBottom(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelB2OuterTop(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelB2InnerTop(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelB2OuterBottom(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelB2InnerBottom(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelB3OuterTop(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelB3InnerTop(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelB3OuterBottom(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelB3InnerBottom(double dR, double dPhi, double dZ, double dPhiSrc) const;
  // ... wall currents for the axial field of the force ...
  double KernelWallInnerBottom(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelWallInnerTop(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelWallOuterBottom(double dR, double dPhi, double dZ, double dPhiSrc) const;
  double KernelWallOuterTop(double dR, double dPhi, double dZ, double dPhiSrc) const;
  // ... and side-wall currents at source radius dRSrc of the wall at angle dPhiWall.
  double KernelSideStartBottom(double dR, double dRSrc, double dPhi, double dPhiWall,
                               double dZ) const;
  double KernelSideStartTop(double dR, double dRSrc, double dPhi, double dPhiWall, double dZ) const;
  double KernelSideEndBottom(double dR, double dRSrc, double dPhi, double dPhiWall,
                             double dZ) const;
  double KernelSideEndTop(double dR, double dRSrc, double dPhi, double dPhiWall, double dZ) const;

  // The magnet, its counter-magnet or plate and the parameters the field model reads.
  AxZylArrangement Arrangement() const;
  // The field of magnet and counter-magnet or plate image as the compute skeleton takes it.
  ComponentField FieldFunction() const;
  VectorField VectorFieldFunction() const;
  // A counter-magnet or a plate is set: the computation ends with the force stage.
  bool HasForce() const;
  // The force stage of a computation with a counter-magnet or a plate (no cells without), with
  // the document's force divisions and accuracy: the force is accumulated cell by cell and
  // stored in m_dForce after the last cell.
  CellStage ForceStage(const CQuelix2EDoc& doc);
  // The progress bar's range: 80 with the force stage, 60 without.
  int ProgressUpper() const;

  // Derived results of the last computation or load.
  double m_dIv[4] = {};         // integrals of B1, B2, B3, Bsum: T*deg (circle), T*mm (line)
  double m_dBmax[4] = {};       // maxima of |B1|, |B2|, |B3|, |Bsum|, T
  CDoubleArray m_aWaveNumbers;  // 2*pi*m/L in 1/mm (straight path); zeros on the circle
  // Fourier results of B1, B2, B3, Bsum: [2c] cosine coefficients a (straight path: real parts),
  // [2c + 1] sine coefficients b (imaginary parts); T on the circle, T*mm on the line.
  CDoubleArray m_aFourier[8];
  double m_dDistortion[4] = {};  // harmonic distortion of B1, B2, B3, Bsum on the circle, percent

  // Soft magnetic plate and counter-magnet.
  double m_dPlateDistance = 0.0;   // mm from the magnet face; 0 without a plate
  double m_dMutualDistance = 0.0;  // mm between the facing faces; 0 without a counter-magnet
  double m_dForce = 0.0;           // N, axial force of the counter-magnet on the magnet
  int m_bPlateTop = 0;             // plate above the magnet (+z side)
  int m_bPlateBottom = 0;          // plate below
  int m_bBearingTop = 0;           // counter-magnet in h/2 + d .. 3h/2 + d
  int m_bBearingBottom = 0;        // counter-magnet in -3h/2 - d .. -h/2 - d
};
