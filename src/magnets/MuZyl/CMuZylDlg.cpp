#include "magnets/MuZyl/CMuZylDlg.h"

CMuZylDlg::CMuZylDlg() : CDialog(IDD, "Cylinder circumferentially multipolar") {
  SetSizeDu(179, 182);
  AddEdit(IDC_POLES, "Number of poles:");
  AddEdit(IDC_INNER_RADIUS, "Inner radius (mm):");
  AddEdit(IDC_OUTER_RADIUS, "Outer radius (mm):");
  AddEdit(IDC_HEIGHT, "Axial height (mm):");
  AddEdit(IDC_REMANENCE, "Remanence (T):");
  AddEdit(IDC_MEAS_RADIUS, "Measuring radius (mm):");
  AddEdit(IDC_MEAS_HEIGHT, "Measuring height (mm):");
}

void ExchangeRingValues(CDataExchange* pDX, double& dPoles, double dMinPoles, double& dOuterRadius,
                        double& dRemanence, double& dInnerRadius) {
  DDX_Text(pDX, CMuZylDlg::IDC_POLES, dPoles);
  DDV_MinMaxDouble(pDX, dPoles, dMinPoles, 256);
  DDX_Text(pDX, CMuZylDlg::IDC_OUTER_RADIUS, dOuterRadius);
  DDV_MinMaxDouble(pDX, dOuterRadius, 1e-6, 1e6);
  DDX_Text(pDX, CMuZylDlg::IDC_REMANENCE, dRemanence);
  DDV_MinMaxDouble(pDX, dRemanence, -1e6, 1e6);
  DDX_Text(pDX, CMuZylDlg::IDC_INNER_RADIUS, dInnerRadius);
  DDV_MinMaxDouble(pDX, dInnerRadius, 0, 1e6);
}

void CMuZylDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_HEIGHT, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, 1e-6, 1e6);
  DDX_Text(pDX, IDC_MEAS_HEIGHT, m_dMeasHeight);
  ExchangeRingValues(pDX, m_dPoles, 0, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  DDX_Text(pDX, IDC_MEAS_RADIUS, m_dMeasRadius);
  DDV_MinMaxDouble(pDX, m_dMeasRadius, 1e-6, 1e6);
}
