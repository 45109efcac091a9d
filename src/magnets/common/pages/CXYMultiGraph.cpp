/*
 * Draws several curves against one abscissa in a shared frame. Both public drawing calls pack
 * their eight array pointers into a table and differ only in the text style they hand to
 * DrawStyled. That method rebuilds the ranges from the data each time, so one object can draw
 * different data in turn.
 */
#include "magnets/common/pages/CXYMultiGraph.h"

#include <algorithm>

#include "platform/CDC.h"

CXYMultiGraph::CXYMultiGraph(const CString& strXTitle, const CString& strYTitle, int nFontHeight,
                             int nWidth, int nHeight, int nOriginX, int nOriginY,
                             const PageOptions& options)
    : m_frame(strXTitle, strYTitle, nFontHeight, nWidth, nHeight, nOriginX, nOriginY, options) {}

CXYMultiGraph::~CXYMultiGraph() = default;

void CXYMultiGraph::Draw(int nPoints, int nCurves, const double* pX, const double* pY1,
                         const double* pY2, const double* pY3, const double* pY4, const double* pY5,
                         const double* pY6, const double* pY7, const double* pY8,
                         const COLORREF* pColours, CDC* pDC) {
  const double* const y[kMaxCurves] = {pY1, pY2, pY3, pY4, pY5, pY6, pY7, pY8};
  DrawStyled(GraphTextStyle::Pages(), nPoints, nCurves, pX, y, pColours, pDC);
}

void CXYMultiGraph::DrawShapePreview(int nPoints, int nCurves, const double* pX, const double* pY1,
                                     const double* pY2, const double* pY3, const double* pY4,
                                     const double* pY5, const double* pY6, const double* pY7,
                                     const double* pY8, const COLORREF* pColours, CDC* pDC) {
  const double* const y[kMaxCurves] = {pY1, pY2, pY3, pY4, pY5, pY6, pY7, pY8};
  DrawStyled(GraphTextStyle::ShapePreview(), nPoints, nCurves, pX, y, pColours, pDC);
}

void CXYMultiGraph::DrawStyled(const GraphTextStyle& style, int nPoints, int nCurves,
                               const double* pX, const double* const* ppY, const COLORREF* pColours,
                               CDC* pDC) {
  if (pDC == nullptr) return;
  // Without an abscissa the count drops to zero, so no array is read below, yet the frame is still
  // drawn.
  if (pX == nullptr || nPoints < 0) nPoints = 0;
  // Keeps the index inside the eight-entry pointer and pen tables: 12 becomes 8, -1 becomes 0.
  nCurves = std::clamp(nCurves, 0, kMaxCurves);

  // Pens: one per colour, whatever the number of curves.
  CPen curvePens[kMaxCurves];
  // Reads all eight colours even when fewer curves are drawn, so a non-null list must hold eight
  // entries.
  for (int k = 0; k < kMaxCurves; ++k)
    curvePens[k].CreatePen(PS_SOLID, m_frame.CurvePenWidth(),
                           pColours != nullptr ? pColours[k] : RGB(0, 0, 0));

  // One common y range over every curve drawn.
  m_frame.ResetRanges();
  for (int i = 0; i < nPoints; ++i) m_frame.AddX(pX[i]);
  for (int k = 0; k < nCurves; ++k) {
    // A null curve adds nothing to the y range; the later ones still count.
    if (ppY[k] == nullptr) continue;
    for (int i = 0; i < nPoints; ++i) m_frame.AddY(ppY[k][i]);
  }
  m_frame.FinishRanges();

  SelectionGuard guard(pDC);
  // Needs the finished ranges, and precedes the curves so that they lie over the frame.
  m_frame.DrawFrame(pDC, style, guard);
  for (int k = 0; k < nCurves; ++k)
    m_frame.DrawCurve(pDC, nPoints, pX, ppY[k], &curvePens[k], guard);
}
