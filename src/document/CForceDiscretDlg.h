// CForceDiscretDlg: "Force Discretization", the cell divisions of the attraction-force
// integration (command "Force discretization").
#pragma once

#include "document/OptionTable.h"
#include "platform/CDialog.h"

class CForceDiscretDlg : public CDialog {
 public:
  enum { IDD = 170 };
  static constexpr int kDivR = 1105;
  static constexpr int kDivPhi = 1106;
  static constexpr unsigned kMinDivisions = option_table::kForceDivisions.min;
  static constexpr unsigned kMaxDivisions = option_table::kForceDivisions.max;

  CForceDiscretDlg();

  unsigned m_nDivR = 0;    // divisions r (x)
  unsigned m_nDivPhi = 0;  // divisions phi (y)

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
