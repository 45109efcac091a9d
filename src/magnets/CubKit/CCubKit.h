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
// beyond keep what they held (the record stores all eight). The base's remanence, the single
// cuboid's lengths and direction and the plate members are kept as the cuboid types have them
// but not used by the kit.
//
// Users: the document (creates it by type code 18, computes, saves and loads it; the input
// command in CubKitInput.cpp), the page view (CubKitPages.cpp) and the 3D view.
#pragma once

#include <vector>

#include "magnets/CubKit/CubKitField.h"
#include "magnets/CubKit/CubKitPages.h"
#include "magnets/common/MagnetPlumbing.h"
#include "platform/CArray.h"

class CQuelix2EDoc;

class CCubKit : public MagnetPlumbing<CCubKit> {
 public:
  static constexpr int kTypeCode = 18;
  static constexpr int kMaxBlocks = 8;

  // Every number 0 but the direction (3), the nine block tables nine zeros each.
  CCubKit();
  ~CCubKit() override;

  static CMagnet* CreateObject();

  // Hooks of the shared operations (MagnetPlumbing.h).
  static constexpr CircleLayout kCircleLayout = CircleLayout::kWholeTurn;
  CircularPathJob CircularJob(const CQuelix2EDoc& doc);
  StraightPathJob StraightJob(const CQuelix2EDoc& doc);
  DerivedResultTargets Results();
  void ArchiveFields(CArchive& ar, int nVersion);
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
  ComponentField FieldFunction() const;

  // Parameters (mm unless stated).
  double m_dLengthX = 0.0, m_dLengthY = 0.0, m_dLengthZ = 0.0;  // single-cuboid layout; unused
  double m_dStartX = 0.0, m_dStartY = 0.0, m_dStartZ = 0.0;     // start of the straight path
  double m_dEndX = 0.0, m_dEndY = 0.0, m_dEndZ = 0.0;           // end of the straight path
  double m_dMeasRadius = 0.0;  // radius of the circular path
  double m_dMeasHeight = 0.0;  // height of the circular path
  int m_nDirection = 3;        // single-cuboid layout; unused

  // Derived results of the last computation or load.
  double m_dIv[4] = {};    // integrals of |B1|, |B2|, |B3|, Bsum: T*deg (circle), T*mm (line)
  double m_dBmax[4] = {};  // maxima of |B1|, |B2|, |B3|, Bsum, T

  // Plate of the single-cuboid layout; unused by the kit.
  double m_dPlateDistance = 0.0;
  int m_bPlateBottom = 0;
  int m_bPlateTop = 0;
  double m_dAttractingForce = 0.0;

  CDoubleArray m_aWaveNumbers;  // straight path, 1/mm
  CDoubleArray m_aFourier[8];   // a / Re and b / Im of B1, B2, B3, Bsum

  // Block tables, entries 1..8 (entry 0 unused).
  CDoubleArray m_aBlockX, m_aBlockY, m_aBlockZ;     // corner, mm
  CDoubleArray m_aBlockLx, m_aBlockLy, m_aBlockLz;  // edge lengths, mm
  CDoubleArray m_aBlockBr;                          // remanence, T
  CDoubleArray m_aBlockAlpha, m_aBlockGamma;        // direction, degrees

  double m_dHarmDistortion[4] = {};  // circular path, percent
};
