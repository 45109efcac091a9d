// A segment magnet as its field model reads it: the ring, the remanence and the poles (radians),
// a copy a field function may capture.
#pragma once

#include "magnets/common/FarField.h"
#include "magnets/segments/SegmentPoles.h"

struct SegmentedRing {
  double dInnerRadius = 0.0;  // Ri, mm
  double dOuterRadius = 0.0;  // Ro, mm
  double dHeight = 0.0;       // h, mm; the poles fill -h/2 <= z <= h/2
  double dRemanence = 0.0;    // Br, T
  SegmentPoles poles;
};

// The field function of a segmented ring with the type's field model Field (one component at
// one point, as MSegField), zero far from the ring.
template <auto Field>
ComponentField SegmentedRingField(const SegmentedRing& ring) {
  return WithFarFieldZero(
      RingFarFieldBody(ring.dInnerRadius, ring.dOuterRadius, ring.dHeight, ring.dRemanence),
      [ring](int c, double r, double phi, double z, double accuracy) {
        return Field(ring, accuracy, c, r, phi, z);
      });
}
