// The placement of the texts of a page block (a page's header, parameters, summary, panel or
// table) so that none covers another: PageTextColumns, and FontScope, which selects a font for a
// scope. In the document's library, beneath the page engine of the magnets that uses it.
#pragma once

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

// The texts of one block of a page, placed so that none covers another. A text stands where
// the page puts it unless a text further left on its line reaches that far (half a blank
// included, in a table a blank): then it moves right of that text. In a table (bTable) every
// text the page puts at the same x moves with it, so that the columns stay aligned; elsewhere a
// text moves alone, so that its line takes no more room than its own texts need. Labels thus
// keep their values off them and values the next labels, at the widest numbers a page shows.
// Texts are measured in their fonts on the device that draws them; two texts share a line when
// their cells overlap by more than a quarter of a cell (y up, a cell hangs from its y). On paper
// a text that would end beyond the sheet's right edge moves left onto it, as far as the texts
// before it on its line leave room; a line too wide for the sheet even so is drawn in condensed
// fonts (their average character width narrowed), just enough that it fits from its first
// text's place.
//
//   PageTextColumns cols(pDC);
//   cols.Add(&font, xLabel, y, strLabel);
//   cols.Add(&font, xValue, y, strValue);
//   cols.Place();
//   cols.Draw();
class PageTextColumns {
 public:
  explicit PageTextColumns(CDC* pDC, bool bTable = false) : m_pDC(pDC), m_bTable(bTable) {}

  // Adds a text in pFont (which must outlive the drawing); returns its index.
  int Add(CFont* pFont, int x, int y, const CString& str) { return Add(pFont, x, y, str, false); }
  int AddUtf8(CFont* pFont, int x, int y, const std::string& utf8) {
    return Add(pFont, x, y, utf8, true);
  }
  int Size() const { return static_cast<int>(m_texts.size()); }
  // Places every text added so far.
  void Place();
  // Where text i stands (before Place: where the page puts it).
  int X(int i) const { return m_texts[static_cast<std::size_t>(i)].x; }
  // Draws texts nFirst to nEnd - 1 (every text without arguments) in the order added, each in
  // its font (condensed where Place condensed its line); the context keeps the text's own font
  // selected.
  void Draw(int nFirst = 0, int nEnd = -1) const;

 private:
  struct Text {
    CFont* pFont;
    std::string str;
    bool bUtf8;
    int xPage;   // where the page puts it
    int y;       // top of its cell
    int nWidth;  // with the gap after it
    int nInk;    // without it
    int nHeight;
    int x;
    CFont* pNarrow = nullptr;  // the condensed font it is drawn in, if any
  };
  using Columns = std::map<int, std::vector<Text*>>;  // texts by the x the page gives them
  using ByY = std::multimap<int, const Text*>;
  int Add(CFont* pFont, int x, int y, const std::string& str, bool bUtf8);
  static bool ShareLine(const Text& a, const Text& b);
  // Visits the texts of `set` that share t's line.
  template <class Visit>
  void OnLine(const ByY& set, const Text& t, Visit&& visit) const;
  // From the left, each text (in a table each column) at floorOf(text) or right of the texts
  // before it on its line, whichever is further.
  template <class FloorOf>
  void FromLeft(const Columns& columns, FloorOf&& floorOf);
  // Moves the texts of a line that end beyond nSheet left onto the sheet, the texts before
  // them as far as they must, none left of nLeft; true when the line then ends on the sheet.
  bool PullOntoSheet(const Columns& line, int nLeft, int nSheet);
  // Condenses the fonts of a line too wide for the sheet just enough that the line fits
  // between nLeft and nSheet, and places it so.
  void Condense(const Columns& line, int nLeft, int nSheet);

  CDC* m_pDC;
  bool m_bTable;
  std::vector<Text> m_texts;
  int m_nTallest = 0;
  std::vector<std::unique_ptr<CFont>> m_narrowFonts;
};
