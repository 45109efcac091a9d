#include "magnets/sensor/SensorPages.h"

#include <string>

namespace {

// The four recess texts in row dRow of a block (on paper in dRowPrint when that is not below
// 0), dPitch column units apart.
void AddRecessRow(PageBlock& b, double dRow, const SensorBody& body, double dPitch,
                  double dRowPrint = -1.0) {
  const CString texts[4] = {SensorRecessText(body, 0), SensorRecessText(body, 1),
                            SensorRecessText(body, 2), SensorRecessText(body, 3)};
  AddTextRows(b, texts, dRow, dPitch, dRowPrint);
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
                                   bool bLinear, bool bRowsOnHeaderTop) {
  ListPageDescriptor d = CylinderListPages(v, bLinear);
  d.bRowsOnHeaderTop = bRowsOnHeaderTop;
  UseListLayoutUnderHeaderRow(d, v, bLinear);
  // The header's recess row, the tables below it.
  AddRecessRow(d.header, bLinear ? 7 : 6, body, 2.1);
  if (bLinear) {
    // On paper the wave-number interval takes a row of its own under the recesses.
    PageColumn& wave = d.fourierHead.columns[0];
    wave.labelPrint = PageX{0};
    wave.valuePrint = PageX{1.9};
    for (PageCell& cell : d.fourierHead.cells) cell.dRowPrint = 9;
    AddRecessRow(d.parameters, 14, body, 2.1);
    // The description box from 18.6 pitches under the top as passed (18 on paper).
    d.dDescriptionBoxTopRows = 18.6;
  } else {
    // Paper has no file rows: the recesses and the description two rows higher.
    AddRecessRow(d.parameters, 12, body, 2.1, 10);
    d.nDescriptionRowPrint = 12;
  }
  return d;
}

GraphPageDescriptor SensorGraphPages(const CylinderPageValues& v, const SensorBody& body,
                                     bool bLinear, int nKind, bool bOmegaAtSixthOfWidth) {
  GraphPageDescriptor d = CylinderGraphPages(v, bLinear, nKind);
  // The maxima, integrals and path rows two rows lower, the recesses in the first of them.
  for (PageCell& cell : d.summary.cells) cell.dRow += 2;
  AddRecessRow(d.summary, 4, body, 1.2);
  // On paper the printed rows that would stand on "Bmax-sum [T]:" (base line - 9 rows) go to
  // a free row: the coefficient heading between the summary and the coefficients, the
  // wave-number interval two rows under the summary.
  for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable}) {
    t->print.Move("Real Fourier coefficients:", 10);
    t->print.Move("Wave no. interval [1/mm]:", 11);
  }
  if (!bLinear && bOmegaAtSixthOfWidth) PlaceOmegaAtSixthOfWidth(d);
  return d;
}
