#include "magnets/segments/RadSeg/RadSegPages.h"

#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/segments/SegmentPages.h"

namespace {

// The circular listing of B2 in Cartesian results spells its title word so.
constexpr ListPageDescriptor::KindTitleWord kCircularTitleWords[] = {
    {2, false, "SEGMENTED MAGNER RADIALLY MULTIPOLAR"}};

SegmentPageValues ValuesOf(const CRadSeg& m, bool bLinear) {
  SegmentPageValues v = SegmentPageValuesOf(m);
  v.strTitleWord = "SEGMENTED MAGNET RADIALLY MULTIPOLAR";
  SetNoPlateRows(v);
  if (!bLinear) v.listTitleWords = kCircularTitleWords;
  return v;
}

}  // namespace

ListPageDescriptor RadSegListPages(const CRadSeg& m, bool bLinear) {
  ListPageDescriptor d = SegmentListPages(ValuesOf(m, bLinear), bLinear);
  // On the circle's parameter page the right-hand values stand as far right of their labels
  // as the left-hand ones: W/6 on the screen (W/5.5 on paper, as the others).
  if (!bLinear) d.parameters.columns[1].valueScreen = PageX{0.0, 2.5, 0.0, 6.0};
  return d;
}

GraphPageDescriptor RadSegGraphPages(const CRadSeg& m, bool bLinear, int nKind) {
  return SegmentGraphPages(ValuesOf(m, bLinear), bLinear, nKind);
}
