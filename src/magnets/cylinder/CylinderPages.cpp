#include "magnets/cylinder/CylinderPages.h"

#include <cmath>

#include "magnet/CMagnet.h"
#include "magnet/PointLayout.h"

namespace {

using page_text::N;

// The harmonic base of the circular coefficients: p/2 when they run over two pole pitches
// (cylindrical result coordinates), else 1. Formed as 2π / (4π / p).
double HarmonicBase(const CMagnet& m) {
  if (m.m_nResultCsys == 1 && m.m_nPoles != 1) {
    const double pi = std::acos(-1.0);
    return 2.0 * pi / (4.0 * pi / m.m_nPoles);
  }
  return 1.0;
}

// The same with the constants the coefficient graphs use.
double HarmonicBaseOfSpectrum(const CMagnet& m) {
  if (m.m_nResultCsys == 1 && m.m_nPoles != 1) return 6.283186 / (12.566372 / m.m_nPoles);
  return 1.0;
}

// Inner radius, outer radius and height across the first three columns of a row.
void AddBodyRow(PageBlock& b, double dRow, const CylinderPageValues& v) {
  b.Add(dRow, 0, "Inner radius [mm]:", N(v.dInnerRadius));
  b.Add(dRow, 1, "Outer radius [mm]:", N(v.dOuterRadius));
  b.Add(dRow, 2, "Height [mm]:", N(v.dHeight));
}

// The second column of the parameter page: plate or counter-magnet, path type, coordinates.
void AddPlateAndPathRows(PageBlock& p, const CylinderPageValues& v, bool bLinear,
                         const CString& strCsys) {
  p.Add(1, 1, v.plateRow.first, v.plateRow.second);
  p.Add(2, 1, v.distanceRow.first, v.distanceRow.second);
  p.Add(4, 1, "Path type:", PathTypeText(bLinear));
  p.Add(5, 1, "Result Coordinates:", strCsys);
}

void AddCircularList(ListPageDescriptor& d, const CylinderPageValues& v) {
  const CMagnet& m = *v.pMagnet;
  const CString strCsys = CoordinateText(m);
  PageBlock& h = d.header;
  AddBodyRow(h, 1, v);
  h.Add(2, 0, "Remanence [T]:", N(m.m_dRemanence));
  h.Add(2, 1, "Meas. radius [mm]:", N(v.dMeasRadius));
  h.Add(2, 2, "Meas. height [mm]:", N(v.dMeasHeight));
  h.Add(3, 0, "Pole number:", N(m.m_nPoles));
  h.Add(3, 1, "Path length [mm]:", N(m.m_dPathLength));
  h.Add(4, 0, "Path type:", PathTypeText(false));
  h.Add(4, 1, "Result coordinates:", strCsys);
  d.fourierHead.Add(3, 0, "Omega:", N(HarmonicBase(m)));

  PageBlock& p = d.parameters;
  p.Add(1, 0, "Pole number:", N(m.m_nPoles));
  p.Add(2, 0, "Inner radius [mm]:", N(v.dInnerRadius));
  p.Add(3, 0, "Outer radius [mm]:", N(v.dOuterRadius));
  p.Add(4, 0, "Height [mm]:", N(v.dHeight));
  p.Add(5, 0, "Remanence [T]:", N(m.m_dRemanence));
  p.Add(6, 0, "Meas. radius [mm]:", N(v.dMeasRadius));
  p.Add(7, 0, "Meas. height [mm]:", N(v.dMeasHeight));
  p.Add(8, 0, "Path length [mm]:", N(m.m_dPathLength));
  AddPlateAndPathRows(p, v, false, strCsys);
}

void AddLinearList(ListPageDescriptor& d, const CylinderPageValues& v) {
  const CMagnet& m = *v.pMagnet;
  const CString strCsys = CoordinateText(m);
  PageBlock& h = d.header;
  AddBodyRow(h, 1, v);
  AddPathEndRows(h, 2, PathEndNumbers(v.dStart, v.dEnd));
  h.Add(4, 0, "Remanence [T]:", N(m.m_dRemanence));
  h.Add(4, 1, "Number of poles:", N(m.m_nPoles));
  h.Add(4, 2, "Path length [mm]:", N(m.m_dPathLength));
  h.Add(5, 0, "Path type:", PathTypeText(true));
  h.Add(5, 1, "Result coordinates:", strCsys);
  d.fourierHead.Add(6, 0, "Wave no. int. [1/mm]:", N(WaveInterval(m)));

  PageBlock& p = d.parameters;
  p.Add(1, 0, "Inner radius [mm]:", N(v.dInnerRadius));
  p.Add(2, 0, "Outer radius [mm]:", N(v.dOuterRadius));
  p.Add(3, 0, "Height [mm]:", N(v.dHeight));
  AddPathEndParameterRows(p, 4, v.dStart, v.dEnd);
  p.Add(10, 0, "Path length [mm]:", N(m.m_dPathLength));
  p.Add(11, 0, "Remanence [T]:", N(m.m_dRemanence));
  p.Add(12, 0, "Number of poles:", N(m.m_nPoles));
  AddPlateAndPathRows(p, v, true, strCsys);
}

// The polarization distortion's rows of the listing pages and the layout that comes with them.
void AddPolarizationList(ListPageDescriptor& d, const CylinderPageValues& v, bool bLinear) {
  const CString strValue = N(v.dPolarization);
  if (bLinear) {
    d.header.Add(6, 0, "Polarization distortion:", strValue);
    // The wave-number interval stands in the second pair of the row, the tables a row lower.
    d.fourierHead.cells.clear();
    d.fourierHead.columns = {d.header.columns[1]};
    d.fourierHead.Add(6, 0, "Wave no. int. [1/mm]:", N(WaveInterval(*v.pMagnet)));
    d.nColumnHeaderRow = 8;
    d.nValueRow = 10;
    d.parameters.Add(13, 0, "Polarization Distortion:", strValue);
  } else {
    // The header block has a fifth row, so the tables stand a row lower.
    d.header.AddScreenPrint(5, 0, "Polarization distortion:", "Polariz. distortion:", strValue);
    d.SetTableRows(7, 7);
    d.parameters.AddScreenPrint(9, 0, "Polarization distortion:", "Polariz. distortion:", strValue);
  }
}

}  // namespace

