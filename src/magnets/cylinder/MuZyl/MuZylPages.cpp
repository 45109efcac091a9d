// The circumferentially multipolar cylinder's pages: its descriptors for the page engine.
// The cylinder's pages are the reference layout (CylinderPages.h): here are its title word
// and its empty plate rows.
#include "magnets/cylinder/MuZyl/MuZylPages.h"

#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

CylinderPageValues ValuesOf(const CMuZyl& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "CYLINDER CIRCUMFERENTIALLY MULTIPOLAR";
  SetNoPlateRows(v);
  return v;
}

}  // namespace

ListPageDescriptor MuZylListPages(const CMuZyl& magnet, bool bLinear) {
  return CylinderListPages(ValuesOf(magnet), bLinear);
}

GraphPageDescriptor MuZylGraphPages(const CMuZyl& magnet, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(magnet), bLinear, nKind);
}
