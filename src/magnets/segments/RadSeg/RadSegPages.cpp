#include "magnets/segments/RadSeg/RadSegPages.h"

#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/segments/SegmentPages.h"

namespace {

// The circular listing of B2 in Cartesian results spells its title word so.
constexpr ListPageDescriptor::KindTitleWord kRadSegCircularTitleWords[] = {
    {2, false, "SEGMENTED MAGNER RADIALLY MULTIPOLAR"}};

SegmentPageValues ValuesOf(const CRadSeg& m, bool bLinear) {
  SegmentPageValues v = SegmentPageValuesOf(m);
  v.strTitleWord = "SEGMENTED MAGNET RADIALLY MULTIPOLAR";
  SetNoPlateRows(v);
  if (!bLinear) v.listTitleWords = kRadSegCircularTitleWords;
  return v;
}

}  // namespace

ListPageDescriptor RadSegListPages(const CRadSeg& m, bool bLinear) {
  return SegmentListPages(ValuesOf(m, bLinear), bLinear);
}

GraphPageDescriptor RadSegGraphPages(const CRadSeg& m, bool bLinear, int nKind) {
  return SegmentGraphPages(ValuesOf(m, bLinear), bLinear, nKind);
}
