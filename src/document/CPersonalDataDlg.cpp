/*
 * Moves twelve text fields between the edits and m_strField, pairing control id, label and member
 * by index, so the three arrays must keep one order.
 */
#include "document/CPersonalDataDlg.h"

namespace {
constexpr const char* kLabels[CPersonalDataDlg::kFields] = {
    "Title:",    "First name:", "Surname:", "Company:",      "Department:", "Road:",
    "Zip Code:", "City:",       "Country:", "Phone number:", "Fax number:", "E-mail:"};
}  // namespace

CPersonalDataDlg::CPersonalDataDlg() : CDialog(140, "Input and saving of personal data") {
  for (int i = 0; i < kFields; ++i) AddEdit(kControlIds[i], kLabels[i]);
}

void CPersonalDataDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < kFields; ++i) {
    DDX_Text(pDX, kControlIds[i], m_strField[i]);
    DDV_MaxChars(pDX, m_strField[i], kMaxChars);
    // Tested only when saving; a bar inside a field would split it when the file is read back.
    if (pDX->m_bSaveAndValidate && m_strField[i].find('|') != CString::npos) {
      AfxMessageBox(kBarMessage, MB_OK | MB_ICONEXCLAMATION);
      pDX->Fail();
    }
  }
}
