// The page engine's behaviour: how listings flow into columns (and every type's printed rows
// a column and a group), which points a graph window
// selects, the partial sums of the harmonic pages and the pruning of the curve selection, the
// "tilted" threshold, the harmonic base and wave-number interval, the mended faults of the
// pages (reused colour, at most five curves, reversed windows, indices kept inside the arrays)
// and a second magnet type that draws through the same engine with nothing but a descriptor;
// the words of every type's straight-path Bphi pages; the rules that keep page texts apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <string>

#include "magnet/CMagnet.h"
#include "magnet/NumberText.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/Registry.h"
#include "magnets/common/pages/PageEngine.h"
#include "platform/CRecordingDC.h"
#include "support/MagnetPageBench.h"
#include "support/RegisteredTypes.h"

namespace {

const COLORREF kColours[11] = {RGB(1, 0, 0), RGB(2, 0, 0),  RGB(3, 0, 0), RGB(4, 0, 0),
                               RGB(5, 0, 0), RGB(6, 0, 0),  RGB(7, 0, 0), RGB(8, 0, 0),
                               RGB(9, 0, 0), RGB(10, 0, 0), RGB(11, 0, 0)};

class PageEngine : public ::testing::Test {
 protected:
  // Draws a listing page of the bench's magnet.
  void DrawList(CRecordingDC& dc, bool bLinear, int nKind, bool bPrint, int nFirst, int nLast) {
    const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
    auto draw = bLinear ? &CMuZyl::DrawListLinear : &CMuZyl::DrawListCircular;
    (m_bench.Magnet().*draw)(&dc, nKind, bPrint ? TRUE : FALSE, L.nPageWidth, L.nPageHeight,
                             L.nLeft, L.nRight, L.nBottom, L.nTop, L.nLineHeight, nFirst, nLast);
  }
  void DrawGraph(CRecordingDC& dc, bool bLinear, int nKind, int* pFlags, double dFrom, double dTo) {
    const MagnetPageLayout L = MagnetPageLayout::For(dc.IsPrinting() != FALSE);
    COLORREF colours[11];
    std::copy(std::begin(kColours), std::end(kColours), colours);
    auto draw = bLinear ? &CMuZyl::DrawGraphLinear : &CMuZyl::DrawGraphCircular;
    (m_bench.Magnet().*draw)(&dc, nKind, pFlags, colours, dFrom, dTo, L.nGraphWidth, L.nGraphHeight,
                             L.nLeft, L.nLineHeight, L.nBottom, L.nTop, L.nGraphX, L.nGraphY);
  }
  // Rows per value column of a listing: value texts (value font) counted by their x.
  static std::vector<int> ColumnCounts(const CRecordingDC& dc, bool bPrint,
                                       const std::vector<int>& xs) {
    const int nValueHeight = Tr(0.9 * MagnetPageLayout::For(bPrint).nLineHeight);
    std::vector<int> counts;
    for (int x : xs) {
      int n = 0;
      for (const DcRecord* r : dc.Texts())
        if (r->x == x && r->font.lfHeight == nValueHeight) ++n;
      counts.push_back(n);
    }
    while (!counts.empty() && counts.back() == 0) counts.pop_back();
    return counts;
  }
  // A listing of the kind, printed or on screen, of the rows nFirst..nLast, and the rows each
  // value column must hold.
  struct Listing {
    const char* name;
    int nKind;
    bool bPrint;
    int nFirst, nLast;
    std::vector<int> want;
  };
  // Every listing drawn for the path (straight or circular) with its column counts; `more`
  // checks the drawing further (bFourier: a Fourier or transform list).
  void ExpectListings(bool bLinear, const std::vector<Listing>& cases,
                      const std::function<void(const CRecordingDC&, bool bFourier)>& more) {
    for (const Listing& c : cases) {
      SCOPED_TRACE(c.name);
      CRecordingDC dc(c.bPrint ? TRUE : FALSE);
      DrawList(dc, bLinear, c.nKind, c.bPrint, c.nFirst, c.nLast);
      const bool bFourier = c.nKind >= 19 && c.nKind <= 22;
      EXPECT_EQ(ColumnCounts(dc, c.bPrint, Columns(c.bPrint, bFourier ? 4 : 2, 4)), c.want);
      more(dc, bFourier);
    }
  }
  // Column x positions of the abscissa (value tables) or of the first order column (Fourier).
  static std::vector<int> Columns(bool bPrint, int nStep, int nCount) {
    const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
    const int C = (L.nRight - L.nLeft) / 8;
    std::vector<int> xs;
    for (int i = 0; i < nCount; ++i) xs.push_back(L.nLeft + nStep * i * C);
    return xs;
  }
  // Curve segments drawn with the pen of one colour and width.
  static std::vector<const DcRecord*> Segments(const CRecordingDC& dc, COLORREF cr, int nWidth) {
    std::vector<const DcRecord*> out;
    for (const DcRecord* r : dc.OfType(DcRecord::Type::lineTo))
      if (r->pen.lopnColor == cr && r->pen.lopnWidth == nWidth) out.push_back(r);
    return out;
  }
  // Legend pens (width 1) in drawing order.
  static std::vector<COLORREF> LegendColours(const CRecordingDC& dc) {
    std::vector<COLORREF> out;
    for (const DcRecord* r : dc.OfType(DcRecord::Type::lineTo))
      if (r->pen.lopnWidth == 1 && r->pen.lopnColor != RGB(0, 0, 0))
        out.push_back(r->pen.lopnColor);
    return out;
  }

