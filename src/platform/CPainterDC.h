// CDC on a QPainter: the context of the page view on screen, of the printer and print
// preview (QPrinter), of PDF output (QPdfWriter) and of images (QImage).
//
// Mapping, MM_LOMETRIC (the default):
//   device x = viewport x + (x - window x) * s_x,   s_x = zoom * LOGPIXELSX / 254
//   device y = viewport y - (y - window y) * s_y,   s_y = zoom * LOGPIXELSY / 254
// so logical (0, 0) is the device's top-left corner (plus the viewport origin) and a page,
// which lies at negative y, extends downwards. MM_TEXT maps one unit to one device pixel,
// y down, without zoom.
//
// Fonts: the face "arial" (and an empty face) resolves to Liberation Sans, which has the
// same metrics, so a text's cell height and width come out at the logical sizes asked for.
//
// The context saves the painter's state on construction and restores it on destruction;
// the painter must be active (begun on its device) for the context's whole life.
#pragma once

#include <memory>

#include "platform/CDC.h"

class QPainter;
class QString;

class CPainterDC : public CDC {
 public:
  // bPrinting: TRUE for a printer, print preview or PDF, FALSE for the screen or an image
  // shown as the screen. Device capabilities come from the painter's device (for a widget,
  // from the widget's whole screen); the scale from the device's logical resolution.
  CPainterDC(QPainter* pPainter, BOOL bPrinting);
  ~CPainterDC() override;

  // Extra factor on the 0.1 mm to pixel scale (default 1); values <= 0 or not finite are
  // ignored.
  void SetZoom(double dZoom);
  double GetZoom() const;
  // Replaces the resolution the mapping uses (pixels per inch, default the device's logical
  // resolution); values <= 0 are ignored. LOGPIXELSX/Y report the new values.
  void SetResolution(double dDpiX, double dDpiY);
  // Overrides one device capability as GetDeviceCaps reports it (HORZSIZE .. LOGPIXELSY);
  // the mapping is not affected (use SetResolution). Unknown indices are ignored.
  void SetDeviceCaps(int nIndex, int nValue);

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
  CSize GetTextExtentUtf8(const std::string& utf8) const override;
  BOOL IsPrinting() const override;
  int GetDeviceCaps(int nIndex) const override;

 private:
  // One line of text at (x, y), line breaks as spaces.
  BOOL DrawLine(int x, int y, QString text);
  // The extent of one line of text in the current font.
  CSize ExtentOf(const QString& text) const;

  struct Impl;
  std::unique_ptr<Impl> d;
};
