// The page view's screen and print layout, its windows and page counts, the dispatch of the
// 34 page kinds to the magnet's operations, and printing (page counts, rows per page, footer).
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/CRecordingDC.h"
#include "platform/Exceptions.h"
#include "support/PageTestSupport.h"
#include "view2d/CPrintInfo.h"

namespace {

struct Layout {
  int pageHeight, pageWidth, left, right, top, bottom, lineHeight;
  int graphHeight, graphWidth, graphX, graphY;
};

Layout LayoutOf(const CQuelix2EView& v) {
  return {v.m_nPageHeight, v.m_nPageWidth,   v.m_nLeft,       v.m_nRight,  v.m_nTop,   v.m_nBottom,
          v.m_nLineHeight, v.m_nGraphHeight, v.m_nGraphWidth, v.m_nGraphX, v.m_nGraphY};
}

void ExpectLayout(const CQuelix2EView& v, const Layout& e) {
  const Layout a = LayoutOf(v);
  EXPECT_EQ(a.pageHeight, e.pageHeight);
  EXPECT_EQ(a.pageWidth, e.pageWidth);
  EXPECT_EQ(a.left, e.left);
  EXPECT_EQ(a.right, e.right);
  EXPECT_EQ(a.top, e.top);
  EXPECT_EQ(a.bottom, e.bottom);
  EXPECT_EQ(a.lineHeight, e.lineHeight);
  EXPECT_EQ(a.graphHeight, e.graphHeight);
  EXPECT_EQ(a.graphWidth, e.graphWidth);
  EXPECT_EQ(a.graphX, e.graphX);
  EXPECT_EQ(a.graphY, e.graphY);
}

}  // namespace

