#include "support/PageTextBoxes.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/CPainterDC.h"

// Extents of texts through a painter context on a small image of the given resolution, in the
// logical units of the pages. The extents of a font and text are kept: a test measures the
// same labels and numbers on page after page.
class PageTextMeter {
  using FontKey = std::tuple<double, int, int, int, int, int, std::string, bool>;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  using TextExtents = std::unordered_map<std::string, CSize, TextHash, std::equal_to<>>;

 public:
  PageTextMeter(BOOL bPrinting, double dDpi) : m_dDpi(dDpi), m_image(8, 8, QImage::Format_RGB32) {
    const int dotsPerMetre = static_cast<int>(std::lround(dDpi / 0.0254));
    m_image.setDotsPerMeterX(dotsPerMetre);
    m_image.setDotsPerMeterY(dotsPerMetre);
    m_painter = std::make_unique<QPainter>(&m_image);
    m_dc = std::make_unique<CPainterDC>(m_painter.get(), bPrinting);
    m_dc->SetResolution(dDpi, dDpi);
  }
  ~PageTextMeter() {
    m_dc.reset();
    m_painter.reset();
  }

  // The extent of a text in the single-byte code page, or with bUtf8 of a UTF-8 text.
  CSize Extent(const LOGFONT& lf, const std::string& text, bool bUtf8 = false) {
    // A page asks thousands of times, mostly in one font: the texts of each font and
    // resolution are kept apart, looked up by the text alone, the last font's at hand.
    const FontKey font{m_dDpi,      lf.lfHeight,    lf.lfWidth,    lf.lfEscapement,
                       lf.lfWeight, lf.lfUnderline, lf.lfFaceName, bUtf8};
    static std::map<FontKey, TextExtents> cache;
    static std::pair<const FontKey, TextExtents>* last = nullptr;
    if (last == nullptr || last->first != font) last = &*cache.try_emplace(font).first;
    TextExtents& texts = last->second;
    const auto it = texts.find(std::string_view(text));
    if (it != texts.end()) return it->second;
    const CSize size = bUtf8 ? Select(lf).GetTextExtentUtf8(text) : Select(lf).GetTextExtent(text);
    texts.emplace(text, size);
    return size;
  }

  // DrawText with DT_CALCRECT of a text in the font and format, in *lpRect, which it moves as
  // DrawText does; the height DrawText gives. Kept as the extents are: the pages lay out the
  // same description on page after page.
  int LaidOut(const LOGFONT& lf, const std::string& text, CRect* lpRect, unsigned nFormat) {
    using Key = std::tuple<FontKey, int, int, int, int, unsigned, std::string>;
    static std::map<Key, std::pair<CRect, int>> cache;
    Key key{FontKey{m_dDpi, lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfWeight, lf.lfUnderline,
                    lf.lfFaceName, false},
            lpRect->left,
            lpRect->top,
            lpRect->right,
            lpRect->bottom,
            nFormat | DT_CALCRECT,
            text};
    auto it = cache.find(key);
    if (it == cache.end()) {
      CRect rect = *lpRect;
      const int nHeight = Select(lf).DrawText(text, &rect, nFormat | DT_CALCRECT);
      it = cache.emplace(std::move(key), std::pair(rect, nHeight)).first;
    }
    *lpRect = it->second.first;
    return it->second.second;
  }

  // The context with the font selected.
  CPainterDC& Select(const LOGFONT& lf) {
    const LOGFONT& now = m_font.GetLogFont();
    if (m_font.GetSafeHandle() == 0 || now.lfHeight != lf.lfHeight || now.lfWidth != lf.lfWidth ||
        now.lfEscapement != lf.lfEscapement || now.lfWeight != lf.lfWeight ||
        now.lfItalic != lf.lfItalic || now.lfUnderline != lf.lfUnderline ||
        now.lfFaceName != lf.lfFaceName) {
      m_font.CreateFontIndirect(&lf);
      m_dc->SelectObject(&m_font);
    }
    return *m_dc;
  }

 private:
  double m_dDpi;
  QImage m_image;
  std::unique_ptr<QPainter> m_painter;
  std::unique_ptr<CPainterDC> m_dc;
  CFont m_font;
};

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

std::string BoxText(const PageTextBox& b) {
  char line[160];
  std::snprintf(line, sizeof line, "\" [%d..%d x %d..%d]", b.left, b.right, b.bottom, b.top);
  return "\"" + (b.utf8.empty() ? b.text : b.utf8) + line;
}

}  // namespace

MeasuringRecordingDC::MeasuringRecordingDC(BOOL bPrinting, double dDpi)
    : CRecordingDC(bPrinting), m_meter(std::make_unique<PageTextMeter>(bPrinting, dDpi)) {}

MeasuringRecordingDC::~MeasuringRecordingDC() = default;

