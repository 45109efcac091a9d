// The diametrical cylinder's pages: its descriptors for the page engine.
// The cylinder's pages are the reference layout (CylinderPages.h): here are its title word
// and its empty plate rows.
#include "magnets/cylinder/DiZyl/DiZylPages.h"

#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

CylinderPageValues ValuesOf(const CDiZyl& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "CYLINDER DIAMETRICAL";
  SetNoPlateRows(v);
  v.linearSpectrumKinds = LinearSpectrumKindsBphiInDegrees();
  return v;
}

}  // namespace

ListPageDescriptor DiZylListPages(const CDiZyl& magnet, bool bLinear) {
  return CylinderListPages(ValuesOf(magnet), bLinear);
}

GraphPageDescriptor DiZylGraphPages(const CDiZyl& magnet, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(magnet), bLinear, nKind);
}
