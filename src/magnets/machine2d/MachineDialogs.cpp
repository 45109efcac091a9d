#include "magnets/machine2d/MachineDialogs.h"

using namespace machine_limits;

MachineInputDialog::MachineInputDialog(unsigned nTemplate, const CString& caption,
                                       const MachineControlIds& ids)
    : MagnetInputDialog(nTemplate, caption,
                        {.nMeasRadius = ids.nMeasRadius,
                         .nStartX = ids.nStartX, .nStartY = ids.nStartY,
                         .nEndX = ids.nEndX, .nEndY = ids.nEndY}),
      m_ids(ids) {
  AddEdit(m_ids.nPoles, "Number of poles:");
  AddEdit(m_ids.nMagnetRadius, "Magnet-airgap radius (mm):");
  AddEdit(m_ids.nFillingFactor, "Filling factor:");
  AddEdit(m_ids.nRotorRadius, "Radius rotor body (mm):");
  AddEdit(m_ids.nArmatureRadius, "Radius armature (mm):");
  AddEdit(m_ids.nRemanence, "Remanence (T):");
  AddEdit(m_ids.nPermeability, "Permeability:");
}

void MachineInputDialog::ExchangeFillingFactor(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nFillingFactor, m_dFillingFactor);
  DDV_MinMaxDouble(pDX, m_dFillingFactor, kFillingFactor);
}

void MachineInputDialog::ExchangePoles(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nPoles, m_dPoles);
  DDV_MinMaxDouble(pDX, m_dPoles, kPoles);
}

void MachineInputDialog::ExchangePermeability(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nPermeability, m_dPermeability);
  DDV_MinMaxDouble(pDX, m_dPermeability, kPermeability);
}

void MachineInputDialog::ExchangeRemanence(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nRemanence, m_dRemanence);
  DDV_MinMaxDouble(pDX, m_dRemanence, input_limits::kRemanence);
}

void MachineInputDialog::ExchangeMagnetRadius(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nMagnetRadius, m_dMagnetRadius);
  DDV_MinMaxDouble(pDX, m_dMagnetRadius, input_limits::kLength);
}

void MachineInputDialog::ExchangeRotorRadius(CDataExchange* pDX, const ValueRange& range) {
  DDX_Text(pDX, m_ids.nRotorRadius, m_dRotorRadius);
  DDV_MinMaxDouble(pDX, m_dRotorRadius, range);
}

void MachineInputDialog::ExchangeArmatureRadius(CDataExchange* pDX, const ValueRange& range) {
  DDX_Text(pDX, m_ids.nArmatureRadius, m_dArmatureRadius);
  DDV_MinMaxDouble(pDX, m_dArmatureRadius, range);
}

MachineCircleDialog::MachineCircleDialog(unsigned nTemplate, const CString& caption,
                                         const MachineControlIds& ids)
    : MachineInputDialog(nTemplate, caption, ids) {
  DeclareCirclePath();
  AddStatic("Motorcharacteristics:");
  AddCheck(m_ids.nMotor, "Yes");
  AddEdit(m_ids.nMotorConstant, "Motor constant (unitless):");
  AddEdit(m_ids.nResistance, "Electrical resistance (Ohm):");
  AddEdit(m_ids.nFrictionTorque, "Frictional torque (Nmm):");
  AddEdit(m_ids.nVoltage, "Input voltage (V):");
  AddEdit(m_ids.nArmatureLength, "Armature length [mm]:");
}

void MachineCircleDialog::ExchangeMeasRadius(CDataExchange* pDX, const ValueRange& range) {
  MagnetInputDialog::ExchangeMeasRadius(pDX, m_dMeasRadius, range);
}

void MachineCircleDialog::ExchangeMotorBox(CDataExchange* pDX) {
  DDX_Check(pDX, m_ids.nMotor, m_bMotor);
}

void MachineCircleDialog::ExchangeMotorValue(CDataExchange* pDX, int nId, double& dValue) {
  DDX_Text(pDX, nId, dValue);
}

void MachineCircleDialog::EnableMotorEdits() {
  for (int id : {m_ids.nMotorConstant, m_ids.nResistance, m_ids.nFrictionTorque, m_ids.nVoltage,
                 m_ids.nArmatureLength})
    EnableDlgItem(id, m_bMotor == 1);
}

BOOL MachineCircleDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  EnableMotorEdits();
  UpdateData(FALSE);
  return TRUE;
}

void MachineCircleDialog::OnControlChanged(int id) {
  if (id != m_ids.nMotor) return;
  // A value that fails its exchange stops it; the box then keeps its former value if it is
  // exchanged after that value.
  UpdateData(TRUE);
  EnableMotorEdits();
}

MachineLineDialog::MachineLineDialog(unsigned nTemplate, const CString& caption,
                                     const MachineControlIds& ids)
    : MachineInputDialog(nTemplate, caption, ids) {
  DeclareStraightPath();
}

void MachineLineDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeEnd(pDX, *this);
  ExchangeFillingFactor(pDX);
  ExchangePoles(pDX);
  ExchangePermeability(pDX);
  ExchangeRemanence(pDX);
  ExchangeMagnetRadius(pDX);
  ExchangeRotorRadius(pDX, kLineRadius);
  ExchangeArmatureRadius(pDX, kLineRadius);
  ExchangeStart(pDX, *this);
}
