#include "magnets/machine2d/Rad2D/CRad2DDlg.h"

namespace {

constexpr const char* kRad2DCaption = "Machine 2D radially multipolar";

}  // namespace

CRad2DDlg::CRad2DDlg() : MachineCircleDialog(IDD, kRad2DCaption, MachineCircleIdsOf<CRad2DDlg>()) {}

void CRad2DDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeFillingFactor(pDX);
  ExchangeMeasRadius(pDX, machine_limits::kRad2DMeasRadius);
  ExchangePoles(pDX);
  ExchangePermeability(pDX);
  ExchangeRemanence(pDX);
  ExchangeMagnetRadius(pDX);
  ExchangeRotorRadius(pDX, machine_limits::kCircleRadius);
  ExchangeArmatureRadius(pDX, machine_limits::kCircleRadius);
  ExchangeMotorValue(pDX, IDC_ARMATURE_LENGTH, m_dArmatureLength);
  ExchangeMotorValue(pDX, IDC_MOTOR_CONSTANT, m_dMotorConstant);
  ExchangeMotorBox(pDX);
  ExchangeMotorValue(pDX, IDC_RESISTANCE, m_dResistance);
  ExchangeMotorValue(pDX, IDC_FRICTION_TORQUE, m_dFrictionTorque);
  ExchangeMotorValue(pDX, IDC_VOLTAGE, m_dVoltage);
}

CRad2DCsys0Dlg::CRad2DCsys0Dlg()
    : MachineLineDialog(IDD, kRad2DCaption, MachineLineIdsOf<CRad2DDlg, CRad2DCsys0Dlg>()) {}
