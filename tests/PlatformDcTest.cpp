// Device contexts: the cp1252 boundary, object selection, the recording context that page
// tests use, and the QPainter context on images and PDF (0.1 mm, y up, fonts, clipping).
#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/CDC.h"
#include "platform/CPainterDC.h"
#include "platform/CRecordingDC.h"
#include "platform/Cp1252.h"

namespace {

LOGFONT Arial(int height, int weight = FW_NORMAL, bool underline = false) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfFaceName = "arial";
  return lf;
}

// Selects an arial font of the logical height into dc (which keeps what it needs of it).
void SelectArial(CDC& dc, int nHeight) {
  const LOGFONT lf = Arial(nHeight);
  CFont f;
  f.CreateFontIndirect(&lf);
  dc.SelectObject(&f);
}

// A page in the style of the listing pages: underlined title at the top, a header row with a
// degree sign, a value, a rule, a grey box and a word-wrapped description, with every object
// made for the call and the entry objects selected back at the end.
void DrawSamplePage(CDC& dc) {
  const LOGFONT titleLf = Arial(60, 800, true);
  const LOGFONT textLf = Arial(40, 500);
  CFont title;
  CFont text;
  title.CreateFontIndirect(&titleLf);
  text.CreateFontIndirect(&textLf);
  CPen rule(PS_SOLID, 4, RGB(0, 0, 0));
  CBrush grey(RGB(200, 200, 200));

  CFont* pOldFont = dc.SelectObject(&title);
  dc.TextOut(100, -100, "TOPLINE");
  dc.SelectObject(&text);
  dc.TextOut(100, -300, "Angle[\xB0]");
  dc.TextOut(600, -300, "90.");
  CPen* pOldPen = dc.SelectObject(&rule);
  dc.MoveTo(100, -400);
  dc.LineTo(900, -400);
  CBrush* pOldBrush = dc.SelectObject(&grey);
  dc.Rectangle(100, -500, 400, -700);
  CRect box(500, -500, 900, -700);
  dc.DrawText("A description that is long enough to need several lines", &box, DT_WORDBREAK);
  dc.TextOut(100, -1200, "BOTTOMLINE");
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOldPen);
  dc.SelectObject(pOldFont);
}

// Bounding box of the non-white pixels of an image region; nullopt when there are none.
std::optional<QRect> InkBox(const QImage& img, QRect region = QRect()) {
  if (region.isNull()) region = img.rect();
  int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qRed(p) < 160 || qGreen(p) < 160 || qBlue(p) < 160) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  if (bottom < 0) return std::nullopt;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A white image at 254 dpi, so one logical unit of 0.1 mm is one pixel.
QImage PageImage(int w = 1000, int h = 1400) {
  QImage img(w, h, QImage::Format_RGB32);
  img.setDotsPerMeterX(10000);
  img.setDotsPerMeterY(10000);
  img.fill(Qt::white);
  return img;
}

// A page image of w x h pixels with what `draw` draws on a painter context of type DC (the
// screen's) in a transparent arial font nHeight units (0.1 mm) high.
template <class DC = CPainterDC, class Draw>
QImage DrawnInArial(int w, int h, int nHeight, const Draw& draw) {
  QImage img = PageImage(w, h);
  {
    QPainter painter(&img);
    DC dc(&painter, FALSE);
    dc.SetBkMode(TRANSPARENT);
    const LOGFONT lf = Arial(nHeight);
    CFont f;
    f.CreateFontIndirect(&lf);
    CFont* pOld = dc.SelectObject(&f);
    draw(dc);
    dc.SelectObject(pOld);
  }
  return img;
}

// `text` in a 10 mm arial font, transparent, with its reference point 10 mm from the top left
// of a page image.
QImage TextAtTenMillimetres(const CString& text) {
  return DrawnInArial(1000, 1400, 100, [&](CDC& dc) { dc.TextOut(100, -100, text); });
}

}  // namespace

// ---- cp1252 ----------------------------------------------------------------------------------

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(QStringToCp1252(Cp1252ToQString(all)), all);
}

TEST(Cp1252, MapsTheSpecialRangeAndReplacesWhatItCannotHold) {
  // clang-format off
  struct Case { unsigned char byte; char32_t cp; };
  // clang-format on
  for (const Case c :
       {Case{0xB0, U'\u00B0'}, Case{0x80, U'\u20AC'}, Case{0x9F, U'\u0178'}, Case{0x96, U'\u2013'},
        Case{0x81, U'\u0081'}, Case{'A', U'A'}, Case{0xFF, U'\u00FF'}}) {
    SCOPED_TRACE(int(c.byte));
    EXPECT_EQ(Cp1252ToUnicode(c.byte), c.cp);
    EXPECT_EQ(UnicodeToCp1252(c.cp), int(c.byte));
  }
  EXPECT_EQ(UnicodeToCp1252(U'\u03A9'), -1);
  // Omega and a character outside the basic plane (one '?', not two) cannot be held.
  EXPECT_EQ(QStringToCp1252(QString::fromUtf8("\xE2\x82\xAC"
                                              "10\xC2\xB0 \xCE\xA9 \xF0\x9F\x98\x80")),
            std::string("\x80"
                        "10\xB0 ? ?"));
}

