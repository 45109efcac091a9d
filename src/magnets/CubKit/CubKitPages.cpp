#include "magnets/CubKit/CubKitPages.h"

#include <cmath>
#include <string>
#include <vector>

#include "magnet/PointLayout.h"
#include "magnets/CubKit/CCubKit.h"

namespace {

CString N(double d) { return PageNumber(d); }

// x in column units, from the width (W / d, plus W / d2) and both.
PageX U(double u) { return PageX{u}; }
PageX WW(double d) { return PageX{0.0, d}; }
PageX WW(double d, double d2) { return PageX{0.0, d, 0.0, d2}; }
PageX UW(double u, double d) { return PageX{u, d}; }

const CString kVarying = "Varying";
const CString kSeeBlocks = "See blocks";

// "Br block k [T]: " with the block's remanence, one text.
CString BlockText(const CCubKit& kit, int k) {
  return "Br block " + std::to_string(k) + " [T]: " + N(kit.m_aBlockBr[k]);
}

// The eight block remanences on two rows (blocks 1..4, 5..8) in the columns first .. first+3.
void AddBlockRows(PageBlock& b, const CCubKit& kit, double dRow, int nFirstColumn) {
  for (int k = 1; k <= CCubKit::kMaxBlocks; ++k)
    b.AddLabel(dRow + (k - 1) / 4, nFirstColumn + (k - 1) % 4, BlockText(kit, k));
}

// The wave-number interval of the straight path's transform, 1/mm.
double WaveInterval(const CMagnet& m) { return 2.0 * std::acos(-1.0) / m.m_dPathLength; }

int ComponentOfKind(int nKind) {
  if (nKind >= 15 && nKind <= 18) return nKind - 15;
  if (nKind >= 23 && nKind <= 26) return nKind - 23;
  return 0;
}

void AddLinearList(ListPageDescriptor& d, const CCubKit& kit) {
  const CString csys = CoordinateText(kit);
  PageBlock& h = d.header;
  // Label, value on the screen, label and value on paper, in column widths; the end point's
  // x stands a little left on the screen.
  h.columns = {{U(0), U(1.37), U(0), U(1.75)},     {U(2.8), U(4.14), U(2.8), U(4.55)},
               {U(5.45), U(6.86), U(5.45), U(7.2)}, {U(0), U(1.33), U(0), U(1.75)},
               {U(0), U(0), U(0), U(0)},            {U(2.1), U(2.1), U(2.1), U(2.1)},
               {U(4.2), U(4.2), U(4.2), U(4.2)},    {U(6.3), U(6.3), U(6.3), U(6.3)}};
  h.Add(1, 0, "Number of magnet blocks:", N(kit.m_nPoles));
  h.Add(2, 0, "Start x-comp. [mm]:", N(kit.m_dStartX));
  h.Add(2, 1, "Start y-comp. [mm]:", N(kit.m_dStartY));
  h.Add(2, 2, "Start z-comp. [mm]:", N(kit.m_dStartZ));
  h.Add(3, 3, "End x-comp. [mm]:", N(kit.m_dEndX));
  h.Add(3, 1, "End y-comp. [mm]:", N(kit.m_dEndY));
  h.Add(3, 2, "End z-comp. [mm]:", N(kit.m_dEndZ));
  h.Add(4, 0, "Remanence [T]:", kVarying);
  h.Add(4, 1, "Number of poles:", kSeeBlocks);
  h.Add(4, 2, "Path length [mm]:", N(kit.m_dPathLength));
  h.Add(5, 0, "Path type:", PathTypeText(true));
  h.Add(5, 1, "Result coordinates:", csys);
  AddBlockRows(h, kit, 7, 4);
  d.fourierHead.columns = {h.columns[2]};
  d.fourierHead.Add(5, 0, "Wave no. int. [1/mm]:", N(WaveInterval(kit)));
  d.nColumnHeaderRow = 10;
  d.nValueRow = 12;
  d.nFourierHeaderRow = 11;
  d.nFourierValueRow = 13;

  PageBlock& p = d.parameters;
  p.columns.push_back({U(0), U(0), U(0), U(0)});
  for (double x : {2.1, 4.2, 6.3}) p.columns.push_back({U(x), U(x), U(x), U(x)});
  p.AddScreenPrint(1, 0, "Number of magnet blocks:", "Number of blocks magnets:", N(kit.m_nPoles));
  p.Add(4, 0, "Start location x-comp. [mm]:", N(kit.m_dStartX));
  p.Add(5, 0, "Start location y-comp. [mm]:", N(kit.m_dStartY));
  p.Add(6, 0, "Start location z-comp. [mm]:", N(kit.m_dStartZ));
  p.Add(7, 0, "End location x-comp. [mm]:", N(kit.m_dEndX));
  p.Add(8, 0, "End location y-comp. [mm]:", N(kit.m_dEndY));
  p.Add(9, 0, "End location z-comp. [mm]:", N(kit.m_dEndZ));
  p.Add(10, 0, "Path length [mm]:", N(kit.m_dPathLength));
  p.Add(11, 0, "Remanence [T]:", kVarying);
  p.Add(12, 0, "Number of poles:", kSeeBlocks);
  p.Add(1, 1, "Path type:", PathTypeText(true));
  p.Add(2, 1, "Result Coordinates:", csys);
  AddBlockRows(p, kit, 14, 2);
  d.nFileRow = 7;
  d.nDescriptionRow = 17;
}

void AddCircularList(ListPageDescriptor& d, const CCubKit& kit) {
  const CString csys = CoordinateText(kit);
  PageBlock& h = d.header;
  h.columns = {{U(0), U(1.37), U(0), U(1.75)},   {U(2.8), U(4.14), U(2.8), U(4.55)},
               {U(5.3), U(6.86), U(5.3), U(7.05)}, {U(0), U(0), U(0), U(0)},
               {U(2.1), U(2.1), U(2.1), U(2.1)},   {U(4.2), U(4.2), U(4.2), U(4.2)},
               {U(6.3), U(6.3), U(6.3), U(6.3)}};
  h.Add(1, 0, "Number of magnet blocks:", N(kit.m_nPoles));
  h.Add(2, 0, "Remanence [T]:", kVarying);
  h.Add(2, 1, "Number of poles:", kSeeBlocks);
  h.Add(2, 2, "Path length [mm]:", N(kit.m_dPathLength));
  h.Add(3, 0, "Direction of M:", kVarying);
  h.Add(3, 1, "Meas. radius [mm]:", N(kit.m_dMeasRadius));
  h.Add(3, 2, "Meas. height [mm]:", N(kit.m_dMeasHeight));
  h.Add(4, 0, "Path type:", PathTypeText(false));
  h.Add(4, 1, "Result coordinates:", csys);
  AddBlockRows(h, kit, 6, 3);
  // The harmonic orders refer to the full turn.
  d.fourierHead.columns = {h.columns[2]};
  d.fourierHead.Add(4, 0, "Omega:", N(1));
  d.nColumnHeaderRow = 9;
  d.nValueRow = 11;
  d.nFourierHeaderRow = 9;
  d.nFourierValueRow = 11;

  PageBlock& p = d.parameters;
  // V and X1 from the page width: W/5 and W/2.5 on the screen, W/4 and W/2 on paper.
  p.columns = {{PageX{}, WW(5), PageX{}, WW(4)}, {WW(2.5), WW(2.5, 5.5), WW(2), WW(2, 5.5)},
               {U(0), U(0), U(0), U(0)},         {U(2.1), U(2.1), U(2.1), U(2.1)},
               {U(4.2), U(4.2), U(4.2), U(4.2)}, {U(6.3), U(6.3), U(6.3), U(6.3)}};
  p.AddScreenPrint(1, 0, "Number of magnet blocks:", "number of magnet blocks:", N(kit.m_nPoles));
  p.Add(4, 0, "Measuring radius [mm]:", N(kit.m_dMeasRadius));
  p.Add(5, 0, "Measuring height [mm]:", N(kit.m_dMeasHeight));
  p.Add(6, 0, "Path length [mm]:", N(kit.m_dPathLength));
  p.Add(7, 0, "Remanence [T]:", kVarying);
  p.Add(8, 0, "Number of poles:", kSeeBlocks);
  p.Add(1, 1, "Path type:", PathTypeText(false));
  p.Add(2, 1, "Result Coordinates:", csys);
  AddBlockRows(p, kit, 12, 2);
  d.nFileRow = 7;
  d.nDescriptionRow = 15;
}

// The kit's single-curve kinds: on the circle the pair magnitudes' cylindrical titles carry no
// blank and take colour 0; on the line they carry one and take colour 1.
std::span<const GraphKindText> CurveKinds(bool bLinear) {
  static const std::vector<GraphKindText> circular = GraphKindsWithTitles(
      ReferenceGraphKinds(), {{31, nullptr, "Brt[T]"}, {32, nullptr, "Brz[T]"}, {33, nullptr, "Btz[T]"}});
  static const std::vector<GraphKindText> linear = [] {
    std::vector<GraphKindText> k(ReferenceGraphKinds().begin(), ReferenceGraphKinds().end());
    for (GraphKindText& t : k)
      if (t.nKind >= 31) t.nColour = 1;
    return k;
  }();
  return bLinear ? std::span<const GraphKindText>(linear) : std::span<const GraphKindText>(circular);
}

// On the line the field curve of B2 is "phi-Field" in cylindrical results.
std::span<const FourierKindText> LinearHarmonicKinds() {
  static const std::vector<FourierKindText> kinds = [] {
    std::vector<FourierKindText> k(ReferenceLinearHarmonicKinds().begin(),
                                   ReferenceLinearHarmonicKinds().end());
    for (FourierKindText& t : k)
      if (t.nKind == 16) t.szCurveCylindrical = "phi-Field";
    return k;
  }();
  return kinds;
}

// Maxima and integrals on the rows 7..10 under the base line, the block remanences on rows 4
// and 5, the path length (and on the circle the pole widths) in the third column.
void AddSummary(GraphPageDescriptor& d, const CCubKit& kit, bool bLinear) {
  PageBlock& s = d.summary;
  const int w = bLinear ? 6 : 7;  // the integral's value stands W/6 (line) or W/7 (circle) on
  s.columns = {Column(U(0), WW(5.9), WW(5.9)), Column(U(1.65), UW(1.65, w), UW(1.65, w)),
               Column(U(3), UW(3, 5.5), UW(3, 5.5)), Column(U(0), U(0), U(0)),
               Column(U(1.2), U(1.2), U(1.2)),       Column(U(2.4), U(2.4), U(2.4)),
               Column(U(3.6), U(3.6), U(3.6))};
  AddBlockRows(s, kit, 4, 3);
  const bool cyl = kit.m_nResultCsys != 0;
  const CString u = bLinear ? "Tmm" : "T\xB0";
  s.Add(7, 0, cyl ? "Bmax-rad [T]:" : "Bmax-x [T]:", N(kit.m_dBmax[0]));
  s.Add(8, 0, cyl ? "Bmax-phi [T]:" : "Bmax-y [T]:", N(kit.m_dBmax[1]));
  s.Add(9, 0, "Bmax-z [T]:", N(kit.m_dBmax[2]));
  s.Add(10, 0, "Bmax-sum [T]:", N(kit.m_dBmax[3]));
  s.Add(7, 1, (cyl ? "Iv-rad [" : "Iv-x [") + u + "]:", N(kit.m_dIv[0]));
  s.Add(8, 1, (cyl ? "Iv-phi [" : "Iv-y [") + u + "]:", N(kit.m_dIv[1]));
  s.Add(9, 1, "Iv-z [" + u + "]:", N(kit.m_dIv[2]));
  s.Add(10, 1, "Iv-sum [" + u + "]:", N(kit.m_dIv[3]));
  if (bLinear) {
    s.Add(7, 2, "Path length [mm]:", N(kit.m_dPathLength));
  } else {
    s.Add(7, 2, "Pole width [\xB0]:", N(360.0 / kit.m_nPoles));
    s.Add(8, 2, "Pole width [mm]:", N(6.283186 * kit.m_dMeasRadius / kit.m_nPoles));
    s.Add(9, 2, "Path length [mm]:", N(kit.m_dPathLength));
  }
}

// The side panel: no plate and no force ("-"); on paper under the results block.
void AddPanels(GraphPageDescriptor& d, bool bLinear, const CString& csys) {
  const CString path = PathTypeText(bLinear);
  const std::vector<std::pair<CString, CString>> plate = {
      {"Soft magnetic plate:", "-"}, {"Plate distance [mm]:", "-"}, {"Attracting force [N]:", "-"}};
  AddReferencePanelScreen(d, path, csys, static_cast<double>(d.nPathPoints), plate);
  PageBlock& b = d.panelPrint;
  for (std::size_t i = 0; i < plate.size(); ++i)
    b.Add(13.0 + static_cast<double>(i), 0, plate[i].first, plate[i].second);
  b.Add(13, 1, "Path type:", path);
  b.Add(14, 1, "Result coordinates:", csys);
}

}  // namespace

