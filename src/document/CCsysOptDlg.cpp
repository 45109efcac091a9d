/*
 * Offers two path types as one radio group and exchanges the choice as an index.
 */
#include "document/CCsysOptDlg.h"

CCsysOptDlg::CCsysOptDlg() : CDialog(IDD, "Path Type") {
  BeginGroupBox("");
  AddRadio(kLinear, "Linear", true);
  AddRadio(kCircular, "Circular");
  EndGroupBox();
}

void CCsysOptDlg::DoDataExchange(CDataExchange* pDX) { DDX_Radio(pDX, kLinear, m_nPathType); }
