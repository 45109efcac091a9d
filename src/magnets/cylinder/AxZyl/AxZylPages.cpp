// The axially multipolar cylinder's pages: the cylinder pages (CylinderPages.h) with its title
// word, its plate or counter-magnet rows and its title of the straight transform of Bphi.
#include "magnets/cylinder/AxZyl/AxZylPages.h"

#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

constexpr const char* kTitleWord = "CYLINDER AXIALLY MULTIPOLAR";

CylinderPageValues ValuesOf(const CAxZyl& m) {
  // The shared cylinder values are filled first; the assignments below then replace or add what
  // this type shows differently.
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = kTitleWord;
  v.pMaximum = m.m_dBmax;
  v.pIntegral = m.m_dIv;
  const AxZylCounterRows c = AxZylCounterTexts(m);
  v.plateRow = {c.strLabel1, c.strSide};
  v.distanceRow = {c.strLabel2, c.strDistance};
  // The panel takes copies of the two rows, so both must be set before this line.
  v.panelRows = {v.plateRow, v.distanceRow, {"Attr./rep. force [N]:", c.strForce}};
  v.linearSpectrumKinds = LinearSpectrumKindsBphiInDegrees();
  return v;
}

}  // namespace

AxZylCounterRows AxZylCounterTexts(const CAxZyl& m) {
  const bool bPlate = m.m_bPlateTop == 1 || m.m_bPlateBottom == 1;
  const bool bBearing = m.m_bBearingTop == 1 || m.m_bBearingBottom == 1;
  AxZylCounterRows r;
  // Without a plate or counter-magnet the labels stay those of the plate, with "-" as side,
  // distance and force.
  r.strLabel1 = bBearing ? "Repulsive magnet:" : "Soft magnetic plate:";
  r.strLabel2 = bBearing ? "Rep. distance[mm]:" : "Plate distance [mm]:";
  // The last flag set names the side.
  r.strSide = "-";
  if (m.m_bPlateTop == 1) r.strSide = "Top";
  if (m.m_bPlateBottom == 1) r.strSide = "Bottom";
  if (m.m_bBearingTop == 1) r.strSide = "Top";
  if (m.m_bBearingBottom == 1) r.strSide = "Bottom";
  r.strDistance = r.strForce = "-";
  if (bPlate) r.strDistance = PageNumber(m.m_dPlateDistance);
  // Comes after the plate so that the counter-magnet's distance wins when both are set, in step
  // with the labels, which test bBearing.
  if (bBearing) r.strDistance = PageNumber(m.m_dMutualDistance);
  // Shows the force stored in the magnet; nothing is computed here.
  if (bPlate || bBearing) r.strForce = PageNumber(m.m_dForce);
  return r;
}

ListPageDescriptor AxZylListPages(const CAxZyl& m, bool bLinear) {
  return CylinderListPages(ValuesOf(m), bLinear);
}

GraphPageDescriptor AxZylGraphPages(const CAxZyl& m, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(m), bLinear, nKind);
}
