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

void CMuZylDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_HEIGHT, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, 1e-6, 1e6);
  DDX_Text(pDX, IDC_MEAS_HEIGHT, m_dMeasHeight);
  DDX_Text(pDX, IDC_POLES, m_dPoles);
  DDV_MinMaxDouble(pDX, m_dPoles, 0, 256);
  DDX_Text(pDX, IDC_OUTER_RADIUS, m_dOuterRadius);
  DDV_MinMaxDouble(pDX, m_dOuterRadius, 1e-6, 1e6);
  DDX_Text(pDX, IDC_REMANENCE, m_dRemanence);
  DDV_MinMaxDouble(pDX, m_dRemanence, -1e6, 1e6);
  DDX_Text(pDX, IDC_INNER_RADIUS, m_dInnerRadius);
  DDV_MinMaxDouble(pDX, m_dInnerRadius, 0, 1e6);
  DDX_Text(pDX, IDC_MEAS_RADIUS, m_dMeasRadius);
  DDV_MinMaxDouble(pDX, m_dMeasRadius, 1e-6, 1e6);
}
