// The ring-segment types' tests (axial, homogeneous and radial segments): their record example
// written field by field, records of the older formats, a valid entry of the input dialogs, the
// messages the segment checks share, a table of input checks, and the field models as the
// near-field checks call them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "magnets/segments/SegmentInputDialog.h"
#include "magnets/segments/SegmentedRing.h"
#include "support/CylinderChargeFields.h"
#include "support/InputChecks.h"
#include "support/MessageTexts.h"
#include "support/RecordBytes.h"

// ---- record ---------------------------------------------------------------------------------

// The poles of the record example, elements 1 .. 8 of the table: three in use (0..90, 90..120,
// 200..350) and entry 7 (11..22) beyond p, which is stored too.
inline constexpr double kSegmentExamplePoles[9][2] = {{}, {0, 90}, {90, 120}, {200, 350}, {},
                                                      {}, {},      {11, 22},  {}};

// The example's pole table on the magnet: the poles above, N, S, N, ... but entry 7 north.
template <class Magnet>
void SetSegmentExamplePoles(Magnet& m) {
  for (int k = 1; k <= 8; ++k)
    m.m_aPoleStart[k] = kSegmentExamplePoles[k][0], m.m_aPoleEnd[k] = kSegmentExamplePoles[k][1];
  m.m_aPolarity[7] = 1;
}

// The example's format-33 record up to the description: Br 1.2, Ri 5, Ro 15, h 10, the circle
// r 20 at z 2, no straight path, p 3, N 4, "seg".
inline RecordBytes SegmentExampleHead() {
  RecordBytes want;
  for (double d : {1.2, 5.0, 15.0, 10.0, 20.0, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}) want.Put(d);
  want.Put(std::int32_t{3}).Put(std::uint32_t{4}).Text("seg");
  return want;
}

// ... and after the type's own fields: the pole table and the arrays (angles 0 .. 360, B1 and
// B2 zero, B3 0.1 i).
inline void PutSegmentExampleTail(RecordBytes& want) {
  for (int k = 1; k <= 8; ++k)
    want.Put(kSegmentExamplePoles[k][0])
        .Put(kSegmentExamplePoles[k][1])
        .Put(std::int32_t{k == 7 ? 1 : (k % 2 ? 1 : -1)});
  want.Array({0, 90, 180, 270, 360}).Array({0, 0, 0, 0, 0}).Array({0, 0, 0, 0, 0});
  want.Array({0, 0.1, 0.2, 0.1 * 3, 0.4});
}

// A record of format nFormat written field by field: Br 1.2, Ri 5, Ro 15, h 10, the circle r 20
// at z 2, from 25 on the line (1, 2, 8) to (30, 0, 8); p 2, N 4, "old"; with bPlate (from 25)
// the axial segments' top plate 3.5 mm away and the force -7; from 27 the pole table (pole k
// from 10 k to 10 k + 5, south); five values per array. Format 23 holds six derived results
// and the path length.
inline std::vector<unsigned char> SegmentOldRecord(int nFormat, bool bPlate) {
  RecordBytes r;
  for (double d : {1.2, 5.0, 15.0, 10.0, 20.0, 2.0}) r.Put(d);
  if (nFormat >= 25)
    for (double d : {1.0, 2.0, 8.0, 30.0, 0.0, 8.0}) r.Put(d);
  r.Put(std::int32_t{2});
  if (nFormat == 23)
    for (double d : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) r.Put(d);
  r.Put(std::uint32_t{4});
  if (nFormat == 23) r.Put(62.83186);
  r.Text("old");
  if (bPlate && nFormat >= 25) r.Put(std::int32_t{1}).Put(std::int32_t{0}).Put(3.5).Put(-7.0);
  if (nFormat >= 27)
    for (int k = 1; k <= 8; ++k) r.Put(10.0 * k).Put(10.0 * k + 5).Put(std::int32_t{-1});
  for (int a = 0; a < 4; ++a) {
    std::vector<double> v;
    for (int i = 0; i <= 4; ++i) v.push_back(a == 0 ? 90.0 * i : 0.1 * (a + i));
    r.Array(v);
  }
  return r.b;
}

