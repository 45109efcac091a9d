#include "magnets/segments/SegmentPages.h"

#include <cmath>
#include <string>
#include <vector>

#include "magnet/CMagnet.h"

namespace {

using page_text::N;

// The eight poles in two rows of four at 0, f, 2f and 3f column units of the block; on paper
// at dRowPrint when that is not below 0.
void AddPoleRows(PageBlock& b, const SegmentPageValues& v, double f, double dRow,
                 double dRowPrint = -1.0) {
  std::vector<CString> texts;
  for (int k = 1; k <= kMaxSegmentPoles; ++k) texts.push_back(SegmentPoleText(v, k));
  AddTextRows(b, texts, dRow, f, dRowPrint);
}

// Every cell of a block nRows further down.
void MoveRows(PageBlock& b, double nRows) {
  for (PageCell& cell : b.cells) cell.dRow += nRows;
}

void AdjustCircularList(ListPageDescriptor& d, const SegmentPageValues& v) {
  AddPoleRows(d.header, v, 2.1, 6);
  // The coefficients run over the whole turn: order m is m periods per turn.
  d.fourierHead.cells.clear();
  d.fourierHead.Add(3, 0, "Omega:", N(1.0));
  // Under the file rows on the screen; two rows higher on paper, which has none.
  AddPoleRows(d.parameters, v, 2.1, 12, 10);
  d.nDescriptionRow = 15;
  d.nDescriptionRowPrint = 13;
}

void AdjustLinearList(ListPageDescriptor& d, const SegmentPageValues& v) {
  AddPoleRows(d.header, v, 2.1, 7);
  AddPoleRows(d.parameters, v, 2.1, 14);
  d.nDescriptionRow = 17;
}

}  // namespace

CString SegmentPoleText(const SegmentPageValues& v, int k) {
  CString s = "Pole " + std::to_string(k) + " [\xB0]: ";
  s += (*v.pPolarity)[k] == 1 ? "N" : "S";
  return s + "   " + N((*v.pPoleStart)[k]) + " , " + N((*v.pPoleEnd)[k]);
}

ListPageDescriptor SegmentListPages(const SegmentPageValues& v, bool bLinear) {
  ListPageDescriptor d = CylinderListPages(v, bLinear);
  UseListLayoutUnderHeaderRow(d, v, bLinear);
  d.kindTitleWords = v.listTitleWords;
  if (bLinear)
    AdjustLinearList(d, v);
  else
    AdjustCircularList(d, v);
  return d;
}

GraphPageDescriptor SegmentGraphPages(const SegmentPageValues& v, bool bLinear, int nKind) {
  const CMagnet& m = *v.pMagnet;
  GraphPageDescriptor d = CylinderGraphPages(v, bLinear, nKind);
  // The summary and the printed side panel three rows lower, the poles in the two rows above.
  MoveRows(d.summary, 3);
  MoveRows(d.panelPrint, 3);
  AddPoleRows(d.summary, v, 1.2, 4);
  for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable}) {
    t->print.cells.clear();
    if (bLinear) {
      // On paper the interval stands under the summary; the path rows stay where the cylinders
      // have them, under the four header rows and above the graph, which the summary's three
      // rows do not move.
      t->print.Add(12, 0, "Wave no. interval [1/mm]:", N(WaveInterval(m)));
    } else {
      // The coefficients run over the whole turn: the harmonic base is 1. On paper the heading
      // and the distortion stand on the a0 row, over the coefficients (below).
      for (PageCell& cell : t->screen.cells)
        if (cell.strLabel == "Omega:") cell.strValue = N(1.0);
      const int c = nKind >= 23 ? nKind - 23 : (nKind >= 15 ? nKind - 15 : 0);
      const CString strDistortion = N(v.pDistortion[c >= 0 && c < 4 ? c : 0]);
      t->print.AddLabel(6, 0, "Real Fourier coefficients:");
      t->print.Add(6, 1, "Harm. distortion [%]:", strDistortion);
      t->print.Add(10, 2, "Omega:", N(1.0));
    }
  }
  if (!bLinear) {
    d.dSeriesBase = 1.0;
    PlaceCircularCoefficientHeadingOnA0Row(d);
  }
  return d;
}
