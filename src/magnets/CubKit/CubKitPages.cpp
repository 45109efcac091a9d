#include "magnets/CubKit/CubKitPages.h"

#include "magnets/CubKit/CCubKit.h"

ListPageDescriptor CubKitListPages(const CCubKit&, bool bLinear) {
  return bLinear ? ReferenceLinearListFrame("CUBOID KIT") : ReferenceCircularListFrame("CUBOID KIT");
}

GraphPageDescriptor CubKitGraphPages(const CCubKit& kit, bool bLinear, int) {
  GraphPageDescriptor d =
      bLinear ? ReferenceLinearGraphFrame("CUBOID KIT") : ReferenceCircularGraphFrame("CUBOID KIT");
  d.nPathPoints = kit.m_aResults[0].GetSize();
  d.pFourier = kit.m_aFourier;
  return d;
}
