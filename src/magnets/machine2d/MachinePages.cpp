// Listing and graph pages of the two-dimensional machines through the page engine: the
// reference layout with the machine's header rows, parameter page and kind tables. The machine
// has no axial component, so the kinds of Bz, Beta, Gamma, Bxz and Byz and their Fourier
// results show the header alone.
#include "magnets/machine2d/MachinePages.h"

#include <algorithm>
#include <map>
#include <numbers>
#include <vector>

#include "magnet/MathConstants.h"
#include "magnets/common/pages/PageEngine.h"
#include "magnets/cylinder/CylinderPages.h"
#include "magnets/machine2d/CMachine2D.h"

namespace {

// The value listings and coefficient lists of the plane: B1, B2, Bsum, Alpha, B12.
constexpr ListKindText kMachineCircleKinds[] = {
    {1, "X-COMPONENT OF FIELD", "RADIAL FIELD", "Bx[T]", "Brad[T]", 1, 4},
    {2, "Y-COMPONENT OF FIELD", "TANGENTIAL FIELD", "By[T]", "Bphi[T]", 2, 4},
    {7, "ABSOLUTE FIELD VALUE", "ABSOLUTE FIELD VALUE", "Bsum[T]", "Bsum[T]", 4, 4},
    {9, "ANGLE ALPHA WITH X-AXIS IN X-Y PLANE", "ANGLE ALPHA WITH R-AXIS IN R-PHI PLANE",
     "Alpha[\xB0]", "Alpha[\xB0]", 5, 5},
    {19, "REAL HARMONIC COEFFICIENTS BX", "REAL HARMONIC COEFFICIENTS BR", nullptr, nullptr, 0, 4},
    {20, "REAL HARMONIC COEFFICIENTS BY", "REAL HARMONIC COEFFICIENTS BPI", nullptr, nullptr, 1, 4},
    {22, "REAL HARMONIC COEFFICIENTS BSUM", "REAL HARMONIC COEFFICIENTS BSUM", nullptr, nullptr, 3,
     4},
    {28, "BXY", "BRT", "Bxy[T]", "Brt[T]", 8, 4},
};
// On the straight path the coefficient lists are the transforms.
constexpr ListKindText kMachineLineKinds[] = {
    {1, "X-COMPONENT OF FIELD", "RADIAL FIELD", "Bx[T]", "Brad[T]", 1, 4},
    {2, "Y-COMPONENT OF FIELD", "TANGENTIAL FIELD", "By[T]", "Bphi[T]", 2, 4},
    {7, "ABSOLUTE FIELD VALUE", "ABSOLUTE FIELD VALUE", "Bsum[T]", "Bsum[T]", 4, 4},
    {9, "ANGLE ALPHA WITH X-AXIS IN X-Y PLANE", "ANGLE ALPHA WITH R-AXIS IN R-PHI PLANE",
     "Alpha[\xB0]", "Alpha[\xB0]", 5, 5},
    {19, "FOURIER TRANSFORMS OF BX", "FOURIER TRANSFORMS OF BRAD", nullptr, nullptr, 0, 4},
    {20, "FOURIER TRANSFORMS OF BY", "FOURIER TRANSFORMS OF BPHI", nullptr, nullptr, 1, 4},
    {22, "FOURIER TRANSFORMS OF BSUM", "FOURIER TRANSFORMS OF BSUM", nullptr, nullptr, 3, 4},
    {28, "BXY", "BRT", "Bxy[T]", "Brt[T]", 8, 4},
};

// Result arrays and Fourier components the plane does not have.
bool AxialArray(int nArray) {
  return nArray == CMagnet::kB3 || nArray == CMagnet::kBeta || nArray == CMagnet::kGamma ||
         nArray == CMagnet::kB13 || nArray == CMagnet::kB23;
}

template <class Kind, class Keep>
std::vector<Kind> Filtered(std::span<const Kind> all, Keep keep) {
  std::vector<Kind> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out), keep);
  return out;
}

// The graph kinds of the plane (built once from the reference tables).
const std::vector<GraphKindText>& MachineCurveKinds() {
  static const std::vector<GraphKindText> kinds =
      Filtered(ReferenceGraphKinds(), [](const GraphKindText& k) { return !AxialArray(k.nArray); });
  return kinds;
}
// The Fourier kinds of a table without those of the axial component, built once per table
// (the descriptor keeps a view of them).
std::span<const FourierKindText> PlaneFourierKinds(std::span<const FourierKindText> all) {
  static std::map<const FourierKindText*, std::vector<FourierKindText>> tables;
  auto [it, bNew] = tables.try_emplace(all.data());
  if (bNew) it->second = Filtered(all, [](const FourierKindText& k) { return k.nComponent != 2; });
  return it->second;
}

