// The rules by which page texts are kept apart and on the sheet (PageTextColumns), in the
// recording context's widths: a 20-unit "arial" font writes 10 units a character, a blank
// included; a condensed font writes its lfWidth a character, and the standard face's average at
// this height is 8. The recording printer's sheet is 2100 units wide.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "document/PageTextColumns.h"
#include "platform/CRecordingDC.h"

namespace {

// One text of a block: where the page puts it, the text and the tie of its grid (0: none).
struct BlockText {
  int x, y;
  std::string text;
  int nTie = 0;
};
// As drawn: (x, y, lfWidth of the font).
using Drawn = std::vector<std::tuple<int, int, int>>;

// Places and draws texts as one block of a page with the left margin nLeft (and the right edge
// nRightEdge, when given) on dc; gives each drawn text's (x, y, lfWidth of its font), and last
// (0, 0, lfWidth) of the font the context keeps selected.
Drawn DrawnBlock(CRecordingDC& dc, int nLeft, bool bTable, const std::vector<BlockText>& texts,
                 int nRightEdge = INT_MAX) {
  CFont font;
  LOGFONT lf;
  lf.lfHeight = 20;
  lf.lfFaceName = "arial";
  font.CreateFontIndirect(&lf);
  PageTextColumns cols(&dc, nLeft, bTable);
  if (nRightEdge != INT_MAX) cols.SetRightEdge(nRightEdge);
  for (const BlockText& t : texts) cols.Add(&font, t.x, t.y, t.text, t.nTie);
  cols.Place();
  cols.Draw();
  Drawn drawn;
  for (const DcRecord* r : dc.Texts()) drawn.emplace_back(r->x, r->y, r->font.lfWidth);
  drawn.emplace_back(0, 0, dc.GetCurrentFont().lfWidth);
  return drawn;
}

Drawn DrawnBlock(bool bPrinting, int nLeft, bool bTable, const std::vector<BlockText>& texts,
                 int nRightEdge = INT_MAX) {
  CRecordingDC dc(bPrinting ? TRUE : FALSE);
  return DrawnBlock(dc, nLeft, bTable, texts, nRightEdge);
}

// Where each text of the block stands.
std::vector<int> Placed(bool bPrinting, int nLeft, bool bTable,
                        const std::vector<BlockText>& texts) {
  std::vector<int> xs;
  for (const auto& [x, y, nWidth] : DrawnBlock(bPrinting, nLeft, bTable, texts)) xs.push_back(x);
  xs.pop_back();
  return xs;
}

const std::string kLabel10 = "Label ten:", kValue10 = "1.235e+005";

// A context that draws a character the single-byte code page lacks (here a CJK letter, of
// three bytes) three times as wide as the '?' it has in that code page.
class WideLettersDC : public CRecordingDC {
 public:
  using CRecordingDC::CRecordingDC;
  CSize GetTextExtentUtf8(const std::string& utf8) const override {
    CSize size = CRecordingDC::GetTextExtentUtf8(utf8);
    for (const char b : utf8)
      if ((static_cast<unsigned char>(b) & 0xC0) == 0xC0) size.cx += 2 * CharWidth();
    return size;
  }
};

}  // namespace

TEST(PageTextColumns, TextsMoveRightOfTheOneBeforeThemAndOntoTheSheet) {
  // A value its label reaches past moves a blank right of it, and the next label a blank right
  // of the value; a value of another row in the same column keeps its place, and so does a text
  // on a line whose cell meets this one's by no more than a quarter of a cell. A text that
  // stands half a blank or more after the one before it keeps its place: the "y" at 105 after
  // the label ending at 100, the "q" at 35 after the "1.5" ending at 30.
  // clang-format off
  EXPECT_EQ(Placed(false, 0, false,
                   {{0, -100, kLabel10}, {60, -100, "12"}, {128, -100, "x"}, {0, -200, "AB"},
                    {60, -200, "34"}, {0, -115, "a text of twelve"}, {70, -115, "q"},
                    {0, -300, kLabel10}, {105, -300, "y"}, {0, -400, "1.5"}, {35, -400, "q"}}),
            (std::vector<int>{0, 110, 140, 0, 60, 0, 170, 0, 105, 0, 35}));
  // clang-format on
  // In a table the whole column moves, a blank right of its widest text before it.
  EXPECT_EQ(Placed(false, 0, true,
                   {{0, -100, kLabel10}, {60, -100, "V"}, {0, -200, "1"}, {60, -200, "W"}}),
            (std::vector<int>{0, 110, 0, 110}));
  // On paper a text that ends past the sheet moves onto it, and the one before it as far as it
  // must; on the screen it stays.
  EXPECT_EQ(Placed(true, 0, false, {{1800, -100, kLabel10}, {2050, -100, kValue10}}),
            (std::vector<int>{1800, 2000}));
  EXPECT_EQ(Placed(true, 0, false, {{1950, -100, kLabel10}, {2050, -100, kValue10}}),
            (std::vector<int>{1890, 2000}));
  EXPECT_EQ(Placed(false, 0, false, {{1950, -100, kLabel10}, {2050, -100, kValue10}}),
            (std::vector<int>{1950, 2060}));
}

