/*
 * Turns drawing calls into a list of records that tests can query. Each recorded call passes
 * through Add, which appends a DcRecord holding the current pen, brush, font, text colour and
 * background mode; the caller then fills in what its own type needs. Text is measured by
 * arithmetic on the selected font, and GetTextExtent, BreakLines and DrawText share that measure,
 * so extents and line breaks agree. The query methods return pointers into the record list, which
 * hold only until the next recorded call or Clear.
 */
#include "platform/CRecordingDC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/Cp1252.h"

namespace {

// Gives the index into m_caps, or -1 for an unknown capability. The order must match the default
// tables in SetPrinting.
int CapSlot(int nIndex) {
  switch (nIndex) {
    case HORZSIZE: return 0;
    case VERTSIZE: return 1;
    case HORZRES: return 2;
    case VERTRES: return 3;
    case LOGPIXELSX: return 4;
    case LOGPIXELSY: return 5;
    default: return -1;
  }
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new record type lacking a name here.
const char* TypeName(DcRecord::Type t) {
  switch (t) {
    case DcRecord::Type::textOut: return "TextOut";
    case DcRecord::Type::drawText: return "DrawText";
    case DcRecord::Type::lineTo: return "LineTo";
    case DcRecord::Type::polyline: return "Polyline";
    case DcRecord::Type::rectangle: return "Rectangle";
    case DcRecord::Type::fillRect: return "FillRect";
    case DcRecord::Type::select: return "Select";
    case DcRecord::Type::setBkMode: return "SetBkMode";
    case DcRecord::Type::setTextColor: return "SetTextColor";
    case DcRecord::Type::setBkColor: return "SetBkColor";
    case DcRecord::Type::setMapMode: return "SetMapMode";
  }
  return "?";
}

}  // namespace

CRecordingDC::CRecordingDC(BOOL bPrinting) {
  SetPrinting(bPrinting);
  MarkEntry();
}

// Replaces all six capabilities, so values set earlier with SetDeviceCaps are lost; switch first,
// then override.
void CRecordingDC::SetPrinting(BOOL bPrinting) {
  m_bPrinting = bPrinting;
  static constexpr int kScreen[6] = {508, 286, 1920, 1080, 96, 96};
  static constexpr int kA4[6] = {210, 297, 4961, 7016, 600, 600};
  std::copy(std::begin(bPrinting ? kA4 : kScreen), std::end(bPrinting ? kA4 : kScreen), m_caps);
}

void CRecordingDC::SetDeviceCaps(int nIndex, int nValue) {
  const int slot = CapSlot(nIndex);
  if (slot >= 0) m_caps[slot] = nValue;
}

int CRecordingDC::GetDeviceCaps(int nIndex) const {
  const int slot = CapSlot(nIndex);
  return slot < 0 ? 0 : m_caps[slot];
}

// ---- recording ----------------------------------------------------------------------------

DcRecord& CRecordingDC::Add(DcRecord::Type type) {
  // The reference stays valid only until the next record is added, as the vector may then move its
  // elements. Callers finish filling one record before causing another.
  DcRecord& r = m_records.emplace_back();
  r.type = type;
  r.pen = GetCurrentPen();
  r.brush = GetCurrentBrush();
  r.font = GetCurrentFont();
  r.fontHandle = GetCurrentFontHandle();
  r.textColor = GetTextColor();
  r.bkMode = GetBkMode();
  return r;
}

DcRecord& CRecordingDC::AddText(DcRecord::Type type, const CString& str) {
  DcRecord& r = Add(type);
  r.text = str;
  return r;
}

void CRecordingDC::OnSelect(CGdiObject::Kind kind, HGDIOBJ hNew) {
  DcRecord& r = Add(DcRecord::Type::select);
  r.kind = kind;
  r.handle = hNew;
}

// The base class changes the state before the record is added, so the record's bkMode already
// shows the new mode. The other setters keep the same order.
int CRecordingDC::SetBkMode(int nBkMode) {
  const int old = CDC::SetBkMode(nBkMode);
  Add(DcRecord::Type::setBkMode).value = nBkMode;
  return old;
}

COLORREF CRecordingDC::SetBkColor(COLORREF crColor) {
  const COLORREF old = CDC::SetBkColor(crColor);
  // The snapshot in Add has no background colour, so value is the only place where it is kept.
  Add(DcRecord::Type::setBkColor).value = static_cast<long>(crColor);
  return old;
}

COLORREF CRecordingDC::SetTextColor(COLORREF crColor) {
  const COLORREF old = CDC::SetTextColor(crColor);
  Add(DcRecord::Type::setTextColor).value = static_cast<long>(crColor);
  return old;
}

int CRecordingDC::SetMapMode(int nMapMode) {
  const int old = CDC::SetMapMode(nMapMode);
  Add(DcRecord::Type::setMapMode).value = nMapMode;
  return old;
}

BOOL CRecordingDC::LineTo(int x, int y) {
  DcRecord& r = Add(DcRecord::Type::lineTo);
  // The start point has to be read before MoveTo replaces the current position with the end of
  // this line.
  r.from = GetCurrentPosition();
  r.x = x;
  r.y = y;
  MoveTo(x, y);
  return TRUE;
}

BOOL CRecordingDC::Polyline(const POINT* lpPoints, int nCount) {
  // Fewer than two points make no line: the call fails and leaves no record. The current position
  // is neither used nor moved.
  if (lpPoints == nullptr || nCount < 2) return FALSE;
  DcRecord& r = Add(DcRecord::Type::polyline);
  for (int i = 0; i < nCount; ++i) r.points.emplace_back(lpPoints[i].x, lpPoints[i].y);
  return TRUE;
}

BOOL CRecordingDC::Rectangle(int x1, int y1, int x2, int y2) {
  Add(DcRecord::Type::rectangle).rect = CRect(x1, y1, x2, y2);
  return TRUE;
}

void CRecordingDC::FillRect(const CRect& rect, const CBrush* pBrush) {
  if (pBrush == nullptr || pBrush->GetSafeHandle() == 0) return;
  DcRecord& r = Add(DcRecord::Type::fillRect);
  r.rect = rect;
  // Add stored the selected brush; the fill uses the one passed in, so that replaces it.
  r.brush = pBrush->GetLogBrush();
}

BOOL CRecordingDC::TextOut(int x, int y, const CString& str) {
  DcRecord& r = AddText(DcRecord::Type::textOut, str);
  r.x = x;
  r.y = y;
  return TRUE;
}

BOOL CRecordingDC::TextOutUtf8(int x, int y, const std::string& utf8) {
  // The single-byte form goes into text, so FindText and the other text queries work on these
  // records too.
  DcRecord& r = AddText(DcRecord::Type::textOut, Utf8ToCp1252(utf8));
  r.utf8 = utf8;
  r.x = x;
  r.y = y;
  return TRUE;
}

// ---- text model ---------------------------------------------------------------------------

int CRecordingDC::CellHeight() const {
  // Example: lfHeight -40 gives round(1.15 * 40) = 46, while +40 gives 40.
  const int h = GetCurrentFont().lfHeight;
  if (h > 0) return h;
  if (h < 0) return static_cast<int>(std::lround(1.15 * -static_cast<double>(h)));
  return kDefaultFontHeight;
}

int CRecordingDC::CharWidth() const {
  const int w = GetCurrentFont().lfWidth;
  if (w > 0) return w;
  // Example: a cell height of 46 gives 23. The result must stay positive because BreakLines
  // divides by it.
  return std::max(1, static_cast<int>(std::lround(kCharWidthPerCell * CellHeight())));
}

CSize CRecordingDC::GetTextExtent(const CString& str) const {
  return CSize(static_cast<int>(str.size()) * CharWidth(), CellHeight());
}

// Splits a text into the lines DrawText counts and records. DT_SINGLELINE wins over DT_WORDBREAK,
// and without either the text breaks only at its own line ends. The result has at least one line,
// so even an empty text is one cell high.
std::vector<CString> CRecordingDC::BreakLines(const CString& str, int width,
                                              unsigned nFormat) const {
  std::vector<CString> paragraphs;
  if (nFormat & DT_SINGLELINE) {
    CString one = str;
    std::replace(one.begin(), one.end(), '\r', ' ');
    std::replace(one.begin(), one.end(), '\n', ' ');
    return {one};
  }
  // Paragraphs at CR LF, CR or LF.
  CString cur;
  for (std::size_t i = 0; i < str.size(); ++i) {
    const char c = str[i];
    if (c == '\r' || c == '\n') {
      paragraphs.push_back(cur);
      cur.clear();
      // CR LF counts as one break; without the skip it would add an empty paragraph.
      if (c == '\r' && i + 1 < str.size() && str[i + 1] == '\n') ++i;
    } else {
      cur.push_back(c);
    }
  }
  // Also runs after a final line break, so "a\n" gives two paragraphs, the second empty.
  paragraphs.push_back(cur);
  if (!(nFormat & DT_WORDBREAK)) return paragraphs;

  // Whole characters per line: width 200 at 23 per character gives 8. The minimum of 1 keeps the
  // loop that cuts long words advancing when the box is narrower than one character.
  const std::size_t perLine = static_cast<std::size_t>(std::max(1, width / CharWidth()));
  std::vector<CString> lines;
  for (const CString& para : paragraphs) {
    std::istringstream words(para);
    CString word;
    CString line;
    // Tells whether the paragraph has had a word yet. A paragraph of blanks has none and still
    // yields one empty line.
    bool any = false;
    // Extraction skips runs of white space, so leading and repeated blanks vanish from wrapped
    // lines.
    while (words >> word) {
      // The 1 is the joining blank. With perLine 10, "hello" takes "word" (5 + 1 + 4 = 10) but not
      // "world" (11).
      if (any && line.size() + 1 + word.size() <= perLine) {
        line += ' ' + word;
        continue;
      }
      if (any) lines.push_back(line);
      any = true;
      // A word wider than the box starts a line and is broken where the box ends.
      std::size_t nFrom = 0;
      // With perLine 5, a word of 12 characters gives two full lines and leaves 2 characters,
      // which later words may join. A word of exactly 10 gives one full line and keeps 5, so the
      // remainder is never empty.
      for (; word.size() - nFrom > perLine; nFrom += perLine)
        lines.push_back(word.substr(nFrom, perLine));
      line = word.substr(nFrom);
    }
    // clang-format off
    if (any) lines.push_back(line);
    else lines.emplace_back();
    // clang-format on
  }
  return lines;
}

int CRecordingDC::DrawText(const CString& str, CRect* lpRect, unsigned nFormat) {
  if (lpRect == nullptr) return 0;
  const std::vector<CString> lines = BreakLines(str, std::abs(lpRect->Width()), nFormat);
  const int height = static_cast<int>(lines.size()) * CellHeight();
  // Measuring only adjusts the rectangle and adds no record.
  if (nFormat & DT_CALCRECT) {
    std::size_t longest = 0;
    for (const CString& l : lines) longest = std::max(longest, l.size());
    const int width = static_cast<int>(longest) * CharWidth();
    // Wrapped lines fit the box unless it is narrower than one character, so with DT_WORDBREAK the
    // width otherwise stays as given.
    if (!(nFormat & DT_WORDBREAK) || width > std::abs(lpRect->Width()))
      lpRect->right = lpRect->left + width;
    // In MM_LOMETRIC y grows upwards, so the bottom lies below the top at a smaller value: three
    // lines of 46 from top -100 end at -238. The returned height stays positive.
    lpRect->bottom = lpRect->top + (GetMapMode() == MM_LOMETRIC ? -height : height);
    return height;
  }
  DcRecord& r = AddText(DcRecord::Type::drawText, str);
  r.rect = *lpRect;
  r.x = lpRect->left;
  r.y = lpRect->top;
  r.format = nFormat;
  r.lines = lines;
  return height;
}

// ---- queries ------------------------------------------------------------------------------

std::vector<const DcRecord*> CRecordingDC::Texts() const {
  std::vector<const DcRecord*> out;
  for (const DcRecord& r : m_records) {
    if (r.IsText()) out.push_back(&r);
  }
  return out;
}

const DcRecord* CRecordingDC::FindText(const CString& str) const {
  for (const DcRecord& r : m_records) {
    if (r.IsText() && r.text == str) return &r;
  }
  return nullptr;
}

std::vector<const DcRecord*> CRecordingDC::FindTexts(const CString& str) const {
  std::vector<const DcRecord*> out;
  for (const DcRecord& r : m_records) {
    if (r.IsText() && r.text == str) out.push_back(&r);
  }
  return out;
}

const DcRecord* CRecordingDC::FindTextContaining(const CString& part) const {
  for (const DcRecord& r : m_records) {
    if (r.IsText() && r.text.find(part) != CString::npos) return &r;
  }
  return nullptr;
}

std::vector<const DcRecord*> CRecordingDC::TextsAt(int y) const {
  std::vector<const DcRecord*> out;
  for (const DcRecord& r : m_records) {
    // DrawText records are left out, and y must match exactly. The stable sort keeps call order
    // among texts with equal x.
    if (r.type == DcRecord::Type::textOut && r.y == y) out.push_back(&r);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const DcRecord* a, const DcRecord* b) { return a->x < b->x; });
  return out;
}