  MagnetPageBench m_bench;
};

// ---- listing flow -----------------------------------------------------------------------------

TEST_F(PageEngine, ListingsFlowIntoColumnsAndGroups) {
  m_bench.MakeMagnet(false, 1, 4, 90, false);  // 361 points, 91 orders
  // clang-format off
  ExpectListings(false, {
      {"printed page of 80 values", 1, true, 0, 79, {22, 22, 22, 14}},
      {"shorter last printed page", 1, true, 320, 360, {22, 19}},
      {"screen, 361 values", 1, false, 0, 360, {91, 91, 91, 88}},
      {"screen, 5 values", 9, false, 10, 14, {2, 2, 1}},
      {"printed Fourier page of 38 orders", 19, true, 0, 37, {22, 16}},
      {"screen Fourier list of 9 orders", 22, false, 0, 8, {5, 4}},
      {"first above last: no rows", 2, false, 7, 6, {}},
  }, [](const CRecordingDC& dc, bool bFourier) {
    // The header block and the column headers stand whatever the row count.
    EXPECT_NE(dc.FindText("Inner radius [mm]:"), nullptr);
    EXPECT_NE(dc.FindText(bFourier ? "Order" : "Angle[\xB0]"), nullptr);
  });
  // clang-format on
}

// Every type prints its value tables and Fourier lists in the rows per column and per group
// that its layout gives, as far as they end above the footer's first line: 80 values a page in
// columns of 22 (the cylinders and the multipolar cuboid), 20 (the ring segments, the segmented
// cuboid, the kit and the sensor magnets) or 24 (the two-dimensional machines; 23 on the line,
// whose values start a row lower); 38 orders a page in groups of 22, 21 (the circles of the
// segmented cuboid and the kit, whose orders start three rows lower), 20 (the circles of the
// segments and the sensor magnets) or 19 (every straight path with 20 rows a column).
TEST_F(PageEngine, EveryTypePrintsItsListingsInItsOwnRowsPerColumnAndGroup) {
  struct Case {
    int nType;
    int nValueRows[2];    // circle, line
    int nFourierRows[2];  // circle, line
  };
  const Case cases[] = {
      {1, {22, 22}, {22, 22}},  {2, {22, 22}, {22, 22}},  {3, {22, 22}, {22, 22}},
      {4, {22, 22}, {22, 22}},  {5, {22, 22}, {22, 22}},  {6, {24, 23}, {22, 22}},
      {7, {24, 23}, {22, 22}},  {8, {22, 22}, {22, 22}},  {9, {22, 22}, {22, 22}},
      {10, {20, 20}, {20, 19}}, {11, {20, 20}, {21, 19}}, {12, {20, 20}, {20, 19}},
      {13, {22, 22}, {22, 22}}, {14, {20, 20}, {20, 19}}, {15, {20, 20}, {20, 19}},
      {16, {20, 20}, {20, 19}}, {17, {20, 20}, {20, 19}}, {18, {20, 20}, {21, 19}},
  };
  EXPECT_TRUE(
      registered_types::HoldsEveryRegisteredType(registered_types::CodesOf(cases, &Case::nType)));
  const MagnetPageLayout L = MagnetPageLayout::Print();
  // A page of n rows in columns (groups) of r: full ones, then the rest.
  const auto split = [](int n, int r) {
    std::vector<int> v;
    for (; n > 0; n -= r) v.push_back(std::min(n, r));
    return v;
  };
  for (const Case& c : cases) {
    for (bool bLinear : {false, true}) {
      SCOPED_TRACE(testing::Message() << "type " << c.nType << (bLinear ? " line" : " circle"));
      CMagnet& m = m_bench.MakeOfType(c.nType, bLinear, 2, 100);
      ASSERT_GE(m.m_aResults[0].GetSize(), 80);
      for (int nKind : {1, 20}) {
        const bool bFourier = nKind == 20;
        const int nLast = bFourier ? 37 : 79;
        CRecordingDC dc(TRUE);
        auto draw = bLinear ? &CMagnet::DrawListLinear : &CMagnet::DrawListCircular;
        (m.*draw)(&dc, nKind, TRUE, L.nPageWidth, L.nPageHeight, L.nLeft, L.nRight, L.nBottom,
                  L.nTop, L.nLineHeight, 0, nLast);
        const int nRows = bFourier ? c.nFourierRows[bLinear] : c.nValueRows[bLinear];
        EXPECT_EQ(ColumnCounts(dc, true, Columns(true, bFourier ? 4 : 2, 4)),
                  split(nLast + 1, nRows))
            << (bFourier ? "Fourier list" : "value table");
        // The lowest text's cell ends above the footer's first line, 0.85 of the text area's
        // bottom as the page view prints it.
        int nLowest = L.nTop;
        for (const DcRecord* r : dc.Texts()) nLowest = std::min(nLowest, r->y - r->font.lfHeight);
        EXPECT_GT(nLowest, static_cast<int>(0.85 * L.nBottom));
      }
    }
  }
}

TEST_F(PageEngine, StraightListingsFlowLikeCircularOnes) {
  m_bench.MakeMagnet(true, 0, 4, 1000, false);  // 1001 points, 501 transform orders
  // clang-format off
  ExpectListings(true, {
      {"screen, 1001 values", 3, false, 0, 1000, {251, 251, 251, 248}},
      {"screen, 10 values", 28, false, 5, 14, {3, 3, 3, 1}},
      {"printed page of 80 values", 7, true, 80, 159, {22, 22, 22, 14}},
      {"screen transform list of 5 orders", 20, false, 0, 4, {3, 2}},
      {"printed transform page of 38 orders", 19, true, 38, 75, {22, 16}},
  }, [](const CRecordingDC& dc, bool bFourier) {
    EXPECT_NE(dc.FindText(bFourier ? "Wave no. int. [1/mm]:" : "s[mm]:"), nullptr);
  });
  // clang-format on
}

TEST_F(PageEngine, FontWeightsFollowTheCharactersOption) {
  m_bench.MakeMagnet(false, 1, 4, 9, false);
  for (const auto& [nCharacters, nWeight] : {std::pair{0, 500}, std::pair{1, 800}}) {
    m_bench.View().m_nCharacters = nCharacters;
    for (bool bPrint : {false, true}) {
      CRecordingDC list(bPrint ? TRUE : FALSE), graph(bPrint ? TRUE : FALSE);
      DrawList(list, false, 1, bPrint, 0, 36);
      DrawGraph(graph, false, 4, nullptr, 0, 360);
      const int nTitleWeight = bPrint ? 900 : nWeight;
      EXPECT_EQ(list.FindTextContaining("RADIAL FIELD")->font.lfWeight, nTitleWeight);
      EXPECT_EQ(graph.FindText("CYLINDER CIRCUMFERENTIALLY MULTIPOLAR:")->font.lfWeight,
                nTitleWeight);
      EXPECT_EQ(list.FindText("Inner radius [mm]:")->font.lfWeight, nWeight);
      EXPECT_EQ(graph.FindText("Inner radius [mm]:")->font.lfWeight, nWeight);
    }
  }
  // Without a page view the weight is the standard one.
  ScopedActiveOutputView none(nullptr);
  CRecordingDC dc;
  DrawList(dc, false, 1, false, 0, 36);
  EXPECT_EQ(dc.FindText("Inner radius [mm]:")->font.lfWeight, 500);
}

TEST_F(PageEngine, ListingsShowAnglesWithFiveDigitsAndTheMissingAngleAsANumber) {
  CMuZyl& m = m_bench.MakeMagnet(false, 1, 4, 90, false);
  m.m_aResults[CMagnet::kAlpha][3] = CMagnet::kNoAngle;
  m.m_aResults[CMagnet::kAlpha][4] = -45.0;
  CRecordingDC dc;
  DrawList(dc, false, 9, false, 0, 360);
  EXPECT_NE(dc.FindText("1.e+039"), nullptr);
  EXPECT_NE(dc.FindText("-45."), nullptr);
  EXPECT_NE(dc.FindText("360."), nullptr);  // the abscissa of the last point
}

// ---- graph point windows ----------------------------------------------------------------------

TEST_F(PageEngine, GraphPointWindowsWidenToWholePoints) {
  CDoubleArray angles;
  for (int i = 0; i <= 36; ++i) angles.Add(10.0 * i);
  struct Case {
    const char* name;
    double dFrom, dTo;
    long first, last;
  };
  const Case cases[] = {
      {"whole turn", 0, 360, 0, 36},
      {"between points", 15, 25, 1, 3},
      {"on points", 20, 30, 2, 3},
      {"just below a point counts as on it", 20 - 5e-7, 30 - 5e-7, 2, 3},
      {"nothing brackets either end", 400, 500, 0, 36},
      {"start beyond the last point", 400, 50, 0, 5},
      {"end before the first point", -30, -10, 0, 36},
      {"reversed window", 30, 10, 0, 36},
      {"not a number", std::nan(""), std::nan(""), 0, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PointWindow w = GraphPointWindow(angles, 37, c.dFrom, c.dTo);
    EXPECT_EQ(w.nFirst, c.first);
    EXPECT_EQ(w.nLast, c.last);
  }
  // Fewer points on the path than in the array: the window stays on the path.
  EXPECT_EQ(GraphPointWindow(angles, 10, 0, 360).nLast, 9);
  EXPECT_EQ(GraphPointWindow(CDoubleArray(), 5, 0, 360).Count(), 0);
}

TEST_F(PageEngine, GraphPagesDrawTheWindowsPoints) {
  m_bench.MakeMagnet(false, 1, 4, 9);  // 10 degrees a point
  const int nCurvePen = 2 * m_bench.View().m_nCurveThickness + 2;
  {
    CRecordingDC dc;
    DrawGraph(dc, false, 4, nullptr, 15, 25);  // points 10, 20, 30
    EXPECT_EQ(Segments(dc, kColours[0], nCurvePen).size(), 2u);
  }
  {
    CRecordingDC dc;
    DrawGraph(dc, false, 5, nullptr, 30, 10);  // reversed: the whole turn
    EXPECT_EQ(Segments(dc, kColours[1], nCurvePen).size(), 36u);
  }
  m_bench.MakeMagnet(true, 0, 4, 20);  // 2 mm a point over 40 mm
  {
    CRecordingDC dc;
    DrawGraph(dc, true, 6, nullptr, 100.0, 7.0);  // start beyond the path: 0 .. 8 mm
    EXPECT_EQ(Segments(dc, kColours[2], nCurvePen).size(), 4u);
  }
}

// ---- harmonic approximation -----------------------------------------------------------------

TEST_F(PageEngine, PartialSumsFollowTheirSeries) {
  CDoubleArray a, b;
  for (double v : {2.0, 0.5, 0.0}) a.Add(v);
  for (double v : {0.0, 0.25, 0.1}) b.Add(v);
  const double pi = std::acos(-1.0);
  // Real coefficients with harmonic base 2 at 30 degrees.
  const double x = 30.0, t = 2 * x * pi / 180;
  EXPECT_NEAR(PartialSum(SeriesForm::kRealCoefficients, 2.0, a, b, 0, x), 1.0, 1e-15);
  EXPECT_NEAR(PartialSum(SeriesForm::kRealCoefficients, 2.0, a, b, 1, x),
              1.0 + 0.5 * std::cos(t) + 0.25 * std::sin(t), 1e-15);
  EXPECT_NEAR(PartialSum(SeriesForm::kRealCoefficients, 2.0, a, b, 2, x),
              1.0 + 0.5 * std::cos(t) + 0.25 * std::sin(t) + 0.1 * std::sin(2 * t), 1e-15);
  // Orders beyond the arrays add nothing.
  EXPECT_EQ(PartialSum(SeriesForm::kRealCoefficients, 2.0, a, b, 40, x),
            PartialSum(SeriesForm::kRealCoefficients, 2.0, a, b, 2, x));
  // Transform with wave-number interval 0.1/mm at 3 mm: dk Re0 + 2 dk (Re1 cos - Im1 sin).
  const double dk = 0.1, s = 3.0;
  EXPECT_NEAR(PartialSum(SeriesForm::kTransform, dk, a, b, 0, s), dk * 2.0, 1e-15);
  EXPECT_NEAR(PartialSum(SeriesForm::kTransform, dk, a, b, 1, s),
              dk * 2.0 + 2 * dk * (0.5 * std::cos(dk * s) - 0.25 * std::sin(dk * s)), 1e-15);
  EXPECT_EQ(PartialSum(SeriesForm::kTransform, dk, CDoubleArray(), CDoubleArray(), 3, s), 0.0);
}

TEST_F(PageEngine, HarmonicPageDrawsTheFieldAndTheConstantOfOrderZero) {
  CMuZyl& m = m_bench.MakeMagnet(false, 1, 4, 9);
  int flags[15] = {1, 1};
  CRecordingDC dc;
  DrawGraph(dc, false, 16, flags, 0, 360);
  const int nCurvePen = 2 * m_bench.View().m_nCurveThickness + 2;
  EXPECT_EQ(Segments(dc, kColours[1], nCurvePen).size(), 36u);  // field, its component's colour
  const auto constant = Segments(dc, kColours[7], nCurvePen);
  ASSERT_EQ(constant.size(), 36u);
  for (const DcRecord* r : constant) EXPECT_EQ(r->y, constant[0]->y);
  EXPECT_EQ(LegendColours(dc), (std::vector<COLORREF>{kColours[1], kColours[7]}));
  EXPECT_NE(dc.FindText("Fourier Ord. 0"), nullptr);
  EXPECT_NE(dc.FindText("phi-Field"), nullptr);
  EXPECT_NE(m.m_aFourier[2][0], 0.0);
}

// The drawn partial sum against the series written out here: harmonic base p/2 on cylindrical
// circular results, the wave-number interval 2 pi / L on the straight path. One curve alone
// spans the graph's y range, so its points map through its own minimum and maximum.
TEST_F(PageEngine, DrawnPartialSumsFollowTheSeriesOfTheirPath) {
  const double pi = std::acos(-1.0);
  struct Case {
    const char* name;
    bool bLinear;
    int nKind, nComponent, nOrder;
  };
  for (const Case c : {Case{"circular B1, order 2", false, 15, 0, 2},
                       Case{"circular Bz, order 3", false, 17, 2, 3},
                       Case{"straight By, order 4", true, 16, 1, 4}}) {
    SCOPED_TRACE(c.name);
    CMuZyl& m = m_bench.MakeMagnet(c.bLinear, 1, 4, c.bLinear ? 40u : 9u);
    const CDoubleArray& x = m.m_aResults[0];
    const CDoubleArray& a = m.m_aFourier[2 * c.nComponent];
    const CDoubleArray& b = m.m_aFourier[2 * c.nComponent + 1];
    std::vector<double> want;
    for (long i = 0; i < x.GetSize(); ++i) {
      double v;
      if (c.bLinear) {
        const double dk = 2 * pi / m.m_dPathLength;
        v = dk * a[0];
        for (int j = 1; j <= c.nOrder; ++j)
          v += 2 * dk * (a[j] * std::cos(j * dk * x[i]) - b[j] * std::sin(j * dk * x[i]));
      } else {
        v = 0.5 * a[0];
        const double t = 2.0 * x[i] * pi / 180.0;  // omega = p / 2 = 2
        for (int j = 1; j <= c.nOrder; ++j) v += a[j] * std::cos(j * t) + b[j] * std::sin(j * t);
      }
      want.push_back(v);
    }
    int flags[15] = {0};
    flags[1 + c.nOrder] = 1;
    CRecordingDC dc;
    DrawGraph(dc, c.bLinear, c.nKind, flags, 0, c.bLinear ? m.m_dPathLength : 360.0);
    const auto lines = Segments(dc, kColours[7], 2 * m_bench.View().m_nCurveThickness + 2);
    ASSERT_EQ(lines.size(), want.size() - 1);

    const MagnetPageLayout L = MagnetPageLayout::Screen();
    const int mx = Tr(L.nGraphWidth * 12.5 / 100), my = L.nGraphHeight * 15 / 100;
    const int W = L.nGraphWidth - 2 * mx, H = L.nGraphHeight - 2 * my;
    const int ox = L.nGraphX, oy = c.bLinear ? Tr(1.08 * L.nGraphY) : L.nGraphY;
    const double lo = *std::min_element(want.begin(), want.end());
    const double hi = *std::max_element(want.begin(), want.end());
    const double x0 = x[0], x1 = x[x.GetSize() - 1];
    for (std::size_t i = 1; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(lines[i - 1]->x, ox + Tr((x[i] - x0) * (W / (x1 - x0))), 1);
      EXPECT_NEAR(lines[i - 1]->y, oy + Tr((want[i] - lo) * (H / (hi - lo))), 1);
    }
  }
}

TEST_F(PageEngine, HarmonicPagesPruneTheSelectionInThePageView) {
  struct Case {
    const char* name;
    bool bLinear;
    unsigned N;
    int nHighest;
  };
  for (const Case c :
       {Case{"circular, N = 10", false, 10, 10}, Case{"straight, N = 10", true, 10, 5}}) {
    SCOPED_TRACE(c.name);
    m_bench.MakeMagnet(c.bLinear, 1, 4, c.N, false);
    int* flags = m_bench.View().m_pCurveFlags;
    for (int k = 0; k < 15; ++k) flags[k] = 0;
    flags[0] = 1;
    flags[7] = 1;   // order 6
    flags[12] = 1;  // order 11
    flags[13] = 1;  // order 12
    flags[14] = 9;  // the extra order is not pruned here
    CRecordingDC dc;
    DrawGraph(dc, c.bLinear, 15, flags, 0, 1e9);
    EXPECT_EQ(flags[7], 6 <= c.nHighest ? 1 : 0);
    EXPECT_EQ(flags[12], 0);
    EXPECT_EQ(flags[13], 0);
    EXPECT_EQ(flags[14], 9);
    // Labels a0..a12 and b1..b12, values up to the highest order only.
    const MagnetPageLayout L = MagnetPageLayout::Screen();
    const int H = L.nGraphHeight, u = H / 28;
    const int Y0 = (c.bLinear ? Tr(1.08 * L.nGraphY) : L.nGraphY) + Tr(0.65 * H);
    EXPECT_NE(dc.FindText("a12:"), nullptr);
    EXPECT_NE(dc.FindText("b12:"), nullptr);
    EXPECT_EQ(dc.FindText("b0:"), nullptr);
    EXPECT_EQ(dc.TextsAt(Y0 - c.nHighest * u).size(), 4u);        // a, value, b, value
    EXPECT_EQ(dc.TextsAt(Y0 - (c.nHighest + 1) * u).size(), 2u);  // labels only
    EXPECT_NE(dc.FindText("a0:"), nullptr);
  }
}

// ---- texts -----------------------------------------------------------------------------------

TEST_F(PageEngine, TiltedThresholdHarmonicBaseAndWaveInterval) {
  struct Tilt {
    double d;
    const char* want;
  };
  for (const Tilt t : {Tilt{1e-11, "Cartesian"}, Tilt{-1e-11, "Cartesian"},
                       Tilt{1e-10, "Cartesian"}, Tilt{1.01e-10, "Cartesian tilted"},
                       Tilt{1e-9, "Cartesian tilted"}, Tilt{-1e-5, "Cartesian tilted"}}) {
    SCOPED_TRACE(t.d);
    CMuZyl& m = m_bench.MakeMagnet(false, 0, 4, 9, false);
    m.m_dTiltGamma = t.d;
    CRecordingDC list, graph;
    DrawList(list, false, 1, false, 0, 36);
    DrawGraph(graph, false, 4, nullptr, 0, 360);
    EXPECT_NE(list.FindText(t.want), nullptr);
    EXPECT_NE(graph.FindText(t.want), nullptr);
  }
  // Any one of the three tilts counts, in either result system.
  for (double CMagnet::*pTilt : {&CMagnet::m_dTiltAlpha, &CMagnet::m_dTiltBeta}) {
    CMuZyl& m = m_bench.MakeMagnet(false, 1, 4, 9, false);
    m.*pTilt = -2e-10;
    CRecordingDC dc;
    DrawList(dc, false, 1, false, 0, 36);
    EXPECT_NE(dc.FindText("Cylindric tilted"), nullptr);
  }
  m_bench.MakeMagnet(false, 1, 4, 9, false).m_dTiltAlpha = 0.0;
  {
    CRecordingDC dc;
    DrawList(dc, false, 1, false, 0, 36);
    EXPECT_NE(dc.FindText("Cylindric"), nullptr);
  }
  // Omega: p/2 in cylindrical result coordinates, 1 in Cartesian ones.
  struct Omega {
    int nCsys, p;
    const char* want;
  };
  for (const Omega o : {Omega{1, 8, "4."}, Omega{1, 6, "3."}, Omega{0, 8, "1."}}) {
    m_bench.MakeMagnet(false, o.nCsys, o.p, 4, false);
    CRecordingDC dc;
    DrawList(dc, false, 20, false, 0, 4);
    const DcRecord* pLabel = dc.FindText("Omega:");
    ASSERT_NE(pLabel, nullptr);
    const auto row = dc.TextsAt(pLabel->y);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.back()->text, o.want) << o.p;
  }
  // Wave-number interval 2 pi / L.
  for (const auto& [dLength, want] : {std::pair{0.1, "62.83"}, std::pair{100.0, "6.283e-002"}}) {
    CMuZyl& m = m_bench.MakeMagnet(true, 0, 4, 10, false);
    m.m_dPathLength = dLength;
    CRecordingDC dc;
    DrawList(dc, true, 21, true, 0, 5);
    const DcRecord* pLabel = dc.FindText("Wave no. int. [1/mm]:");
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(dc.TextsAt(pLabel->y).back()->text, want);
  }
}

// ---- mended faults ---------------------------------------------------------------------------

TEST_F(PageEngine, AFifthFourierCurveReusesTheFirstFourierColour) {
  m_bench.MakeMagnet(false, 1, 4, 9, false);
  int flags[15] = {0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6};  // orders 0..3 and 6
  CRecordingDC dc;
  DrawGraph(dc, false, 17, flags, 0, 360);
  EXPECT_EQ(LegendColours(dc), (std::vector<COLORREF>{kColours[7], kColours[8], kColours[9],
                                                      kColours[10], kColours[7]}));
  EXPECT_NE(dc.FindText("Fourier Ord. 6"), nullptr);
}

TEST_F(PageEngine, AtMostFiveCurvesAreDrawn) {
  m_bench.MakeMagnet(false, 1, 4, 9, false);
  int flags[15] = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 3};
  CRecordingDC dc;
  DrawGraph(dc, false, 18, flags, 0, 360);
  EXPECT_EQ(LegendColours(dc).size(), 5u);
  EXPECT_NE(dc.FindText("Fourier Ord. 3"), nullptr);
  EXPECT_EQ(dc.FindText("Fourier Ord. 4"), nullptr);
  const std::vector<HarmonicCurve> curves = HarmonicCurves(flags, 9, 3, "Field sum");
  ASSERT_EQ(curves.size(), 5u);
  EXPECT_TRUE(curves[0].bField);
  EXPECT_EQ(curves[4].nOrder, 3);
}

