/*
 * Builds a one-field dialog whose data exchange moves the accuracy in tesla and checks it against
 * the option table's limits.
 */
#include "document/CResolutionDlg.h"

CResolutionDlg::CResolutionDlg() : CDialog(IDD, "Accuracy / Resolution") {
  AddEdit(kResolution, "Resolution (T) :");
}

void CResolutionDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kResolution, m_dResolution);
  DDV_MinMaxDouble(pDX, m_dResolution, kMinResolution, kMaxResolution);
}
