#include "magnets/cylinder/CylinderInputDialog.h"

namespace {

constexpr double kMinLength = 1e-6;  // mm
constexpr double kMaxLength = 1e6;   // mm, and the bound of the remanence in T

}  // namespace

CylinderInputDialog::CylinderInputDialog(const CylinderTemplate& t)
    : CDialog(t.nTemplate, t.szCaption), m_t(t) {
  SetSizeDu(t.cxDu, t.cyDu);
  if (t.ids.nPoles != 0) AddEdit(t.ids.nPoles, "Number of poles:");
  AddEdit(t.ids.nInnerRadius, "Inner radius (mm):");
  AddEdit(t.ids.nOuterRadius, "Outer radius (mm):");
  AddEdit(t.ids.nHeight, "Axial height (mm):");
  AddEdit(t.ids.nRemanence, "Remanence (T):");
  if (t.path.nMeasRadius != 0) {
    AddEdit(t.path.nMeasRadius, "Measuring radius (mm):");
    AddEdit(t.path.nMeasHeight, "Measuring height (mm):");
    return;
  }
  AddEdit(t.path.nStartX, "Location of start, x-comp. (mm):");
  AddEdit(t.path.nStartY, "Location of start, y-comp. (mm):");
  AddEdit(t.path.nStartZ, "Location of start, z-comp. (mm):");
  AddEdit(t.path.nEndX, "End location, x-comp. (mm):");
  AddEdit(t.path.nEndY, "End location, y-comp. (mm):");
  AddEdit(t.path.nEndZ, "End location, z-comp. (mm):");
}

void CylinderInputDialog::ExchangeCylinder(CDataExchange* pDX, double& dPoles,
                                           double& dOuterRadius, double& dRemanence,
                                           double& dInnerRadius) const {
  if (m_t.ids.nPoles != 0) {
    DDX_Text(pDX, m_t.ids.nPoles, dPoles);
    DDV_MinMaxDouble(pDX, dPoles, m_t.dMinPoles, m_t.dMaxPoles);
  }
  DDX_Text(pDX, m_t.ids.nOuterRadius, dOuterRadius);
  DDV_MinMaxDouble(pDX, dOuterRadius, kMinLength, kMaxLength);
  DDX_Text(pDX, m_t.ids.nRemanence, dRemanence);
  DDV_MinMaxDouble(pDX, dRemanence, -kMaxLength, kMaxLength);
  DDX_Text(pDX, m_t.ids.nInnerRadius, dInnerRadius);
  DDV_MinMaxDouble(pDX, dInnerRadius, 0.0, kMaxLength);
}

void CylinderInputDialog::ExchangeHeight(CDataExchange* pDX, double& dHeight) const {
  DDX_Text(pDX, m_t.ids.nHeight, dHeight);
  DDV_MinMaxDouble(pDX, dHeight, kMinLength, kMaxLength);
}

void CylinderInputDialog::ExchangeMeasRadius(CDataExchange* pDX, double& dMeasRadius) const {
  DDX_Text(pDX, m_t.path.nMeasRadius, dMeasRadius);
  DDV_MinMaxDouble(pDX, dMeasRadius, kMinLength, kMaxLength);
}

void CylinderInputDialog::ExchangeMeasHeight(CDataExchange* pDX, double& dMeasHeight) const {
  DDX_Text(pDX, m_t.path.nMeasHeight, dMeasHeight);
}

void CylinderInputDialog::ExchangeStart(CDataExchange* pDX, double& x, double& y,
                                        double& z) const {
  DDX_Text(pDX, m_t.path.nStartX, x);
  DDX_Text(pDX, m_t.path.nStartY, y);
  DDX_Text(pDX, m_t.path.nStartZ, z);
}

void CylinderInputDialog::ExchangeEnd(CDataExchange* pDX, double& x, double& y, double& z) const {
  DDX_Text(pDX, m_t.path.nEndX, x);
  DDX_Text(pDX, m_t.path.nEndY, y);
  DDX_Text(pDX, m_t.path.nEndZ, z);
}

void CylinderCircleDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeHeight(pDX, m_dHeight);
  ExchangeMeasHeight(pDX, m_dMeasHeight);
  ExchangeCylinder(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeMeasRadius(pDX, m_dMeasRadius);
}

void CylinderStraightDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeEnd(pDX, m_dEndX, m_dEndY, m_dEndZ);
  ExchangeHeight(pDX, m_dHeight);
  ExchangeCylinder(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeStart(pDX, m_dStartX, m_dStartY, m_dStartZ);
}