TEST_F(PageEngine, AReversedOrBoundlessWaveWindowShowsEveryOrder) {
  m_bench.MakeMagnet(false, 1, 4, 9);  // orders 0..9
  const int nCurvePen = 2 * m_bench.View().m_nCurveThickness + 2;
  struct Case {
    const char* name;
    double dFrom, dTo;
    std::size_t nSegments;
  };
  const Case cases[] = {{"window 2..5", 2, 5, 3},
                        {"one order", 0, 0, 0},
                        {"reversed", 6, 2, 9},
                        {"upper beyond the arrays", 3, 1000000, 6},
                        {"lower beyond the arrays", 50, 60, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingDC dc;
    DrawGraph(dc, false, 23, nullptr, c.dFrom, c.dTo);
    EXPECT_EQ(Segments(dc, kColours[7], nCurvePen).size(), c.nSegments);
  }
}

TEST_F(PageEngine, PagesKeepEveryIndexInsideTheArrays) {
  m_bench.MakeMagnet(false, 1, 4, 9, false);  // 37 points, 10 orders
  int flags[15] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500};
  CRecordingDC dc;
  EXPECT_NO_THROW(DrawList(dc, false, 1, false, -5, 5000));
  EXPECT_NE(dc.FindText("360."), nullptr);
  EXPECT_NO_THROW(DrawList(dc, false, 19, false, 0, 5000));
  EXPECT_NO_THROW(DrawGraph(dc, false, 15, flags, -100, 1000));
  EXPECT_NE(dc.FindText("Fourier Ord. 500"), nullptr);
  // A magnet whose arrays are shorter than its point count says.
  CMuZyl& m = m_bench.Magnet();
  m.m_aResults[CMagnet::kB1].SetSize(5);
  m.m_aFourier[0].SetSize(2);
  EXPECT_NO_THROW(DrawGraph(dc, false, 4, flags, 0, 360));
  EXPECT_NO_THROW(DrawGraph(dc, false, 15, flags, 0, 360));
  EXPECT_NO_THROW(DrawGraph(dc, false, 23, flags, 0, 9));
  EXPECT_NO_THROW(DrawList(dc, false, 19, true, 0, 37));
}

