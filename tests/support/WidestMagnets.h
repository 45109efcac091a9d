// Every magnet type with the values whose page texts are the widest its dialogs accept: lengths
// of nearly 1e6 mm (1e5 mm for the Halbach cylinder) that the pages write in exponent form,
// negative places and remanences, the most poles, blocks, segments and recesses, plates, a
// counter-magnet, the motor data, a tilted result frame and the widest description; result
// arrays filled with wide numbers and evaluated, without a computation. For the tests that
// hold the pages' texts apart. The same magnets with middle-sized values (kMiddle: lengths of
// 12345.678 mm, small values of -0.001, eight poles, the segmented cuboid's over -150..+150 mm,
// recesses under 0.1 mm deep) show the ordinary analysis.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "document/CBeschreibungDlg.h"
#include "magnet/PointLayout.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/CuboidLimits.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/CylinderLimits.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/machine2d/MachineLimits.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/segments/SegmentPoles.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"

namespace widest_magnets {

// Numbers that the pages write with four digits in their widest forms: "8.889e+005",
// "-8.889e+005", "1.235e+005", "1.235e-004".
inline constexpr double kLong = 888888.8;
inline constexpr double kShort = 123456.7;
inline constexpr double kTiny = 0.0001234567;

// The values a set of magnets takes: lengths and places of dLong and dShort (dShort < dLong),
// small values dTiny (its magnitude where a value must be positive), the poles of a cuboid
// (and the kit's blocks) dPoleLength long from dPoleStart on, dPolePitch apart, the recesses
// dRecessRadius wide and dRecessDepth deep, and as many poles as nPoles allows.
struct Sizes {
  double dLong, dShort, dTiny;
  double dPoleStart, dPolePitch, dPoleLength;
  double dRecessRadius, dRecessDepth;
  int nPoles;  // 0: the most the dialogs accept
};
inline constexpr Sizes kWidest{kLong,  kShort, kTiny,  -kLong, 2.0 * kShort,
                               kShort, kShort, kShort, 0};
inline constexpr Sizes kMiddle{12345.678, 1234.5678, -0.001, -150.0, 37.5,
                               37.5,      1234.5678, 0.0987, 8};

// The widest description the description dialog takes: its 1,500 characters in wide capitals,
// in runs a little longer than a line of the widest sheet's box, each followed by three lines of
// a letter, so that it takes more lines than any prose of that length: each run wraps on every
// page, and the text runs on past the foot of the box on every sheet.
inline std::string WidestDescription() {
  const std::string group =
      "WIDEST WORDS: MAXIMUM MOMENTUM, MINIMUM WAVEFORM, WARM MEMBRANE, MOMENTOUS MAGNETISM, "
      "WORKMANSHIP WITHOUT WOBBLE, WHAM, WHIM, MW, MAXIMUM WAVEFORM MEMBRANE, WOMBAT, MW.\r\n"
      "W\r\nM\r\nW\r\n";
  const auto nChars = static_cast<std::size_t>(CBeschreibungDlg::kMaxChars);
  std::string s;
  while (s.size() < nChars) s += group;
  s.resize(nChars);
  return s;
}

// The values every type shares, set where the magnet has them; dScale shrinks the lengths for
// a type whose dialogs end at 1e5 mm.
template <class M>
void SetCommon(M& m, const Sizes& z, double dScale = 1.0) {
  const double L = z.dLong * dScale, S = z.dShort * dScale, T = std::fabs(z.dTiny);
  m.m_strDescription = WidestDescription();
  m.m_dRemanence = -L;
  if constexpr (requires { m.m_dInnerRadius; }) m.m_dInnerRadius = S;
  if constexpr (requires { m.m_dOuterRadius; }) m.m_dOuterRadius = L;
  if constexpr (requires { m.m_dHeight; }) m.m_dHeight = L;
  if constexpr (requires { m.m_dLengthX; }) m.m_dLengthX = L, m.m_dLengthY = S, m.m_dLengthZ = L;
  if constexpr (requires { m.m_dMeasHeight; }) m.m_dMeasRadius = L, m.m_dMeasHeight = -L;
  if constexpr (requires { m.m_dStartZ; }) m.m_dStartZ = -L, m.m_dEndZ = -L + S;
  m.m_dStartX = -L, m.m_dStartY = -L;
  m.m_dEndX = L, m.m_dEndY = -S;
  if constexpr (requires { m.m_dPlateDistance; }) {
    m.m_bPlateTop = m.m_bPlateBottom = 1;
    m.m_dPlateDistance = S;
  }
  if constexpr (requires { m.m_dDistortion = 0.5; }) m.m_dDistortion = T;
}

// The pole count: the most (nMost) or the set's.
inline int PolesOf(const Sizes& z, int nMost) {
  return z.nPoles > 0 ? std::min(z.nPoles, nMost) : nMost;
}

template <class M>
M* Cylinder(const Sizes& z, int nPoles, double dScale = 1.0) {
  auto* m = new M;
  m->m_nPoles = nPoles;
  SetCommon(*m, z, dScale);
  return m;
}

// Ring segments: eight poles, the first from a tiny angle, alternately magnetised.
template <class M>
M* Segments(const Sizes& z) {
  auto* m = Cylinder<M>(z, PolesOf(z, static_cast<int>(kSegmentPoleCount.hi)));
  for (int k = 1; k <= m->m_nPoles; ++k) {
    m->m_aPoleStart[k] = k == 1 ? std::fabs(z.dTiny) : 45.0 * (k - 1) + 0.123456;
    m->m_aPoleEnd[k] = 45.0 * k - 1.234567;
    m->m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
  }
  return m;
}

// A sensor body of four recesses.
template <class M>
M* Sensor(const Sizes& z) {
  auto* m = Cylinder<M>(z, 2);
  m->m_dInnerRadius = 0.0;
  for (int k = 0; k < 4; ++k)
    m->m_bVol[k] = 1, m->m_dVolRadius[k] = z.dRecessRadius, m->m_dVolHeight[k] = z.dRecessDepth;
  return m;
}

template <class M>
M* Machine(const Sizes& z) {
  auto* m = new M;
  m->m_nPoles = PolesOf(z, 256);
  SetCommon(*m, z);
  const double T = std::fabs(z.dTiny);
  m->m_dPermeability = 9.876;
  m->m_dFillingFactor = T;
  m->m_dRotorRadius = z.dShort, m->m_dMagnetRadius = z.dLong;
  m->m_dArmatureRadius = 1.1111 * z.dLong;
  m->m_dMeasRadius = 1.0264 * z.dLong;
  m->m_dStartY = m->m_dEndY = m->m_dMeasRadius;
  m->m_bMotor = 1;
  m->m_dMotorConstant = z.dLong, m->m_dResistance = T, m->m_dFrictionTorque = z.dLong;
  m->m_dVoltage = z.dLong, m->m_dArmatureLength = z.dLong;
  return m;
}

// The cuboid kit of eight blocks side by side, each of its own tiny remanence and direction.
inline CCubKit* Kit(const Sizes& z) {
  auto* m = new CCubKit;
  m->m_nPoles = static_cast<int>(cuboid_limits::kKitBlocks.hi);
  SetCommon(*m, z);
  for (int i = 1; i <= m->m_nPoles; ++i) {
    m->m_aBlockX[i] = z.dPoleStart + z.dPolePitch * (i - 1), m->m_aBlockY[i] = -z.dShort;
    m->m_aBlockZ[i] = -z.dShort;
    m->m_aBlockLx[i] = z.dPoleLength, m->m_aBlockLy[i] = z.dShort, m->m_aBlockLz[i] = z.dShort;
    m->m_aBlockBr[i] = std::fabs(z.dTiny) * i;
    m->m_aBlockAlpha[i] = -z.dTiny * i, m->m_aBlockGamma[i] = z.dTiny * i;
  }
  return m;
}

// The segmented cuboid of eight poles side by side.
inline CCubSeg* SegmentedCuboid(const Sizes& z) {
  auto* m = new CCubSeg;
  m->m_nPoles = static_cast<int>(cuboid_limits::kCubSegPoles.hi);
  SetCommon(*m, z);
  for (int k = 1; k <= m->m_nPoles; ++k) {
    m->m_aPoleStart[k] = z.dPoleStart + z.dPolePitch * (k - 1);
    m->m_aPoleEnd[k] = m->m_aPoleStart[k] + z.dPoleLength;
    m->m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
  }
  return m;
}

// One magnet of a set.
struct Row {
  int nType;
  const char* configuration;
  std::function<CMagnet*()> make;
  Sizes sizes;
};

// Every type with the values of the set z (by default the widest).
inline std::vector<Row> Rows(const Sizes& z = kWidest) {
  using namespace cylinder_limits;
  const auto most = [z](const CylinderPoleLimits& l) {
    return PolesOf(z, static_cast<int>(l.circle.hi));
  };
  std::vector<Row> rows;
  const auto add = [&](int nType, const char* szConfiguration, std::function<CMagnet*()> make) {
    rows.push_back({nType, szConfiguration, std::move(make), z});
  };
  add(1, "", [z] { return Cylinder<CDiZyl>(z, 2); });
  add(2, "", [=] { return Cylinder<CMuZyl>(z, most(kMuZylPoles)); });
  add(3, "plates", [=] { return Cylinder<CAxZyl>(z, most(kAxZylPoles)); });
  add(3, "counter-magnet", [=] {
    auto* m = Cylinder<CAxZyl>(z, most(kAxZylPoles));
    m->m_bPlateTop = m->m_bPlateBottom = 0, m->m_dPlateDistance = 0;
    m->m_bBearingBottom = 1, m->m_dMutualDistance = z.dShort;
    return m;
  });
  add(4, "", [=] { return Cylinder<CLaZyl>(z, most(kLaZylPoles)); });
  add(5, "bow", [z] {
    auto* m = Cylinder<CLinSys>(z, PolesOf(z, static_cast<int>(cuboid_limits::kLinSysPoles.hi)));
    m->m_nDirection = 3, m->m_bBowShaped = 1, m->m_dDeformation = std::fabs(z.dTiny);
    return m;
  });
  add(6, "motor", [z] { return Machine<CMu2D>(z); });
  add(7, "motor", [z] { return Machine<CRad2D>(z); });
  add(8, "", [=] { return Cylinder<CRadZyl>(z, most(kRadZylPoles)); });
  add(9, "segmented", [z] {
    // Lengths a tenth as long where the set's exceed the Halbach cylinder's range.
    const double s =
        z.dLong > kHalbachMaxLength ? kHalbachMaxLength / input_limits::kMaxLength : 1.0;
    auto* m = Cylinder<CHalbach>(z, PolesOf(z, static_cast<int>(kHalbachPoles.hi)), s);
    m->m_bSegmented = 1, m->m_dSegmentsPerPole = kHalbachSegmentsPerPole.hi;
    return m;
  });
  add(10, "plates", [z] { return Segments<CAxSeg>(z); });
  add(11, "plates", [z] { return SegmentedCuboid(z); });
  add(12, "", [z] { return Segments<CRadSeg>(z); });
  add(13, "", [=] { return Cylinder<CAlZyl>(z, most(kAlZylPoles)); });
  add(14, "recesses", [z] { return Sensor<CSensDi>(z); });
  add(15, "recesses", [z] { return Sensor<CSensAx>(z); });
  add(16, "recesses", [z] { return Sensor<CSensAl>(z); });
  add(17, "", [z] { return Segments<CMSeg>(z); });
  add(18, "8 blocks", [z] { return Kit(z); });
  return rows;
}

// Makes the row's magnet the document's on the path (bLinear) in the result system: a hundred
// or so values along the path, the field components filled with numbers of the set's length
// (in tesla, a ten-thousandth of it for the middle-sized set) of either sign and every further
// result derived from them; the forces and the other results that only a computation gives set
// as well.
inline CMagnet& PutWidest(CQuelix2EDoc& doc, const Row& row, bool bLinear, int nResultCsys) {
  const Sizes& z = row.sizes;
  const double dField = z.dLong == kLong ? kLong : z.dLong * 1e-4;
  CMagnet* m = row.make();
  delete doc.m_pMagnet;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = row.nType;
  doc.m_nPathType = bLinear ? 0 : 1;
  doc.m_nResultCsys = nResultCsys;
  doc.m_dAccuracy = 1e-4;
  doc.m_dTiltAlpha = -std::fabs(z.dTiny);  // "tilted" after the result system's name
  const TypeLayout layout = doc.MagnetLayout();
  m->m_nPoints = bLinear ? 100 : CircularPointsFromFieldValues(layout, 96, m->m_nPoles);
  doc.m_nPathPoints = static_cast<std::uint32_t>(
      FieldValueCount(layout, doc.m_nPathType, m->m_nPoints, m->m_nPoles));
  m->ResetResults();
  for (int c = 1; c <= 3; ++c) {
    CDoubleArray& a = m->m_aResults[c];
    for (long i = 0; i < a.GetSize(); ++i)
      a[i] = -dField * (1.0 + 0.1 * std::sin(0.7 * static_cast<double>(i) + c)) * (c == 2 ? -1 : 1);
  }
  EvaluateLoadedRecord(*m, doc.m_nPathType);
  if (auto* p = dynamic_cast<CAxZyl*>(m)) p->m_dForce = -z.dLong;
  if (auto* p = dynamic_cast<CAxSeg*>(m)) p->m_dForce = -z.dLong;
  if (auto* p = dynamic_cast<CuboidMagnet*>(m)) p->m_dAttractingForce = -z.dLong;
  return *m;
}

}  // namespace widest_magnets
