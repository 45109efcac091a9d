// CCsysOptDlg: "Path Type", the choice between the straight and the circular field path
// (command "Path type").
#pragma once

#include "platform/CDialog.h"

class CCsysOptDlg : public CDialog {
 public:
  enum { IDD = 189 };
  static constexpr int kLinear = 1178;    // radio "Linear", value 0
  static constexpr int kCircular = 1179;  // radio "Circular", value 1

  CCsysOptDlg();

  int m_nPathType = -1;  // 0 straight, 1 circular, -1 none chosen

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