using page_text::N;

// The page values of the cylinder pages, filled from the machine (no plate: "-" rows).
CylinderPageValues MachinePageValues(const CMachine2D& m) {
  CylinderPageValues v;
  v.pMagnet = &m;
  v.layout = LayoutOf<CMachine2D>();
  v.strTitleWord = m.Title();
  v.dMeasRadius = m.m_dMeasRadius;
  v.dStart[0] = m.m_dStartX;
  v.dStart[1] = m.m_dStartY;
  v.dEnd[0] = m.m_dEndX;
  v.dEnd[1] = m.m_dEndY;
  v.pMaximum = m.m_dMaximum;
  v.pIntegral = m.m_dIntegral;
  v.pDistortion = m.m_dDistortion;
  v.pFourier = m.m_aFourier;
  SetNoPlateRows(v);
  return v;
}

// Positions of the listing pages: W / d of the page width.
PageX W(double d1, double d2 = 0.0) { return PageX{0.0, d1, 0.0, d2}; }

const char* MachineShape(const CMachine2D& m, bool bLinear, bool bPrint) {
  if (m.m_dRotorRadius > m.m_dArmatureRadius) {
    if (!bLinear) return "Air gap inside of magnets";
    return bPrint ? "Air gap: inside" : "Air gap: inside of magnets";
  }
  if (m.m_dArmatureRadius > m.m_dRotorRadius) {
    if (!bLinear) return "Air gap outside of magnets";
    return bPrint ? "Air gap: outside" : "Air gap: outside of magnets";
  }
  return "-";
}

// The machine shape as a text of its own in column nColumn (spelled otherwise on paper on the
// straight path).
void AddMachineShape(PageBlock& p, double dRow, int nColumn, const CMachine2D& m, bool bLinear) {
  PageCell cell{dRow,  nColumn, MachineShape(m, bLinear, false), CString(),
                false, true,    MachineShape(m, bLinear, true)};
  p.cells.push_back(std::move(cell));
}

// The first row of a listing header: the three radii.
void AddRadiiRow(PageBlock& h, const CMachine2D& m) {
  h.Add(1, 0, "Magnet radius [mm]:", N(m.m_dMagnetRadius));
  h.Add(1, 1, "Radius rotor [mm]:", N(m.m_dRotorRadius));
  h.Add(1, 2, "Rad. armature [mm]:", N(m.m_dArmatureRadius));
}

