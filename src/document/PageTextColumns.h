// The placement of the texts of a page block (a page's header, parameters, summary, panel or
// table, the printed footer) so that none covers another: PageTextColumns, and FontScope, which
// selects a font for a scope. In the document's library, beneath the page engine of the magnets,
// so that the pages and the document's printed footer follow the one rule.
#pragma once

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/CDC.h"
#include "platform/Types.h"

// Selects a font and selects back what was selected before when it goes out of scope.
class FontScope {
 public:
  FontScope(CDC* pDC, CFont* pFont) : m_pDC(pDC), m_pOld(pDC->SelectObject(pFont)) {}
  ~FontScope() {
    if (m_pOld) m_pDC->SelectObject(m_pOld);
  }
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  CDC* m_pDC;
  CFont* m_pOld;
};

// The texts a printed page has drawn so far and the plot areas of its graphs, which the texts
// placed after them keep clear of (PageTextColumns): the texts of one block of a page know only
// each other, and on a narrow sheet a block may reach where another block stands. The page view
// holds one while it prints a page; the blocks note every text they draw on paper, the graphs
// their plot areas. Screen pages hold none and keep their layout.
class PrintedPageTexts {
 public:
  // The page being printed until the object ends (the one before it then again).
  PrintedPageTexts();
  ~PrintedPageTexts();
  PrintedPageTexts(const PrintedPageTexts&) = delete;
  PrintedPageTexts& operator=(const PrintedPageTexts&) = delete;

  // The page being printed; nullptr while none is.
  static PrintedPageTexts* Current();

  // A text drawn from x to nRight whose cell hangs nHeight down from y, keeping nKeep free on
  // its right (a text the page puts closer moves right of it).
  void AddText(int x, int nRight, int y, int nHeight, int nKeep);
  // A graph's plot area from x to nRight, from y down to nBottom: no text placed after it
  // starts in it (a text left of it may reach into it, as a wide tick label does).
  void AddArea(int x, int nRight, int y, int nBottom);

 private:
  friend class PageTextColumns;
  struct Box {
    int left, right, y, nHeight, nKeep;
    bool bArea;
  };
  std::multimap<int, Box> m_texts;  // by y
  int m_nTallest = 0;               // of the texts
  std::vector<Box> m_areas;
  PrintedPageTexts* m_pPrevious;
};

// The texts of one block of a page, placed so that none covers another. A text stands where
// the page puts it unless a text further left on its line reaches that far (half a blank
// included, in a table a blank): then it moves right of that text, a whole blank of its own
// font after it, so that the two never read as one word. In a table (bTable) every
// text the page puts at the same x moves with it, so that the columns stay aligned; elsewhere a
// text moves alone, so that its line takes no more room than its own texts need. Labels thus
// keep their values off them and values the next labels, at the widest numbers a page shows.
// Texts are measured in their fonts on the device that draws them, each as it is drawn (Extent:
// a UTF-8 text in its own characters); two texts share a line when their cells overlap by more
// than a quarter of a cell (y up, a cell hangs from its y).
//
// On paper every text stays on the printable area of the sheet. A line with a text that would
// end beyond its right edge moves left onto it, as far as the texts before it on the line leave
// room and no text further left than the page's left margin (or its own place, where the page
// puts it further left); a line too wide for the sheet even so is drawn in condensed fonts
// (their average character width narrowed), just enough that it fits. Texts of a line that
// cannot meet (the one before ends short of where the next may be pulled to) move and condense
// apart: a line here is a run of texts that meet.
//
// The rows of one grid (texts added with the same tie) move alike: a text of the grid that
// moves takes the texts of its column (the same x on the page) with it, and on paper, when one
// of its rows moves onto the sheet they all do, in the same condensed fonts. On paper a table's
// rows move and condense as one, its columns in line.
//
// On paper the texts the page has drawn before (PrintedPageTexts) stay where they are, and a
// text keeps clear of them as of a text of its block: one that the page puts on or just after
// such a text moves right of it, one the page puts before it ends a blank short of it, as it
// ends on the sheet; nor does it start in a graph's plot area.
//
//   PageTextColumns cols(pDC, nLeft);
//   cols.Add(&font, xLabel, y, strLabel);
//   cols.Add(&font, xValue, y, strValue);
//   cols.Place();
//   cols.Draw();
class PageTextColumns {
 public:
  // nLeftMargin: the page's left margin, in logical units; kOwnPlaces for a block whose texts
  // are never pulled left of their own places (the printed footer's fields).
  static constexpr int kOwnPlaces = INT_MAX;
  PageTextColumns(CDC* pDC, int nLeftMargin, bool bTable = false)
      : m_pDC(pDC), m_nLeftMargin(nLeftMargin), m_bTable(bTable) {}

  // On paper the texts end by nRight where it lies left of the sheet's edge: a block beside a
  // text that stands at its place (the footer's rows beside its title).
  void SetRightEdge(int nRight) { m_nRightEdge = nRight; }