// The sheet is the printer's printable area: its width in pixels at its resolution, not the
// whole millimetres it reports (9583 pixels at 1200 dpi are 2028.4 units, 203 mm rounded).
TEST(PageTextColumns, TheSheetEndsAtThePrintableWidth) {
  CRecordingDC dc(TRUE);
  dc.SetDeviceCaps(HORZRES, 9583);
  dc.SetDeviceCaps(LOGPIXELSX, 1200);
  dc.SetDeviceCaps(HORZSIZE, 203);
  EXPECT_EQ(PageTextColumns::SheetRight(dc), 2028);
  EXPECT_EQ(DrawnBlock(dc, 0, false, {{1940, -100, kValue10}}),
            (Drawn{{1928, -100, 0}, {0, 0, 0}}));
  // Scrolled by the window origin.
  dc.SetWindowOrg(500, 0);
  EXPECT_EQ(PageTextColumns::SheetRight(dc), 2528);
}

// A line too wide for the sheet even when its texts move: on paper it is drawn in a condensed
// font, the widest whose average character width (a whole unit) lets it fit with the full
// font's gaps, on its own line; every other line keeps its font and places, and so does the
// line on the screen and in a table.
TEST(PageTextColumns, ALineTooWideForTheSheetIsCondensedOnPaper) {
  const std::string long100(100, 'x');
  // Three texts of 1000 units from x 300 need 3020 units of a 2100-unit sheet: at a width of 6
  // they take 1820 and end on the sheet's edge once they move left from 300 to 280. The line
  // that fits, the one that fits once its text moves left, and the line above keep their font.
  // clang-format off
  EXPECT_EQ(DrawnBlock(true, 0, false,
                       {{300, -100, long100}, {800, -100, long100}, {1300, -100, long100},
                        {0, -60, kLabel10}, {1900, -140, std::string(30, 'y')}}),
            (Drawn{{280, -100, 6}, {890, -100, 6}, {1500, -100, 6}, {0, -60, 0},
                   {1800, -140, 0}, {0, 0, 0}}));
  // clang-format on
  // Texts that stand apart move left as well: at 6 the second moves from 1200 to 890 and the
  // line ends on the sheet's edge (in their places it would need a width of 4).
  EXPECT_EQ(DrawnBlock(true, 0, false,
                       {{0, -100, long100}, {1200, -100, long100}, {1400, -100, long100}}),
            (Drawn{{0, -100, 6}, {890, -100, 6}, {1500, -100, 6}, {0, 0, 0}}));
  // On the screen the line keeps its font and runs on (the screen's page scrolls).
  EXPECT_EQ(DrawnBlock(false, 0, false, {{300, -100, long100}, {800, -100, long100}}),
            (Drawn{{300, -100, 0}, {1310, -100, 0}, {0, 0, 0}}));
}

// On paper a table's rows move onto the sheet and condense as one, its columns in line: a
// short row takes the font of the long one; on the screen the table runs on.
TEST(PageTextColumns, ATableMovesAndCondensesAsOneOnPaper) {
  const std::string long100(100, 'x'), long120(120, 'x');
  EXPECT_EQ(DrawnBlock(true, 0, true, {{300, -100, long100}, {800, -100, long100}}),
            (Drawn{{90, -100, 0}, {1100, -100, 0}, {0, 0, 0}}));
  // 2400 units and a blank do not fit in 2100: at 8 a row takes 1930.
  const std::vector<BlockText> table = {
      {0, -100, long120}, {1000, -100, long120}, {0, -200, "ab"}, {1000, -200, "cd"}};
  EXPECT_EQ(DrawnBlock(true, 0, true, table),
            (Drawn{{0, -100, 8}, {1000, -100, 8}, {0, -200, 8}, {1000, -200, 8}, {0, 0, 0}}));
  EXPECT_EQ(DrawnBlock(false, 0, true, table),
            (Drawn{{0, -100, 0}, {1210, -100, 0}, {0, -200, 0}, {1210, -200, 0}, {0, 0, 0}}));
}

