/*
 * Sets up the circular-path and straight-path dialogs on their shared bases, with one caption for
 * both.
 */
#include "magnets/machine2d/Mu2D/CMu2DDlg.h"

namespace {

constexpr const char* kMu2DCaption = "Machine 2D circumf. multipolar";

}  // namespace

CMu2DDlg::CMu2DDlg() : MachineCircleDialog(IDD, kMu2DCaption, MachineCircleIdsOf<CMu2DDlg>()) {}

// MFC calls this both to fill the controls and to read them back, so each line serves both
// directions.
void CMu2DDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeMotorBox(pDX);
  ExchangeFillingFactor(pDX);
  ExchangePoles(pDX);
  ExchangePermeability(pDX);
  ExchangeRemanence(pDX);
  ExchangeArmatureRadius(pDX, machine_limits::kCircleRadius);
  // The same range that CMu2D::MeasRadiusRange() returns; keep the two equal.
  ExchangeMeasRadius(pDX, machine_limits::kMu2DMeasRadius);
  ExchangeMagnetRadius(pDX);
  ExchangeRotorRadius(pDX, machine_limits::kCircleRadius);
  ExchangeMotorValue(pDX, IDC_MOTOR_CONSTANT, m_dMotorConstant);
  ExchangeMotorValue(pDX, IDC_FRICTION_TORQUE, m_dFrictionTorque);
  ExchangeMotorValue(pDX, IDC_VOLTAGE, m_dVoltage);
  ExchangeMotorValue(pDX, IDC_ARMATURE_LENGTH, m_dArmatureLength);
  ExchangeMotorValue(pDX, IDC_RESISTANCE, m_dResistance);
  ExchangeMotorBox(pDX);
}

// This class declares ids only for the path's end points, so the table also draws on CMu2DDlg.
CMu2DCsys0Dlg::CMu2DCsys0Dlg()
    : MachineLineDialog(IDD, kMu2DCaption, MachineLineIdsOf<CMu2DDlg, CMu2DCsys0Dlg>()) {}
