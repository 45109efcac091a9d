// The two diagram classes: ranges, scale exponents, tick labels, titles, axes and arrow heads,
// the grid options, curves broken at missing values, and the shape preview's variant.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/common/pages/CXYDiagramm.h"
#include "magnets/common/pages/CXYMultiGraph.h"
#include "platform/CRecordingDC.h"
#include "view2d/CQuelix2EView.h"

namespace {

// The graph box of the screen layout at VERTSIZE 300 mm, zoom 1 (see PageViewLayoutTest).
constexpr int kWidth = 2856, kHeight = 1680, kOx = 357, kOy = -1682;
// Derived by hand: mx = 357, my = 252, W = 2142, H = 1176, tick 33, half tick 16, arrow 22.
constexpr int kW = 2142, kH = 1176, kHalfTick = 16, kArrow = 22;
constexpr COLORREF kCurve = RGB(255, 0, 0);

std::vector<const DcRecord*> CurveLines(const CRecordingDC& dc, COLORREF colour) {
  std::vector<const DcRecord*> out;
  for (const DcRecord* r : dc.OfType(DcRecord::Type::lineTo))
    if (r->pen.lopnColor == colour && r->pen.lopnStyle == PS_SOLID) out.push_back(r);
  return out;
}

bool HasLine(const CRecordingDC& dc, CPoint from, CPoint to) {
  for (const DcRecord* r : dc.OfType(DcRecord::Type::lineTo))
    if (r->from == from && CPoint(r->x, r->y) == to) return true;
  return false;
}

std::vector<CString> TextsOf(const CRecordingDC& dc) {
  std::vector<CString> out;
  for (const DcRecord* r : dc.Texts()) out.push_back(r->text);
  return out;
}

struct Curve {
  std::vector<double> x, y;
};

Curve Sine(int n) {
  Curve c;
  for (int i = 0; i < n; ++i) {
    c.x.push_back(360.0 * i / (n - 1));
    c.y.push_back(std::sin(c.x.back() * M_PI / 180.0));
  }
  return c;
}

}  // namespace