// ---- a second magnet type on the same engine ------------------------------------------------

// A made-up type: its pages are its descriptors and nothing else.
class PlugInMagnet : public CMagnet {
 public:
  PlugInMagnet() {
    m_nPoles = 2;
    m_nPoints = 4;
    m_nResultCsys = 1;
    for (CDoubleArray& a : m_aResults) a.SetSize(9);
    for (int i = 0; i <= 8; ++i) {
      m_aResults[0][i] = 45.0 * i;
      m_aResults[1][i] = std::cos(45.0 * i * std::acos(-1.0) / 180.0);
    }
    for (CDoubleArray& a : m_aFourier) a.SetSize(5);
    m_aFourier[0][1] = 1.0;
  }
  ListPageDescriptor Lists() const {
    ListPageDescriptor d = ReferenceListFrame("PLUG-IN RING", false);
    d.pFourier = m_aFourier;
    d.header.Add(1, 0, "Ring width [mm]:", PageNumber(m_dWidth));
    d.header.Add(4, 0, "Path type:", PathTypeText(false));
    d.parameters.Add(1, 0, "Ring width [mm]:", PageNumber(m_dWidth));
    d.parameters.Add(1, 1, "Repulsive magnet:", "Top");
    return d;
  }
  GraphPageDescriptor Graphs() const {
    GraphPageDescriptor d = ReferenceGraphFrame("PLUG-IN RING", false);
    d.pFourier = m_aFourier;
    d.nPathPoints = 9;
    d.nHighestOrder = 4;
    d.dSeriesBase = 1.0;
    d.header.Add(1, 0, "Ring width [mm]:", PageNumber(m_dWidth));
    AddReferencePanelScreen(d, "Circular", CoordinateText(*this), 9,
                            {{"Attr./rep. force [N]:", "0.5"}});
    AddReferencePanelPrint(d, "Circular", CoordinateText(*this),
                           {{"Attr./rep. force [N]:", "0.5"}});
    AddReferenceCircularFourierRows(d, "1.", "1.", "0.", CoordinateText(*this));
    return d;
  }
  void DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                        int nLeft, int nRight, int nBottom, int nTop, int nLineHeight, int nFirst,
                        int nLast) override {
    DrawListPage(pDC, *this, Lists(),
                 {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                  nLineHeight, nFirst, nLast});
  }
  void DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours, double dFrom,
                         double dTo, int nGraphWidth, int nGraphHeight, int nLeft, int nLineHeight,
                         int nBottom, int nTop, int nGraphX, int nGraphY) override {
    DrawGraphPage(pDC, *this, Graphs(),
                  {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                   nLineHeight, nBottom, nTop, nGraphX, nGraphY});
  }

  double m_dWidth = 3.5;
  CDoubleArray m_aFourier[8];
};

