// CAlZyl: magnet type 13, the axially-laterally magnetised multipolar cylinder.
//
// A ring (Ri .. Ro, height h, -h/2 <= z <= h/2) with p poles along its circumference (p even,
// 4 .. 256) whose magnetisation turns, from pole to pole, in the plane of the axial and the
// circumferential direction and fades with the depth below the top face. The field model is in
// AlZylField.h; computation, derived results, record and pages follow magnets/common/.
#pragma once

#include "magnets/cylinder/AlZyl/AlZylField.h"
#include "magnets/cylinder/AlZyl/AlZylPages.h"
#include "magnets/cylinder/CylinderMagnet.h"
#include "magnets/cylinder/CylinderLimits.h"
#include "magnets/common/PathResultMembers.h"
#include "platform/CArray.h"

class CAlZyl : public CylinderMagnet<CAlZyl>, public PathResultMembers {
 public:
  static constexpr int kTypeCode = 13;
  // Largest number of poles (CylinderLimits.h).
  static constexpr int kMaxPoles = static_cast<int>(cylinder_limits::kAlZylPoles.circle.hi);

  CAlZyl();
  ~CAlZyl() override;

  // Hooks of the shared operations (MagnetPlumbing.h, CylinderMagnet.h): reset, both
  // computations, both evaluations, the record and the four page operations.
  void ArchiveFields(CArchive& ar, int nVersion);
  void RequireRecordLimits(int nPathType) const;
  // The kernels are finite on the walls: the radius as entered.
  static constexpr RadiusGuard kRadiusGuard = RadiusGuard::kNone;
  static constexpr auto kListPages = &AlZylListPages;
  static constexpr auto kGraphPages = &AlZylGraphPages;

  // The forty kernels at the field point (r mm, phi rad, z mm), source angle phiSrc (rad) and,
  // for the volume kernels, source height zSrc (mm); AlZylField.h.
#define ALZYL_FACE(name) double name(double r, double phi, double z, double phiSrc) const;
#define ALZYL_VOLUME(name) \
  double name(double r, double phi, double z, double zSrc, double phiSrc) const;
  // clang-format off
  ALZYL_FACE(FaceBradTopOuter) ALZYL_FACE(FaceBradTopInner) ALZYL_FACE(FaceBradBottomOuter)
  ALZYL_FACE(FaceBradBottomInner) ALZYL_FACE(FaceBphiTopOuter) ALZYL_FACE(FaceBphiTopInner)
  ALZYL_FACE(FaceBphiBottomOuter) ALZYL_FACE(FaceBphiBottomInner) ALZYL_FACE(FaceBzTopOuter)
  ALZYL_FACE(FaceBzTopInner) ALZYL_FACE(FaceBzBottomOuter) ALZYL_FACE(FaceBzBottomInner)
  ALZYL_FACE(FaceBradTopOuterShaped) ALZYL_FACE(FaceBradTopInnerShaped)
  ALZYL_FACE(FaceBradBottomOuterShaped) ALZYL_FACE(FaceBradBottomInnerShaped)
  ALZYL_FACE(FaceBphiTopOuterShaped) ALZYL_FACE(FaceBphiTopInnerShaped)
  ALZYL_FACE(FaceBphiBottomOuterShaped) ALZYL_FACE(FaceBphiBottomInnerShaped)
  ALZYL_FACE(FaceBzTopOuterShaped) ALZYL_FACE(FaceBzTopInnerShaped)
  ALZYL_FACE(FaceBzBottomOuterShaped) ALZYL_FACE(FaceBzBottomInnerShaped)
  ALZYL_VOLUME(VolumeBphiOuter) ALZYL_VOLUME(VolumeBphiInner) ALZYL_VOLUME(VolumeBradCosOuter)
  ALZYL_VOLUME(VolumeBradCosInner) ALZYL_VOLUME(VolumeBradRadiusOuter)
  ALZYL_VOLUME(VolumeBradRadiusInner) ALZYL_VOLUME(VolumeBzOuter) ALZYL_VOLUME(VolumeBzInner)
  ALZYL_VOLUME(VolumeBphiOuterShaped) ALZYL_VOLUME(VolumeBphiInnerShaped)
  ALZYL_VOLUME(VolumeBradCosOuterShaped) ALZYL_VOLUME(VolumeBradCosInnerShaped)
  ALZYL_VOLUME(VolumeBradRadiusOuterShaped) ALZYL_VOLUME(VolumeBradRadiusInnerShaped)
  ALZYL_VOLUME(VolumeBzOuterShaped) ALZYL_VOLUME(VolumeBzInnerShaped)
#undef ALZYL_FACE
  // clang-format on
#undef ALZYL_VOLUME

                                                                  AlZylGeometry Geometry() const;
  ComponentField FieldFunction() const;
  VectorField VectorFieldFunction() const;

  double m_dDistortion = 0.0;  // deformation of the magnetisation, 0 .. 1 (pages, 3D view)
  // Shape coefficients (kept 1); the field model and the kernels take A = m_dAxisA * (36 d^3 + 1)
  // with the deformation d, and B = m_dAxisB.
  double m_dAxisA = 1.0;
  double m_dAxisB = 1.0;
  double m_dHarmonicDistortion[4] = {};  // percent, circular path
};
