// The two input dialogs of the axial sensor magnet ("Sensormagnet two pole axial"): CSensAxDlg
// for the circular path (template 205) and CSensAxCsys0Dlg for the straight path (template
// 206); the sensor dialogs (magnets/sensor/SensorInput.h) with this type's control ids.
#pragma once

#include "magnets/sensor/SensorInput.h"

class CSensAxDlg : public SensorCircleDialog {
 public:
  enum { IDD = 205 };
  CSensAxDlg();
};

class CSensAxCsys0Dlg : public SensorStraightDialog {
 public:
  enum { IDD = 206 };
  CSensAxCsys0Dlg();
};
