/*
 * Draws the command icons, the application icon and the splash picture with QPainter at run time.
 * For a command, DrawIcon chooses the drawing by the recipe's shape and hands magnet and file
 * shapes to their own helpers, which all work in unscaled grid units. The alternating pole sectors
 * are shared by magnet pictures, application icon and splash. Later shapes cover earlier ones, and
 * pen and brush carry over from step to step, so the order of the calls matters.
 */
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

namespace {

// Icons are drawn on a 16 x 15 grid, scaled up for sharper pixmaps.
constexpr int kScale = 2;
constexpr int kW = 16;
constexpr int kH = 15;

using Shape = CommandIconRecipe::Shape;

const QColor kNorth(206, 40, 40);
const QColor kSouth(40, 150, 60);
const QColor kInk(30, 30, 30);

QColor ColourOf(CommandIconRecipe::Colour c) {
  using C = CommandIconRecipe::Colour;
  switch (c) {
    case C::kInk: return kInk;
    case C::kRed: return {190, 30, 30};
    case C::kBlue: return {30, 70, 190};
    case C::kGreen: return {20, 130, 40};
    case C::kViolet: return {120, 40, 150};
    case C::kGrey: return {90, 90, 90};
    case C::kOrange: return {200, 110, 0};
    case C::kTeal: return {0, 120, 130};
  }
  // Reached only by a value outside the enumeration, since every enumerator returns above.
  return kInk;
}

// Two pole colours around a centre: n sectors starting at angle a0 (degrees).
void PoleSectors(QPainter& p, const QRectF& r, int n, double a0 = 90.0) {
  // An odd n above one puts two kNorth sectors side by side where the circle closes; an n of zero
  // draws nothing.
  for (int i = 0; i < n; ++i) {
    p.setBrush(i % 2 == 0 ? kNorth : kSouth);
    // drawPie counts in sixteenths of a degree, counter-clockwise from three o'clock. With n = 6
    // and a0 = 90, each sector spans 960 units and the second starts at 150 degrees, or 2400
    // units.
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
    case Pic::kSectors: PoleSectors(p, disc, n, r.dStartDeg); break;
    case Pic::kLayers:
      for (int i = 0; i < n; ++i) {
        p.setBrush(i % 2 == 0 ? kNorth : kSouth);
        // The layers share 12 units of height, so n = 4 gives layers 3 units high that start at
        // 1.5, 4.5, 7.5 and 10.5.
        p.drawRect(QRectF(2, 1.5 + 12.0 / n * i, 12, 12.0 / n));
      }
      break;
    case Pic::kStripes:
      p.setBrush(kSouth);
      p.drawEllipse(disc);
      p.setBrush(kNorth);
      // The two caps run from 30 to 150 degrees at the top and from 210 to 330 at the bottom,
      // which leaves the disc's first colour as a band across the middle.
      p.drawChord(disc, 30 * 16, 120 * 16);
      p.drawChord(disc, 210 * 16, 120 * 16);
      break;
    case Pic::kBlocks:
    case Pic::kSpacedBlocks: {
      // n blocks over 14 units, with a gap of one unit between spaced ones.
      const double gap = r.picture == Pic::kSpacedBlocks ? 1.0 : 0.0;
      // Adding the gap before dividing makes the last block end exactly at 15, as no gap follows
      // it. Three spaced blocks get a pitch of 5 and a width of 4, and start at 1, 6 and 11.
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
      // Painting the bore over the full sectors turns them into a ring; drawn before them it would
      // be covered.
      p.setBrush(Qt::white);
      p.drawEllipse(bore);
      break;
    case Pic::kSegments:
      for (int i = 0; i < n; ++i) {
        p.setBrush(i % 2 == 0 ? kNorth : kSouth);
        QPainterPath path;
        // Each segment is 14 degrees shorter than its share, which leaves the gap to the next.
        // Four segments sweep 76 degrees each; the sweep stays positive up to 25 segments.
        const double a = 90 + 360.0 * i / n, s = 360.0 / n - 14;
        path.arcMoveTo(disc, a);
        path.arcTo(disc, a, s);
        // The inner arc runs backwards from the end angle. arcTo joins it to the outer arc with a
        // straight edge, and closeSubpath adds the other one.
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
  // The mark comes last so that it lies on top of the picture; the filled marks keep the thin ink
  // pen set at the start.
  switch (r.mark) {
    case Mark::kNone: break;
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
  // Sizes are grid units, so at the icon scale of 2 a label of one or two characters gets a 14
  // pixel font and a longer one 10 pixels.
  f.setPixelSize(label.size() > 2 ? 5 : 7);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, label);
}

// The file commands' pictures.
void DrawFile(QPainter& p, Shape shape) {
  p.setPen(QPen(kInk, 0.6));
  switch (shape) {
    case Shape::kNewFile:
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygonF({{3, 0.5}, {10, 0.5}, {13, 3.5}, {13, 14.5}, {3, 14.5}}));
      // The outline lacks the two inner edges of the turned corner, so an open, unfilled polyline
      // adds them.
      p.drawPolyline(QPolygonF({{10, 0.5}, {10, 3.5}, {13, 3.5}}));
      break;
    case Shape::kOpenFile:
      p.setBrush(QColor(240, 200, 90));
      p.drawPolygon(QPolygonF({{0.5, 3}, {5, 3}, {6.5, 4.5}, {13, 4.5}, {13, 13.5}, {0.5, 13.5}}));
      p.setBrush(QColor(250, 225, 130));
      // The front shares the back's bottom edge, but its top is shifted right to 15.5, which makes
      // the folder look open.
      p.drawPolygon(QPolygonF({{2.5, 7}, {15.5, 7}, {13, 13.5}, {0.5, 13.5}}));
      break;
    case Shape::kSaveFile:
      p.setBrush(QColor(60, 90, 170));
      p.drawRect(QRectF(1.5, 1, 13, 13));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 1, 8, 5));
      p.setBrush(QColor(200, 200, 210));
      p.drawRect(QRectF(4, 9, 8, 5));
      break;
    case Shape::kPrintFile:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 0.5, 8, 6));
      p.setBrush(QColor(160, 160, 170));
      p.drawRect(QRectF(1, 6, 14, 6));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 10, 8, 4.5));
      break;
    default: break;
  }
}

