// Every page kind of the homogeneously and the radially multipolar segments on both paths, in
// both result systems, on the screen and on paper: the pages draw, with the type's title word.
#include <gtest/gtest.h>

#include "magnets/MSeg/CMSeg.h"
#include "magnets/RadSeg/CRadSeg.h"
#include "support/PageTextTable.h"

namespace {

// The straight path's transform of Bphi is in T*mm, as every transform of the path.
const AxisTitleChange kBphiTransform{24, Only(kLine | kCyl), "Fourier Transform Bphi [T*mm]"};

// Four poles of unequal widths with gaps, alternating.
template <class Magnet>
void FourPoles(Magnet& m) {
  const double poles[5][2] = {{}, {0, 80}, {90, 150}, {180, 300}, {310, 350}};
  for (int k = 1; k <= 4; ++k) m.m_aPoleStart[k] = poles[k][0], m.m_aPoleEnd[k] = poles[k][1];
}

TEST(RingSegmentPages, HomogeneouslyMultipolar) {
  CheckPageTexts<CMSeg>(CylinderPageRows("SEGMENTED MAGNET HOMOGENOUSLY MULTIPOLAR", {kBphiTransform}),
                        [](CMSeg& m) { FourPoles(m); });
}

TEST(RingSegmentPages, RadiallyMultipolar) {
  CheckPageTexts<CRadSeg>(CylinderPageRows("SEGMENTED MAGNET RADIALLY MULTIPOLAR", {kBphiTransform}),
                          [](CRadSeg& m) { FourPoles(m); });
}

}  // namespace
