// Where the pages of the three sensor magnets place their texts, on the screen and on paper, on
// both paths: every label of the listing headers, tables and parameter pages and of the graph
// pages' header, recess row, result rows, side panel and Fourier tables, and a value beside
// each label group, at the position the sensor layout gives it. The positions are formed here
// from the layout's own rules (row pitch and column unit from the page's margins, base lines,
// truncations), independently of the page engine; the tables list the texts with their rows
// and columns. Also the rows a column or Fourier group holds, the fonts of titles, tables and
// the description, and the description's box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "magnet/NumberText.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "platform/CRecordingDC.h"
#include "support/CylinderPageDraw.h"
#include "support/MagnetPageBench.h"
#include "support/PageTextTable.h"
#include "support/RegisteredTypes.h"
#include "support/ScriptedUi.h"

namespace {

int Trunc(double v) { return static_cast<int>(v); }
std::string N(double v, int nDigits = 4) { return GcvtText(v, nDigits); }

// An x position: left + trunc(f * unit) + trunc(W / d) + trunc(f2 * unit) (no W term when d
// is 0).
struct X {
  double f = 0.0;
  double d = 0.0;
  double f2 = 0.0;
};

// ---- listing pages ------------------------------------------------------------------------

// The listing frame: pitch P, column unit C, the header line Y0 and the body line Y1 (the
// top line after the screen title), the title line Yt. The axial-lateral sensor magnet counts
// its body rows from the header line too (bOnHeaderTop): its screen title moves nothing.
struct ListFrame {
  MagnetPageLayout L;
  bool bPaper;
  int P, C, Y0, Yt, Y1;
  ListFrame(const MagnetPageLayout& l, bool paper, bool bOnHeaderTop) : L(l), bPaper(paper) {
    P = (L.nTop - L.nBottom) / 38;
    C = (L.nRight - L.nLeft) / 8;
    Y0 = paper ? L.nTop : Trunc(L.nTop - 0.5 * P);
    Yt = paper ? L.nTop : Trunc(Y0 + 0.5 * P);
    Y1 = paper || bOnHeaderTop ? Y0 : Trunc(Yt - 0.5 * P);
  }
  int Xof(X x) const {
    return L.nLeft + Trunc(x.f * C) + (x.d != 0.0 ? Trunc(L.nPageWidth / x.d) : 0) +
           Trunc(x.f2 * C);
  }
};

// A text of a listing page: in the header block (rows from Y0) or in the body (rows from
// Y1), at its row and x on the screen and on paper.
struct ListSpot {
  std::string text;
  bool bHeader;
  double row, rowPaper;
  X xScreen, xPaper;
};

// A recording context for the listing pages. Its characters are half a cell wide, wider than a
// page font draws digits, so that on its A4 sheet the last value column of a table would end
// past the printable area and the table would move onto it: on paper its printable area is made
// wide enough that the tables stand where the layout puts them, which is what is checked here.
class ListingDC : public CRecordingDC {
 public:
  explicit ListingDC(bool bPaper) : CRecordingDC(bPaper ? TRUE : FALSE) {
    if (bPaper) SetDeviceCaps(HORZRES, 2 * GetDeviceCaps(HORZRES));
  }
};

// Checks that a text record `text` stands at (x, y).
void ExpectAt(const CRecordingDC& dc, const std::string& text, int x, int y,
              const std::string& where) {
  for (const DcRecord* r : dc.FindTexts(text))
    if (r->x == x && r->y == y) return;
  std::string seen;
  for (const DcRecord* r : dc.FindTexts(text))
    seen += " (" + std::to_string(r->x) + ", " + std::to_string(r->y) + ")";
  ADD_FAILURE() << where << ": \"" << text << "\" expected at (" << x << ", " << y << "), drawn at"
                << (seen.empty() ? " nowhere" : seen);
}

void CheckListSpots(const CRecordingDC& dc, const ListFrame& f, const std::vector<ListSpot>& spots,
                    const std::string& where) {
  for (const ListSpot& s : spots) {
    const double row = f.bPaper ? s.rowPaper : s.row;
    const int y = (s.bHeader ? f.Y0 : f.Y1) - Trunc(row * f.P);
    ExpectAt(dc, s.text, f.Xof(f.bPaper ? s.xPaper : s.xScreen), y, where);
  }
}

// The header block of the straight path (rows 1..5 and the recesses on row 7).
std::vector<ListSpot> LinearListHeader(const CMagnet& m, const std::string& csys) {
  const X l1{0}, l2{2.8}, l3{5.3}, v1s{1.37}, v1p{1.75}, v2s{4.14}, v2p{4.55}, v3s{6.71}, v3p{7.05};
  // clang-format off
  return {
      {"Inner radius [mm]:", true, 1, 1, l1, l1},  {"0.", true, 1, 1, v1s, v1p},
      {"Outer radius [mm]:", true, 1, 1, l2, l2},  {"10.", true, 1, 1, v2s, v2p},
      {"Height [mm]:", true, 1, 1, l3, l3},        {"10.", true, 1, 1, v3s, v3p},
      {"Start x-comp. [mm]:", true, 2, 2, l1, l1}, {"-20.", true, 2, 2, v1s, v1p},
      {"Start y-comp. [mm]:", true, 2, 2, l2, l2}, {"12.", true, 2, 2, v2s, v2p},
      {"Start z-comp. [mm]:", true, 2, 2, l3, l3}, {"1.", true, 2, 2, v3s, v3p},
      {"End x-comp. [mm]:", true, 3, 3, l1, l1},   {"20.", true, 3, 3, v1s, v1p},
      {"End y-comp. [mm]:", true, 3, 3, l2, l2},   {"End z-comp. [mm]:", true, 3, 3, l3, l3},
      {"Remanence [T]:", true, 4, 4, l1, l1},      {"1.2", true, 4, 4, v1s, v1p},
      {"Number of poles:", true, 4, 4, l2, l2},    {"2.", true, 4, 4, v2s, v2p},
      {"Path length [mm]:", true, 4, 4, l3, l3},   {N(m.m_dPathLength), true, 4, 4, v3s, v3p},
      {"Path type:", true, 5, 5, l1, l1},          {"Linear", true, 5, 5, v1s, v1p},
      {"Result coordinates:", true, 5, 5, l2, l2}, {csys, true, 5, 5, v2s, v2p},
      {"Vol1 (r,h):  1.5 , 1.", true, 7, 7, X{0}, X{0}},
      {"Vol2 (r,h):  - , -", true, 7, 7, X{2.1}, X{2.1}},
      {"Vol3 (r,h):  2. , 1.2", true, 7, 7, X{4.2}, X{4.2}},
      {"Vol4 (r,h):  - , -", true, 7, 7, X{6.3}, X{6.3}},
  };
  // clang-format on
}

// The header block of the circular path (rows 1..4 and the recesses on row 6).
std::vector<ListSpot> CircularListHeader(const CMagnet& m, const std::string& csys) {
  const X l1{0}, l2{2.5}, l3{5}, v1s{1.33}, v1p{1.6}, v2s{3.86}, v2p{4.25}, v3s{6.19}, v3p{6.5};
  // clang-format off
  return {
      {"Inner radius [mm]:", true, 1, 1, l1, l1},  {"0.", true, 1, 1, v1s, v1p},
      {"Outer radius [mm]:", true, 1, 1, l2, l2},  {"10.", true, 1, 1, v2s, v2p},
      {"Height [mm]:", true, 1, 1, l3, l3},        {"10.", true, 1, 1, v3s, v3p},
      {"Remanence [T]:", true, 2, 2, l1, l1},      {"1.2", true, 2, 2, v1s, v1p},
      {"Meas. radius [mm]:", true, 2, 2, l2, l2},  {"12.", true, 2, 2, v2s, v2p},
      {"Meas. height [mm]:", true, 2, 2, l3, l3},  {"1.", true, 2, 2, v3s, v3p},
      {"Pole number:", true, 3, 3, l1, l1},        {"2.", true, 3, 3, v1s, v1p},
      {"Path length [mm]:", true, 3, 3, l2, l2},   {N(m.m_dPathLength), true, 3, 3, v2s, v2p},
      {"Path type:", true, 4, 4, l1, l1},          {"Circular", true, 4, 4, v1s, v1p},
      // The coordinate text a hundredth of a column right of the values above it on paper.
      {"Result coordinates:", true, 4, 4, l2, l2}, {csys, true, 4, 4, v2s, X{4.26}},
      {"Vol1 (r,h):  1.5 , 1.", true, 6, 6, X{0}, X{0}},
      {"Vol2 (r,h):  - , -", true, 6, 6, X{2.1}, X{2.1}},
      {"Vol3 (r,h):  2. , 1.2", true, 6, 6, X{4.2}, X{4.2}},
      {"Vol4 (r,h):  - , -", true, 6, 6, X{6.3}, X{6.3}},
  };
  // clang-format on
}

// Column headers of the value tables: the abscissa at 0, 2, 4, 6 and the value header dValue
// columns right of each.
std::vector<ListSpot> ValueHeaders(int nRow, const std::string& first, const std::string& other,
                                   const std::string& value, double dValue) {
  std::vector<ListSpot> s;
  for (int k = 0; k < 4; ++k) {
    const X xa{2.0 * k}, xv{2.0 * k + dValue};
    s.push_back({k == 0 ? first : other, false, double(nRow), double(nRow), xa, xa});
    s.push_back({value, false, double(nRow), double(nRow), xv, xv});
  }
  return s;
}

// Column headers of the Fourier lists: "Order", a, "Order", b in each of two groups.
std::vector<ListSpot> FourierHeaders(int nRow, const std::string& a, const std::string& b) {
  std::vector<ListSpot> s;
  for (int g = 0; g < 2; ++g) {
    const double r = nRow, x = 4.0 * g;
    s.push_back({"Order", false, r, r, X{x}, X{x}});
    s.push_back({a, false, r, r, X{x + 0.7}, X{x + 0.7}});
    s.push_back({"Order", false, r, r, X{x + 2}, X{x + 2}});
    s.push_back({b, false, r, r, X{x + 2.7}, X{x + 2.7}});
  }
  return s;
}

// ---- graph pages --------------------------------------------------------------------------

// The graph frame: column unit c, row unit s, base line g, the table line Y0 beside the graph.
struct GraphFrame {
  MagnetPageLayout L;
  bool bPaper;
  int c, s, g, Y0;
  GraphFrame(const MagnetPageLayout& l, bool paper, bool bLinear) : L(l), bPaper(paper) {
    c = Trunc(L.nGraphWidth / 4.5);
    s = paper ? L.nGraphHeight / 27 : L.nGraphHeight / 28;
    g = bLinear ? Trunc(1.08 * L.nGraphY) : L.nGraphY;
    Y0 = g + Trunc(0.65 * L.nGraphHeight);
  }
  int Xof(X x) const {
    return L.nLeft + Trunc(x.f * c) + (x.d != 0.0 ? Trunc(L.nGraphWidth / x.d) : 0) +
           Trunc(x.f2 * c);
  }
};

// Where a graph text's row counts from.
enum class Anchor {
  kHeader,  // top - trunc(k s - 0.23 s) on the screen, top - trunc(k s) on paper
  kBase,    // base line - k s
  kPanel,   // base line + trunc(0.05 H) + trunc(k s), the screen's side panel
  kTable,   // Y0 - k s, the screen's Fourier table
  kTop,     // top - trunc(k s)
};

struct GraphSpot {
  std::string text;
  Anchor anchor;
  double row;
  X x;
};

int GraphY(const GraphFrame& f, Anchor a, double k) {
  const double s = f.s;
  switch (a) {
    case Anchor::kHeader: return f.L.nTop - (f.bPaper ? Trunc(k * s) : Trunc(k * s - 0.23 * s));
    case Anchor::kBase: return f.g - Trunc(k * s);
    case Anchor::kPanel: return f.g + Trunc(0.05 * f.L.nGraphHeight) + Trunc(k * s);
    case Anchor::kTable: return f.Y0 - Trunc(k * s);
    case Anchor::kTop: return f.L.nTop - Trunc(k * s);
  }
  return 0;
}

void CheckGraphSpots(const CRecordingDC& dc, const GraphFrame& f,
                     const std::vector<GraphSpot>& spots, const std::string& where) {
  for (const GraphSpot& s : spots)
    ExpectAt(dc, s.text, f.Xof(s.x), GraphY(f, s.anchor, s.row), where);
}

// Header, recess row and result rows of every graph page.
std::vector<GraphSpot> GraphFrameSpots(const CMagnet& m, bool bLinear, bool bPaper,
                                       const double* pMax, const double* pIv) {
  using A = Anchor;
  std::vector<GraphSpot> s;
  if (bLinear) {
    const X v{0, bPaper ? 4.5 : 5.4};  // the value offset: c on paper, W/5.4 on the screen
    const auto at = [&](double f) { return X{f, v.d}; };
    s = {{"Inner radius [mm]:", A::kHeader, 1.5, X{0}},
         {"0.", A::kHeader, 1.5, at(0)},
         {"Outer radius [mm]:", A::kHeader, 1.5, X{1.6}},
         {"10.", A::kHeader, 1.5, at(1.6)},
         {"Height [mm]:", A::kHeader, 1.5, X{3}},
         {"10.", A::kHeader, 1.5, at(3)},
         {"Start x-comp. [mm]:", A::kHeader, 2.5, X{0}},
         {"-20.", A::kHeader, 2.5, at(0)},
         {"Start y-comp. [mm]:", A::kHeader, 2.5, X{1.6}},
         {"12.", A::kHeader, 2.5, at(1.6)},
         {"Start z-comp. [mm]:", A::kHeader, 2.5, X{3}},
         {"1.", A::kHeader, 2.5, at(3)},
         {"End x-comp. [mm]:", A::kHeader, 3.5, X{0}},
         {"20.", A::kHeader, 3.5, at(0)},
         {"End y-comp. [mm]:", A::kHeader, 3.5, X{1.6}},
         {"End z-comp. [mm]:", A::kHeader, 3.5, X{3}},
         {"Number of poles:", A::kHeader, 4.5, X{0}},
         {"2.", A::kHeader, 4.5, at(0)},
         {"Remanence [T]:", A::kHeader, 4.5, X{1.6}},
         {"1.2", A::kHeader, 4.5, at(1.6)},
         {"Path length [mm]:", A::kBase, 6, X{3}},
         {N(m.m_dPathLength), A::kBase, 6, X{3, bPaper ? 5.5 : 6.6}}};
  } else {
    s = {{"Inner radius [mm]:", A::kHeader, 1.5, X{0}},
         {"0.", A::kHeader, 1.5, X{0, bPaper ? 5.2 : 6.24}},
         {"Outer radius [mm]:", A::kHeader, 1.5, X{1.3}},
         {"10.", A::kHeader, 1.5, X{1.3, bPaper ? 4.8 : 5.76}},
         {"Height [mm]:", A::kHeader, 1.5, X{2.6}},
         {"10.", A::kHeader, 1.5, X{2.6, bPaper ? 5.0 : 6.0}},
         {"Poles:", A::kHeader, 1.5, X{4}},
         {"2.", A::kHeader, 1.5, X{4, bPaper ? 12 : 14.4}},
         {"Remanence [T]:", A::kHeader, 2.5, X{0}},
         {"1.2", A::kHeader, 2.5, X{0, bPaper ? 5.2 : 6.24}},
         {"Meas. radius [mm]:", A::kHeader, 2.5, X{1.3}},
         {"12.", A::kHeader, 2.5, X{1.3, bPaper ? 4.8 : 5.76}},
         {"Meas. height [mm]:", A::kHeader, 2.5, X{2.6}},
         {"1.", A::kHeader, 2.5, X{2.6, bPaper ? 5.0 : 6.0}},
         {"Pole width [\xB0]:", A::kBase, 6, X{3}},
         {"180.", A::kBase, 6, X{3, bPaper ? 5.5 : 6.6}},
         {"Pole width [mm]:", A::kBase, 7, X{3}},
         {N(6.283186 * 12 / 2), A::kBase, 7, X{3, bPaper ? 5.5 : 6.6}},
         {"Path length [mm]:", A::kBase, 8, X{3}},
         {N(m.m_dPathLength), A::kBase, 8, X{3, bPaper ? 5.5 : 6.6}}};
  }
  const std::vector<GraphSpot> recesses = {{"Vol1 (r,h):  1.5 , 1.", A::kBase, 4, X{0}},
                                           {"Vol2 (r,h):  - , -", A::kBase, 4, X{1.2}},
                                           {"Vol3 (r,h):  2. , 1.2", A::kBase, 4, X{2.4}},
                                           {"Vol4 (r,h):  - , -", A::kBase, 4, X{3.6}}};
  s.insert(s.end(), recesses.begin(), recesses.end());
  // Maxima at the left, integrals at 1.65 columns, rows 6..9 under the base line.
  const bool bCyl = m.m_nResultCsys != 0;
  const char* maxLabels[4] = {
      bCyl ? "Bmax-rad [T]:" : "Bmax-x [T]:", bCyl ? "Bmax-phi [T]:" : "Bmax-y [T]:", "Bmax-z [T]:",
      "Bmax-sum [T]:"};
  const std::string u = bLinear ? "Tmm" : "T\xB0";
  const std::string ivLabels[4] = {
      (bCyl ? "Iv-rad [" : "Iv-x [") + u + "]:", (bCyl ? "Iv-phi [" : "Iv-y [") + u + "]:",
      "Iv-z [" + u + "]:", "Iv-sum [" + u + "]:"};
  const double dIvDivisor = bPaper ? (bLinear ? 6 : 7) : (bLinear ? 7.2 : 8.4);
  for (int k = 0; k < 4; ++k) {
    s.push_back({maxLabels[k], A::kBase, 6.0 + k, X{0}});
    s.push_back({N(pMax[k]), A::kBase, 6.0 + k, X{0, bPaper ? 5.9 : 7.08}});
    s.push_back({ivLabels[k], A::kBase, 6.0 + k, X{1.65}});
    s.push_back({N(pIv[k]), A::kBase, 6.0 + k, X{1.65, dIvDivisor}});
  }
  return s;
}

// The side panel of the single-curve pages.
std::vector<GraphSpot> PanelSpots(const CMagnet& m, bool bLinear, bool bPaper,
                                  const std::string& csys) {
  using A = Anchor;
  const std::string path = bLinear ? "Linear" : "Circular";
  if (bPaper)
    return {{"Soft magnetic plate:", A::kBase, 10, X{0}},   {"-", A::kBase, 10, X{1}},
            {"Plate distance [mm]:", A::kBase, 11, X{0}},   {"-", A::kBase, 11, X{1}},
            {"Attracting force [N]:", A::kBase, 12, X{0}},  {"-", A::kBase, 12, X{1}},
            {"Path type:", A::kBase, 10, X{1.65}},          {path, A::kBase, 10, X{1.65, 0, 1}},
            {"Result coordinates:", A::kBase, 11, X{1.65}}, {csys, A::kBase, 11, X{1.65, 0, 1}}};
  const X l{4.2}, v{5.15};
  return {{"Path type:", A::kPanel, 18.5, l},
          {path, A::kPanel, 18.5, v},
          {"Result coordinates:", A::kPanel, 16.5, l},
          {csys, A::kPanel, 16.5, v},
          {"No.of data points:", A::kPanel, 14.5, l},
          {N(static_cast<double>(m.m_aResults[0].GetSize())), A::kPanel, 14.5, v},
          {"Accuracy [T]:", A::kPanel, 12.5, l},
          {"1.e-004", A::kPanel, 12.5, v},
          {"Soft magnetic plate:", A::kPanel, 10.5, l},
          {"-", A::kPanel, 10.5, v},
          {"Plate distance [mm]:", A::kPanel, 8.5, l},
          {"-", A::kPanel, 8.5, v},
          {"Attracting force [N]:", A::kPanel, 6.5, l},
          {"-", A::kPanel, 6.5, v},
          {"Filename:", A::kPanel, 3.5, l},
          {"/home/engineer/cylinder.qlx", A::kPanel, 2.5, l},
          {"Last change:", A::kPanel, 1.5, l},
          {"Saturday, December, 12, 2026", A::kPanel, 0.5, l}};
}

// The rows beside (screen) or under (paper) the Fourier graphs of component k.
template <class Magnet>
std::vector<GraphSpot> FourierTableSpots(const Magnet& m, bool bLinear, bool bPaper, bool bSpectrum,
                                         int k, const std::string& csys, double dOmegaDivisor) {
  using A = Anchor;
  const std::string path = bLinear ? "Linear" : "Circular";
  const CDoubleArray& a = m.m_aFourier[2 * k];
  const CDoubleArray& b = m.m_aFourier[2 * k + 1];
  std::vector<GraphSpot> s;
  if (bPaper) {
    if (bLinear)
      return {{"Wave no. interval [1/mm]:", A::kBase, 11, X{0}},
              {N((bSpectrum ? 6.283186 : 2 * std::acos(-1.0)) / m.m_dPathLength), A::kBase, 11,
               X{1.25}},
              {"Path type:", A::kTop, 6.5, X{2.6}},
              {path, A::kTop, 6.5, X{2.6, 5}},
              {"Result coordinates:", A::kTop, 7.5, X{2.6}},
              {csys, A::kTop, 7.5, X{2.6, 5}}};
    s = {{"Real Fourier coefficients:", A::kBase, 10, X{0}},
         {"Harm. distortion [%]:", A::kBase, 9, X{3}},
         {N(m.m_dDistortion[k]), A::kBase, 9, X{3, 4.75}},
         {"Omega:", A::kBase, 10, X{3}},
         {"1.", A::kBase, 10, X{3, dOmegaDivisor}},
         {"Path type:", A::kTop, 4.5, X{2.6}},
         {path, A::kTop, 4.5, X{2.6, 5}},
         {"Result coordinates:", A::kTop, 5.5, X{2.6}},
         {csys, A::kTop, 5.5, X{2.6, 5}}};
    for (int n = 0; n <= 12; ++n) {
      const double row = n <= 6 ? 11 + n : 5 + n;
      const double xa = n <= 6 ? 0 : 2, xb = n <= 6 ? 1 : 3;
      s.push_back({"a" + std::to_string(n) + ":", A::kBase, row, X{xa}});
      s.push_back({N(a[n]), A::kBase, row, X{xa, 20}});
      if (n == 0) continue;
      s.push_back({"b" + std::to_string(n) + ":", A::kBase, row, X{xb}});
      s.push_back({N(b[n]), A::kBase, row, X{xb, 20}});
    }
    return s;
  }
  const double xa = bSpectrum ? 4.3 : 4.7, xb = bSpectrum ? 5.2 : 5.5;
  s = {{bLinear ? "Fourier transform (Real, Imag):" : "Real Fourier coefficients:", A::kTable, -2,
        X{xa}},
       {"Path type:", A::kTable, bLinear ? 16.0 : 17.0, X{xa}},
       {path, A::kTable, bLinear ? 16.0 : 17.0, X{xa, 4.8}},
       {"Result coordinates:", A::kTable, bLinear ? 17.0 : 18.0, X{xa}},
       {csys, A::kTable, bLinear ? 17.0 : 18.0, X{xa, 4.8}}};
  if (bLinear) {
    s.push_back({"Wave no. interval [1/mm]:", A::kTable, 14, X{xa}});
    s.push_back({N((bSpectrum ? 6.283186 : 2 * std::acos(-1.0)) / m.m_dPathLength), A::kTable, 14,
                 X{xa, 0, 1.15}});
  } else {
    s.push_back({"Omega:", A::kTable, 14, X{xa}});
    s.push_back({"1.", A::kTable, 14, X{xa, dOmegaDivisor}});
    s.push_back({"Harm. distortion [%]:", A::kTable, 15, X{xa}});
    s.push_back({N(m.m_dDistortion[k]), A::kTable, 15, X{xa, 4.8}});
  }
  for (int n = 0; n <= 12; ++n) {
    s.push_back({"a" + std::to_string(n) + ":", A::kTable, double(n), X{xa}});
    s.push_back({N(a[n]), A::kTable, double(n), X{xa, 20}});
    if (n == 0) continue;
    s.push_back({"b" + std::to_string(n) + ":", A::kTable, double(n), X{xb}});
    s.push_back({N(b[n]), A::kTable, double(n), X{xb, 20}});
  }
  return s;
}

// ---- the magnets --------------------------------------------------------------------------

// Vol1 (1.5, 1) and Vol3 (2, 1.2) cut, Vol2 and Vol4 not; solid (R 10, H 10).
template <class Magnet>
void SolidWithRecesses1And3(Magnet& m) {
  m.m_dInnerRadius = 0;
  m.m_bVol[0] = 1, m.m_dVolRadius[0] = 1.5, m.m_dVolHeight[0] = 1;
  m.m_bVol[2] = 1, m.m_dVolRadius[2] = 2, m.m_dVolHeight[2] = 1.2;
}

template <class Magnet>
class SensorPagePositions : public ::testing::Test {
 protected:
  // 120 field values on the circle (30 points a quarter turn, 121 points, orders 0..60), 100
  // intervals on the line (101 points, wave indices 0..50): enough for full printed pages.
  Magnet& Make(bool bLinear, int nCsys) {
    return m_bench.MakeCylinder<Magnet>(bLinear, nCsys, 2, bLinear ? 100u : 60u, true,
                                        [](Magnet& m) { SolidWithRecesses1And3(m); });
  }
  static std::string Where(bool bLinear, int nCsys, bool bPaper, int nKind) {
    return std::string(Magnet::kTitle) + (bLinear ? " line" : " circle") +
           (nCsys ? " cylindrical" : " cartesian") + (bPaper ? " paper" : " screen") + " kind " +
           std::to_string(nKind);
  }
  // The listing layout: the page view's, on the screen with an odd pitch (49), so that the
  // two truncated half pitches of the screen title put the line under it a unit above the
  // header's line (-32 against -33).
  static MagnetPageLayout ListLayout(bool bPaper) {
    MagnetPageLayout L = MagnetPageLayout::For(bPaper);
    if (!bPaper) L.nBottom = L.nTop - 49 * 38;
    return L;
  }
  static ListFrame Frame(const MagnetPageLayout& L, bool bPaper) {
    return ListFrame(L, bPaper, Magnet::kTypeCode == 16);
  }
  // The list page kind nKind over [nFirst, nLast].
  void DrawList(Magnet& m, CRecordingDC& dc, bool bLinear, bool bPaper, int nKind, int nFirst,
                int nLast) {
    const MagnetPageLayout L = ListLayout(bPaper);
    auto draw = bLinear ? &Magnet::DrawListLinear : &Magnet::DrawListCircular;
    (m.*draw)(&dc, nKind, bPaper ? TRUE : FALSE, L.nPageWidth, L.nPageHeight, L.nLeft, L.nRight,
              L.nBottom, L.nTop, L.nLineHeight, nFirst, nLast);
  }

