// The graph pages of every magnet type: single curves, harmonic approximations and Fourier
// spectra, with the parameter header above the graph, the summary block under it and a side
// panel or a coefficient table beside it.
//
// Units: column unit c = trunc(W / 4.5), row unit u = H / 28 on the screen and H / 27 on
// paper (W, H the graph box). Rows under and beside the graph hang from the base line
// yb = trunc(factor * nGraphY), which is also the graph's origin.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "document/OptionTable.h"
#include "magnet/CMagnet.h"
#include "magnet/NumberText.h"
#include "magnets/common/pages/CXYDiagramm.h"
#include "magnets/common/pages/CXYMultiGraph.h"
#include "magnets/common/pages/PageDetail.h"
#include "magnets/common/pages/PageEngine.h"
#include "platform/CDC.h"

using page_detail::Trunc;

PointWindow GraphPointWindow(const CDoubleArray& abscissa, long nPoints, double dFrom, double dTo) {
  const long nM = std::min<long>(nPoints, abscissa.GetSize());
  PointWindow w;
  if (nM <= 0) return w;
  w.nFirst = 0;
  w.nLast = nM - 1;
  long nFirst = -1, nLast = -1;
  for (long i = 1; i < nM; ++i) {
    if (abscissa[i - 1] <= dFrom + 1e-6 && abscissa[i] > dFrom) nFirst = i - 1;
    if (abscissa[i - 1] < dTo && abscissa[i] >= dTo - 1e-6) nLast = i;
  }
  if (nFirst >= 0) w.nFirst = nFirst;
  if (nLast >= 0) w.nLast = nLast;
  if (w.nLast < w.nFirst) {  // a reversed window shows the whole path
    w.nFirst = 0;
    w.nLast = nM - 1;
  }
  return w;
}

std::vector<HarmonicCurve> HarmonicCurves(int* pFlags, long nHighestOrder, int nFieldColour,
                                          const char* szFieldLabel) {
  constexpr std::size_t kMaxCurves = option_table::kMaxCurves;
  std::vector<HarmonicCurve> curves;
  if (!pFlags) return curves;
  for (int k = 1; k <= 13; ++k)
    if (k - 1 > nHighestOrder) pFlags[k] = 0;
  int nFourier = 0;
  for (int k = 0; k <= 14 && curves.size() < kMaxCurves; ++k) {
    if (pFlags[k] == 0) continue;
    HarmonicCurve c;
    if (k == 0) {
      c.bField = true;
      c.nColourIndex = nFieldColour;
      c.strLabel = szFieldLabel ? szFieldLabel : "";
    } else {
      c.nOrder = k == 14 ? pFlags[14] : k - 1;
      if (c.nOrder < 0) continue;  // no order to sum
      // Four Fourier colours exist; a fifth curve starts over with the first.
      c.nColourIndex = 7 + nFourier % 4;
      ++nFourier;
      c.strLabel = "Fourier Ord. " + IntToText(c.nOrder);
    }
    curves.push_back(c);
  }
  return curves;
}

double PartialSum(SeriesForm eForm, double dBase, const CDoubleArray& a, const CDoubleArray& b,
                  long nOrder, double x) {
  const long nMax = std::min<long>(nOrder, std::min(a.GetSize(), b.GetSize()) - 1);
  if (a.GetSize() == 0) return 0.0;
  const double pi = std::acos(-1.0);
  double s = 0.0;
  if (eForm == SeriesForm::kRealCoefficients) {
    s = a[0] * 0.5;
    for (long j = 1; j <= nMax; ++j) {
      const double arg = static_cast<double>(j) * dBase * x * pi / 180.0;
      s += a[j] * std::cos(arg);
      s += b[j] * std::sin(arg);
    }
  } else {
    s = (2.0 * dBase * a[0]) * 0.5;
    for (long j = 1; j <= nMax; ++j) {
      const double arg = static_cast<double>(j) * dBase * x;
      s += 2.0 * dBase * a[j] * std::cos(arg);
      s -= 2.0 * dBase * b[j] * std::sin(arg);
    }
  }
  return s;
}

