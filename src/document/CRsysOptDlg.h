// CRsysOptDlg: "Result coordinates", the coordinate system of the results and the three tilt
// angles of the result frame (command "Result coordinate system").
#pragma once

#include "platform/CDialog.h"

class CRsysOptDlg : public CDialog {
 public:
  enum { IDD = 190 };
  static constexpr int kCartesian = 1181;  // radio, value 0
  static constexpr int kCylindric = 1182;  // radio, value 1
  static constexpr int kTiltAlpha = 1482;
  static constexpr int kTiltBeta = 1483;
  static constexpr int kTiltGamma = 1485;
  // Limits of each tilt angle, deg.
  static constexpr double kTiltLimit = 359.99;

  CRsysOptDlg();

  int m_nResultCsys = -1;     // 0 Cartesian, 1 cylindrical, -1 none chosen
  double m_dTiltAlpha = 0.0;  // deg, about z
  double m_dTiltBeta = 0.0;   // deg, about x
  double m_dTiltGamma = 0.0;  // deg, about y

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
