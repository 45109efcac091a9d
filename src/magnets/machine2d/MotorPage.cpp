// The motor-characteristics page (page kind 27) of the two-dimensional machines: the machine's
// parameters, the motor data and results, and the four characteristic curves over torque,
// each divided by its own reference value, with a legend of colours and extreme values.
//
// Geometry (logical units, y up): row step r = H / 28, column step c = trunc(W / 4.5), lower
// base Y0 = trunc(1.04 GY); every fractional product is truncated on its own.
#include <cmath>
#include <vector>

#include "magnets/common/pages/CXYMultiGraph.h"
#include "magnets/common/pages/PageDetail.h"
#include "magnets/common/pages/PageEngine.h"
#include "magnets/machine2d/CMachine2D.h"
#include "platform/CDC.h"

using page_detail::Trunc;

namespace {

// One text: a label with its value (or none).
struct MotorCell {
  int nRowY;
  int nLabelX;
  CString strLabel;
  int nValueX;
  CString strValue;
  bool bValue = true;
};

// Adds the cells in pFont to a block of texts (PageTextColumns), as rows of the grid nTie
// (0: none).
void AddCells(PageTextColumns& cols, CFont* pFont, const std::vector<MotorCell>& cells,
              int nTie = 0) {
  for (const MotorCell& cell : cells) {
    cols.Add(pFont, cell.nLabelX, cell.nRowY, cell.strLabel, nTie);
    if (cell.bValue) cols.Add(pFont, cell.nValueX, cell.nRowY, cell.strValue, nTie);
  }
}

// Writes the cells in pFont as one block of a page whose left margin is nLeft.
void Write(CDC* pDC, int nLeft, CFont* pFont, const std::vector<MotorCell>& cells) {
  PageTextColumns cols(pDC, nLeft);
  AddCells(cols, pFont, cells);
  cols.Place();
  cols.Draw();
}

// The curves can be drawn: every array holds the 201 points and every reference value is a
// finite number other than 0 (after an input and before the next computation they are 0).
bool CurvesDrawable(const CMachine2D& m) {
  for (const CDoubleArray* a :
       {&m.m_aTorque, &m.m_aSpeed, &m.m_aCurrent, &m.m_aPower, &m.m_aEfficiency})
    if (a->GetSize() < kMotorCurvePoints) return false;
  for (double d : {m.m_dNoLoadSpeed, m.m_aCurrent[kMotorCurvePoints - 1], m.m_dMaxPower,
                   m.m_dMaxEfficiency, m.m_dMaxTorque})
    if (!(std::fabs(d) > 0.0) || !std::isfinite(d)) return false;
  return true;
}

// An element of a motor array, 0 where the array is shorter.
double CurveValue(const CDoubleArray& a, long i) { return i < a.GetSize() ? a[i] : 0.0; }

// The legend beside the graph with the extreme values, in pFont, its top row at yl; L the left
// margin, c and r the page's column and row steps. Its texts are one table: every curve's name
// and its "min:" and "max:" labels at one x, every value at another; they move and condense
// together, as far as the widest row needs. Each curve's line sample, in its colour, goes with
// its name.
void DrawLegend(CDC* pDC, const CMachine2D& m, CFont* pFont, const COLORREF* colours, int L, int c,
                int r, int yl) {
  FontScope scope(pDC, pFont);
  const int xl = L + 4 * c, xv = L + Trunc(4.3 * c);
  const char* const names[4] = {"Rotations [1/s]", "Current [A]", "Power [W]", "Efficiency"};
  const double extremes[8] = {0.0,
                              m.m_dNoLoadSpeed,
                              CurveValue(m.m_aCurrent, 0),
                              CurveValue(m.m_aCurrent, kMotorCurvePoints - 1),
                              0.0,
                              m.m_dMaxPower,
                              0.0,
                              m.m_dMaxEfficiency};
  const int rows[8] = {1, 2, 6, 7, 11, 12, 16, 17};
  constexpr int kLegendTable = 1;  // the tie of all its texts
  PageTextColumns cols(pDC, L);
  for (int k = 0; k < 4; ++k) cols.Add(pFont, xl, yl - 5 * k * r, names[k], kLegendTable);
  std::vector<MotorCell> extremeCells;
  for (int j = 0; j < 8; ++j)
    extremeCells.push_back(
        {yl - rows[j] * r, xl, j % 2 == 0 ? "min:" : "max:", xv, PageNumber(extremes[j])});
  AddCells(cols, pFont, extremeCells, kLegendTable);
  cols.Place();
  for (int k = 0; k < 4; ++k) {
    CPen pen(PS_SOLID, 1, colours[k]);
    CPen* pOld = pDC->SelectObject(&pen);
    const int yk = yl - 5 * k * r, xk = cols.X(k);
    cols.Draw(k, k + 1);
    pDC->MoveTo(xk, yk + Trunc(0.5 * r));
    pDC->LineTo(xk + xv - xl, yk + Trunc(0.5 * r));
    if (pOld) pDC->SelectObject(pOld);
  }
  cols.Draw(4);
}

}  // namespace

