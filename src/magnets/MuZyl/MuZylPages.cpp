// The circumferentially multipolar cylinder's pages: its descriptors for the page engine.
// The cylinder's pages are the reference layout, so everything here is rows and values.
#include "magnets/MuZyl/MuZylPages.h"

#include <cmath>

#include "magnet/PointLayout.h"
#include "magnets/MuZyl/CMuZyl.h"

namespace {

constexpr const char* kTitleWord = "CYLINDER CIRCUMFERENTIALLY MULTIPOLAR";

CString N(double d) { return PageNumber(d); }

// The harmonic base of the circular coefficients: p/2 when they run over two pole pitches
// (cylindrical result coordinates), else 1. Formed as 2π / (4π / p).
double HarmonicBase(const CMuZyl& m) {
  if (m.m_nResultCsys == 1 && m.m_nPoles != 1) {
    const double pi = std::acos(-1.0);
    return 2.0 * pi / (4.0 * pi / m.m_nPoles);
  }
  return 1.0;
}

// The same with the constants the coefficient graphs use.
double HarmonicBaseOfSpectrum(const CMuZyl& m) {
  if (m.m_nResultCsys == 1 && m.m_nPoles != 1) return 6.283186 / (12.566372 / m.m_nPoles);
  return 1.0;
}

// The wave-number interval of the straight path's transform, 1/mm.
double WaveInterval(const CMuZyl& m) { return 2.0 * std::acos(-1.0) / m.m_dPathLength; }

// The component (0..3) a Fourier graph kind shows.
int ComponentOfKind(int nKind) {
  if (nKind >= 15 && nKind <= 18) return nKind - 15;
  if (nKind >= 23 && nKind <= 26) return nKind - 23;
  return 0;
}

// Inner radius, outer radius and height across the first three columns of a row.
void AddBodyRow(PageBlock& b, double dRow, const CMuZyl& m) {
  b.Add(dRow, 0, "Inner radius [mm]:", N(m.m_dInnerRadius));
  b.Add(dRow, 1, "Outer radius [mm]:", N(m.m_dOuterRadius));
  b.Add(dRow, 2, "Height [mm]:", N(m.m_dHeight));
}

// The second column of the parameter page: the cylinder has no plate.
void AddPlateAndPathRows(PageBlock& p, bool bLinear, const CString& strCsys) {
  p.Add(1, 1, "Soft magnetic plate:", "-");
  p.Add(2, 1, "Plate distance [mm]:", "-");
  p.Add(4, 1, "Path type:", PathTypeText(bLinear));
  p.Add(5, 1, "Result Coordinates:", strCsys);
}

// Start and end point of the straight path in rows 2 and 3 of a header.
void AddStraightPathRows(PageBlock& h, const CMuZyl& m) {
  h.Add(2, 0, "Start x-comp. [mm]:", N(m.m_dStartX));
  h.Add(2, 1, "Start y-comp. [mm]:", N(m.m_dStartY));
  h.Add(2, 2, "Start z-comp. [mm]:", N(m.m_dStartZ));
  h.Add(3, 0, "End x-comp. [mm]:", N(m.m_dEndX));
  h.Add(3, 1, "End y-comp. [mm]:", N(m.m_dEndY));
  h.Add(3, 2, "End z-comp. [mm]:", N(m.m_dEndZ));
}

void AddCircularList(ListPageDescriptor& d, const CMuZyl& m) {
  const CString strCsys = CoordinateText(m);
  PageBlock& h = d.header;
  AddBodyRow(h, 1, m);
  h.Add(2, 0, "Remanence [T]:", N(m.m_dRemanence));
  h.Add(2, 1, "Meas. radius [mm]:", N(m.m_dMeasRadius));
  h.Add(2, 2, "Meas. height [mm]:", N(m.m_dMeasHeight));
  h.Add(3, 0, "Pole number:", N(m.m_nPoles));
  h.Add(3, 1, "Path length [mm]:", N(m.m_dPathLength));
  h.Add(4, 0, "Path type:", PathTypeText(false));
  h.Add(4, 1, "Result coordinates:", strCsys);
  d.fourierHead.Add(3, 0, "Omega:", N(HarmonicBase(m)));

  PageBlock& p = d.parameters;
  p.Add(1, 0, "Pole number:", N(m.m_nPoles));
  p.Add(2, 0, "Inner radius [mm]:", N(m.m_dInnerRadius));
  p.Add(3, 0, "Outer radius [mm]:", N(m.m_dOuterRadius));
  p.Add(4, 0, "Height [mm]:", N(m.m_dHeight));
  p.Add(5, 0, "Remanence [T]:", N(m.m_dRemanence));
  p.Add(6, 0, "Meas. radius [mm]:", N(m.m_dMeasRadius));
  p.Add(7, 0, "Meas. height [mm]:", N(m.m_dMeasHeight));
  p.Add(8, 0, "Path length [mm]:", N(m.m_dPathLength));
  AddPlateAndPathRows(p, false, strCsys);
}

void AddLinearList(ListPageDescriptor& d, const CMuZyl& m) {
  const CString strCsys = CoordinateText(m);
  PageBlock& h = d.header;
  AddBodyRow(h, 1, m);
  AddStraightPathRows(h, m);
  h.Add(4, 0, "Remanence [T]:", N(m.m_dRemanence));
  h.Add(4, 1, "Number of poles:", N(m.m_nPoles));
  h.Add(4, 2, "Path length [mm]:", N(m.m_dPathLength));
  h.Add(5, 0, "Path type:", PathTypeText(true));
  h.Add(5, 1, "Result coordinates:", strCsys);
  d.fourierHead.Add(6, 0, "Wave no. int. [1/mm]:", N(WaveInterval(m)));

  PageBlock& p = d.parameters;
  p.Add(1, 0, "Inner radius [mm]:", N(m.m_dInnerRadius));
  p.Add(2, 0, "Outer radius [mm]:", N(m.m_dOuterRadius));
  p.Add(3, 0, "Height [mm]:", N(m.m_dHeight));
  p.Add(4, 0, "Start location x-comp. [mm]:", N(m.m_dStartX));
  p.Add(5, 0, "Start location y-comp. [mm]:", N(m.m_dStartY));
  p.Add(6, 0, "Start location z-comp. [mm]:", N(m.m_dStartZ));
  p.Add(7, 0, "End location x-comp. [mm]:", N(m.m_dEndX));
  p.Add(8, 0, "End location y-comp. [mm]:", N(m.m_dEndY));
  p.Add(9, 0, "End location z-comp. [mm]:", N(m.m_dEndZ));
  p.Add(10, 0, "Path length [mm]:", N(m.m_dPathLength));
  p.Add(11, 0, "Remanence [T]:", N(m.m_dRemanence));
  p.Add(12, 0, "Number of poles:", N(m.m_nPoles));
  AddPlateAndPathRows(p, true, strCsys);
}

// The cylinder has neither plate nor counter-magnet.
const std::vector<std::pair<CString, CString>>& PlateRows() {
  static const std::vector<std::pair<CString, CString>> rows = {
      {"Soft magnetic plate:", "-"}, {"Plate distance [mm]:", "-"}, {"Attracting force [N]:", "-"}};
  return rows;
}

// Maxima and integrals under the graph; the integral unit follows the path.
void AddSummary(PageBlock& s, const CMuZyl& m, bool bCylindrical, const char* szIvUnit) {
  const CString u = szIvUnit;
  s.Add(4, 0, bCylindrical ? "Bmax-rad [T]:" : "Bmax-x [T]:", N(m.m_dMaximum[0]));
  s.Add(5, 0, bCylindrical ? "Bmax-phi [T]:" : "Bmax-y [T]:", N(m.m_dMaximum[1]));
  s.Add(6, 0, "Bmax-z [T]:", N(m.m_dMaximum[2]));
  s.Add(7, 0, "Bmax-sum [T]:", N(m.m_dMaximum[3]));
  s.Add(4, 1, (bCylindrical ? "Iv-rad [" : "Iv-x [") + u + "]:", N(m.m_dIntegral[0]));
  s.Add(5, 1, (bCylindrical ? "Iv-phi [" : "Iv-y [") + u + "]:", N(m.m_dIntegral[1]));
  s.Add(6, 1, "Iv-z [" + u + "]:", N(m.m_dIntegral[2]));
  s.Add(7, 1, "Iv-sum [" + u + "]:", N(m.m_dIntegral[3]));
}

}  // namespace