  // Adds a text in pFont (which must outlive the drawing); returns its index. Texts of one
  // grid of rows share a tie other than 0.
  int Add(CFont* pFont, int x, int y, const CString& str, int nTie = 0) {
    return Add(pFont, x, y, str, false, nTie);
  }
  int AddUtf8(CFont* pFont, int x, int y, const std::string& utf8, int nTie = 0) {
    return Add(pFont, x, y, utf8, true, nTie);
  }
  // Adds a file path (UTF-8) that ends by nRight at the furthest from x, in pFont: shortened
  // where it does not fit, with the file's name whole (FilePathInRoom, document/FilePathText.h).
  int AddFilePath(CFont* pFont, int x, int y, const std::string& utf8, int nRight, int nTie = 0);
  int Size() const { return static_cast<int>(m_texts.size()); }
  // Places every text added so far.
  void Place();
  // Where text i stands (before Place: where the page puts it), and where it ends (in its
  // condensed font where Place condensed it).
  int X(int i) const { return m_texts[static_cast<std::size_t>(i)].x; }
  int Right(int i) const {
    const Text& t = m_texts[static_cast<std::size_t>(i)];
    return t.x + t.nInk;
  }
  // Draws texts nFirst to nEnd - 1 (every text without arguments) in the order added, each in
  // its font (condensed where Place condensed its line); the context keeps the text's own font
  // selected.
  void Draw(int nFirst = 0, int nEnd = -1) const;

  // Places one text as a block of its own in pFont and draws it (a page's title).
  static void DrawAlone(CDC* pDC, int nLeftMargin, CFont* pFont, int x, int y, const CString& str);

  // The right edge of the printable area of a printing context, in its logical units: the
  // whole units of its printable width right of the window origin.
  static int SheetRight(const CDC& dc);
  // The extent of a text in the font selected into dc as Draw draws it: a UTF-8 text (a file
  // name) in its own characters, another in the single-byte code page.
  static CSize Extent(const CDC& dc, const std::string& str, bool bUtf8);
  // The average character width a logical font is drawn at, in its height's units: its own
  // width, or else that of the standard "arial" face at its cell height.
  static int AverageCharWidth(const LOGFONT& lf);

 private:
  struct Text {
    CFont* pFont;
    std::string str;
    bool bUtf8;
    int nTie;
    int xPage;   // where the page puts it
    int y;       // top of its cell
    int nInk;    // its width
    int nBlank;  // the width of a blank in its font (the full font's, when condensed)
    int nKeep;   // what it keeps free on its right for a text the page puts there
    int nHeight;
    int x;
    CFont* pNarrow = nullptr;  // the condensed font it is drawn in, if any
    int nCeiling = INT_MAX;    // on paper: where it ends at the furthest
  };
  using Columns = std::map<int, std::vector<Text*>>;  // texts by the x the page gives them
  using ByY = std::multimap<int, const Text*>;
  int Add(CFont* pFont, int x, int y, const std::string& str, bool bUtf8, int nTie);
  static bool ShareLine(const Text& a, const Text& b);
  // The furthest left a text is pulled: the left margin, or its own place left of it.
  int Floor(const Text& t) const { return std::min(t.xPage, m_nLeftMargin); }
  // Texts a and b of one line meet where the one before ends short of the other's floor by
  // less than the gap they keep there.
  bool Meet(const Text& a, const Text& b) const;
  // Visits the texts of `set` that share t's line.
  template <class Visit>
  void OnLine(const ByY& set, const Text& t, Visit&& visit) const;
  // Visits what the page drew before on t's line: with bBefore what starts at or left of t's
  // place on the page, else what starts right of it.
  template <class Visit>
  void OnPageLine(const Text& t, bool bBefore, Visit&& visit) const;
  // From the left, each text at floorOf(text) or, where a text before it on its line reaches
  // that far or the text is moved already, a blank right of the texts before it; with bAligned
  // the texts of a column all at the furthest of theirs, and so the texts of a tie.
  template <class FloorOf>
  void FromLeft(const Columns& columns, bool bAligned, FloorOf&& floorOf);
  // The texts of a group of lines, columns aligned, moved left as far as they must to end on
  // the sheet (nSheet its right edge), none left of its floor; true when they then do.
  bool PullOntoSheet(const Columns& group, int nSheet);
  // Condenses the fonts of a group of lines too wide for the sheet alike, just enough that
  // they fit, and places them so.
  void Condense(const Columns& group, int nSheet);

  CDC* m_pDC;
  const PrintedPageTexts* m_pPage = nullptr;  // on paper: what the page drew before
  int m_nLeftMargin;
  bool m_bTable;
  int m_nRightEdge = INT_MAX;
  std::vector<Text> m_texts;
  int m_nTallest = 0;
  std::vector<std::unique_ptr<CFont>> m_narrowFonts;
};
