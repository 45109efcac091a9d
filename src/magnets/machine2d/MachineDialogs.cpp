/*
 * Builds the input dialogs of the two-dimensional machines and moves their values between edits
 * and members. The shared base constructor lays out the seven machine edits, then the circular or
 * straight constructor adds its path's controls in the rows that are left. Declaration order
 * therefore decides the position on the template, while the order of the exchange calls decides
 * which bad value is reported. The straight dialog fixes that exchange order here; the circular
 * one only supplies the single exchanges for its derived dialogs to call.
 */
#include "magnets/machine2d/MachineDialogs.h"

using namespace machine_limits;

namespace {

// The circular path's template: the machine's fields and the measuring radius, then the motor's
// box with its label, the motor's fields, OK and Cancel.
constexpr ColumnTemplate kCirclePlaces{
    {10, 105, 60, 16}, EveryRow(5, 20, 8), ButtonAt(35, 292), ButtonAt(90, 292)};
constexpr DuRect kMotorLabel{11, 175, 66, 8};
constexpr DuRect kMotorBox{107, 174, 28, 10};
constexpr FieldColumn kMotorColumn{11, 106, 59, 15};
// Listed one by one because the steps are uneven (19, 18, 18, 17). The count 5 has to match the
// five motor edits added in MachineCircleDialog.
constexpr RowTops kMotorRows{{193, 212, 230, 248, 265}, 5};
// The straight path's: the machine's fields and the path's in one column.
constexpr ColumnTemplate kLinePlaces{
    {10, 115, 60, 16}, EveryRow(5, 20, 11), ButtonAt(40, 230), ButtonAt(105, 230)};

}  // namespace

// The base receives `ids` rather than m_ids, because m_ids is constructed only after the base. Ids
// of the other path stay 0.
MachineInputDialog::MachineInputDialog(unsigned nTemplate, const CString& caption, int cxDu,
                                       int cyDu, const MachineControlIds& ids,
                                       const ColumnTemplate& places)
    : MagnetInputDialog(nTemplate, caption, cxDu, cyDu,
                        {.nMeasRadius = ids.nMeasRadius,
                         .nStartX = ids.nStartX,
                         .nStartY = ids.nStartY,
                         .nEndX = ids.nEndX,
                         .nEndY = ids.nEndY}),
      m_ids(ids) {
  // Comes before the edits, which take its rows in turn: seven of the 8 or 11 rows go to the
  // machine, leaving one for the measuring radius or four for the start and end coordinates.
  PlaceColumn(places);
  AddField(m_ids.nPoles, "Number of poles:");
  AddField(m_ids.nMagnetRadius, "Magnet-airgap radius (mm):");
  AddField(m_ids.nFillingFactor, "Filling factor:");
  AddField(m_ids.nRotorRadius, "Radius rotor body (mm):");
  AddField(m_ids.nArmatureRadius, "Radius armature (mm):");
  AddField(m_ids.nRemanence, "Remanence (T):");
  AddField(m_ids.nPermeability, "Permeability:");
}

// As in the other exchanges, the range check directly follows the transfer of the same edit, so
// that a failure is reported on that edit.
void MachineInputDialog::ExchangeFillingFactor(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nFillingFactor, m_dFillingFactor);
  DDV_MinMaxDouble(pDX, m_dFillingFactor, kFillingFactor);
}

void MachineInputDialog::ExchangePoles(CDataExchange* pDX) {
  DDX_TextInteger(pDX, m_ids.nPoles, m_dPoles);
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

// The caller gives the range because the paths differ at 0: HarmonicAmplitude has a limit for an
// inner rotor without a body (Rr = 0).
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
    : MachineInputDialog(nTemplate, caption, kMachineCircleWidthDu, kMachineCircleHeightDu, ids,
                         kCirclePlaces) {
  // Takes the eighth row, directly after the base's seven edits.
  DeclareCirclePath();
  AddStatic("Motorcharacteristics:");
  Place(kMotorLabel);
  AddCheck(m_ids.nMotor, "Yes");
  Place(kMotorBox);
  // Switches from the first column to the motor's own rows; the edits added from here on use them.
  PlaceFields(kMotorColumn, kMotorRows);
  AddField(m_ids.nMotorConstant, "Motor constant (unitless):");
  AddField(m_ids.nResistance, "Electrical resistance (Ohm):");
  AddField(m_ids.nFrictionTorque, "Frictional torque (Nmm):");
  AddField(m_ids.nVoltage, "Input voltage (V):");
  AddField(m_ids.nArmatureLength, "Armature length [mm]:");
  // The motor edits are enabled exactly while the box is set.
  EnableWhileChecked(m_ids.nMotor, {m_ids.nMotorConstant, m_ids.nResistance, m_ids.nFrictionTorque,
                                    m_ids.nVoltage, m_ids.nArmatureLength});
}

// This overload hides the base's, so the qualified name is needed to reach it.
void MachineCircleDialog::ExchangeMeasRadius(CDataExchange* pDX, const ValueRange& range) {
  MagnetInputDialog::ExchangeMeasRadius(pDX, m_dMeasRadius, range);
}

void MachineCircleDialog::ExchangeMotorBox(CDataExchange* pDX) {
  DDX_Check(pDX, m_ids.nMotor, m_bMotor);
}

// No range check follows. The caller must pair each id with its own member, as nothing here
// detects a mix-up.
void MachineCircleDialog::ExchangeMotorValue(CDataExchange* pDX, int nId, double& dValue) {
  DDX_Text(pDX, nId, dValue);
}

MachineLineDialog::MachineLineDialog(unsigned nTemplate, const CString& caption,
                                     const MachineControlIds& ids)
    : MachineInputDialog(nTemplate, caption, kMachineLineWidthDu, kMachineLineHeightDu, ids,
                         kLinePlaces) {
  DeclareStraightPath();
}

// With filling factor 2 and 1 pole entered, the filling factor is reported, although the poles
// stand higher on the dialog.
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
