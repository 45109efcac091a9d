#include "document/PageTextColumns.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "document/FilePathText.h"

namespace {
thread_local PrintedPageTexts* t_pPrintedPage = nullptr;
}  // namespace

PrintedPageTexts::PrintedPageTexts() : m_pPrevious(t_pPrintedPage) { t_pPrintedPage = this; }

PrintedPageTexts::~PrintedPageTexts() { t_pPrintedPage = m_pPrevious; }

PrintedPageTexts* PrintedPageTexts::Current() { return t_pPrintedPage; }

void PrintedPageTexts::AddText(int x, int nRight, int y, int nHeight, int nKeep) {
  m_texts.emplace(y, Box{x, nRight, y, nHeight, nKeep, false});
  m_nTallest = std::max(m_nTallest, nHeight);
}

void PrintedPageTexts::AddArea(int x, int nRight, int y, int nBottom) {
  m_areas.push_back(Box{std::min(x, nRight), std::max(x, nRight), std::max(y, nBottom),
                        std::abs(y - nBottom), 0, true});
}

int PageTextColumns::Add(CFont* pFont, int x, int y, const std::string& str, bool bUtf8, int nTie) {
  if (pFont && pFont->GetSafeHandle() != m_pDC->GetCurrentFontHandle()) m_pDC->SelectObject(pFont);
  // A text keeps half a blank of its font free on its right, so that texts that stand that far
  // apart stay where the page puts them; in a table a whole blank, where a number beside a
  // number's minus sign would read as a difference.
  const CSize size = Extent(*m_pDC, str, bUtf8);
  const int nBlank = m_pDC->GetTextExtent(" ").cx;
  const int nKeep = str.empty() ? 0 : m_bTable ? nBlank : (nBlank + 1) / 2;
  m_texts.push_back({pFont, str, bUtf8, nTie, x, y, size.cx, nBlank, nKeep, size.cy, x, nullptr});
  return static_cast<int>(m_texts.size()) - 1;
}

int PageTextColumns::AddFilePath(CFont* pFont, int x, int y, const std::string& utf8, int nRight,
                                 int nTie) {
  if (pFont && pFont->GetSafeHandle() != m_pDC->GetCurrentFontHandle()) m_pDC->SelectObject(pFont);
  const long long nRoom = std::clamp<long long>(1LL * nRight - x, 0, INT_MAX);
  return Add(pFont, x, y, FilePathInRoom(*m_pDC, utf8, static_cast<int>(nRoom)), true, nTie);
}

CSize PageTextColumns::Extent(const CDC& dc, const std::string& str, bool bUtf8) {
  return bUtf8 ? dc.GetTextExtentUtf8(str) : dc.GetTextExtent(str);
}

int PageTextColumns::SheetRight(const CDC& dc) {
  // The printable width from its pixels, which the whole millimetres of HORZSIZE round up or
  // down.
  const int nPixels = dc.GetDeviceCaps(HORZRES), nDpi = dc.GetDeviceCaps(LOGPIXELSX);
  const int nWidth = nPixels > 0 && nDpi > 0
                         ? static_cast<int>(static_cast<long long>(nPixels) * 254 / nDpi)
                         : dc.GetDeviceCaps(HORZSIZE) * 10;
  return dc.GetWindowOrg().x + nWidth;
}

int PageTextColumns::AverageCharWidth(const LOGFONT& lf) {
  if (lf.lfWidth > 0) return lf.lfWidth;
  // A negative height is the em height, a cell of 2288 per 2048 of it.
  const int nCell = lf.lfHeight > 0   ? lf.lfHeight
                    : lf.lfHeight < 0 ? (-lf.lfHeight * 2288 + 1024) / 2048
                                      : kDefaultFontHeight;
  return ArialAverageCharWidth(nCell);
}

bool PageTextColumns::ShareLine(const Text& a, const Text& b) {
  const int nCommon = std::min(a.y, b.y) - std::max(a.y - a.nHeight, b.y - b.nHeight);
  return nCommon > std::min(a.nHeight, b.nHeight) / 4;
}

