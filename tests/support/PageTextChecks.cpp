#include "support/PageTextChecks.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <map>

#include "platform/CPainterDC.h"
#include "view2d/CPrintInfo.h"

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kMinGapCells = 0.1;

void SetSheetCaps(CRecordingDC& dc, const PrinterSheet& sheet) {
  dc.SetDeviceCaps(HORZRES, sheet.nHorzRes);
  dc.SetDeviceCaps(VERTRES, sheet.nVertRes);
  dc.SetDeviceCaps(LOGPIXELSX, sheet.nDpiX);
  dc.SetDeviceCaps(LOGPIXELSY, sheet.nDpiY);
  dc.SetDeviceCaps(HORZSIZE, sheet.nHorzSize);
  dc.SetDeviceCaps(VERTSIZE, sheet.nVertSize);
}

// A context that records the page as `Measuring` does, its texts of no width: no text comes
// near another, so each stands where its page puts it.
template <class Measuring>
class PagePlacesDC : public Measuring {
 public:
  using Measuring::Measuring;
  CSize GetTextExtent(const CString& str) const override {
    return CSize(0, Measuring::GetTextExtent(str).cy);
  }
  CSize GetTextExtentUtf8(const std::string& utf8) const override {
    return CSize(0, Measuring::GetTextExtentUtf8(utf8).cy);
  }
};

// The x of each recorded text that has a box (MeasuredTextBoxes leaves out texts of blanks).
std::vector<std::pair<int, CString>> TextPlaces(const CRecordingDC& dc) {
  std::vector<std::pair<int, CString>> places;
  for (const DcRecord* r : dc.Texts()) {
    CString text = r->text;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    if (text.empty()) continue;
    places.emplace_back(
        r->type == DcRecord::Type::drawText ? std::min(r->rect.left, r->rect.right) : r->x, text);
  }
  return places;
}

// The page drawn on dc and on places, each text with the x its page gives it (the texts of the
// two drawings in the same order; a text may be shortened where it does not fit, the printed
// footer's file path); a fault where the two drawings differ in their number of texts.
DrawnPageTexts Drawn(const CRecordingDC& dc, const CRecordingDC& places, double dDpi,
                     std::vector<std::string>& faults) {
  DrawnPageTexts page;
  page.boxes = MeasuredTextBoxes(dc, dDpi);
  const auto drawn = TextPlaces(dc), placed = TextPlaces(places);
  if (drawn.size() != placed.size() || drawn.size() != page.boxes.size()) {
    faults.push_back("the page draws other texts when its texts have no width");
    return page;
  }
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    page.x.push_back(drawn[i].first);
    page.xPage.push_back(placed[i].first);
  }
  return page;
}

// The texts the placement moved (drawn elsewhere than their page puts them) that stand less
// than a blank of their font after the text before them on their line.
void CheckMovedTextsKeepABlank(const DrawnPageTexts& page, std::vector<std::string>& faults) {
  for (std::size_t i = 0; i < page.x.size(); ++i) {
    if (page.x[i] == page.xPage[i]) continue;
    const PageTextBox& moved = page.boxes[i];
    const PageTextBox* pBefore = nullptr;
    for (const PageTextBox& b : page.boxes)
      if (&b != &moved && b.left < moved.left && BoxesShareLine(b, moved) &&
          (!pBefore || b.right > pBefore->right))
        pBefore = &b;
    if (pBefore && moved.left - pBefore->right < moved.blank)
      faults.push_back("\"" + moved.text + "\" moved to " + std::to_string(moved.left) + ", " +
                       std::to_string(moved.left - pBefore->right) + " after \"" + pBefore->text +
                       "\", less than its blank of " + std::to_string(moved.blank));
  }
}

// The motor page's legend out of line: its four blocks (each curve's name and its "min:" and
// "max:" rows) are one table, so every name and label starts at one x, and every value right of
// a label at another.
void CheckLegendTable(const DrawnPageTexts& page, std::vector<std::string>& faults) {
  const std::vector<std::string> names = {"Rotations [1/s]", "Current [A]", "Power [W]",
                                          "Efficiency"};
  // The x of the nearest text right of label i on its line (-1: none).
  const auto valueX = [&](std::size_t i) {
    const PageTextBox& label = page.boxes[i];
    int x = -1, nLeft = INT_MAX;
    for (std::size_t j = 0; j < page.boxes.size(); ++j)
      if (j != i && BoxesShareLine(page.boxes[j], label) && page.boxes[j].left > label.right &&
          page.boxes[j].left < nLeft)
        nLeft = page.boxes[j].left, x = page.x[j];
    return x;
  };
  std::map<int, std::vector<std::string>> labelsAt, valuesAt;  // texts by the x they start at
  for (std::size_t i = 0; i < page.boxes.size(); ++i) {
    const CString& text = page.boxes[i].text;
    const bool bLabel = text == "min:" || text == "max:";
    if (bLabel || std::find(names.begin(), names.end(), text) != names.end())
      labelsAt[page.x[i]].push_back(text);
    if (bLabel) valuesAt[valueX(i)].push_back(text);
  }
  const auto describe = [](const std::map<int, std::vector<std::string>>& at) {
    std::string s;
    for (const auto& [x, texts] : at) {
      s += " " + std::to_string(x) + ":";
      for (const std::string& t : texts) s += " \"" + t + "\"";
    }
    return s;
  };
  if (labelsAt.size() > 1) faults.push_back("legend names and labels at" + describe(labelsAt));
  if (valuesAt.size() > 1) faults.push_back("legend values at" + describe(valuesAt));
}

