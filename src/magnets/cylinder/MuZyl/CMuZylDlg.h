// The two input dialogs of the circumferentially multipolar cylinder ("Cylinder
// circumferentially multipolar"): CMuZylDlg for the circular path (template 131) here,
// CMuZylCsys0Dlg for the straight path (template 184) in CMuZylCsys0Dlg.h. Data exchange and
// range checks only; the command (MuZylInput.cpp) runs the further checks.
#pragma once

#include "magnets/cylinder/CylinderInputDialog.h"

// The control ids of the cylinder's values, the same in both templates.
struct MuZylControlIds {
  enum {
    IDC_INNER_RADIUS = 1006,
    IDC_POLES = 1007,
    IDC_HEIGHT = 1008,
    IDC_OUTER_RADIUS = 1009,
    IDC_REMANENCE = 1010,
  };
  static constexpr CylinderControlIds kCylinder{IDC_POLES, IDC_INNER_RADIUS, IDC_OUTER_RADIUS,
                                                IDC_HEIGHT, IDC_REMANENCE};
  static constexpr const char* kCaption = "Cylinder circumferentially multipolar";
};

// Circular path: poles, radii, height, remanence, measuring radius and height.
class CMuZylDlg : public CylinderCircleDialog, public MuZylControlIds {
 public:
  enum { IDD = 131 };
  enum {
    IDC_MEAS_RADIUS = 1011,
    IDC_MEAS_HEIGHT = 1012,
  };

  CMuZylDlg();
};
