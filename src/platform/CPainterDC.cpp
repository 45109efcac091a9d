#include "platform/CPainterDC.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QScreen>
#include <QTextOption>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "platform/Cp1252.h"

namespace {

QColor ToQColor(COLORREF c) {
  return QColor(int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c)));
}

// The family a face name resolves to: "arial" is drawn with its metric-compatible twin.
QString FamilyOf(const CString& face) {
  QString name = Cp1252ToQString(face).trimmed();
  if (name.isEmpty() || name.compare(QStringLiteral("arial"), Qt::CaseInsensitive) == 0) {
    return QStringLiteral("Liberation Sans");
  }
  return name;
}

// Cell height (ascent + descent) per unit of em height of a family, measured once.
double CellPerEm(const QString& family) {
  static std::map<QString, double> cache;
  auto it = cache.find(family);
  if (it != cache.end()) return it->second;
  QFont f(family);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setPixelSize(1000);
  const QFontMetricsF fm(f);
  double ratio = (fm.ascent() + fm.descent()) / 1000.0;
  if (!(ratio > 0.5 && ratio < 3.0)) ratio = 1.15;
  cache.emplace(family, ratio);
  return ratio;
}

// The average character width per em of a font's face, as a logical font's width counts it:
// the mean advance of the lowercase letters and the space, weighted by their frequency in
// English text (the OS/2 table's classic definition: 904 of 2048 units for "arial", 983 for
// its bold face). Measured once per face, weight and slant.
double AverageWidthPerEm(const QFont& font) {
  static std::map<std::tuple<QString, int, bool>, double> cache;
  const auto key = std::make_tuple(font.family(), font.weight(), font.italic());
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                       56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
  QFont f(font);
  f.setStretch(QFont::Unstretched);
  f.setPixelSize(1000);
  const QFontMetricsF fm(f);
  double sum = 0.0;
  for (int i = 0; i < 27; ++i)
    sum += kWeights[i] * fm.horizontalAdvance(i < 26 ? QChar(u'a' + i) : QChar(u' '));
  double ratio = sum / 1000.0 / 1000.0;
  if (!(ratio > 0.05 && ratio < 5.0)) ratio = 0.5;
  cache.emplace(key, ratio);
  return ratio;
}

// Line breaks of a cp1252 text as Qt lays them out: CR LF and lone CR become LF.
QString NormalisedLines(const CString& str) {
  QString s = Cp1252ToQString(str);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar(u'\r'), QChar(u'\n'));
  return s;
}

// Logical to device coordinates of one drawing call.
struct Mapping {
  double sx, sy;  // device pixels per logical unit
  double ox, oy;  // device point of logical (0, 0)
  double ydir;    // -1 when y grows upwards (MM_LOMETRIC), +1 otherwise

  QPointF Map(double x, double y) const { return {ox + x * sx, oy + ydir * y * sy}; }
  QRectF Map(const CRect& r) const {
    return QRectF(Map(r.left, r.top), Map(r.right, r.bottom)).normalized();
  }
};

}  // namespace

struct CPainterDC::Impl {
  QPainter* painter = nullptr;
  BOOL printing = FALSE;
  double zoom = 1.0;
  double dpiX = 96.0;
  double dpiY = 96.0;
  std::map<int, int> caps;  // HORZSIZE .. LOGPIXELSY

  // The Qt font of the last font handle and scale used (a page writes thousands of texts in
  // a handful of fonts).
  HGDIOBJ cachedHandle = 0;
  double cachedSx = 0, cachedSy = 0;
  std::optional<QFont> cachedFont;
  QFont FontOf(const CDC& dc, double sx, double sy);

  double ScaleX(int mapMode) const { return mapMode == MM_LOMETRIC ? zoom * dpiX / 254.0 : 1.0; }
  double ScaleY(int mapMode) const { return mapMode == MM_LOMETRIC ? zoom * dpiY / 254.0 : 1.0; }