ListPageDescriptor CylinderListPages(const CylinderPageValues& v, bool bLinear) {
  ListPageDescriptor d = ReferenceListFrame(v.strTitleWord, bLinear);
  d.pFourier = v.pFourier;
  if (bLinear)
    AddLinearList(d, v);
  else
    AddCircularList(d, v);
  if (v.bPolarization) AddPolarizationList(d, v, bLinear);
  d.nDescriptionRow = bLinear ? v.nDescriptionRowLinear : v.nDescriptionRowCircular;
  return d;
}

GraphPageDescriptor CylinderGraphPages(const CylinderPageValues& v, bool bLinear, int nKind) {
  const CMagnet& m = *v.pMagnet;
  GraphPageDescriptor d = ReferenceGraphFrame(v.strTitleWord, bLinear);
  const CString strCsys = CoordinateText(m);
  const CString strPath = PathTypeText(bLinear);
  d.pFourier = v.pFourier;
  d.nHighestOrder = static_cast<long>(HighestStoredOrder(m, v.layout, bLinear));
  PageBlock& h = d.header;
  AddBodyRow(h, 1, v);
  if (bLinear) {
    // Points 0..N along the path.
    d.nPathPoints = static_cast<std::int64_t>(m.m_nPoints) + 1;
    AddPathEndRows(h, 2, PathEndNumbers(v.dStart, v.dEnd));
    h.Add(4, 0, "Number of poles:", N(m.m_nPoles));
    h.Add(4, 1, "Remanence [T]:", N(m.m_dRemanence));
    AddReferenceSummary(d.summary, v.pMaximum, v.pIntegral, m.m_nResultCsys == 1, "Tmm");
    d.summary.Add(4, 2, "Path length [mm]:", N(m.m_dPathLength));
    d.eSeries = SeriesForm::kTransform;
    d.dSeriesBase = WaveInterval(m);
    AddReferenceLinearFourierRows(d, N(WaveInterval(m)), N(6.283186 / m.m_dPathLength), strCsys);
  } else {
    // The points of the turn as the type's layout counts them, 0 to 360 degrees.
    d.nPathPoints = ResultArraySize(LayoutOfMagnet(m, v.layout));
    h.Add(1, 3, "Poles:", N(m.m_nPoles));
    h.Add(2, 0, "Remanence [T]:", N(m.m_dRemanence));
    h.Add(2, 1, "Meas. radius [mm]:", N(v.dMeasRadius));
    h.Add(2, 2, "Meas. height [mm]:", N(v.dMeasHeight));
    AddReferenceSummary(d.summary, v.pMaximum, v.pIntegral, m.m_nResultCsys != 0, "T\xB0");
    d.summary.Add(4, 2, "Pole width [\xB0]:", N(360.0 / m.m_nPoles));
    d.summary.Add(5, 2, "Pole width [mm]:", N(6.283186 * v.dMeasRadius / m.m_nPoles));
    d.summary.Add(6, 2, "Path length [mm]:", N(m.m_dPathLength));
    d.eSeries = SeriesForm::kRealCoefficients;
    d.dSeriesBase = HarmonicBase(m);
    AddReferenceCircularFourierRows(d, N(HarmonicBase(m)), N(HarmonicBaseOfSpectrum(m)),
                                    N(v.pDistortion[ComponentOfKind(nKind)]), strCsys);
  }
  const std::span<const GraphKindText> curveKinds =
      bLinear ? v.linearCurveKinds : v.circularCurveKinds;
  if (!curveKinds.empty()) d.curveKinds = curveKinds;
  if (bLinear && !v.linearSpectrumKinds.empty()) d.spectrumKinds = v.linearSpectrumKinds;
  AddReferencePanelScreen(d, strPath, strCsys, static_cast<double>(d.nPathPoints), v.panelRows,
                          v.bPolarization ? 2.5 : 3.5);
  AddReferencePanelPrint(d, strPath, strCsys, v.panelRows);
  if (v.bPolarization) {
    // Spelled so on the screen; its label stands a little right of the others.
    d.panelScreen.columns.push_back(Column(PageX{4.22}, PageX{5.15}, PageX{5.15}));
    d.panelScreen.Add(4.5, 1, "Polariztion distortion:", N(v.dPolarization));
    d.panelPrint.Add(12, 1, "Polarization distortion:", N(v.dPolarization));
  }
  return d;
}

