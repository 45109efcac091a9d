#include "app/ToolIcons.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QString>

#include <cmath>
#include <map>

#include "app/CommandIds.h"
#include "magnets/Registry.h"

namespace {

// Icons are drawn on a 16 x 15 grid, scaled up for sharper pixmaps.
constexpr int kScale = 2;
constexpr int kW = 16;
constexpr int kH = 15;

enum class Base {
  sheet,      // a listing: page with text lines
  graph,      // a diagram: axes and a curve
  bars,       // Fourier coefficients: a bar diagram
  magnet,     // a magnet picture (own painter)
  tool,       // option and setting commands: a label on a rounded key
  zoom,       // magnifier
};

const QColor kNorth(206, 40, 40);
const QColor kSouth(40, 150, 60);
const QColor kInk(30, 30, 30);

struct IconSpec {
  Base base;
  QString label;
  QColor accent;
  ToolIconRecipe magnet{};  // for Base::magnet
};

// Two pole colours around a centre: n sectors starting at angle a0 (degrees).
void PoleSectors(QPainter& p, const QRectF& r, int n, double a0 = 90.0) {
  for (int i = 0; i < n; ++i) {
    p.setBrush(i % 2 == 0 ? kNorth : kSouth);
    p.drawPie(r, static_cast<int>((a0 + 360.0 * i / n) * 16), static_cast<int>(360.0 / n * 16));
  }
}

// A magnet type's picture by its recipe (magnets/Registry.h).
void DrawMagnet(QPainter& p, const ToolIconRecipe& r) {
  using Pic = ToolIconRecipe::Picture;
  using Mark = ToolIconRecipe::Mark;
  p.setPen(QPen(kInk, 0.6));
  const QRectF disc(1.5, 1, 13, 13);
  const QRectF bore(5, 4.5, 6, 6);
  const int n = r.nParts;
  switch (r.picture) {
    case Pic::kSectors:
      PoleSectors(p, disc, n, r.dStartDeg);
      break;
    case Pic::kLayers:
      for (int i = 0; i < n; ++i) {
        p.setBrush(i % 2 == 0 ? kNorth : kSouth);
        p.drawRect(QRectF(2, 1.5 + 12.0 / n * i, 12, 12.0 / n));
      }
      break;
    case Pic::kStripes:
      p.setBrush(kSouth);
      p.drawEllipse(disc);
      p.setBrush(kNorth);
      p.drawChord(disc, 30 * 16, 120 * 16);
      p.drawChord(disc, 210 * 16, 120 * 16);
      break;
    case Pic::kBlocks:
    case Pic::kSpacedBlocks: {
      // n blocks over 14 units, with a gap of one unit between spaced ones.
      const double gap = r.picture == Pic::kSpacedBlocks ? 1.0 : 0.0;
      const double pitch = (14.0 + gap) / n;
      for (int i = 0; i < n; ++i) {
        p.setBrush(i % 2 == 0 ? kNorth : kSouth);
        p.drawRect(QRectF(1 + pitch * i, 4, pitch - gap, 7));
      }
      break;
    }
    case Pic::kMachine:
      PoleSectors(p, disc, n, r.dStartDeg);
      p.setBrush(QColor(170, 170, 180));
      p.drawEllipse(QRectF(4.5, 4, 7, 7));
      p.setBrush(QColor(90, 90, 100));
      p.drawEllipse(QRectF(7, 6.5, 2, 2));
      break;
    case Pic::kRing:
      PoleSectors(p, disc, n, r.dStartDeg);
      p.setBrush(Qt::white);
      p.drawEllipse(bore);
      break;
    case Pic::kSegments:
      for (int i = 0; i < n; ++i) {
        p.setBrush(i % 2 == 0 ? kNorth : kSouth);
        QPainterPath path;
        const double a = 90 + 360.0 * i / n, s = 360.0 / n - 14;
        path.arcMoveTo(disc, a);
        path.arcTo(disc, a, s);
        path.arcTo(bore, a + s, -s);
        path.closeSubpath();
        p.drawPath(path);
      }
      break;
    case Pic::kKit:
      p.setBrush(kNorth);
      p.drawRect(QRectF(1, 2, 6, 5));
      p.setBrush(kSouth);
      p.drawRect(QRectF(9, 2, 6, 5));
      p.setBrush(QColor(70, 110, 200));
      p.drawRect(QRectF(4.5, 8.5, 7, 5));
      break;
  }
  switch (r.mark) {
    case Mark::kNone:
      break;
    case Mark::kCentreHole:
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(6, 5.5, 4, 4));
      break;
    case Mark::kTopRecess:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 1.5, 3, 3));
      break;
    case Mark::kCentreRecess:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 6, 3, 3));
      break;
    case Mark::kAxisLine:
      p.setPen(QPen(kInk, 1));
      p.drawLine(QPointF(8, 1), QPointF(8, 14));
      break;
  }
}

