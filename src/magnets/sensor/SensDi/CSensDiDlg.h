// The two input dialogs of the diametrical sensor magnet ("Sensormagnet diametrical"):
// CSensDiDlg for the circular path (template 203) and CSensDiCsys0Dlg for the straight path
// (template 204); the sensor dialogs (magnets/sensor/SensorInput.h) with this type's control
// ids.
#pragma once

#include "magnets/sensor/SensorInput.h"

class CSensDiDlg : public SensorCircleDialog {
 public:
  enum { IDD = 203 };
  CSensDiDlg();
};

class CSensDiCsys0Dlg : public SensorStraightDialog {
 public:
  enum { IDD = 204 };
  CSensDiCsys0Dlg();
};