// The texts that stand over a graph's plot area (the grey rectangle that XYGraphFrame fills and
// draws its grid and curves on), starting in it: every text of the page stands beside, above or
// under it. (The graph's own tick labels of the vertical axis end at the axis from its left; a
// wide one may reach into the area, which is left to the graph's layout.)
void CheckNothingOverTheGraph(const CRecordingDC& dc, const DrawnPageTexts& page,
                              std::vector<std::string>& faults) {
  constexpr COLORREF kPlotArea = RGB(200, 200, 200);
  for (const DcRecord& r : dc.Records()) {
    if (r.type != DcRecord::Type::rectangle || r.brush.lbColor != kPlotArea) continue;
    const int left = std::min(r.rect.left, r.rect.right);
    const int right = std::max(r.rect.left, r.rect.right);
    const int bottom = std::min(r.rect.top, r.rect.bottom);
    const int top = std::max(r.rect.top, r.rect.bottom);
    for (const PageTextBox& b : page.boxes)
      if (b.left >= left && b.left < right && b.bottom < top && b.top > bottom)
        faults.push_back("\"" + b.text + "\" at " + std::to_string(b.left) + ", " +
                         std::to_string(b.top) + " over the graph's plot area " +
                         std::to_string(left) + ".." + std::to_string(right) + " x " +
                         std::to_string(bottom) + ".." + std::to_string(top));
  }
}

// The faults of one drawn page: texts too close, off the area, moved closer than a blank, moved
// left of the margin, pole grids and the legend table out of line, a text clipped by its box.
void CheckPage(const DrawnPageTexts& page, bool bPaper, int nWidth, int nHeight, int nLeft,
               std::vector<std::string>& faults) {
  for (std::string& s : CrowdedTexts(page.boxes, kMinGapCells)) faults.push_back(std::move(s));
  for (std::string& s : TextsOffTheSheet(page.boxes, nWidth, nHeight))
    faults.push_back(std::move(s));
  CheckMovedTextsKeepABlank(page, faults);
  CheckLegendTable(page, faults);
  for (const PageTextBox& b : page.boxes)
    if (b.cutBelow > 0)
      faults.push_back("\"" + b.text.substr(0, 40) + "...\" clipped by the foot of its box at " +
                       std::to_string(b.bottom) + ", its lines reaching " +
                       std::to_string(b.cutBelow) + " further");
  if (!bPaper) return;
  std::map<int, int> poleX;  // the x of "Pole k " by k
  for (std::size_t i = 0; i < page.x.size(); ++i) {
    const CString& text = page.boxes[i].text;
    if (page.x[i] < page.xPage[i] && page.x[i] < nLeft)
      faults.push_back("\"" + text + "\" moved from " + std::to_string(page.xPage[i]) + " to " +
                       std::to_string(page.x[i]) + ", left of the margin at " +
                       std::to_string(nLeft));
    for (int k = 1; k <= 8; ++k)
      if (text.rfind("Pole " + std::to_string(k) + " ", 0) == 0) poleX.emplace(k, page.x[i]);
  }
  for (int k = 1; k <= 4; ++k)
    if (poleX.count(k) && poleX.count(k + 4) && poleX[k] != poleX[k + 4])
      faults.push_back("Pole " + std::to_string(k) + " at " + std::to_string(poleX[k]) + ", Pole " +
                       std::to_string(k + 4) + " at " + std::to_string(poleX[k + 4]));
}

// An engineer's personal data, which the printed footer shows from its first line on.
const std::array<CString, CQuelix2EDoc::kPersonalDataFields> kEngineersData = {
    "Dr.-Ing.",       "Annelise",         "Bergmann-Hoffmann", "Magnetic Systems Ltd",
    "Field Analysis", "12 Mill Road",     "D-45127",           "Essen",
    "Germany",        "+49 201 555 0101", "+49 201 555 0102",  "a.bergmann@example.test"};

// While it lives, a document without personal data prints an engineer's: a printed page's
// texts must keep clear of the footer as a user's data fill it, and an empty footer shows
// none of its fields.
class FooterFilled {
 public:
  explicit FooterFilled(CQuelix2EDoc* pDoc) : m_pDoc(pDoc) {
    if (m_pDoc == nullptr) return;
    for (const CString& field : m_pDoc->m_strPersonalData)
      if (!field.empty()) return;
    std::copy(kEngineersData.begin(), kEngineersData.end(), m_pDoc->m_strPersonalData);
    m_bFilled = true;
  }
  ~FooterFilled() {
    if (m_bFilled)
      for (CString& field : m_pDoc->m_strPersonalData) field.clear();
  }
  FooterFilled(const FooterFilled&) = delete;
  FooterFilled& operator=(const FooterFilled&) = delete;

