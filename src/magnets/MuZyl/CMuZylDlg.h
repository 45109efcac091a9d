// CMuZylDlg: input dialog 131 of the circumferentially multipolar cylinder on the circular
// path: poles, radii, height, remanence, measuring radius and height. Data exchange and range
// checks only; the command (MuZylInput.cpp) runs the further checks.
#pragma once

#include "platform/CDialog.h"

// The exchange both input dialogs of the cylinder share, in their common order: the number of
// poles (dMinPoles to 256), the outer radius, the remanence and the inner radius.
void ExchangeRingValues(CDataExchange* pDX, double& dPoles, double dMinPoles, double& dOuterRadius,
                        double& dRemanence, double& dInnerRadius);

class CMuZylDlg : public CDialog {
 public:
  enum { IDD = 131 };
  // Control ids.
  enum {
    IDC_INNER_RADIUS = 1006,
    IDC_POLES = 1007,
    IDC_HEIGHT = 1008,
    IDC_OUTER_RADIUS = 1009,
    IDC_REMANENCE = 1010,
    IDC_MEAS_RADIUS = 1011,
    IDC_MEAS_HEIGHT = 1012,
  };

  CMuZylDlg();

  double m_dHeight = 0.0;       // mm
  double m_dMeasHeight = 0.0;   // mm
  double m_dPoles = 0.0;        // number of poles, as entered
  double m_dOuterRadius = 0.0;  // mm
  double m_dRemanence = 0.0;    // T
  double m_dInnerRadius = 0.0;  // mm
  double m_dMeasRadius = 0.0;   // mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
