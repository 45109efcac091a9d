// CCubSeg: magnet type 11, the segmented multipolar cuboid ("Segmented cuboid multipolar").
//
// A bar of width Ly (|y| <= Ly/2) and height Lz (|z| <= Lz/2) cut along x into one to eight
// freely placed poles: pole i fills m_aPoleStart[i] <= x <= m_aPoleEnd[i] and is magnetised
// north (+1) or south (-1) along the direction m_nDirection (z from every input). Its x extent
// is that of its poles; m_dLengthX is only kept for the record (the listing pages show it for a
// record without pole table). Plates, path, record head and derived results:
// cuboid/CuboidMagnet.h; the field of the pole faces: cuboid/CuboidKernels.h.
#pragma once

#include "magnets/cuboid/CubSeg/CubSegPages.h"
#include "magnets/common/MagnetPlumbing.h"
#include "magnets/cuboid/CuboidMagnet.h"
#include "platform/CArray.h"

class CCubSeg : public MagnetPlumbing<CCubSeg, CuboidMagnet> {
 public:
  static constexpr int kTypeCode = 11;
  static constexpr int kMaxPoles = static_cast<int>(cuboid_limits::kCubSegPoles.hi);

  // Pole table of nine entries (0 unused), polarities +1, -1, +1, ... from pole 1.
  CCubSeg();
  ~CCubSeg() override;

  static CMagnet* CreateObject();

  int TypeCode() const override { return kTypeCode; }
  // The poles 1 .. m_nPoles (at most eight), each polarised with its polarity times the
  // remanence along the direction (none outside 1..3).
  cuboid::MagnetParts Parts() const override;
  PlaceField PlaceFieldFunction() const override;

  // The record's own values (hook of MagnetPlumbing.h).
  void ArchiveFields(CArchive& ar, int nVersion);
  void RequireRecordLimits(int nPathType) const;
  // What the oldest formats leave: no measuring circle (radius 0) on the circular path, and
  // before format 27 the constructor's pole table (no pole has a width). Either is entered in
  // the dialog before a computation.
  bool AwaitsInput() const override;
  static constexpr auto kListPages = &CubSegListPages;
  static constexpr auto kGraphPages = &CubSegGraphPages;

  // The kernels under this type's names (cuboid/CuboidKernels.h); the width kernels read Ly.
  double WidthLineLog(double a, double b, double c, double d) const;
  double WidthEdgeLog(double a, double b, double c, double d) const;
  static double LineEndFieldY(double x, double y, double z, double xs, double ys, double zs);
  static double LineEndFieldX(double x, double y, double z, double xs, double ys, double zs);
  double LineEndFieldZ(double a, double b, double c, double d) const;

  // Signed polarisation (T) at the whole millimetre x: that of the last pole whose open range
  // holds x, 0 on a boundary or between poles.
  double MagnetisationAt(int x) const;
  // False when the circle's plane misses the bar's height or its x diameter meets a pole.
  bool TestCircularPath() const;

  CDoubleArray m_aPoleStart;     // mm, entries 1..8
  CDoubleArray m_aPoleEnd;       // mm, entries 1..8
  CArray<int, int> m_aPolarity;  // +1 north, -1 south, entries 1..8
};