// ---- selection ---------------------------------------------------------------------------

TEST(DcSelection, SelectingBackRestoresTheEntryObjects) {
  CRecordingDC dc;
  DrawSamplePage(dc);
  EXPECT_TRUE(dc.EntryObjectsSelected());
  EXPECT_EQ(dc.SelectCount(CGdiObject::Kind::font), 3);
  EXPECT_EQ(dc.SelectCount(CGdiObject::Kind::pen), 2);
  EXPECT_EQ(dc.SelectCount(CGdiObject::Kind::brush), 2);
}

TEST(DcSelection, ForgettingToSelectBackIsVisible) {
  CRecordingDC dc;
  CPen pen(PS_DOT, 1, RGB(0, 0, 0));
  dc.SelectObject(&pen);
  EXPECT_FALSE(dc.EntryObjectsSelected());
}

TEST(DcSelection, StandInsOutliveTheObjectsTheyStandFor) {
  CRecordingDC dc;
  CFont* pEntry = nullptr;
  CFont* pFirst = nullptr;
  {
    const LOGFONT a = Arial(50), b = Arial(70);
    CFont fa, fb;
    fa.CreateFontIndirect(&a);
    fb.CreateFontIndirect(&b);
    pEntry = dc.SelectObject(&fa);
    pFirst = dc.SelectObject(&fb);  // stands for fa
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetSafeHandle(), fa.GetSafeHandle());
    fb.DeleteObject();  // deleted while selected: the context keeps drawing with its copy
  }
  dc.TextOut(0, 0, "x");
  EXPECT_EQ(dc.FindText("x")->font.lfHeight, 70);
  dc.SelectObject(pFirst);
  dc.TextOut(0, 0, "y");
  EXPECT_EQ(dc.FindText("y")->font.lfHeight, 50);
  dc.SelectObject(pEntry);
  EXPECT_TRUE(dc.EntryObjectsSelected());
}

TEST(DcSelection, ObjectsWithoutHandleAreRefused) {
  CRecordingDC dc;
  CFont never;
  CPen deleted(PS_SOLID, 2, RGB(1, 2, 3));
  deleted.DeleteObject();
  EXPECT_EQ(dc.SelectObject(&never), nullptr);
  EXPECT_EQ(dc.SelectObject(&deleted), nullptr);
  EXPECT_EQ(dc.SelectObject(static_cast<CBrush*>(nullptr)), nullptr);
  EXPECT_EQ(dc.SelectCount(), 0);
  EXPECT_TRUE(dc.EntryObjectsSelected());
  EXPECT_FALSE(never.DeleteObject());
}

TEST(DcSelection, StockObjectsAndHollowBrush) {
  CRecordingDC dc;
  EXPECT_EQ(dc.GetCurrentPen().lopnStyle, PS_SOLID);
  EXPECT_EQ(dc.GetCurrentPen().lopnColor, RGB(0, 0, 0));
  EXPECT_FALSE(dc.GetCurrentBrush().bHollow);
  CGdiObject* pOld = dc.SelectStockObject(NULL_BRUSH);
  ASSERT_NE(pOld, nullptr);
  EXPECT_EQ(pOld->GetKind(), CGdiObject::Kind::brush);
  EXPECT_TRUE(dc.GetCurrentBrush().bHollow);
  dc.Rectangle(0, 0, 10, -10);
  EXPECT_TRUE(dc.OfType(DcRecord::Type::rectangle).front()->brush.bHollow);
  dc.SelectObject(pOld);
  EXPECT_TRUE(dc.EntryObjectsSelected());
  EXPECT_EQ(dc.SelectStockObject(12345), nullptr);
}

// ---- recording context -------------------------------------------------------------------

TEST(RecordingDC, ListsTextsWithPositionsAndFonts) {
  CRecordingDC dc;
  DrawSamplePage(dc);
  const DcRecord* title = dc.FindText("TOPLINE");
  ASSERT_NE(title, nullptr) << dc.Dump();
  EXPECT_EQ(title->x, 100);
  EXPECT_EQ(title->y, -100);
  EXPECT_EQ(title->font.lfHeight, 60);
  EXPECT_EQ(title->font.lfWeight, 800);
  EXPECT_TRUE(title->font.lfUnderline);
  EXPECT_EQ(title->font.lfFaceName, "arial");

  const auto row = dc.TextsAt(-300);
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(row[0]->text, "Angle[\xB0]");
  EXPECT_EQ(row[1]->text, "90.");
  EXPECT_EQ(row[1]->font.lfHeight, 40);
  EXPECT_FALSE(row[1]->font.lfUnderline);
  EXPECT_NE(dc.FindTextContaining("description"), nullptr);

  const auto lines = dc.OfType(DcRecord::Type::lineTo);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->from, CPoint(100, -400));
  EXPECT_EQ(lines[0]->pen.lopnWidth, 4);
  const auto rects = dc.OfType(DcRecord::Type::rectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->brush.lbColor, RGB(200, 200, 200));
}

