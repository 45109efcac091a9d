// The two input dialogs of the axial-lateral sensor magnet ("Sensormagnet two pole
// axial-lateral"): CSensAlDlg for the circular path (template 207) and CSensAlCsys0Dlg for the
// straight path (template 208); the sensor dialogs (magnets/sensor/SensorInput.h) with this
// type's control ids.
#pragma once

#include "magnets/sensor/SensorInput.h"

class CSensAlDlg : public SensorCircleDialog {
 public:
  enum { IDD = 207 };
  CSensAlDlg();
};

class CSensAlCsys0Dlg : public SensorStraightDialog {
 public:
  enum { IDD = 208 };
  CSensAlCsys0Dlg();
};
