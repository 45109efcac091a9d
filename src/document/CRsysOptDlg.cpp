/*
 * Lays out two radio buttons and three tilt fields, then exchanges them with the members, which
 * the caller sets before and reads after the dialog.
 */
#include "document/CRsysOptDlg.h"

CRsysOptDlg::CRsysOptDlg() : CDialog(IDD, "Result coordinates") {
  BeginGroupBox("");
  AddRadio(kCartesian, "Cartesian", true);
  AddRadio(kCylindric, "Cylindric");
  EndGroupBox();
  AddEdit(kTiltAlpha, "d-alpha (x ->y ), (r -> phi):");
  AddEdit(kTiltBeta, "d-beta (y -> z), (phi -> z):");
  AddEdit(kTiltGamma, "d-gamma (z -> x), (z -> r):");
}

void CRsysOptDlg::DoDataExchange(CDataExchange* pDX) {
  // The value is the button's position in its group, so the order of the AddRadio calls makes 0
  // Cartesian and 1 cylindrical.
  DDX_Radio(pDX, kCartesian, m_nResultCsys);
  DDX_Text(pDX, kTiltAlpha, m_dTiltAlpha);
  DDV_MinMaxDouble(pDX, m_dTiltAlpha, -kTiltLimit, kTiltLimit);
  DDX_Text(pDX, kTiltBeta, m_dTiltBeta);
  DDV_MinMaxDouble(pDX, m_dTiltBeta, -kTiltLimit, kTiltLimit);
  DDX_Text(pDX, kTiltGamma, m_dTiltGamma);
  DDV_MinMaxDouble(pDX, m_dTiltGamma, -kTiltLimit, kTiltLimit);
}
