// Helpers for the page-view tests: a magnet that records every page call with all its
// arguments, a page-view host with a chosen screen, and a document with a page view attached.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "view2d/CQuelix2EView.h"

// One call of a page operation.
struct PageCall {
  std::string op;  // "ListLinear", "ListCircular", "GraphLinear", "GraphCircular", "Motor"
  int nKind = -1;
  BOOL bPrinting = FALSE;
  // List operations.
  int nPageWidth = 0, nPageHeight = 0, nLeft = 0, nRight = 0, nBottom = 0, nTop = 0;
  int nLineHeight = 0, nFirst = 0, nLast = 0;
  // Graph and motor operations.
  int* pCurveFlags = nullptr;
  COLORREF* pColours = nullptr;
  double dFrom = 0.0, dTo = 0.0;
  int nGraphWidth = 0, nGraphHeight = 0, nGraphX = 0, nGraphY = 0;
  // Display options the page would read through GetActiveOutputView (-1 without a view).
  int nGridSeen = -1;
};

// A magnet without physics whose page operations record their calls; the list operations
// also write one text per listed row ("row <i>") so printed pages can be checked.
class PageRecordingMagnet : public CMagnet {
 public:
  PageRecordingMagnet(std::uint32_t nPoints, std::int32_t nPoles, double dPathLength);

  void DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                      int nLeft, int nRight, int nBottom, int nTop, int nLineHeight, int nFirst,
                      int nLast) override;
  void DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                        int nLeft, int nRight, int nBottom, int nTop, int nLineHeight, int nFirst,
                        int nLast) override;
  void DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours, double dFrom,
                         double dTo, int nGraphWidth, int nGraphHeight, int nLeft, int nLineHeight,
                         int nBottom, int nTop, int nGraphX, int nGraphY) override;
  void DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours, double dFrom,
                       double dTo, int nGraphWidth, int nGraphHeight, int nLeft, int nLineHeight,
                       int nBottom, int nTop, int nGraphX, int nGraphY) override;
  void DrawMotorCharacteristics(CDC* pDC, int nKind, int nGraphWidth, int nGraphHeight, int nLeft,
                                int nLineHeight, int nBottom, int nTop, int nGraphX,
                                int nGraphY) override;

  std::vector<PageCall> m_calls;

 private:
  PageCall List(const char* op, CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                int nPageHeight, int nLeft, int nRight, int nBottom, int nTop, int nLineHeight,
                int nFirst, int nLast);
  PageCall Graph(const char* op, CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                 double dFrom, double dTo, int nGraphWidth, int nGraphHeight, int nLeft,
                 int nLineHeight, int nBottom, int nTop, int nGraphX, int nGraphY);
};

// A recording magnet whose circular graph pages draw two periods of a sine through the
// one-curve diagram (its grey plot area, its axes and the curve in colour 0).
class SineMagnet : public PageRecordingMagnet {
 public:
  SineMagnet() : PageRecordingMagnet(90, 4, 0.0) {}
  void DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours, double dFrom,
                         double dTo, int nGraphWidth, int nGraphHeight, int nLeft, int nLineHeight,
                         int nBottom, int nTop, int nGraphX, int nGraphY) override;
};

// A host with a chosen screen height and main-window factor.
class FakePageHost : public PageViewHost {
 public:
  int ScreenHeightMm() const override { return m_nScreenHeightMm; }
  double MainWindowFactor() const override { return m_dFactor; }
  void InvalidatePage() override { ++m_nInvalidations; }
  void ScrollSizesChanged(CSize total) override { m_total = total; }

  int m_nScreenHeightMm = 300;
  double m_dFactor = 1.0;
  int m_nInvalidations = 0;
  CSize m_total;
};

// A document (no personal-data file) with a page view attached through a fake host; the
// view's zoom is 1 (a 300 mm screen gives a 2100 x 3570 page).
struct PageFixture {
  PageFixture();
  ~PageFixture();
  // Gives the document a recording magnet of `nType` with N points, p poles, path length L.
  PageRecordingMagnet& PutMagnet(int nType, int nPathType, std::uint32_t nPoints,
                                 std::int32_t nPoles, double dPathLength = 50.0);

  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  FakePageHost host;
  CQuelix2EView view;
};