// The texts the page shows when the motor model gave no characteristic: it found no radial
// field on the measuring circle, or a stall torque not above 0.
const char* const kNoRadialFieldText =
    "No motor characteristics: the radial field on the measuring circle is zero.";
const char* const kFrictionAtStandstillText =
    "No motor characteristics: the frictional torque is not below the torque at standstill.";

void CMachine2D::DrawMotorCharacteristics(CDC* pDC, int, int nGraphWidth, int nGraphHeight,
                                          int nLeft, int nLineHeight, int, int nTop, int nGraphX,
                                          int nGraphY) {
  const int W = nGraphWidth, H = nGraphHeight, L = nLeft, T = nTop;
  const int r = H / 28;
  const int c = Trunc(W / 4.5);
  const int y0 = Trunc(1.04 * nGraphY);
  const bool bPrinting = pDC->IsPrinting() != FALSE;
  const int nWeight = 300 * page_detail::CharactersOption() + 500;
  auto num = [](double v) { return PageNumber(v); };

  CFont titleFont, rowFont, legendFont;
  LOGFONT lf = bPrinting ? page_detail::PageLogFont(Trunc(1.1 * nLineHeight), 900, true)
                         : page_detail::PageLogFont(nLineHeight, nWeight, true);
  titleFont.CreateFontIndirect(&lf);
  lf = page_detail::PageLogFont(nLineHeight, nWeight, false);
  rowFont.CreateFontIndirect(&lf);
  legendFont.CreateFontIndirect(&lf);

  {
    FontScope scope(pDC, &rowFont);
    PageTextColumns::DrawAlone(pDC, L, &titleFont, L, T, CString(Title()) + ":");
    pDC->SelectObject(&rowFont);
    // Parameter rows under the title.
    const int p1 = L, p2 = L + Trunc(1.6 * c), p3 = L + Trunc(3.2 * c);
    const int v1 = bPrinting ? L + c : L + Trunc(W / 5.4);
    const int v2 = bPrinting ? p2 + c : p2 + Trunc(W / 5.4);
    const int v3 = bPrinting ? p3 + Trunc(W / 4.3) : p3 + Trunc(W / 5.16);
    const int ya = T - Trunc(1.5 * r), yb = T - Trunc(2.5 * r), yc = T - Trunc(3.5 * r);
    // Motor rows under the graph.
    const int m1 = L, m2 = L + Trunc(1.65 * c), m3 = L + 3 * c;
    const int w1 = bPrinting ? L + Trunc(W / 5.0) : L + Trunc(W / 6.0);
    const int w2 = bPrinting ? m2 + Trunc(W / 5.0) : m2 + Trunc(W / 6.0);
    const int w3 = bPrinting ? m3 + Trunc(W / 3.7) : m3 + Trunc(W / 4.44);
    std::vector<MotorCell> cells = {
        {ya, p1, "Number of poles:", v1, num(m_nPoles)},
        {ya, p2, "Filling factor:", v2, num(m_dFillingFactor)},
        {ya, p3, "Remanence [T]:", v3, num(m_dRemanence)},
        {yb, p1, "Permeability:", v1, num(m_dPermeability)},
        {yb, p2, "Magnet radius [mm]:", v2, num(m_dMagnetRadius)},
        {yb, p3, "Armature radius [mm]:", v3, num(m_dArmatureRadius)},
        {yc, p1, "Rotor radius [mm]:", v1, num(m_dRotorRadius)},
        {yc, p2, "Meas. radius [mm]:", v2, num(m_dMeasRadius)},
        {y0 - 4 * r, m1, "Max. torque [Nmm]:", w1,
         num(CurveValue(m_aTorque, kMotorCurvePoints - 1))},
        {y0 - 4 * r, m2, "Flux per pole [Vs]:", w2, num(m_dFluxPerPole)},
        {y0 - 6 * r, m1, "Motor constant:", w1, num(m_dMotorConstant)},
        {y0 - 6 * r, m2, "Resistance [Ohm]:", w2, num(m_dResistance)},
        {y0 - 6 * r, m3, "Frictional torque [Nmm]:", w3, num(m_dFrictionTorque)},
        {y0 - 7 * r, m1, "Torque const. (Vs): ", w1, num(m_dTorqueConstant)},
        {y0 - 7 * r, m2, "Input voltage [V]:", w2, num(m_dVoltage)},
        {y0 - 7 * r, m3, "Axial length [mm]:", w3, num(m_dArmatureLength)},
    };
    // The rows under the graph with the printed side rows, which share their columns.
    if (bPrinting) {
      const int x2 = L + Trunc(1.65 * c);
      cells.insert(cells.end(), {{y0 - 10 * r, L, "Soft magnetic plate:", L + c, "-"},
                                 {y0 - 10 * r, x2, "Path type:", x2 + c, "Circular"},
                                 {y0 - 11 * r, L, "Plate distance [mm]:", L + c, "-"},
                                 {y0 - 11 * r, x2, "Result coordinates:", x2 + c, "Cylindric"},
                                 {y0 - 12 * r, L, "Attracting force [N]:", L + c, "-"}});
    }
    Write(pDC, L, &rowFont, cells);
    if (!bPrinting) {
      const int xl = L + 5 * c, xv = L + Trunc(5.95 * c);
      const int yb0 = y0 + Trunc(0.05 * H);
      auto row = [&](double k) { return yb0 + Trunc(k * r); };
      const PageDocumentTexts doc = CurrentPageDocumentTexts();
      const std::uint32_t nPoints = m_nPoints * static_cast<std::uint32_t>(m_nPoles) + 1u;
      PageTextColumns side(pDC, L);
      AddCells(side, &rowFont,
               {{row(18.5), xl, "Path type:", xv, "Circular"},
                {row(16.5), xl, "Result coordinates:", xv, "Cylindric"},
                {row(14.5), xl, "No.of data points:", xv, num(static_cast<double>(nPoints))},
                {row(12.5), xl, "Accuracy [T]:", xv, doc.strAccuracy},
                {row(10.5), xl, "Soft magnetic plate:", xv, "-"},
                {row(8.5), xl, "Plate distance [mm]:", xv, "-"},
                {row(6.5), xl, "Attracting force [N]:", xv, "-"},
                {row(3.5), xl, "Filename:", 0, CString(), false},
                {row(1.5), xl, "Last change:", 0, CString(), false}});
      if (doc.bDocument) {
        side.AddFilePath(&rowFont, xl, row(2.5), doc.strFilePath, doc.nScreenRight);
        side.Add(&rowFont, xl, row(0.5), doc.strFileDate);
      }
      side.Place();
      side.Draw();
    }
    if (m_noCharacteristic != NoCharacteristic::kNone)
      PageTextColumns::DrawAlone(pDC, L, &rowFont, L, y0 - 9 * r,
                                 m_noCharacteristic == NoCharacteristic::kNoRadialField
                                     ? kNoRadialFieldText
                                     : kFrictionAtStandstillText);
  }

  // The curves, each divided by its reference; without a characteristic (not computed yet,
  // no radial field, the motor stalled by its friction) only the graph's frame is drawn.
  const bool bCurves = CurvesDrawable(*this);
  std::vector<double> x(kMotorCurvePoints, 0.0), y[4];
  for (auto& v : y) v.assign(kMotorCurvePoints, 0.0);
  if (bCurves) {
    for (long i = 0; i < kMotorCurvePoints; ++i) {
      x[i] = m_aTorque[i];
      y[0][i] = m_aSpeed[i] / m_dNoLoadSpeed;
      y[1][i] = m_aCurrent[i] / m_aCurrent[kMotorCurvePoints - 1];
      y[2][i] = m_aPower[i] / m_dMaxPower;
      y[3][i] = m_aEfficiency[i] / m_dMaxEfficiency;
    }
  } else {
    for (long i = 0; i < kMotorCurvePoints; ++i) x[i] = i;
  }
  const COLORREF colours[8] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 255),
                               RGB(0, 0, 0), RGB(0, 0, 0),   RGB(0, 0, 0),   RGB(0, 0, 0)};
  CXYMultiGraph graph("Torque [Nmm]", "Relative parameters", nLineHeight, W, H, nGraphX, y0);
  graph.Draw(kMotorCurvePoints, bCurves ? 4 : 0, x.data(), y[0].data(), y[1].data(), y[2].data(),
             y[3].data(), nullptr, nullptr, nullptr, nullptr, colours, pDC);

  DrawLegend(pDC, *this, &legendFont, colours, L, c, r, y0 + Trunc(0.68 * H));
}
