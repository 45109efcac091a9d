#include "magnets/MSeg/MSegPages.h"

#include "magnets/MSeg/CMSeg.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

// The field curves of the circle's harmonic approximation are named by the result system (the
// radially multipolar segments name them "r-Field" and "phi-Field" in both).
constexpr FourierKindText kCircleHarmonicKinds[] = {
    {15, 0, 0, "x-Field", "r-Field", "x-Fields [T]", "r-Fields [T]"},
    {16, 1, 1, "y-Field", "phi-Field", "y-Fields [T]", "phi-Fields [T]"},
    {17, 2, 2, "z-Field", "z-Field", "z-Fields [T]", "z-Fields [T]"},
    {18, 3, 3, "Field sum", "Field sum", "Field sum [T]", "Field sum [T]"},
};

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
  GraphPageDescriptor d = CylinderGraphPages(ValuesOf(m), bLinear, nKind);
  if (!bLinear) d.harmonicKinds = kCircleHarmonicKinds;
  return d;
}
