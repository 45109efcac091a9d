// CPersonalDataDlg: dialog 140 "Input and saving of personal data", the twelve fields that
// the printed pages carry in their footer (Personal Data command of the document).
#pragma once

#include "platform/CDialog.h"

class CPersonalDataDlg : public CDialog {
 public:
  static constexpr int kFields = 12;
  // Control ids of the fields in index order (title ... e-mail).
  static constexpr int kControlIds[kFields] = {1038, 1039, 1040, 1041, 1005, 1043,
                                               1044, 1045, 1046, 1047, 1048, 1049};
  // The personal-data file separates its fields with "|" and carries at most 99 characters
  // per field, so the dialog accepts no more.
  static constexpr int kMaxChars = 99;
  static constexpr const char* kBarMessage =
      "The character \"|\" cannot be used in the personal data.";

  CPersonalDataDlg();

  CString m_strField[kFields];  // index order of the document's m_strPersonalData

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
