#include "magnets/cuboid/LinSys/LinSysPages.h"

#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cuboid/CuboidPages.h"

namespace {

CuboidPageValues ValuesOf(const CLinSys& m) {
  CuboidPageValues v = CuboidPageValuesOf(m, "CUBOID MULTIPOLAR");
  // The straight path's input keeps the magnetisation along z.
  v.strLinearDirection = "z";
  return v;
}

// "Yes" and the deformation with the bow, "-" twice without it.
struct BowTexts {
  CString strBow = "-";
  CString strDistortion = "-";
};

BowTexts BowTextsOf(const CLinSys& m) {
  BowTexts t;
  if (m.m_bBowShaped == 1) {
    t.strBow = "Yes";
    t.strDistortion = PageNumber(m.m_dDeformation);
  }
  return t;
}

}  // namespace

ListPageDescriptor LinSysListPages(const CLinSys& m, bool bLinear) {
  ListPageDescriptor d = CuboidListPages(ValuesOf(m), bLinear);
  const BowTexts bow = BowTextsOf(m);
  // The bow's row under the header's last row, and under the parameter page's first column.
  const int nHeaderRow = bLinear ? 6 : 5;
  d.header.Add(nHeaderRow, 0, "Bow shaped mag.:", bow.strBow);
  d.header.Add(nHeaderRow, 1, "Polarization distortion:", bow.strDistortion);
  const int nParameterRow = bLinear ? 13 : 9;
  d.parameters.Add(nParameterRow, 0, "Bow shaped mag.:", bow.strBow);
  d.parameters.Add(nParameterRow + 1, 0, "Polarization Distortion:", bow.strDistortion);
  return d;
}

GraphPageDescriptor LinSysGraphPages(const CLinSys& m, bool bLinear, int nKind) {
  // The bow's rows stand under the plate's in the panel, the file rows lower.
  GraphPageDescriptor d = CuboidGraphPages(ValuesOf(m), bLinear, nKind, 1.5);
  const BowTexts bow = BowTextsOf(m);
  // On the screen spelled so, their labels a little right of the others.
  d.panelScreen.columns.push_back(Column(PageX{4.22}, PageX{5.15}, PageX{5.15}));
  const int nColumn = static_cast<int>(d.panelScreen.columns.size()) - 1;
  d.panelScreen.Add(4.5, nColumn, "Bow shaped mag.:", bow.strBow);
  d.panelScreen.Add(3.5, nColumn, "Polariztion distortion:", bow.strDistortion);
  d.panelPrint.Add(12, 1, "Bow shaped mag.:", bow.strBow);
  d.panelPrint.Add(13, 1, "Polarization distortion.:", bow.strDistortion);
  return d;
}
