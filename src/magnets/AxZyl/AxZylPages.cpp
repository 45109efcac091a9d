// The axially multipolar cylinder's pages: its descriptors for the page engine.
#include "magnets/AxZyl/AxZylPages.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "magnet/PointLayout.h"
#include "magnets/AxZyl/CAxZyl.h"

namespace {

// Shared by the list and graph pages of both path types, so a change here retitles them all.
constexpr const char* kTitleWord = "CYLINDER AXIALLY MULTIPOLAR";

// One numeric cell of a block.
struct NumberCell {
  double dRow;
  int nColumn;
  const char* szLabel;
  double dValue;
};
// Prints every value through PageNumber as a double. Integer counts such as the pole number need a
// static_cast at the call, because brace initialisation rejects the narrowing from int to double.
void AddNumbers(PageBlock& b, std::initializer_list<NumberCell> cells) {
  for (const NumberCell& c : cells) b.Add(c.dRow, c.nColumn, c.szLabel, PageNumber(c.dValue));
}

// Harmonic order 1 has p/2 periods per turn on cylindrical results over a pole pair, else 1.
double Omega(const CAxZyl& m) {
  // One pole has no pole pair to take as the period, so it keeps 1; the formula below would give
  // 0.5.
  if (m.m_nResultCsys == 1 && m.m_nPoles != 1) {
    const double pi = std::acos(-1.0);
    // The period is a pole pair, 4*pi/p. With 8 poles that is pi/2, a quarter turn, and the result
    // is 2*pi / (pi/2) = 4 = p/2.
    return 2.0 * pi / (4.0 * pi / m.m_nPoles);
  }
  return 1.0;
}
// The same with the constants of the coefficient graphs.
double OmegaOfSpectrum(const CAxZyl& m) {
  // The constants stand in the ratio 1:2, so this too comes to p/2 (8 poles: 4) and can differ
  // from Omega only by rounding. The case distinction must stay the same as in Omega.
  return (m.m_nResultCsys == 1 && m.m_nPoles != 1) ? 6.283186 / (12.566372 / m.m_nPoles) : 1.0;
}
// Step between the wave numbers of the straight path's transform, 1/mm.
double WaveStep(const CAxZyl& m) { return 2.0 * std::acos(-1.0) / m.m_dPathLength; }

// The component (0..3) of a Fourier graph kind.
int FourierComponent(int nKind) {
  // Both ranges map to 0..3 in the same order: kind 24 gives 1, kind 17 gives 2. Any other kind
  // falls back to 0, so the result is always a valid index for the four distortion values.
  if (nKind >= 23 && nKind <= 26) return nKind - 23;
  if (nKind >= 15 && nKind <= 18) return nKind - 15;
  return 0;
}

// The straight path's transform of Bphi has always been titled in T*deg.
std::span<const FourierKindText> LinearSpectrumKinds() {
  // Static because the returned span only refers to the array: the graph descriptor carries it out
  // of this file's functions, and a local array would be gone by then. It is filled once, on the
  // first call.
  static const auto kinds = [] {
    std::array<FourierKindText, 4> k{};
    const std::span<const FourierKindText> ref = ReferenceLinearSpectrumKinds();
    // Bounded by both sizes, so a longer reference table is cut at four entries and a shorter one
    // leaves the rest value-initialised.
    for (std::size_t i = 0; i < k.size() && i < ref.size(); ++i) k[i] = ref[i];
    for (FourierKindText& t : k)
      if (t.nKind == 24) t.szYTitleCylindrical = "Fourier Transform Bphi [T*deg]";
    return k;
  }();
  return kinds;
}

// Ring dimensions in header row 1, the path points of the straight path in rows 2 and 3.
void AddRingRow(PageBlock& h, double dRow, const CAxZyl& m) {
  // Uses columns 0 to 2 only; the circular graph page puts its pole number into column 3 of the
  // same row.
  AddNumbers(h, {{dRow, 0, "Inner radius [mm]:", m.m_dInnerRadius},
                 {dRow, 1, "Outer radius [mm]:", m.m_dOuterRadius},
                 {dRow, 2, "Height [mm]:", m.m_dHeight}});
}
void AddPathPointRows(PageBlock& h, const CAxZyl& m) {
  AddNumbers(h, {{2, 0, "Start x-comp. [mm]:", m.m_dStartX}, {2, 1, "Start y-comp. [mm]:", m.m_dStartY},
                 {2, 2, "Start z-comp. [mm]:", m.m_dStartZ}, {3, 0, "End x-comp. [mm]:", m.m_dEndX},
                 {3, 1, "End y-comp. [mm]:", m.m_dEndY}, {3, 2, "End z-comp. [mm]:", m.m_dEndZ}});
}

// Second column of the parameter page: plate or counter-magnet, path type, coordinates.
void AddParameterSecondColumn(PageBlock& p, const CAxZyl& m, bool bLinear) {
  // The texts already hold "-" where neither a plate nor a counter-magnet is set, so the rows are
  // added unconditionally. The force in the same struct is not shown here but in the graph page's
  // side panel.
  const AxZylCounterRows c = AxZylCounterTexts(m);
  p.Add(1, 1, c.strLabel1, c.strSide);
  p.Add(2, 1, c.strLabel2, c.strDistance);
  p.Add(4, 1, "Path type:", PathTypeText(bLinear));
  p.Add(5, 1, "Result Coordinates:", CoordinateText(m));
}

void FillCircularList(ListPageDescriptor& d, const CAxZyl& m) {
  AddRingRow(d.header, 1, m);
  AddNumbers(d.header, {{2, 0, "Remanence [T]:", m.m_dRemanence},
                        {2, 1, "Meas. radius [mm]:", m.m_dMeasRadius},
                        {2, 2, "Meas. height [mm]:", m.m_dMeasHeight},
                        {3, 0, "Pole number:", static_cast<double>(m.m_nPoles)},
                        {3, 1, "Path length [mm]:", m.m_dPathLength}});
  d.header.Add(4, 0, "Path type:", PathTypeText(false));
  d.header.Add(4, 1, "Result coordinates:", CoordinateText(m));
  // Order n of the Fourier list stands for n times this value: with 8 poles on cylindrical
  // results, order 3 is 12 periods per turn.
  d.fourierHead.Add(3, 0, "Omega:", PageNumber(Omega(m)));
  AddNumbers(d.parameters, {{1, 0, "Pole number:", static_cast<double>(m.m_nPoles)},
                            {2, 0, "Inner radius [mm]:", m.m_dInnerRadius},
                            {3, 0, "Outer radius [mm]:", m.m_dOuterRadius},
                            {4, 0, "Height [mm]:", m.m_dHeight},
                            {5, 0, "Remanence [T]:", m.m_dRemanence},
                            {6, 0, "Meas. radius [mm]:", m.m_dMeasRadius},
                            {7, 0, "Meas. height [mm]:", m.m_dMeasHeight},
                            {8, 0, "Path length [mm]:", m.m_dPathLength}});
  AddParameterSecondColumn(d.parameters, m, false);
}

void FillLinearList(ListPageDescriptor& d, const CAxZyl& m) {
  AddRingRow(d.header, 1, m);
  AddPathPointRows(d.header, m);
  AddNumbers(d.header, {{4, 0, "Remanence [T]:", m.m_dRemanence},
                        {4, 1, "Number of poles:", static_cast<double>(m.m_nPoles)},
                        {4, 2, "Path length [mm]:", m.m_dPathLength}});
  d.header.Add(5, 0, "Path type:", PathTypeText(true));
  d.header.Add(5, 1, "Result coordinates:", CoordinateText(m));
  // The transform is listed over wave numbers instead of orders, so its head gives their spacing.
  // A path of 100 mm gives about 0.0628 1/mm; the path length must not be zero.
  d.fourierHead.Add(6, 0, "Wave no. int. [1/mm]:", PageNumber(WaveStep(m)));
  AddNumbers(d.parameters, {{1, 0, "Inner radius [mm]:", m.m_dInnerRadius},
                            {2, 0, "Outer radius [mm]:", m.m_dOuterRadius},
                            {3, 0, "Height [mm]:", m.m_dHeight},
                            {4, 0, "Start location x-comp. [mm]:", m.m_dStartX},
                            {5, 0, "Start location y-comp. [mm]:", m.m_dStartY},
                            {6, 0, "Start location z-comp. [mm]:", m.m_dStartZ},
                            {7, 0, "End location x-comp. [mm]:", m.m_dEndX},
                            {8, 0, "End location y-comp. [mm]:", m.m_dEndY},
                            {9, 0, "End location z-comp. [mm]:", m.m_dEndZ},
                            {10, 0, "Path length [mm]:", m.m_dPathLength},
                            {11, 0, "Remanence [T]:", m.m_dRemanence},
                            {12, 0, "Number of poles:", static_cast<double>(m.m_nPoles)}});
  AddParameterSecondColumn(d.parameters, m, true);
}

// Maxima, integrals (unit by path) and the third column's values under the graph.
void AddFootRows(PageBlock& s, const CAxZyl& m, const char* szUnit) {
  // Changes the labels only. The stored values are already in the result system, with index 0 to 2
  // for the components and 3 for the sum, so the z and sum rows read the same in both systems.
  const bool cyl = m.m_nResultCsys == 1;
  // The unit must be a CString: in the z and sum rows it stands next to a plain literal, and two
  // character pointers cannot be added.
  const CString u = szUnit;
  s.Add(4, 0, cyl ? "Bmax-rad [T]:" : "Bmax-x [T]:", PageNumber(m.m_dBmax[0]));
  s.Add(5, 0, cyl ? "Bmax-phi [T]:" : "Bmax-y [T]:", PageNumber(m.m_dBmax[1]));
  s.Add(6, 0, "Bmax-z [T]:", PageNumber(m.m_dBmax[2]));
  s.Add(7, 0, "Bmax-sum [T]:", PageNumber(m.m_dBmax[3]));
  s.Add(4, 1, CString(cyl ? "Iv-rad [" : "Iv-x [") + u + "]:", PageNumber(m.m_dIv[0]));
  s.Add(5, 1, CString(cyl ? "Iv-phi [" : "Iv-y [") + u + "]:", PageNumber(m.m_dIv[1]));
  s.Add(6, 1, "Iv-z [" + u + "]:", PageNumber(m.m_dIv[2]));
  s.Add(7, 1, "Iv-sum [" + u + "]:", PageNumber(m.m_dIv[3]));
}

}  // namespace