// Circular path: four header rows of three columns; the parameter page with the machine shape
// and two motor rows of three columns.
void SetCircleListRows(ListPageDescriptor& d, const CMachine2D& m) {
  const CString strCsys = CoordinateText(m);
  d.header.columns = UnitColumns({{0, 1.33, 1.6}, {2.5, 3.86, 4.25}, {5, 6.48, 6.8}});
  PageBlock& h = d.header;
  AddRadiiRow(h, m);
  h.Add(2, 0, "Remanence [T]:", N(m.m_dRemanence));
  h.Add(2, 1, "Permeability [mm]:", N(m.m_dPermeability));
  h.Add(2, 2, "Measuring rad.[mm]:", N(m.m_dMeasRadius));
  h.Add(3, 0, "Pole number:", N(m.m_nPoles));
  h.Add(3, 1, "Filling factor:", N(m.m_dFillingFactor));
  h.Add(3, 2, "Omega:", N(2.0 * kPi / (4.0 * kPi / m.m_nPoles)));
  h.Add(4, 0, "Path length [mm]:", N(m.m_dPathLength));
  h.Add(4, 1, "Path type:", PathTypeText(false));
  h.Add(4, 2, "Result coordinates:", strCsys);
  d.nPrintRowsPerColumn = 24;

  PageBlock& p = d.parameters;
  // Columns 0 and 1 as the frame has them; 2 to 4 the motor rows.
  p.columns.resize(2);
  p.columns.push_back({PageX{}, W(7.5), PageX{}, W(5.5)});
  p.columns.push_back({W(4.5), W(4.5, 7.5), W(3.2), W(3.2, 5.5)});
  p.columns.push_back({W(2.5), W(2.5, 5.8), W(1.75), W(1.75, 4.5)});
  // clang-format off
  const std::pair<const char*, double> rows[] = {
      {"Pole number:", m.m_nPoles},               {"Filling factor:", m.m_dFillingFactor},
      {"Magnet radius [mm]:", m.m_dMagnetRadius}, {"Armat. radius [mm]:", m.m_dArmatureRadius},
      {"Rotor radius [mm]:", m.m_dRotorRadius},   {"Meas. radius [mm]:", m.m_dMeasRadius},
      {"Remanence [T]:", m.m_dRemanence},         {"Recoil permeability:", m.m_dPermeability},
      {"Path length [mm]:", m.m_dPathLength}};
  // clang-format on
  for (int i = 0; i < 9; ++i) p.Add(i + 1, 0, rows[i].first, N(rows[i].second));
  p.Add(1, 1, "Path type:", PathTypeText(false));
  p.Add(2, 1, "Result Coordinates:", strCsys);
  p.Add(4, 1, "Machine shape:", MachineShape(m, false, false));
  // Motor rows: the labels always, the values only with motor data.
  const bool bMotor = m.m_bMotor > 0;
  auto motor = [&](double v) { return bMotor ? N(v) : CString("-"); };
  p.Add(11, 2, "Motor constant:", motor(m.m_dMotorConstant));
  p.Add(11, 3, "Resistance [Ohm]:", motor(m.m_dResistance));
  p.Add(11, 4, "Frictional torque [Nmm]:", motor(m.m_dFrictionTorque));
  p.Add(12, 2, "Torque const. (Vs): ", motor(m.m_dTorqueConstant));
  p.Add(12, 3, "Input voltage [V]:", motor(m.m_dVoltage));
  p.Add(12, 4, "Axial length [mm]:", motor(m.m_dArmatureLength));
  d.nFileRow = 6;
  d.nDescriptionRow = 14;
}

// Straight path: five header rows of three columns with the path's ends (no z: "-"); the tables
// two rows under the header; the parameter page in one long column.
void SetLineListRows(ListPageDescriptor& d, const CMachine2D& m) {
  const CString strCsys = CoordinateText(m);
  d.header.columns = UnitColumns({{0, 1.33, 1.6}, {2.5, 3.73, 4.1}, {5, 6.4, 6.8}});
  PageBlock& h = d.header;
  AddRadiiRow(h, m);
  // The plane's path has no z.
  const double start[3] = {m.m_dStartX, m.m_dStartY, 0.0}, end[3] = {m.m_dEndX, m.m_dEndY, 0.0};
  PathEndTexts ends = PathEndNumbers(start, end);
  ends.start[2] = ends.end[2] = "-";
  AddPathEndRows(h, 2, ends);
  h.Add(4, 0, "Remanence [T]:", N(m.m_dRemanence));
  h.Add(4, 1, "Permeability [mm]:", N(m.m_dPermeability));
  h.Add(4, 2, "Pole number:", N(m.m_nPoles));
  h.Add(5, 0, "Filling factor:", N(m.m_dFillingFactor));
  h.Add(5, 1, "Path type:", PathTypeText(true));
  h.Add(5, 2, "Result coordinates:", strCsys);
  d.strAbscissaFirst = "s[mm]";
  d.strAbscissaOther = "s[mm]";
  d.SetTableRows(7, 7);
  d.dValueOffset = 0.7;
  d.nPrintRowsPerColumn = 24;
  d.strFourierA = "a[T]";
  d.strFourierB = "b[T]";

  PageBlock& p = d.parameters;
  p.columns = {{PageX{}, W(5.5), PageX{}, W(3.5)},
               {W(2.5), W(2.5, 5.5), W(2.2), W(2.2, 5.5)},
               {W(2.5, 5.5), PageX{}, W(2.2, 5.5), PageX{}}};
  const std::pair<const char*, CString> rows[] = {{"Pole number:", N(m.m_nPoles)},
                                                  {"Filling factor:", N(m.m_dFillingFactor)},
                                                  {"Magnet radius [mm]:", N(m.m_dMagnetRadius)},
                                                  {"Armature radius [mm]:", N(m.m_dArmatureRadius)},
                                                  {"Rotor radius [mm]:", N(m.m_dRotorRadius)},
                                                  {"Start location x-comp.[mm]:", N(m.m_dStartX)},
                                                  {"Start location y-comp.[mm]:", N(m.m_dStartY)},
                                                  {"Start location z-comp.[mm]:", "-"},
                                                  {"End location x-com.[mm]:", N(m.m_dEndX)},
                                                  {"End location y-comp.[mm]:", N(m.m_dEndY)},
                                                  {"End location z-comp.[mm]:", "-"},
                                                  {"Remanence [T]:", N(m.m_dRemanence)},
                                                  {"Recoil permeability:", N(m.m_dPermeability)},
                                                  {"Path length [mm]:", N(m.m_dPathLength)}};
  for (int i = 0; i < 14; ++i) p.Add(i + 1, 0, rows[i].first, rows[i].second);
  p.Add(1, 1, "Path type:", PathTypeText(true));
  p.Add(2, 1, "Result Coordinates:", strCsys);
  p.AddLabel(4, 1, "Machine shape:");
  AddMachineShape(p, 4, 2, m, true);
  d.nFileRow = 6;
  d.nDescriptionRow = 16;
}

}  // namespace