namespace {

template <class T>
const T* FindKind(std::span<const T> kinds, int nKind) {
  for (const T& k : kinds)
    if (k.nKind == nKind) return &k;
  return nullptr;
}

// One graph call: units, fonts and the point window.
class GraphPage {
 public:
  GraphPage(CDC* pDC, const CMagnet& magnet, const GraphPageDescriptor& d, const GraphPageArgs& a)
      : m_pDC(pDC), m_magnet(magnet), m_d(d), m_a(a) {
    m_bPrinting = pDC->IsPrinting() != FALSE;
    m_bCylindrical = magnet.m_nResultCsys != 0;
    m_nW = a.nGraphWidth;
    m_nH = a.nGraphHeight;
    m_nc = Trunc(m_nW / 4.5);
    m_nu = m_bPrinting ? m_nH / 27 : m_nH / 28;
    m_nBase = Trunc(d.dBaseLineFactor * a.nGraphY);
    m_window = GraphPointWindow(magnet.m_aResults[CMagnet::kAbscissa],
                                static_cast<long>(std::max<std::int64_t>(d.nPathPoints, 0)),
                                a.dFrom, a.dTo);
    using page_detail::PageLogFont;
    const int nWeight = 500 + 300 * page_detail::CharactersOption();
    LOGFONT lf = PageLogFont(a.nLineHeight, nWeight, true);
    m_fontA.CreateFontIndirect(&lf);
    lf = PageLogFont(Trunc(1.1 * a.nLineHeight), 900, true);
    m_fontB.CreateFontIndirect(&lf);
    lf = PageLogFont(a.nLineHeight, nWeight, false);
    m_fontC.CreateFontIndirect(&lf);
  }

  ~GraphPage() {
    m_fontA.DeleteObject();
    m_fontB.DeleteObject();
    m_fontC.DeleteObject();
  }

  void Draw() {
    DrawHeaderAndSummary();
    const int nKind = m_a.nKind;
    if (IsGraphCurveKind(nKind)) {
      DrawPanel();
      if (const GraphKindText* k = FindKind(m_d.curveKinds, nKind)) DrawCurve(*k);
    } else if (IsHarmonicKind(nKind)) {
      if (const FourierKindText* k = FindKind(m_d.harmonicKinds, nKind)) DrawHarmonic(*k);
    } else if (IsSpectrumKind(nKind)) {
      if (const FourierKindText* k = FindKind(m_d.spectrumKinds, nKind)) DrawSpectrum(*k);
    }
  }

 private:
  int X(const PageX& x) const { return m_a.nLeft + x.Offset(m_nc, m_nW); }
  int Units(double f) const { return Trunc(f * m_nc); }
  int RowsOf(double dRows) const { return Trunc(dRows * m_nu); }
  COLORREF Colour(int nIndex) const {
    return m_a.pColours && nIndex >= 0 && nIndex < 11 ? m_a.pColours[nIndex] : RGB(0, 0, 0);
  }

  // Adds the cells of a block in pFont; yOf gives a cell's y from its row, xOrigin is added to
  // every x.
  template <class YOf>
  void AddCells(PageTextColumns& cols, CFont* pFont, const PageBlock& b, YOf yOf,
                int xOrigin = 0) const {
    page_detail::AddBlockCells(
        cols, pFont, b, m_bPrinting, [&](const PageX& x) { return xOrigin + X(x); },
        [&](const PageCell& cell) { return yOf(cell.dRow); });
  }
  // The cells of a block placed as one block and drawn in pFont.
  template <class YOf>
  void DrawBlock(CFont* pFont, const PageBlock& b, YOf yOf) {
    PageTextColumns cols(m_pDC, m_a.nLeft);
    AddCells(cols, pFont, b, yOf);
    cols.Place();
    cols.Draw();
  }

  void DrawHeaderAndSummary() {
    FontScope font(m_pDC, &m_fontC);
    PageTextColumns::DrawAlone(m_pDC, m_a.nLeft, m_bPrinting ? &m_fontB : &m_fontA, m_a.nLeft,
                               m_a.nTop, m_d.strTitle);
    m_pDC->SelectObject(&m_fontC);
    // Rows k at k + 0.5 row units under the top; on the screen 0.23 units higher.
    DrawBlock(&m_fontC, m_d.header, [&](double k) {
      const double u = m_nu;
      return m_a.nTop - (m_bPrinting ? Trunc((k + 0.5) * u) : Trunc((k + 0.5) * u - 0.23 * u));
    });
    DrawBlock(&m_fontC, m_d.summary, [&](double k) { return m_nBase - RowsOf(k); });
  }