  // The weight of the page fonts: 500, 800 with bold characters.
  int Weight() { return 500 + 300 * m_bench.View().m_nCharacters; }

  ScriptedUi m_ui;
  ProgressRecorder m_progress;
  MagnetPageBench m_bench;
};

using SensorTypes = ::testing::Types<CSensAx, CSensAl, CSensDi>;
TYPED_TEST_SUITE(SensorPagePositions, SensorTypes);

// The typed tests below take every type of the sensor family (its type folders).
TEST(SensorPagePositionsTypes, TheListHoldsEverySensorType) {
  EXPECT_EQ(registered_types::CodesOf(SensorTypes{}), registered_types::TypesOfFamily("sensor"));
}

// The header block, the column headers and the first rows of every listing kind.
TYPED_TEST(SensorPagePositions, ListingHeadersAndTables) {
  for (bool bLinear : {false, true}) {
    for (int nCsys : {0, 1}) {
      TypeParam& m = this->Make(bLinear, nCsys);
      const std::string csys = nCsys ? "Cylindric" : "Cartesian";
      for (bool bPaper : {false, true}) {
        const ListFrame f = this->Frame(this->ListLayout(bPaper), bPaper);
        for (int nKind : {1, 9, 19, 29}) {
          const std::string where = this->Where(bLinear, nCsys, bPaper, nKind);
          const bool bFourier = nKind == 19;
          const long nSize = (bFourier ? m.m_aFourier[0] : m.m_aResults[0]).GetSize();
          ListingDC dc(bPaper);
          this->DrawList(m, dc, bLinear, bPaper, nKind, 0, static_cast<int>(nSize - 1));
          CheckListSpots(dc, f, bLinear ? LinearListHeader(m, csys) : CircularListHeader(m, csys),
                         where);
          std::vector<ListSpot> body;
          const char* value = nKind == 1   ? (nCsys ? "Brad[T]" : "Bx[T]")
                              : nKind == 9 ? "Alpha[\xB0]"
                                           : (nCsys ? "Brz[T]" : "Bxz[T]");
          if (bFourier && bLinear) {
            body = FourierHeaders(11, "Real(g)[T]", "Imag(g)[T]");
            // The interval in the header's fifth row on the screen, on row 9 on paper.
            body.push_back({"Wave no. int. [1/mm]:", false, 5, 9, X{5.3}, X{0}});
            body.push_back(
                {N(2 * std::acos(-1.0) / m.m_dPathLength), false, 5, 9, X{6.71}, X{1.9}});
          } else if (bFourier) {
            body = FourierHeaders(9, "a[T]", "b[T]");
            body.push_back({"Omega:", false, 3, 3, X{5}, X{5}});
            body.push_back({"1.", false, 3, 3, X{6.19}, X{6.5}});
          } else if (bLinear) {
            body = ValueHeaders(10, "s[mm]:", "s[mm]", value, 0.85);
          } else {
            body = ValueHeaders(9, "Angle[\xB0]", "Angle[\xB0]", value, 0.7);
          }
          // The first row of the table (the abscissa or the order 0 at the left margin).
          const double firstRow = bFourier ? (bLinear ? 13 : 11) : (bLinear ? 12 : 11);
          body.push_back(
              {bFourier ? "0." : N(m.m_aResults[0][0]), false, firstRow, firstRow, X{0}, X{0}});
          CheckListSpots(dc, f, body, where);
          // The title at the title line, in the title font of the device.
          const DcRecord* title = dc.FindTextContaining(std::string(TypeParam::kTitle) + ", ");
          ASSERT_NE(title, nullptr) << where;
          EXPECT_EQ(title->x, f.L.nLeft) << where;
          EXPECT_EQ(title->y, f.Yt) << where;
          EXPECT_EQ(title->font.lfHeight, bPaper ? Trunc(1.1 * f.L.nLineHeight) : f.L.nLineHeight)
              << where;
          EXPECT_EQ(title->font.lfWeight, bPaper ? 900 : this->Weight()) << where;
          EXPECT_TRUE(title->font.lfUnderline) << where;
          // Header texts in the text font, table values in the small font.
          EXPECT_EQ(dc.FindText("Remanence [T]:")->font.lfHeight, f.L.nLineHeight) << where;
          const std::vector<const DcRecord*> firstRowTexts =
              dc.TextsAt(f.Y1 - Trunc(firstRow * f.P));
          ASSERT_FALSE(firstRowTexts.empty()) << where;
          EXPECT_EQ(firstRowTexts.front()->font.lfHeight, Trunc(0.9 * f.L.nLineHeight)) << where;
        }
      }
    }
  }
}

// The rows a column (value tables) or a group (Fourier lists) holds: 20 and 19 on the
// straight path's paper, 20 and 20 on the circle's; on the screen a quarter or a half of the
// listed rows, rounded up.
TYPED_TEST(SensorPagePositions, ListingColumnsAndGroups) {
  struct Case {
    bool bLinear, bPaper, bFourier;
    int nFirst, nLast;
    int nPerColumn;  // rows before the second column or group starts
  };
  const Case cases[] = {
      {true, true, false, 0, 79, 20},    {true, true, true, 0, 37, 19},
      {false, true, false, 0, 79, 20},   {false, true, true, 0, 37, 20},
      {true, false, false, 0, 100, 26},  {true, false, true, 0, 50, 26},
      {false, false, false, 0, 120, 31}, {false, false, true, 5, 14, 5},
  };
  for (const Case& c : cases) {
    TypeParam& m = this->Make(c.bLinear, 0);
    const std::string where = this->Where(c.bLinear, 0, c.bPaper, c.bFourier ? 20 : 3) + " rows " +
                              std::to_string(c.nFirst) + ".." + std::to_string(c.nLast);
    const ListFrame f = this->Frame(this->ListLayout(c.bPaper), c.bPaper);
    ListingDC dc(c.bPaper);
    this->DrawList(m, dc, c.bLinear, c.bPaper, c.bFourier ? 20 : 3, c.nFirst, c.nLast);
    const double firstRow = c.bFourier ? (c.bLinear ? 13 : 11) : (c.bLinear ? 12 : 11);
    const int i = c.nFirst + c.nPerColumn;  // the first index of the second column or group
    // Its abscissa (or order) opens the second column (group) on the first row, its
    // predecessor closes the first one.
    const std::string text = c.bFourier ? N(i) : N(m.m_aResults[0][i]);
    const std::string before = c.bFourier ? N(i - 1) : N(m.m_aResults[0][i - 1]);
    const X x{c.bFourier ? 4.0 : 2.0};
    CheckListSpots(
        dc, f,
        {{text, false, firstRow, firstRow, x, x},
         {before, false, firstRow + c.nPerColumn - 1, firstRow + c.nPerColumn - 1, X{0}, X{0}}},
        where);
    // The values beside them: the first column's value 0.85 (line) or 0.7 (circle) columns
    // right; a Fourier row's b beside its second order column.
    if (!c.bFourier) {
      const double dValue = c.bLinear ? 0.85 : 0.7;
      CheckListSpots(
          dc, f, {{N(m.m_aResults[3][i]), false, firstRow, firstRow, X{2 + dValue}, X{2 + dValue}}},
          where);
    } else {
      CheckListSpots(dc, f,
                     {{N(i), false, firstRow, firstRow, X{6}, X{6}},
                      {N(m.m_aFourier[3][i]), false, firstRow, firstRow, X{6.7}, X{6.7}}},
                     where);
    }
  }
}

// The parameter pages: title, both blocks, file rows (screen only), recesses, "Description:"
// and the description's box.
TYPED_TEST(SensorPagePositions, ParameterPages) {
  for (bool bLinear : {false, true}) {
    TypeParam& m = this->Make(bLinear, 1);
    for (bool bPaper : {false, true}) {
      const std::string where = this->Where(bLinear, 1, bPaper, 0);
      MagnetPageLayout L = this->ListLayout(bPaper);
      // The page view narrows the screen's right margin for the parameter page.
      if (!bPaper) L.nRight = Trunc(0.68 * L.nRight);
      const ListFrame f = this->Frame(L, bPaper);
      CRecordingDC dc(bPaper ? TRUE : FALSE);
      auto draw = bLinear ? &TypeParam::DrawListLinear : &TypeParam::DrawListCircular;
      (m.*draw)(&dc, 0, bPaper ? TRUE : FALSE, L.nPageWidth, L.nPageHeight, L.nLeft, L.nRight,
                L.nBottom, L.nTop, L.nLineHeight, 0, 0);
      // Left labels at the margin, values at W/5 (screen) or W/3.25 (paper) on the line, at
      // W/6 or W/5.5 on the circle; right labels at W/2.5 (paper on the line: W/2), values
      // W/5.5 further.
      const X lv{0, bLinear ? (bPaper ? 3.25 : 5) : (bPaper ? 5.5 : 6)};
      const double dRight = bLinear && bPaper ? 2 : 2.5;
      const X rl{0, dRight};
      std::vector<ListSpot> s;
      const auto left = [&](double row, const std::string& label, const std::string& value) {
        s.push_back({label, false, row, row, X{0}, X{0}});
        s.push_back({value, false, row, row, lv, lv});
      };
      if (bLinear) {
        // clang-format off
        const char* labels[12] = {"Inner radius [mm]:", "Outer radius [mm]:", "Height [mm]:",
                                  "Start location x-comp. [mm]:", "Start location y-comp. [mm]:",
                                  "Start location z-comp. [mm]:", "End location x-comp. [mm]:",
                                  "End location y-comp. [mm]:", "End location z-comp. [mm]:",
                                  "Path length [mm]:", "Remanence [T]:", "Number of poles:"};
        // clang-format on
        const double values[12] = {0, 10, 10, -20, 12, 1, 20, 12, 1, m.m_dPathLength, 1.2, 2};
        for (int k = 0; k < 12; ++k) left(k + 1, labels[k], N(values[k]));
      } else {
        const char* labels[8] = {
            "Pole number:",   "Inner radius [mm]:", "Outer radius [mm]:", "Height [mm]:",
            "Remanence [T]:", "Meas. radius [mm]:", "Meas. height [mm]:", "Path length [mm]:"};
        const double values[8] = {2, 0, 10, 10, 1.2, 12, 1, m.m_dPathLength};
        for (int k = 0; k < 8; ++k) left(k + 1, labels[k], N(values[k]));
      }
      const std::string right[4][2] = {{"Soft magnetic plate:", "-"},
                                       {"Plate distance [mm]:", "-"},
                                       {"Path type:", bLinear ? "Linear" : "Circular"},
                                       {"Result Coordinates:", "Cylindric"}};
      const double rightRows[4] = {1, 2, 4, 5};
      for (int k = 0; k < 4; ++k) {
        const double row = rightRows[k];
        s.push_back({right[k][0], false, row, row, rl, rl});
        // The value at trunc(W / 2.5) + trunc(W / 5.5) (the sum of two truncations).
        const int x = L.nLeft + Trunc(L.nPageWidth / dRight) + Trunc(L.nPageWidth / 5.5);
        ExpectAt(dc, right[k][1], x, f.Y1 - Trunc(row * f.P), where);
      }
      // Recesses: line row 14; circle row 12 on the screen, 10 on paper. "Description:" three
      // rows under the file rows' end on the line, two under the recesses.
      const double recessRow = bLinear ? 14 : (bPaper ? 10 : 12);
      const char* recess[4] = {"Vol1 (r,h):  1.5 , 1.", "Vol2 (r,h):  - , -",
                               "Vol3 (r,h):  2. , 1.2", "Vol4 (r,h):  - , -"};
      for (int k = 0; k < 4; ++k)
        s.push_back({recess[k], false, recessRow, recessRow, X{2.1 * k}, X{2.1 * k}});
      s.push_back({"Description:", false, recessRow + (bLinear ? 3 : 2),
                   recessRow + (bLinear ? 3 : 2), X{0}, X{0}});
      CheckListSpots(dc, f, s, where);
      // The file rows on the screen only: the line's rows 9..12, the circle's 7..10.
      const double fileRow = bLinear ? 9 : 7;
      if (bPaper) {
        EXPECT_EQ(dc.FindText("Filename:"), nullptr) << where;
        EXPECT_EQ(dc.FindText("Last change:"), nullptr) << where;
      } else {
        CheckListSpots(dc, f,
                       {{"Filename:", false, fileRow, fileRow, rl, rl},
                        {"/home/engineer/cylinder.qlx", false, fileRow + 1, fileRow + 1, rl, rl},
                        {"Last change:", false, fileRow + 2, fileRow + 2, rl, rl},
                        {"Saturday, December, 12, 2026", false, fileRow + 3, fileRow + 3, rl, rl}},
                       where);
      }
      // The title (with a colon on the circle) and "Description:" in the underlined fonts.
      const std::string title = std::string(TypeParam::kTitle) + (bLinear ? "" : ":");
      const DcRecord* t = dc.FindText(title);
      ASSERT_NE(t, nullptr) << where;
      EXPECT_EQ(t->y, f.Yt) << where;
      EXPECT_EQ(t->x, L.nLeft) << where;
      const DcRecord* label = dc.FindText("Description:");
      ASSERT_NE(label, nullptr) << where;
      EXPECT_TRUE(label->font.lfUnderline) << where;
      EXPECT_EQ(label->font.lfHeight, L.nLineHeight) << where;
      // The box: on the line from nTop - 18 pitches on paper and nTop - trunc(18.6 pitches)
      // on the screen, both from the top as passed; on the circle three rows under the
      // recesses, counted from the header line.
      const std::vector<const DcRecord*> boxes = dc.OfType(DcRecord::Type::drawText);
      ASSERT_EQ(boxes.size(), 1u) << where;
      const CRect& box = boxes.front()->rect;
      const int top = bLinear ? (bPaper ? L.nTop - 18 * f.P : L.nTop - Trunc(18.6 * f.P))
                              : f.Y0 - static_cast<int>(recessRow + 3) * f.P;
      EXPECT_EQ(box.top, top) << where;
      EXPECT_EQ(box.left, L.nLeft) << where;
      EXPECT_EQ(box.right, L.nRight) << where;
      EXPECT_EQ(box.bottom, Trunc(0.8 * L.nBottom)) << where;
    }
  }
}

// The graph pages: the header, recess and result rows on every kind, the side panel of the
// single-curve pages, the coefficient tables and path rows of the Fourier pages, the legend.
TYPED_TEST(SensorPagePositions, GraphPages) {
  // Type 14 places the circle's "Omega:" value a sixth of the graph width right of its label,
  // types 15 and 16 a twelfth.
  const double dOmega = TypeParam::kTypeCode == 14 ? 6 : 12;
  for (bool bLinear : {false, true}) {
    for (int nCsys : {0, 1}) {
      TypeParam& m = this->Make(bLinear, nCsys);
      const std::string csys = nCsys ? "Cylindric" : "Cartesian";
      for (bool bPaper : {false, true}) {
        const GraphFrame f(MagnetPageLayout::For(bPaper), bPaper, bLinear);
        for (int nKind : {4, 33, 16, 25}) {
          const std::string where = this->Where(bLinear, nCsys, bPaper, nKind);
          CRecordingDC dc(bPaper ? TRUE : FALSE);
          int flags[15] = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
          DrawCylinderGraph(m, dc, bLinear, bPaper, nKind, flags);
          CheckGraphSpots(dc, f, GraphFrameSpots(m, bLinear, bPaper, m.m_dMaximum, m.m_dIntegral),
                          where);
          const DcRecord* title = dc.FindText(std::string(TypeParam::kTitle) + ":");
          ASSERT_NE(title, nullptr) << where;
          EXPECT_EQ(title->x, f.L.nLeft) << where;
          EXPECT_EQ(title->y, f.L.nTop) << where;
          EXPECT_EQ(title->font.lfWeight, bPaper ? 900 : this->Weight()) << where;
          if (nKind == 4 || nKind == 33) {
            CheckGraphSpots(dc, f, PanelSpots(m, bLinear, bPaper, csys), where);
            continue;
          }
          const bool bSpectrum = nKind == 25;
          const int k = bSpectrum ? 2 : 1;
          CheckGraphSpots(dc, f, FourierTableSpots(m, bLinear, bPaper, bSpectrum, k, csys, dOmega),
                          where);
          if (!bSpectrum) {
            // The legend: the field, orders 0 and 2, three rows apart from the table line.
            const std::string field = bLinear ? "y-Field" : "phi-Field";
            CheckGraphSpots(dc, f,
                            {{field, Anchor::kTable, 0, X{4}},
                             {"Fourier Ord. 0", Anchor::kTable, 3, X{4}},
                             {"Fourier Ord. 2", Anchor::kTable, 6, X{4}}},
                            where);
          }
          // No printed text of these pages shares the row and x of another (the heading and
          // the wave-number interval stood on "Bmax-sum [T]:").
          if (bPaper) {
            const std::vector<const DcRecord*> texts = dc.Texts();
            for (std::size_t i = 0; i < texts.size(); ++i)
              for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i]->x == texts[j]->x && texts[i]->y == texts[j]->y &&
                             texts[i]->type == DcRecord::Type::textOut &&
                             texts[j]->type == DcRecord::Type::textOut)
                    << where << ": \"" << texts[i]->text << "\" and \"" << texts[j]->text
                    << "\" at (" << texts[i]->x << ", " << texts[i]->y << ")";
          }
        }
      }
    }
  }
}

}  // namespace
