// CAboutDlg: "About VX-QUELIX", the program's icon, its version line and OK.
#pragma once

#include "platform/CDialog.h"

class CAboutDlg : public CDialog {
 public:
  enum { IDD = 100 };
  static constexpr int kIcon = 128;

  CAboutDlg();

 protected:
  void OnPaint(CDC* pDC) override;
};