TEST(RecordingDC, TextModelAndWordBreak) {
  CRecordingDC dc;
  SelectArial(dc, 40);
  EXPECT_EQ(dc.GetTextExtent("abcd"), CSize(80, 40));  // 4 characters of 0.5 x 40
  // 200 units hold 10 characters a line.
  CRect box(0, 0, 200, -1000);
  const int h = dc.DrawText("aaaa bbbb cccc\r\ndd", &box, DT_WORDBREAK);
  const DcRecord* r = dc.FindTextContaining("aaaa");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->lines, (std::vector<CString>{"aaaa bbbb", "cccc", "dd"}));
  EXPECT_EQ(h, 120);
  CRect calc(0, 0, 200, 0);
  dc.DrawText("aaaa bbbb cccc", &calc, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(calc.bottom, -80);
  EXPECT_EQ(dc.OfType(DcRecord::Type::drawText).size(), 1u);  // measuring records nothing
  // A word wider than the box starts a line and is broken where the box ends.
  dc.DrawText("aa 0123456789abcdefghijKL mm", &box, DT_WORDBREAK);
  r = dc.FindTextContaining("KL");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->lines, (std::vector<CString>{"aa", "0123456789", "abcdefghij", "KL mm"}));
}

// A recording context that lays out (measures or draws) at most kMaxLayouts texts from its
// ResetLayouts() on, and throws TooManyLayouts past them: a loop in DrawTextWholeLines that
// does not stop fails the case it meets instead of hanging the test program. The cases below
// take twenty layouts at most.
class BoundedLayoutsDC : public CRecordingDC {
 public:
  static constexpr int kMaxLayouts = 200;
  struct TooManyLayouts {};
  int DrawText(const CString& str, CRect* lpRect, unsigned nFormat) override {
    if (++m_nLayouts > kMaxLayouts) throw TooManyLayouts();
    return CRecordingDC::DrawText(str, lpRect, nFormat);
  }
  using CDC::DrawText;
  void ResetLayouts() { m_nLayouts = 0; }

 private:
  int m_nLayouts = 0;
};

