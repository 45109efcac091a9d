#include "magnets/segments/MSeg/MSegPages.h"

#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/SegmentPages.h"

namespace {

// The circular listing of B2 in Cartesian results spells its title word so.
constexpr ListPageDescriptor::KindTitleWord kCircularTitleWords[] = {
    {2, false, "SEGMENTED MAGNER HOMOGENOUSLY MULTIPOLAR"}};

// The field curves of the circle's harmonic approximation are named by the result system (the
// radially multipolar segments name them "r-Field" and "phi-Field" in both).
constexpr FourierKindText kCircleHarmonicKinds[] = {
    {15, 0, 0, "x-Field", "r-Field", "x-Fields [T]", "r-Fields [T]"},
    {16, 1, 1, "y-Field", "phi-Field", "y-Fields [T]", "phi-Fields [T]"},
    {17, 2, 2, "z-Field", "z-Field", "z-Fields [T]", "z-Fields [T]"},
    {18, 3, 3, "Field sum", "Field sum", "Field sum [T]", "Field sum [T]"},
};

SegmentPageValues ValuesOf(const CMSeg& m, bool bLinear) {
  SegmentPageValues v = SegmentPageValuesOf(m);
  v.strTitleWord = "SEGMENTED MAGNET HOMOGENOUSLY MULTIPOLAR";
  SetNoPlateRows(v);
  if (!bLinear) v.listTitleWords = kCircularTitleWords;
  return v;
}

}  // namespace

ListPageDescriptor MSegListPages(const CMSeg& m, bool bLinear) {
  return SegmentListPages(ValuesOf(m, bLinear), bLinear);
}

GraphPageDescriptor MSegGraphPages(const CMSeg& m, bool bLinear, int nKind) {
  GraphPageDescriptor d = SegmentGraphPages(ValuesOf(m, bLinear), bLinear, nKind);
  if (!bLinear) d.harmonicKinds = kCircleHarmonicKinds;
  return d;
}
