#include "magnets/sensor/SensorPages.h"

#include <string>

namespace {

// The recess row in row dRow of a block, in four columns of its own.
void AddRecessRow(PageBlock& b, double dRow, const SensorBody& body) {
  const int first = static_cast<int>(b.columns.size());
  for (double u : {0.0, 2.1, 4.2, 6.3}) b.columns.push_back(Column(PageX{u}, PageX{u}, PageX{u}));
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