TEST(PageViewLayout, ScreenLayoutFromDisplayHeightWindowStateAndZoom) {
  struct Case {
    const char* name;
    int vertSize;
    double factor;  // main window's share; 1 when maximised
    double zoom;
    Layout expected;
    CSize scroll;
  };
  // clang-format off
  const Case cases[] = {
      {"300 mm, maximised, zoom 1", 300, 1.0, 1.0,
       {2100, 3570, 89, 3480, -10, -2047, 52, 1680, 2856, 357, -1639}, {5355, 2520}},
      // 270 * 10 * 0.7 is 1889.999..., truncated in the order the factors are written.
      {"270 mm", 270, 1.0, 1.0,
       {1889, 3211, 80, 3130, -9, -1841, 47, 1511, 2568, 321, -1474}, {4816, 2266}},
      {"restored window at half the work area", 300, 0.5, 1.0,
       {1050, 1785, 44, 1740, -5, -1023, 26, 840, 1428, 178, -819}, {2677, 1260}},
      {"zoom 0.25", 300, 1.0, 0.25,
       {525, 892, 22, 869, -2, -511, 13, 420, 714, 89, -409}, {1338, 630}},
      {"zoom 2", 300, 1.0, 2.0,
       {4200, 7140, 178, 6961, -21, -4095, 105, 3360, 5712, 714, -3280}, {10710, 5040}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    f.host.m_nScreenHeightMm = c.vertSize;
    f.host.m_dFactor = c.factor;
    f.view.m_dZoom = c.zoom;
    f.doc.UpdateAllViews(nullptr);
    ExpectLayout(f.view, c.expected);
    EXPECT_EQ(f.view.m_nScreenPages, 1);
    EXPECT_EQ(f.view.GetTotalSize(), c.scroll);
    EXPECT_EQ(f.host.m_total, c.scroll);
    EXPECT_EQ(f.host.m_nInvalidations, 1);
  }
}

TEST(PageViewLayout, PrintLayoutOfAnA4PageOverwritesTheScreenLayoutUntilTheEnd) {
  PageFixture f;
  f.doc.UpdateAllViews(nullptr);
  CRecordingDC printer(TRUE);  // A4: 210 x 297 mm
  CPrintInfo info;
  f.view.OnPrepareDC(&printer, &info);
  ExpectLayout(f.view, {2970, 2100, 157, 1995, -148, -2895, 44, 1336, 1890, 283, -1484});
  EXPECT_EQ(f.view.GetTotalSize(), CSize(2100, 2970));
  EXPECT_EQ(printer.GetMapMode(), MM_LOMETRIC);
  // Screen drawing leaves the layout alone; the end of printing restores the screen layout.
  CRecordingDC screen;
  f.view.OnPrepareDC(&screen, nullptr);
  EXPECT_EQ(f.view.m_nPageHeight, 2970);
  f.view.OnEndPrinting(&printer, &info);
  EXPECT_EQ(f.view.m_nPageHeight, 2100);
}

TEST(PageViewLayout, ScreenPageCountsOfTheLongLists) {
  struct Case {
    const char* name;
    int type, pathType;
    unsigned points;
    int poles;
    int kind;
    double angleStart, angleEnd;
    unsigned waveLower, waveUpper;
    int pages;
  };
  const Case cases[] = {
      {"36 per pole on 8 poles: 296 rows", 2, 1, 36, 8, 1, 0, 360, 0, 1000000, 2},
      {"the same as a graph", 2, 1, 36, 8, 4, 0, 360, 0, 1000000, 1},
      {"parameter page", 2, 1, 36, 8, 0, 0, 360, 0, 1000000, 1},
      {"quarter-turn type doubles", 1, 1, 40, 2, 9, 0, 360, 0, 1000000, 2},
      {"whole-turn type: N + 8 rows", 5, 1, 300, 4, 28, 0, 360, 0, 1000000, 3},
      {"Fourier list 0..200", 2, 1, 60, 8, 19, 0, 360, 0, 200, 3},
      {"Fourier list, unset upper end", 2, 1, 36, 8, 22, 0, 360, 0, 0, 2},  // 0..144
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    f.PutMagnet(c.type, c.pathType, c.points, c.poles);
    f.doc.m_nResultCsys = f.view.m_nResultCsys = 0;
    f.view.m_nPageKind = c.kind;
    f.view.m_dAngleStart = c.angleStart;
    f.view.m_dAngleEnd = c.angleEnd;
    f.view.m_nWaveLower = c.waveLower;
    f.view.m_nWaveUpper = c.waveUpper;
    f.doc.UpdateAllViews(nullptr);
    EXPECT_EQ(f.view.m_nScreenPages, c.pages);
    EXPECT_EQ(f.view.GetTotalSize().cy, static_cast<int>(c.pages * 2100 * 1.2));
  }
  // Straight path: R = window / L * N rows, no header rows.
  PageFixture f;
  f.PutMagnet(2, 0, 400, 4, 100.0);
  f.view.m_nPageKind = 3;
  f.view.m_dPathStart = 0;
  f.view.m_dPathEnd = 50;
  f.doc.UpdateAllViews(nullptr);
  EXPECT_EQ(f.view.m_nScreenPages, 2);  // 200 rows
}

TEST(PageViewLayout, WindowsAreClampedOnEveryUpdate) {
  PageFixture f;
  f.PutMagnet(2, 0, 100, 4, 80.0);  // straight path, L = 80: highest wave index 50
  // Unset path window: the whole path.
  f.doc.UpdateAllViews(nullptr);
  EXPECT_EQ(f.view.m_dPathStart, 0.0);
  EXPECT_EQ(f.view.m_dPathEnd, 80.0);
  EXPECT_EQ(f.view.m_nWaveUpper, 50u);
  EXPECT_EQ(f.view.m_nMaxFourierOrder, 50);
  // Start equal to end: the whole path again.
  f.view.m_dPathStart = f.view.m_dPathEnd = 30.0;
  f.doc.UpdateAllViews(nullptr);
  EXPECT_EQ(f.view.m_dPathStart, 0.0);
  EXPECT_EQ(f.view.m_dPathEnd, 80.0);
  // End beyond the path: clamped; the start stays.
  f.view.m_dPathStart = 10.0;
  f.view.m_dPathEnd = 120.0;
  f.doc.UpdateAllViews(nullptr);
  EXPECT_EQ(f.view.m_dPathStart, 10.0);
  EXPECT_EQ(f.view.m_dPathEnd, 80.0);
  // The path shrank below the window's start: the whole (new) path, never a negative count.
  f.view.m_dPathStart = 60.0;
  f.view.m_dPathEnd = 70.0;
  f.doc.m_pMagnet->m_dPathLength = 40.0;
  f.view.m_nPageKind = 1;
  f.doc.UpdateAllViews(nullptr);
  EXPECT_EQ(f.view.m_dPathStart, 0.0);
  EXPECT_EQ(f.view.m_dPathEnd, 40.0);
  EXPECT_EQ(f.view.m_nScreenPages, 1);

  // Wave window: reversed -> whole range; above the highest index -> clamped; the extra
  // curve order follows the highest index.
  f.view.m_nWaveLower = 30;
  f.view.m_nWaveUpper = 20;
  f.view.m_pCurveFlags[14] = 400;
  f.doc.UpdateAllViews(nullptr);
  EXPECT_EQ(f.view.m_nWaveLower, 0u);
  EXPECT_EQ(f.view.m_nWaveUpper, 50u);
  EXPECT_EQ(f.view.m_pCurveFlags[14], 50);
  f.view.m_nWaveLower = 5;
  f.view.m_nWaveUpper = 900;
  f.doc.UpdateAllViews(nullptr);
  EXPECT_EQ(f.view.m_nWaveLower, 5u);
  EXPECT_EQ(f.view.m_nWaveUpper, 50u);
  // A lower end beyond the highest index never leaves a reversed window behind.
  f.view.m_nWaveLower = 70;
  f.view.m_nWaveUpper = 1000000;
  f.view.m_nPageKind = 19;
  f.doc.UpdateAllViews(nullptr);
  EXPECT_EQ(f.view.m_nWaveLower, 0u);  // the whole range
  EXPECT_EQ(f.view.m_nWaveUpper, 50u);
  EXPECT_EQ(f.view.m_nScreenPages, 1);
  // Both ends beyond the highest index (the points were reduced after the window was set):
  // the upper end clamped, the lower one below it, a window "Wave no. Limits" accepts.
  f.view.m_nWaveLower = 70;
  f.view.m_nWaveUpper = 90;
  f.doc.UpdateAllViews(nullptr);
  EXPECT_EQ(f.view.m_nWaveLower, 49u);
  EXPECT_EQ(f.view.m_nWaveUpper, 50u);
}

// A window over the whole path (every order) follows the path's length (the highest index) from
// one update to the next; a narrowed one is kept and clamped. The update gives the document the
// windows it fitted anew at once, a whole one as the range it spans; a window the document holds
// over its magnet's whole path reads as whole, and one it holds unset stays unset there.
TEST(PageViewLayout, WholeWindowsFollowThePathAndTheOrders) {
  struct Case {
    const char* name;
    double pathStart, pathEnd;      // set before the first update (L = 80 mm)
    unsigned waveLower, waveUpper;  // (highest index 50)
    double length;                  // then the path is this long ...
    unsigned points;                // ... in this many intervals
    double wantStart, wantEnd;
    unsigned wantLower, wantUpper;
  };
  const double kUnset = CQuelix2EView::kPathEndUnset;
  const unsigned kWaveUnset = CQuelix2EView::kWaveUpperUnset;
  const Case cases[] = {
      {"unset, lengthened", 0, kUnset, 0, kWaveUnset, 200, 400, 0, 200, 0, 200},
      {"whole, lengthened", 0, 80, 0, 50, 200, 400, 0, 200, 0, 200},
      {"whole, shortened", 0, 80, 0, 50, 40, 20, 0, 40, 0, 10},
      {"narrowed end, lengthened", 0, 50, 0, 20, 200, 400, 0, 50, 0, 20},
      {"narrowed start, lengthened", 10, 80, 2, 50, 200, 400, 10, 80, 2, 50},
      {"narrowed, shortened", 10, 60, 2, 30, 40, 20, 10, 40, 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    PageRecordingMagnet& m = f.PutMagnet(2, 0, 100, 4, 80.0);
    f.view.m_dPathStart = c.pathStart;
    f.view.m_dPathEnd = c.pathEnd;
    f.view.m_nWaveLower = c.waveLower;
    f.view.m_nWaveUpper = c.waveUpper;
    f.doc.UpdateAllViews(nullptr);
    f.view.StoreSettingsInDoc();  // as the page drawn then leaves them
    m.m_dPathLength = c.length;
    m.m_nPoints = c.points;
    f.doc.UpdateAllViews(nullptr);
    EXPECT_EQ(f.view.m_dPathStart, c.wantStart);
    EXPECT_EQ(f.view.m_dPathEnd, c.wantEnd);
    EXPECT_EQ(f.view.m_nWaveLower, c.wantLower);
    EXPECT_EQ(f.view.m_nWaveUpper, c.wantUpper);
    EXPECT_EQ(f.doc.m_dPathStart, c.wantStart);
    EXPECT_EQ(f.doc.m_dPathEnd, c.wantEnd);
    EXPECT_EQ(f.doc.m_nWaveLower, c.wantLower);
    EXPECT_EQ(f.doc.m_nWaveUpper, c.wantUpper);
  }

  // Windows the document holds over its magnet's whole path and every order, as their range
  // (as a file of an earlier build, or one saved now, holds them) or unset, are whole in the
  // view: they follow a longer path and more points, and the document keeps their form.
  struct Form {
    const char* name;
    double pathEnd;
    unsigned waveUpper;
    double wantPathEnd;
    unsigned wantWaveUpper;
  };
  const Form forms[] = {
      {"as the range", 80, 50, 200, 200},
      {"unset", kUnset, kWaveUnset, kUnset, kWaveUnset},
      {"unset, the wave window's upper end 0", kUnset, 0, kUnset, 0},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    PageFixture f;
    PageRecordingMagnet& m = f.PutMagnet(2, 0, 100, 4, 80.0);
    f.doc.m_dPathEnd = form.pathEnd;
    f.doc.m_nWaveUpper = form.waveUpper;
    f.view.LoadSettingsFromDoc();
    f.doc.UpdateAllViews(nullptr);
    f.view.StoreSettingsInDoc();
    EXPECT_EQ(f.doc.m_dPathEnd, form.pathEnd);
    EXPECT_EQ(f.doc.m_nWaveUpper, form.waveUpper);
    m.m_dPathLength = 200;
    m.m_nPoints = 400;
    f.doc.UpdateAllViews(nullptr);
    EXPECT_EQ(f.view.m_dPathEnd, 200.0);
    EXPECT_EQ(f.view.m_nWaveUpper, 200u);
    EXPECT_EQ(f.doc.m_dPathEnd, form.wantPathEnd);
    EXPECT_EQ(f.doc.m_nWaveUpper, form.wantWaveUpper);
  }
}

TEST(PageViewLayout, RowWindowsOfTheListPages) {
  struct Case {
    const char* name;
    int type, pathType;
    unsigned points;
    int poles;
    double from, to;  // angle window (circular) or path window (straight, L = 50)
    int first, last;
  };
  const Case cases[] = {
      {"per pole, 90..180", 2, 1, 45, 8, 90, 180, 90, 180},
      {"per pole, whole turn", 2, 1, 45, 8, 0, 360, 0, 360},
      {"quarter turn doubles", 14, 1, 10, 2, 90, 180, 10, 20},
      {"whole turn counts N", 10, 1, 100, 6, 36, 72, 10, 20},
      {"straight path", 2, 0, 100, 4, 10, 25, 20, 50},
      {"straight, rounding up", 2, 0, 100, 4, 10.1, 24.9, 21, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    PageRecordingMagnet& m = f.PutMagnet(c.type, c.pathType, c.points, c.poles);
    f.view.m_nPageKind = 1;
    if (c.pathType == 0) {
      f.view.m_dPathStart = c.from;
      f.view.m_dPathEnd = c.to;
    } else {
      f.view.m_dAngleStart = c.from;
      f.view.m_dAngleEnd = c.to;
    }
    f.doc.UpdateAllViews(nullptr);
    CRecordingDC dc;
    f.view.OnDraw(&dc);
    ASSERT_EQ(m.m_calls.size(), 1u);
    EXPECT_EQ(m.m_calls[0].op, c.pathType == 0 ? "ListLinear" : "ListCircular");
    EXPECT_EQ(m.m_calls[0].nFirst, c.first);
    EXPECT_EQ(m.m_calls[0].nLast, c.last);
  }
}

TEST(PageViewDraw, EveryPageKindReachesItsOperationWithTheLayout) {
  for (int pathType : {0, 1}) {
    PageFixture f;
    PageRecordingMagnet& m = f.PutMagnet(2, pathType, 36, 4);
    f.doc.m_nResultCsys = f.view.m_nResultCsys = 0;  // highest wave index 72 circular, 18 straight
    f.view.m_dAngleStart = 45;
    f.view.m_dAngleEnd = 270;
    f.view.m_dPathStart = 5;
    f.view.m_dPathEnd = 40;
    f.view.m_nWaveLower = 2;
    f.view.m_nWaveUpper = 9;
    f.view.m_nGrid = 1;
    const std::string sList = pathType == 0 ? "ListLinear" : "ListCircular";
    const std::string sGraph = pathType == 0 ? "GraphLinear" : "GraphCircular";
    for (int kind = 0; kind < CQuelix2EView::kPageKinds; ++kind) {
      SCOPED_TRACE("path type " + std::to_string(pathType) + ", kind " + std::to_string(kind));
      m.m_calls.clear();
      f.view.SetPageKind(kind);
      CRecordingDC dc;
      f.view.OnDraw(&dc);
      EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
      ASSERT_EQ(m.m_calls.size(), 1u);
      const PageCall& c = m.m_calls[0];
      EXPECT_EQ(c.nKind, kind);
      EXPECT_EQ(c.nGridSeen, 1);  // the pages see this view's options
      const bool bList = kind <= 3 || kind == 7 || kind == 9 || kind == 11 || kind == 13 ||
                         (kind >= 19 && kind <= 22) || (kind >= 28 && kind <= 30);
      if (bList) {
        EXPECT_EQ(c.op, sList);
        EXPECT_EQ(c.bPrinting, FALSE);
        EXPECT_EQ(c.nPageWidth, 3570);
        EXPECT_EQ(c.nPageHeight, 2100);
        EXPECT_EQ(c.nLeft, 89);
        EXPECT_EQ(c.nRight, kind == 0 ? static_cast<int>(3480 * 0.68) : 3480);
        EXPECT_EQ(c.nBottom, -2047);
        EXPECT_EQ(c.nTop, -10);
        EXPECT_EQ(c.nLineHeight, 52);
        if (kind >= 19 && kind <= 22) {
          EXPECT_EQ(c.nFirst, 2);
          EXPECT_EQ(c.nLast, 9);
        }
      } else {
        EXPECT_EQ(c.op, kind == 27 ? std::string("Motor") : sGraph);
        // The motor page too: its columns are fractions of the graph width.
        const int nGraphWidth = 2856;
        EXPECT_EQ(c.nGraphWidth, nGraphWidth);
        EXPECT_EQ(c.nGraphHeight, 1680);
        EXPECT_EQ(c.nLeft, 89);
        EXPECT_EQ(c.nLineHeight, 52);
        EXPECT_EQ(c.nBottom, -2047);
        EXPECT_EQ(c.nTop, -10);
        EXPECT_EQ(c.nGraphX, static_cast<int>(nGraphWidth * 12.5 / 100.0));
        EXPECT_EQ(c.nGraphY, -1639);
        if (kind != 27) {
          EXPECT_EQ(c.pCurveFlags, f.view.m_pCurveFlags);
          EXPECT_EQ(c.pColours, f.view.m_pColours);
          if (kind >= 23 && kind <= 26) {
            EXPECT_EQ(c.dFrom, 2.0);
            EXPECT_EQ(c.dTo, 9.0);
          } else {
            EXPECT_EQ(c.dFrom, pathType == 0 ? 5.0 : 45.0);
            EXPECT_EQ(c.dTo, pathType == 0 ? 40.0 : 270.0);
          }
        }
      }
    }
    // The settings drawn with went into the document.
    EXPECT_EQ(f.doc.m_dAngleStart, 45.0);
    EXPECT_EQ(f.doc.m_nGrid, 1);
    EXPECT_EQ(f.doc.m_nWaveUpper, 9u);
  }
}

TEST(PageViewDraw, WithoutAMagnetOnlyTheBackground) {
  PageFixture f;
  f.doc.UpdateAllViews(nullptr);
  EXPECT_EQ(f.view.m_nScreenPages, 1);
  CRecordingDC dc;
  EXPECT_TRUE(f.view.OnEraseBkgnd(&dc, CRect(0, 0, 800, 600)));
  f.view.OnDraw(&dc);
  const auto fills = dc.OfType(DcRecord::Type::fillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0]->brush.lbColor, RGB(230, 230, 230));
  EXPECT_TRUE(dc.Texts().empty());
  EXPECT_TRUE(dc.OfType(DcRecord::Type::lineTo).empty());
}

TEST(PageViewDraw, GetActiveOutputViewIsThePageViewOnlyWhenItIsShown) {
  CQuelix2EView view;
  EXPECT_EQ(GetActiveOutputView(), nullptr);
  // clang-format off
  struct Other : CView {} other;  // e.g. the 3D view
  // clang-format on
  ActiveOutputViewResolver previous =
      SetActiveOutputViewResolver([&]() -> CView* { return &other; });
  EXPECT_EQ(GetActiveOutputView(), nullptr);
  SetActiveOutputViewResolver([&]() -> CView* { return &view; });
  EXPECT_EQ(GetActiveOutputView(), &view);
  SetActiveOutputViewResolver(previous);
}

TEST(PageViewDraw, ZoomStepsAndSetters) {
  PageFixture f;
  f.view.m_dZoom = 1.99;
  f.view.OnZoomPlus();
  EXPECT_DOUBLE_EQ(f.view.m_dZoom, 2.00875);
  const int nInvalidations = f.host.m_nInvalidations;
  f.view.OnZoomPlus();  // beyond 2.0: nothing, no redraw
  EXPECT_DOUBLE_EQ(f.view.m_dZoom, 2.00875);
  EXPECT_EQ(f.host.m_nInvalidations, nInvalidations);
  f.view.OnZoom25();
  f.view.OnZoomMinus();
  EXPECT_DOUBLE_EQ(f.view.m_dZoom, 0.25);
  f.view.m_dZoom = 0.26;
  f.view.OnZoomMinus();
  EXPECT_DOUBLE_EQ(f.view.m_dZoom, 0.24125);
  f.view.OnZoom150();
  EXPECT_EQ(f.view.m_nPageHeight, 3150);  // the layout followed at once
}

// ---- printing -----------------------------------------------------------------------------

namespace {

// Runs a whole print job on a recording printer; returns the pages' records.
std::vector<std::vector<PageCall>> PrintAll(PageFixture& f, CRecordingDC& printer) {
  std::vector<std::vector<PageCall>> pages;
  CPrintInfo info;
  EXPECT_TRUE(f.view.OnPreparePrinting(&info));
  EXPECT_EQ(info.GetMaxPage(), static_cast<unsigned>(f.view.m_nPrintPages));
  f.view.OnBeginPrinting(&printer, &info);
  auto* pMagnet = static_cast<PageRecordingMagnet*>(f.doc.m_pMagnet);
  for (unsigned page = 1; page <= info.GetMaxPage(); ++page) {
    info.m_nCurPage = page;
    if (pMagnet) pMagnet->m_calls.clear();
    f.view.OnPrepareDC(&printer, &info);
    f.view.OnPrint(&printer, &info);
    if (pMagnet) pages.push_back(pMagnet->m_calls);
  }
  f.view.OnEndPrinting(&printer, &info);
  return pages;
}

}  // namespace

TEST(PageViewPrint, PageCountsAndRowsPerPrintedPage) {
  struct Case {
    const char* name;
    int type, pathType;
    unsigned points;
    int poles;
    int kind;
    double from, to;  // angle or path window
    unsigned waveLower, waveUpper;
    std::vector<std::pair<int, int>> rows;  // per page; empty for graph pages
  };
  // clang-format off
  const Case cases[] = {
      {"45 per pole, 8 poles, whole turn", 2, 1, 45, 8, 1, 0, 360, 0, 1000000,
       {{0, 79}, {80, 159}, {160, 239}, {240, 319}, {320, 360}}},
      {"angle window 90..180", 2, 1, 45, 8, 7, 90, 180, 0, 1000000, {{90, 169}, {170, 180}}},
      {"Fourier list 0..100", 2, 1, 60, 8, 19, 0, 360, 0, 100, {{0, 37}, {38, 75}, {76, 100}}},
      {"straight, half the path", 2, 0, 100, 4, 3, 0, 25, 0, 1000000, {{0, 50}}},
      {"parameter page", 2, 1, 45, 8, 0, 0, 360, 0, 1000000, {{0, 360}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    f.PutMagnet(c.type, c.pathType, c.points, c.poles);
    f.doc.m_nResultCsys = f.view.m_nResultCsys = 0;
    f.view.m_nPageKind = c.kind;
    if (c.pathType == 0) {
      f.view.m_dPathStart = c.from;
      f.view.m_dPathEnd = c.to;
    } else {
      f.view.m_dAngleStart = c.from;
      f.view.m_dAngleEnd = c.to;
    }
    f.view.m_nWaveLower = c.waveLower;
    f.view.m_nWaveUpper = c.waveUpper;
    f.doc.UpdateAllViews(nullptr);
    CRecordingDC printer(TRUE);
    const auto pages = PrintAll(f, printer);
    EXPECT_EQ(f.view.m_nPrintPages, static_cast<int>(c.rows.size()));
    ASSERT_EQ(pages.size(), c.rows.size());
    for (size_t i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE(i + 1);
      ASSERT_EQ(pages[i].size(), 1u);  // drawn once, by OnPrint, not again by OnDraw
      const PageCall& call = pages[i][0];
      EXPECT_EQ(call.bPrinting, TRUE);
      EXPECT_EQ(call.nFirst, c.rows[i].first);
      EXPECT_EQ(call.nLast, c.rows[i].second);
      // Print layout of A4, the full right margin also on the parameter page.
      EXPECT_EQ(call.nPageWidth, 2100);
      EXPECT_EQ(call.nRight, 1995);
      EXPECT_EQ(call.nLineHeight, 44);
    }
  }
}

TEST(PageViewPrint, GraphPagesPrintOnOnePageWithThePrintLayout) {
  PageFixture f;
  f.PutMagnet(2, 1, 45, 8);
  f.view.m_nPageKind = 31;  // "Graph Bxy"
  f.doc.UpdateAllViews(nullptr);
  CRecordingDC printer(TRUE);
  const auto pages = PrintAll(f, printer);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 1u);
  EXPECT_EQ(pages[0][0].op, "GraphCircular");
  EXPECT_EQ(pages[0][0].nGraphWidth, 1890);
  EXPECT_EQ(pages[0][0].nGraphY, -1484);
  // After the job the screen layout is back.
  EXPECT_EQ(f.view.m_nGraphWidth, 2856);
}

TEST(PageViewPrint, FooterCarriesPersonalDataDateFileAndTitle) {
  PageFixture f;
  const char* data[12] = {"Dr.",   "Ada",    "Lovelace", "Analytical Ltd", "Engines", "1 Road",
                          "12345", "London", "England",  "555-1",          "555-2",   "ada@x.test"};
  for (int i = 0; i < 12; ++i) f.doc.m_strPersonalData[i] = data[i];
  f.doc.m_strFilePath = FilePath("/home/ada/analysis.qlx");
  f.doc.UpdateAllViews(nullptr);
  CRecordingDC printer(TRUE);
  CPrintInfo info;
  f.view.OnPreparePrinting(&info);
  EXPECT_EQ(f.view.m_nPrintPages, 1);  // no magnet: the footer alone
  f.view.OnPrepareDC(&printer, &info);
  f.view.OnPrint(&printer, &info);

  // nYLow = trunc(-2895 * 1.03) = -2981, nYHigh = trunc(-2895 * 0.85) = -2460:
  // row step 47, column step (1995 - 157) / 8 = 229.
  const int yHigh = static_cast<int>(-2895 * 0.85), yLow = static_cast<int>(-2895 * 1.03);
  const int r = (yHigh - yLow) / 11, c = (1995 - 157) / 8;
  ASSERT_EQ(r, 47);
  struct Expected {
    CString text;
    int x, row;
  };
  // clang-format off
  const Expected rows[] = {
      {"Dr. Ada Lovelace", 157, 0}, {"Analytical Ltd", 157, 1}, {"Engines", 157, 2},
      {"1 Road", 157, 3},           {"12345 London", 157, 4},   {"England", 157, 5},
      {"Phone: 555-1", 157, 6},     {"Fax: 555-2", 157 + static_cast<int>(2.5 * c), 6},
      {"Email: ada@x.test", 157, 7}, {"File: /home/ada/analysis.qlx", 157, 9},
      {"VX-QUELIX 3.3", 157 + static_cast<int>(5.5 * c), 5},
  };
  // clang-format on
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.text);
    const DcRecord* t = printer.FindText(e.text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, e.x);
    EXPECT_EQ(t->y, yHigh - e.row * r);
    EXPECT_EQ(t->font.lfFaceName, "arial");
  }
  EXPECT_EQ(printer.FindText("Dr. Ada Lovelace")->font.lfHeight, 44);
  EXPECT_EQ(printer.FindText("Dr. Ada Lovelace")->font.lfWeight, 500);
  EXPECT_EQ(printer.FindText("File: /home/ada/analysis.qlx")->font.lfHeight, 33);
  const DcRecord* title = printer.FindText("VX-QUELIX 3.3");
  EXPECT_EQ(title->font.lfHeight, r * 160 / 100);
  EXPECT_EQ(title->font.lfWidth, static_cast<int>(c * 15.0 / 100.0));
  EXPECT_EQ(title->font.lfWeight, 1000);
  // The date: weekday, month, day, year at 5.5 columns on row 7.
  const auto row7 = printer.TextsAt(yHigh - 7 * r);
  ASSERT_EQ(row7.size(), 2u);
  EXPECT_EQ(row7[1]->x, 157 + static_cast<int>(5.5 * c));
  EXPECT_EQ(row7[1]->text, CQuelix2EDoc::FormatFileDate(std::time(nullptr)));
  // "%A, %B, %d, %Y": full weekday and month names, a two-digit day, four-digit year.
  static const std::regex kDate(
      "(Sun|Mon|Tues|Wednes|Thurs|Fri|Satur)day, (January|February|March|April|May|June|July|"
      "August|September|October|November|December), [0-3][0-9], [0-9]{4}");
  EXPECT_TRUE(std::regex_match(row7[1]->text, kDate)) << row7[1]->text;
  EXPECT_TRUE(printer.EntryObjectsSelected());
}

TEST(PageViewPrint, EmptyPersonalDataAndANewDocument) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  doc.m_strPersonalData[1] = "Ada";
  doc.m_strPersonalData[2] = "Lovelace";
  CRecordingDC dc(TRUE);
  doc.DrawPrintFooter(&dc, 1, 157, 1995, -2981, -2460, 44);
  EXPECT_NE(dc.FindText("Ada Lovelace"), nullptr);  // no title: starts with the first name
  EXPECT_NE(dc.FindText("Phone: "), nullptr);
  EXPECT_NE(dc.FindText("Fax: "), nullptr);
  EXPECT_NE(dc.FindText("Email: "), nullptr);
  EXPECT_NE(dc.FindText("File: "), nullptr);
  // Without personal data only the file line and the title.
  CRecordingDC bare(TRUE);
  doc.DrawPrintFooter(&bare, 0, 157, 1995, -2981, -2460, 44);
  EXPECT_EQ(bare.Texts().size(), 2u);
}