void DrawLabel(QPainter& p, const QRectF& r, const QString& label, const QColor& colour,
               bool bold = true) {
  if (label.isEmpty()) return;
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(label.size() > 2 ? 5 : 7);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, label);
}

void DrawIcon(QPainter& p, const IconSpec& s) {
  p.setRenderHint(QPainter::Antialiasing);
  switch (s.base) {
    case Base::sheet: {
      p.setPen(QPen(kInk, 0.6));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(2.5, 0.5, 11, 14));
      p.setPen(QPen(QColor(150, 150, 150), 0.6));
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(4, 9 + 1.6 * i), QPointF(12, 9 + 1.6 * i));
      DrawLabel(p, QRectF(2.5, 0.5, 11, 8), s.label, s.accent);
      break;
    }
    case Base::graph: {
      p.setPen(QPen(kInk, 0.8));
      p.drawLine(QPointF(1.5, 13.5), QPointF(15, 13.5));
      p.drawLine(QPointF(1.5, 13.5), QPointF(1.5, 1));
      QPainterPath curve;
      for (int i = 0; i <= 24; ++i) {
        const double x = 2 + 13.0 * i / 24, y = 10 - 3 * std::sin(i / 24.0 * 2 * M_PI);
        if (i == 0) curve.moveTo(x, y); else curve.lineTo(x, y);
      }
      p.setPen(QPen(s.accent, 1.1));
      p.setBrush(Qt::NoBrush);
      p.drawPath(curve);
      DrawLabel(p, QRectF(3, 0, 13, 7), s.label, kInk);
      break;
    }
    case Base::bars: {
      p.setPen(QPen(kInk, 0.8));
      p.drawLine(QPointF(1.5, 13.5), QPointF(15, 13.5));
      p.setPen(Qt::NoPen);
      p.setBrush(s.accent);
      const double h[] = {7, 3, 5, 2, 1.5};
      for (int i = 0; i < 5; ++i) p.drawRect(QRectF(2.5 + 2.6 * i, 13.5 - h[i], 1.8, h[i]));
      DrawLabel(p, QRectF(5, 0, 11, 7), s.label, kInk);
      break;
    }
    case Base::magnet:
      DrawMagnet(p, s.magnet);
      break;
    case Base::tool: {
      p.setPen(QPen(s.accent.darker(150), 0.6));
      p.setBrush(s.accent.lighter(170));
      p.drawRoundedRect(QRectF(0.5, 0.5, 15, 14), 3, 3);
      DrawLabel(p, QRectF(0.5, 0.5, 15, 14), s.label, s.accent.darker(200));
      break;
    }
    case Base::zoom: {
      p.setPen(QPen(kInk, 1.4));
      p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14));
      p.setPen(QPen(kInk, 0.8));
      p.setBrush(QColor(220, 235, 255));
      p.drawEllipse(QRectF(1, 0.5, 10, 10));
      DrawLabel(p, QRectF(1, 0.5, 10, 10), s.label, QColor(20, 60, 160));
      break;
    }
  }
}

void DrawFileIcon(QPainter& p, unsigned id) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 0.6));
  switch (id) {
    case ID_FILE_NEW:
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygonF({{3, 0.5}, {10, 0.5}, {13, 3.5}, {13, 14.5}, {3, 14.5}}));
      p.drawPolyline(QPolygonF({{10, 0.5}, {10, 3.5}, {13, 3.5}}));
      break;
    case ID_FILE_OPEN:
      p.setBrush(QColor(240, 200, 90));
      p.drawPolygon(QPolygonF({{0.5, 3}, {5, 3}, {6.5, 4.5}, {13, 4.5}, {13, 13.5}, {0.5, 13.5}}));
      p.setBrush(QColor(250, 225, 130));
      p.drawPolygon(QPolygonF({{2.5, 7}, {15.5, 7}, {13, 13.5}, {0.5, 13.5}}));
      break;
    case ID_FILE_SAVE:
      p.setBrush(QColor(60, 90, 170));
      p.drawRect(QRectF(1.5, 1, 13, 13));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 1, 8, 5));
      p.setBrush(QColor(200, 200, 210));
      p.drawRect(QRectF(4, 9, 8, 5));
      break;
    case ID_FILE_PRINT:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 0.5, 8, 6));
      p.setBrush(QColor(160, 160, 170));
      p.drawRect(QRectF(1, 6, 14, 6));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 10, 8, 4.5));
      break;
    default:
      break;
  }
}

