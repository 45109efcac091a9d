// CFourSelectDlg: "Grade of Graphical Fourier approximation", the curves of the Fourier
// graphs: the field, the partial sums of orders 0 to 12 and one further order.
#pragma once

#include "platform/CDialog.h"

class CFourSelectDlg : public CDialog {
 public:
  enum { IDD = 152 };
  static constexpr int kChecks = 14;
  // Check box of curve-flag entry i: the field, then orders 0 to 12.
  static constexpr int kCheckIds[kChecks] = {1077, 1078, 1079, 1080, 1081, 1082, 1083,
                                             1084, 1085, 1087, 1089, 1090, 1091, 1094};
  static constexpr int kFurtherCheck = 1095;
  static constexpr int kFurtherOrder = 1187;

  CFourSelectDlg();

  int m_nChecks[kChecks] = {};  // 0 or 1
  int m_bFurther = 0;           // further order chosen
  int m_nFurtherOrder = 0;      // 0..100000

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
