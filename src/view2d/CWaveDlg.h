// CWaveDlg: "Wave Limits", the wave-number window of the Fourier pages.
#pragma once

#include "platform/CDialog.h"

// DDX_Text carries both limits between the edit fields and the members, whichever way the exchange
// runs; neither their range nor their order is checked in this class.
class CWaveDlg : public CDialog {
 public:
  enum { IDD = 169 };
  static constexpr int kLower = 1096;
  static constexpr int kUpper = 1097;

  CWaveDlg() : CDialog(IDD, "Wave Limits") {
    AddEdit(kLower, "Lower Limit:");
    AddEdit(kUpper, "Upper Limit:");
  }

  unsigned m_nLower = 0;
  unsigned m_nUpper = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kLower, m_nLower);
    DDX_Text(pDX, kUpper, m_nUpper);
  }
};