AxZylCounterRows AxZylCounterTexts(const CAxZyl& m) {
  // Flags count as set only when they equal 1, here and in the side tests below.
  const bool bPlate = m.m_bPlateTop == 1 || m.m_bPlateBottom == 1;
  const bool bBearing = m.m_bBearingTop == 1 || m.m_bBearingBottom == 1;
  AxZylCounterRows r;
  r.strLabel1 = bBearing ? "Repulsive magnet:" : "Soft magnetic plate:";
  r.strLabel2 = bBearing ? "Rep. distance[mm]:" : "Plate distance [mm]:";
  // The last flag set names the side.
  r.strSide = "-";
  // The order gives the counter-magnet precedence over the plate, in line with the labels above.
  // With the bottom plate and the top bearing set, the side ends as "Top" under "Repulsive
  // magnet:".
  if (m.m_bPlateTop == 1) r.strSide = "Top";
  if (m.m_bPlateBottom == 1) r.strSide = "Bottom";
  if (m.m_bBearingTop == 1) r.strSide = "Top";
  if (m.m_bBearingBottom == 1) r.strSide = "Bottom";
  r.strDistance = r.strForce = "-";
  // The plate's distance comes first so that the counter-magnet's replaces it when both are set;
  // swapping the two lines would show a plate distance under "Rep. distance[mm]:".
  if (bPlate) r.strDistance = PageNumber(m.m_dPlateDistance);
  if (bBearing) r.strDistance = PageNumber(m.m_dMutualDistance);
  if (bPlate || bBearing) r.strForce = PageNumber(m.m_dForce);
  return r;
}

