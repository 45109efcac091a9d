/*
 * Supplies the list and graph page descriptors of one segmented magnet by reading its values
 * through the shared cylinder helper, replacing only the title word, and letting the cylinder page
 * builders do the rest.
 */
#include "magnets/RadSeg/RadSegPages.h"

#include "magnets/RadSeg/CRadSeg.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

CylinderPageValues ValuesOf(const CRadSeg& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "SEGMENTED MAGNET RADIALLY MULTIPOLAR";
  return v;
}

}  // namespace

ListPageDescriptor RadSegListPages(const CRadSeg& m, bool bLinear) {
  return CylinderListPages(ValuesOf(m), bLinear);
}

GraphPageDescriptor RadSegGraphPages(const CRadSeg& m, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(m), bLinear, nKind);
}
