// CDiZyl: magnet type 1, the diametrically magnetised two-pole cylinder.
//
// A hollow cylinder (inner radius Ri, outer radius Ro, height h, centred on the origin with
// its axis on z; Ri = 0 gives a solid cylinder) magnetised uniformly along +y (along -y for a
// negative remanence). The field comes from the surface charges on its two cylindrical walls
// (DiZylField.h).
//
// Point layout: on the circular path N (m_nPoints) counts the points per quarter turn, 4N + 1
// points at 360/(4N) degree steps; on the straight path N intervals, N + 1 points. The
// computation, derived results, file record and input follow the shared patterns of
// magnets/common/.
//
// Users: the document (creates it by type code 1, computes, saves and loads it), the page
// view (draws its pages) and the 3D view (reads its dimensions).
#pragma once

#include "magnets/cylinder/DiZyl/DiZylPages.h"
#include "magnets/cylinder/CylinderMagnet.h"
#include "magnets/common/PathResultMembers.h"
#include "magnets/cylinder/DiZyl/DiZylField.h"
#include "platform/CArray.h"

class CDiZyl : public CylinderMagnet<CDiZyl>, public PathResultMembers {
 public:
  // Magnet type code of this class (the document's m_nMagnetType).
  static constexpr int kTypeCode = 1;

  // Every number 0 except the two poles, every array empty.
  CDiZyl();
  ~CDiZyl() override;

  // Hooks of the shared operations (MagnetPlumbing.h, CylinderMagnet.h): reset, both
  // computations, both evaluations, the record and the four page operations.
  void ArchiveFields(CArchive& ar, int nVersion);
  void RequireRecordLimits(int nPathType) const;
  // The kernels are singular on a wall: a radius within 1e-6 mm of one moves out by 1e-6 mm,
  // once.
  static constexpr RadiusGuard kRadiusGuard = RadiusGuard::kOneShift;
  // 4N + 1 points of the turn; the half turn integrated, the other half mirrored (B1 and B3
  // are odd in phi, B2 even: the default mirror signs of the quarter-turn layout).
  static constexpr CircleLayout kCircleLayout = CircleLayout::kQuarterTurn;
  static constexpr auto kListPages = &DiZylListPages;
  static constexpr auto kGraphPages = &DiZylGraphPages;

  // One of the twelve field kernels (component 0 radial, 1 tangential, 2 axial; the wall and
  // its end) at the field point (dR mm, dPhi rad, dZ mm) for the source azimuth dPhiSrc (rad).
  // Dimensionless; see DiZylField.h.
  double Kernel(int nComponent, DiZylWall wall, DiZylEnd end, double dR, double dPhi, double dZ,
                double dPhiSrc) const;

  // The field of this magnet as the compute skeleton takes it (one component at one point).
  ComponentField FieldFunction() const;
  VectorField VectorFieldFunction() const;

  // Derived results of the last computation or load beside PathResultMembers.
  double m_dDistortion[4] = {};  // harmonic distortion of B1, B2, B3, Bsum on the circle, percent
};