ListPageDescriptor AxZylListPages(const CAxZyl& m, bool bLinear) {
  // The reference frame supplies the common layout; the fill functions then only add this magnet's
  // rows to its blocks.
  ListPageDescriptor d =
      bLinear ? ReferenceLinearListFrame(kTitleWord) : ReferenceCircularListFrame(kTitleWord);
  d.pFourier = m.m_aFourier;
  if (bLinear)
    FillLinearList(d, m);
  else
    FillCircularList(d, m);
  return d;
}

// Starts from the reference frame, adds the rows of the chosen path and ends with the side panels.
// The kind matters on the circular path only, where it selects the distortion value; the straight
// path's descriptor is the same for every kind.
GraphPageDescriptor AxZylGraphPages(const CAxZyl& m, bool bLinear, int nKind) {
  GraphPageDescriptor d =
      bLinear ? ReferenceLinearGraphFrame(kTitleWord) : ReferenceCircularGraphFrame(kTitleWord);
  const CString strCsys = CoordinateText(m);
  const CString strPath = PathTypeText(bLinear);
  d.pFourier = m.m_aFourier;
  d.nHighestOrder = static_cast<long>(HighestStoredOrder(m, CAxZyl::kTypeCode, bLinear));
  AddRingRow(d.header, 1, m);
  if (bLinear) {
    // Counts both ends of the path: 100 intervals have 101 points. Widening before the addition
    // keeps it clear of int overflow.
    d.nPathPoints = static_cast<std::int64_t>(m.m_nPoints) + 1;
    AddPathPointRows(d.header, m);
    AddNumbers(d.header, {{4, 0, "Number of poles:", static_cast<double>(m.m_nPoles)},
                          {4, 1, "Remanence [T]:", m.m_dRemanence}});
    AddFootRows(d.summary, m, "Tmm");
    d.summary.Add(4, 2, "Path length [mm]:", PageNumber(m.m_dPathLength));
    d.spectrumKinds = LinearSpectrumKinds();
    d.eSeries = SeriesForm::kTransform;
    // The series uses the full-precision step; only the second of the two texts passed below comes
    // from the rounded constant.
    d.dSeriesBase = WaveStep(m);
    AddReferenceLinearFourierRows(d, PageNumber(WaveStep(m)),
                                  PageNumber(6.283186 / m.m_dPathLength), strCsys);
  } else {
    d.nPathPoints = static_cast<std::int64_t>(m.m_nPoles) * m.m_nPoints + 1;
    AddNumbers(d.header, {{1, 3, "Poles:", static_cast<double>(m.m_nPoles)},
                          {2, 0, "Remanence [T]:", m.m_dRemanence},
                          {2, 1, "Meas. radius [mm]:", m.m_dMeasRadius},
                          {2, 2, "Meas. height [mm]:", m.m_dMeasHeight}});
    // The escape is the degree sign as a single Latin-1 byte. A hex digit directly after it would
    // be read as part of the escape.
    AddFootRows(d.summary, m, "T\xB0");
    // The full turn and the circumference divided by the poles: 8 poles at a radius of 20 mm give
    // 45 degrees and 20 * 6.283186 / 8 = 15.71 mm. The pole number must not be zero.
    AddNumbers(d.summary, {{4, 2, "Pole width [\xB0]:", 360.0 / m.m_nPoles},
                           {5, 2, "Pole width [mm]:", m.m_dMeasRadius * 6.283186 / m.m_nPoles},
                           {6, 2, "Path length [mm]:", m.m_dPathLength}});
    d.eSeries = SeriesForm::kRealCoefficients;
    d.dSeriesBase = Omega(m);
    // Takes Omega twice, from the exact pi and from the rounded constants, and the distortion of
    // the component on show: kind 24 prints entry 1.
    AddReferenceCircularFourierRows(d, PageNumber(Omega(m)), PageNumber(OmegaOfSpectrum(m)),
                                    PageNumber(m.m_dDistortion[FourierComponent(nKind)]), strCsys);
  }
  const AxZylCounterRows c = AxZylCounterTexts(m);
  // Passed to the screen and the print panel alike, so both show the same three rows.
  const std::vector<std::pair<CString, CString>> extra = {
      {c.strLabel1, c.strSide}, {c.strLabel2, c.strDistance}, {"Attr./rep. force [N]:", c.strForce}};
  // Reads the point count from the descriptor, so both branches above must have set it by now.
  AddReferencePanelScreen(d, strPath, strCsys, static_cast<double>(d.nPathPoints), extra);
  AddReferencePanelPrint(d, strPath, strCsys, extra);
  return d;
}

