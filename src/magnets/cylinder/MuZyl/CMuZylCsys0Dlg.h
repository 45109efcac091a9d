// CMuZylCsys0Dlg: input dialog 184 of the circumferentially multipolar cylinder on the
// straight path: poles, radii, height, remanence, start and end point. Data exchange and
// range checks only; the command (MuZylInput.cpp) runs the further checks.
#pragma once

#include "magnets/cylinder/MuZyl/CMuZylDlg.h"

class CMuZylCsys0Dlg : public CylinderStraightDialog, public MuZylControlIds {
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
};
