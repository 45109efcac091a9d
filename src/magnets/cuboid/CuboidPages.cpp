#include "magnets/cuboid/CuboidPages.h"

#include <cmath>

#include "magnet/CMagnet.h"
#include "magnet/PointLayout.h"

namespace {

using page_text::N;

PageX U(double f) { return PageX{f, 0.0, 0.0, 0.0}; }                     // trunc(f * unit)
PageX UW(double f, double d) { return PageX{f, d, 0.0, 0.0}; }            // + trunc(W / d)
PageX WW(double d1, double d2 = 0.0) { return PageX{0.0, d1, 0.0, d2}; }  // trunc(W/d1) + ...

// "Cartesian" or "Cylindric" without the tilt.
CString PlainCoordinateText(const CMagnet& m) {
  return m.m_nResultCsys == 0 ? "Cartesian" : "Cylindric";
}

void AddLengthRow(PageBlock& h, const CuboidPageValues& v) {
  h.Add(1, 0, "Length x-direct. [mm]:", N(v.dLength[0]));
  h.Add(1, 1, "Length y-direct. [mm]:", N(v.dLength[1]));
  h.Add(1, 2, "Length z-direct. [mm]:", N(v.dLength[2]));
}

// Lengths in rows 1 to 3 of the parameter page's first column.
void AddParameterLengths(PageBlock& p, const CuboidPageValues& v) {
  p.Add(1, 0, "Length in x-direction [mm]:", N(v.dLength[0]));
  p.Add(2, 0, "Length in y-direction [mm]:", N(v.dLength[1]));
  p.Add(3, 0, "Length in z-direction [mm]:", N(v.dLength[2]));
}

// The parameter page's second column: plate, path type and result coordinates.
void AddParameterPlateAndPath(PageBlock& p, const CuboidPageValues& v, bool bLinear) {
  p.Add(1, 1, "Soft magnetic plate:", v.strPlate);
  p.Add(2, 1, "Plate distance [mm]:", v.strPlateDistance);
  p.Add(4, 1, "Path type:", PathTypeText(bLinear));
}

void AddLinearList(ListPageDescriptor& d, const CuboidPageValues& v) {
  const CMagnet& m = *v.pMagnet;
  // Labels at 0, 2.8 and 5.45 columns; values 1.37, 4.14, 6.86 (screen) or 1.75, 4.55, 7.2.
  d.header.columns = UnitColumns({{0, 1.37, 1.75}, {2.8, 4.14, 4.55}, {5.45, 6.86, 7.2}});
  PageBlock& h = d.header;
  AddLengthRow(h, v);
  AddPathEndRows(h, 2, PathEndNumbers(v.dStart, v.dEnd));
  h.Add(4, 0, "Remanence [T]:", v.strRemanence);
  h.Add(4, 1, "Number of poles:", v.strPoles);
  h.Add(4, 2, "Path length [mm]:", N(m.m_dPathLength));
  h.Add(5, 0, "Path type:", PathTypeText(true));
  // Paper keeps the plain result coordinates whatever the tilts.
  h.AddOn(PageDevices::kScreen, 5, 1, "Result coordinates:", CoordinateText(m));
  h.AddOn(PageDevices::kPaper, 5, 1, "Result coordinates:", PlainCoordinateText(m));
  h.Add(5, 2, "Direction of M:", v.strLinearDirection);
  d.fourierHead.columns = {d.header.columns[2]};
  d.fourierHead.Add(6, 0, "Wave no. int. [1/mm]:", N(WaveInterval(m)));
  d.SetTableRows(8, 8);

  PageBlock& p = d.parameters;
  AddParameterLengths(p, v);
  AddPathEndParameterRows(p, 4, v.dStart, v.dEnd);
  p.Add(10, 0, "Path length [mm]:", N(m.m_dPathLength));
  p.Add(11, 0, "Remanence [T]:", v.strRemanence);
  p.Add(12, 0, "Number of poles:", v.strPoles);
  AddParameterPlateAndPath(p, v, true);
  p.AddOn(PageDevices::kScreen, 5, 1, "Result Coordinates:", CoordinateText(m));
  p.AddOn(PageDevices::kPaper, 5, 1, "Result Coordinates:", PlainCoordinateText(m));
  p.Add(7, 1, "Direction of M:", v.strLinearDirection);
  d.nFileRow = 9;
  d.nDescriptionRow = 16;
}

void AddCircularList(ListPageDescriptor& d, const CuboidPageValues& v) {
  const CMagnet& m = *v.pMagnet;
  const CString strCsys = CoordinateText(m);
  d.header.columns = UnitColumns({{0, 1.37, 1.75}, {2.8, 4.14, 4.55}, {5.3, 6.71, 7.05}});
  PageBlock& h = d.header;
  AddLengthRow(h, v);
  h.Add(2, 0, "Remanence [T]:", v.strRemanence);
  h.Add(2, 1, "Number of poles:", v.strPoles);
  h.Add(2, 2, "Path length [mm]:", N(m.m_dPathLength));
  h.Add(3, 0, "Direction of M:", v.strDirection);
  h.Add(3, 1, "Meas. radius [mm]:", N(v.dMeasRadius));
  h.Add(3, 2, "Meas. height [mm]:", N(v.dMeasHeight));
  h.Add(4, 0, "Path type:", PathTypeText(false));
  h.Add(4, 1, "Result coordinates:", strCsys);
  // The harmonics are orders of the whole turn: the base is 1 (its value a little right of the
  // header's third value column on the screen).
  d.fourierHead.columns = UnitColumns({{5.3, 6.72, 7.05}});
  d.fourierHead.Add(4, 0, "Omega:", N(1.0));
  d.SetTableRows(7, 7);

  PageBlock& p = d.parameters;
  // Values at W/5 on the screen and W/4 on paper; the second column at W/2.5 or W/2.
  p.columns = {{PageX{}, WW(5), PageX{}, WW(4)}, {WW(2.5), WW(2.5, 5.5), WW(2), WW(2, 5.5)}};
  AddParameterLengths(p, v);
  p.Add(4, 0, "Measuring radius [mm]:", N(v.dMeasRadius));
  p.Add(5, 0, "Measuring height [mm]:", N(v.dMeasHeight));
  p.Add(6, 0, "Path length [mm]:", N(m.m_dPathLength));
  p.Add(7, 0, "Remanence [T]:", v.strRemanence);
  p.Add(8, 0, "Number of poles:", v.strPoles);
  AddParameterPlateAndPath(p, v, false);
  p.Add(5, 1, "Result Coordinates:", strCsys);
  p.Add(7, 1, "Direction of M:", v.strDirection);
  d.nFileRow = 9;
  d.nDescriptionRow = 16;
  d.nDescriptionRowPrint = 12;
}

// The multipolar cuboid's single-curve kinds of the circle: the plane magnitudes in colour 1
// (the segmented cuboid and the kit set their own).
std::span<const GraphKindText> CircularCurveKinds() {
  static const std::vector<GraphKindText> kinds = [] {
    const std::span<const GraphKindText> reference = ReferenceGraphKinds();
    std::vector<GraphKindText> k(reference.begin(), reference.end());
    for (GraphKindText& kind : k)
      if (kind.nKind >= 31) kind.nColour = 1;
    return k;
  }();
  return kinds;
}

// The listing layout with the eight texts under the header block.
void PlaceListRowTexts(ListPageDescriptor& d, const CuboidPageValues& v, bool bLinear) {
  const CMagnet& m = *v.pMagnet;
  const CString strCsys = CoordinateText(m);
  // The result coordinates with their tilt on both devices.
  d.header.Remove("Result coordinates:");
  d.header.Add(bLinear ? 5 : 4, 1, "Result coordinates:", strCsys);
  d.parameters.Remove("Result Coordinates:");
  d.parameters.Add(5, 1, "Result Coordinates:", strCsys);
  d.nPrintRowsPerColumn = 20;
  d.nFileRow = 7;
  if (bLinear) {
    // The first value of the end row a little further left on the screen.
    d.header.columns.push_back({U(0), U(1.33), U(0), U(1.75)});
    d.header.Find("End x-comp. [mm]:")->nColumn = static_cast<int>(d.header.columns.size()) - 1;
    AddTextRows(d.header, v.rowTexts, 7, 2.1);
    d.fourierHead.cells.clear();
    d.fourierHead.Add(5, 0, "Wave no. int. [1/mm]:", N(WaveInterval(m)));
    d.SetTableRows(10, 11);
    d.nPrintFourierRowsPerGroup = 19;
    AddTextRows(d.parameters, v.rowTexts, 14, 2.1);
    d.nDescriptionRow = 17;
  } else {
    d.header.columns[2].valueScreen = U(6.86);
    d.fourierHead.columns = {d.header.columns[2]};
    AddTextRows(d.header, v.rowTexts, 6, 2.1);
    d.SetTableRows(9, 9);
    // The texts two rows higher on paper, which has no file rows; "Description:" with its box.
    AddTextRows(d.parameters, v.rowTexts, 12, 2.1, 10);
    d.nDescriptionRow = 15;
    d.nDescriptionRowPrint = 13;
    d.nDescriptionBoxRow = 17;
    d.nDescriptionBoxRowPrint = 14;
  }
}

// The graph layout with the eight texts above the results.
void PlaceGraphRowTexts(GraphPageDescriptor& d, const CuboidPageValues& v, bool bLinear) {
  // Values a column unit right of their labels, on the screen and on paper.
  d.header.columns = UnitColumns({{0, 1, 1}, {1.6, 2.6, 2.6}, {3, 4, 4}});
  // The results three rows lower, the texts above them; the same columns on both devices.
  for (PageCell& c : d.summary.cells) c.dRow += 3;
  const double dIntegralValue = bLinear ? 6 : 7;
  d.summary.columns = {Column(U(0), WW(5.9), WW(5.9)),
                       Column(U(1.65), UW(1.65, dIntegralValue), UW(1.65, dIntegralValue)),
                       Column(U(3), UW(3, 5.5), UW(3, 5.5))};
  AddTextRows(d.summary, v.rowTexts, 4, 1.2);
  // On paper the plate and path rows stand under the results.
  for (PageCell& c : d.panelPrint.cells) c.dRow += 3;
  // The rows these texts would take on paper hold the results: on the line the next free row,
  // on the circle the a0 row, over the folded coefficients (rows 11 to 17).
  if (bLinear) {
    for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable})
      t->print.Move("Wave no. interval [1/mm]:", 11);
  } else {
    PlaceCircularCoefficientHeadingOnA0Row(d);
  }
}

}  // namespace

