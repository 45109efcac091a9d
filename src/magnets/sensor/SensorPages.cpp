#include "magnets/sensor/SensorPages.h"

#include <string>

namespace {

// The recess row in row dRow of a block (on paper in dRowPrint when that is not below 0), in
// four columns of their own at the given column units.
void AddRecessRow(PageBlock& b, double dRow, const SensorBody& body, const double (&x)[4],
                  double dRowPrint = -1.0) {
  const int first = static_cast<int>(b.columns.size());
  for (double f : x) b.columns.push_back(Column(PageX{f}, PageX{f}, PageX{f}));
  for (int k = 0; k < 4; ++k) {
    b.AddLabel(dRow, first + k, SensorRecessText(body, k));
    b.cells.back().dRowPrint = dRowPrint;
  }
}

// The recesses' columns on the listing pages and on the graph pages.
constexpr double kListRecessColumns[4] = {0, 2.1, 4.2, 6.3};
constexpr double kGraphRecessColumns[4] = {0, 1.2, 2.4, 3.6};

// Moves the cells of a block with this label to another row.
void MoveCells(PageBlock& b, const char* szLabel, double dRow) {
  for (PageCell& cell : b.cells)
    if (cell.strLabel == szLabel) cell.dRow = dRow;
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
  UseListLayoutUnderHeaderRow(d, v, bLinear);
  // The header's recess row, the tables below it.
  AddRecessRow(d.header, bLinear ? 7 : 6, body, kListRecessColumns);
  if (bLinear) {
    // On paper the wave-number interval takes a row of its own under the recesses.
    PageColumn& wave = d.fourierHead.columns[0];
    wave.labelPrint = PageX{0};
    wave.valuePrint = PageX{1.9};
    for (PageCell& cell : d.fourierHead.cells) cell.dRowPrint = 9;
    AddRecessRow(d.parameters, 14, body, kListRecessColumns);
    // The description box from 18.6 pitches under the top as passed (18 on paper).
    d.dDescriptionBoxTopRows = 18.6;
  } else {
    // Paper has no file rows: the recesses and the description two rows higher.
    AddRecessRow(d.parameters, 12, body, kListRecessColumns, 10);
    d.nDescriptionRowPrint = 12;
  }
  return d;
}

GraphPageDescriptor SensorGraphPages(const CylinderPageValues& v, const SensorBody& body,
                                     bool bLinear, int nKind, bool bOmegaAtSixthOfWidth) {
  GraphPageDescriptor d = CylinderGraphPages(v, bLinear, nKind);
  // The maxima, integrals and path rows two rows lower, the recesses in the first of them.
  for (PageCell& cell : d.summary.cells) cell.dRow += 2;
  AddRecessRow(d.summary, 4, body, kGraphRecessColumns);
  // On paper the printed rows that would stand on "Bmax-sum [T]:" (base line - 9 rows) go to
  // a free row: the coefficient heading between the summary and the coefficients, the
  // wave-number interval two rows under the summary.
  for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable}) {
    MoveCells(t->print, "Real Fourier coefficients:", 10);
    MoveCells(t->print, "Wave no. interval [1/mm]:", 11);
  }
  if (!bLinear && bOmegaAtSixthOfWidth) PlaceOmegaAtSixthOfWidth(d);
  return d;
}
