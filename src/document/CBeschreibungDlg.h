// CBeschreibungDlg: dialog 142 "Description of Analysis", the free text of the current
// magnet (up to 1500 characters, several lines).
#pragma once

#include "platform/CDialog.h"

class CBeschreibungDlg : public CDialog {
 public:
  static constexpr int kTextId = 1053;
  static constexpr int kMaxChars = 1500;

  CBeschreibungDlg();

  CString m_strDescription;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