 private:
  CQuelix2EDoc* m_pDoc;
  bool m_bFilled = false;
};

}  // namespace

PrinterSheet SheetOfPrinter(QPrinter& printer) {
  QPainter painter;
  PrinterSheet sheet;
  if (!painter.begin(&printer)) return sheet;
  {
    CPainterDC dc(&painter, TRUE);
    sheet.nHorzRes = dc.GetDeviceCaps(HORZRES);
    sheet.nVertRes = dc.GetDeviceCaps(VERTRES);
    sheet.nDpiX = dc.GetDeviceCaps(LOGPIXELSX);
    sheet.nDpiY = dc.GetDeviceCaps(LOGPIXELSY);
    sheet.nHorzSize = dc.GetDeviceCaps(HORZSIZE);
    sheet.nVertSize = dc.GetDeviceCaps(VERTSIZE);
  }
  painter.end();
  return sheet;
}

const PrinterSheet& PdfPrinterSheet(bool bLandscape) {
  return SheetOf(bLandscape ? PageDevice::kLandscape : PageDevice::kPortrait);
}

const char* DeviceName(PageDevice device) {
  switch (device) {
    case PageDevice::kScreen: return "screen";
    case PageDevice::kPortrait: return "PDF upright";
    case PageDevice::kLandscape: return "PDF across";
    case PageDevice::kQueueA4: return "A4 queue";
    case PageDevice::kQueueA4WideMargins: return "A4 queue, side margins 40 mm";
  }
  return "?";
}

const PrinterSheet& SheetOf(PageDevice device) {
  static const std::map<PageDevice, PrinterSheet> sheets = [] {
    std::map<PageDevice, PrinterSheet> m;
    QTemporaryDir folder;
    // A queue's printer draws through the same engine as the PDF printer, at the resolution of
    // a high-resolution printer, on the printable area its margins leave.
    constexpr double kPointsPerMm = 72 / 25.4;
    const QMarginsF queue(18, 36, 18, 36), wide(40 * kPointsPerMm, 36, 40 * kPointsPerMm, 36);
    for (PageDevice d : kPrintedPageDevices) {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(folder.filePath(QStringLiteral("sheet.pdf")));
      if (d == PageDevice::kLandscape) printer.setPageOrientation(QPageLayout::Landscape);
      if (d == PageDevice::kQueueA4 || d == PageDevice::kQueueA4WideMargins)
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          d == PageDevice::kQueueA4 ? queue : wide,
                                          QPageLayout::Point));
      m[d] = SheetOfPrinter(printer);
    }
    return m;
  }();
  return sheets.at(device);
}

SheetRecordingDC::SheetRecordingDC(const PrinterSheet& sheet)
    : MeasuringRecordingDC(TRUE, sheet.nDpiX) {
  SetSheetCaps(*this, sheet);
}

std::vector<std::string> PageTextFaults(CQuelix2EView& view, int nKind, PageDevice device,
                                        std::vector<DrawnPageTexts>* pPages) {
  view.m_nPageKind = nKind;
  std::vector<std::string> faults;
  if (device == PageDevice::kScreen) {
    view.OnUpdate(nullptr, 0, nullptr);
    MeasuringRecordingDC dc(FALSE, kScreenDpi);
    PagePlacesDC<MeasuringRecordingDC> places(FALSE, kScreenDpi);
    view.OnDraw(&dc);
    view.OnDraw(&places);
    const DrawnPageTexts page = Drawn(dc, places, kScreenDpi, faults);
    CheckNothingOverTheGraph(dc, page, faults);
    // The screen's page scrolls as far as the view's extent.
    const CSize extent = view.GetTotalSize();
    CheckPage(page, false, extent.cx, extent.cy, view.m_nLeft, faults);
    if (dc.Texts().size() < 5) faults.push_back("hardly any text drawn");
    if (pPages) pPages->push_back(page);
    return faults;
  }
  const PrinterSheet& sheet = SheetOf(device);
  const FooterFilled footer(view.GetDocument());
  CPrintInfo info;
  view.OnPreparePrinting(&info);
  for (unsigned nPage = 1; nPage <= info.GetMaxPage(); ++nPage) {
    info.m_nCurPage = nPage;
    SheetRecordingDC dc(sheet);
    PagePlacesDC<SheetRecordingDC> places(sheet);
    view.OnPrepareDC(&dc, &info);
    view.OnPrint(&dc, &info);
    view.OnPrepareDC(&places, &info);
    view.OnPrint(&places, &info);
    std::vector<std::string> found;
    const DrawnPageTexts page = Drawn(dc, places, sheet.nDpiX, found);
    CheckNothingOverTheGraph(dc, page, found);
    CheckPage(page, true, sheet.WidthUnits(), sheet.HeightUnits(), view.m_nLeft, found);
    for (std::string& s : found) faults.push_back("page " + std::to_string(nPage) + ": " + s);
    if (pPages) pPages->push_back(page);
  }
  view.OnEndPrinting(nullptr, &info);
  return faults;
}