// A text in a box it may not fit, by the recording context's model (10 characters a line, 40
// units a line): what the box holds of whole lines, "..." after the last word, or part of a word
// up to a hyphen or slash, that fits where the text goes on (and after as much of a word wider
// than the box as the lines hold), the text itself where it fits.
TEST(RecordingDC, TextInWholeLinesEndsWithAnEllipsisWhereItGoesOn) {
  BoundedLayoutsDC dc;
  SelectArial(dc, 40);
  struct Case {
    const char* name;
    CString text;
    int nHeight;   // of the box
    CString want;  // as drawn; empty: nothing
  };
  const auto repeated = [](const CString& part, int nTimes) {
    CString text;
    for (int i = 0; i < nTimes; ++i) text += part;
    return text;
  };
  // `n` words of four letters, two to a line.
  const auto words = [&](int n) { return repeated("aaaa ", n - 1) + "aaaa"; };
  const Case cases[] = {
      {"fits", "aaaa bbbb cccc", 80, "aaaa bbbb cccc"},
      {"fits but for its line breaks", "aaaa bbbb cccc\r\n\r\n", 80, "aaaa bbbb cccc\r\n\r\n"},
      {"a wrapped line left out", "aaaa bbbb cccc dddd eeee", 80, "aaaa bbbb cccc..."},
      {"a word left out of a line", "aaaa bbbb cccc dddd eeee", 79, "aaaa..."},
      {"a paragraph left out", "aaaa\r\nbbbb\r\ncccc", 80, "aaaa\r\nbbbb..."},
      {"blank lines before the rest", "aaaa\r\n\r\n\r\ncccc", 80, "aaaa..."},
      {"lower than a line", "aaaa bbbb", 39, ""},
      // A word wider than the box is broken across the lines, and cut where its part and the
      // "..." fill the last, rather than leave that line empty; a word that fits across the box
      // stays whole on a line of its own, though it be wider with "..." after it.
      {"a word wider than the box last", "aaaa 0123456789abcdef gggg", 80, "aaaa 0123456..."},
      {"a word as wide as the box last", "aaaa 0123456789 gggg", 80, "aaaa..."},
      {"a word narrower than the box but wider with the dots last", "aaaa 012345678 gggg", 80,
       "aaaa..."},
      {"a word wider than the box alone", "0123456789abcdef gggg", 40, "0123456..."},
      {"a word wider than the box after a line break", "aaaa\r\n0123456789abcdef gggg", 80,
       "aaaa\r\n0123456..."},
      {"a word over more lines than the box", "0123456789abcdefghijklmnop qq", 80,
       "0123456789abcdefg..."},
      {"a word wider than the box before the last", "0123456789abcdef aaaa bbbb cccc", 80,
       "0123456789abcdef..."},
      // Lines break after a hyphen or slash within a word too, so the text may stop there.
      {"a part up to a hyphen", "aaaa\r\nbbb ab-cdef gggg", 80, "aaaa\r\nbbb ab-..."},
      {"a part up to a slash", "aaaa\r\nbbb mT/Amp gggg", 80, "aaaa\r\nbbb mT/..."},
      {"no stop between a hyphen and a digit", "aaaa\r\nbbb 26-1234 gggg", 80, "aaaa\r\nbbb..."},
      // Texts far longer than the box holds, of which only the start is laid out.
      {"a run of 100,000 letters", CString(100000, 'x'), 80, CString(17, 'x') + "..."},
      {"20,000 words", repeated("aaaa ", 20000), 80, "aaaa aaaa aaaa..."},
      {"a line and a run of 100,000 letters", "aaaa\r\n" + CString(100000, 'x'), 120,
       "aaaa\r\n" + CString(17, 'x') + "..."},
      // Texts longer than the first part laid out (4,096 letters) in a box of 500 lines: one
      // the box holds whole, drawn whole; ones that run past it only after that part, at their
      // last letter or within the next part, cut where the whole text's lines leave the box.
      {"5,000 letters that fill the box", words(1000), 20000, words(1000)},
      {"5,000 letters whose last runs past the box", words(999) + " aaaaaa", 20000,
       words(999) + "..."},
      {"10,000 letters of which 5,000 fill the box", words(2000), 20000, words(999) + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dc.Clear();
    dc.ResetLayouts();
    const CRect box(0, -100, 200, -100 - c.nHeight);
    int h = 0;
    try {
      h = dc.DrawTextWholeLines(c.text, box, DT_WORDBREAK);
    } catch (const BoundedLayoutsDC::TooManyLayouts&) {
      ADD_FAILURE() << "laid out more than " << BoundedLayoutsDC::kMaxLayouts << " times";
      continue;
    }
    const auto drawn = dc.OfType(DcRecord::Type::drawText);
    if (c.want.empty()) {
      EXPECT_TRUE(drawn.empty());
      EXPECT_EQ(h, 0);
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->text, c.want);
    EXPECT_EQ(drawn[0]->rect, box);
    EXPECT_EQ(drawn[0]->format, static_cast<unsigned>(DT_WORDBREAK));
    EXPECT_LE(static_cast<int>(drawn[0]->lines.size()) * 40, std::max(c.nHeight, h));
  }
}

TEST(RecordingDC, ScreenOrPrinterWithConfigurableSizes) {
  CRecordingDC screen;
  EXPECT_FALSE(screen.IsPrinting());
  EXPECT_EQ(screen.GetDeviceCaps(VERTSIZE), 286);
  CRecordingDC printer(TRUE);
  EXPECT_TRUE(printer.IsPrinting());
  EXPECT_EQ(printer.GetDeviceCaps(HORZSIZE), 210);
  EXPECT_EQ(printer.GetDeviceCaps(VERTSIZE), 297);
  printer.SetDeviceCaps(VERTSIZE, 279);
  EXPECT_EQ(printer.GetDeviceCaps(VERTSIZE), 279);
  EXPECT_EQ(printer.GetDeviceCaps(12345), 0);
}

// ---- QPainter context on an image ------------------------------------------------------------

TEST(PainterDC, ArialHasLiberationSansMetricsAtTheLogicalHeight) {
  QImage img = PageImage(100, 100);
  QPainter painter(&img);
  CPainterDC dc(&painter, FALSE);
  // clang-format off
  struct Case { const char* name; int height; int weight; int cellWant; double helloWant; };
  // clang-format on
  // "Hello" is 4667/2048 em wide in Arial; a cell is 2288/2048 em high.
  const double em100 = 100 * 2048.0 / 2288.0;
  for (const Case c : {Case{"cell height", 100, FW_NORMAL, 100, 4667.0 / 2048 * em100},
                       Case{"character height", -100, FW_NORMAL, 112, 4667.0 / 2048 * 100}}) {
    SCOPED_TRACE(c.name);
    const LOGFONT lf = Arial(c.height, c.weight);
    CFont f;
    f.CreateFontIndirect(&lf);
    CFont* pOld = dc.SelectObject(&f);
    const CSize ext = dc.GetTextExtent("Hello");
    EXPECT_NEAR(ext.cy, c.cellWant, 1);
    EXPECT_NEAR(ext.cx, c.helloWant, 2);
    dc.SelectObject(pOld);
  }
  // A set average character width stretches the text: twice the natural 0.441 em.
  LOGFONT wide = Arial(100);
  wide.lfWidth = static_cast<int>(std::lround(2 * 0.441 * em100));
  CFont w;
  w.CreateFontIndirect(&wide);
  CFont* pEntry = dc.SelectObject(&w);
  EXPECT_NEAR(dc.GetTextExtent("Hello").cx, 2 * 4667.0 / 2048 * em100, 10);
  EXPECT_NEAR(dc.GetTextExtent("Hello").cy, 100, 1);
  dc.SelectObject(pEntry);
  const LOGFONT bold = Arial(100, 800);
  CFont b;
  b.CreateFontIndirect(&bold);
  CFont* pOld = dc.SelectObject(&b);
  const int nBoldHello = dc.GetTextExtent("Hello").cx;
  EXPECT_GT(nBoldHello, 4667.0 / 2048 * em100 + 5);
  dc.SelectObject(pOld);
  // A bold font given a width is drawn at that average width too, against its own face's
  // average of 983/2048 em: twice that doubles the text, the standard face's 904/2048 em
  // narrows it to 904/983.
  for (const double factor : {2.0, 904.0 / 983.0}) {
    LOGFONT wideBold = bold;
    wideBold.lfWidth = static_cast<int>(std::lround(factor * 983.0 / 2048 * em100));
    CFont wb;
    wb.CreateFontIndirect(&wideBold);
    pOld = dc.SelectObject(&wb);
    EXPECT_NEAR(dc.GetTextExtent("Hello").cx, factor * nBoldHello, 0.015 * factor * nBoldHello)
        << factor;
    dc.SelectObject(pOld);
  }
}

TEST(PainterDC, TextLandsInTheTenthMillimetreFrameRightWayUp) {
  const QImage img = TextAtTenMillimetres("T");
  const auto ink = InkBox(img);
  ASSERT_TRUE(ink);
  // Cell top at 100 px; the cap height (0.716 em) ends on the baseline at 100 + 0.905 em.
  const double em = 100 * 2048.0 / 2288.0;
  EXPECT_NEAR(ink->top(), 100 + (0.905 - 0.716) * em, 3);
  EXPECT_NEAR(ink->bottom(), 100 + 0.905 * em, 3);
  EXPECT_NEAR(ink->left(), 100, 5);
  // Right way up: the bar of the T is in the upper part of the glyph.
  const int mid = (ink->top() + ink->bottom()) / 2;
  const auto upper = InkBox(img, QRect(QPoint(ink->left(), ink->top()), QPoint(ink->right(), mid)));
  const auto lower =
      InkBox(img, QRect(QPoint(ink->left(), mid + 1), QPoint(ink->right(), ink->bottom())));
  ASSERT_TRUE(upper && lower);
  EXPECT_GT(upper->width(), 2 * lower->width());
}

TEST(PainterDC, LinesRectanglesAndBackgroundMode) {
  QImage img = PageImage();
  {
    QPainter painter(&img);
    CPainterDC dc(&painter, FALSE);
    CPen pen(PS_SOLID, 10, RGB(0, 0, 0));
    CBrush grey(RGB(200, 200, 200));
    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&grey);
    dc.MoveTo(100, -500);
    dc.LineTo(900, -500);
    dc.Rectangle(100, -600, 300, -800);
    // Opaque text paints its cell in the background colour, transparent text does not.
    dc.SetBkColor(RGB(255, 0, 0));
    dc.TextOut(100, -1000, "ab");
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(500, -1000, "ab");
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
  }
  EXPECT_EQ(QColor(img.pixel(500, 500)), QColor(Qt::black));
  EXPECT_EQ(QColor(img.pixel(500, 490)), QColor(Qt::white));
  EXPECT_EQ(QColor(img.pixel(200, 700)), QColor(200, 200, 200));
  EXPECT_EQ(QColor(img.pixel(350, 700)), QColor(Qt::white));
  EXPECT_EQ(QColor(img.pixel(101, 1002)), QColor(Qt::red));
  EXPECT_EQ(QColor(img.pixel(501, 1002)), QColor(Qt::white));
}

