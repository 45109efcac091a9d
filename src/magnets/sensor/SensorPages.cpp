#include "magnets/sensor/SensorPages.h"

#include <string>

namespace {

// The recess row in row dRow of a block, in four columns of its own dPitch column units apart.
void AddRecessRow(PageBlock& b, double dRow, const SensorBody& body, double dPitch = 2.1) {
  const int first = static_cast<int>(b.columns.size());
  for (int k = 0; k < 4; ++k) {
    const PageX x{k * dPitch};
    b.columns.push_back(Column(x, x, x));
  }
  for (int k = 0; k < 4; ++k) b.AddLabel(dRow, first + k, SensorRecessText(body, k));
}

}  // namespace

CString SensorRecessText(const SensorBody& b, int k) {
  const CString prefix = "Vol" + std::to_string(k + 1) + " (r,h):  ";
  if (b.bVol[k] != 1) return prefix + "- , -";
  return prefix + PageNumber(b.dVolRadius[k]) + " , " + PageNumber(b.dVolHeight[k]);
}

CylinderPageValues SensorPageValues(CylinderPageValues v, const char* szTitle,
                                    bool bBphiInDegrees) {
  v.strTitleWord = szTitle;
  SetNoPlateRows(v);
  if (bBphiInDegrees) v.linearSpectrumKinds = LinearSpectrumKindsBphiInDegrees();
  // The description below the recess row of the parameter page.
  v.nDescriptionRowCircular = 14;
  v.nDescriptionRowLinear = 17;
  return v;
}

ListPageDescriptor SensorListPages(const CylinderPageValues& v, const SensorBody& body,
                                   bool bLinear) {
  ListPageDescriptor d = CylinderListPages(v, bLinear);
  // The header's recess row, the tables below it.
  AddRecessRow(d.header, bLinear ? 7 : 6, body);
  d.nColumnHeaderRow = bLinear ? 10 : 9;
  d.nValueRow = bLinear ? 12 : 11;
  d.nFourierHeaderRow = bLinear ? 11 : 9;
  d.nFourierValueRow = bLinear ? 13 : 11;
  AddRecessRow(d.parameters, bLinear ? 14 : 12, body);
  return d;
}

GraphPageDescriptor SensorGraphPages(const CylinderPageValues& v, const SensorBody& body,
                                     bool bLinear, int nKind) {
  GraphPageDescriptor d = CylinderGraphPages(v, bLinear, nKind);
  // The maxima, integrals and path rows two rows lower, the recesses in the first of them.
  for (PageCell& cell : d.summary.cells) cell.dRow += 2;
  AddRecessRow(d.summary, 4, body, 1.2);
  return d;
}
