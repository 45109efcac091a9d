/*
 * Builds the list and graph pages by letting the shared cylinder code lay them out from adjusted
 * values, then adding the segment entry. Both page kinds start from ValuesOf and take the entry's
 * text from HalbachSegmentsText, so title and count agree between them.
 */
#include "magnets/cylinder/Halbach/HalbachPages.h"

#include <string>

#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

CylinderPageValues ValuesOf(const CHalbach& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "HALBACH CYLINDER";
  SetNoPlateRows(v);
  v.nDescriptionRowLinear = 15;
  v.linearSpectrumKinds = LinearSpectrumKindsBphiInDegrees();
  return v;
}

}  // namespace

CString HalbachSegmentsText(const CHalbach& m) {
  if (m.m_bSegmented != 1) return "-";
  return std::to_string(static_cast<int>(m.m_dSegmentsPerPole));
}

ListPageDescriptor HalbachListPages(const CHalbach& m, bool bLinear) {
  ListPageDescriptor d = CylinderListPages(ValuesOf(m), bLinear);
  const CString strSegments = HalbachSegmentsText(m);
  // The straight-path layout places this entry lower, in row 5 instead of 4 here and 13 instead of
  // 9 on the parameter page.
  d.header.Add(bLinear ? 5 : 4, 2, "Segments per pole:", strSegments);
  d.parameters.Add(bLinear ? 13 : 9, 0, "Segments per pole:", strSegments);
  return d;
}

GraphPageDescriptor HalbachGraphPages(const CHalbach& m, bool bLinear, int nKind) {
  GraphPageDescriptor d = CylinderGraphPages(ValuesOf(m), bLinear, nKind);
  const CString strSegments = HalbachSegmentsText(m);
  if (bLinear) {
    d.header.Add(4, 2, "Segments/pole:", strSegments);
  } else {
    // A column of its own under "Poles:", a little left of it.
    d.header.columns.push_back(Column(PageX{3.85}, PageX{3.85, 9.6}, PageX{3.85, 8}));
    d.header.Add(2, 4, "Segm./pole:", strSegments);
  }
  return d;
}
