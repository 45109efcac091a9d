// CXYDiagramm: one curve y(x) as a framed XY graph (XYGraphFrame): plot area, axes, grid,
// scaled tick labels, titles and the curve with gaps where a y value is missing (magnitude
// 1e39 or more, or NaN). The graph pages of every magnet type construct one on the stack with
// their data, call Draw once and destroy it.
#pragma once

#include "magnets/common/pages/XYGraphFrame.h"
#include "platform/Types.h"

class CDC;

class CXYDiagramm {
 public:
  // The data arrays are neither copied nor owned: the caller keeps them alive until Draw
  // returns. Draws with `options` (grid, axes, curve thickness) and computes the ranges.
  CXYDiagramm(const CString& strXTitle, const CString& strYTitle, int nFontHeight, int nPoints,
              const double* pX, const double* pY, int nWidth, int nHeight, int nOriginX,
              int nOriginY, COLORREF crCurve, const PageOptions& options = CurrentPageOptions());
  virtual ~CXYDiagramm();

  CXYDiagramm(const CXYDiagramm&) = delete;
  CXYDiagramm& operator=(const CXYDiagramm&) = delete;

  // Draws the whole graph; the context's pen, brush and font are selected back at the end.
  void Draw(CDC* pDC);

  const XYGraphFrame& Frame() const { return m_frame; }

 private:
  XYGraphFrame m_frame;
  int m_nPoints;
  const double* m_pX;
  const double* m_pY;
  COLORREF m_crCurve;
};
