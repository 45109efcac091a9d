// CFktswDlg: "Number of Path Points", the number of field values along the path (command
// "No. of Path Points").
#pragma once

#include "platform/CDialog.h"

class CFktswDlg : public CDialog {
 public:
  enum { IDD = 138 };
  static constexpr int kValues = 1035;
  static constexpr unsigned kMinValues = 1;
  static constexpr unsigned kMaxValues = 3600;

  CFktswDlg();

  unsigned m_nValues = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
