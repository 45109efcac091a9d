#include "magnets/common/MagnetInputDialog.h"

MagnetInputDialog::MagnetInputDialog(unsigned nTemplate, const CString& caption, int cxDu,
                                     int cyDu, const PathControlIds& pathIds)
    : CDialog(nTemplate, caption), m_pathIds(pathIds) {
  SetSizeDu(cxDu, cyDu);
}

void MagnetInputDialog::DeclareStraightPath(const char* szEndYLabel) {
  AddEdit(m_pathIds.nStartX, "Location of start, x-comp. (mm):");
  AddEdit(m_pathIds.nStartY, "Location of start, y-comp. (mm):");
  AddEdit(m_pathIds.nStartZ, "Location of start, z-comp. (mm):");
  AddEdit(m_pathIds.nEndX, "End location, x-comp. (mm):");
  AddEdit(m_pathIds.nEndY, szEndYLabel);
  AddEdit(m_pathIds.nEndZ, "End location, z-comp. (mm):");
}

void MagnetInputDialog::DeclareCirclePath(const char* szRadiusLabel, const char* szHeightLabel) {
  AddEdit(m_pathIds.nMeasRadius, szRadiusLabel);
  AddEdit(m_pathIds.nMeasHeight, szHeightLabel);
}

void MagnetInputDialog::ExchangeEnd(CDataExchange* pDX, StraightPathValues& v) const {
  DDX_Text(pDX, m_pathIds.nEndX, v.m_dEndX);
  DDX_Text(pDX, m_pathIds.nEndY, v.m_dEndY);
  DDX_Text(pDX, m_pathIds.nEndZ, v.m_dEndZ);
}

void MagnetInputDialog::ExchangeStart(CDataExchange* pDX, StraightPathValues& v) const {
  DDX_Text(pDX, m_pathIds.nStartX, v.m_dStartX);
  DDX_Text(pDX, m_pathIds.nStartY, v.m_dStartY);
  DDX_Text(pDX, m_pathIds.nStartZ, v.m_dStartZ);
}

void MagnetInputDialog::ExchangeMeasRadius(CDataExchange* pDX, double& dMeasRadius,
                                           double dMinRadius, double dMaxRadius) const {
  DDX_Text(pDX, m_pathIds.nMeasRadius, dMeasRadius);
  DDV_MinMaxDouble(pDX, dMeasRadius, dMinRadius, dMaxRadius);
}

void MagnetInputDialog::ExchangeMeasHeight(CDataExchange* pDX, double& dMeasHeight) const {
  DDX_Text(pDX, m_pathIds.nMeasHeight, dMeasHeight);
}