TEST(XYDiagramm, SineOverFullTurnHasScaledLabelsTitlesAndFrame) {
  const Curve c = Sine(37);
  CXYDiagramm d("Angle [deg]", "Br [T]", 52, 37, c.x.data(), c.y.data(), kWidth, kHeight, kOx, kOy,
                kCurve);
  CRecordingDC dc;
  d.Draw(&dc);

  // Plot area: grey, from the origin to origin + (W, H).
  const auto rects = dc.OfType(DcRecord::Type::rectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->rect, CRect(kOx, kOy, kOx + kW, kOy + kH));
  EXPECT_EQ(rects[0]->brush.lbColor, RGB(200, 200, 200));
  EXPECT_EQ(rects[0]->pen.lopnColor, RGB(200, 200, 200));

  // Axes (default options without a view: axes 0 -> width 2) and their open arrow heads.
  EXPECT_TRUE(HasLine(dc, {kOx, kOy}, {kOx + kW, kOy}));
  EXPECT_TRUE(HasLine(dc, {kOx, kOy}, {kOx, kOy + kH}));
  const int X = static_cast<int>(1.04 * kW + kOx);  // 2584
  const int Y = static_cast<int>(1.05 * kH + kOy);
  EXPECT_EQ(X, 2584);
  EXPECT_TRUE(HasLine(dc, {kOx + kW, kOy}, {X, kOy}));
  EXPECT_TRUE(HasLine(dc, {X, kOy - kArrow}, {X, kOy + kArrow}));
  EXPECT_TRUE(HasLine(dc, {X, kOy - kArrow}, {2606, kOy}));
  EXPECT_TRUE(HasLine(dc, {2606, kOy}, {X, kOy + kArrow}));
  EXPECT_TRUE(HasLine(dc, {kOx, kOy + kH}, {kOx, Y}));
  EXPECT_TRUE(HasLine(dc, {kOx - kArrow, Y}, {kOx, static_cast<int>(1.05 * kH + kOy + 22.0)}));
  // Ten ticks per axis at W*i/10 and H*i/10, none at the origin; the grid lines (width 1) run
  // through the same places across the plot area.
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const int x = kOx + kW * i / 10, y = kOy + kH * i / 10;
    EXPECT_TRUE(HasLine(dc, {x, kOy - kHalfTick}, {x, kOy + kHalfTick}));
    EXPECT_TRUE(HasLine(dc, {kOx - kHalfTick, y}, {kOx + kHalfTick, y}));
    EXPECT_TRUE(HasLine(dc, {x, kOy}, {x, kOy + kH}));
    EXPECT_TRUE(HasLine(dc, {kOx, y}, {kOx + kW, y}));
  }
  EXPECT_FALSE(HasLine(dc, {kOx, kOy - kHalfTick}, {kOx, kOy + kHalfTick}));
  EXPECT_FALSE(HasLine(dc, {kOx - kHalfTick, kOy}, {kOx + kHalfTick, kOy}));
  for (const DcRecord* r : dc.OfType(DcRecord::Type::lineTo)) {
    if (r->pen.lopnColor == RGB(0, 0, 0) && r->pen.lopnStyle == PS_SOLID && r->pen.lopnWidth != 1) {
      EXPECT_EQ(r->pen.lopnWidth, 2);
    }
  }

  // Horizontal labels: 0..360 deg scaled by 10^1, three digits; vertical: -1..1 by 10^-1.
  const std::vector<CString> hExpected = {"0.",   "3.6",  "7.2",  "10.8", "14.4", "18.",
                                          "21.6", "25.2", "28.8", "32.4", "36."};
  const std::vector<CString> vExpected = {"-10.", "-8.", "-6.", "-4.", "-2.", "0.",
                                          "2.",   "4.",  "6.",  "8.",  "10."};
  const auto texts = dc.Texts();
  ASSERT_EQ(texts.size(), 24u);
  for (int i = 0; i <= 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i]->text, hExpected[i]);
    EXPECT_EQ(texts[i]->x, kOx + i * (kW / 10) - kW / 100);
    EXPECT_EQ(texts[i]->y, kOy - (3 * kH) / 100 - kHalfTick);
    EXPECT_EQ(texts[i]->font.lfHeight, 52);
    EXPECT_EQ(texts[i]->font.lfWeight, 500);
    EXPECT_EQ(texts[i]->font.lfFaceName, "arial");
    EXPECT_EQ(texts[11 + i]->text, vExpected[i]);
    EXPECT_EQ(texts[11 + i]->x, kOx - kW / 12 - kHalfTick);
    EXPECT_EQ(texts[11 + i]->y, kOy + i * (kH / 10) + (2 * kH) / 100);
  }
  EXPECT_EQ(texts[22]->text, "Angle [deg] * 10^ 1");
  EXPECT_EQ(texts[22]->x, kOx + kW - 357);
  EXPECT_EQ(texts[22]->y, kOy - 126);
  EXPECT_EQ(texts[22]->font.lfHeight, static_cast<int>(1.08 * 52));
  EXPECT_EQ(texts[23]->text, "Br [T] * 10^ -1");
  EXPECT_EQ(texts[23]->x, kOx - 357 / 2);
  EXPECT_EQ(texts[23]->y, kOy + kH + static_cast<int>(252 / 1.4));

  // One unbroken curve of 36 segments in the curve colour, 2 units wide; the ends map to the
  // plot area's corners.
  const auto lines = CurveLines(dc, kCurve);
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[0]->pen.lopnWidth, 2);
  EXPECT_EQ(lines[0]->from, CPoint(kOx, kOy + kH / 2));
  EXPECT_EQ(lines.back()->x, kOx + kW);
  EXPECT_TRUE(dc.EntryObjectsSelected());
}

TEST(XYDiagramm, FlatAndSmallRangesGetTheirExponents) {
  struct Case {
    const char* name;
    std::vector<double> y;
    double yMin, yMax;
    int exponent;
    CString bottomLabel, topLabel;
  };
  const std::vector<Case> cases = {
      {"all zero", {0, 0, 0}, -1e-9, 1e-9, -11, "-100.", "100."},
      {"constant 2.5", {2.5, 2.5, 2.5}, 2.25, 2.75, -1, "22.5", "27.5"},
      {"zero to a tenth", {0, 0.05, 0.1}, 0.0, 0.1, -3, "0.", "100."},
      {"negative constant", {-4, -4, -4}, -4.4, -3.6, -1, "-44.", "-36."},
      {"only missing values", {1e39, NAN, -1e40}, -1e-9, 1e-9, -11, "-100.", "100."},
  };
  const double x[] = {0, 1, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CXYDiagramm d("x", "y", 40, 3, x, c.y.data(), kWidth, kHeight, kOx, kOy, kCurve);
    EXPECT_DOUBLE_EQ(d.Frame().YMin(), c.yMin);
    EXPECT_DOUBLE_EQ(d.Frame().YMax(), c.yMax);
    CRecordingDC dc;
    d.Draw(&dc);
    const auto texts = TextsOf(dc);
    ASSERT_EQ(texts.size(), 24u);
    EXPECT_EQ(texts[11], c.bottomLabel);
    EXPECT_EQ(texts[21], c.topLabel);
    EXPECT_EQ(texts[23], "y * 10^ " + std::to_string(c.exponent));
  }
  // The vertical labels of the all-zero range run -100 .. 100 in steps of 20.
  CXYDiagramm zero("x", "y", 40, 3, x, cases[0].y.data(), kWidth, kHeight, kOx, kOy, kCurve);
  CRecordingDC dc;
  zero.Draw(&dc);
  const auto texts = TextsOf(dc);
  const std::vector<CString> v(texts.begin() + 11, texts.begin() + 22);
  EXPECT_EQ(v, (std::vector<CString>{"-100.", "-80.", "-60.", "-40.", "-20.", "0.", "20.", "40.",
                                     "60.", "80.", "100."}));
}

