#include "magnets/cylinder/CylinderInputDialog.h"

using namespace input_limits;

CylinderInputDialog::CylinderInputDialog(const CylinderTemplate& t)
    : MagnetInputDialog(t.nTemplate, t.szCaption, t.cxDu, t.cyDu, t.path), m_t(t) {
  PlaceColumn(t.places);
  if (t.ids.nPoles != 0) AddField(t.ids.nPoles, "Number of poles:");
  AddField(t.ids.nInnerRadius, "Inner radius (mm):");
  AddField(t.ids.nOuterRadius, "Outer radius (mm):");
  AddField(t.ids.nHeight, "Axial height (mm):");
  AddField(t.ids.nRemanence, "Remanence (T):");
  if (t.path.nMeasRadius != 0) {
    DeclareCirclePath();
  } else {
    DeclareStraightPath();
  }
}

void CylinderInputDialog::ExchangeCylinder(CDataExchange* pDX, double& dPoles, double& dOuterRadius,
                                           double& dRemanence, double& dInnerRadius) const {
  if (m_t.ids.nPoles != 0) {
    DDX_TextInteger(pDX, m_t.ids.nPoles, dPoles);
    DDV_MinMaxDouble(pDX, dPoles, m_t.poles);
  }
  DDX_Text(pDX, m_t.ids.nOuterRadius, dOuterRadius);
  DDV_MinMaxDouble(pDX, dOuterRadius, kLength);
  DDX_Text(pDX, m_t.ids.nRemanence, dRemanence);
  DDV_MinMaxDouble(pDX, dRemanence, kRemanence);
  DDX_Text(pDX, m_t.ids.nInnerRadius, dInnerRadius);
  DDV_MinMaxDouble(pDX, dInnerRadius, kLengthOrZero);
}

void CylinderInputDialog::ExchangeHeight(CDataExchange* pDX, double& dHeight) const {
  DDX_Text(pDX, m_t.ids.nHeight, dHeight);
  DDV_MinMaxDouble(pDX, dHeight, kLength);
}

void CylinderCircleDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeHeight(pDX, m_dHeight);
  ExchangeMeasHeight(pDX, m_dMeasHeight, cylinder_limits::kCylinderCircle.measHeight);
  ExchangeCylinder(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeMeasRadius(pDX, m_dMeasRadius, cylinder_limits::kCylinderCircle.measRadius);
}

void CylinderStraightDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeEnd(pDX, *this);
  ExchangeHeight(pDX, m_dHeight);
  ExchangeCylinder(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeStart(pDX, *this);
}