// ---- input ----------------------------------------------------------------------------------

// A valid entry of any segment dialog: poles 0..90 N, 90..180 S; ring Ri 5, Ro 15, h 10,
// Br 1.2; the circle r 20 at z 0; the line from (-30, 0, 8) to (30, 0, 8).
inline void FillValidSegmentDialog(SegmentInputDialog& d) {
  d.m_dPoles = 2, d.m_dInnerRadius = 5, d.m_dOuterRadius = 15, d.m_dHeight = 10;
  d.m_dRemanence = 1.2;
  d.m_dMeasRadius = 20, d.m_dMeasHeight = 0;
  d.m_dStartX = -30, d.m_dStartZ = 8, d.m_dEndX = 30, d.m_dEndZ = 8;
  d.m_dPoleStart[0] = 0, d.m_dPoleEnd[0] = 90, d.m_dPoleStart[1] = 90, d.m_dPoleEnd[1] = 180;
}

// The messages of the checks every segment type runs, word for word.
namespace segment_texts {
using message_texts::kRadii;
using message_texts::kWall;
inline constexpr const char* kInside =
    "Error, path partially inside magnet, not possible for this problem !!!";
inline constexpr const char* kRemanence = message_texts::kRemanenceMessage;
inline constexpr const char* kVolume = message_texts::kPoleVolume;
inline constexpr const char* kOrder =
    "Error, poles have to be defined in ascending angular direction with no overlapping";
inline constexpr const char* kZero = message_texts::kZeroLength;
}  // namespace segment_texts

// The rows of an input-check table from the valid segment entry, checked by `check`.
template <class Dlg>
void ExpectSegmentInputChecks(const std::vector<InputCase<Dlg>>& cases,
                              const std::function<const char*(const Dlg&)>& check) {
  // clang-format off
  ExpectInputChecks<Dlg>(cases, [](Dlg& d) { FillValidSegmentDialog(d); }, check);
  // clang-format on
}

// ---- field ----------------------------------------------------------------------------------

// A segment type's field model: component nComponent at (r mm, phi rad, z mm).
using SegmentFieldModel = double (*)(const SegmentedRing& ring, double dAccuracy, int nComponent,
                                     double r, double phi, double z);

// The model on `ring` at dAccuracy as the near-field checks call it: (component, r, phi, z).
inline std::function<double(int, double, double, double)> SegmentFieldAt(SegmentFieldModel model,
                                                                         const SegmentedRing& ring,
                                                                         double dAccuracy) {
  return [model, ring, dAccuracy](int c, double r, double phi, double z) {
    return model(ring, dAccuracy, c, r, phi, z);
  };
}

// Four poles of unequal widths with gaps between them, both polarities: 10..70 N, 80..150 S,
// 200..230 N, 250..340 S; Ri 10, Ro 20, h 8, 1.2 T.
inline SegmentedRing UnequalSegments() {
  return SegmentRing(10, 20, 8, 1.2, {{10, 70, 1}, {80, 150, -1}, {200, 230, 1}, {250, 340, -1}});
}

// A field value of a segment ring taken from an independent table: the ring, the point (r mm,
// phi degrees, z mm) and (Br, Bphi, Bz) in T.
struct TabulatedSegmentField {
  const char* name;
  SegmentedRing ring;
  double r, phiDeg, z, b[3];
};

// Every component of the model (at 1e-9 T) at every row within 6e-5 T or 0.05 % of the table.
inline void ExpectTabulatedSegmentFields(SegmentFieldModel model,
                                         const std::vector<TabulatedSegmentField>& rows) {
  for (const TabulatedSegmentField& k : rows) {
    SCOPED_TRACE(k.name);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(model(k.ring, 1e-9, c, k.r, k.phiDeg * std::numbers::pi / 180, k.z), k.b[c],
                  std::max(6e-5, 5e-4 * std::fabs(k.b[c])));
  }
}