const std::map<unsigned, IconSpec>& Specs() {
  static const std::map<unsigned, IconSpec> specs = [] {
    std::map<unsigned, IconSpec> m;
    const QColor red(190, 30, 30), blue(30, 70, 190), green(20, 130, 40), violet(120, 40, 150),
        grey(90, 90, 90), orange(200, 110, 0), teal(0, 120, 130);
    // Listings and graphs of the pages.
    const QString uPhi = QStringLiteral("B\u03C6"), uAlpha = QStringLiteral("\u03B1"),
                  uBeta = QStringLiteral("\u03B2"), uGamma = QStringLiteral("\u03B3");
    m[32777] = {Base::sheet, QStringLiteral("P"), kInk};
    m[32778] = {Base::sheet, QStringLiteral("Br"), blue};
    m[32779] = {Base::sheet, uPhi, blue};
    m[32780] = {Base::sheet, QStringLiteral("Bz"), blue};
    m[32829] = {Base::sheet, QStringLiteral("\u03A3"), red};
    m[32781] = {Base::graph, QStringLiteral("Br"), blue};
    m[32816] = {Base::graph, uPhi, blue};
    m[32783] = {Base::graph, QStringLiteral("Bz"), blue};
    m[32827] = {Base::graph, QStringLiteral("\u03A3"), red};
    m[32834] = {Base::sheet, uAlpha, green};
    m[32835] = {Base::sheet, uBeta, green};
    m[32836] = {Base::sheet, uGamma, green};
    m[32831] = {Base::graph, uAlpha, green};
    m[32832] = {Base::graph, uBeta, green};
    m[32833] = {Base::graph, uGamma, green};
    m[32894] = {Base::sheet, QStringLiteral("FBr"), violet};
    m[32895] = {Base::sheet, QStringLiteral("F\u03C6"), violet};
    m[32896] = {Base::sheet, QStringLiteral("FBz"), violet};
    m[32897] = {Base::sheet, QStringLiteral("F\u03A3"), violet};
    m[32924] = {Base::bars, QStringLiteral("Br"), violet};
    m[32926] = {Base::bars, uPhi, violet};
    m[32927] = {Base::bars, QStringLiteral("Bz"), violet};
    m[32928] = {Base::bars, QStringLiteral("\u03A3"), violet};
    m[32846] = {Base::graph, QStringLiteral("~Br"), orange};
    m[32847] = {Base::graph, QStringLiteral("~B\u03C6"), orange};
    m[32848] = {Base::graph, QStringLiteral("~Bz"), orange};
    m[32854] = {Base::graph, QStringLiteral("~\u03A3"), orange};
    m[32953] = {Base::tool, QStringLiteral("M"), teal};
    m[33044] = {Base::sheet, QStringLiteral("xy"), teal};
    m[33045] = {Base::sheet, QStringLiteral("xz"), teal};
    m[33046] = {Base::sheet, QStringLiteral("yz"), teal};
    m[33050] = {Base::graph, QStringLiteral("xy"), teal};
    m[33051] = {Base::graph, QStringLiteral("xz"), teal};
    m[33052] = {Base::graph, QStringLiteral("yz"), teal};
    // Magnets: each type's recipe from the type table.
    for (const MagnetTypeRow& row : MagnetTypeRows())
      m[row.nCommandId] = {Base::magnet, {}, kInk, row.icon};
    // Document, computation and options.
    m[ID_EXPORT_FIELDS] = {Base::tool, QStringLiteral("B\u2192"), blue};
    m[ID_EXPORT_ANGLES] = {Base::tool, QStringLiteral("\u03B1\u2192"), green};
    m[ID_DESCRIPTION] = {Base::tool, QStringLiteral("Txt"), grey};
    m[ID_START_COMPUTATION] = {Base::tool, QStringLiteral("\u25B6"), green};
    m[ID_CANCEL_COMPUTATION] = {Base::tool, QStringLiteral("\u25A0"), red};
    m[ID_FOURIER_CURVE_SELECTION] = {Base::tool, QStringLiteral("F?"), violet};
    m[ID_ANGULAR_WIDTH] = {Base::tool, QStringLiteral("\u00B0"), blue};
    m[ID_PATH_LENGTH] = {Base::tool, QStringLiteral("mm"), blue};
    m[ID_WAVE_LIMITS] = {Base::tool, QStringLiteral("n\u2195"), violet};
    m[ID_COLOUR_OF_GRAPHS] = {Base::tool, QStringLiteral("\u25CF"), orange};
    m[ID_OUTPUT_OPTIONS] = {Base::tool, QStringLiteral("Out"), grey};
    m[ID_PATH_TYPE] = {Base::tool, QStringLiteral("\u25EF/"), teal};
    m[ID_RESULT_CSYS] = {Base::tool, QStringLiteral("xyz"), teal};
    m[ID_PATH_POINTS] = {Base::tool, QStringLiteral("N"), teal};
    m[ID_FORCE_DISCRETIZATION] = {Base::tool, QStringLiteral("F#"), teal};
    m[ID_ACCURACY] = {Base::tool, QStringLiteral("\u0394"), teal};
    m[ID_PERSONAL_DATA] = {Base::tool, QStringLiteral("\u263A"), grey};
    m[ID_LOAD_OPTIONS] = {Base::tool, QStringLiteral("Op\u2191"), grey};
    m[ID_SAVE_OPTIONS] = {Base::tool, QStringLiteral("Op\u2193"), grey};
    m[ID_DEFAULTS] = {Base::tool, QStringLiteral("Def"), grey};
    m[ID_ZOOM_FACTOR] = {Base::zoom, QStringLiteral("%"), kInk};
    m[ID_ZOOM_PLUS] = {Base::zoom, QStringLiteral("+"), kInk};
    m[ID_ZOOM_MINUS] = {Base::zoom, QStringLiteral("\u2212"), kInk};
    m[ID_GRAPHICS_SWITCH] = {Base::tool, QStringLiteral("2D3D"), orange};
    m[ID_3D_COORDINATE_SYSTEM] = {Base::tool, QStringLiteral("\u2316"), orange};
    m[ID_3D_TRANSPARENCY] = {Base::tool, QStringLiteral("\u25CC"), orange};
    m[ID_3D_ARROWS] = {Base::tool, QStringLiteral("\u2191\u2191"), orange};
    m[ID_3D_DEFAULT] = {Base::tool, QStringLiteral("3D"), orange};
    return m;
  }();
  return specs;
}

}  // namespace