// On paper a block keeps clear of what the page drew before it (PrintedPageTexts): a text the
// page puts on such a text moves a blank right of it, one that would run into it ends a blank
// short of it (pulled left, or condensed where the margin stops it), and none starts in a
// graph's plot area, though one left of it may reach into it. On the screen, or with no page
// being printed, every text keeps its place.
TEST(PageTextColumns, OnPaperABlockKeepsClearOfWhatThePageDrewBefore) {
  const std::string long50(50, 'x');
  struct Case {
    const char* name;
    int nLeft;
    std::vector<BlockText> texts;
    std::vector<int> xPaper;  // where they stand on paper
    int nWidth = 0;           // the average character width they are drawn at there
  };
  const Case cases[] = {
      {"on a text drawn before", 0, {{50, -100, "xy"}, {50, -200, "zw"}}, {110, 50}},
      {"running into one", 0, {{1000, -100, long50}}, {990}},
      {"running into one, the margin in the way", 1000, {{1000, -100, long50}}, {1000}, 8},
      {"in the plot area, and left of it", 0, {{300, -300, "in"}, {100, -400, long50}}, {810, 100}},
  };
  for (const Case& c : cases)
    for (const bool bPrinting : {true, false})
      for (const bool bPage : {true, false}) {
        SCOPED_TRACE(testing::Message() << c.name << (bPrinting ? ", paper" : ", screen")
                                        << (bPage ? "" : ", no page"));
        CRecordingDC dc(bPrinting ? TRUE : FALSE);
        std::optional<PrintedPageTexts> page;
        if (bPage) page.emplace();
        // Drawn before: a label from 0 to 100 and "abc" from 1500 to 1530 on the first line,
        // and the plot area from 200 to 800 over the last two.
        DrawnBlock(dc, 0, false, {{0, -100, kLabel10}, {1500, -100, "abc"}});
        if (bPage) page->AddArea(200, 800, -250, -600);
        const std::size_t nBefore = dc.Texts().size();
        const Drawn drawn = DrawnBlock(dc, c.nLeft, false, c.texts);
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
          const bool bMoves = bPrinting && bPage;
          EXPECT_EQ(std::get<0>(drawn[nBefore + i]), bMoves ? c.xPaper[i] : c.texts[i].x) << i;
          EXPECT_EQ(std::get<2>(drawn[nBefore + i]), bMoves ? c.nWidth : 0) << i;
        }
      }
}

// A line is pulled onto the sheet no further left than the page's left margin (here 200): one
// that fits from there moves only as far as it must, one that would fit only from the sheet's
// edge is condensed instead, and a text the page itself puts left of the margin moves no
// further left than its place.
TEST(PageTextColumns, NoLineIsPulledIntoTheLeftMargin) {
  EXPECT_EQ(DrawnBlock(true, 200, false, {{300, -100, std::string(180, 'x')}, {2250, -100, "ab"}}),
            (Drawn{{270, -100, 0}, {2080, -100, 0}, {0, 0, 0}}));
  // At full width from 120: condensed to 8, the standard face's average, from its place.
  EXPECT_EQ(DrawnBlock(true, 200, false, {{300, -100, std::string(195, 'x')}, {2250, -100, "ab"}}),
            (Drawn{{300, -100, 8}, {2084, -100, 8}, {0, 0, 0}}));
  EXPECT_EQ(DrawnBlock(true, 200, false, {{100, -100, std::string(199, 'x')}, {2050, -100, "ab"}}),
            (Drawn{{100, -100, 8}, {2050, -100, 8}, {0, 0, 0}}));
}

// The rows of one grid (one tie) keep their columns in line: a text that moves takes the
// texts of its column with it, on the screen as on paper; on paper the rows move onto the sheet
// and are condensed alike, whether or not each would need it; rows of no tie move alone.
TEST(PageTextColumns, TheRowsOfOneGridMoveAlike) {
  const std::string ten(10, 'a');
  // clang-format off
  EXPECT_EQ(Placed(false, 0, false,
                   {{0, -100, ten, 1}, {80, -100, "b", 1}, {0, -200, "c", 1}, {80, -200, "d", 1},
                    {0, -300, ten}, {80, -300, "e"}, {0, -400, "f"}, {80, -400, "g"}}),
            (std::vector<int>{0, 110, 0, 110, 0, 110, 0, 80}));
  // clang-format on
  const std::string long100(100, 'x'), long50(50, 'y');
  // The first row ends past the sheet; the second, short, follows it.
  // clang-format off
  EXPECT_EQ(Placed(true, 0, false,
                   {{300, -100, long100, 1}, {1400, -100, long100, 1}, {300, -200, "ab", 1},
                    {1400, -200, "cd", 1}}),
            (std::vector<int>{90, 1100, 90, 1100}));
  // clang-format on
  // The first row needs a width of 6; the second, which would fit at full width, takes it too.
  // clang-format off
  EXPECT_EQ(DrawnBlock(true, 0, false,
                       {{0, -100, long100, 1}, {1000, -100, long100, 1}, {2000, -100, long100, 1},
                        {0, -200, long50, 1}, {1000, -200, long50, 1}, {2000, -200, long50, 1}}),
            (Drawn{{0, -100, 6}, {890, -100, 6}, {1500, -100, 6}, {0, -200, 6}, {890, -200, 6},
                   {1500, -200, 6}, {0, 0, 0}}));
  // clang-format on
}