ListPageDescriptor MuZylListPages(const CMuZyl& magnet, bool bLinear) {
  ListPageDescriptor d =
      bLinear ? ReferenceLinearListFrame(kTitleWord) : ReferenceCircularListFrame(kTitleWord);
  d.pFourier = magnet.m_aFourier;
  if (bLinear)
    AddLinearList(d, magnet);
  else
    AddCircularList(d, magnet);
  return d;
}

GraphPageDescriptor MuZylGraphPages(const CMuZyl& m, bool bLinear, int nKind) {
  GraphPageDescriptor d =
      bLinear ? ReferenceLinearGraphFrame(kTitleWord) : ReferenceCircularGraphFrame(kTitleWord);
  const CString strCsys = CoordinateText(m);
  const CString strPath = PathTypeText(bLinear);
  d.pFourier = m.m_aFourier;
  d.nHighestOrder = static_cast<long>(HighestStoredOrder(m, CMuZyl::kTypeCode, bLinear));
  PageBlock& h = d.header;
  AddBodyRow(h, 1, m);
  if (bLinear) {
    // Points 0..N along the path.
    d.nPathPoints = static_cast<std::int64_t>(m.m_nPoints) + 1;
    AddStraightPathRows(h, m);
    h.Add(4, 0, "Number of poles:", N(m.m_nPoles));
    h.Add(4, 1, "Remanence [T]:", N(m.m_dRemanence));
    AddSummary(d.summary, m, m.m_nResultCsys == 1, "Tmm");
    d.summary.Add(4, 2, "Path length [mm]:", N(m.m_dPathLength));
    d.eSeries = SeriesForm::kTransform;
    d.dSeriesBase = WaveInterval(m);
    AddReferenceLinearFourierRows(d, N(WaveInterval(m)), N(6.283186 / m.m_dPathLength), strCsys);
  } else {
    // p poles of N points each, 0 to 360 degrees.
    d.nPathPoints = static_cast<std::int64_t>(m.m_nPoles) * m.m_nPoints + 1;
    h.Add(1, 3, "Poles:", N(m.m_nPoles));
    h.Add(2, 0, "Remanence [T]:", N(m.m_dRemanence));
    h.Add(2, 1, "Meas. radius [mm]:", N(m.m_dMeasRadius));
    h.Add(2, 2, "Meas. height [mm]:", N(m.m_dMeasHeight));
    AddSummary(d.summary, m, m.m_nResultCsys != 0, "T\xB0");
    d.summary.Add(4, 2, "Pole width [\xB0]:", N(360.0 / m.m_nPoles));
    d.summary.Add(5, 2, "Pole width [mm]:", N(6.283186 * m.m_dMeasRadius / m.m_nPoles));
    d.summary.Add(6, 2, "Path length [mm]:", N(m.m_dPathLength));
    d.eSeries = SeriesForm::kRealCoefficients;
    d.dSeriesBase = HarmonicBase(m);
    AddReferenceCircularFourierRows(d, N(HarmonicBase(m)), N(HarmonicBaseOfSpectrum(m)),
                                    N(m.m_dDistortion[ComponentOfKind(nKind)]), strCsys);
  }
  AddReferencePanelScreen(d, strPath, strCsys, static_cast<double>(d.nPathPoints), PlateRows());
  AddReferencePanelPrint(d, strPath, strCsys, PlateRows());
  return d;
}

// ---- the page operations ---------------------------------------------------------------------

void CMuZyl::DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                              int nLeft, int nRight, int nBottom, int nTop, int nLineHeight,
                              int nFirst, int nLast) {
  DrawListPage(pDC, *this, MuZylListPages(*this, false),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CMuZyl::DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                            int nLeft, int nRight, int nBottom, int nTop, int nLineHeight,
                            int nFirst, int nLast) {
  DrawListPage(pDC, *this, MuZylListPages(*this, true),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CMuZyl::DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                               double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                               int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                               int nGraphY) {
  DrawGraphPage(pDC, *this, MuZylGraphPages(*this, false, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}

void CMuZyl::DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                             double dFrom, double dTo, int nGraphWidth, int nGraphHeight, int nLeft,
                             int nLineHeight, int nBottom, int nTop, int nGraphX, int nGraphY) {
  DrawGraphPage(pDC, *this, MuZylGraphPages(*this, true, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}
