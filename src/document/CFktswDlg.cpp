/*
 * Exchanges one unsigned count with its edit field and limits it to 1..3600.
 */
#include "document/CFktswDlg.h"

CFktswDlg::CFktswDlg() : CDialog(IDD, "Number of Path Points") {
  AddEdit(kValues, "Number of values:");
}

void CFktswDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kValues, m_nValues);
  DDV_MinMaxUInt(pDX, m_nValues, kMinValues, kMaxValues);
}
