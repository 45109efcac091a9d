// The input dialogs of the circumferentially multipolar machine ("Machine 2D circumf.
// multipolar"): CMu2DDlg on the circular path (template 172), CMu2DCsys0Dlg on the straight
// path (template 186). Exchange and ranges only; the command (Mu2DInput.cpp) checks the rest.
#pragma once

#include "magnets/machine2d/MachineDialogs.h"

class CMu2DDlg : public MachineCircleDialog {
 public:
  enum { IDD = 172 };
  enum {
    IDC_FILLING_FACTOR = 1010,
    IDC_ROTOR_RADIUS = 1011,
    IDC_ARMATURE_RADIUS = 1012,
    IDC_REMANENCE = 1013,
    IDC_PERMEABILITY = 1014,
    IDC_MEAS_RADIUS = 1015,
    IDC_POLES = 1107,
    IDC_MAGNET_RADIUS = 1109,
    IDC_MOTOR_CONSTANT = 1191,
    IDC_RESISTANCE = 1192,
    IDC_FRICTION_TORQUE = 1193,
    IDC_VOLTAGE = 1194,
    IDC_ARMATURE_LENGTH = 1195,
    IDC_MOTOR = 1198,
  };
  CMu2DDlg();

 protected:
  // The box first and once more last; the motor values have no range.
  void DoDataExchange(CDataExchange* pDX) override;
};

class CMu2DCsys0Dlg : public MachineLineDialog {
 public:
  enum { IDD = 186 };
  enum { IDC_START_X = 1160, IDC_START_Y = 1162, IDC_END_X = 1163, IDC_END_Y = 1164 };
  CMu2DCsys0Dlg();
};
