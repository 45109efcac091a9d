// The radially multipolar cylinder's pages: the cylinder pages (CylinderPages.h) with its
// title word; the cylinder has neither plate nor counter-magnet, so those rows stay empty.
#include "magnets/LaZyl/LaZylPages.h"

#include "magnets/LaZyl/CLaZyl.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

// Starts from the common cylinder values and overwrites what differs for this magnet. The
// distortion is entered in two rows, plateRow and panelRows, so a change of its label or number
// format has to be made in both.
CylinderPageValues ValuesOf(const CLaZyl& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = "CYLINDER LATERALLY MULTIPOLAR";
  // The polarization distortion takes the row the plate takes on other cylinders.
  v.plateRow = {"Polarization Distortion:", PageNumber(m.m_dDistortion)};
  // The assignment replaces the whole list, so rows set by CylinderPageValuesOf do not survive it.
  v.panelRows = {{"Polarization distortion:", PageNumber(m.m_dDistortion)}};
  return v;
}

}  // namespace

// The values are collected anew on each call, so the pages show the magnet's members as they are
// at that moment.
ListPageDescriptor LaZylListPages(const CLaZyl& magnet, bool bLinear) {
  return CylinderListPages(ValuesOf(magnet), bLinear);
}

GraphPageDescriptor LaZylGraphPages(const CLaZyl& magnet, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(magnet), bLinear, nKind);
}

// ---- the page operations ---------------------------------------------------------------------

void CLaZyl::DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                               int nPageHeight, int nLeft, int nRight, int nBottom, int nTop,
                               int nLineHeight, int nFirst, int nLast) {
  // The braces are filled by position and hold a run of plain int values; two swapped margins
  // would compile and misplace the page.
  DrawListPage(pDC, *this, LaZylListPages(*this, false),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CLaZyl::DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                             int nPageHeight, int nLeft, int nRight, int nBottom, int nTop,
                             int nLineHeight, int nFirst, int nLast) {
  // Differs from the circular list in the flag alone, which selects the straight-path pages.
  DrawListPage(pDC, *this, LaZylListPages(*this, true),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CLaZyl::DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                                double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                                int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                                int nGraphY) {
  // nKind is needed twice: to choose the graph's descriptor and again among the drawing arguments.
  // The list pages pass it in the drawing arguments only.
  DrawGraphPage(pDC, *this, LaZylGraphPages(*this, false, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}

void CLaZyl::DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                              double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                              int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                              int nGraphY) {
  // The straight-path counterpart of DrawGraphCircular, with the same arguments in the same order.
  DrawGraphPage(pDC, *this, LaZylGraphPages(*this, true, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}