TEST(XYDiagramm, ScaleExponentAndDigitTable) {
  EXPECT_EQ(XYGraphFrame::ScaleExponent(0, 360), 1);
  EXPECT_EQ(XYGraphFrame::ScaleExponent(-1, 1), -1);
  EXPECT_EQ(XYGraphFrame::ScaleExponent(0, 0.1), -3);  // negative whole power of ten
  EXPECT_EQ(XYGraphFrame::ScaleExponent(0, 0.5), -2);
  EXPECT_EQ(XYGraphFrame::ScaleExponent(-2000, 5), 2);
  struct Case {
    double v;
    CString horizontal, vertical;
  };
  for (const Case& c : {Case{12.3456, "12.3", "12.35"}, Case{-99.99, "-100", "-99.99"},
                        Case{3.14159, "3.14", "3.14"}, Case{0.456, "0.46", "0.46"},
                        Case{0.0345, "3.e-002", "3.e-002"}, Case{0.00999, "0.", "0."},
                        Case{-0.005, "0.", "0."}, Case{1.0, "1.", "1."}}) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(XYGraphFrame::LabelText(c.v, false), c.horizontal);
    EXPECT_EQ(XYGraphFrame::LabelText(c.v, true), c.vertical);
  }
}

TEST(XYDiagramm, CurveBreaksAtMissingValues) {
  const double inf = std::numeric_limits<double>::infinity();
  // Present, present, missing (1e39), present (isolated), missing (NaN), present, present,
  // missing (-1e39), missing (inf), present, present.
  const std::vector<double> y = {0.0, 1.0, 1e39, 0.5, NAN, 0.2, 0.3, -1e39, inf, 0.4, 0.9};
  std::vector<double> x;
  for (size_t i = 0; i < y.size(); ++i) x.push_back(static_cast<double>(i));
  CXYDiagramm d("x", "y", 40, static_cast<int>(y.size()), x.data(), y.data(), kWidth, kHeight, kOx,
                kOy, kCurve);
  EXPECT_DOUBLE_EQ(d.Frame().YMin(), 0.0);  // the missing values stay out of the range
  EXPECT_DOUBLE_EQ(d.Frame().YMax(), 1.0);
  CRecordingDC dc;
  d.Draw(&dc);
  const auto lines = CurveLines(dc, kCurve);
  // Segments 0-1, 5-6 and 9-10 only.
  ASSERT_EQ(lines.size(), 3u);
  const double sx = kW / 10.0;
  EXPECT_EQ(lines[0]->from, CPoint(kOx, kOy));
  EXPECT_EQ(lines[0]->x, kOx + static_cast<int>(1 * sx));
  EXPECT_EQ(lines[1]->from.x, kOx + static_cast<int>(5 * sx));
  EXPECT_EQ(lines[1]->x, kOx + static_cast<int>(6 * sx));
  EXPECT_EQ(lines[2]->from.x, kOx + static_cast<int>(9 * sx));
  EXPECT_EQ(lines[2]->x, kOx + kW);
  EXPECT_EQ(lines[2]->y, kOy + static_cast<int>(0.9 * kH));

  // The limit itself: just below 1e39 a value is present (and sets the range), at 1e39 not.
  const double xs[] = {0, 1, 2, 3};
  const double ys[] = {0.0, 9.9e38, 1e39, 0.0};
  CXYDiagramm edge("x", "y", 40, 4, xs, ys, kWidth, kHeight, kOx, kOy, kCurve);
  EXPECT_DOUBLE_EQ(edge.Frame().YMax(), 9.9e38);
  CRecordingDC dcEdge;
  edge.Draw(&dcEdge);
  EXPECT_EQ(CurveLines(dcEdge, kCurve).size(), 1u);  // 0-1 only
}