ListPageDescriptor MachineListPages(const CMachine2D& m, bool bLinear) {
  ListPageDescriptor d = ReferenceListFrame(m.Title(), bLinear);
  d.pFourier = m.m_aFourier;
  if (bLinear) {
    d.kinds = kMachineLineKinds;
    SetLineListRows(d, m);
  } else {
    d.kinds = kMachineCircleKinds;
    SetCircleListRows(d, m);
  }
  return d;
}

GraphPageDescriptor MachineGraphPages(const CMachine2D& m, bool bLinear, int nKind) {
  GraphPageDescriptor d = CylinderGraphPages(MachinePageValues(m), bLinear, nKind);
  d.curveKinds = MachineCurveKinds();
  // The straight path's Bphi curve is named as such in cylindrical results.
  d.harmonicKinds = PlaneFourierKinds(bLinear ? LinearHarmonicKindsPhiField() : d.harmonicKinds);
  d.spectrumKinds = PlaneFourierKinds(d.spectrumKinds);
  d.dBaseLineFactor = bLinear ? 1.08 : 1.04;
  // Three label/value columns under the title, in c and the graph width W.
  const PageX second = bLinear ? PageX{1.6, 4.5} : PageX{1.6, 0.0, 1.0, 0.0};
  d.header.columns = {Column(PageX{}, PageX{0, 5.4}, PageX{0, 4.5}),
                      Column(PageX{1.6}, PageX{1.6, 5.4}, second),
                      Column(PageX{3.2}, PageX{3.2, 5.16}, PageX{3.2, 4.3})};
  PageBlock& h = d.header;
  h.cells.clear();
  h.Add(1, 0, "Number of poles:", N(m.m_nPoles));
  h.Add(1, 1, "Filling factor:", N(m.m_dFillingFactor));
  h.Add(1, 2, "Remanence [T]:", N(m.m_dRemanence));
  h.Add(2, 0, "Permeability:", N(m.m_dPermeability));
  h.Add(2, 1, "Magnet radius [mm]:", N(m.m_dMagnetRadius));
  h.Add(2, 2, "Armature radius [mm]:", N(m.m_dArmatureRadius));
  h.Add(3, 0, "Rotor radius [mm]:", N(m.m_dRotorRadius));
  if (bLinear) {
    h.Add(3, 1, "Start x-comp. [mm]:", N(m.m_dStartX));
    h.Add(3, 2, "Start y-comp. [mm]:", N(m.m_dStartY));
    h.Add(4, 0, "End x-comp. [mm]:", N(m.m_dEndX));
    h.Add(4, 1, "End y-comp. [mm]:", N(m.m_dEndY));
  } else {
    h.Add(3, 1, "Meas. radius [mm]:", N(m.m_dMeasRadius));
  }
  // The plane has no axial component: its maximum and integral rows show "-".
  for (PageCell& cell : d.summary.cells)
    if (cell.strLabel.starts_with("Bmax-z") || cell.strLabel.starts_with("Iv-z"))
      cell.strValue = "-";
  // Bxz and Byz have neither a graph nor the settings block.
  if (nKind == 32 || nKind == 33) {
    d.panelScreen.cells.clear();
    d.panelPrint.cells.clear();
  }
  return d;
}