TEST(PageViewDraw, FourierListDrawnBeforeAnyUpdateStaysInsideTheArrays) {
  PageFixture f;
  PageRecordingMagnet& m = f.PutMagnet(2, 0, 100, 4);  // straight: highest index 50
  f.view.m_nPageKind = 21;
  f.view.m_nWaveLower = 80;
  f.view.m_nWaveUpper = 1000000;  // unset, and no update has clamped it yet
  CRecordingDC dc;
  f.view.OnDraw(&dc);
  ASSERT_EQ(m.m_calls.size(), 1u);
  EXPECT_EQ(m.m_calls[0].nFirst, 0);
  EXPECT_EQ(m.m_calls[0].nLast, 50);
}

namespace {

// A magnet whose pages write one text and then meet an index outside their arrays.
class FailingPageMagnet : public PageRecordingMagnet {
 public:
  FailingPageMagnet() : PageRecordingMagnet(36, 4, 50.0) {}
  void DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int, int, int nLeft, int, int,
                        int nTop, int, int, int) override {
    m_nActiveGridSeen = GetActiveOutputView() != nullptr ? GetActiveOutputView()->m_nGrid : -1;
    pDC->TextOut(nLeft, nTop, bPrinting ? "printed list start" : "list start");
    m_calls.push_back({"ListCircular", nKind, bPrinting});
    throw CInvalidArgException();
  }
  void DrawGraphCircular(CDC* pDC, int nKind, int*, COLORREF*, double, double, int, int, int nLeft,
                         int, int, int nTop, int, int) override {
    pDC->TextOut(nLeft, nTop, "graph start");
    m_calls.push_back({"GraphCircular", nKind, pDC->IsPrinting()});
    throw CInvalidArgException();
  }
  int m_nActiveGridSeen = -2;
};

}  // namespace

