// The device context every page, diagram, printed footer and the magnetisation-shape preview
// draws through: one interface for screen, printer, print preview, PDF, image and tests.
//
// Implementations: CPainterDC (on QPainter: widget, QImage, QPdfWriter, QPrinter) and
// CRecordingDC (records every call for tests). Plain C++, no Qt.
//
// Coordinates are int logical units. In MM_LOMETRIC (the mode of every page) one unit is
// 0.1 mm and y grows upwards: the page's top edge has y = 0 and rows lie at negative y. Texts
// are cp1252 strings (degree sign 0xB0).
//
// Drawing objects are small value objects whose lifetime the caller manages, made for one
// drawing call:
//
//   CFont font;  font.CreateFontIndirect(&lf);
//   CFont* pOld = pDC->SelectObject(&font);
//   pDC->TextOut(x, y, "Angle[\xB0]");
//   pDC->SelectObject(pOld);          // select back what the context held on entry
//
// The context copies what it needs when an object is selected, so deleting or destroying a
// selected object never leaves the context drawing with freed data. SelectObject returns a
// pointer owned by the context that stands for the previously selected object (same handle);
// it stays valid as long as the context lives.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/GdiTypes.h"
#include "platform/Types.h"

// Identity of a created drawing object; copies share it. 0 = no object.
using HGDIOBJ = std::uint64_t;

// Base of pens, brushes and fonts: a handle and a kind.
class CGdiObject {
 public:
  enum class Kind { pen, brush, font };

  explicit CGdiObject(Kind kind) : m_kind(kind) {}
  virtual ~CGdiObject() = default;
  CGdiObject(const CGdiObject&) = default;
  CGdiObject& operator=(const CGdiObject&) = default;

  Kind GetKind() const { return m_kind; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // Releases the object: it no longer has a handle and cannot be selected. Contexts that have
  // it selected keep drawing with their copy. FALSE when there was nothing to release.
  BOOL DeleteObject();

 protected:
  // A fresh, never reused handle.
  static HGDIOBJ NewHandle();
  HGDIOBJ m_hObject = 0;

 private:
  Kind m_kind;
};

// What a pen draws with. Width in logical units; 0 = one device pixel at any scale.
struct LOGPEN {
  int lopnStyle = PS_SOLID;  // PS_SOLID .. PS_NULL; other values draw solid
  int lopnWidth = 0;         // >= 0, negative counts as 0
  COLORREF lopnColor = RGB(0, 0, 0);
};

class CPen : public CGdiObject {
 public:
  CPen() : CGdiObject(Kind::pen) {}
  CPen(int nPenStyle, int nWidth, COLORREF crColor) : CPen() {
    CreatePen(nPenStyle, nWidth, crColor);
  }
  // Always succeeds (TRUE); replaces whatever the pen held before.
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  const LOGPEN& GetLogPen() const { return m_log; }

 private:
  friend class CDC;
  LOGPEN m_log;
};

// What a brush fills with: a solid colour, or nothing (hollow, the stock NULL_BRUSH).
struct LOGBRUSH {
  bool bHollow = false;
  COLORREF lbColor = RGB(255, 255, 255);
};

class CBrush : public CGdiObject {
 public:
  CBrush() : CGdiObject(Kind::brush) {}
  explicit CBrush(COLORREF crColor) : CBrush() { CreateSolidBrush(crColor); }
  // Always succeeds (TRUE); replaces whatever the brush held before.
  BOOL CreateSolidBrush(COLORREF crColor);
  const LOGBRUSH& GetLogBrush() const { return m_log; }

 private:
  friend class CDC;
  LOGBRUSH m_log;
};

class CFont : public CGdiObject {
 public:
  CFont() : CGdiObject(Kind::font) {}
  // Copies the record (see LOGFONT for the meaning of each field). FALSE, and no font, when
  // lpLogFont is null.
  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  const LOGFONT& GetLogFont() const { return m_log; }
  // Fills *pLogFont with the record; 0 when there is no font or pLogFont is null.
  int GetLogFont(LOGFONT* pLogFont) const;