ListPageDescriptor CubKitListPages(const CCubKit& kit, bool bLinear) {
  ListPageDescriptor d =
      bLinear ? ReferenceLinearListFrame("CUBOID KIT") : ReferenceCircularListFrame("CUBOID KIT");
  d.pFourier = kit.m_aFourier;
  d.nPrintRowsPerColumn = 20;
  if (bLinear)
    AddLinearList(d, kit);
  else
    AddCircularList(d, kit);
  return d;
}

GraphPageDescriptor CubKitGraphPages(const CCubKit& kit, bool bLinear, int nKind) {
  GraphPageDescriptor d =
      bLinear ? ReferenceLinearGraphFrame("CUBOID KIT") : ReferenceCircularGraphFrame("CUBOID KIT");
  const CString csys = CoordinateText(kit);
  d.pFourier = kit.m_aFourier;
  d.nPathPoints = static_cast<std::int64_t>(kit.m_nPoints) + 1;
  d.nHighestOrder = static_cast<long>(HighestStoredOrder(kit, CCubKit::kTypeCode, bLinear));
  d.curveKinds = CurveKinds(bLinear);
  PageBlock& h = d.header;
  // Values one column unit right of their labels, on the screen and on paper.
  h.columns = {Column(U(0), U(1), U(1)), Column(U(1.6), U(2.6), U(2.6)), Column(U(3), U(4), U(4))};
  h.Add(1, 0, "Number of block magnets:", N(kit.m_nPoles));
  if (bLinear) {
    h.Add(2, 0, "Start x-comp. [mm]:", N(kit.m_dStartX));
    h.Add(2, 1, "Start y-comp. [mm]:", N(kit.m_dStartY));
    h.Add(2, 2, "Start z-comp. [mm]:", N(kit.m_dStartZ));
    h.Add(3, 0, "End x-comp. [mm]:", N(kit.m_dEndX));
    h.Add(3, 1, "End y-comp. [mm]:", N(kit.m_dEndY));
    h.Add(3, 2, "End z-comp. [mm]:", N(kit.m_dEndZ));
    h.Add(4, 0, "Number of poles:", kSeeBlocks);
    h.Add(4, 1, "Remanence [T]:", kVarying);
    h.Add(4, 2, "Direction of M:", kVarying);
    d.harmonicKinds = LinearHarmonicKinds();
    d.eSeries = SeriesForm::kTransform;
    d.dSeriesBase = WaveInterval(kit);
    AddReferenceLinearFourierRows(d, N(WaveInterval(kit)), N(WaveInterval(kit)), csys);
  } else {
    h.Add(2, 0, "Number of Poles:", kSeeBlocks);
    h.Add(2, 1, "Remanence [T]:", kVarying);
    h.Add(2, 2, "Direction of M:", kVarying);
    h.Add(3, 0, "Meas. radius [mm]:", N(kit.m_dMeasRadius));
    h.Add(3, 1, "Meas. height [mm]:", N(kit.m_dMeasHeight));
    d.eSeries = SeriesForm::kRealCoefficients;
    d.dSeriesBase = 1.0;
    AddReferenceCircularFourierRows(d, N(1), N(1), N(kit.m_dHarmDistortion[ComponentOfKind(nKind)]),
                                    csys);
    // On paper the heading and the distortion would stand on the row of "Bmax-z" and the path
    // length: they take the first row under the coefficients.
    for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable})
      for (PageCell& c : t->print.cells)
        if (c.dRow == 9) c.dRow = 18;
  }
  AddSummary(d, kit, bLinear);
  AddPanels(d, bLinear, csys);
  return d;
}
