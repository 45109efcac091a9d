#include "magnets/cuboid/CubSeg/CubSegPages.h"

#include <string>

#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/CuboidPages.h"

namespace {

using page_text::N;

// "Pole 3 [mm]: S   -4. , 2.": every pole of the table, whatever the pole count.
CString PoleText(const CCubSeg& m, int k) {
  CString s = "Pole ";
  s += std::to_string(k).c_str();
  s += " [mm]: ";
  s += m.m_aPolarity[k] == 1 ? "N" : "S";
  s += "   ";
  s += N(m.m_aPoleStart[k]);
  s += " , ";
  s += N(m.m_aPoleEnd[k]);
  return s;
}

// The values with the eight poles under the header.
CuboidPageValues ValuesOf(const CCubSeg& m) {
  CuboidPageValues v = CuboidPageValuesOf(m, "CUBOID SEGMENTED");
  for (int k = 1; k <= CCubSeg::kMaxPoles; ++k) v.rowTexts.push_back(PoleText(m, k));
  return v;
}

}  // namespace

ListPageDescriptor CubSegListPages(const CCubSeg& m, bool bLinear) {
  ListPageDescriptor d = CuboidListPages(ValuesOf(m), bLinear);
  // No direction on these pages.
  d.header.Remove("Direction of M:");
  d.parameters.Remove("Direction of M:");
  return d;
}

GraphPageDescriptor CubSegGraphPages(const CCubSeg& m, bool bLinear, int nKind) {
  GraphPageDescriptor d = CuboidGraphPages(ValuesOf(m), bLinear, nKind);
  // No length in x.
  d.header.Find("Length-x [mm]:")->strValue = "-";
  // On the line the transform of Bphi in cylindrical results is titled in T*deg; on the circle
  // the plane magnitudes take colour 0, as on the line (the multipolar cuboid's take colour 1).
  if (bLinear)
    d.spectrumKinds = LinearSpectrumKindsBphiInDegrees();
  else
    d.curveKinds = ReferenceGraphKinds();
  return d;
}