  void DrawPanel() {
    FontScope font(m_pDC, &m_fontC);
    if (m_bPrinting) {
      DrawBlock(&m_fontC, m_d.panelPrint, [&](double k) { return m_nBase - RowsOf(k); });
    } else {
      const int y0 = m_nBase + Trunc(0.05 * m_nH);
      DrawBlock(&m_fontC, m_d.panelScreen, [&](double k) { return y0 + RowsOf(k); });
    }
  }

  void DrawCurve(const GraphKindText& k) {
    const long n = std::max<long>(m_window.Count(), 0);
    std::vector<double> x(n), y(n);
    if (k.nArray >= 0 && k.nArray < CMagnet::kResultArrays) {
      const CDoubleArray& abscissa = m_magnet.m_aResults[CMagnet::kAbscissa];
      const CDoubleArray& values = m_magnet.m_aResults[k.nArray];
      for (long i = 0; i < n; ++i) {
        const long j = m_window.nFirst + i;
        x[i] = abscissa[j];
        y[i] = j < values.GetSize() ? values[j] : kMissingValue;
      }
    }
    CXYDiagramm diagram(m_d.strXTitle, m_bCylindrical ? k.szYTitleCylindrical : k.szYTitleCartesian,
                        m_a.nLineHeight, static_cast<int>(n), x.data(), y.data(), m_nW, m_nH,
                        m_a.nGraphX, m_nBase, Colour(k.nColour));
    diagram.Draw(m_pDC);
  }

  bool HasFourier(int nComponent) const {
    return m_d.pFourier && nComponent >= 0 && nComponent < 4;
  }

  void DrawHarmonic(const FourierKindText& k) {
    const std::vector<HarmonicCurve> curves =
        HarmonicCurves(m_a.pCurveFlags, m_d.nHighestOrder, k.nColour,
                       m_bCylindrical ? k.szCurveCylindrical : k.szCurveCartesian);
    const long n = std::max<long>(m_window.Count(), 0);
    const CDoubleArray& abscissa = m_magnet.m_aResults[CMagnet::kAbscissa];
    const CDoubleArray& field = m_magnet.m_aResults[1 + std::clamp(k.nComponent, 0, 3)];
    static const CDoubleArray kEmpty;
    const CDoubleArray& a = HasFourier(k.nComponent) ? m_d.pFourier[2 * k.nComponent] : kEmpty;
    const CDoubleArray& b = HasFourier(k.nComponent) ? m_d.pFourier[2 * k.nComponent + 1] : kEmpty;

    std::vector<double> x(n);
    for (long i = 0; i < n; ++i) x[i] = abscissa[m_window.nFirst + i];
    std::array<std::vector<double>, CXYMultiGraph::kMaxCurves> ys;
    std::array<COLORREF, CXYMultiGraph::kMaxCurves> colours{};
    for (auto& v : ys) v.assign(n, 0.0);
    for (std::size_t r = 0; r < curves.size(); ++r) {
      const HarmonicCurve& c = curves[r];
      colours[r] = Colour(c.nColourIndex);
      for (long i = 0; i < n; ++i) {
        const long j = m_window.nFirst + i;
        ys[r][i] = c.bField ? (j < field.GetSize() ? field[j] : kMissingValue)
                            : PartialSum(m_d.eSeries, m_d.dSeriesBase, a, b, c.nOrder, x[i]);
      }
    }
    CXYMultiGraph graph(m_d.strXTitle, m_bCylindrical ? k.szYTitleCylindrical : k.szYTitleCartesian,
                        m_a.nLineHeight, m_nW, m_nH, m_a.nGraphX, m_nBase);
    graph.Draw(static_cast<int>(n), static_cast<int>(curves.size()), x.data(), ys[0].data(),
               ys[1].data(), ys[2].data(), ys[3].data(), ys[4].data(), ys[5].data(), ys[6].data(),
               ys[7].data(), colours.data(), m_pDC);
    DrawLegend(curves);
    DrawTable(m_d.harmonicTable, a, b);
  }

