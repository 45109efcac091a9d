#include "magnets/cuboid/CubSeg/CubSegPages.h"

#include <string>

#include "magnets/common/MagnetRecord.h"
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

// The bar's length in x as its poles give it: from the first pole's start to the last pole's
// end, gaps between poles included. No input writes m_dLengthX; only a record of a format
// without pole table (its table unset, awaiting its input) shows the length it stored.
double LengthX(const CCubSeg& m) {
  const PartsExtent x(m.Parts(), 0);
  if (x.Empty() || IsUnsetPoleTable(m.m_aPoleStart, m.m_aPoleEnd, CCubSeg::kMaxPoles))
    return m.m_dLengthX;
  return x.Length();
}

// The values with the eight poles under the header.
CuboidPageValues ValuesOf(const CCubSeg& m) {
  CuboidPageValues v = CuboidPageValuesOf(m, "CUBOID SEGMENTED");
  v.dLength[0] = LengthX(m);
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
