// Plain value types of the drawing layer: points, sizes, rectangles, the logical-font record
// and the constants of pens, brushes, text formats and device capabilities.
//
// Coordinates are logical units of the device context they are used with; the pages draw in
// 0.1 mm with y growing upwards (CDC.h), so a rectangle's top usually has the larger y.
// No Qt here: plain C++ for every layer.
#pragma once

#include "platform/Types.h"

struct POINT {
  int x = 0;
  int y = 0;
};

struct CPoint : POINT {
  CPoint() = default;
  CPoint(int px, int py) : POINT{px, py} {}
  friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

struct SIZE {
  int cx = 0;
  int cy = 0;
};

struct CSize : SIZE {
  CSize() = default;
  CSize(int w, int h) : SIZE{w, h} {}
  friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A rectangle as its four edges. In the 0.1 mm mode (y up) top > bottom, so Height() is
// negative there; code that needs a size takes the absolute value.
struct CRect : RECT {
  CRect() = default;
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const CRect& a, const CRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};

// Logical-font record. Every field 0 / empty means "the default".
struct LOGFONT {
  // Height in logical units (0.1 mm on pages). > 0: cell height (ascent + descent);
  // < 0: character (em) height |lfHeight|; 0: the default height (kDefaultFontHeight).
  int lfHeight = 0;
  // Average character width in logical units; 0 keeps the face's natural proportions.
  int lfWidth = 0;
  // Angle of the text baseline in tenths of a degree, counter-clockwise; 0 = horizontal.
  int lfEscapement = 0;
  // Kept for completeness; the text is drawn at lfEscapement.
  int lfOrientation = 0;
  // 0 default (400), otherwise 1..1000: 400 normal, 700 bold. Values above 1000 count as 1000.
  int lfWeight = 0;
  unsigned char lfItalic = 0;
  unsigned char lfUnderline = 0;
  unsigned char lfStrikeOut = 0;
  unsigned char lfCharSet = 0;  // 0 = ANSI (cp1252); the only set the pages use
  unsigned char lfOutPrecision = 0;
  unsigned char lfClipPrecision = 0;
  unsigned char lfQuality = 0;
  unsigned char lfPitchAndFamily = 0;
  // Face name, cp1252. "arial" (any case) and "" resolve to a metric-compatible sans face.
  CString lfFaceName;
};

// Height used for a font whose lfHeight is 0: a 4 mm cell (about 11 pt), in 0.1 mm.
inline constexpr int kDefaultFontHeight = 40;

// The average character width of the standard-weight "arial" face for a cell height, in the
// height's units (that face's cell is 2288 and its average width 904 of its 2048 em units).
inline int ArialAverageCharWidth(int nCellHeight) {
  return static_cast<int>((static_cast<long long>(nCellHeight) * 904 + 1144) / 2288);
}

// Font weights.
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// Pen styles (CPen::CreatePen). Dash styles keep their pattern at any width.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;  // draws nothing

// Stock objects (CDC::SelectStockObject).
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;  // "arial" at the default height, weight 400

// Background modes (CDC::SetBkMode).
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Mapping modes (CDC::SetMapMode).
inline constexpr int MM_TEXT = 1;      // device pixels, y down
inline constexpr int MM_LOMETRIC = 2;  // 0.1 mm, y up

// Device capabilities (CDC::GetDeviceCaps).
inline constexpr int HORZSIZE = 4;     // width of the device (screen or printable page) in mm
inline constexpr int VERTSIZE = 6;     // height in mm
inline constexpr int HORZRES = 8;      // width in device pixels
inline constexpr int VERTRES = 10;     // height in device pixels
inline constexpr int LOGPIXELSX = 88;  // device pixels per inch, horizontally
inline constexpr int LOGPIXELSY = 90;  // device pixels per inch, vertically

// Text formats (CDC::DrawText). DT_LEFT and DT_TOP are 0 (the default).
inline constexpr unsigned DT_TOP = 0x0000;
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;    // with DT_SINGLELINE only
inline constexpr unsigned DT_BOTTOM = 0x0008;     // with DT_SINGLELINE only
inline constexpr unsigned DT_WORDBREAK = 0x0010;  // break at words, a wider word at the width
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_NOCLIP = 0x0100;  // without it the text is clipped to the rectangle
inline constexpr unsigned DT_CALCRECT =
    0x0400;  // measure only: adjusts the rectangle, draws nothing
inline constexpr unsigned DT_NOPREFIX = 0x0800;  // accepted; '&' is never treated as a prefix