void UseListLayoutUnderHeaderRow(ListPageDescriptor& d, const CylinderPageValues& v, bool bLinear) {
  if (bLinear) {
    d.fourierHead.cells.clear();
    d.fourierHead.columns = UnitColumns({{5.3, 6.71, 7.05}});
    d.fourierHead.Add(5, 0, "Wave no. int. [1/mm]:", N(WaveInterval(*v.pMagnet)));
    d.SetTableRows(10, 11);
    d.nPrintRowsPerColumn = 20;
    d.nPrintFourierRowsPerGroup = 19;
    return;
  }
  // The coordinate text of the header's fourth row: a column of its own.
  for (PageCell& cell : d.header.cells)
    if (cell.dRow == 4 && cell.nColumn == 1)
      cell.nColumn = static_cast<int>(d.header.columns.size());
  d.header.columns.push_back({PageX{2.5}, PageX{3.86}, PageX{2.5}, PageX{4.26}});
  d.SetTableRows(9, 9);
  d.nPrintRowsPerColumn = d.nPrintFourierRowsPerGroup = 20;
  d.strParameterTitle = v.strTitleWord + ":";
}

void PlaceOmegaAtSixthOfWidth(GraphPageDescriptor& d) {
  for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable}) {
    t->screen.columns[0].valueScreen = PageX{0, 6};
    t->print.columns[2].valuePrint = PageX{3, 6};
  }
}

void SetNoPlateRows(CylinderPageValues& v) {
  v.plateRow = {"Soft magnetic plate:", "-"};
  v.distanceRow = {"Plate distance [mm]:", "-"};
  v.panelRows = {v.plateRow, v.distanceRow, {"Attracting force [N]:", "-"}};
}