bool PageTextColumns::Meet(const Text& a, const Text& b) const {
  const Text& before = a.xPage <= b.xPage ? a : b;
  const Text& after = &before == &a ? b : a;
  // At its own place a text keeps clear of what the text before it keeps free, elsewhere a
  // blank of its font after it.
  const int nFloor = Floor(after);
  return before.x + before.nInk + (nFloor == after.xPage ? before.nKeep : after.nBlank) > nFloor;
}

template <class Visit>
void PageTextColumns::OnLine(const ByY& set, const Text& t, Visit&& visit) const {
  for (auto it = set.lower_bound(t.y - m_nTallest);
       it != set.end() && it->first <= t.y + m_nTallest; ++it)
    if (ShareLine(t, *it->second)) visit(*it->second);
}

template <class Visit>
void PageTextColumns::OnPageLine(const Text& t, bool bBefore, Visit&& visit) const {
  if (m_pPage == nullptr) return;
  const auto onLine = [&](const PrintedPageTexts::Box& b) {
    const int nCommon = std::min(t.y, b.y) - std::max(t.y - t.nHeight, b.y - b.nHeight);
    if (nCommon > std::min(t.nHeight, b.nHeight) / 4 && (b.left <= t.xPage) == bBefore) visit(b);
  };
  // A text whose top lies within the taller of the two cells of t's top may share its line.
  const auto& texts = m_pPage->m_texts;
  const int nReach = std::max(m_pPage->m_nTallest, t.nHeight);
  for (auto it = texts.lower_bound(t.y - nReach); it != texts.end() && it->first <= t.y + nReach;
       ++it)
    onLine(it->second);
  for (const PrintedPageTexts::Box& area : m_pPage->m_areas) onLine(area);
}

template <class FloorOf>
void PageTextColumns::FromLeft(const Columns& columns, bool bAligned, FloorOf&& floorOf) {
  // Where a set of texts that stand at one x stand: at the furthest each needs, and where that
  // moves them, a blank after every text before them.
  struct Needs {
    int x = INT_MIN;      // the furthest a text needs
    int reach = INT_MIN;  // a blank after the furthest text before one of them
  };
  const auto atOnce = [](const Needs& n, int xPage) {
    return n.x == xPage ? n.x : std::max(n.x, n.reach);
  };
  ByY placed;
  for (const auto& [xPage, texts] : columns) {
    Needs column;
    std::map<int, Needs> tied;  // the rows of a grid keep their columns in line
    for (Text* t : texts) {
      const int x0 = floorOf(*t);
      Needs n;
      bool bCrowded = false;
      // What the page drew before it on its line, as a text before it that stays.
      OnPageLine(*t, true, [&](const PrintedPageTexts::Box& before) {
        n.reach = std::max(n.reach, before.right + t->nBlank);
        bCrowded = bCrowded || before.right + before.nKeep > x0;
      });
      OnLine(placed, *t, [&](const Text& before) {
        const int nEnd = before.x + before.nInk;
        n.reach = std::max(n.reach, nEnd + t->nBlank);
        bCrowded = bCrowded || nEnd + before.nKeep > x0;
      });
      n.x = bCrowded || x0 != t->xPage ? std::max(x0, n.reach) : x0;
      t->x = n.x;
      for (Needs* pSet : {&column, t->nTie != 0 ? &tied[t->nTie] : nullptr})
        if (pSet) pSet->x = std::max(pSet->x, n.x), pSet->reach = std::max(pSet->reach, n.reach);
    }
    for (Text* t : texts)
      if (bAligned)
        t->x = atOnce(column, xPage);
      else if (t->nTie != 0)
        t->x = atOnce(tied[t->nTie], xPage);
    for (const Text* t : texts) placed.emplace(t->y, t);
  }
}

