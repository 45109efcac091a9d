#include "magnets/common/MagnetInputDialog.h"

MagnetInputDialog::MagnetInputDialog(unsigned nTemplate, const CString& caption, int cxDu,
                                     int cyDu, const PathControlIds& pathIds)
    : CDialog(nTemplate, caption), m_pathIds(pathIds) {
  SetSizeDu(cxDu, cyDu);
}

MagnetInputDialog::MagnetInputDialog(unsigned nTemplate, const CString& caption,
                                     const PathControlIds& pathIds)
    : CDialog(nTemplate, caption), m_pathIds(pathIds) {}

namespace {

void ExchangePathValue(CDataExchange* pDX, int id, double& dValue) {
  if (id != 0) DDX_Text(pDX, id, dValue);
}

}  // namespace

void MagnetInputDialog::AddPathEdit(int id, const char* szLabel) {
  if (id != 0) AddEdit(id, szLabel);
}

void MagnetInputDialog::DeclareStraightPath(const char* szEndYLabel) {
  AddPathEdit(m_pathIds.nStartX, "Location of start, x-comp. (mm):");
  AddPathEdit(m_pathIds.nStartY, "Location of start, y-comp. (mm):");
  AddPathEdit(m_pathIds.nStartZ, "Location of start, z-comp. (mm):");
  AddPathEdit(m_pathIds.nEndX, "End location, x-comp. (mm):");
  AddPathEdit(m_pathIds.nEndY, szEndYLabel);
  AddPathEdit(m_pathIds.nEndZ, "End location, z-comp. (mm):");
}

void MagnetInputDialog::DeclareCirclePath(const char* szRadiusLabel, const char* szHeightLabel) {
  AddPathEdit(m_pathIds.nMeasRadius, szRadiusLabel);
  AddPathEdit(m_pathIds.nMeasHeight, szHeightLabel);
}

void MagnetInputDialog::ExchangeEnd(CDataExchange* pDX, StraightPathValues& v) const {
  ExchangePathValue(pDX, m_pathIds.nEndX, v.m_dEndX);
  ExchangePathValue(pDX, m_pathIds.nEndY, v.m_dEndY);
  ExchangePathValue(pDX, m_pathIds.nEndZ, v.m_dEndZ);
}

void MagnetInputDialog::ExchangeStart(CDataExchange* pDX, StraightPathValues& v) const {
  ExchangePathValue(pDX, m_pathIds.nStartX, v.m_dStartX);
  ExchangePathValue(pDX, m_pathIds.nStartY, v.m_dStartY);
  ExchangePathValue(pDX, m_pathIds.nStartZ, v.m_dStartZ);
}

void MagnetInputDialog::ExchangeMeasRadius(CDataExchange* pDX, double& dMeasRadius,
                                           const ValueRange& range) const {
  DDX_Text(pDX, m_pathIds.nMeasRadius, dMeasRadius);
  DDV_MinMaxDouble(pDX, dMeasRadius, range);
}

void MagnetInputDialog::ExchangeMeasHeight(CDataExchange* pDX, double& dMeasHeight) const {
  ExchangePathValue(pDX, m_pathIds.nMeasHeight, dMeasHeight);
}