  void DrawLegend(const std::vector<HarmonicCurve>& curves) {
    CFont font;
    const LOGFONT lf = page_detail::PageLogFont(m_a.nLineHeight,
                                                500 + 300 * page_detail::CharactersOption(), false);
    font.CreateFontIndirect(&lf);
    {
      FontScope scope(m_pDC, &font);
      const int x0 = m_a.nLeft + Units(4);
      const int x1 = m_a.nLeft + Units(4.3);
      const int y0 = m_nBase + Trunc(0.65 * m_nH);
      // The labels as a block of the page's texts; each line of colour stands under its label.
      PageTextColumns labels(m_pDC, m_a.nLeft);
      for (std::size_t r = 0; r < curves.size(); ++r)
        labels.Add(&font, x0, y0 - 3 * m_nu * static_cast<int>(r), curves[r].strLabel);
      labels.Place();
      for (std::size_t r = 0; r < curves.size(); ++r) {
        CPen pen(PS_SOLID, 1, Colour(curves[r].nColourIndex));
        CPen* pOld = m_pDC->SelectObject(&pen);
        const int i = static_cast<int>(r);
        labels.Draw(i, i + 1);
        const int yLine = y0 - RowsOf(1.5) - 3 * m_nu * i;
        m_pDC->MoveTo(labels.X(i), yLine);
        m_pDC->LineTo(labels.X(i) + x1 - x0, yLine);
        if (pOld) m_pDC->SelectObject(pOld);
        pen.DeleteObject();
      }
    }
    font.DeleteObject();
  }

  void DrawSpectrum(const FourierKindText& k) {
    static const CDoubleArray kEmpty;
    const CDoubleArray& a = HasFourier(k.nComponent) ? m_d.pFourier[2 * k.nComponent] : kEmpty;
    const CDoubleArray& b = HasFourier(k.nComponent) ? m_d.pFourier[2 * k.nComponent + 1] : kEmpty;
    const long nHighest = std::min(a.GetSize(), b.GetSize()) - 1;
    // The order window; a reversed one, or one past the arrays, shows every order.
    long nLower = 0, nUpper = nHighest;
    if (m_a.dFrom >= 0.0 && m_a.dFrom <= m_a.dTo) {
      nLower = static_cast<long>(std::min(m_a.dFrom, 1e9));
      nUpper = std::min<long>(static_cast<long>(std::min(m_a.dTo, 1e9)), nHighest);
      if (nLower > nUpper) {
        nLower = 0;
        nUpper = nHighest;
      }
    }
    const long nCount = std::max<long>(nUpper - nLower + 1, 0);
    std::vector<double> x(nCount), y(nCount);
    for (long i = 0; i < nCount; ++i) {
      const long m = nLower + i;
      x[i] = static_cast<double>(m);
      y[i] = std::sqrt(b[m] * b[m] + a[m] * a[m]);
    }
    CXYDiagramm diagram(m_d.strSpectrumXTitle,
                        m_bCylindrical ? k.szYTitleCylindrical : k.szYTitleCartesian,
                        m_a.nLineHeight, static_cast<int>(nCount), x.data(), y.data(), m_nW, m_nH,
                        m_a.nGraphX, m_nBase, Colour(7));
    diagram.Draw(m_pDC);
    DrawTable(m_d.spectrumTable, a, b);
  }