TEST(XYDiagramm, SinglePointAndDegenerateAbscissaDrawNoCurveAndDoNotDivideByZero) {
  const double x1[] = {5.0}, y1[] = {2.0};
  CXYDiagramm one("x", "y", 40, 1, x1, y1, kWidth, kHeight, kOx, kOy, kCurve);
  EXPECT_DOUBLE_EQ(one.Frame().YMin(), 1.8);
  EXPECT_DOUBLE_EQ(one.Frame().YMax(), 2.2);
  CRecordingDC dc;
  one.Draw(&dc);
  EXPECT_TRUE(CurveLines(dc, kCurve).empty());
  EXPECT_EQ(dc.Texts().size(), 24u);

  // All abscissae equal: the x range is widened like a flat y range instead of dividing by 0.
  const double x2[] = {3.0, 3.0, 3.0}, y2[] = {1.0, 2.0, 3.0};
  CXYDiagramm same("x", "y", 40, 3, x2, y2, kWidth, kHeight, kOx, kOy, kCurve);
  EXPECT_LT(same.Frame().XMin(), same.Frame().XMax());
  CRecordingDC dc2;
  same.Draw(&dc2);
  for (const DcRecord* r : CurveLines(dc2, kCurve)) EXPECT_EQ(r->x, r->from.x);

  // No points at all.
  CXYDiagramm none("x", "y", 40, 0, nullptr, nullptr, kWidth, kHeight, kOx, kOy, kCurve);
  CRecordingDC dc3;
  none.Draw(&dc3);
  EXPECT_EQ(dc3.Texts().size(), 24u);
  EXPECT_TRUE(dc3.EntryObjectsSelected());
}

TEST(XYDiagramm, DisplayOptionsComeFromTheShownPageViewElseTheDocument) {
  const Curve c = Sine(5);
  struct Case {
    int grid;
    int penStyle;
  };
  CQuelix2EView view;
  for (const Case k : {Case{0, PS_NULL}, Case{1, PS_DOT}, Case{2, PS_SOLID}}) {
    SCOPED_TRACE(k.grid);
    view.m_nGrid = k.grid;
    view.m_nAxes = 1;
    view.m_nCurveThickness = 2;
    ScopedActiveOutputView active(&view);
    CXYDiagramm d("x", "y", 40, 5, c.x.data(), c.y.data(), kWidth, kHeight, kOx, kOy, kCurve);
    CRecordingDC dc;
    d.Draw(&dc);
    // Grid lines: width 1, black, the style of the option; the axes stay 6 wide.
    int nGridLines = 0;
    for (const DcRecord* r : dc.OfType(DcRecord::Type::lineTo))
      if (r->pen.lopnWidth == 1) {
        ++nGridLines;
        EXPECT_EQ(r->pen.lopnStyle, k.penStyle);
      }
    EXPECT_EQ(nGridLines, 20);
    EXPECT_TRUE(HasLine(dc, {kOx, kOy}, {kOx + kW, kOy}));
    const auto axis = dc.OfType(DcRecord::Type::lineTo)[0];
    EXPECT_EQ(axis->pen.lopnWidth, 6);
    EXPECT_EQ(CurveLines(dc, kCurve)[0]->pen.lopnWidth, 6);
    EXPECT_EQ(dc.Texts()[0]->font.lfWeight, 800);
  }

  // Without a page view the document's copies count (the 3D view is shown).
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  doc.m_nGrid = 1;
  doc.m_nAxes = 0;
  doc.m_nCurveThickness = 1;
  const ActiveDocumentResolver previous = SetActiveDocumentResolver([&] { return &doc; });
  CXYMultiGraph g("x", "y", 40, kWidth, kHeight, kOx, kOy);
  EXPECT_EQ(g.Frame().Options().nGrid, 1);
  EXPECT_EQ(g.Frame().Options().nCurveThickness, 1);
  EXPECT_EQ(g.Frame().Options().nAxes, 0);
  SetActiveDocumentResolver(previous);

  // Neither: grid 2, thickness 0, axes 0.
  CXYMultiGraph bare("x", "y", 40, kWidth, kHeight, kOx, kOy);
  EXPECT_EQ(bare.Frame().Options().nGrid, 2);
  EXPECT_EQ(bare.Frame().Options().nCurveThickness, 0);
  EXPECT_EQ(bare.Frame().Options().nAxes, 0);
}