  // The mapping the context's current mode and origins give.
  Mapping MappingOf(const CDC& dc) const {
    const int mode = dc.GetMapMode();
    Mapping m{ScaleX(mode), ScaleY(mode), 0, 0, mode == MM_LOMETRIC ? -1.0 : 1.0};
    m.ox = dc.GetViewportOrg().x - dc.GetWindowOrg().x * m.sx;
    m.oy = dc.GetViewportOrg().y - m.ydir * dc.GetWindowOrg().y * m.sy;
    return m;
  }
};

CPainterDC::CPainterDC(QPainter* pPainter, BOOL bPrinting) : d(std::make_unique<Impl>()) {
  d->painter = pPainter;
  d->printing = bPrinting;
  if (pPainter == nullptr) return;
  pPainter->save();
  pPainter->setRenderHint(QPainter::Antialiasing, true);
  pPainter->setRenderHint(QPainter::TextAntialiasing, true);
  QPaintDevice* device = pPainter->device();
  if (device == nullptr) return;
  d->dpiX = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96.0;
  d->dpiY = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
  int widthPx = device->width();
  int heightPx = device->height();
  if (device->devType() == QInternal::Widget) {
    // A window's context reports the whole screen, as the page layout expects.
    const QWidget* widget = static_cast<const QWidget*>(device);
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      widthPx = screen->geometry().width();
      heightPx = screen->geometry().height();
    }
  }
  d->caps[HORZRES] = widthPx;
  d->caps[VERTRES] = heightPx;
  d->caps[LOGPIXELSX] = static_cast<int>(std::lround(d->dpiX));
  d->caps[LOGPIXELSY] = static_cast<int>(std::lround(d->dpiY));
  d->caps[HORZSIZE] = static_cast<int>(std::lround(widthPx * 25.4 / d->dpiX));
  d->caps[VERTSIZE] = static_cast<int>(std::lround(heightPx * 25.4 / d->dpiY));
}

CPainterDC::~CPainterDC() {
  if (d->painter != nullptr) d->painter->restore();
}

void CPainterDC::SetZoom(double dZoom) {
  if (dZoom > 0 && std::isfinite(dZoom)) d->zoom = dZoom;
}

double CPainterDC::GetZoom() const { return d->zoom; }

void CPainterDC::SetResolution(double dDpiX, double dDpiY) {
  if (dDpiX > 0 && std::isfinite(dDpiX)) {
    d->dpiX = dDpiX;
    d->caps[LOGPIXELSX] = static_cast<int>(std::lround(dDpiX));
  }
  if (dDpiY > 0 && std::isfinite(dDpiY)) {
    d->dpiY = dDpiY;
    d->caps[LOGPIXELSY] = static_cast<int>(std::lround(dDpiY));
  }
}

void CPainterDC::SetDeviceCaps(int nIndex, int nValue) {
  if (d->caps.count(nIndex) != 0) d->caps[nIndex] = nValue;
}

BOOL CPainterDC::IsPrinting() const { return d->printing; }

int CPainterDC::GetDeviceCaps(int nIndex) const {
  const auto it = d->caps.find(nIndex);
  return it == d->caps.end() ? 0 : it->second;
}

// ---- drawing objects ------------------------------------------------------------------------

