#include "magnets/AlZyl/AlZylPages.h"

#include "magnets/AlZyl/CAlZyl.h"
#include "magnets/common/pages/CylinderPages.h"

namespace {

CylinderPageValues ValuesOf(const CAlZyl& m) {
  // Filled member by member: this class's m_dDistortion is the polarization distortion, the
  // harmonic one is m_dHarmonicDistortion.
  CylinderPageValues v;
  v.pMagnet = &m;
  v.nMagnetType = CAlZyl::kTypeCode;
  v.dInnerRadius = m.m_dInnerRadius;
  v.dOuterRadius = m.m_dOuterRadius;
  v.dHeight = m.m_dHeight;
  v.dMeasRadius = m.m_dMeasRadius;
  v.dMeasHeight = m.m_dMeasHeight;
  v.dStart[0] = m.m_dStartX, v.dStart[1] = m.m_dStartY, v.dStart[2] = m.m_dStartZ;
  v.dEnd[0] = m.m_dEndX, v.dEnd[1] = m.m_dEndY, v.dEnd[2] = m.m_dEndZ;
  v.pFourier = m.m_aFourier;
  v.pDistortion = m.m_dHarmonicDistortion;
  v.strTitleWord = "CYLINDER AXIALLY LATERAL";
  v.pMaximum = m.m_dMaximum;
  v.pIntegral = m.m_dIntegral;
  v.plateRow = {"Polarization Distortion:", PageNumber(m.m_dDistortion)};
  v.panelRows = {{"Polarization distortion:", PageNumber(m.m_dDistortion)}};
  return v;
}

}  // namespace

ListPageDescriptor AlZylListPages(const CAlZyl& m, bool bLinear) {
  return CylinderListPages(ValuesOf(m), bLinear);
}

GraphPageDescriptor AlZylGraphPages(const CAlZyl& m, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(m), bLinear, nKind);
}

void CAlZyl::DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                              int nPageHeight, int nLeft, int nRight, int nBottom, int nTop,
                              int nLineHeight, int nFirst, int nLast) {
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
  DrawGraphPage(pDC, *this, AlZylGraphPages(*this, true, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}
