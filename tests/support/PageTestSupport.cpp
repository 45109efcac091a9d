/*
 * Gives page-view tests a magnet that appends one PageCall to m_calls for each page operation, in
 * call order, and leaves a plain mark on the context: text rows for a list, a rectangle for a
 * graph. The public drawing methods pass their arguments and a name to List or Graph, which fill
 * the record. PageFixture joins document, host and view, and PutMagnet puts in the magnet whose
 * calls a test then reads. SineMagnet records in the same way and then draws a curve on top.
 */
#include "support/PageTestSupport.h"

#include <cmath>

#include "magnets/common/pages/CXYDiagramm.h"
#include "platform/CDC.h"

PageRecordingMagnet::PageRecordingMagnet(std::uint32_t nPoints, std::int32_t nPoles,
                                         double dPathLength) {
  // These members belong to the base class, so they are assigned here and cannot stand in the
  // initializer list.
  m_nPoints = nPoints;
  m_nPoles = nPoles;
  m_dPathLength = dPathLength;
}

PageCall PageRecordingMagnet::List(const char* op, CDC* pDC, int nKind, BOOL bPrinting,
                                   int nPageWidth, int nPageHeight, int nLeft, int nRight,
                                   int nBottom, int nTop, int nLineHeight, int nFirst, int nLast) {
  // Fields that a list does not have keep their defaults: pCurveFlags stays null and nGraphWidth 0
  // in such a record.
  PageCall c;
  c.op = op;
  c.nKind = nKind;
  c.bPrinting = bPrinting;
  c.nPageWidth = nPageWidth;
  c.nPageHeight = nPageHeight;
  c.nLeft = nLeft;
  c.nRight = nRight;
  c.nBottom = nBottom;
  c.nTop = nTop;
  c.nLineHeight = nLineHeight;
  c.nFirst = nFirst;
  c.nLast = nLast;
  // Read during the call, so the record shows the option as it stood while this page was drawn,
  // even if a test changes it afterwards.
  if (const CQuelix2EView* pView = GetActiveOutputView()) c.nGridSeen = pView->m_nGrid;
  // Rows step down by subtraction: with nTop 0 and nLineHeight 50, row nFirst is written at -50
  // and the next at -100. At most 200 rows are written, however large nLast is, and none where
  // nLast is below nFirst; the record still holds the range as it was asked for.
  for (int i = nFirst; i <= nLast && i - nFirst < 200; ++i)
    pDC->TextOut(nLeft, nTop - (i - nFirst + 1) * nLineHeight, "row " + std::to_string(i));
  return c;
}

PageCall PageRecordingMagnet::Graph(const char* op, CDC* pDC, int nKind, int* pCurveFlags,
                                    COLORREF* pColours, double dFrom, double dTo, int nGraphWidth,
                                    int nGraphHeight, int nLeft, int nLineHeight, int nBottom,
                                    int nTop, int nGraphX, int nGraphY) {
  PageCall c;
  c.op = op;
  c.nKind = nKind;
  // Graph operations get no printing argument, so the flag comes from the context itself.
  c.bPrinting = pDC->IsPrinting();
  // Only the pointers are kept, not the flags and colours behind them. A test can compare them at
  // any time but may read through them only while the caller's arrays exist.
  c.pCurveFlags = pCurveFlags;
  c.pColours = pColours;
  c.dFrom = dFrom;
  c.dTo = dTo;
  c.nGraphWidth = nGraphWidth;
  c.nGraphHeight = nGraphHeight;
  c.nLeft = nLeft;
  c.nLineHeight = nLineHeight;
  c.nBottom = nBottom;
  c.nTop = nTop;
  c.nGraphX = nGraphX;
  c.nGraphY = nGraphY;
  if (const CQuelix2EView* pView = GetActiveOutputView()) c.nGridSeen = pView->m_nGrid;
  // The far corner is the origin plus the size: nGraphX 100 with nGraphWidth 400 gives 500.
  pDC->Rectangle(nGraphX, nGraphY, nGraphX + nGraphWidth, nGraphY + nGraphHeight);
  return c;
}

void PageRecordingMagnet::DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                                         int nPageHeight, int nLeft, int nRight, int nBottom,
                                         int nTop, int nLineHeight, int nFirst, int nLast) {
  m_calls.push_back(List("ListLinear", pDC, nKind, bPrinting, nPageWidth, nPageHeight, nLeft,
                         nRight, nBottom, nTop, nLineHeight, nFirst, nLast));
}

