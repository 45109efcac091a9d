// CXYMultiGraph: up to eight curves over one common abscissa in one framed XY graph, with the
// same frame, labels and titles as CXYDiagramm (XYGraphFrame). Constructed with its geometry
// only; data, number of curves and colours come with each drawing call. Used by the
// harmonic-approximation pages, the motor-characteristics page and (DrawShapePreview) the
// magnetisation-shape preview.
#pragma once

#include "magnets/common/pages/XYGraphFrame.h"
#include "platform/Types.h"

class CDC;

class CXYMultiGraph {
 public:
  static constexpr int kMaxCurves = 8;

  // Draws with `options` (grid, axes, curve thickness); by default the current ones.
  CXYMultiGraph(const CString& strXTitle, const CString& strYTitle, int nFontHeight, int nWidth,
                int nHeight, int nOriginX, int nOriginY,
                const PageOptions& options = CurrentPageOptions());
  virtual ~CXYMultiGraph();

  CXYMultiGraph(const CXYMultiGraph&) = delete;
  CXYMultiGraph& operator=(const CXYMultiGraph&) = delete;

  // Draws curves 1..nCurves (at most eight; a null array draws nothing) over pX, each with its
  // colour pColours[k-1] (eight entries; a null list draws black). All arrays hold nPoints
  // values; the ranges are recomputed from them on every call.
  void Draw(int nPoints, int nCurves, const double* pX, const double* pY1, const double* pY2,
            const double* pY3, const double* pY4, const double* pY5, const double* pY6,
            const double* pY7, const double* pY8, const COLORREF* pColours, CDC* pDC);
  // The same with the shape preview's font weights and text offsets.
  void DrawShapePreview(int nPoints, int nCurves, const double* pX, const double* pY1,
                        const double* pY2, const double* pY3, const double* pY4, const double* pY5,
                        const double* pY6, const double* pY7, const double* pY8,
                        const COLORREF* pColours, CDC* pDC);

  const XYGraphFrame& Frame() const { return m_frame; }

 private:
  void DrawStyled(const GraphTextStyle& style, int nPoints, int nCurves, const double* pX,
                  const double* const* ppY, const COLORREF* pColours, CDC* pDC);

  XYGraphFrame m_frame;
};
