// The framed XY graph that both diagram classes draw: the grey plot area, two axes with ten
// ticks and open arrow heads, the ten-by-ten grid, eleven tick labels per axis scaled by a
// common power of ten, the two axis titles that carry that power, and curves as polylines
// broken where a value is missing.
//
// CXYDiagramm (one curve) and CXYMultiGraph (up to eight curves, and the shape preview) own
// one frame each and differ only in the GraphTextStyle they pass.
//
// Geometry, in the context's logical units (0.1 mm, y up on pages):
//
//         ^ arrow at 1.05 H            title y (vertical axis)
//         |
//   H  +--+--+--+--+--+--+--+--+--+--+
//      |  grey plot area, grid       |
//      +--+--+--+--+--+--+--+--+--+--+--> arrow at 1.04 W
//   origin (ox, oy)                  W
//
// The margins mx (12.5 % of the box width) and my (15 % of the box height) lie around the plot
// area inside the box the caller gives; the origin is the plot area's lower-left corner.
#pragma once

#include "document/PageOptions.h"
#include "platform/CDC.h"
#include "platform/Types.h"

// A y value is missing when its magnitude is not below this (NaN included).
inline constexpr double kMissingValue = 1e39;
inline bool IsPresentValue(double v) { return v < kMissingValue && v > -kMissingValue; }

// Font weights and text offsets: the pages' style and the shape preview's style.
struct GraphTextStyle {
  bool bWeightFromAxes = true;     // label and title weight 300 * axes + 500, else 500
  int nVertLabelXDivisor = 12;     // vertical labels at ox - W / divisor - h
  int nVertLabelYPercent = 2;      // ... and y = oy + i * (H / 10) + (percent * H) / 100
  double dHorzTitleFactor = 0.5;   // horizontal title at y = oy - trunc(factor * my)
  double dVertTitleDivisor = 1.4;  // vertical title at y = oy + H + trunc(my / divisor)

  static GraphTextStyle Pages() { return {}; }
  static GraphTextStyle ShapePreview() { return {false, 10, 5, 0.75, 1.1}; }
};

class SelectionGuard;

class XYGraphFrame {
 public:
  XYGraphFrame(const CString& strXTitle, const CString& strYTitle, int nFontHeight, int nWidth,
               int nHeight, int nOriginX, int nOriginY, const PageOptions& options);

  // Ranges back to their start (minimum 1e39, maximum -1e39).
  void ResetRanges();
  // Every x value enters the x range; y values only when present.
  void AddX(double x);
  void AddY(double y);
  // Flat y range: around zero -1e-9..1e-9, else 10 % of each bound's magnitude outward. An
  // axis that received no value, or an x range of zero width, is given a usable range the
  // same way so that nothing divides by zero.
  void FinishRanges();

  // Plot area, axes, ticks, arrow heads, grid, labels and titles, selecting its pens, brush
  // and fonts through `guard`, which restores the context's own when the caller is done.
  void DrawFrame(CDC* pDC, const GraphTextStyle& style, SelectionGuard& guard) const;
  // One curve with `pen`: a segment between neighbours whose y values are both present.
  void DrawCurve(CDC* pDC, int nPoints, const double* pX, const double* pY, CPen* pPen,
                 SelectionGuard& guard) const;

  // The decimal exponent that scales an axis's labels: floor(log10 m) - 1 for the larger
  // magnitude m of the range's ends (one lower at a negative whole power of ten).
  static int ScaleExponent(double dMin, double dMax);
  // Text of a tick label (value already scaled): the digit table of the horizontal or the
  // vertical axis.
  static CString LabelText(double v, bool bVertical);

  int PlotWidth() const { return m_nPlotWidth; }
  int PlotHeight() const { return m_nPlotHeight; }
  int MarginX() const { return m_nMarginX; }
  int MarginY() const { return m_nMarginY; }
  double XMin() const { return m_dXMin; }
  double XMax() const { return m_dXMax; }
  double YMin() const { return m_dYMin; }
  double YMax() const { return m_dYMax; }
  const PageOptions& Options() const { return m_options; }
  // Pen of the curves: solid, 2 * thickness + 2 wide.
  int CurvePenWidth() const { return 2 * m_options.nCurveThickness + 2; }

 private:
  CString m_strXTitle;
  CString m_strYTitle;
  int m_nFontHeight;
  int m_nMarginX;     // trunc(width * 12.5 / 100)
  int m_nMarginY;     // height * 15 / 100
  int m_nPlotWidth;   // W = width - 2 mx
  int m_nPlotHeight;  // H = height - 2 my
  int m_nOriginX;
  int m_nOriginY;
  double m_dXMin = kMissingValue;
  double m_dXMax = -kMissingValue;
  double m_dYMin = kMissingValue;
  double m_dYMax = -kMissingValue;
  PageOptions m_options;
};

// Remembers the pen, brush and font a context held on entry (from the first selection of each
// kind made through it) and selects them back when it goes out of scope.
class SelectionGuard {
 public:
  explicit SelectionGuard(CDC* pDC) : m_pDC(pDC) {}
  ~SelectionGuard();
  SelectionGuard(const SelectionGuard&) = delete;
  SelectionGuard& operator=(const SelectionGuard&) = delete;

  void Select(CPen* pPen);
  void Select(CBrush* pBrush);
  void Select(CFont* pFont);

 private:
  CDC* m_pDC;
  CPen* m_pOldPen = nullptr;
  CBrush* m_pOldBrush = nullptr;
  CFont* m_pOldFont = nullptr;
  bool m_bPen = false;
  bool m_bBrush = false;
  bool m_bFont = false;
};
