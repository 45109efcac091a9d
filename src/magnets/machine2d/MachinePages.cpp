// Listing and graph pages of the two-dimensional machines through the page engine: the
// reference layout with the machine's header rows, parameter page and kind tables. The machine
// has no axial component, so the kinds of Bz, Beta, Gamma, Bxz and Byz and their Fourier
// results show the header alone.
#include "magnets/machine2d/MachinePages.h"

#include <algorithm>
#include <map>
#include <vector>

#include "magnets/common/pages/PageEngine.h"
#include "magnets/cylinder/CylinderPages.h"
#include "magnets/machine2d/CMachine2D.h"

namespace {

// The value listings and coefficient lists of the plane: B1, B2, Bsum, Alpha, B12.
constexpr ListKindText kMachineListKinds[] = {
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
  static const std::vector<GraphKindText> kinds = Filtered(
      ReferenceGraphKinds(), [](const GraphKindText& k) { return !AxialArray(k.nArray); });
  return kinds;
}
// The Fourier kinds of a table without those of the axial component, built once per table
// (the descriptor keeps a view of them).
std::span<const FourierKindText> PlaneFourierKinds(std::span<const FourierKindText> all) {
  static std::map<const FourierKindText*, std::vector<FourierKindText>> tables;
  auto [it, bNew] = tables.try_emplace(all.data());
  if (bNew)
    it->second = Filtered(all, [](const FourierKindText& k) { return k.nComponent != 2; });
  return it->second;
}

CString N(double v) { return PageNumber(v); }

const char* MachineShape(const CMachine2D& m) {
  if (m.m_dRotorRadius > m.m_dArmatureRadius) return "Air gap inside of magnets";
  if (m.m_dArmatureRadius > m.m_dRotorRadius) return "Air gap outside of magnets";
  return "-";
}

// The page values of the cylinder pages, filled from the machine (no plate: "-" rows).
CylinderPageValues MachinePageValues(const CMachine2D& m) {
  CylinderPageValues v;
  v.pMagnet = &m;
  v.nMagnetType = m.TypeCode();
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

// The machine's rows of the header block and the parameter page.
void SetMachineListRows(ListPageDescriptor& d, const CMachine2D& m, bool bLinear) {
  d.kinds = kMachineListKinds;
  const CString strCsys = CoordinateText(m);
  PageBlock& h = d.header;
  h.cells.clear();
  h.Add(1, 0, "Magnet radius [mm]:", N(m.m_dMagnetRadius));
  h.Add(1, 1, "Radius rotor [mm]:", N(m.m_dRotorRadius));
  h.Add(1, 2, "Rad. armature [mm]:", N(m.m_dArmatureRadius));
  h.Add(2, 0, "Remanence [T]:", N(m.m_dRemanence));
  h.Add(2, 1, "Permeability [mm]:", N(m.m_dPermeability));
  if (!bLinear) h.Add(2, 2, "Measuring rad.[mm]:", N(m.m_dMeasRadius));
  h.Add(3, 0, "Pole number:", N(m.m_nPoles));
  h.Add(3, 1, "Filling factor:", N(m.m_dFillingFactor));
  if (!bLinear) h.Add(3, 2, "Omega:", N(m.m_nPoles / 2.0));
  h.Add(4, 0, "Path length [mm]:", N(m.m_dPathLength));
  h.Add(4, 1, "Path type:", PathTypeText(bLinear));
  h.Add(4, 2, "Result coordinates:", strCsys);

  PageBlock& p = d.parameters;
  p.cells.clear();
  const std::pair<const char*, double> rows[] = {
      {"Pole number:", m.m_nPoles},           {"Filling factor:", m.m_dFillingFactor},
      {"Magnet radius [mm]:", m.m_dMagnetRadius}, {"Armat. radius [mm]:", m.m_dArmatureRadius},
      {"Rotor radius [mm]:", m.m_dRotorRadius},   {"Meas. radius [mm]:", m.m_dMeasRadius},
      {"Remanence [T]:", m.m_dRemanence},     {"Recoil permeability:", m.m_dPermeability},
      {"Path length [mm]:", m.m_dPathLength}};
  for (int i = 0; i < 9; ++i) p.Add(i + 1, 0, rows[i].first, N(rows[i].second));
  p.Add(1, 1, "Path type:", PathTypeText(bLinear));
  p.Add(2, 1, "Result Coordinates:", strCsys);
  p.Add(4, 1, "Machine shape:", MachineShape(m));
  // Motor rows: the labels always, the values only with motor data.
  const bool bMotor = m.m_bMotor > 0;
  auto motor = [&](double v) { return bMotor ? N(v) : CString("-"); };
  p.Add(11, 0, "Motor constant:", motor(m.m_dMotorConstant));
  p.Add(11, 1, "Resistance [Ohm]:", motor(m.m_dResistance));
  p.Add(12, 0, "Torque const. (Vs): ", motor(m.m_dTorqueConstant));
  p.Add(12, 1, "Input voltage [V]:", motor(m.m_dVoltage));
  d.nDescriptionRow = 14;
}

}  // namespace

ListPageDescriptor MachineListPages(const CMachine2D& m, bool bLinear) {
  ListPageDescriptor d = CylinderListPages(MachinePageValues(m), bLinear);
  SetMachineListRows(d, m, bLinear);
  return d;
}

GraphPageDescriptor MachineGraphPages(const CMachine2D& m, bool bLinear, int nKind) {
  GraphPageDescriptor d = CylinderGraphPages(MachinePageValues(m), bLinear, nKind);
  d.curveKinds = MachineCurveKinds();
  d.harmonicKinds = PlaneFourierKinds(d.harmonicKinds);
  d.spectrumKinds = PlaneFourierKinds(d.spectrumKinds);
  PageBlock& h = d.header;
  h.cells.clear();
  h.Add(1, 0, "Magnet radius [mm]:", N(m.m_dMagnetRadius));
  h.Add(1, 1, "Rotor radius [mm]:", N(m.m_dRotorRadius));
  h.Add(1, 2, "Armature radius [mm]:", N(m.m_dArmatureRadius));
  h.Add(1, 3, "Poles:", N(m.m_nPoles));
  h.Add(2, 0, "Remanence [T]:", N(m.m_dRemanence));
  h.Add(2, 1, "Permeability:", N(m.m_dPermeability));
  h.Add(2, 2, "Filling factor:", N(m.m_dFillingFactor));
  if (!bLinear) h.Add(2, 3, "Meas. radius [mm]:", N(m.m_dMeasRadius));
  return d;
}