namespace {

QPen MakePen(const LOGPEN& lp, double scale) {
  if (lp.lopnStyle == PS_NULL) return QPen(Qt::NoPen);
  QPen pen(ToQColor(lp.lopnColor));
  const double width = lp.lopnWidth * scale;
  pen.setWidthF(width < 1.0 ? 0.0 : width);  // 0: one device pixel
  switch (lp.lopnStyle) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  pen.setCapStyle(lp.lopnStyle == PS_SOLID ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QBrush MakeBrush(const LOGBRUSH& lb) {
  return lb.bHollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(lb.lbColor));
}

// The Qt font for a logical-font record at the given device scale (pixels per unit).
QFont MakeFont(const LOGFONT& lf, double sy, double sx, const QPaintDevice* device) {
  const QString family = FamilyOf(lf.lfFaceName);
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  double em;  // em height in device pixels
  if (lf.lfHeight < 0) {
    em = -static_cast<double>(lf.lfHeight) * sy;
  } else {
    const int cell = lf.lfHeight == 0 ? kDefaultFontHeight : lf.lfHeight;
    em = cell * sy / CellPerEm(family);
  }
  const double dpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
  font.setPointSizeF(std::max(em, 0.01) * 72.0 / dpi);
  const int weight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp(lf.lfWeight, 1, 1000);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  if (lf.lfWidth > 0) {
    // Drawn at that average character width: the face (in its weight) stretched from its own
    // average, which its table may state otherwise (the twin of "arial" averages more glyphs).
    const double natural = em * AverageWidthPerEm(font);
    if (natural > 0) {
      const int stretch = static_cast<int>(std::lround(100.0 * lf.lfWidth * sx / natural));
      font.setStretch(std::clamp(stretch, 1, 4000));
    }
  }
  return font;
}

}  // namespace

QFont CPainterDC::Impl::FontOf(const CDC& dc, double sx, double sy) {
  const HGDIOBJ h = dc.GetCurrentFontHandle();
  if (!cachedFont || h != cachedHandle || sx != cachedSx || sy != cachedSy) {
    cachedFont = MakeFont(dc.GetCurrentFont(), sy, sx, painter->device());
    cachedHandle = h;
    cachedSx = sx;
    cachedSy = sy;
  }
  return *cachedFont;
}

BOOL CPainterDC::LineTo(int x, int y) {
  const CPoint from = GetCurrentPosition();
  MoveTo(x, y);
  if (d->painter == nullptr) return FALSE;
  const Mapping m = d->MappingOf(*this);
  d->painter->setPen(MakePen(GetCurrentPen(), (m.sx + m.sy) / 2));
  d->painter->drawLine(m.Map(from.x, from.y), m.Map(x, y));
  return TRUE;
}

BOOL CPainterDC::Polyline(const POINT* lpPoints, int nCount) {
  if (d->painter == nullptr || lpPoints == nullptr || nCount < 2) return FALSE;
  const Mapping m = d->MappingOf(*this);
  QPolygonF poly;
  poly.reserve(nCount);
  for (int i = 0; i < nCount; ++i) poly.append(m.Map(lpPoints[i].x, lpPoints[i].y));
  d->painter->setPen(MakePen(GetCurrentPen(), (m.sx + m.sy) / 2));
  d->painter->drawPolyline(poly);
  return TRUE;
}

BOOL CPainterDC::Rectangle(int x1, int y1, int x2, int y2) {
  if (d->painter == nullptr) return FALSE;
  const Mapping m = d->MappingOf(*this);
  d->painter->setPen(MakePen(GetCurrentPen(), (m.sx + m.sy) / 2));
  d->painter->setBrush(MakeBrush(GetCurrentBrush()));
  d->painter->drawRect(m.Map(CRect(x1, y1, x2, y2)));
  return TRUE;
}

void CPainterDC::FillRect(const CRect& rect, const CBrush* pBrush) {
  if (d->painter == nullptr || pBrush == nullptr || pBrush->GetSafeHandle() == 0) return;
  if (pBrush->GetLogBrush().bHollow) return;
  const Mapping m = d->MappingOf(*this);
  d->painter->fillRect(m.Map(rect), MakeBrush(pBrush->GetLogBrush()));
}

BOOL CPainterDC::TextOut(int x, int y, const CString& str) {
  return DrawLine(x, y, Cp1252ToQString(str));
}

BOOL CPainterDC::TextOutUtf8(int x, int y, const std::string& utf8) {
  return DrawLine(x, y, QString::fromStdString(utf8));
}

BOOL CPainterDC::DrawLine(int x, int y, QString text) {
  if (d->painter == nullptr) return FALSE;
  const Mapping m = d->MappingOf(*this);
  QPainter& p = *d->painter;
  const QFont font = d->FontOf(*this, m.sx, m.sy);
  const QFontMetricsF fm(font, p.device());
  text.replace(QChar(u'\r'), QChar(u' ')).replace(QChar(u'\n'), QChar(u' '));
  p.save();
  p.translate(m.Map(x, y));
  const double angle = GetCurrentFont().lfEscapement / 10.0;
  if (angle != 0) p.rotate(-angle);  // counter-clockwise as seen
  if (GetBkMode() == OPAQUE) {
    p.fillRect(QRectF(0, 0, fm.horizontalAdvance(text), fm.ascent() + fm.descent()),
               ToQColor(GetBkColor()));
  }
  p.setFont(font);
  p.setPen(ToQColor(GetTextColor()));
  p.drawText(QPointF(0, fm.ascent()), text);
  p.restore();
  return TRUE;
}

int CPainterDC::DrawText(const CString& str, CRect* lpRect, unsigned nFormat) {
  if (d->painter == nullptr || lpRect == nullptr) return 0;
  const Mapping m = d->MappingOf(*this);
  QPainter& p = *d->painter;
  const QFont font = d->FontOf(*this, m.sx, m.sy);
  const QRectF box = m.Map(*lpRect);

  int flags = 0;
  // clang-format off
  if (nFormat & DT_CENTER) flags |= Qt::AlignHCenter;
  else if (nFormat & DT_RIGHT) flags |= Qt::AlignRight;
  else flags |= Qt::AlignLeft;
  // clang-format on
  QString text;
  if (nFormat & DT_SINGLELINE) {
    text = Cp1252ToQString(str);
    text.replace(QChar(u'\r'), QChar(u' ')).replace(QChar(u'\n'), QChar(u' '));
    flags |= Qt::TextSingleLine;
    // clang-format off
    if (nFormat & DT_VCENTER) flags |= Qt::AlignVCenter;
    else if (nFormat & DT_BOTTOM) flags |= Qt::AlignBottom;
    else flags |= Qt::AlignTop;
    // clang-format on
  } else {
    text = NormalisedLines(str);
    flags |= Qt::AlignTop;
  }
  // Lines broken between words, and a word wider than the box where the box ends, as a
  // multi-line edit control shows it: nothing of it is clipped away at the box's right edge.
  const bool bWrap = (nFormat & DT_WORDBREAK) && !(nFormat & DT_SINGLELINE);
  QTextOption wrapping{Qt::Alignment(flags)};
  wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

  p.save();
  p.setFont(font);
  const QRectF needed =
      bWrap ? p.boundingRect(box, text, wrapping) : p.boundingRect(box, flags, text);
  const int height = static_cast<int>(std::lround(needed.height() / m.sy));
  if (nFormat & DT_CALCRECT) {
    const int width = static_cast<int>(std::lround(needed.width() / m.sx));
    if (!(nFormat & DT_WORDBREAK) || width > std::abs(lpRect->Width()))
      lpRect->right = lpRect->left + width;
    lpRect->bottom = lpRect->top + (m.ydir < 0 ? -height : height);
    p.restore();
    return height;
  }
  if (!(nFormat & DT_NOCLIP)) p.setClipRect(box, Qt::IntersectClip);
  if (GetBkMode() == OPAQUE) p.fillRect(needed, ToQColor(GetBkColor()));
  p.setPen(ToQColor(GetTextColor()));
  if (bWrap)
    p.drawText(box, text, wrapping);
  else
    p.drawText(box, flags, text);
  p.restore();
  return height;
}

CSize CPainterDC::GetTextExtent(const CString& str) const { return ExtentOf(Cp1252ToQString(str)); }

CSize CPainterDC::GetTextExtentUtf8(const std::string& utf8) const {
  return ExtentOf(QString::fromStdString(utf8));
}

CSize CPainterDC::ExtentOf(const QString& text) const {
  if (d->painter == nullptr) return CSize();
  const double sx = d->ScaleX(GetMapMode());
  const double sy = d->ScaleY(GetMapMode());
  const QFont font = d->FontOf(*this, sx, sy);
  const QFontMetricsF fm(font, d->painter->device());
  const double w = fm.horizontalAdvance(text) / sx;
  const double h = (fm.ascent() + fm.descent()) / sy;
  return CSize(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
}