TEST_F(PageEngine, ASecondTypeDrawsThroughTheSameEngineWithItsDescriptorAlone) {
  PlugInMagnet magnet;
  const MagnetPageLayout L = MagnetPageLayout::Screen();
  COLORREF colours[11];
  std::copy(std::begin(kColours), std::end(kColours), colours);
  {
    CRecordingDC dc;
    dc.MarkEntry();
    magnet.DrawListCircular(&dc, 1, FALSE, L.nPageWidth, L.nPageHeight, L.nLeft, L.nRight,
                            L.nBottom, L.nTop, L.nLineHeight, 0, 8);
    EXPECT_NE(dc.FindText("PLUG-IN RING, RADIAL FIELD"), nullptr);
    EXPECT_NE(dc.FindText("Ring width [mm]:"), nullptr);
    EXPECT_NE(dc.FindText("3.5"), nullptr);
    EXPECT_EQ(dc.FindTexts("Brad[T]").size(), 4u);
    EXPECT_NE(dc.FindText("-1."), nullptr);  // cos 180 degrees
    EXPECT_TRUE(dc.EntryObjectsSelected());
  }
  {
    CRecordingDC dc;
    magnet.DrawListCircular(&dc, 0, TRUE, L.nPageWidth, L.nPageHeight, L.nLeft, L.nRight, L.nBottom,
                            L.nTop, L.nLineHeight, 0, 0);
    EXPECT_NE(dc.FindText("PLUG-IN RING"), nullptr);
    EXPECT_NE(dc.FindText("Repulsive magnet:"), nullptr);
    EXPECT_NE(dc.FindText("Description:"), nullptr);
  }
  {
    CRecordingDC dc;
    magnet.DrawListCircular(&dc, 19, FALSE, L.nPageWidth, L.nPageHeight, L.nLeft, L.nRight,
                            L.nBottom, L.nTop, L.nLineHeight, 0, 4);
    EXPECT_NE(dc.FindText("PLUG-IN RING, REAL HARMONIC COEFFICIENTS BR"), nullptr);
    EXPECT_EQ(dc.FindTexts("Order").size(), 4u);
  }
  {
    CRecordingDC dc;
    dc.MarkEntry();
    int flags[15] = {1, 0, 1};
    magnet.DrawGraphCircular(&dc, 15, flags, colours, 0, 360, L.nGraphWidth, L.nGraphHeight,
                             L.nLeft, L.nLineHeight, L.nBottom, L.nTop, L.nGraphX, L.nGraphY);
    EXPECT_NE(dc.FindText("PLUG-IN RING:"), nullptr);
    EXPECT_NE(dc.FindText("Fourier Ord. 1"), nullptr);
    EXPECT_NE(dc.FindText("Real Fourier coefficients:"), nullptr);
    EXPECT_TRUE(dc.EntryObjectsSelected());
  }
  {
    CRecordingDC dc(TRUE);
    magnet.DrawGraphCircular(&dc, 4, nullptr, colours, 0, 360, L.nGraphWidth, L.nGraphHeight,
                             L.nLeft, L.nLineHeight, L.nBottom, L.nTop, L.nGraphX, L.nGraphY);
    EXPECT_NE(dc.FindText("Attr./rep. force [N]:"), nullptr);
    EXPECT_NE(dc.FindText("0.5"), nullptr);
  }
}

}  // namespace

