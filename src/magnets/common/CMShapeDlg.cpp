/*
 * Each paint sizes a graph box from the client area, recomputes the magnetisation curves from the
 * dialog's public fields, and draws the graph, a legend and the closing question. Nothing is
 * cached between paints, so the caller sets the fields before the dialog is shown.
 */
#include "magnets/common/CMShapeDlg.h"

#include "magnets/common/pages/CXYMultiGraph.h"
#include "platform/CDC.h"

namespace {

constexpr COLORREF kMainColour = RGB(255, 0, 0);
constexpr COLORREF kCrossColour = RGB(0, 210, 0);
constexpr COLORREF kMagnitudeColour = RGB(0, 0, 255);

LOGFONT ArialFont(int nWeight) {
  LOGFONT lf;
  lf.lfWeight = nWeight;
  lf.lfFaceName = "arial";
  return lf;
}

}  // namespace

CMShapeDlg::CMShapeDlg(void* /*pParent*/) : CDialog(213, "Shape of Magnetization") {
  SetSizeDu(433, 256);
  AddPaintArea(kPaintArea, 433, 220);
}

void CMShapeDlg::OnPaint(CDC* pDC) {
  if (pDC == nullptr) return;
  int wpx = 0, hpx = 0;
  GetClientRect(&wpx, &hpx);
  // A device reporting no vertical resolution gives k = 0, which avoids the division and collapses
  // the box to zero size.
  const int nVertRes = pDC->GetDeviceCaps(VERTRES);
  // Millimetres per pixel, the vertical value for both directions.
  const double k =
      nVertRes > 0 ? static_cast<double>(pDC->GetDeviceCaps(VERTSIZE)) / nVertRes : 0.0;
  // The graph box covers 80 % of the client area, in 0.1 mm.
  const int H = static_cast<int>(static_cast<unsigned>(hpx * k * 10 * 0.8));
  const int W = static_cast<int>(static_cast<unsigned>(wpx * k * 10 * 0.8));
  const int ox = static_cast<int>(0.13 * W);
  // In MM_LOMETRIC y grows upwards from the top edge, so positions inside the window are negative.
  const int oy = static_cast<int>(-0.9 * H);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetMapMode(MM_LOMETRIC);

  const MagnetisationShape s =
      ComputeMagnetisationShape(m_dRemanence, m_dDeformation, m_nPoles, m_span, m_dLength);
  // The first three entries must keep the order of the curves passed below and of the legend
  // texts.
  const COLORREF colours[CXYMultiGraph::kMaxCurves] = {kMainColour,  kCrossColour, kMagnitudeColour,
                                                       RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0),
                                                       RGB(0, 0, 0), RGB(0, 0, 0)};
  CXYMultiGraph graph("Position", "Magnetization (T)", 0, W, H, ox, oy);
  graph.DrawShapePreview(MagnetisationShape::kPoints, 3, s.x.data(), s.main.data(), s.cross.data(),
                         s.magnitude.data(), nullptr, nullptr, nullptr, nullptr, nullptr, colours,
                         pDC);

  // Legend: a line in each curve's colour beside its name.
  const LOGFONT legendLog = ArialFont(500);
  CFont legendFont;
  legendFont.CreateFontIndirect(&legendLog);
  CFont* pOldFont = pDC->SelectObject(&legendFont);
  const int lh = static_cast<int>(H / 30.0);
  const char* const texts[3] = {"Mx or Mr or Mz [T]", "My or Mphi [T]", "Abs(M) [T]"};
  const int xText = static_cast<int>(0.93 * W);
  for (int i = 0; i < 3; ++i) {
    CPen pen(PS_SOLID, 6, colours[i]);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Rows step down by 5 * lh: H = 600 gives lh = 20, oy = -540 and rows at -132, -232 and -332.
    const int y = oy + static_cast<int>(0.68 * H) - 5 * i * lh;
    pDC->TextOut(xText, y, texts[i]);
    pDC->MoveTo(xText, y + static_cast<int>(0.5 * lh));
    pDC->LineTo(static_cast<int>(1.02 * W), y + static_cast<int>(0.5 * lh));
    // The pen dies with this iteration, so it must leave the device context first.
    if (pOldPen != nullptr) pDC->SelectObject(pOldPen);
  }

  const LOGFONT questionLog = ArialFont(400);
  CFont questionFont;
  questionFont.CreateFontIndirect(&questionLog);
  pDC->SelectObject(&questionFont);
  // With H = 600 this is y = -676, above the client bottom near -750.
  pDC->TextOut(static_cast<int>(0.2 * W), static_cast<int>(oy - 6.8 * lh),
               "Magnetization shape ok ?");
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
}
