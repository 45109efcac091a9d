/*
 * Plots one curve in two steps: the constructor scans the arrays to fix the axis ranges, and Draw
 * reads them again through the kept pointers.
 */
#include "magnets/common/pages/CXYDiagramm.h"

#include "platform/CDC.h"

// A null array or non-positive count becomes zero points, so the range loop never dereferences
// null.
CXYDiagramm::CXYDiagramm(const CString& strXTitle, const CString& strYTitle, int nFontHeight,
                         int nPoints, const double* pX, const double* pY, int nWidth, int nHeight,
                         int nOriginX, int nOriginY, COLORREF crCurve, const PageOptions& options)
    : m_frame(strXTitle, strYTitle, nFontHeight, nWidth, nHeight, nOriginX, nOriginY, options),
      m_nPoints(pX != nullptr && pY != nullptr && nPoints > 0 ? nPoints : 0),
      m_pX(pX),
      m_pY(pY),
      m_crCurve(crCurve) {
  for (int i = 0; i < m_nPoints; ++i) {
    m_frame.AddX(m_pX[i]);
    m_frame.AddY(m_pY[i]);
  }
  m_frame.FinishRanges();
}

CXYDiagramm::~CXYDiagramm() = default;

void CXYDiagramm::Draw(CDC* pDC) {
  if (pDC == nullptr) return;
  SelectionGuard guard(pDC);
  // The frame goes first so the curve lies over it.
  m_frame.DrawFrame(pDC, GraphTextStyle::Pages(), guard);
  CPen curvePen(PS_SOLID, m_frame.CurvePenWidth(), m_crCurve);
  m_frame.DrawCurve(pDC, m_nPoints, m_pX, m_pY, &curvePen, guard);
}
