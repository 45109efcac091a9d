// The radially multipolar cylinder's pages: the cylinder pages (CylinderPages.h) with its
// title word; the cylinder has neither plate nor counter-magnet, so those rows show "-".
#include "magnets/RadZyl/RadZylPages.h"

#include "magnets/RadZyl/CRadZyl.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

// The common values are read first, because the lines after it overwrite parts of the same
// structure; in another order the cylinder defaults would replace the title and the plate rows.
CylinderPageValues ValuesOf(const CRadZyl& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "CYLINDER RADIALLY MULTIPOLAR";
  SetNoPlateRows(v);
  v.linearSpectrumKinds = LinearSpectrumKindsBphiInDegrees();
  return v;
}

}  // namespace

ListPageDescriptor RadZylListPages(const CRadZyl& magnet, bool bLinear) {
  return CylinderListPages(ValuesOf(magnet), bLinear);
}

// The descriptor is built for one kind of graph, so nKind must be the kind that is drawn
// afterwards.
GraphPageDescriptor RadZylGraphPages(const CRadZyl& magnet, bool bLinear, int nKind) {
  GraphPageDescriptor d = CylinderGraphPages(ValuesOf(magnet), bLinear, nKind);
  // On paper the harmonic distortion's value stands at a fifth of the graph width.
  if (!bLinear)
    for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable})
      t->print.columns[1].valuePrint = PageX{3, 5};
  // The loop above works through pointers into d, so the returned descriptor itself carries the
  // new print position. A later call starts again from CylinderGraphPages.
  return d;
}

// ---- the page operations ---------------------------------------------------------------------

void CRadZyl::DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                               int nPageHeight, int nLeft, int nRight, int nBottom, int nTop,
                               int nLineHeight, int nFirst, int nLast) {
  // The descriptor is built anew from the magnet on each call, so a changed magnet needs no
  // refresh of stored page data. The braced values are matched by position, and several neighbours
  // are plain ints, so swapping two of them would still compile.
  DrawListPage(pDC, *this, RadZylListPages(*this, false),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CRadZyl::DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                             int nPageHeight, int nLeft, int nRight, int nBottom, int nTop,
                             int nLineHeight, int nFirst, int nLast) {
  // Passing true here is the one difference from the circular list; the drawing parameters are
  // forwarded unchanged.
  DrawListPage(pDC, *this, RadZylListPages(*this, true),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CRadZyl::DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                                double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                                int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                                int nGraphY) {
  // nKind goes in twice, once to build the descriptor and once among the drawing parameters, and
  // both must agree. The flag and colour arrays are handed on as pointers without a length, so the
  // caller has to supply arrays that fit the kind.
  DrawGraphPage(pDC, *this, RadZylGraphPages(*this, false, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}

void CRadZyl::DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                              double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                              int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                              int nGraphY) {
  // With true for linear, RadZylGraphPages skips its adjustment of the Fourier tables, so their
  // print columns stay as the cylinder pages set them.
  DrawGraphPage(pDC, *this, RadZylGraphPages(*this, true, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}
