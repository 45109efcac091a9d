// The circumferentially multipolar cylinder's pages: its descriptors for the page engine.
// The cylinder's pages are the reference layout (CylinderPages.h): here are its title word
// and its empty plate rows.
#include "magnets/MuZyl/MuZylPages.h"

#include "magnets/MuZyl/CMuZyl.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

// List and graph pages both take their values from here, so a change to the title or the plate
// rows reaches both. The shared values must be read first, since the two lines after that
// overwrite parts of them.
CylinderPageValues ValuesOf(const CMuZyl& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "CYLINDER CIRCUMFERENTIALLY MULTIPOLAR";
  SetNoPlateRows(v);
  return v;
}

}  // namespace

// The descriptor is built from the magnet's current values at each call, so no copy has to be
// refreshed after an input. bLinear is true for the straight path.
ListPageDescriptor MuZylListPages(const CMuZyl& magnet, bool bLinear) {
  return CylinderListPages(ValuesOf(magnet), bLinear);
}

// Unlike the list descriptor, this one depends on nKind.
GraphPageDescriptor MuZylGraphPages(const CMuZyl& magnet, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(magnet), bLinear, nKind);
}

// ---- the page operations ---------------------------------------------------------------------

void CMuZyl::DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                              int nLeft, int nRight, int nBottom, int nTop, int nLineHeight,
                              int nFirst, int nLast) {
  // The braced values are matched by position. Most are plain integers, so two swapped ones would
  // still compile and only show as a wrong layout.
  DrawListPage(pDC, *this, MuZylListPages(*this, false),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CMuZyl::DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                            int nLeft, int nRight, int nBottom, int nTop, int nLineHeight,
                            int nFirst, int nLast) {
  // Differs from the circular list only in the true, which selects the straight-path layout.
  DrawListPage(pDC, *this, MuZylListPages(*this, true),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CMuZyl::DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                               double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                               int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                               int nGraphY) {
  // nKind is passed twice, to choose the descriptor and again among the drawing arguments; both
  // must name the same kind.
  DrawGraphPage(pDC, *this, MuZylGraphPages(*this, false, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}

void CMuZyl::DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                             double dFrom, double dTo, int nGraphWidth, int nGraphHeight, int nLeft,
                             int nLineHeight, int nBottom, int nTop, int nGraphX, int nGraphY) {
  // The same rule for nKind holds here, with the straight-path descriptor.
  DrawGraphPage(pDC, *this, MuZylGraphPages(*this, true, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}
