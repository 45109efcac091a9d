#include "support/PageTextBoxes.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/CPainterDC.h"

namespace {

// The box of a text of extent (cx, cy) whose cell's top-left corner is at (x, y), turned
// counter-clockwise by the escapement (tenths of a degree) about that corner.
PageTextBox TurnedBox(int x, int y, CSize ext, int nEscapement) {
  const double a = nEscapement / 10.0 * std::acos(-1.0) / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  // The cell's corners relative to the reference point: along the text (cx, 0) and down the
  // cell (0, -cy), both turned.
  const double xs[4] = {0.0, ext.cx * c, ext.cy * s, ext.cx * c + ext.cy * s};
  const double ys[4] = {0.0, ext.cx * s, -ext.cy * c, ext.cx * s - ext.cy * c};
  PageTextBox b;
  b.left = x + static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
  b.right = x + static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
  b.bottom = y + static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
  b.top = y + static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
  return b;
}

}  // namespace

std::vector<PageTextBox> MeasuredTextBoxes(const CRecordingDC& dc, double dDpi) {
  QImage image(8, 8, QImage::Format_RGB32);
  const int dotsPerMetre = static_cast<int>(std::lround(dDpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  QPainter painter(&image);
  CPainterDC measure(&painter, dc.IsPrinting());
  measure.SetResolution(dDpi, dDpi);

  std::vector<PageTextBox> boxes;
  for (const DcRecord* r : dc.Texts()) {
    CString text = r->text;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    if (text.empty()) continue;
    CFont font;
    font.CreateFontIndirect(&r->font);
    CFont* pOld = measure.SelectObject(&font);
    const int cell = measure.GetTextExtent("X").cy;
    PageTextBox b;
    if (r->type == DcRecord::Type::drawText) {
      CRect rect = r->rect;
      measure.DrawText(text, &rect, r->format | DT_CALCRECT);
      b.left = std::min(rect.left, rect.right);
      b.right = std::max(rect.left, rect.right);
      b.top = std::max(rect.top, rect.bottom);
      b.bottom = std::min(rect.top, rect.bottom);
    } else {
      b = TurnedBox(r->x, r->y, measure.GetTextExtent(text), r->font.lfEscapement);
    }
    if (pOld != nullptr) measure.SelectObject(pOld);
    b.text = text;
    b.cellHeight = cell;
    boxes.push_back(std::move(b));
  }
  return boxes;
}

std::vector<std::string> CrowdedTexts(const std::vector<PageTextBox>& boxes, double dMinGapCells) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const PageTextBox& a = boxes[i];
      const PageTextBox& b = boxes[j];
      const int cell = std::min(a.cellHeight, b.cellHeight);
      // Rows share a line when their cells overlap by more than a quarter of a cell: cells of
      // neighbouring rows may meet within their leading.
      const int common = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
      if (common <= cell / 4) continue;
      const int gap = std::max(b.left - a.right, a.left - b.right);
      if (gap >= dMinGapCells * cell) continue;
      char line[160];
      std::snprintf(line, sizeof line, " [%d..%d x %d..%d] and ", a.left, a.right, a.bottom, a.top);
      char line2[160];
      std::snprintf(line2, sizeof line2, " [%d..%d x %d..%d], gap %d", b.left, b.right, b.bottom,
                    b.top, gap);
      found.push_back("\"" + a.text + "\"" + line + "\"" + b.text + "\"" + line2);
    }
  }
  return found;
}
