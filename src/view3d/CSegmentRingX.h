// CSegmentRingX: what the bodies of the ring-segment magnets share (CAxSegX, CMSegX,
// CRadSegX): up to eight ring sectors between the magnet's radii and heights, each from its own
// start to its own end angle (the gaps stay empty, every sector closed by its own side faces),
// its polarity shown on the end faces or on the mantles (polarity 1 north on the top face or
// the outer mantle, any other value south there), and the description of the cylinder's ring
// with the plate's two lines.
#pragma once

#include "magnets/segments/SegmentPoles.h"
#include "view3d/CMagKoerpX.h"

class CSegmentRingX : public CMagKoerpX {
 protected:
  // The ring's parameters and description (DescribeCylinderRing with the pole line) of a
  // magnet of type nType, then the plate's lines: "Position softmagnetic plate: " with "-",
  // "Top" or "Bottom" (the bottom wins) and "Distance softmagnetic plate: " with the distance.
  // Then the mesh: the segments 1 .. p of its pole table (p outside 1 .. 8 builds none) and,
  // with a plate, the soft-iron slab at the plate distance above the ring or, with the bottom
  // flag, below it. No mesh for a magnet that cannot be read as the type.
  void BuildSegmentRing(const CMagnet* pMagnet, int nType, const char* title, RingPoles poles);
};