TEST(PainterDC, DrawTextWrapsAndIsCutAtTheBoxBottom) {
  QImage img = PageImage();
  {
    QPainter painter(&img);
    CPainterDC dc(&painter, FALSE);
    dc.SetBkMode(TRANSPARENT);
    const LOGFONT lf = Arial(40);
    CFont f;
    f.CreateFontIndirect(&lf);
    CFont* pOld = dc.SelectObject(&f);
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "word ";
    CRect box(100, -100, 500, -300);
    const int h = dc.DrawText(longText, &box, DT_WORDBREAK);
    EXPECT_GT(h, 200);  // the text needs more than the box
    dc.SelectObject(pOld);
  }
  const auto ink = InkBox(img);
  ASSERT_TRUE(ink);
  EXPECT_GE(ink->top(), 100);
  EXPECT_LE(ink->bottom(), 300);
  EXPECT_GE(ink->left(), 100);
  EXPECT_LE(ink->right(), 500);
  EXPECT_GT(ink->bottom(), 260);  // several lines, down to the cut
}

// The rows of the image's columns left..right that hold ink, as runs of rows: the lines of a
// text, top first.
std::vector<std::pair<int, int>> InkedRows(const QImage& img, int left, int right) {
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < img.height(); ++y) {
    bool bInk = false;
    for (int x = left; x <= right && !bInk; ++x) bInk = qRed(img.pixel(x, y)) < 160;
    if (!bInk) continue;
    if (!runs.empty() && runs.back().second == y - 1)
      runs.back().second = y;
    else
      runs.emplace_back(y, y);
  }
  return runs;
}

