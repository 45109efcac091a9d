#include "magnets/common/pages/XYGraphFrame.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "magnet/NumberText.h"
#include "magnets/common/pages/PageDetail.h"

namespace {

// Half-width of the range given to a flat axis around zero.
constexpr double kFlatZeroHalfRange = 1e-9;
// Below this width a range counts as flat.
constexpr double kFlatWidth = 1e-10;

constexpr COLORREF kPlotAreaColour = RGB(200, 200, 200);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Truncates toward zero into the int range (coordinates far outside any page stay far
// outside without overflowing).
int ClampedTrunc(double v) {
  constexpr double kLimit = 1e9;
  if (!(v > -kLimit)) return v != v ? 0 : static_cast<int>(-kLimit);
  if (!(v < kLimit)) return static_cast<int>(kLimit);
  return static_cast<int>(v);
}

// A range that received no value or has no width becomes usable: around zero -1e-9..1e-9,
// else widened by 10 % of each bound's magnitude.
void WidenFlat(double& dMin, double& dMax) {
  if (dMin > dMax) {  // no value entered this range
    dMin = 0.0;
    dMax = 0.0;
  }
  if (std::abs(dMax - dMin) < kFlatWidth) {
    if (std::abs(dMin) < kFlatWidth) {
      dMin = -kFlatZeroHalfRange;
      dMax = kFlatZeroHalfRange;
    } else {
      dMin = dMin - 0.1 * std::abs(dMin);
      dMax = dMax + 0.1 * std::abs(dMax);
    }
  }
}

// The texts of one kind of a graph (an axis's labels, the titles), in the font selected: on the
// screen where the graph puts them; on paper placed as a block of the page's texts
// (PageTextColumns), so that they stay on the sheet and clear of the texts drawn before them,
// never further left than the graph's box (nBoxLeft).
class GraphTexts {
 public:
  GraphTexts(CDC* pDC, CFont* pFont, int nBoxLeft)
      : m_pDC(pDC), m_pFont(pFont), m_bPaper(pDC->IsPrinting() != FALSE), m_texts(pDC, nBoxLeft) {}
  void Add(int x, int y, const CString& str) {
    if (m_bPaper)
      m_texts.Add(m_pFont, x, y, str);
    else
      m_pDC->TextOut(x, y, str);
  }
  void Draw() {
    if (!m_bPaper) return;
    m_texts.Place();
    m_texts.Draw();
  }

 private:
  CDC* m_pDC;
  CFont* m_pFont;
  bool m_bPaper;
  PageTextColumns m_texts;
};

}  // namespace

XYGraphFrame::XYGraphFrame(const CString& strXTitle, const CString& strYTitle, int nFontHeight,
                           int nWidth, int nHeight, int nOriginX, int nOriginY,
                           const PageOptions& options)
    : m_strXTitle(strXTitle),
      m_strYTitle(strYTitle),
      m_nFontHeight(nFontHeight),
      m_nMarginX(ClampedTrunc(nWidth * 12.5 / 100.0)),
      m_nMarginY(static_cast<int>(static_cast<long long>(nHeight) * 15 / 100)),
      m_nPlotWidth(nWidth - 2 * m_nMarginX),
      m_nPlotHeight(nHeight - 2 * m_nMarginY),
      m_nOriginX(nOriginX),
      m_nOriginY(nOriginY),
      m_options(options) {}

void XYGraphFrame::ResetRanges() {
  m_dXMin = kMissingValue;
  m_dXMax = -kMissingValue;
  m_dYMin = kMissingValue;
  m_dYMax = -kMissingValue;
}

void XYGraphFrame::AddX(double x) {
  if (x < m_dXMin) m_dXMin = x;
  if (x > m_dXMax) m_dXMax = x;
}

void XYGraphFrame::AddY(double y) {
  if (!IsPresentValue(y)) return;
  if (y < m_dYMin) m_dYMin = y;
  if (y > m_dYMax) m_dYMax = y;
}

void XYGraphFrame::FinishRanges() {
  WidenFlat(m_dYMin, m_dYMax);
  // The x range keeps its ends; only a range without width (one point, all abscissae equal,
  // or none) is widened, since the scale would divide by zero.
  if (m_dXMin > m_dXMax || m_dXMax - m_dXMin == 0.0) WidenFlat(m_dXMin, m_dXMax);
}

int XYGraphFrame::ScaleExponent(double dMin, double dMax) {
  const double m = std::max(std::abs(dMax), std::abs(dMin));
  if (!(m > 0.0) || !std::isfinite(m)) return 0;  // unreachable after FinishRanges
  double k = std::log10(m);
  if (k < 0) k -= 1;
  return static_cast<int>(k) - 1;
}

CString XYGraphFrame::LabelText(double v, bool bVertical) {
  const double a = std::abs(v);
  if (a >= 10.0) return GcvtText(v, bVertical ? 4 : 3);
  if (a >= 1.0) return GcvtText(v, 3);
  if (a >= 0.1) return GcvtText(v, 2);
  if (a >= 0.01) return GcvtText(v, 1);
  return GcvtText(0.0, 2);
}

void XYGraphFrame::DrawFrame(CDC* pDC, const GraphTextStyle& style, SelectionGuard& guard) const {
  const int ox = m_nOriginX;
  const int oy = m_nOriginY;
  const int W = m_nPlotWidth;
  const int H = m_nPlotHeight;

  // 1. Plot area.
  CPen areaPen(PS_SOLID, 0, kPlotAreaColour);
  CBrush areaBrush(kPlotAreaColour);
  guard.Select(&areaPen);
  guard.Select(&areaBrush);
  pDC->Rectangle(ox, oy, ox + W, oy + H);
  // On paper no text placed after the graph starts in its plot area.
  if (pDC->IsPrinting())
    if (PrintedPageTexts* pPage = PrintedPageTexts::Current())
      pPage->AddArea(ox, ox + W, oy + H, oy);

  // 2. Axes with ticks and open arrow heads.
  CPen axesPen(PS_SOLID, 4 * m_options.nAxes + 2, kBlack);
  guard.Select(&axesPen);
  const int L = ((W + H) / 2) / 50;     // tick length
  const int h = L / 2;                  // half tick
  const int a = ClampedTrunc(L / 1.5);  // arrow half-width
  pDC->MoveTo(ox, oy);
  pDC->LineTo(ox + W, oy);
  pDC->MoveTo(ox, oy);
  pDC->LineTo(ox, oy + H);
  for (int i = 1; i <= 10; ++i) {
    const int x = ox + W * i / 10;
    pDC->MoveTo(x, oy - h);
    pDC->LineTo(x, oy + h);
  }
  const int X = ClampedTrunc(1.04 * W + ox);
  pDC->MoveTo(ox + W, oy);
  pDC->LineTo(X, oy);
  pDC->MoveTo(X, oy - a);
  pDC->LineTo(X, oy + a);
  pDC->MoveTo(X, oy - a);
  pDC->LineTo(ClampedTrunc(1.04 * W + ox + L / 1.5), oy);
  pDC->LineTo(X, oy + a);
  for (int i = 1; i <= 10; ++i) {
    const int y = oy + H * i / 10;
    pDC->MoveTo(ox - h, y);
    pDC->LineTo(ox + h, y);
  }
  const int Y = ClampedTrunc(1.05 * H + oy);
  pDC->MoveTo(ox, oy + H);
  pDC->LineTo(ox, Y);
  pDC->MoveTo(ox - a, Y);
  pDC->LineTo(ox + a, Y);
  pDC->MoveTo(ox - a, Y);
  pDC->LineTo(ox, ClampedTrunc(1.05 * H + oy + L / 1.5));
  pDC->LineTo(ox + a, Y);

  // 3. Grid, over the ticks.
  const int nGridStyle =
      m_options.nGrid == 0 ? PS_NULL : (m_options.nGrid == 1 ? PS_DOT : PS_SOLID);
  CPen gridPen(nGridStyle, 1, kBlack);
  guard.Select(&gridPen);
  for (int i = 1; i <= 10; ++i) {
    const int x = ox + W * i / 10;
    pDC->MoveTo(x, oy);
    pDC->LineTo(x, oy + H);
  }
  for (int i = 1; i <= 10; ++i) {
    const int y = oy + H * i / 10;
    pDC->MoveTo(ox, y);
    pDC->LineTo(ox + W, y);
  }

  // 4. Label font.
  const int nWeight = style.bWeightFromAxes ? 300 * m_options.nAxes + 500 : 500;
  const LOGFONT labelLog = page_detail::PageLogFont(m_nFontHeight, nWeight, false);
  CFont labelFont;
  labelFont.CreateFontIndirect(&labelLog);
  guard.Select(&labelFont);

  // 5.-8. Labels scaled by 10^e of their axis.
  const int nBoxLeft = ox - m_nMarginX;
  const int ex = ScaleExponent(m_dXMin, m_dXMax);
  const int ey = ScaleExponent(m_dYMin, m_dYMax);
  {
    GraphTexts labels(pDC, &labelFont, nBoxLeft);
    const double p = std::pow(10.0, ex);
    const double d = (m_dXMax - m_dXMin) / 10.0;
    const double lo = m_dXMin / p;
    const double dp = d / p;
    for (int i = 0; i <= 10; ++i) {
      const double v = i * dp + lo;
      labels.Add(ox + i * (W / 10) - W / 100, oy - (3 * H) / 100 - h, LabelText(v, false));
    }
    labels.Draw();
  }
  {
    GraphTexts labels(pDC, &labelFont, nBoxLeft);
    const double p = std::pow(10.0, ey);
    const double d = (m_dYMax - m_dYMin) / 10.0;
    const double lo = m_dYMin / p;
    const double dp = d / p;
    for (int i = 0; i <= 10; ++i) {
      const double v = i * dp + lo;
      labels.Add(ox - W / style.nVertLabelXDivisor - h,
                 oy + i * (H / 10) + (style.nVertLabelYPercent * H) / 100, LabelText(v, true));
    }
    labels.Draw();
  }

  // 9.-11. Titles with the power of ten.
  const LOGFONT titleLog =
      page_detail::PageLogFont(ClampedTrunc(1.08 * m_nFontHeight), nWeight, false);
  CFont titleFont;
  titleFont.CreateFontIndirect(&titleLog);
  guard.Select(&titleFont);
  GraphTexts titles(pDC, &titleFont, nBoxLeft);
  titles.Add(ox + W - m_nMarginX, oy - ClampedTrunc(style.dHorzTitleFactor * m_nMarginY),
             m_strXTitle + " * 10^ " + IntToText(ex));
  titles.Add(ox - m_nMarginX / 2, oy + H + ClampedTrunc(m_nMarginY / style.dVertTitleDivisor),
             m_strYTitle + " * 10^ " + IntToText(ey));
  titles.Draw();
}

void XYGraphFrame::DrawCurve(CDC* pDC, int nPoints, const double* pX, const double* pY, CPen* pPen,
                             SelectionGuard& guard) const {
  if (nPoints < 2 || pX == nullptr || pY == nullptr) return;
  guard.Select(pPen);
  const double sx = m_nPlotWidth / (m_dXMax - m_dXMin);
  const double sy = m_nPlotHeight / (m_dYMax - m_dYMin);
  // The device point of point i; none when its abscissa cannot be placed (not finite).
  auto map = [&](int i) -> std::optional<CPoint> {
    const double dx = (pX[i] - m_dXMin) * sx;
    const double dy = (pY[i] - m_dYMin) * sy;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
    return CPoint(m_nOriginX + ClampedTrunc(dx), m_nOriginY + ClampedTrunc(dy));
  };
  for (int i = 1; i < nPoints; ++i) {
    if (!IsPresentValue(pY[i - 1])) continue;
    const std::optional<CPoint> from = map(i - 1);
    if (!from) continue;
    pDC->MoveTo(from->x, from->y);
    if (!IsPresentValue(pY[i])) continue;
    if (const std::optional<CPoint> to = map(i)) pDC->LineTo(to->x, to->y);
  }
}

SelectionGuard::~SelectionGuard() {
  if (m_bFont && m_pOldFont != nullptr) m_pDC->SelectObject(m_pOldFont);
  if (m_bBrush && m_pOldBrush != nullptr) m_pDC->SelectObject(m_pOldBrush);
  if (m_bPen && m_pOldPen != nullptr) m_pDC->SelectObject(m_pOldPen);
}

void SelectionGuard::Select(CPen* pPen) {
  CPen* pOld = m_pDC->SelectObject(pPen);
  if (!m_bPen) {
    m_pOldPen = pOld;
    m_bPen = true;
  }
}

void SelectionGuard::Select(CBrush* pBrush) {
  CBrush* pOld = m_pDC->SelectObject(pBrush);
  if (!m_bBrush) {
    m_pOldBrush = pOld;
    m_bBrush = true;
  }
}

void SelectionGuard::Select(CFont* pFont) {
  CFont* pOld = m_pDC->SelectObject(pFont);
  if (!m_bFont) {
    m_pOldFont = pOld;
    m_bFont = true;
  }
}