TEST(PageViewDraw, APageThatMeetsABadIndexEndsThereAndTheViewGoesOn) {
  PageFixture f;
  auto* pMagnet = new FailingPageMagnet;
  pMagnet->m_nPathType = 1;
  f.doc.m_pMagnet = pMagnet;
  f.doc.m_nMagnetType = 2;
  f.doc.m_nPathType = f.view.m_nPathType = 1;
  f.view.m_nGrid = 0;
  for (int kind : {1, 4}) {
    SCOPED_TRACE(kind);
    f.view.SetPageKind(kind);
    CRecordingDC screen;
    EXPECT_NO_THROW(f.view.OnDraw(&screen));
    EXPECT_NE(screen.FindText(kind == 1 ? "list start" : "graph start"), nullptr);
    // The view that drew is no longer the active output view afterwards.
    EXPECT_EQ(GetActiveOutputView(), nullptr);

    // Printed: the footer stands, the page content ends where the magnet stopped.
    CRecordingDC printer(TRUE);
    CPrintInfo info;
    ASSERT_TRUE(f.view.OnPreparePrinting(&info));
    info.m_nCurPage = 1;
    f.view.OnPrepareDC(&printer, &info);
    EXPECT_NO_THROW(f.view.OnPrint(&printer, &info));
    f.view.OnEndPrinting(&printer, &info);
    EXPECT_NE(printer.FindText("VX-QUELIX 3.3"), nullptr);
    EXPECT_NE(printer.FindText(kind == 1 ? "printed list start" : "graph start"), nullptr);
    EXPECT_EQ(GetActiveOutputView(), nullptr);
  }
  EXPECT_EQ(pMagnet->m_nActiveGridSeen, 0);  // the list page saw this view while it drew
  EXPECT_EQ(pMagnet->m_calls.size(), 4u);
}