std::vector<const DcRecord*> CRecordingDC::OfType(DcRecord::Type type) const {
  std::vector<const DcRecord*> out;
  for (const DcRecord& r : m_records) {
    if (r.type == type) out.push_back(&r);
  }
  return out;
}

int CRecordingDC::SelectCount() const {
  return static_cast<int>(std::count_if(m_records.begin(), m_records.end(), [](const DcRecord& r) {
    return r.type == DcRecord::Type::select;
  }));
}

int CRecordingDC::SelectCount(CGdiObject::Kind kind) const {
  return static_cast<int>(std::count_if(
      m_records.begin(), m_records.end(),
      [kind](const DcRecord& r) { return r.type == DcRecord::Type::select && r.kind == kind; }));
}

void CRecordingDC::MarkEntry() {
  m_entryPen = GetCurrentPenHandle();
  m_entryBrush = GetCurrentBrushHandle();
  m_entryFont = GetCurrentFontHandle();
}

bool CRecordingDC::EntryObjectsSelected() const {
  // Compares handles, not attributes: a different pen with the same colour and width does not
  // count as restored.
  return GetCurrentPenHandle() == m_entryPen && GetCurrentBrushHandle() == m_entryBrush &&
         GetCurrentFontHandle() == m_entryFont;
}

std::string CRecordingDC::Dump() const {
  std::ostringstream out;
  for (const DcRecord& r : m_records) {
    out << TypeName(r.type);
    switch (r.type) {
      case DcRecord::Type::textOut:
        // Here w is the font's weight, not its width.
        out << " (" << r.x << ", " << r.y << ") \"" << r.text << "\" h=" << r.font.lfHeight
            << " w=" << r.font.lfWeight << (r.font.lfUnderline ? " underlined" : "");
        break;
      case DcRecord::Type::drawText:
        out << " [" << r.rect.left << ", " << r.rect.top << ", " << r.rect.right << ", "
            << r.rect.bottom << "] fmt=" << r.format << " \"" << r.text << "\"";
        break;
      case DcRecord::Type::lineTo:
        out << " (" << r.from.x << ", " << r.from.y << ") -> (" << r.x << ", " << r.y << ")";
        break;
      case DcRecord::Type::polyline: out << " " << r.points.size() << " points"; break;
      case DcRecord::Type::rectangle:
      case DcRecord::Type::fillRect:
        out << " [" << r.rect.left << ", " << r.rect.top << ", " << r.rect.right << ", "
            << r.rect.bottom << "]";
        break;
      case DcRecord::Type::select: out << " handle " << r.handle; break;
      // Reached by the four state setters, whose argument is in value.
      default: out << " " << r.value; break;
    }
    out << '\n';
  }
  return out.str();
}