// On a painter, a text longer than its box: the lines drawn are whole, the last ending above
// the box's foot where the foot cuts through the next line, as the text drawn in a box tall
// enough shows its lines; DrawText in the same box cuts that next line through.
TEST(PainterDC, TextInWholeLinesLeavesNoLineCutAtTheFoot) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "Hanging gyre ";
  const auto draw = [&](int nFoot, bool bWholeLines) {
    const QImage img = DrawnInArial(1000, 1400, 40, [&](CDC& dc) {
      CRect box(100, -100, 500, nFoot);
      if (bWholeLines)
        dc.DrawTextWholeLines(text, box, DT_WORDBREAK);
      else
        dc.DrawText(text, &box, DT_WORDBREAK);
    });
    return InkedRows(img, 100, 500);
  };
  const auto lines = draw(-1300, false);
  ASSERT_GE(lines.size(), 6u);
  // A foot through the middle of the fourth line.
  const int nFoot = (lines[3].first + lines[3].second) / 2;
  const auto cut = draw(-nFoot, false);
  ASSERT_EQ(cut.size(), 4u);
  EXPECT_EQ(cut[3].second, nFoot - 1) << "DrawText cuts the fourth line at the foot";
  const auto whole = draw(-nFoot, true);
  ASSERT_EQ(whole.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GE(whole[i].first, lines[i].first) << i;
    EXPECT_LE(whole[i].second, lines[i].second) << i;
  }
}

// A word of 128 hex digits, some 2,500 units wide, in a box 400 wide on a painter: broken
// where the box ends, line after line, every line within the box and all but the last filled,
// and the ink of its lines adds up to the ink of the word drawn whole on one line (less the
// letters' side bearings at each break): no letter is clipped away at the box's right edge.
TEST(PainterDC, DrawTextBreaksAWordWiderThanItsBoxWhereTheBoxEnds) {
  const CString word =
      "b583c486da6e47932954672e7d2012b9c448023243104f521281b3f62bdeee82"
      "1f723dc69414e8a8afcc7016a02bdf0180b925039c881196466c36086937c12a";
  // The ink's width on each line of text of the word drawn in a box whose right edge is nRight,
  // each line within the box.
  const auto lineWidths = [&](int nRight) {
    const QImage img = DrawnInArial(3400, 1400, 40, [&](CDC& dc) {
      CRect box(100, -100, nRight, -1300);
      dc.DrawText(word, &box, DT_WORDBREAK);
    });
    std::vector<int> widths;
    for (const auto& [top, bottom] : InkedRows(img, 0, img.width() - 1)) {
      const std::optional<QRect> ink = InkBox(img, QRect(0, top, img.width(), bottom - top + 1));
      if (!ink) continue;
      widths.push_back(ink->width());
      EXPECT_GE(ink->left(), 100) << "at " << top;
      EXPECT_LE(ink->right(), nRight) << "at " << top;
    }
    return widths;
  };
  const std::vector<int> whole = lineWidths(3300);
  ASSERT_EQ(whole.size(), 1u);
  ASSERT_GT(whole[0], 2000);
  const std::vector<int> lines = lineWidths(500);
  ASSERT_GE(lines.size(), 6u);
  int nSum = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    nSum += lines[i];
    if (i + 1 < lines.size()) {
      EXPECT_GT(lines[i], 360) << "line " << i << " not filled";
    }
  }
  // The letters' side bearings at a break take less than a quarter of a digit's width.
  const double dDigit = whole[0] / static_cast<double>(word.size());
  EXPECT_GT(nSum, whole[0] - 0.25 * dDigit * static_cast<double>(lines.size() - 1))
      << "letters left out";
  EXPECT_LE(nSum, whole[0]);
}

// A painter context that keeps the last text it drew in a box.
class BoxTextPainterDC : public CPainterDC {
 public:
  using CPainterDC::CPainterDC;
  int DrawText(const CString& str, CRect* lpRect, unsigned nFormat) override {
    if (!(nFormat & DT_CALCRECT)) m_drawn = str;
    return CPainterDC::DrawText(str, lpRect, nFormat);
  }
  using CDC::DrawText;
  CString m_drawn;
};

