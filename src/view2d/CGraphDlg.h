// CGraphDlg: "Angular Width", the angle window of the pages on the circular path.
#pragma once

#include "platform/CDialog.h"

class CGraphDlg : public CDialog {
 public:
  enum { IDD = 136 };
  static constexpr int kStart = 1031;
  static constexpr int kEnd = 1032;

  CGraphDlg() : CDialog(IDD, "Angular Width") {
    AddEdit(kStart, "Starting angle (deg) :");
    AddEdit(kEnd, "Stop angle (deg) :");
  }

  double m_dStart = 0.0;  // deg, 0..359
  double m_dEnd = 360.0;  // deg, 1..360

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kStart, m_dStart);
    DDV_MinMaxDouble(pDX, m_dStart, 0.0, 359.0);
    DDX_Text(pDX, kEnd, m_dEnd);
    DDV_MinMaxDouble(pDX, m_dEnd, 1.0, 360.0);
  }
};
