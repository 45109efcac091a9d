// The laterally multipolar cylinder's pages: the cylinder pages (CylinderPages.h) in the
// layout of a cylinder with a polarization distortion, with its title word; it has no plate,
// so the plate rows show "-".
#include "magnets/cylinder/LaZyl/LaZylPages.h"

#include <vector>

#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

CylinderPageValues ValuesOf(const CLaZyl& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "CYLINDER LATERALLY MULTIPOLAR";
  SetNoPlateRows(v);
  v.bPolarization = true;
  v.dPolarization = m.m_dDistortion;
  v.nDescriptionRowLinear = 15;
  static const std::vector<GraphKindText> circularKinds =
      GraphKindsWithTitles(ReferenceGraphKinds(), {{31, nullptr, "Brt field [T]"}});
  v.circularCurveKinds = circularKinds;
  return v;
}

}  // namespace

ListPageDescriptor LaZylListPages(const CLaZyl& magnet, bool bLinear) {
  return CylinderListPages(ValuesOf(magnet), bLinear);
}

GraphPageDescriptor LaZylGraphPages(const CLaZyl& magnet, bool bLinear, int nKind) {
  GraphPageDescriptor d = CylinderGraphPages(ValuesOf(magnet), bLinear, nKind);
  if (!bLinear) {
    // The pole number on paper and "Omega:" beside the coefficients stand at a sixth of the
    // graph width.
    d.header.columns[3].valuePrint = PageX{4, 6};
    PlaceOmegaAtSixthOfWidth(d);
  }
  return d;
}
