// CLinSys: magnet type 5, the multipolar cuboid ("Cuboid multipolar").
//
// A block Lx x Ly x Lz centred on the origin, cut into p equal poles of alternating polarity
// (pole 0 with +Br), magnetised along x (layers stacked along z), y or z (slices side by side
// along x). Along z it may carry the bow-shaped magnetisation instead (the magnetisation turns
// in the x-z plane from pole to pole and fades with the depth below the top face), or one
// ideal soft-magnetic plate above or below (the plate acts by the images of the pole faces).
// Field kernels and plates: cuboid/CuboidKernels.h; path, plates, record head, derived results:
// cuboid/CuboidMagnet.h.
#pragma once

#include "magnets/cuboid/LinSys/LinSysPages.h"
#include "magnets/common/MagnetPlumbing.h"
#include "magnets/cuboid/CuboidMagnet.h"

class CLinSys : public MagnetPlumbing<CLinSys, CuboidMagnet> {
 public:
  static constexpr int kTypeCode = 5;
  // The largest number of poles the dialogs take.
  static constexpr int kMaxPoles = static_cast<int>(cuboid_limits::kLinSysPoles.hi);

  CLinSys();
  ~CLinSys() override;

  static CMagnet* CreateObject();

  // Hooks of the shared operations (MagnetPlumbing.h, CuboidMagnet.h): the bow's shape members
  // are set from the deformation before the field is computed; the record's own values.
  CircularPathJob CircularJob(const CQuelix2EDoc& doc);
  StraightPathJob StraightJob(const CQuelix2EDoc& doc);
  void ArchiveFields(CArchive& ar, int nVersion);
  void RequireRecordLimits(int nPathType) const;
  static constexpr auto kListPages = &LinSysListPages;
  static constexpr auto kGraphPages = &LinSysGraphPages;
  // The circle keeps any number of field values entered (the other whole-turn types need whole
  // pole pairs).
  static constexpr bool kAnyWholeTurnCount = true;

  int TypeCode() const override { return kTypeCode; }
  // The p equal poles of alternating polarity (MultipolarBlocks). The bow-shaped block has its
  // pole boundaries where the magnetisation turns: the same blocks, whose polarisation, of at
  // most the remanence turning in the x-z plane, bounds the charges on their faces normal to x
  // and z (its pole boundaries taken as faces too) by the remanence, those normal to y none.
  cuboid::MagnetParts Parts() const override;
  PlaceField PlaceFieldFunction() const override;

  // No arguments, no result, nothing done; nothing calls them.
  void Reserved1() {}
  void Reserved2() {}

  // The kernels under this type's names (cuboid/CuboidKernels.h); the width kernels read Ly,
  // the bow kernels the shape members.
  double KernelLogWidthA(double a, double b, double c, double d) const;
  double KernelLogWidthC(double a, double b, double c, double d) const;
  static double KernelSheetY(double a, double b, double c, double d, double e, double f);
  static double KernelSheetX(double a, double b, double c, double d, double e, double f);
  double KernelLineX(double a, double b, double c, double d, double e, double f) const;
  double KernelLineY(double a, double b, double c, double d, double e, double f) const;
  double KernelLineZ(double a, double b, double c, double d, double e, double f) const;
  double KernelLineOffset(double a, double b, double c, double d) const;
  double KernelBowCosX(double a, double b, double c, double d, double e, double f) const;
  double KernelBowSinX(double a, double b, double c, double d, double e, double f) const;
  double KernelBowCosY(double a, double b, double c, double d, double e, double f) const;
  double KernelBowSinY(double a, double b, double c, double d, double e, double f) const;
  double KernelBowCosZ(double a, double b, double c, double d, double e, double f) const;
  double KernelBowSinZ(double a, double b, double c, double d, double e, double f) const;
  double KernelBowVolume(double x, double z) const;

  // The bow is modelled (the flag set and the magnetisation along z).
  bool IsBowShaped() const { return m_bBowShaped == 1 && m_nDirection == 3; }
  // Sets the shape members from the deformation, as the shape preview showed it.
  void SetBowShape();

  double m_dDeformation = 0.0;  // 0 .. 1 with the bow, else 0
  double m_dShapeA = 1.0;       // shape factors of the bow (set by the computation, not stored)
  double m_dShapeB = 1.0;
  double m_dShapeWaveNumber = 0.0;  // 1/mm
  double m_dShapeOffset = 0.0;      // mm
  int m_bBowShaped = 0;             // 1: bow-shaped magnetisation

 private:
  cuboid::BowShape Shape() const;
};
