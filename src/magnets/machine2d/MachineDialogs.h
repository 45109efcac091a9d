// The input dialogs of the two-dimensional machines, written once: the machine's edits
// (poles, magnet radius, filling factor, rotor radius, armature radius, remanence,
// permeability), then the measuring radius, the "Motorcharacteristics:" box and the five motor
// edits (circular path) or the start and end point (straight path), and the exchanges of
// those values with their ranges. Each type keeps its template, its control ids and the order
// of its exchanges (the first value that fails is the one reported).
//
// Users: CMu2DDlg, CMu2DCsys0Dlg (magnets/Mu2D), CRad2DDlg, CRad2DCsys0Dlg (magnets/Rad2D).
#pragma once

#include "magnets/common/MagnetInputDialog.h"
#include "magnets/machine2d/MachineLimits.h"

// The control ids of one template; those it does not have stay 0.
struct MachineControlIds {
  int nPoles = 0, nMagnetRadius = 0, nFillingFactor = 0, nRotorRadius = 0, nArmatureRadius = 0;
  int nRemanence = 0, nPermeability = 0;
  int nMeasRadius = 0;  // circular path
  int nMotor = 0;       // the check box
  int nMotorConstant = 0, nResistance = 0, nFrictionTorque = 0, nVoltage = 0, nArmatureLength = 0;
  int nStartX = 0, nStartY = 0, nEndX = 0, nEndY = 0;  // straight path
};

// The templates of both machines: the circular path's (177 x 313 dialog units; the machine's
// fields and the measuring radius, the motor's box, its fields, OK and Cancel) and the straight
// path's (186 x 257; the machine's fields and the path's in one column, OK and Cancel).
inline constexpr int kMachineCircleWidthDu = 177, kMachineCircleHeightDu = 313;
inline constexpr int kMachineLineWidthDu = 186, kMachineLineHeightDu = 257;

// The values both paths' dialogs hold besides their path's (in the cross-section: the circle
// has no height, the straight path no z).
class MachineInputDialog : public MagnetInputDialog {
 public:
  double m_dFillingFactor = 0.0;
  double m_dPoles = 0.0;  // as entered
  double m_dPermeability = 0.0;
  double m_dRemanence = 0.0;       // T
  double m_dMagnetRadius = 0.0;    // mm
  double m_dRotorRadius = 0.0;     // mm
  double m_dArmatureRadius = 0.0;  // mm

 protected:
  // Declares the machine's seven edits in their order on the template, in the rows of `places`
  // (which go on with the path's), with OK and Cancel where `places` puts them.
  MachineInputDialog(unsigned nTemplate, const CString& caption, int cxDu, int cyDu,
                     const MachineControlIds& ids, const ColumnTemplate& places);

  // One value with its range (bounds included, MachineLimits.h), as the templates exchange
  // them.
  void ExchangeFillingFactor(CDataExchange* pDX);  // 1e-6 to 1
  void ExchangePoles(CDataExchange* pDX);          // 2 to 256
  void ExchangePermeability(CDataExchange* pDX);   // 1 to 10
  void ExchangeRemanence(CDataExchange* pDX);      // -1e6 to 1e6
  void ExchangeMagnetRadius(CDataExchange* pDX);   // 1e-6 to 1e6
  // The rotor and armature radii within `range` (from 0 circular, from 1e-6 straight, to 1e6).
  void ExchangeRotorRadius(CDataExchange* pDX, const ValueRange& range);
  void ExchangeArmatureRadius(CDataExchange* pDX, const ValueRange& range);

  const MachineControlIds m_ids;
};

// Circular path: the machine, the measuring radius and the optional motor data.
class MachineCircleDialog : public MachineInputDialog, public CirclePathValues {
 public:
  double m_dMotorConstant = 0.0;   // the five motor values have no range of their own
  double m_dResistance = 0.0;      // Ohm
  double m_dFrictionTorque = 0.0;  // Nmm
  double m_dVoltage = 0.0;         // V
  double m_dArmatureLength = 0.0;  // mm
  int m_bMotor = 0;                // the "Motorcharacteristics:" box

 protected:
  MachineCircleDialog(unsigned nTemplate, const CString& caption, const MachineControlIds& ids);

  // The measuring radius within `range`.
  void ExchangeMeasRadius(CDataExchange* pDX, const ValueRange& range);
  void ExchangeMotorBox(CDataExchange* pDX);
  void ExchangeMotorValue(CDataExchange* pDX, int nId, double& dValue);
};

// Straight path: the machine and the start and end point in its cross-section.
class MachineLineDialog : public MachineInputDialog, public StraightPathValues {
 protected:
  MachineLineDialog(unsigned nTemplate, const CString& caption, const MachineControlIds& ids);
  // Both types: end point, filling factor, poles, permeability, remanence, magnet, rotor and
  // armature radius (from 1e-6), start point.
  void DoDataExchange(CDataExchange* pDX) override;
};

// The ids of a type's templates, whose circular dialog class Circle names the machine's and
// the motor's controls and whose straight dialog class Line the path's.
template <class Circle>
MachineControlIds MachineIdsOf() {
  MachineControlIds ids;
  ids.nPoles = Circle::IDC_POLES;
  ids.nMagnetRadius = Circle::IDC_MAGNET_RADIUS;
  ids.nFillingFactor = Circle::IDC_FILLING_FACTOR;
  ids.nRotorRadius = Circle::IDC_ROTOR_RADIUS;
  ids.nArmatureRadius = Circle::IDC_ARMATURE_RADIUS;
  ids.nRemanence = Circle::IDC_REMANENCE;
  ids.nPermeability = Circle::IDC_PERMEABILITY;
  return ids;
}
template <class Circle>
MachineControlIds MachineCircleIdsOf() {
  MachineControlIds ids = MachineIdsOf<Circle>();
  ids.nMeasRadius = Circle::IDC_MEAS_RADIUS;
  ids.nMotor = Circle::IDC_MOTOR;
  ids.nMotorConstant = Circle::IDC_MOTOR_CONSTANT;
  ids.nResistance = Circle::IDC_RESISTANCE;
  ids.nFrictionTorque = Circle::IDC_FRICTION_TORQUE;
  ids.nVoltage = Circle::IDC_VOLTAGE;
  ids.nArmatureLength = Circle::IDC_ARMATURE_LENGTH;
  return ids;
}
template <class Circle, class Line>
MachineControlIds MachineLineIdsOf() {
  MachineControlIds ids = MachineIdsOf<Circle>();
  ids.nStartX = Line::IDC_START_X;
  ids.nStartY = Line::IDC_START_Y;
  ids.nEndX = Line::IDC_END_X;
  ids.nEndY = Line::IDC_END_Y;
  return ids;
}
