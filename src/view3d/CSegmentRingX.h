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
  // "Top" or "Bottom" (the bottom wins) and "Distance softmagnetic plate: " with the distance
  // (the members m_bPlateTop, m_bPlateBottom, m_fPlateDistance, set before). Then the mesh:
  // the segments 1 .. p of the tables (p outside 1 .. 8 builds none) and, with a plate flag
  // set, the soft-iron slab at the plate distance above the ring or, with the bottom flag,
  // below it. False when the magnet cannot be read as the type (no mesh then).
  bool BuildSegmentRing(const CMagnet* pMagnet, int nType, const char* title,
                        const CDoubleArray& aStartDeg, const CDoubleArray& aEndDeg,
                        const CIntArray& aPolarity, RingPoles poles);
};
