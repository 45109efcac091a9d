#include "magnets/cylinder/CylinderInputDialog.h"

namespace {

constexpr double kMinLength = 1e-6;  // mm
constexpr double kMaxLength = 1e6;   // mm, and the bound of the remanence in T
constexpr double kMaxPoles = 256;

}  // namespace

CylinderInputDialog::CylinderInputDialog(unsigned nTemplate, const CString& caption, int cxDu,
                                         int cyDu, const CylinderControlIds& cylinderIds,
                                         const PathControlIds& pathIds)
    : CDialog(nTemplate, caption), m_ids(cylinderIds), m_pathIds(pathIds) {
  SetSizeDu(cxDu, cyDu);
  // A type with a fixed number of poles has no pole edit (id 0).
  if (m_ids.nPoles != 0) AddEdit(m_ids.nPoles, "Number of poles:");
  AddEdit(m_ids.nInnerRadius, "Inner radius (mm):");
  AddEdit(m_ids.nOuterRadius, "Outer radius (mm):");
  AddEdit(m_ids.nHeight, "Axial height (mm):");
  AddEdit(m_ids.nRemanence, "Remanence (T):");
}

void CylinderInputDialog::DeclareCircularPath() {
  AddEdit(m_pathIds.nMeasRadius, "Measuring radius (mm):");
  AddEdit(m_pathIds.nMeasHeight, "Measuring height (mm):");
}

void CylinderInputDialog::DeclareStraightPath() {
  AddEdit(m_pathIds.nStartX, "Location of start, x-comp. (mm):");
  AddEdit(m_pathIds.nStartY, "Location of start, y-comp. (mm):");
  AddEdit(m_pathIds.nStartZ, "Location of start, z-comp. (mm):");
  AddEdit(m_pathIds.nEndX, "End location, x-comp. (mm):");
  AddEdit(m_pathIds.nEndY, "End location, y-comp. (mm):");
  AddEdit(m_pathIds.nEndZ, "End location, z-comp. (mm):");
}

void CylinderInputDialog::ExchangeCylinder(CDataExchange* pDX, double& dPoles, double dMinPoles,
                                           double& dOuterRadius, double& dRemanence,
                                           double& dInnerRadius) const {
  if (m_ids.nPoles != 0) {
    DDX_Text(pDX, m_ids.nPoles, dPoles);
    DDV_MinMaxDouble(pDX, dPoles, dMinPoles, kMaxPoles);
  }
  DDX_Text(pDX, m_ids.nOuterRadius, dOuterRadius);
  DDV_MinMaxDouble(pDX, dOuterRadius, kMinLength, kMaxLength);
  DDX_Text(pDX, m_ids.nRemanence, dRemanence);
  DDV_MinMaxDouble(pDX, dRemanence, -kMaxLength, kMaxLength);
  DDX_Text(pDX, m_ids.nInnerRadius, dInnerRadius);
  DDV_MinMaxDouble(pDX, dInnerRadius, 0.0, kMaxLength);
}

void CylinderInputDialog::ExchangeHeight(CDataExchange* pDX, double& dHeight) const {
  DDX_Text(pDX, m_ids.nHeight, dHeight);
  DDV_MinMaxDouble(pDX, dHeight, kMinLength, kMaxLength);
}

void CylinderInputDialog::ExchangeMeasRadius(CDataExchange* pDX, double& dMeasRadius) const {
  DDX_Text(pDX, m_pathIds.nMeasRadius, dMeasRadius);
  DDV_MinMaxDouble(pDX, dMeasRadius, kMinLength, kMaxLength);
}

void CylinderInputDialog::ExchangeMeasHeight(CDataExchange* pDX, double& dMeasHeight) const {
  DDX_Text(pDX, m_pathIds.nMeasHeight, dMeasHeight);
}

void CylinderInputDialog::ExchangeStart(CDataExchange* pDX, double& x, double& y,
                                        double& z) const {
  DDX_Text(pDX, m_pathIds.nStartX, x);
  DDX_Text(pDX, m_pathIds.nStartY, y);
  DDX_Text(pDX, m_pathIds.nStartZ, z);
}

void CylinderInputDialog::ExchangeEnd(CDataExchange* pDX, double& x, double& y, double& z) const {
  DDX_Text(pDX, m_pathIds.nEndX, x);
  DDX_Text(pDX, m_pathIds.nEndY, y);
  DDX_Text(pDX, m_pathIds.nEndZ, z);
}
