/*
 * Supplies the texts and page settings of this cylinder type and leaves the page layout to the
 * shared cylinder pages. Each draw method builds a fresh descriptor from the magnet's present
 * values, with a flag for the straight or the circular path, and passes it on with the drawing
 * arguments. No page state is kept between calls.
 */
#include "magnets/AlZyl/AlZylPages.h"

#include <vector>

#include "magnets/AlZyl/CAlZyl.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

CylinderPageValues ValuesOf(const CAlZyl& m) {
  // The shared values take the harmonic distortion from m_dHarmonicDistortion: this class's
  // m_dDistortion is the polarization distortion.
  CylinderPageValues v = CylinderPageValuesOf(m);
  // These assignments have to follow the shared fill above, which would otherwise replace them.
  v.strTitleWord = "CYLINDER AXIALLY LATERAL";
  SetNoPlateRows(v);
  v.bPolarization = true;
  v.dPolarization = m.m_dDistortion;
  v.nDescriptionRowCircular = 13;
  v.nDescriptionRowLinear = 15;
  // Built on the first call and then shared by all magnets of this type, so nothing in it may
  // depend on m. Kinds 31 to 33 get their own titles; the rest of the list comes from the
  // reference kinds.
  static const std::vector<GraphKindText> linearKinds =
      GraphKindsWithTitles(ReferenceGraphKinds(), {{31, "Bxy-Field [T]", nullptr},
                                                   {32, "Bxz-Field [T]", nullptr},
                                                   {33, "Byz-Field [T]", nullptr}});
  v.linearCurveKinds = linearKinds;
  v.linearSpectrumKinds = LinearSpectrumKindsBphiInDegrees();
  return v;
}

}  // namespace

ListPageDescriptor AlZylListPages(const CAlZyl& m, bool bLinear) {
  return CylinderListPages(ValuesOf(m), bLinear);
}

// Unlike the list descriptor, this one depends on the page kind, so it can't be reused for another
// nKind.
GraphPageDescriptor AlZylGraphPages(const CAlZyl& m, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(m), bLinear, nKind);
}

void CAlZyl::DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                              int nPageHeight, int nLeft, int nRight, int nBottom, int nTop,
                              int nLineHeight, int nFirst, int nLast) {
  // The braced values fill the argument structure by position. Most are plain integers, so two
  // swapped ones would still compile and only show as a wrong drawing.
  DrawListPage(pDC, *this, AlZylListPages(*this, false),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CAlZyl::DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                            int nLeft, int nRight, int nBottom, int nTop, int nLineHeight,
                            int nFirst, int nLast) {
  DrawListPage(pDC, *this, AlZylListPages(*this, true),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CAlZyl::DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                               double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                               int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                               int nGraphY) {
  DrawGraphPage(pDC, *this, AlZylGraphPages(*this, false, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}

void CAlZyl::DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                             double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                             int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                             int nGraphY) {
  // Differs from the circular version only in the flag true; a new argument has to be added to
  // both.
  DrawGraphPage(pDC, *this, AlZylGraphPages(*this, true, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}
