#include "magnets/cylinder/CylinderInputDialog.h"

namespace {

constexpr double kMinLength = 1e-6;  // mm
constexpr double kMaxLength = 1e6;   // mm, and the bound of the remanence in T

}  // namespace

CylinderInputDialog::CylinderInputDialog(const CylinderTemplate& t)
    : MagnetInputDialog(t.nTemplate, t.szCaption, t.cxDu, t.cyDu, t.path), m_t(t) {
  if (t.ids.nPoles != 0) AddEdit(t.ids.nPoles, "Number of poles:");
  AddEdit(t.ids.nInnerRadius, "Inner radius (mm):");
  AddEdit(t.ids.nOuterRadius, "Outer radius (mm):");
  AddEdit(t.ids.nHeight, "Axial height (mm):");
  AddEdit(t.ids.nRemanence, "Remanence (T):");
  if (t.path.nMeasRadius != 0) {
    DeclareCirclePath();
  } else {
    DeclareStraightPath();
  }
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

void CylinderCircleDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeHeight(pDX, m_dHeight);
  ExchangeMeasHeight(pDX, m_dMeasHeight);
  ExchangeCylinder(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeMeasRadius(pDX, m_dMeasRadius, kMinLength);
}

void CylinderStraightDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeEnd(pDX, *this);
  ExchangeHeight(pDX, m_dHeight);
  ExchangeCylinder(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeStart(pDX, *this);
}
