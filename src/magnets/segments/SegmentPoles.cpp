#include "magnets/segments/SegmentPoles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

SegmentPoles SegmentPolesOf(int nPoles, const CDoubleArray& aStartDeg, const CDoubleArray& aEndDeg,
                            const CIntArray& aPolarity) {
  const double toRad = std::acos(-1.0) / 180.0;
  SegmentPoles poles;
  poles.nPoles = std::clamp(nPoles, 0, kMaxSegmentPoles);
  for (int k = 1; k <= poles.nPoles; ++k) {
    poles.dStart[k] = aStartDeg[k] * toRad;
    poles.dEnd[k] = aEndDeg[k] * toRad;
    poles.dSign[k] = aPolarity[k] == 1 ? 1.0 : -1.0;
  }
  return poles;
}

void SetDefaultPoleTable(CDoubleArray& aStart, CDoubleArray& aEnd, CIntArray& aPolarity) {
  aStart.SetSize(kSegmentPoleTableSize);
  aEnd.SetSize(kSegmentPoleTableSize);
  aPolarity.SetSize(kSegmentPoleTableSize);
  for (int k = 0; k < kSegmentPoleTableSize; ++k) {
    aStart[k] = aEnd[k] = 0.0;
    aPolarity[k] = k == 0 ? 0 : (k % 2 == 1 ? 1 : -1);
  }
}

int FirstBadPole(int nPoles, const CDoubleArray& aStartDeg, const CDoubleArray& aEndDeg,
                 const CIntArray& aPolarity) {
  for (int k = 1; k <= nPoles; ++k) {
    const double a = aStartDeg[k], e = aEndDeg[k];
    // NaN fails every comparison, so these refuse it too.
    if (!(a >= 0.0 && e <= 360.0 && a < e)) return k;
    if (k > 1 && !(aEndDeg[k - 1] <= a)) return k;
    if (aPolarity[k] != 1 && aPolarity[k] != -1) return k;
  }
  return 0;
}

std::vector<GuardWall> SegmentGuardWalls(const SegmentPoles& poles, double Ri, double Ro,
                                         double h) {
  std::vector<GuardWall> walls;
  for (double R : {Ri, Ro})
    for (int k = 1; k <= poles.nPoles; ++k)
      walls.push_back({R, -0.5 * h, 0.5 * h, R == 0.0, poles.dStart[k], poles.dEnd[k]});
  return walls;
}

std::vector<GuardSheet> SegmentSheets(const SegmentPoles& poles, double Ri, double Ro, double h) {
  std::vector<GuardSheet> sheets;
  // A face at 360 degrees (2 pi exactly, as SegmentPolesOf converts it) lies in the plane at 0
  // and takes the angle 0 (fmod is exact; every other face keeps its angle bit for bit): the
  // rounding OnePlane allows grows with the angles' sizes, and against 2 pi it took a straight
  // path's point up to 2.8e-15 rad beside the plane at 0 as on it. The walls keep 2 pi as the
  // end of their angles.
  for (int k = 1; k <= poles.nPoles; ++k)
    for (double a : {poles.dStart[k], poles.dEnd[k]})
      sheets.push_back({std::fmod(a, 2.0 * std::numbers::pi), Ri, Ro, -0.5 * h, 0.5 * h});
  // A face in the plane of another pole's face (two poles meet there, at 0 and 360 degrees too)
  // lies inside the material: a point exactly on it takes the mean of both sides.
  for (GuardSheet& sheet : sheets) {
    int nInPlane = 0;
    for (const GuardSheet& other : sheets)
      if (OnePlane(sheet.dAngle, other.dAngle)) ++nInPlane;
    sheet.bMean = nInPlane > 1;
  }
  return sheets;
}