 private:
  friend class CDC;
  LOGFONT m_log;
};

class CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // ---- object selection ----------------------------------------------------------------
  // Selects the object and returns the object that was selected before (a context-owned
  // stand-in with the previous handle), or nullptr when the argument is null or holds no
  // object (never created or deleted); the selection is then unchanged.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  // Dispatches on the object's kind (for pointers kept as CGdiObject*).
  CGdiObject* SelectObject(CGdiObject* pObject);
  // Selects a stock object (WHITE_BRUSH .. NULL_PEN, SYSTEM_FONT) and returns the previous
  // object of that kind; nullptr for an unknown index.
  CGdiObject* SelectStockObject(int nIndex);

  // What is selected now (copies taken at selection).
  const LOGPEN& GetCurrentPen() const { return m_pen; }
  const LOGBRUSH& GetCurrentBrush() const { return m_brush; }
  const LOGFONT& GetCurrentFont() const { return m_font; }
  HGDIOBJ GetCurrentPenHandle() const { return m_hPen; }
  HGDIOBJ GetCurrentBrushHandle() const { return m_hBrush; }
  HGDIOBJ GetCurrentFontHandle() const { return m_hFont; }

  // ---- state ---------------------------------------------------------------------------
  // Background of texts: OPAQUE (default) fills the text's cell with the background colour
  // first, TRANSPARENT leaves the page as it is. Returns the previous mode; 0 and no change
  // for any other value.
  virtual int SetBkMode(int nBkMode);
  int GetBkMode() const { return m_nBkMode; }
  // Background colour for OPAQUE texts (default white); returns the previous one.
  virtual COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const { return m_crBk; }
  // Text colour (default black); returns the previous one.
  virtual COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const { return m_crText; }

  // MM_LOMETRIC (default: 0.1 mm, y up) or MM_TEXT (device pixels, y down). Returns the
  // previous mode; 0 and no change for any other value.
  virtual int SetMapMode(int nMapMode);
  int GetMapMode() const { return m_nMapMode; }
  // Logical point that maps to the viewport origin (default 0,0): scrolling. Returns the
  // previous one.
  virtual CPoint SetWindowOrg(int x, int y);
  CPoint GetWindowOrg() const { return m_windowOrg; }
  // Device pixel onto which the window origin maps (default 0,0, the device's top-left).
  virtual CPoint SetViewportOrg(int x, int y);
  CPoint GetViewportOrg() const { return m_viewportOrg; }

  // ---- drawing -------------------------------------------------------------------------
  // Sets the current position; returns the previous one. Draws nothing.
  virtual CPoint MoveTo(int x, int y);
  CPoint GetCurrentPosition() const { return m_pos; }
  // Line with the current pen from the current position to (x, y), which becomes the current
  // position. TRUE on success.
  virtual BOOL LineTo(int x, int y) = 0;
  // Connected lines through the points with the current pen; the current position is not
  // used or changed. Fewer than two points (or a null pointer) draw nothing and give FALSE.
  virtual BOOL Polyline(const POINT* lpPoints, int nCount) = 0;
  BOOL Polyline(const std::vector<CPoint>& points);
  // Rectangle between the two corners (any order), outlined with the current pen and filled
  // with the current brush.
  virtual BOOL Rectangle(int x1, int y1, int x2, int y2) = 0;
  // Fills the rectangle with the brush (no outline); a null or hollow brush fills nothing.
  virtual void FillRect(const CRect& rect, const CBrush* pBrush) = 0;