CString CuboidDirectionText(int nDirection) {
  switch (nDirection) {
    case 1: return "x";
    case 2: return "y";
    case 3: return "z";
    default: return "-";
  }
}

PartsExtent::PartsExtent(const cuboid::MagnetParts& parts, int nAxis) {
  for (const cuboid::ChargedBox& part : parts.blocks) {
    const double lo = std::fmin(part.box.lo[nAxis], part.box.hi[nAxis]);
    const double hi = std::fmax(part.box.lo[nAxis], part.box.hi[nAxis]);
    m_dLow = m_bParts ? std::fmin(m_dLow, lo) : lo;
    m_dHigh = m_bParts ? std::fmax(m_dHigh, hi) : hi;
    m_bParts = true;
  }
}

ListPageDescriptor CuboidListPages(const CuboidPageValues& v, bool bLinear) {
  ListPageDescriptor d = ReferenceListFrame(v.strTitleWord, bLinear);
  d.pFourier = v.pFourier;
  if (bLinear)
    AddLinearList(d, v);
  else
    AddCircularList(d, v);
  if (!v.rowTexts.empty()) PlaceListRowTexts(d, v, bLinear);
  return d;
}

GraphPageDescriptor CuboidGraphPages(const CuboidPageValues& v, bool bLinear, int nKind,
                                     double dFileLevel) {
  const CMagnet& m = *v.pMagnet;
  GraphPageDescriptor d = ReferenceGraphFrame(v.strTitleWord, bLinear);
  const CString strCsys = CoordinateText(m);
  const CString strPath = PathTypeText(bLinear);
  d.pFourier = v.pFourier;
  d.nHighestOrder = static_cast<long>(HighestStoredOrder(m, v.layout, bLinear));
  // Labels at 0, 1.6 and 3 column units, values trunc(W / 5.4) right of them on the screen and
  // a column unit on paper: the straight frame's header on both paths.
  d.header.columns = ReferenceGraphFrame(v.strTitleWord, true).header.columns;
  PageBlock& h = d.header;
  h.Add(1, 0, "Length-x [mm]:", N(v.dLength[0]));
  h.Add(1, 1, "Length-y [mm]:", N(v.dLength[1]));
  h.Add(1, 2, "Length-z [mm]:", N(v.dLength[2]));
  if (bLinear) {
    d.nPathPoints = static_cast<std::int64_t>(m.m_nPoints) + 1;
    AddPathEndRows(h, 2, PathEndNumbers(v.dStart, v.dEnd));
    h.Add(4, 0, "Number of poles:", v.strPoles);
    h.Add(4, 1, "Remanence [T]:", v.strRemanence);
    h.Add(4, 2, "Direction of M:", v.strLinearDirection);
    AddReferenceSummary(d.summary, v.pMaximum, v.pIntegral, m.m_nResultCsys == 1, "Tmm");
    d.summary.Add(4, 2, "Path length [mm]:", N(m.m_dPathLength));
    d.eSeries = SeriesForm::kTransform;
    d.dSeriesBase = WaveInterval(m);
    AddReferenceLinearFourierRows(d, N(WaveInterval(m)), N(6.283186 / m.m_dPathLength), strCsys);
  } else {
    d.dBaseLineFactor = 1.04;
    // The points of the whole turn, 0 to 360 degrees.
    d.nPathPoints = ResultArraySize(LayoutOfMagnet(m, v.layout));
    h.Add(2, 0, "Number of Poles:", v.strPoles);
    h.Add(2, 1, "Remanence [T]:", v.strRemanence);
    h.Add(2, 2, "Direction of M:", v.strDirection);
    h.Add(3, 0, "Meas. radius [mm]:", N(v.dMeasRadius));
    h.Add(3, 1, "Meas. height [mm]:", N(v.dMeasHeight));
    AddReferenceSummary(d.summary, v.pMaximum, v.pIntegral, m.m_nResultCsys != 0, "T\xB0");
    d.summary.Add(4, 2, "Pole width [\xB0]:", N(360.0 / m.m_nPoles));
    d.summary.Add(5, 2, "Pole width [mm]:", N(6.283186 * v.dMeasRadius / m.m_nPoles));
    d.summary.Add(6, 2, "Path length [mm]:", N(m.m_dPathLength));
    d.curveKinds = CircularCurveKinds();
    d.eSeries = SeriesForm::kRealCoefficients;
    // Orders of the whole turn.
    d.dSeriesBase = 1.0;
    AddReferenceCircularFourierRows(d, N(1.0), N(1.0), N(v.pDistortion[ComponentOfKind(nKind)]),
                                    strCsys);
  }
  const std::vector<std::pair<CString, CString>> plateRows = {
      {"Soft magnetic plate:", v.strPlate},
      {"Plate distance [mm]:", v.strPlateDistance},
      {"Attracting force [N]:", v.strForce}};
  AddReferencePanelScreen(d, strPath, strCsys, static_cast<double>(d.nPathPoints), plateRows,
                          dFileLevel);
  AddReferencePanelPrint(d, strPath, strCsys, plateRows);
  if (!v.rowTexts.empty()) PlaceGraphRowTexts(d, v, bLinear);
  return d;
}
