// The radially multipolar cylinder's pages: the cylinder pages (CylinderPages.h) with its
// title word; the cylinder has neither plate nor counter-magnet, so those rows show "-".
#include "magnets/cylinder/RadZyl/RadZylPages.h"

#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

CylinderPageValues ValuesOf(const CRadZyl& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "CYLINDER RADIALLY MULTIPOLAR";
  SetNoPlateRows(v);
  v.linearSpectrumKinds = LinearSpectrumKindsBphiInDegrees();
  return v;
}

}  // namespace

ListPageDescriptor RadZylListPages(const CRadZyl& magnet, bool bLinear) {
  return CylinderListPages(ValuesOf(magnet), bLinear);
}

GraphPageDescriptor RadZylGraphPages(const CRadZyl& magnet, bool bLinear, int nKind) {
  GraphPageDescriptor d = CylinderGraphPages(ValuesOf(magnet), bLinear, nKind);
  // On paper the harmonic distortion's value stands at a fifth of the graph width.
  if (!bLinear)
    for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable})
      t->print.columns[1].valuePrint = PageX{3, 5};
  return d;
}
