// CResolutionDlg: "Accuracy / Resolution", the accuracy of the field integrations in tesla
// (command "Accuracy").
#pragma once

#include "document/OptionTable.h"
#include "platform/CDialog.h"

class CResolutionDlg : public CDialog {
 public:
  enum { IDD = 139 };
  static constexpr int kResolution = 1037;
  static constexpr double kMinResolution = option_table::kAccuracy.min;  // T
  static constexpr double kMaxResolution = option_table::kAccuracy.max;  // T

  CResolutionDlg();

  double m_dResolution = 0.0;  // T

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
