/*
 * Lets the user edit a free text, which the data exchange transfers before checking its length.
 */
#include "document/CBeschreibungDlg.h"

CBeschreibungDlg::CBeschreibungDlg() : CDialog(142, "Description of Analysis") {
  AddMultiLineEdit(kTextId, CString());
}

void CBeschreibungDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kTextId, m_strDescription);
  DDV_MaxChars(pDX, m_strDescription, kMaxChars);
}
