// The input dialogs of the radially multipolar machine ("Machine 2D radially multipolar"):
// CRad2DDlg on the circular path (template 173), CRad2DCsys0Dlg on the straight path
// (template 187). Exchange and ranges only; the command (Rad2DInput.cpp) checks the rest.
#pragma once

#include "magnets/machine2d/MachineDialogs.h"

class CRad2DDlg : public MachineCircleDialog {
 public:
  enum { IDD = 173 };
  enum {
    IDC_POLES = 1111,
    IDC_MAGNET_RADIUS = 1112,
    IDC_FILLING_FACTOR = 1113,
    IDC_ROTOR_RADIUS = 1114,
    IDC_ARMATURE_RADIUS = 1115,
    IDC_REMANENCE = 1116,
    IDC_PERMEABILITY = 1117,
    IDC_MEAS_RADIUS = 1118,
    IDC_MOTOR = 1200,
    IDC_MOTOR_CONSTANT = 1201,
    IDC_RESISTANCE = 1202,
    IDC_FRICTION_TORQUE = 1203,
    IDC_VOLTAGE = 1204,
    IDC_ARMATURE_LENGTH = 1205,
  };
  CRad2DDlg();

 protected:
  // The box once, between the motor constant and the resistance.
  void DoDataExchange(CDataExchange* pDX) override;
};

class CRad2DCsys0Dlg : public MachineLineDialog {
 public:
  enum { IDD = 187 };
  enum { IDC_START_X = 1165, IDC_START_Y = 1166, IDC_END_X = 1167, IDC_END_Y = 1168 };
  CRad2DCsys0Dlg();
};
