#include "magnets/MSeg/MSegPages.h"

#include "magnets/MSeg/CMSeg.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

CylinderPageValues ValuesOf(const CMSeg& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "SEGMENTED MAGNET HOMOGENOUSLY MULTIPOLAR";
  return v;
}

}  // namespace

ListPageDescriptor MSegListPages(const CMSeg& m, bool bLinear) {
  return CylinderListPages(ValuesOf(m), bLinear);
}

GraphPageDescriptor MSegGraphPages(const CMSeg& m, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(m), bLinear, nKind);
}