void DrawIcon(QPainter& p, const CommandIconRecipe& r) {
  p.setRenderHint(QPainter::Antialiasing);
  // The size is passed along because a string_view need not end in a null byte.
  const QString label = QString::fromUtf8(r.label.data(), static_cast<qsizetype>(r.label.size()));
  const QColor accent = ColourOf(r.colour);
  switch (r.shape) {
    case Shape::kSheet: {
      p.setPen(QPen(kInk, 0.6));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(2.5, 0.5, 11, 14));
      p.setPen(QPen(QColor(150, 150, 150), 0.6));
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(4, 9 + 1.6 * i), QPointF(12, 9 + 1.6 * i));
      DrawLabel(p, QRectF(2.5, 0.5, 11, 8), label, accent);
      break;
    }
    case Shape::kGraph: {
      p.setPen(QPen(kInk, 0.8));
      p.drawLine(QPointF(1.5, 13.5), QPointF(15, 13.5));
      p.drawLine(QPointF(1.5, 13.5), QPointF(1.5, 1));
      QPainterPath curve;
      for (int i = 0; i <= 24; ++i) {
        // One sine period in 24 steps: y starts at 10, rises to 7 at i = 6 and falls to 13 at i =
        // 18, just above the axis at 13.5, because y grows downwards.
        const double x = 2 + 13.0 * i / 24, y = 10 - 3 * std::sin(i / 24.0 * 2 * M_PI);
        // clang-format off
        if (i == 0) curve.moveTo(x, y); else curve.lineTo(x, y);
        // clang-format on
      }
      p.setPen(QPen(accent, 1.1));
      // drawPath also fills with the current brush, so none may be set if only the line is to
      // show.
      p.setBrush(Qt::NoBrush);
      p.drawPath(curve);
      DrawLabel(p, QRectF(3, 0, 13, 7), label, kInk);
      break;
    }
    case Shape::kBars: {
      p.setPen(QPen(kInk, 0.8));
      p.drawLine(QPointF(1.5, 13.5), QPointF(15, 13.5));
      p.setPen(Qt::NoPen);
      p.setBrush(accent);
      const double h[] = {7, 3, 5, 2, 1.5};
      // Taking the height off the baseline stands each bar on the axis: the first, 7 high, has its
      // top at 6.5.
      for (int i = 0; i < 5; ++i) p.drawRect(QRectF(2.5 + 2.6 * i, 13.5 - h[i], 1.8, h[i]));
      DrawLabel(p, QRectF(5, 0, 11, 7), label, kInk);
      break;
    }
    case Shape::kMagnet: DrawMagnet(p, r.magnet); break;
    case Shape::kTool: {
      p.setPen(QPen(accent.darker(150), 0.6));
      p.setBrush(accent.lighter(170));
      p.drawRoundedRect(QRectF(0.5, 0.5, 15, 14), 3, 3);
      DrawLabel(p, QRectF(0.5, 0.5, 15, 14), label, accent.darker(200));
      break;
    }
    case Shape::kZoom: {
      p.setPen(QPen(kInk, 1.4));
      p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14));
      p.setPen(QPen(kInk, 0.8));
      p.setBrush(QColor(220, 235, 255));
      p.drawEllipse(QRectF(1, 0.5, 10, 10));
      DrawLabel(p, QRectF(1, 0.5, 10, 10), label, QColor(20, 60, 160));
      break;
    }
    case Shape::kNewFile:
    case Shape::kOpenFile:
    case Shape::kSaveFile:
    case Shape::kPrintFile: DrawFile(p, r.shape); break;
    case Shape::kNone: break;
  }
}

}  // namespace

QIcon CommandIcon(const CommandIconRecipe& recipe) {
  if (recipe.shape == Shape::kNone) return QIcon();
  QPixmap pm(kW * kScale, kH * kScale);
  // A new pixmap's content is undefined until it is filled, and the parts no shape covers must
  // stay transparent.
  pm.fill(Qt::transparent);
  {
    // The painter lives only in this block, so it has finished with the pixmap before the icon is
    // made from it.
    QPainter p(&pm);
    p.scale(kScale, kScale);
    DrawIcon(p, recipe);
  }
  return QIcon(pm);
}

QIcon ApplicationIcon() {
  QPixmap pm(64, 64);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 2));
  // Six sectors of 60 degrees start at the top; the pale hub painted next covers their centre.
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
    // Each line joins two neighbouring sector boundaries, 45 degrees apart, at radius 95, just
    // outside the ring's 90. The control point at radius 150 only attracts the curve, which peaks
    // at about 119.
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
  // The painter holds its own copy of the font, so the new size counts only once the font is set
  // again.
  p.setFont(sub);
  p.drawText(QRectF(272, 180, 240, 60), Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("Fast analysis of permanent-magnet arrangements"));
  return pm;
}
