// A segment magnet as its field model reads it: the ring, the remanence and the poles (radians),
// a copy a field function may capture.
#pragma once

#include "magnets/segments/SegmentPoles.h"

struct SegmentedRing {
  double dInnerRadius = 0.0;  // Ri, mm
  double dOuterRadius = 0.0;  // Ro, mm
  double dHeight = 0.0;       // h, mm; the poles fill -h/2 <= z <= h/2
  double dRemanence = 0.0;    // Br, T
  SegmentPoles poles;
};