TEST(XYMultiGraph, CommonRangeColoursAndMissingCurves) {
  const double x[] = {0, 1, 2, 3};
  const double a[] = {1, 2, 3, 4};
  const double b[] = {-10, -5, 0, 5};
  const double allMissing[] = {1e39, NAN, 1e39, 1e39};
  const double c8[] = {100, 50, 25, 12};
  const double zeros[] = {0, 0, 0, 0};
  COLORREF colours[8];
  for (int k = 0; k < 8; ++k) colours[k] = RGB(10 * (k + 1), 0, 0);

  CXYMultiGraph g("Angle [deg]", "B [T]", 40, kWidth, kHeight, kOx, kOy);
  EXPECT_DOUBLE_EQ(g.Frame().YMin(), 1e39);  // ranges are set by the drawing call
  CRecordingDC dc;
  g.Draw(4, 8, x, a, b, allMissing, zeros, zeros, zeros, zeros, c8, colours, &dc);
  // One y range over every drawn curve, the missing curve left out.
  EXPECT_DOUBLE_EQ(g.Frame().YMin(), -10.0);
  EXPECT_DOUBLE_EQ(g.Frame().YMax(), 100.0);
  EXPECT_EQ(CurveLines(dc, colours[0]).size(), 3u);
  EXPECT_EQ(CurveLines(dc, colours[1]).size(), 3u);
  EXPECT_TRUE(CurveLines(dc, colours[2]).empty());
  // Curve 8 in colour 8, drawn last, over the others.
  const auto last = CurveLines(dc, colours[7]);
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(last[0]->from, CPoint(kOx, kOy + kH));
  EXPECT_EQ(dc.OfType(DcRecord::Type::lineTo).back(), last.back());
  EXPECT_TRUE(dc.EntryObjectsSelected());

  // A second call with other data and no curve: ranges recomputed, no curve drawn.
  CRecordingDC dc0;
  g.Draw(4, 0, x, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, colours,
         &dc0);
  EXPECT_DOUBLE_EQ(g.Frame().YMin(), -1e-9);
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(CurveLines(dc0, colours[k]).empty());
  // More than eight curves draws the eight; a null array of a counted curve draws nothing.
  CRecordingDC dc9;
  g.Draw(4, 12, x, a, nullptr, a, a, a, a, a, a, colours, &dc9);
  EXPECT_TRUE(CurveLines(dc9, colours[1]).empty());
  EXPECT_EQ(CurveLines(dc9, colours[7]).size(), 3u);
}

TEST(XYMultiGraph, ShapePreviewVariantMovesTextsAndFixesWeights) {
  const double x[] = {0, 90, 180};
  const double y[] = {-1, 0, 1};
  COLORREF colours[8] = {RGB(255, 0, 0), RGB(0, 210, 0), RGB(0, 0, 255)};
  CQuelix2EView view;
  view.m_nAxes = 1;  // would make the page graph's labels bold
  ScopedActiveOutputView active(&view);
  CXYMultiGraph g("Position", "Magnetization (T)", 0, kWidth, kHeight, kOx, kOy);
  CRecordingDC page, preview;
  g.Draw(3, 1, x, y, y, y, y, y, y, y, y, colours, &page);
  g.DrawShapePreview(3, 1, x, y, y, y, y, y, y, y, y, colours, &preview);
  const auto p = page.Texts();
  const auto s = preview.Texts();
  ASSERT_EQ(s.size(), 24u);
  EXPECT_EQ(p[11]->font.lfWeight, 800);
  EXPECT_EQ(s[11]->font.lfWeight, 500);
  EXPECT_EQ(s[23]->font.lfWeight, 500);
  EXPECT_EQ(s[11]->x, kOx - kW / 10 - kHalfTick);
  EXPECT_EQ(s[12]->y, kOy + kH / 10 + (5 * kH) / 100);
  EXPECT_EQ(s[22]->y, kOy - static_cast<int>(0.75 * 252));
  EXPECT_EQ(s[23]->y, kOy + kH + static_cast<int>(252 / 1.1));
  EXPECT_EQ(p[22]->y, kOy - static_cast<int>(0.5 * 252));
  EXPECT_EQ(s[22]->text, "Position * 10^ 1");
}
