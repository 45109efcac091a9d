// The diametrical cylinder's pages: its descriptors for the page engine.
// The cylinder's pages are the reference layout (CylinderPages.h): here are its title word
// and its empty plate rows.
#include "magnets/DiZyl/DiZylPages.h"

#include "magnets/DiZyl/CDiZyl.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

// The shared cylinder values come first because the call returns the whole structure; the title,
// plate rows and spectrum kinds then replace parts of it. The path is not known here, so the
// linear spectrum kinds are set for the circular pages as well.
CylinderPageValues ValuesOf(const CDiZyl& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "CYLINDER DIAMETRICAL";
  SetNoPlateRows(v);
  v.linearSpectrumKinds = LinearSpectrumKindsBphiInDegrees();
  return v;
}

}  // namespace

ListPageDescriptor DiZylListPages(const CDiZyl& magnet, bool bLinear) {
  return CylinderListPages(ValuesOf(magnet), bLinear);
}

// The component kind shapes the graph descriptor itself, unlike the list pages, whose descriptor
// depends on the path alone.
GraphPageDescriptor DiZylGraphPages(const CDiZyl& magnet, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(magnet), bLinear, nKind);
}

// ---- the page operations ---------------------------------------------------------------------

void CDiZyl::DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                              int nLeft, int nRight, int nBottom, int nTop, int nLineHeight,
                              int nFirst, int nLast) {
  // The descriptor is built anew from the magnet's present values on each call and lives until the
  // drawing returns. The braced arguments are matched by position, and most are plain ints, so two
  // swapped ones would still compile.
  DrawListPage(pDC, *this, DiZylListPages(*this, false),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CDiZyl::DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                            int nLeft, int nRight, int nBottom, int nTop, int nLineHeight,
                            int nFirst, int nLast) {
  // Differs from the circular listing only in the true that selects the straight path.
  DrawListPage(pDC, *this, DiZylListPages(*this, true),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CDiZyl::DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                               double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                               int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                               int nGraphY) {
  // The kind is passed twice, once to build the descriptor and once among the drawing arguments,
  // and both must be the same. The curve flags and colours go on as the caller's pointers, with no
  // copy made here.
  DrawGraphPage(pDC, *this, DiZylGraphPages(*this, false, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}

void CDiZyl::DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                             double dFrom, double dTo, int nGraphWidth, int nGraphHeight, int nLeft,
                             int nLineHeight, int nBottom, int nTop, int nGraphX, int nGraphY) {
  DrawGraphPage(pDC, *this, DiZylGraphPages(*this, true, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}