// On a painter, which breaks lines after a hyphen or slash within a word too: a word that fills
// the box's last line, and with "..." after it would break there and take a line more, ends at
// that break with "..." on the last line rather than leave the line empty ("Archive:..."); a
// word without such a break after a short one on the last line goes on the next line whole, as
// it fits across the box, and the "..." follows the short word. The box is two lines high and a
// dot wider than the word; the ink shows both lines.
TEST(PainterDC, TextInWholeLinesStopsWhereTheLastLineBreaksInAWord) {
  const CString hex = "a4d451ec23463726f72c43d64c710968f6b602cd653b4de8adee1b556240a829";
  const struct {
    CString before, word, want;
  } cases[] = {
      {"", "release-2026-" + hex + "-signed.tar.gz", "release-2026-" + hex + "-..."},
      {"", "maps/" + hex + "/readme.txt", "maps/" + hex + "/..."},
      // A word that fits across the box, but not with "..." after it, is not cut: the "..."
      // follows the word before it.
      {"xx ", hex, "xx..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before + c.word);
    CString drawn;
    const QImage img = DrawnInArial<BoxTextPainterDC>(3400, 600, 40, [&](BoxTextPainterDC& dc) {
      CRect lines(0, 0, 3000, 0);
      const int nTwoLines = dc.DrawText("A\r\nA", &lines, DT_WORDBREAK | DT_CALCRECT);
      const int nWidth = dc.GetTextExtent(c.word).cx + dc.GetTextExtent(".").cx;
      const CRect box(100, -100, 100 + nWidth, -100 - nTwoLines);
      dc.DrawTextWholeLines("Archive:\r\n" + c.before + c.word + " holds the raw data.", box,
                            DT_WORDBREAK);
      drawn = dc.m_drawn;
    });
    EXPECT_EQ(drawn, "Archive:\r\n" + c.want);
    EXPECT_EQ(InkedRows(img, 0, img.width() - 1).size(), 2u);
  }
}

// On a painter, a text far longer than its box (a run of 100,000 letters without a blank, and
// the same letters in words) ends in the box as its first thousand letters do, where those run
// past the box already: only its start is laid out, and that start is laid out alike.
TEST(PainterDC, TextInWholeLinesOfALongTextEndsAsItsStartDoes) {
  CString run, words;
  for (int i = 0; i < 100000; ++i) {
    run += static_cast<char>('a' + i % 26);
    words += static_cast<char>('a' + i % 26);
    if (i % 8 == 7) words += ' ';
  }
  for (const CString* text : {&run, &words}) {
    SCOPED_TRACE(text == &run ? "run" : "words");
    const auto drawn = [&](const CString& str) {
      CString shown;
      DrawnInArial<BoxTextPainterDC>(1000, 600, 40, [&](BoxTextPainterDC& dc) {
        dc.DrawTextWholeLines(str, CRect(100, -100, 900, -400), DT_WORDBREAK);
        shown = dc.m_drawn;
      });
      return shown;
    };
    const CString start = drawn(text->substr(0, 1000));
    ASSERT_TRUE(start.size() > 3 && start.size() < 900 && start.ends_with("...")) << start;
    EXPECT_EQ(drawn(*text), start);
  }
}

TEST(PainterDC, ZoomAndScrollMoveTheFrame) {
  QImage img = PageImage();
  {
    QPainter painter(&img);
    CPainterDC dc(&painter, FALSE);
    dc.SetZoom(0.5);
    dc.SetWindowOrg(0, -200);  // scrolled down by 20 mm
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(200, -300);
    dc.LineTo(800, -300);
    dc.SelectObject(pOld);
  }
  const auto ink = InkBox(img);
  ASSERT_TRUE(ink);
  EXPECT_NEAR(ink->top(), 50, 1);
  EXPECT_NEAR(ink->left(), 100, 1);
  EXPECT_NEAR(ink->right(), 400, 1);
}

TEST(PainterDC, DeviceSizesOfAnImage) {
  QImage img = PageImage(1000, 1400);
  QPainter painter(&img);
  CPainterDC dc(&painter, FALSE);
  EXPECT_FALSE(dc.IsPrinting());
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 1000);
  EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 1400);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 254);
  EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 100);
  EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 140);
  dc.SetDeviceCaps(VERTSIZE, 300);
  EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 300);
}

// A window's context reports the whole screen (the page view sizes its page from the screen
// height) and maps 0.1 mm consistently with those sizes.
TEST(PainterDC, WindowContextReportsTheScreen) {
  struct Probe : QWidget {
    int vertSize = -1, vertRes = -1, logPixelsY = -1;
    void paintEvent(QPaintEvent*) override {
      QPainter painter(this);
      CPainterDC dc(&painter, FALSE);
      vertSize = dc.GetDeviceCaps(VERTSIZE);
      vertRes = dc.GetDeviceCaps(VERTRES);
      logPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
    }
  } probe;
  probe.resize(50, 40);
  probe.grab();
  ASSERT_NE(probe.screen(), nullptr);
  EXPECT_EQ(probe.vertRes, probe.screen()->geometry().height());
  ASSERT_GT(probe.logPixelsY, 0);
  EXPECT_NEAR(probe.vertSize, probe.vertRes * 25.4 / probe.logPixelsY, 1);
}

