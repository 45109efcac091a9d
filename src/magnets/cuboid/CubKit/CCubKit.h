// CCubKit: magnet type 18, the cuboid kit ("Cuboid kit").
//
// One to eight blocks with edges along the axes, placed freely: block i fills
// [m_aBlockX[i], m_aBlockX[i] + m_aBlockLx[i]] x [.. y ..] x [.. z ..] (mm) and is magnetised
// uniformly with its own remanence m_aBlockBr[i] (T) in its own direction (m_aBlockAlpha[i] from
// +x towards +y, m_aBlockGamma[i] from +z, degrees); the blocks are never turned. The field of
// their face charges in closed form (CubKitField.h) is computed on the circle of radius
// m_dMeasRadius about the z axis at the height m_dMeasHeight (N points over the whole turn) or
// on the straight path S..E (N intervals), in the magnet's Cartesian frame.
//
// The nine block tables always hold nine entries; blocks 1 .. m_nPoles are in use, the entries
// beyond keep what they held (the record stores all eight). The path, the derived results and
// the whole-turn Cartesian computation are the cuboid family's (cuboid/CuboidMagnet.h); the
// base's remanence, the single cuboid's lengths and direction and the plates are not used by
// the kit (no plate: no force stage; the pages show the blocks' extents as its lengths).
//
// Users: the document (creates it by type code 18, computes, saves and loads it; the input
// command in CubKitInput.cpp), the page view (CubKitPages.cpp) and the 3D view.
#pragma once

#include <vector>

#include "magnets/cuboid/CubKit/CubKitField.h"
#include "magnets/cuboid/CubKit/CubKitPages.h"
#include "magnets/common/MagnetPlumbing.h"
#include "magnets/cuboid/CuboidMagnet.h"
#include "platform/CArray.h"

class CQuelix2EDoc;

class CCubKit : public MagnetPlumbing<CCubKit, CuboidMagnet> {
 public:
  static constexpr int kTypeCode = 18;
  static constexpr int kMaxBlocks = static_cast<int>(cuboid_limits::kKitBlocks.hi);

  // Every number 0 but the direction (3), the nine block tables nine zeros each.
  CCubKit();
  ~CCubKit() override;

  static CMagnet* CreateObject();

  // Hooks of the shared operations (MagnetPlumbing.h, CuboidMagnet.h).
  int TypeCode() const override { return kTypeCode; }
  // The blocks in use (KitParts).
  cuboid::MagnetParts Parts() const override;
  void ArchiveFields(CArchive& ar, int nVersion);
  void RequireRecordLimits(int nPathType) const;
  // The largest remanence of the blocks in use (the bound of the stored fields).
  double LargestRemanence() const;
  static constexpr auto kListPages = &CubKitListPages;
  static constexpr auto kGraphPages = &CubKitGraphPages;

  // The corner kernels (CubKitField.h); they use no member.
  static double AtanKernelX(double x, double y, double z, double xs, double ys, double zs);
  static double AtanKernelY(double x, double y, double z, double xs, double ys, double zs);
  static double AtanKernelZ(double x, double y, double z, double xs, double ys, double zs);
  static double LogKernelX(double x, double y, double z, double xs, double ys, double zs);
  static double LogKernelY(double x, double y, double z, double xs, double ys, double zs);
  static double LogKernelZ(double x, double y, double z, double xs, double ys, double zs);

  // Blocks 1 .. m_nPoles (at most eight).
  int BlockCount() const;
  std::vector<cubkit::KitBlock> Blocks() const;
  // The field of the blocks as the compute skeleton takes it: Bx, By, Bz.
  PlaceField PlaceFieldFunction() const override;

  // Block tables, entries 1..8 (entry 0 unused).
  CDoubleArray m_aBlockX, m_aBlockY, m_aBlockZ;     // corner, mm
  CDoubleArray m_aBlockLx, m_aBlockLy, m_aBlockLz;  // edge lengths, mm
  CDoubleArray m_aBlockBr;                          // remanence, T
  CDoubleArray m_aBlockAlpha, m_aBlockGamma;        // direction, degrees
};