// Every type's straight-path pages of B2 in cylindrical results: the field curve's legend on
// the harmonic approximation (kind 16) and the y title of the Fourier transform (kind 24), as
// each type's own page description words them. Most types share the page tables, so a type
// that words them otherwise is easily drawn with another type's words.
TEST(PageEngineTypes, StraightPathWordsOfBphiInCylindricalResults) {
  struct Words {
    int nType;
    const char* legend;  // kind 16
    const char* title;   // kind 24
  };
  const Words types[] = {
      {1, "y-Field", "Fourier Transform Bphi [T*deg]"},
      {2, "y-Field", "Fourier Transform Bphi [T*mm]"},
      {3, "y-Field", "Fourier Transform Bphi [T*deg]"},
      {4, "y-Field", "Fourier Transform Bphi [T*mm]"},
      {5, "y-Field", "Fourier Transform Bphi [T*mm]"},
      {6, "phi-Field", "Fourier Transform Bphi [T*mm]"},
      {7, "phi-Field", "Fourier Transform Bphi [T*mm]"},
      {8, "y-Field", "Fourier Transform Bphi [T*deg]"},
      {9, "y-Field", "Fourier Transform Bphi [T*deg]"},
      {10, "phi-Field", "Fourier Transform Bphi [T*mm]"},
      {11, "y-Field", "Fourier Transform Bphi [T*deg]"},
      {12, "y-Field", "Fourier Transform Bphi [T*mm]"},
      {13, "y-Field", "Fourier Transform Bphi [T*deg]"},
      {14, "y-Field", "Fourier Transform Bphi [T*deg]"},
      {15, "y-Field", "Fourier Transform Bphi [T*mm]"},
      {16, "y-Field", "Fourier Transform Bphi [T*mm]"},
      {17, "y-Field", "Fourier Transform Bphi [T*mm]"},
      {18, "phi-Field", "Fourier Transform Bphi [T*mm]"},
  };
  EXPECT_TRUE(
      registered_types::HoldsEveryRegisteredType(registered_types::CodesOf(types, &Words::nType)));
  auto hasAxisTitle = [](const CRecordingDC& dc, const std::string& title) {
    for (const DcRecord* r : dc.Texts())
      if (std::string(r->text).rfind(title + " * 10^", 0) == 0) return true;
    return false;
  };
  for (const Words& w : types) {
    SCOPED_TRACE(w.nType);
    MagnetPageBench bench;
    CMagnet* m = CreateMagnetOfType(w.nType);
    ASSERT_NE(m, nullptr);
    m->m_nPoles = 2;
    delete bench.Doc().m_pMagnet;
    bench.Doc().m_pMagnet = m;
    bench.Doc().m_nMagnetType = w.nType;
    bench.Doc().m_nPathType = 0;
    bench.Doc().m_nResultCsys = 1;
    bench.Doc().m_nPathPoints = 8;
    m->m_nPoints = 8;
    m->ResetResults();
    m->m_dPathLength = 40;
    const MagnetPageLayout L = MagnetPageLayout::Screen();
    COLORREF colours[11];
    std::copy(std::begin(kColours), std::end(kColours), colours);
    for (int nKind : {16, 24}) {
      int flags[15] = {1, 1};
      CRecordingDC dc(FALSE);
      m->DrawGraphLinear(&dc, nKind, flags, colours, 0.0, nKind == 24 ? 3.0 : 40.0, L.nGraphWidth,
                         L.nGraphHeight, L.nLeft, L.nLineHeight, L.nBottom, L.nTop, L.nGraphX,
                         L.nGraphY);
      if (nKind == 16) {
        EXPECT_NE(dc.FindText(w.legend), nullptr) << dc.Dump();
        EXPECT_EQ(dc.FindText(std::string(w.legend) == "y-Field" ? "phi-Field" : "y-Field"),
                  nullptr);
        EXPECT_TRUE(hasAxisTitle(dc, "phi-Fields [T]"));
      } else {
        EXPECT_TRUE(hasAxisTitle(dc, w.title)) << dc.Dump();
      }
    }
  }
}