bool PageTextColumns::PullOntoSheet(const Columns& group, int nSheet) {
  // From the right: each column as far left as its texts must go to end on the sheet and
  // before the texts after them.
  ByY placed;
  for (auto it = group.rbegin(); it != group.rend(); ++it) {
    int xColumn = INT_MAX;
    for (Text* t : it->second) {
      int nRight = std::min(nSheet, t->nCeiling);
      OnLine(placed, *t,
             [&](const Text& next) { nRight = std::min(nRight, next.x - next.nBlank); });
      xColumn = std::min(xColumn, std::min(t->x, nRight - t->nInk));
    }
    for (Text* t : it->second) t->x = xColumn;
    for (const Text* t : it->second) placed.emplace(t->y, t);
  }
  // From the left: none further left than the page's margin (or its own place, where the page
  // puts it further left), and right of the texts before it.
  FromLeft(group, true, [&](const Text& t) { return std::max(t.x, Floor(t)); });
  for (const auto& [xPage, texts] : group)
    for (const Text* t : texts)
      if (t->x + t->nInk > std::min(nSheet, t->nCeiling)) return false;
  return true;
}

void PageTextColumns::Condense(const Columns& group, int nSheet) {
  // The fonts of the group narrowed alike: the widest of them (nFull) to an average character
  // width of nWidth, the others in proportion. The gaps stay those of the full fonts.
  std::map<CFont*, int> full;  // the average character width of each font of the group
  int nFull = 1;
  for (const auto& [xPage, texts] : group)
    for (const Text* t : texts) {
      const int n = AverageCharWidth(t->pFont ? t->pFont->GetLogFont() : m_pDC->GetCurrentFont());
      full[t->pFont] = n;
      nFull = std::max(nFull, n);
    }
  std::map<CFont*, std::unique_ptr<CFont>> narrow;
  // Places the group in its fonts narrowed to nWidth; true when it ends on the sheet.
  const auto placeAt = [&](int nWidth) {
    for (auto& [pFont, nAverage] : full) {
      LOGFONT lf = pFont ? pFont->GetLogFont() : m_pDC->GetCurrentFont();
      lf.lfWidth = std::max(1, (nAverage * nWidth + nFull / 2) / nFull);
      auto& pNarrow = narrow[pFont];
      pNarrow = std::make_unique<CFont>();
      pNarrow->CreateFontIndirect(&lf);
    }
    for (const auto& [xPage, texts] : group)
      for (Text* t : texts) {
        FontScope scope(m_pDC, narrow[t->pFont].get());
        t->nInk = Extent(*m_pDC, t->str, t->bUtf8).cx;
      }
    FromLeft(group, true, [](const Text& t) { return t.xPage; });
    return PullOntoSheet(group, nSheet);
  };
  // The widest narrowed fonts with which the group fits (narrower ones never need more room):
  // in steps of a unit of the average character width.
  int nLo = 1, nHi = nFull;
  while (nLo < nHi) {
    const int nMid = (nLo + nHi + 1) / 2;
    if (placeAt(nMid))
      nLo = nMid;
    else
      nHi = nMid - 1;
  }
  placeAt(nLo);
  for (const auto& [xPage, texts] : group)
    for (Text* t : texts) t->pNarrow = narrow[t->pFont].get();
  for (auto& [pFont, pNarrow] : narrow) m_narrowFonts.push_back(std::move(pNarrow));
}

