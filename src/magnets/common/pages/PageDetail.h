// Internals shared by the listing and the graph pages of the page engine.
#pragma once

#include <cmath>

#include "document/PageTextColumns.h"
#include "magnets/common/pages/PageEngine.h"
#include "platform/CDC.h"
#include "platform/Types.h"

namespace page_detail {

// trunc(v) as an int.
inline int Trunc(double v) { return static_cast<int>(v); }

// The nearest double of a decimal constant that a loop forms by addition (2 + 0.7 is not the
// literal 2.7), so that positions written as constants come out as those constants.
inline double Decimal(double v) { return std::round(v * 1e6) / 1e6; }

// The characters option of the active page view: 0 standard, 1 bold; 0 without a view.
int CharactersOption();

// A page font: face "arial", every other field 0 unless given.
LOGFONT PageLogFont(int nHeight, int nWeight, bool bUnderline);

// Adds the label and the value of every cell of a page block that the device shows, in pFont:
// xOf gives a column's x, yOf a cell's y.
template <class XOf, class YOf>
void AddBlockCells(PageTextColumns& cols, CFont* pFont, const PageBlock& b, bool bPrinting, XOf xOf,
                   YOf yOf) {
  for (const PageCell& cell : b.cells) {
    if (cell.nColumn < 0 || cell.nColumn >= static_cast<int>(b.columns.size())) continue;
    if (!cell.DrawnOn(bPrinting)) continue;
    const PageColumn& col = b.columns[static_cast<std::size_t>(cell.nColumn)];
    const int y = yOf(cell);
    const int x = xOf(bPrinting ? col.labelPrint : col.labelScreen);
    if (cell.bFileName)
      cols.AddFilePath(pFont, x, y, cell.strLabel, cell.nFileRight, cell.nTie);
    else
      cols.Add(pFont, x, y, cell.Label(bPrinting), cell.nTie);
    if (cell.bValue)
      cols.Add(pFont, xOf(bPrinting ? col.valuePrint : col.valueScreen), y, cell.strValue,
               cell.nTie);
  }
}

}  // namespace page_detail
