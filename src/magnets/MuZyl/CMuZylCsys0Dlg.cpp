#include "magnets/MuZyl/CMuZylCsys0Dlg.h"

#include "magnets/MuZyl/CMuZylDlg.h"

CMuZylCsys0Dlg::CMuZylCsys0Dlg() : CDialog(IDD, "Cylinder circumferentially multipolar") {
  SetSizeDu(182, 251);
  AddEdit(IDC_POLES, "Number of poles:");
  AddEdit(IDC_INNER_RADIUS, "Inner radius (mm):");
  AddEdit(IDC_OUTER_RADIUS, "Outer radius (mm):");
  AddEdit(IDC_HEIGHT, "Axial height (mm):");
  AddEdit(IDC_REMANENCE, "Remanence (T):");
  AddEdit(IDC_START_X, "Location of start, x-comp. (mm):");
  AddEdit(IDC_START_Y, "Location of start, y-comp. (mm):");
  AddEdit(IDC_START_Z, "Location of start, z-comp. (mm):");
  AddEdit(IDC_END_X, "End location, x-comp. (mm):");
  AddEdit(IDC_END_Y, "End location, y-comp. (mm):");
  AddEdit(IDC_END_Z, "End location, z-comp. (mm):");
}

void CMuZylCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_END_X, m_dEndX);
  DDX_Text(pDX, IDC_END_Y, m_dEndY);
  DDX_Text(pDX, IDC_END_Z, m_dEndZ);
  DDX_Text(pDX, IDC_HEIGHT, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, 1e-6, 1e6);
  ExchangeRingValues(pDX, m_dPoles, 4, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  DDX_Text(pDX, IDC_START_X, m_dStartX);
  DDX_Text(pDX, IDC_START_Y, m_dStartY);
  DDX_Text(pDX, IDC_START_Z, m_dStartZ);
}