// ---- the page operations ---------------------------------------------------------------------

void CAxZyl::DrawListCircular(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth,
                              int nPageHeight, int nLeft, int nRight, int nBottom, int nTop,
                              int nLineHeight, int nFirst, int nLast) {
  // The descriptor is rebuilt on each call, so the page shows the members as they are now. The
  // braces fill the engine's arguments by position; two swapped ints would still compile.
  DrawListPage(pDC, *this, AxZylListPages(*this, false),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CAxZyl::DrawListLinear(CDC* pDC, int nKind, BOOL bPrinting, int nPageWidth, int nPageHeight,
                            int nLeft, int nRight, int nBottom, int nTop, int nLineHeight,
                            int nFirst, int nLast) {
  DrawListPage(pDC, *this, AxZylListPages(*this, true),
               {nKind, bPrinting, nPageWidth, nPageHeight, nLeft, nRight, nBottom, nTop,
                nLineHeight, nFirst, nLast});
}

void CAxZyl::DrawGraphCircular(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                               double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                               int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                               int nGraphY) {
  // The kind goes in twice: to the descriptor for the distortion value and to the engine among the
  // drawing arguments.
  DrawGraphPage(pDC, *this, AxZylGraphPages(*this, false, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}

void CAxZyl::DrawGraphLinear(CDC* pDC, int nKind, int* pCurveFlags, COLORREF* pColours,
                             double dFrom, double dTo, int nGraphWidth, int nGraphHeight,
                             int nLeft, int nLineHeight, int nBottom, int nTop, int nGraphX,
                             int nGraphY) {
  DrawGraphPage(pDC, *this, AxZylGraphPages(*this, true, nKind),
                {nKind, pCurveFlags, pColours, dFrom, dTo, nGraphWidth, nGraphHeight, nLeft,
                 nLineHeight, nBottom, nTop, nGraphX, nGraphY});
}
