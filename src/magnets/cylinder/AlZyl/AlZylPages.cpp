/*
 * Both entry points gather the magnet's data through ValuesOf, which starts from the values common
 * to the cylinders and overrides what differs here, then pass the result to the shared list or
 * graph builder. Lists and graphs therefore show the same title word and distortion.
 */
#include "magnets/cylinder/AlZyl/AlZylPages.h"

#include <vector>

#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

CylinderPageValues ValuesOf(const CAlZyl& m) {
  // The shared values take the harmonic distortion from m_dHarmonicDistortion: this class's
  // m_dDistortion is the polarization distortion.
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "CYLINDER AXIALLY LATERAL";
  SetNoPlateRows(v);
  v.bPolarization = true;
  v.dPolarization = m.m_dDistortion;
  v.nDescriptionRowCircular = 13;
  v.nDescriptionRowLinear = 15;
  // Built once, on the first call, and shared by all magnets afterwards, so nothing in it may
  // depend on m.
  static const std::vector<GraphKindText> linearKinds =
      GraphKindsWithTitles(ReferenceGraphKinds(), {{31, "Bxy-Field [T]", nullptr},
                                                   {32, "Bxz-Field [T]", nullptr},
                                                   {33, "Byz-Field [T]", nullptr}});
  v.linearCurveKinds = linearKinds;
  v.linearSpectrumKinds = LinearSpectrumKindsBphiInDegrees();
  return v;
}

}  // namespace

ListPageDescriptor AlZylListPages(const CAlZyl& m, bool bLinear) {
  return CylinderListPages(ValuesOf(m), bLinear);
}

GraphPageDescriptor AlZylGraphPages(const CAlZyl& m, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(m), bLinear, nKind);
}