// Texts of a line that cannot meet move and condense apart: with kOwnPlaces no text is pulled
// left of its place, so a long text that ends past the sheet is condensed alone at its place
// while a short one before it keeps its font; a text a long one pushes is condensed with it and
// stays right of its place. With the page's margin the long text is pulled left instead.
TEST(PageTextColumns, OnlyTextsThatMeetCondenseTogether) {
  const int kOwn = PageTextColumns::kOwnPlaces;
  const std::string long200(200, 'x'), long209(209, 'x'), long15(15, 'x');
  struct Case {
    const char* name;
    int nLeft;
    std::vector<BlockText> texts;
    Drawn drawn;
  };
  // clang-format off
  const Case cases[] = {
      {"apart, condensed alone", kOwn, {{0, -100, "ab"}, {300, -100, long200}},
       {{0, -100, 0}, {300, -100, 8}, {0, 0, 0}}},
      {"the same pulled to the margin", 0, {{0, -100, "ab"}, {300, -100, long200}},
       {{0, -100, 0}, {100, -100, 0}, {0, 0, 0}}},
      {"pushed, condensed together", kOwn, {{0, -100, long209}, {400, -100, "cd"}},
       {{0, -100, 8}, {1682, -100, 8}, {0, 0, 0}}},
      {"pushed, fitting", kOwn, {{0, -100, std::string(150, 'x')}, {400, -100, "cd"}},
       {{0, -100, 0}, {1510, -100, 0}, {0, 0, 0}}},
      {"not pulled left of its place", kOwn, {{0, -100, "ab"}, {1990, -100, long15}},
       {{0, -100, 0}, {1990, -100, 7}, {0, 0, 0}}},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(DrawnBlock(true, c.nLeft, false, c.texts), c.drawn) << c.name;
}

// A block with a right edge left of the sheet's (the footer's rows beside its title) ends there
// on paper: pulled, then condensed; on the screen the edge is not applied.
TEST(PageTextColumns, ABlockEndsByItsRightEdge) {
  const std::string long50(50, 'x');
  EXPECT_EQ(DrawnBlock(true, 0, false, {{0, -100, kLabel10}, {600, -100, kValue10}}, 650),
            (Drawn{{0, -100, 0}, {550, -100, 0}, {0, 0, 0}}));
  EXPECT_EQ(DrawnBlock(true, 0, false, {{0, -100, long50}, {600, -100, long50}}, 1000),
            (Drawn{{0, -100, 8}, {600, -100, 8}, {0, 0, 0}}));
  EXPECT_EQ(DrawnBlock(false, 0, false, {{0, -100, long50}, {600, -100, long50}}, 1000),
            (Drawn{{0, -100, 0}, {600, -100, 0}, {0, 0, 0}}));
}

// A UTF-8 text (a file path) takes the room it is drawn in, not that of its single-byte form: a
// text after it on its line moves right of its drawn end, and on paper a line it makes too wide
// for the sheet is condensed until its drawn width fits.
TEST(PageTextColumns, AUtf8TextTakesTheRoomItIsDrawnIn) {
  const auto letters = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\xE6\xB8\xAC";  // U+6E2C
    return s;
  };
  CFont font;
  LOGFONT lf;
  lf.lfHeight = 20;
  lf.lfFaceName = "arial";
  font.CreateFontIndirect(&lf);
  for (const BOOL bPrinting : {FALSE, TRUE}) {
    SCOPED_TRACE(bPrinting ? "on paper" : "on the screen");
    // Ten letters drawn 300 units wide (their '?'s would end at 100).
    WideLettersDC dc(bPrinting);
    PageTextColumns cols(&dc, 0);
    cols.AddUtf8(&font, 0, -100, letters(10));
    cols.Add(&font, 150, -100, "next");
    cols.Place();
    EXPECT_EQ(cols.Right(0), 300);
    EXPECT_EQ(cols.X(1), 310);
  }
  // Ninety letters drawn 2700 units wide on the 2100-unit sheet: at an average width of 7 they
  // take 1890 (at 8, 2160).
  WideLettersDC dc(TRUE);
  PageTextColumns cols(&dc, 0);
  cols.AddUtf8(&font, 0, -100, letters(90));
  cols.Place();
  cols.Draw();
  EXPECT_EQ(cols.Right(0), 1890);
  ASSERT_EQ(dc.Texts().size(), 1u);
  EXPECT_EQ(dc.Texts()[0]->font.lfWidth, 7);
  EXPECT_EQ(dc.Texts()[0]->utf8, letters(90));
}
