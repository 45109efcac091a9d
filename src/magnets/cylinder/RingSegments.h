// A ring cut into freely placed segments (poles), as the segment magnets' field models read it.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

// One pole: the segment between the angles dStart < dEnd (rad) and its polarity (+1 north,
// -1 south).
struct RingSegmentPole {
  double dStart = 0.0;
  double dEnd = 0.0;
  int nPolarity = 1;
};

// The ring (radii Ri .. Ro, height h, -h/2 <= z <= h/2), its remanence and poles 0 .. nPoles-1.
struct SegmentedRing {
  static constexpr int kMaxPoles = 8;
  double dInnerRadius = 0.0;  // Ri, mm
  double dOuterRadius = 0.0;  // Ro, mm
  double dHeight = 0.0;       // h, mm
  double dRemanence = 0.0;    // Br, T
  int nPoles = 0;             // 0 .. kMaxPoles
  std::array<RingSegmentPole, kMaxPoles> poles{};
};

// The pole from start to end angle in degrees.
inline RingSegmentPole SegmentPoleDegrees(double dStartDeg, double dEndDeg, int nPolarity) {
  constexpr double toRad = std::numbers::pi / 180.0;
  return {dStartDeg * toRad, dEndDeg * toRad, nPolarity < 0 ? -1 : 1};
}

// Sum over the ring's poles of polarity times poleField(pole): the field of the magnet from the
// field of one pole with polarity +1.
template <class PoleField>
double SumOverPoles(const SegmentedRing& ring, PoleField&& poleField) {
  double field = 0.0;
  for (int k = 0; k < ring.nPoles && k < SegmentedRing::kMaxPoles; ++k)
    field += ring.poles[k].nPolarity * poleField(ring.poles[k]);
  return field;
}