QIcon CommandIcon(unsigned nID) {
  const bool bFile = nID == ID_FILE_NEW || nID == ID_FILE_OPEN || nID == ID_FILE_SAVE ||
                     nID == ID_FILE_PRINT;
  const auto it = Specs().find(nID);
  if (!bFile && it == Specs().end()) return QIcon();
  QPixmap pm(kW * kScale, kH * kScale);
  pm.fill(Qt::transparent);
  {
    QPainter p(&pm);
    p.scale(kScale, kScale);
    if (bFile)
      DrawFileIcon(p, nID);
    else
      DrawIcon(p, it->second);
  }
  return QIcon(pm);
}

QIcon ApplicationIcon() {
  QPixmap pm(64, 64);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 2));
  PoleSectors(p, QRectF(4, 4, 56, 56), 6);
  p.setBrush(QColor(235, 235, 240));
  p.drawEllipse(QRectF(20, 20, 24, 24));
  return QIcon(pm);
}

QPixmap SplashPicture() {
  QPixmap pm(520, 315);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, 315);
  bg.setColorAt(0, QColor(22, 38, 74));
  bg.setColorAt(1, QColor(8, 12, 28));
  p.fillRect(pm.rect(), bg);
  // A multipolar ring with its field lines.
  const QPointF c(150, 160);
  p.setPen(QPen(QColor(120, 170, 255, 90), 1.2));
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    QPainterPath line;
    line.moveTo(c + QPointF(95 * std::cos(a), 95 * std::sin(a)));
    line.quadTo(c + QPointF(150 * std::cos(a + M_PI / 8), 150 * std::sin(a + M_PI / 8)),
                c + QPointF(95 * std::cos(a + M_PI / 4), 95 * std::sin(a + M_PI / 4)));
    p.drawPath(line);
  }
  p.setPen(QPen(QColor(10, 10, 10), 1.5));
  PoleSectors(p, QRectF(c.x() - 90, c.y() - 90, 180, 180), 8);
  QRadialGradient hub(c, 50);
  hub.setColorAt(0, QColor(200, 200, 210));
  hub.setColorAt(1, QColor(120, 120, 135));
  p.setBrush(hub);
  p.drawEllipse(c, 50, 50);
  // Title.
  QFont title(QStringLiteral("Liberation Sans"));
  title.setPixelSize(40);
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(QRectF(270, 90, 240, 50), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("VX-Quelix"));
  QFont sub(QStringLiteral("Liberation Sans"));
  sub.setPixelSize(18);
  p.setFont(sub);
  p.setPen(QColor(180, 200, 240));
  p.drawText(QRectF(272, 140, 240, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Version 3.3"));
  sub.setPixelSize(13);
  p.setFont(sub);
  p.drawText(QRectF(272, 180, 240, 60), Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("Fast analysis of permanent-magnet arrangements"));
  return pm;
}