TEST(PainterDC, MappingModeTextUsesPixelsDownwards) {
  QImage img = PageImage(200, 200);
  {
    QPainter painter(&img);
    CPainterDC dc(&painter, FALSE);
    dc.SetZoom(3);  // the zoom belongs to the 0.1 mm mode only
    EXPECT_EQ(dc.SetMapMode(MM_TEXT), MM_LOMETRIC);
    dc.MoveTo(10, 40);
    dc.LineTo(190, 40);
  }
  const auto ink = InkBox(img);
  ASSERT_TRUE(ink);
  EXPECT_NEAR(ink->top(), 40, 1);
}

// ---- QPainter context on PDF -----------------------------------------------------------------

TEST(PainterDC, DegreeSignIsOneSmallRingAtTheCapHeight) {
  // The byte 0xB0 reaches the image as the degree sign: a single small glyph whose top is at
  // the cap height and which ends well above the baseline (not a '?', a box or two glyphs).
  const QImage img = TextAtTenMillimetres("\xB0");
  const auto ink = InkBox(img);
  ASSERT_TRUE(ink);
  const double em = 100 * 2048.0 / 2288.0;
  const double capTop = 100 + (0.905 - 0.716) * em;
  const double baseline = 100 + 0.905 * em;
  EXPECT_NEAR(ink->top(), capTop, 4);
  EXPECT_LT(ink->bottom(), capTop + 0.5 * (baseline - capTop));
  EXPECT_NEAR(ink->width(), ink->height(), 4);
  EXPECT_LT(ink->width(), 0.4 * em);
  EXPECT_NEAR(ink->left(), 100, 15);
}

TEST(PainterDC, PdfPageCarriesTheTextsWithTheDegreeSignInPlace) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
  {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    QPainter painter(&writer);
    CPainterDC dc(&painter, TRUE);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), 210, 1);
    EXPECT_NEAR(dc.GetDeviceCaps(VERTSIZE), 297, 1);
    DrawSamplePage(dc);
    EXPECT_TRUE(dc.GetCurrentFontHandle() != 0);
  }
  QProcess proc;
  proc.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(proc.waitForFinished(30000));
  const QString out = QString::fromUtf8(proc.readAllStandardOutput());
  ASSERT_TRUE(out.contains(QString::fromUtf8("Angle[\xC2\xB0]"))) << out.toStdString();
  // Word boxes in points from the page's top: TOPLINE's cell starts 10 mm down, BOTTOMLINE's
  // 120 mm down, both 10 mm from the left edge.
  auto wordBox = [&](const QString& word) -> std::optional<QRectF> {
    const qsizetype at = out.indexOf(QStringLiteral(">") + word + QStringLiteral("<"));
    if (at < 0) return std::nullopt;
    const qsizetype start = out.lastIndexOf(QStringLiteral("<word"), at);
    const QString tag = out.mid(start, at - start);
    auto attr = [&](const char* name) {
      const QString key = QString::fromLatin1(name) + QStringLiteral("=\"");
      const qsizetype p = tag.indexOf(key) + key.size();
      return tag.mid(p, tag.indexOf(QChar(u'"'), p) - p).toDouble();
    };
    return QRectF(QPointF(attr("xMin"), attr("yMin")), QPointF(attr("xMax"), attr("yMax")));
  };
  const double ptPerUnit = 72.0 / 254.0;
  const auto top = wordBox(QStringLiteral("TOPLINE"));
  const auto bottom = wordBox(QStringLiteral("BOTTOMLINE"));
  ASSERT_TRUE(top && bottom) << out.toStdString();
  EXPECT_NEAR(top->top(), 100 * ptPerUnit, 4);
  EXPECT_NEAR(top->left(), 100 * ptPerUnit, 4);
  EXPECT_NEAR(bottom->top(), 1200 * ptPerUnit, 4);
  EXPECT_NEAR(top->height(), 60 * ptPerUnit, 4);
}

// The printer (and so the print preview) reports its printable area, as the print layout
// expects, and maps with the printer's resolution.
TEST(PainterDC, PrinterReportsItsPrintableArea) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("printer.pdf")));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  QPainter painter(&printer);
  CPainterDC dc(&painter, TRUE);
  EXPECT_TRUE(dc.IsPrinting());
  EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), 190, 1);
  EXPECT_NEAR(dc.GetDeviceCaps(VERTSIZE), 277, 1);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), printer.resolution());
  EXPECT_EQ(dc.GetDeviceCaps(VERTRES), printer.height());
}
