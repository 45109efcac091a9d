#include "platform/CDC.h"

#include <atomic>
#include <cstdlib>
#include <vector>

#include "platform/Cp1252.h"

namespace {

// Stock objects have the fixed handles 1 + index; created objects count on from 1000.
constexpr HGDIOBJ kStockBase = 1;
std::atomic<HGDIOBJ> g_nextHandle{1000};

HGDIOBJ StockHandle(int nIndex) { return kStockBase + static_cast<HGDIOBJ>(nIndex); }

LOGFONT SystemFont() {
  LOGFONT lf;
  lf.lfHeight = kDefaultFontHeight;
  lf.lfWeight = FW_NORMAL;
  lf.lfFaceName = "arial";
  return lf;
}

}  // namespace

// ---- objects ------------------------------------------------------------------------------

HGDIOBJ CGdiObject::NewHandle() { return g_nextHandle.fetch_add(1); }

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == 0) return FALSE;
  m_hObject = 0;
  return TRUE;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  m_log.lopnStyle = (nPenStyle >= PS_SOLID && nPenStyle <= PS_NULL) ? nPenStyle : PS_SOLID;
  m_log.lopnWidth = nWidth < 0 ? 0 : nWidth;
  m_log.lopnColor = crColor;
  m_hObject = NewHandle();
  return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
  m_log.bHollow = false;
  m_log.lbColor = crColor;
  m_hObject = NewHandle();
  return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  if (lpLogFont == nullptr) {
    m_hObject = 0;
    return FALSE;
  }
  m_log = *lpLogFont;
  m_hObject = NewHandle();
  return TRUE;
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
  if (pLogFont == nullptr || m_hObject == 0) return 0;
  *pLogFont = m_log;
  return static_cast<int>(sizeof(LOGFONT));
}

// ---- context ------------------------------------------------------------------------------

CDC::CDC() {
  SelectStockObject(BLACK_PEN);
  SelectStockObject(WHITE_BRUSH);
  SelectStockObject(SYSTEM_FONT);
}

CDC::~CDC() = default;

template <class T, class Log>
T* CDC::Swap(T* pNew, Log& current, HGDIOBJ& hCurrent,
             std::map<HGDIOBJ, std::unique_ptr<T>>& standins) {
  T* pOld = nullptr;
  if (hCurrent != 0) {
    auto& slot = standins[hCurrent];
    if (!slot) {
      slot = std::make_unique<T>();
      slot->m_log = current;
      slot->m_hObject = hCurrent;
    }
    pOld = slot.get();
  }
  current = pNew->m_log;
  hCurrent = pNew->m_hObject;
  return pOld;
}

CPen* CDC::SelectObject(CPen* pPen) {
  if (pPen == nullptr || pPen->m_hObject == 0) return nullptr;
  CPen* pOld = Swap(pPen, m_pen, m_hPen, m_pens);
  OnSelect(CGdiObject::Kind::pen, m_hPen);
  return pOld;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  if (pBrush == nullptr || pBrush->m_hObject == 0) return nullptr;
  CBrush* pOld = Swap(pBrush, m_brush, m_hBrush, m_brushes);
  OnSelect(CGdiObject::Kind::brush, m_hBrush);
  return pOld;
}

CFont* CDC::SelectObject(CFont* pFont) {
  if (pFont == nullptr || pFont->m_hObject == 0) return nullptr;
  CFont* pOld = Swap(pFont, m_font, m_hFont, m_fonts);
  OnSelect(CGdiObject::Kind::font, m_hFont);
  return pOld;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  if (pObject == nullptr) return nullptr;
  switch (pObject->GetKind()) {
    case CGdiObject::Kind::pen: return SelectObject(static_cast<CPen*>(pObject));
    case CGdiObject::Kind::brush: return SelectObject(static_cast<CBrush*>(pObject));
    case CGdiObject::Kind::font: return SelectObject(static_cast<CFont*>(pObject));
  }
  return nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
  switch (nIndex) {
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN: {
      CPen pen(nIndex == NULL_PEN ? PS_NULL : PS_SOLID, 0,
               nIndex == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0));
      pen.m_hObject = StockHandle(nIndex);
      return SelectObject(&pen);
    }
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH: {
      static constexpr COLORREF kColours[] = {RGB(255, 255, 255), RGB(192, 192, 192),
                                              RGB(128, 128, 128), RGB(64, 64, 64),
                                              RGB(0, 0, 0),       RGB(255, 255, 255)};
      CBrush brush(kColours[nIndex]);
      brush.m_log.bHollow = nIndex == NULL_BRUSH;
      brush.m_hObject = StockHandle(nIndex);
      return SelectObject(&brush);
    }
    case SYSTEM_FONT: {
      CFont font;
      const LOGFONT lf = SystemFont();
      font.CreateFontIndirect(&lf);
      font.m_hObject = StockHandle(SYSTEM_FONT);
      return SelectObject(&font);
    }
    default: return nullptr;
  }
}

void CDC::OnSelect(CGdiObject::Kind, HGDIOBJ) {}

BOOL CDC::Polyline(const std::vector<CPoint>& points) {
  return Polyline(points.data(), static_cast<int>(points.size()));
}

// ---- state --------------------------------------------------------------------------------

