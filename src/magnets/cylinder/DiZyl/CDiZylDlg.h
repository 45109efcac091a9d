// The two input dialogs of the diametrical cylinder ("Cylinder diametrical"): CDiZylDlg for
// the circular path (template 130) and CDiZylCsys0Dlg for the straight path (template 178).
// Data exchange and range checks only; the command (DiZylInput.cpp) runs the further checks.
// The cylinder always has two poles, so neither dialog asks for them (m_dPoles is unused).
#pragma once

#include "magnets/cylinder/CylinderInputDialog.h"

// The control ids of the cylinder's values, the same in both templates.
struct DiZylControlIds {
  enum {
    IDC_INNER_RADIUS = 1000,
    IDC_OUTER_RADIUS = 1001,
    IDC_HEIGHT = 1002,
    IDC_REMANENCE = 1003,
  };
};

// Circular path: radii, height, remanence, measuring radius and height.
class CDiZylDlg : public CylinderCircleDialog, public DiZylControlIds {
 public:
  enum { IDD = 130 };
  enum {
    IDC_MEAS_RADIUS = 1004,
    IDC_MEAS_HEIGHT = 1005,
  };

  CDiZylDlg();
};

// Straight path: radii, height, remanence, start and end point.
class CDiZylCsys0Dlg : public CylinderStraightDialog, public DiZylControlIds {
 public:
  enum { IDD = 178 };
  enum {
    IDC_START_X = 1132,
    IDC_START_Y = 1133,
    IDC_START_Z = 1134,
    IDC_END_X = 1135,
    IDC_END_Y = 1136,
    IDC_END_Z = 1137,
  };

  CDiZylCsys0Dlg();
};
