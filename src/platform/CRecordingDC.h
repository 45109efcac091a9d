// A CDC that draws nothing and records every call, for tests of pages, diagrams, the printed
// footer and the shape preview: texts with their reference point and the font, colour and
// background mode in force; lines, polylines, rectangles and fills with the pen and brush;
// selections; state changes.
//
// Text extents follow a fixed model, so page layouts are reproducible without fonts:
// cell height = lfHeight when > 0, round(1.15 * |lfHeight|) when < 0, kDefaultFontHeight
// when 0; every character is kCharWidthPerCell * cell wide (or lfWidth when lfWidth > 0); a
// UTF-8 text counts its characters. DrawText breaks lines at blanks by the same model, and a
// word wider than the box where the box ends.
//
// Defaults: the screen (IsPrinting FALSE), 1920 x 1080 pixels at 96 dpi (508 x 286 mm); as a
// printer, an A4 page at 600 dpi (4961 x 7016 pixels, 210 x 297 mm). Any capability can be
// set.
#pragma once

#include <string>
#include <vector>

#include "platform/CDC.h"

struct DcRecord {
  enum class Type {
    textOut,       // x, y, text, font, textColor, bkMode (and utf8, drawn by TextOutUtf8)
    drawText,      // rect, format, text, lines (the lines as broken), font, textColor, bkMode
    lineTo,        // from, x/y = to, pen
    polyline,      // points, pen
    rectangle,     // rect (corners as given), pen, brush
    fillRect,      // rect, brush
    select,        // kind, handle
    setBkMode,     // value
    setTextColor,  // value
    setBkColor,    // value
    setMapMode,    // value
  };
  Type type = Type::textOut;
  int x = 0;
  int y = 0;
  CPoint from;
  CRect rect;
  std::vector<CPoint> points;
  CString text;
  // A text drawn as UTF-8 (TextOutUtf8, a file name): as given; text holds its single-byte
  // form. Empty for every other text.
  std::string utf8;
  std::vector<CString> lines;
  unsigned format = 0;
  LOGFONT font;
  HGDIOBJ fontHandle = 0;
  LOGPEN pen;
  LOGBRUSH brush;
  COLORREF textColor = 0;
  int bkMode = 0;
  CGdiObject::Kind kind = CGdiObject::Kind::pen;
  HGDIOBJ handle = 0;
  long value = 0;

  bool IsText() const { return type == Type::textOut || type == Type::drawText; }
};

class CRecordingDC : public CDC {
 public:
  // Width of one character per unit of cell height in the extent model.
  static constexpr double kCharWidthPerCell = 0.5;

  explicit CRecordingDC(BOOL bPrinting = FALSE);

  // Switches between screen and printer; the device capabilities take that kind's defaults.
  void SetPrinting(BOOL bPrinting);
  // Overrides one capability (HORZSIZE .. LOGPIXELSY).
  void SetDeviceCaps(int nIndex, int nValue);

  // ---- what was recorded ---------------------------------------------------------------
  const std::vector<DcRecord>& Records() const { return m_records; }
  void Clear() { m_records.clear(); }
  // TextOut and DrawText records, in call order.
  std::vector<const DcRecord*> Texts() const;
  // The first text record whose text equals str; nullptr when there is none.
  const DcRecord* FindText(const CString& str) const;
  // Every text record whose text equals str.
  std::vector<const DcRecord*> FindTexts(const CString& str) const;
  // The first text record whose text contains part; nullptr when there is none.
  const DcRecord* FindTextContaining(const CString& part) const;
  // The TextOut records whose reference point has this y (one row of a page), by x.
  std::vector<const DcRecord*> TextsAt(int y) const;
  // Records of one type, in call order.
  std::vector<const DcRecord*> OfType(DcRecord::Type type) const;
  // Number of successful selections (of one kind).
  int SelectCount() const;
  int SelectCount(CGdiObject::Kind kind) const;

  // Remembers the pen, brush and font now selected as the entry state (done at
  // construction); EntryObjectsSelected tells whether exactly those are selected now.
  void MarkEntry();
  bool EntryObjectsSelected() const;

  // One line per record, for failure messages.
  std::string Dump() const;

  // ---- CDC -----------------------------------------------------------------------------
  int SetBkMode(int nBkMode) override;
  COLORREF SetBkColor(COLORREF crColor) override;
  COLORREF SetTextColor(COLORREF crColor) override;
  int SetMapMode(int nMapMode) override;
  BOOL LineTo(int x, int y) override;
  BOOL Polyline(const POINT* lpPoints, int nCount) override;
  using CDC::Polyline;
  BOOL Rectangle(int x1, int y1, int x2, int y2) override;
  void FillRect(const CRect& rect, const CBrush* pBrush) override;
  BOOL TextOut(int x, int y, const CString& str) override;
  BOOL TextOutUtf8(int x, int y, const std::string& utf8) override;
  int DrawText(const CString& str, CRect* lpRect, unsigned nFormat) override;
  using CDC::DrawText;
  CSize GetTextExtent(const CString& str) const override;
  BOOL IsPrinting() const override { return m_bPrinting; }
  int GetDeviceCaps(int nIndex) const override;

  // Cell height and character width of the current font in the extent model.
  int CellHeight() const;
  int CharWidth() const;

 protected:
  void OnSelect(CGdiObject::Kind kind, HGDIOBJ hNew) override;

 private:
  DcRecord& Add(DcRecord::Type type);
  DcRecord& AddText(DcRecord::Type type, const CString& str);
  // The lines DrawText lays out in a box of the given width.
  std::vector<CString> BreakLines(const CString& str, int width, unsigned nFormat) const;

  BOOL m_bPrinting = FALSE;
  int m_caps[6] = {};  // HORZSIZE, VERTSIZE, HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY
  std::vector<DcRecord> m_records;
  HGDIOBJ m_entryPen = 0;
  HGDIOBJ m_entryBrush = 0;
  HGDIOBJ m_entryFont = 0;
};