CSize MeasuringRecordingDC::GetTextExtent(const CString& str) const {
  return m_meter->Extent(GetCurrentFont(), str);
}

CSize MeasuringRecordingDC::GetTextExtentUtf8(const std::string& utf8) const {
  return m_meter->Extent(GetCurrentFont(), utf8, true);
}

int MeasuringRecordingDC::DrawText(const CString& str, CRect* lpRect, unsigned nFormat) {
  if (lpRect == nullptr || !(nFormat & DT_CALCRECT))
    return CRecordingDC::DrawText(str, lpRect, nFormat);
  return m_meter->LaidOut(GetCurrentFont(), str, lpRect, nFormat);
}

std::vector<PageTextBox> MeasuredTextBoxes(const CRecordingDC& dc, double dDpi) {
  PageTextMeter meter(dc.IsPrinting(), dDpi);
  std::vector<PageTextBox> boxes;
  for (const DcRecord* r : dc.Texts()) {
    CString text = r->text;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    if (text.empty()) continue;
    PageTextBox b;
    if (r->type == DcRecord::Type::drawText) {
      CRect rect = r->rect;
      meter.LaidOut(r->font, text, &rect, r->format);
      b.left = std::min(rect.left, rect.right);
      b.right = std::max(rect.left, rect.right);
      b.top = std::max(rect.top, rect.bottom);
      b.bottom = std::min(rect.top, rect.bottom);
      if (!(r->format & DT_NOCLIP)) {
        // What lies outside the rectangle is clipped away: the lines below its foot, where
        // more than blanks and line breaks, among it.
        const CRect& box = r->rect;
        CString shown = text;
        while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n' ||
                                  shown.back() == ' ' || shown.back() == '\t'))
          shown.pop_back();
        CRect lines = box;
        const int nHeight = meter.LaidOut(r->font, shown, &lines, r->format);
        b.cutBelow = std::max(0, nHeight - std::abs(box.Height()));
        b.left = std::max(b.left, std::min(box.left, box.right));
        b.right = std::min(b.right, std::max(box.left, box.right));
        b.top = std::min(b.top, std::max(box.top, box.bottom));
        b.bottom = std::max(b.bottom, std::min(box.top, box.bottom));
      }
    } else if (!r->utf8.empty()) {
      std::string utf8 = r->utf8;
      while (!utf8.empty() && (utf8.back() == ' ' || utf8.back() == '\t')) utf8.pop_back();
      b = TurnedBox(r->x, r->y, meter.Extent(r->font, utf8, true), r->font.lfEscapement);
      b.utf8 = utf8;
    } else {
      b = TurnedBox(r->x, r->y, meter.Extent(r->font, text), r->font.lfEscapement);
    }
    b.text = text;
    b.cellHeight = meter.Extent(r->font, "X").cy;
    b.blank = meter.Extent(r->font, " ").cx;
    b.fontWidth = r->font.lfWidth;
    b.fontHeight = r->font.lfHeight;
    boxes.push_back(std::move(b));
  }
  return boxes;
}

bool BoxesShareLine(const PageTextBox& a, const PageTextBox& b) {
  const int common = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
  return common > std::min(a.cellHeight, b.cellHeight) / 4;
}

std::vector<std::string> CrowdedTexts(const std::vector<PageTextBox>& boxes, double dMinGapCells) {
  // Boxes by their tops: a box meets only those whose tops lie within the tallest box of it.
  std::vector<const PageTextBox*> byTop;
  int nTallest = 0;
  for (const PageTextBox& b : boxes) {
    byTop.push_back(&b);
    nTallest = std::max(nTallest, b.top - b.bottom);
  }
  std::sort(byTop.begin(), byTop.end(),
            [](const PageTextBox* a, const PageTextBox* b) { return a->top < b->top; });
  std::vector<std::string> found;
  for (std::size_t i = 0; i < byTop.size(); ++i) {
    for (std::size_t j = i + 1; j < byTop.size() && byTop[j]->top - byTop[i]->top <= nTallest;
         ++j) {
      const PageTextBox& a = *byTop[i];
      const PageTextBox& b = *byTop[j];
      const int cell = std::min(a.cellHeight, b.cellHeight);
      if (!BoxesShareLine(a, b)) continue;
      const int gap = std::max(b.left - a.right, a.left - b.right);
      if (gap >= dMinGapCells * cell) continue;
      found.push_back(BoxText(a) + " and " + BoxText(b) + ", gap " + std::to_string(gap));
    }
  }
  return found;
}

std::vector<std::string> TextsOffTheSheet(const std::vector<PageTextBox>& boxes, int nWidth,
                                          int nHeight) {
  std::vector<std::string> found;
  for (const PageTextBox& b : boxes)
    if (b.left < 0 || b.right > nWidth || b.top > 0 || b.bottom < -nHeight)
      found.push_back(BoxText(b) + " off the sheet");
  return found;
}
