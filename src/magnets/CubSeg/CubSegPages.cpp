#include "magnets/CubSeg/CubSegPages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "magnets/CubSeg/CCubSeg.h"
#include "magnets/cuboid/CuboidPages.h"

namespace {

CString N(double d) { return PageNumber(d); }

PageX U(double f) { return PageX{f, 0.0, 0.0, 0.0}; }                // trunc(f * unit)
PageX UW(double f, double d) { return PageX{f, d, 0.0, 0.0}; }       // + trunc(W / d)
PageX WW(double d) { return PageX{0.0, d, 0.0, 0.0}; }               // trunc(W / d)

CuboidPageValues ValuesOf(const CCubSeg& m) {
  return CuboidPageValuesOf(m, "CUBOID SEGMENTED");
}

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

// Four columns of pole texts at the given x (in column units), poles 1..4 on dRow and 5..8 on
// the row under it; the columns are appended to the block's.
void AddPoleLines(PageBlock& b, const CCubSeg& m, double dRow, const double (&x)[4],
                  PageDevices devices = PageDevices::kBoth) {
  const int nColumn = static_cast<int>(b.columns.size());
  for (double f : x) b.columns.push_back(Column(U(f), U(f), U(f)));
  for (int k = 1; k <= CCubSeg::kMaxPoles; ++k)
    b.AddOn(devices, dRow + (k - 1) / 4, nColumn + (k - 1) % 4, PoleText(m, k), CString(), false);
}

// Removes the cells with this label.
void RemoveCells(PageBlock& b, const char* szLabel) {
  b.cells.erase(std::remove_if(b.cells.begin(), b.cells.end(),
                               [&](const PageCell& c) { return c.strLabel == CString(szLabel); }),
                b.cells.end());
}

// Moves the cells with this label to dRow.
void MoveCells(PageBlock& b, const char* szLabel, double dRow) {
  for (PageCell& c : b.cells)
    if (c.strLabel == CString(szLabel)) c.dRow = dRow;
}

constexpr double kListPoleColumns[4] = {0.0, 2.1, 4.2, 6.3};
constexpr double kGraphPoleColumns[4] = {0.0, 1.2, 2.4, 3.6};

}  // namespace

ListPageDescriptor CubSegListPages(const CCubSeg& m, bool bLinear) {
  const CuboidPageValues v = ValuesOf(m);
  ListPageDescriptor d = CuboidListPages(v, bLinear);
  const CString strCsys = CoordinateText(m);
  // No direction on these pages; the result coordinates as the tilts make them on both devices.
  RemoveCells(d.header, "Direction of M:");
  RemoveCells(d.parameters, "Direction of M:");
  RemoveCells(d.header, "Result coordinates:");
  RemoveCells(d.parameters, "Result Coordinates:");
  d.parameters.Add(5, 1, "Result Coordinates:", strCsys);
  d.nPrintRowsPerColumn = 20;
  d.nFileRow = 7;
  if (bLinear) {
    d.header.Add(5, 1, "Result coordinates:", strCsys);
    // The first value of the end row a little further left on the screen.
    RemoveCells(d.header, "End x-comp. [mm]:");
    d.header.columns.push_back({U(0), U(1.33), U(0), U(1.75)});
    d.header.Add(3, static_cast<int>(d.header.columns.size()) - 1, "End x-comp. [mm]:",
                 N(v.dEnd[0]));
    AddPoleLines(d.header, m, 7, kListPoleColumns);
    d.fourierHead.cells.clear();
    d.fourierHead.Add(5, 0, "Wave no. int. [1/mm]:", N(2.0 * std::acos(-1.0) / m.m_dPathLength));
    d.nColumnHeaderRow = 10;
    d.nValueRow = 12;
    d.nFourierHeaderRow = 11;
    d.nFourierValueRow = 13;
    d.nPrintFourierRowsPerGroup = 19;
    AddPoleLines(d.parameters, m, 14, kListPoleColumns);
    d.nDescriptionRow = 17;
  } else {
    d.header.Add(4, 1, "Result coordinates:", strCsys);
    d.header.columns[2].valueScreen = U(6.86);
    d.fourierHead.columns = {d.header.columns[2]};
    AddPoleLines(d.header, m, 6, kListPoleColumns);
    d.nColumnHeaderRow = 9;
    d.nValueRow = 11;
    d.nFourierHeaderRow = 9;
    d.nFourierValueRow = 11;
    // The pole lines two rows higher on paper, and "Description:" with its box.
    AddPoleLines(d.parameters, m, 12, kListPoleColumns, PageDevices::kScreen);
    AddPoleLines(d.parameters, m, 10, kListPoleColumns, PageDevices::kPaper);
    d.nDescriptionRow = 15;
    d.nDescriptionRowPrint = 13;
    d.nDescriptionBoxRow = 17;
    d.nDescriptionBoxRowPrint = 14;
  }
  return d;
}

GraphPageDescriptor CubSegGraphPages(const CCubSeg& m, bool bLinear, int nKind) {
  CuboidPageValues v = ValuesOf(m);
  GraphPageDescriptor d = CuboidGraphPages(v, bLinear, nKind);
  // Values a column unit right of their labels, on the screen and on paper; no length in x.
  d.header.columns = {Column(U(0), U(1), U(1)), Column(U(1.6), PageX{1.6, 0, 1, 0}, PageX{1.6, 0, 1, 0}),
                      Column(U(3), U(4), U(4))};
  for (PageCell& c : d.header.cells)
    if (c.strLabel == CString("Length-x [mm]:")) c.strValue = "-";
  // The results three rows lower, the pole lines above them; the same columns on both devices.
  for (PageCell& c : d.summary.cells) c.dRow += 3;
  if (bLinear)
    d.summary.columns = {Column(U(0), WW(5.9), WW(5.9)), Column(U(1.65), UW(1.65, 6), UW(1.65, 6)),
                         Column(U(3), UW(3, 5.5), UW(3, 5.5))};
  else
    d.summary.columns = {Column(U(0), WW(5.9), WW(5.9)), Column(U(1.65), UW(1.65, 7), UW(1.65, 7)),
                         Column(U(3), UW(3, 5.5), UW(3, 5.5))};
  AddPoleLines(d.summary, m, 4, kGraphPoleColumns);
  // On paper the plate and path rows stand under the results.
  for (PageCell& c : d.panelPrint.cells) c.dRow += 3;
  // The Part's rows for these texts on paper hold the results: the next free rows.
  for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable}) {
    if (bLinear) {
      MoveCells(t->print, "Wave no. interval [1/mm]:", 11);
    } else {
      // Under the folded coefficients (rows 11 to 17).
      MoveCells(t->print, "Real Fourier coefficients:", 18);
      MoveCells(t->print, "Harm. distortion [%]:", 18);
    }
  }
  return d;
}