void PageTextColumns::Place() {
  if (m_texts.empty()) return;
  Columns columns;  // the texts by the x the page gives them
  m_nTallest = 0;
  for (Text& t : m_texts) {
    columns[t.xPage].push_back(&t);
    m_nTallest = std::max(m_nTallest, t.nHeight);
  }
  const bool bPaper = m_pDC->IsPrinting() && m_pDC->GetMapMode() == MM_LOMETRIC;
  m_pPage = bPaper ? PrintedPageTexts::Current() : nullptr;
  // From the left, each text (in a table each column) at its page's place or right of the
  // texts before it on its line, whichever is further.
  FromLeft(columns, m_bTable, [](const Text& t) { return t.xPage; });
  if (!bPaper) return;

  // On paper a line with a text that ends beyond the printable area's right edge, or runs into
  // a text the page drew before right of it, moves left: the text, and the texts before it on
  // its line as far as they must (from the right), then from the left again off the texts
  // before them and the left margin. A line that is too wide for its room even so is drawn in
  // condensed characters (narrower, as high, on the same line), just narrow enough that it fits
  // with the usual gaps; every other line keeps its characters. The lines of one grid, and the
  // rows of a table, move as one.
  const int nSheet = std::min(SheetRight(*m_pDC), m_nRightEdge);
  for (Text& t : m_texts)
    OnPageLine(t, false, [&](const PrintedPageTexts::Box& after) {
      if (!after.bArea) t.nCeiling = std::min(t.nCeiling, after.left - t.nBlank);
    });
  const auto beyond = [&](const Text& t) { return t.x + t.nInk > std::min(nSheet, t.nCeiling); };
  if (std::none_of(m_texts.begin(), m_texts.end(), beyond)) return;
  if (m_bTable) {
    Columns table;
    for (Text& t : m_texts) table[t.xPage].push_back(&t);
    if (!PullOntoSheet(table, nSheet)) Condense(table, nSheet);
    return;
  }
  // The groups: texts that meet on a line or share a tie, and the texts that meet those.
  std::vector<std::size_t> group(m_texts.size());
  for (std::size_t i = 0; i < group.size(); ++i) group[i] = i;
  const auto root = [&](std::size_t i) {
    while (group[i] != i) i = group[i] = group[group[i]];
    return i;
  };
  const auto index = [&](const Text& t) { return static_cast<std::size_t>(&t - m_texts.data()); };
  ByY all;
  for (const Text& t : m_texts) all.emplace(t.y, &t);
  std::map<int, std::size_t> ties;  // a text of each tie
  for (const Text& t : m_texts) {
    OnLine(all, t, [&](const Text& other) {
      if (Meet(t, other)) group[root(index(t))] = root(index(other));
    });
    if (t.nTie == 0) continue;
    const auto [it, bNew] = ties.emplace(t.nTie, index(t));
    if (!bNew) group[root(index(t))] = root(it->second);
  }
  std::map<std::size_t, Columns> groups;  // the groups that reach beyond the sheet, by root
  for (const Text& t : m_texts)
    if (beyond(t)) groups[root(index(t))];
  for (Text& t : m_texts) {
    const auto it = groups.find(root(index(t)));
    if (it != groups.end()) it->second[t.xPage].push_back(&t);
  }
  for (const auto& [nRoot, texts] : groups)
    if (!PullOntoSheet(texts, nSheet)) Condense(texts, nSheet);
}

void PageTextColumns::DrawAlone(CDC* pDC, int nLeftMargin, CFont* pFont, int x, int y,
                                const CString& str) {
  PageTextColumns text(pDC, nLeftMargin);
  text.Add(pFont, x, y, str);
  text.Place();
  text.Draw();
}

void PageTextColumns::Draw(int nFirst, int nEnd) const {
  if (nEnd < 0) nEnd = Size();
  for (int i = nFirst; i < nEnd; ++i) {
    const Text& t = m_texts[static_cast<std::size_t>(i)];
    CFont* pFont = t.pNarrow ? t.pNarrow : t.pFont;
    if (pFont && pFont->GetSafeHandle() != m_pDC->GetCurrentFontHandle())
      m_pDC->SelectObject(pFont);
    if (t.bUtf8)
      m_pDC->TextOutUtf8(t.x, t.y, t.str);
    else
      m_pDC->TextOut(t.x, t.y, t.str);
    if (m_pDC->IsPrinting())
      if (PrintedPageTexts* pPage = PrintedPageTexts::Current())
        pPage->AddText(t.x, t.x + t.nInk, t.y, t.nHeight, t.nKeep);
    // The context keeps the text's own font, not its narrowed one.
    if (t.pNarrow && t.pFont) m_pDC->SelectObject(t.pFont);
  }
}