  // The coefficient table: a- and b-rows of orders 0..12 (values up to the highest order the
  // type lists), then the table's own rows.
  void DrawTable(const FourierTable& t, const CDoubleArray& a, const CDoubleArray& b) {
    FontScope font(m_pDC, &m_fontC);
    const auto hasValue = [&](const CDoubleArray& arr, long m) {
      return m <= m_d.nHighestOrder && m < arr.GetSize();
    };
    const auto label = [](const char* szPrefix, long m) {
      return CString(szPrefix) + IntToText(m) + ":";
    };
    const int nW20 = m_nW / 20;
    // The coefficients and the table's own rows as one table.
    PageTextColumns cols(m_pDC, m_a.nLeft, true);
    const auto add = [&](int x, int y, const CString& str) { cols.Add(&m_fontC, x, y, str); };
    if (!m_bPrinting) {
      const int x0 = m_a.nLeft + Units(t.dLabelColumn);
      const int xb = m_a.nLeft + Units(t.dBColumn);
      const int y0 = m_nBase + Trunc(0.65 * m_nH);
      for (long m = 0; m <= 12; ++m) {
        const int y = y0 - static_cast<int>(m) * m_nu;
        add(x0, y, label("a", m));
        if (hasValue(a, m)) add(x0 + nW20, y, PageNumber(a[m]));
        if (m >= 1) {
          add(xb, y, label("b", m));
          if (hasValue(b, m)) add(xb + nW20, y, PageNumber(b[m]));
        }
      }
      // x relative to X0: the block's offsets are added to X0 - nLeft.
      AddCells(
          cols, &m_fontC, t.screen, [&](double k) { return y0 - RowsOf(k); }, x0 - m_a.nLeft);
    } else {
      if (t.bPrintCoefficients) {
        const int c = m_nc;
        const int xl = m_a.nLeft;
        for (long m = 0; m <= 12; ++m) {
          int xLabel = 0, y = 0;
          if (m <= 6) {
            xLabel = xl;
            y = m_nBase - 11 * m_nu - static_cast<int>(m) * m_nu;
          } else {
            xLabel = xl + 2 * c;
            y = m_nBase - 12 * m_nu - static_cast<int>(m - 7) * m_nu;
          }
          add(xLabel, y, label("a", m));
          if (hasValue(a, m)) add(xLabel + nW20, y, PageNumber(a[m]));
          if (m >= 1) {
            const int xb = m <= 6 ? xl + c : xl + 3 * c;
            const int yB = m <= 6 ? m_nBase - 12 * m_nu - static_cast<int>(m - 1) * m_nu
                                  : m_nBase - 12 * m_nu - static_cast<int>(m - 7) * m_nu;
            add(xb, yB, label("b", m));
            if (hasValue(b, m)) add(xb + nW20, yB, PageNumber(b[m]));
          }
        }
      }
      AddCells(cols, &m_fontC, t.print, [&](double k) { return m_nBase - RowsOf(k); });
    }
    cols.Place();
    cols.Draw();
    if (m_bPrinting) {
      const double dDown = PrintTopRowsDown(t.printTop);
      DrawBlock(&m_fontC, t.printTop, [&](double k) { return m_a.nTop - RowsOf(k + dDown); });
    }
  }

  // How far a table's rows under the page top (the path rows) move down on paper so that a
  // free row parts them from the header's last row (header row k stands k + 0.5 row units
  // under the top): right under it they would read as a row of the header, under its values.
  double PrintTopRowsDown(const PageBlock& top) const {
    double dLastHeader = 0.0, dFirst = 0.0;
    bool bFirst = false;
    for (const PageCell& cell : m_d.header.cells)
      if (cell.DrawnOn(true)) dLastHeader = std::max(dLastHeader, cell.dRow);
    for (const PageCell& cell : top.cells)
      if (cell.DrawnOn(true)) {
        dFirst = bFirst ? std::min(dFirst, cell.dRow) : cell.dRow;
        bFirst = true;
      }
    return bFirst ? std::max(0.0, dLastHeader + 2.5 - dFirst) : 0.0;
  }

  CDC* m_pDC;
  const CMagnet& m_magnet;
  const GraphPageDescriptor& m_d;
  const GraphPageArgs& m_a;
  bool m_bPrinting = false;
  bool m_bCylindrical = false;
  int m_nW = 0;
  int m_nH = 0;
  int m_nc = 0;     // column unit
  int m_nu = 0;     // row unit
  int m_nBase = 0;  // base line
  PointWindow m_window;
  CFont m_fontA;  // screen title
  CFont m_fontB;  // printed title
  CFont m_fontC;  // every other text
};

}  // namespace

void DrawGraphPage(CDC* pDC, const CMagnet& magnet, const GraphPageDescriptor& d,
                   const GraphPageArgs& a) {
  if (!pDC) return;
  GraphPage page(pDC, magnet, d, a);
  page.Draw();
}