int CDC::SetBkMode(int nBkMode) {
  if (nBkMode != TRANSPARENT && nBkMode != OPAQUE) return 0;
  const int old = m_nBkMode;
  m_nBkMode = nBkMode;
  return old;
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
  const COLORREF old = m_crBk;
  m_crBk = crColor;
  return old;
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
  const COLORREF old = m_crText;
  m_crText = crColor;
  return old;
}

int CDC::SetMapMode(int nMapMode) {
  if (nMapMode != MM_TEXT && nMapMode != MM_LOMETRIC) return 0;
  const int old = m_nMapMode;
  m_nMapMode = nMapMode;
  return old;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  const CPoint old = m_windowOrg;
  m_windowOrg = CPoint(x, y);
  return old;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  const CPoint old = m_viewportOrg;
  m_viewportOrg = CPoint(x, y);
  return old;
}

CPoint CDC::MoveTo(int x, int y) {
  const CPoint old = m_pos;
  m_pos = CPoint(x, y);
  return old;
}

BOOL CDC::TextOutUtf8(int x, int y, const std::string& utf8) {
  return TextOut(x, y, Utf8ToCp1252(utf8));
}

CSize CDC::GetTextExtentUtf8(const std::string& utf8) const {
  return GetTextExtent(Utf8ToCp1252(utf8));
}

// ---- text in a box --------------------------------------------------------------------------

int CDC::DrawTextWholeLines(const CString& str, const CRect& rect, unsigned nFormat) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  const int nRoom = std::abs(rect.Height());
  const auto height = [&](const CString& text) {
    CRect calc = rect;
    return DrawText(text, &calc, nFormat | DT_CALCRECT);
  };
  std::size_t nEnd = str.size();
  while (nEnd > 0 && isBlank(str[nEnd - 1])) --nEnd;
  CRect box = rect;
  // Only about as much of the text as the box holds is ever laid out: the painter's layout of a
  // word wider than the box takes time that grows with the square of its length (each of its
  // lines looks for a place to break up to the word's end), and a document may hold a run of a
  // million letters without a blank. A text longer than kFirstPart is measured in parts from its
  // start, each twice the one before, up to the first that runs past the box, nOver: a text that
  // stops later never takes fewer lines, so every longer part runs past the box too.
  constexpr std::size_t kFirstPart = 4096;
  std::size_t nOver = nEnd;
  for (std::size_t n = std::min(nEnd, kFirstPart);; n = std::min(nEnd, 2 * n)) {
    if (height(str.substr(0, n)) > nRoom) {
      nOver = n;
      break;
    }
    if (n == nEnd) return DrawText(str, &box, nFormat);
  }
  // The first of nFirst..nLast at which `holds`, true before it and false from it on, fails
  // (nLast where it holds throughout), found by halving.
  const auto firstFailing = [](std::size_t nFirst, std::size_t nLast, const auto& holds) {
    while (nFirst < nLast) {
      const std::size_t k = nFirst + (nLast - nFirst) / 2;
      if (holds(k))
        nFirst = k + 1;
      else
        nLast = k;
    }
    return nFirst;
  };
  // The places before which the text may stop: the ends of its words, and within a word after
  // a hyphen or slash, where a line may break too (but not before a digit, as in 2026-12 or
  // 1/2). A text that stops later never takes fewer lines, so the last place that fits is found
  // by halving.
  const auto isJoin = [](char c) { return c == '-' || c == '/'; };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::vector<std::size_t> ends = {0};
  for (std::size_t i = 1; i < nEnd; ++i)
    if (isBlank(str[i]) ? !isBlank(str[i - 1])
                        : i > 1 && isJoin(str[i - 1]) && !isBlank(str[i - 2]) && !isDigit(str[i]))
      ends.push_back(i);
  const auto fits = [&](std::size_t nCut) {
    return nCut < nOver && height(str.substr(0, nCut) + "...") <= nRoom;
  };
  const std::size_t nFit =
      firstFailing(0, ends.size(), [&](std::size_t k) { return fits(ends[k]); });
  if (nFit == 0) return 0;
  std::size_t nCut = ends[nFit - 1];
  // The word or part that does not fit after it: where it is wider than the box (a long
  // checksum), the lines break it anywhere, and the text stops after as much of it as they hold
  // rather than leave its lines empty. A word that fits across the box keeps to the next line
  // whole, as the lines keep it, with the "..." after the text before it, even where the word
  // with "..." after it is wider than the box. Whether it is wider is measured in parts from its
  // start as above: where a part takes more than a line, the word does.
  std::size_t nNext = nCut;
  while (nNext < nEnd && isBlank(str[nNext])) ++nNext;
  const std::size_t nNextEnd = nFit < ends.size() ? ends[nFit] : nEnd;
  const auto widerThanTheBox = [&] {
    const int nLine = height("...");
    for (std::size_t n = std::min(nNextEnd - nNext, kFirstPart);; n *= 2) {
      if (n >= nNextEnd - nNext) return height(str.substr(nNext, nNextEnd - nNext)) > nLine;
      if (height(str.substr(nNext, n)) > nLine) return true;
    }
  };
  if (nNext < nNextEnd && widerThanTheBox()) {
    const std::size_t nPart = firstFailing(nNext + 1, nNextEnd, fits) - 1;
    if (nPart > nNext) nCut = nPart;
  }
  return DrawText(str.substr(0, nCut) + "...", &box, nFormat);
}
