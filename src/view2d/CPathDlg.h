// CPathDlg: "Path length", the path window of the pages on the straight path (mm).
#pragma once

#include "platform/CDialog.h"

class CPathDlg : public CDialog {
 public:
  enum { IDD = 137 };
  static constexpr int kStart = 1033;
  static constexpr int kEnd = 1034;

  CPathDlg() : CDialog(IDD, "Path length") {
    AddEdit(kStart, "Start position (mm) :");
    AddEdit(kEnd, "End position  (mm) :");
  }

  double m_dStart = 0.0;  // mm
  double m_dEnd = 1.0;    // mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kStart, m_dStart);
    DDX_Text(pDX, kEnd, m_dEnd);
  }
};