void PageRecordingMagnet::DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                                           int nPageHeight, int nLeft, int nRight, int nBottom,
                                           int nTop, int nLineHeight, int nFirst, int nLast) {
  m_calls.push_back(List("ListCircular", pDC, nKind, bPrinting, nPageWidth, nPageHeight, nLeft,
                         nRight, nBottom, nTop, nLineHeight, nFirst, nLast));
}

void PageRecordingMagnet::DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags,
                                            COLORREF* pColours, double dFrom, double dTo,
                                            int nGraphWidth, int nGraphHeight, int nLeft,
                                            int nLineHeight, int nBottom, int nTop, int nGraphX,
                                            int nGraphY) {
  m_calls.push_back(Graph("GraphCircular", pDC, nKind, pCurveFlags, pColours, dFrom, dTo,
                          nGraphWidth, nGraphHeight, nLeft, nLineHeight, nBottom, nTop, nGraphX,
                          nGraphY));
}

void PageRecordingMagnet::DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                                          double dFrom, double dTo, int nGraphWidth,
                                          int nGraphHeight, int nLeft, int nLineHeight, int nBottom,
                                          int nTop, int nGraphX, int nGraphY) {
  m_calls.push_back(Graph("GraphLinear", pDC, nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth,
                          nGraphHeight, nLeft, nLineHeight, nBottom, nTop, nGraphX, nGraphY));
}

void PageRecordingMagnet::DrawMotorCharacteristics(CDC* pDC, int nKind, int nGraphWidth,
                                                   int nGraphHeight, int nLeft, int nLineHeight,
                                                   int nBottom, int nTop, int nGraphX,
                                                   int nGraphY) {
  // This operation has no curve flags, colours or range, so the record holds null and 0.0 for
  // them.
  m_calls.push_back(Graph("Motor", pDC, nKind, nullptr, nullptr, 0.0, 0.0, nGraphWidth,
                          nGraphHeight, nLeft, nLineHeight, nBottom, nTop, nGraphX, nGraphY));
}

PageFixture::PageFixture() {
  view.m_dZoom = 1.0;  // as read from a fresh options file
  view.SetHost(&host);
  doc.AddView(&view);
}

// Members are destroyed in reverse order, the view before the document, so the view is taken off
// while both still exist.
PageFixture::~PageFixture() { doc.RemoveView(&view); }

PageRecordingMagnet& PageFixture::PutMagnet(int nType, int nPathType, std::uint32_t nPoints,
                                            std::int32_t nPoles, double dPathLength) {
  auto* pMagnet = new PageRecordingMagnet(nPoints, nPoles, dPathLength);
  // The path type is kept in the magnet, the document and the view. All three get the same value
  // here, so that it does not matter which of them a page reads.
  pMagnet->m_nPathType = nPathType;
  // The former magnet goes together with its recorded calls: a reference returned by an earlier
  // PutMagnet must not be used after this.
  delete doc.m_pMagnet;
  doc.m_pMagnet = pMagnet;
  doc.m_nMagnetType = nType;
  doc.m_nPathType = nPathType;
  view.m_nPathType = nPathType;
  return *pMagnet;
}

void SineMagnet::DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                                   double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                                   int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                                   int nGraphY) {
  // The qualified name runs the recording version, so a sine page adds its call to m_calls like
  // the others.
  PageRecordingMagnet::DrawGraphCircular(pDC, nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth,
                                         nGraphHeight, nLeft, nLineHeight, nBottom, nTop, nGraphX,
                                         nGraphY);
  std::vector<double> x, y;
  // Each step of i turns the sine by two degrees: i = 45 gives 1, i = 180 ends the first period
  // and i = 360 the second.
  for (int i = 0; i <= 360; ++i) {
    x.push_back(i);
    y.push_back(std::sin(i * M_PI / 90.0));
  }
  // 361 is the length of both arrays, as the loop includes 0 and 360, and must change along with
  // it. The first colour is read here, so pColours must not be null, though the recording alone
  // would accept that.
  CXYDiagramm d("Angle [deg]", "Br [T]", nLineHeight, 361, x.data(), y.data(), nGraphWidth,
                nGraphHeight, nGraphX, nGraphY, pColours[0]);
  d.Draw(pDC);
}