  // Text with the current font and text colour; (x, y) is the top-left corner of the text's
  // cell. One line: line breaks are drawn as spaces. TRUE on success.
  virtual BOOL TextOut(int x, int y, const CString& str) = 0;
  // The same for a UTF-8 text (a file name): drawn as such where the device can, else in the
  // single-byte code page ('?' for what it lacks).
  virtual BOOL TextOutUtf8(int x, int y, const std::string& utf8);
  // Text laid out in the rectangle by nFormat (DT_* flags): DT_WORDBREAK breaks lines between
  // words to fit the width, and a word wider than the width where the width ends, as a
  // multi-line edit control shows it (the painter breaks after a hyphen or slash too), DT_LEFT /
  // DT_CENTER / DT_RIGHT align each line, DT_SINGLELINE keeps one line (then DT_TOP /
  // DT_VCENTER / DT_BOTTOM place it), "\n" starts a new line otherwise. The text is clipped
  // to the rectangle unless DT_NOCLIP. DT_CALCRECT draws nothing and moves the rectangle's
  // right and bottom edges to fit the text. '&' is drawn as it is. Returns the height of
  // the laid-out text in logical units (positive), 0 for a null rectangle.
  virtual int DrawText(const CString& str, CRect* lpRect, unsigned nFormat) = 0;
  int DrawText(const CString& str, CRect& rect, unsigned nFormat) {
    return DrawText(str, &rect, nFormat);
  }
  // DrawText of a text of several lines in a box it may not fit: only the lines that fit the
  // rectangle whole are drawn, so that none is cut through at its foot. Where the text goes on
  // past them, it ends with "..." after it, the sign that there is more: after the last word
  // that fits with it, or the last part of a word up to a hyphen or slash (where lines break
  // too); where the word that follows is wider than the rectangle (a long checksum, broken
  // across lines anyway), after as much of that word as the lines hold, while a word that fits
  // across the rectangle is never cut, though it be wider with "..." after it. A
  // text that fits (the blanks and line breaks at its end aside) is drawn as DrawText draws
  // it, and nothing where not even "..." fits. Measured by DrawText with DT_CALCRECT on this
  // device. Returns the height of what is drawn.
  int DrawTextWholeLines(const CString& str, const CRect& rect, unsigned nFormat);
  // Width and cell height of one line of text in the current font, logical units (>= 0).
  virtual CSize GetTextExtent(const CString& str) const = 0;
  // The same for a UTF-8 text (a file name), measured as TextOutUtf8 draws it.
  virtual CSize GetTextExtentUtf8(const std::string& utf8) const;

  // ---- device --------------------------------------------------------------------------
  // TRUE for a printer or print-preview context (and PDF output), FALSE for the screen.
  virtual BOOL IsPrinting() const = 0;
  // HORZSIZE, VERTSIZE (mm), HORZRES, VERTRES (pixels), LOGPIXELSX, LOGPIXELSY (pixels per
  // inch). For a screen context the sizes are those of the whole screen, for a printer those
  // of the printable page. 0 for any other index.
  virtual int GetDeviceCaps(int nIndex) const = 0;

 protected:
  // Called after every successful selection (kind and new handle); the default does nothing.
  virtual void OnSelect(CGdiObject::Kind kind, HGDIOBJ hNew);

 private:
  // Makes *pNew the current object of its kind; returns the stand-in of the previous one
  // (nullptr when there was none).
  template <class T, class Log>
  T* Swap(T* pNew, Log& current, HGDIOBJ& hCurrent,
          std::map<HGDIOBJ, std::unique_ptr<T>>& standins);

  // Current selection: copies of the selected objects and their handles.
  LOGPEN m_pen;
  LOGBRUSH m_brush;
  LOGFONT m_font;
  HGDIOBJ m_hPen = 0;
  HGDIOBJ m_hBrush = 0;
  HGDIOBJ m_hFont = 0;
  // Stand-ins returned by SelectObject, one per handle, alive as long as the context.
  std::map<HGDIOBJ, std::unique_ptr<CPen>> m_pens;
  std::map<HGDIOBJ, std::unique_ptr<CBrush>> m_brushes;
  std::map<HGDIOBJ, std::unique_ptr<CFont>> m_fonts;

  int m_nBkMode = OPAQUE;
  COLORREF m_crBk = RGB(255, 255, 255);
  COLORREF m_crText = RGB(0, 0, 0);
  int m_nMapMode = MM_LOMETRIC;
  CPoint m_windowOrg;
  CPoint m_viewportOrg;
  CPoint m_pos;
};
