#include "magnets/sensor/SensorInput.h"

#include <vector>

#include "document/CheckTexts.h"
#include "document/PathChecks.h"

namespace {

std::vector<SolidRingPart> RingStack(const SensorBody& b) {
  std::vector<SolidRingPart> parts;
  for (const SensorRing& g : SensorRings(b)) parts.push_back({g.rLo, g.rHi, g.zLo, g.zHi});
  return parts;
}

}  // namespace

SensorInputDialog::SensorInputDialog(unsigned nTemplate, const CString& caption, int cxDu,
                                     int cyDu, const SensorControlIds& ids, bool bCircular)
    : MagnetInputDialog(nTemplate, caption, cxDu, cyDu, ids.path), m_ids(ids) {
  AddEdit(ids.nOuterRadius, "Outer radius (mm):");
  AddEdit(ids.nHeight, "Axial height (mm):");
  AddEdit(ids.nRemanence, "Remanence (T):");
  if (bCircular)
    DeclareCirclePath();
  else
    DeclareStraightPath();
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k + 1);
    AddCheck(ids.nVol[k], "Vol" + n);
    AddEdit(ids.nVolRadius[k], "r" + n + " (mm):");
    AddEdit(ids.nVolHeight[k], "h" + n + " (mm):");
  }
}

void SensorInputDialog::ExchangeHeight(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nHeight, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, kSensorHeight);
}

void SensorInputDialog::ExchangeOuterRadius(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nOuterRadius, m_dOuterRadius);
  DDV_MinMaxDouble(pDX, m_dOuterRadius, input_limits::kLength);
}

void SensorInputDialog::ExchangeRemanence(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nRemanence, m_dRemanence);
  DDV_MinMaxDouble(pDX, m_dRemanence, input_limits::kRemanence);
}

void SensorInputDialog::ExchangeRecesses(CDataExchange* pDX) {
  for (int k = 0; k < 4; ++k) DDX_Check(pDX, m_ids.nVol[k], m_bVol[k]);
  for (int k = 0; k < 4; ++k) {
    DDX_Text(pDX, m_ids.nVolRadius[k], m_dVolRadius[k]);
    DDV_MinMaxDouble(pDX, m_dVolRadius[k], kSensorRecess);
  }
  for (int k = 0; k < 4; ++k) {
    DDX_Text(pDX, m_ids.nVolHeight[k], m_dVolHeight[k]);
    DDV_MinMaxDouble(pDX, m_dVolHeight[k], kSensorRecess);
  }
}

SensorCircleDialog::SensorCircleDialog(unsigned nTemplate, const CString& caption,
                                       const SensorControlIds& ids)
    : SensorInputDialog(nTemplate, caption, 228, 236, ids, true) {}

void SensorCircleDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeHeight(pDX);
  ExchangeMeasHeight(pDX, m_dMeasHeight);
  DDV_MinMaxDouble(pDX, m_dMeasHeight, kSensorCircle.measHeight);
  ExchangeMeasRadius(pDX, m_dMeasRadius, kSensorCircle.measRadius);
  ExchangeOuterRadius(pDX);
  ExchangeRemanence(pDX);
  ExchangeRecesses(pDX);
}

SensorStraightDialog::SensorStraightDialog(unsigned nTemplate, const CString& caption,
                                           const SensorControlIds& ids)
    : SensorInputDialog(nTemplate, caption, 357, 253, ids, false) {}

void SensorStraightDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeHeight(pDX);
  ExchangeOuterRadius(pDX);
  ExchangeRemanence(pDX);
  ExchangeStart(pDX, *this);
  ExchangeEnd(pDX, *this);
  ExchangeRecesses(pDX);
}

bool SensorCircleChecksPass(SensorCircleDialog& dlg) {
  ClearUncutRecesses(dlg);
  const SensorBody body = SensorBodyOf(dlg);
  if (const char* e = SensorInputError(body, dlg.m_dRemanence)) return InputError(e);
  const std::vector<SolidRingPart> rings = RingStack(body);
  if (CirclePathMeetsRingStack(rings.data(), static_cast<int>(rings.size()), dlg.m_dMeasRadius,
                               dlg.m_dMeasHeight, kSensorPathTolerance))
    return InputError(CheckTexts::kTouchesWall);
  return true;
}

bool SensorStraightChecksPass(SensorStraightDialog& dlg) {
  ClearUncutRecesses(dlg);
  const SensorBody body = SensorBodyOf(dlg);
  if (const char* e = SensorInputError(body, dlg.m_dRemanence)) return InputError(e);
  const PathPoint p0{dlg.m_dStartX, dlg.m_dStartY, dlg.m_dStartZ};
  const PathPoint p1{dlg.m_dEndX, dlg.m_dEndY, dlg.m_dEndZ};
  if (const char* e = ZeroLengthPathError(p0.x, p0.y, p0.z, p1.x, p1.y, p1.z))
    return InputError(e);
  const std::vector<SolidRingPart> rings = RingStack(body);
  if (StraightPathMeetsRingStack(rings.data(), static_cast<int>(rings.size()), p0, p1,
                                 kSensorPathTolerance))
    return InputError(CheckTexts::kCrossesMagnet);
  return true;
}
