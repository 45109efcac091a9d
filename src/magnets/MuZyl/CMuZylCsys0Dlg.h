// CMuZylCsys0Dlg: input dialog 184 of the circumferentially multipolar cylinder on the
// straight path: poles, radii, height, remanence, start and end point. Data exchange and
// range checks only; the command (MuZylInput.cpp) runs the further checks.
#pragma once

#include "magnets/MuZyl/CMuZylDlg.h"

class CMuZylCsys0Dlg : public MuZylInputDialog {
 public:
  enum { IDD = 184 };
  enum {
    IDC_START_X = 1145,
    IDC_START_Y = 1146,
    IDC_START_Z = 1147,
    IDC_END_X = 1148,
    IDC_END_Y = 1149,
    IDC_END_Z = 1150,
  };

  CMuZylCsys0Dlg();

  double m_dEndX = 0.0, m_dEndY = 0.0, m_dEndZ = 0.0;        // mm
  double m_dHeight = 0.0;                                    // mm
  double m_dPoles = 0.0;                                     // number of poles, as entered
  double m_dOuterRadius = 0.0;                               // mm
  double m_dRemanence = 0.0;                                 // T
  double m_dInnerRadius = 0.0;                               // mm
  double m_dStartX = 0.0, m_dStartY = 0.0, m_dStartZ = 0.0;  // mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
