// The input flow of the two-dimensional machines, written once for both types: the checks of
// the circular and the straight dialog in their fixed order with their messages, and the two
// commands on the shared input pattern (magnets/common/MagnetInput.h).
//
// Users: the input commands of CMu2D and CRad2D (Mu2DInput.cpp, Rad2DInput.cpp).
#pragma once

#include "magnets/common/MagnetInput.h"

// Messages of the machine checks.
namespace MachineTexts {
inline constexpr const char* kEqualRadii = "Error,radius of rotor and stator must be different !!!";
inline constexpr const char* kInnerMagnetAboveRotor =
    "Error,for inner rotor open radius of magnet must be greater than radius of rotor body !!!";
inline constexpr const char* kInnerMagnetBelowStator =
    "Error,for inner rotor open radius of magnet must be smaller than radius of stator body !!!";
inline constexpr const char* kOuterMagnetAboveStator =
    "Error,for outer rotor open radius of magnet must be greater than radius of stator body !!!";
inline constexpr const char* kOuterMagnetBelowRotor =
    "Error,for outer rotor open radius of magnet must be smaller than radius of rotor body !!!";
inline constexpr const char* kMeasOutsideGap =
    "Error,measuring radius is outside air gap location !!!";
inline constexpr const char* kEvenFullPoles =
    "Error, magnet must have even and full number of poles";
inline constexpr const char* kTwoPoles = "Error, magnet must have at least two poles !!!";
inline constexpr const char* kPathOutsideGap = "Error, path not completely inside airgap !!!";
inline constexpr const char* kMotorConstant =
    "Please enter a number between 1.e-6 and 1.e+6 for motor constant!";
inline constexpr const char* kResistance =
    "Please enter a number between 1.e-6 and 1.e+6 for electrical resistance!";
inline constexpr const char* kFrictionTorque =
    "Please enter a number between 1.e-6 and 1.e+6 for frictional torque!";
inline constexpr const char* kVoltage =
    "Please enter a number between 1.e-6 and 1.e+6 for input voltage!";
inline constexpr const char* kArmatureLength =
    "Please enter a number between 1.e-6 and 1.e+6 for armature length!";
}  // namespace MachineTexts

// The machine values as entered.
struct MachineEntry {
  double dPoles = 0.0;  // as entered
  double dRemanence = 0.0;
  double dRotorRadius = 0.0, dMagnetRadius = 0.0, dArmatureRadius = 0.0;
};

// True when the radii describe a machine the dialogs can make: all of them finite, the magnet
// radius above zero and strictly between the different rotor and armature radii.
bool MachineRadiiPossible(const MachineEntry& e);

// The circular dialog's machine checks in their order (radii different, remanence, the inner-
// or outer-rotor radii with the measuring radius strictly inside the gap, even and full pole
// number, at least two poles): the message of the first that fails, else NULL.
const char* MachineCircleInputError(const MachineEntry& e, double dMeasRadius);

// The motor values (constant, resistance, frictional torque, voltage, armature length) each
// between 1e-6 and 1e6: the message of the first that is not, else NULL.
const char* MachineMotorInputError(double dMotorConstant, double dResistance,
                                   double dFrictionTorque, double dVoltage, double dArmatureLength);

// The straight dialog's checks in their order (length, radii different, the magnet radius and
// both ends strictly inside the gap, the path clear of the gap's inner wall, the pole number,
// the remanence last).
const char* MachineLineInputError(const MachineEntry& e, double sx, double sy, double ex,
                                  double ey);

// The entered machine of a dialog.
template <class Dlg>
MachineEntry MachineEntryOf(const Dlg& dlg) {
  return {dlg.m_dPoles, dlg.m_dRemanence, dlg.m_dRotorRadius, dlg.m_dMagnetRadius,
          dlg.m_dArmatureRadius};
}

// The values both dialogs and the magnet share, from one to the other; the pole number goes
// to the magnet truncated.
template <class Magnet, class Dlg>
void FillMachineValues(const Magnet& m, Dlg& dlg) {
  dlg.m_dFillingFactor = m.m_dFillingFactor;
  dlg.m_dPoles = m.m_nPoles;
  dlg.m_dPermeability = m.m_dPermeability;
  dlg.m_dRemanence = m.m_dRemanence;
  dlg.m_dMagnetRadius = m.m_dMagnetRadius;
  dlg.m_dRotorRadius = m.m_dRotorRadius;
  dlg.m_dArmatureRadius = m.m_dArmatureRadius;
}
template <class Dlg, class Magnet>
void StoreMachineValues(const Dlg& dlg, Magnet& m) {
  m.m_dFillingFactor = dlg.m_dFillingFactor;
  m.m_nPoles = static_cast<std::int32_t>(dlg.m_dPoles);
  m.m_dPermeability = dlg.m_dPermeability;
  m.m_dRemanence = dlg.m_dRemanence;
  m.m_dMagnetRadius = dlg.m_dMagnetRadius;
  m.m_dRotorRadius = dlg.m_dRotorRadius;
  m.m_dArmatureRadius = dlg.m_dArmatureRadius;
}

// The circular command of a machine type with its dialog Dlg. The document's number of field
// values is fitted to the pole pattern only after every check has passed (for both types), so
// a refused entry changes nothing.
template <class Magnet, class Dlg>
void RunMachineCircleInput(CQuelix2EDoc& doc) {
  MagnetInputSteps<Magnet, Dlg> steps;
  steps.fill = [](const Magnet& m, Dlg& dlg) {
    FillMachineValues(m, dlg);
    dlg.m_dMeasRadius = m.m_dMeasRadius;
    dlg.m_bMotor = m.m_bMotor == 1 ? 1 : 0;
    dlg.m_dMotorConstant = m.m_dMotorConstant;
    dlg.m_dResistance = m.m_dResistance;
    dlg.m_dFrictionTorque = m.m_dFrictionTorque;
    dlg.m_dVoltage = m.m_dVoltage;
    dlg.m_dArmatureLength = m.m_dArmatureLength;
  };
  steps.checksPass = [](const Dlg& dlg) {
    if (const char* e = MachineCircleInputError(MachineEntryOf(dlg), dlg.m_dMeasRadius))
      return InputError(e);
    if (dlg.m_bMotor == 1)
      if (const char* e =
              MachineMotorInputError(dlg.m_dMotorConstant, dlg.m_dResistance, dlg.m_dFrictionTorque,
                                     dlg.m_dVoltage, dlg.m_dArmatureLength))
        return InputError(e);
    return true;
  };
  steps.fitPoints = FitPerPolePointsOfDialog<Dlg>;
  steps.store = [](const Dlg& dlg, Magnet& m) {
    StoreMachineValues(dlg, m);
    m.m_dMeasRadius = dlg.m_dMeasRadius;
    m.m_bMotor = dlg.m_bMotor == 1 ? 1 : 0;
    const bool bMotor = m.m_bMotor == 1;
    m.m_dMotorConstant = bMotor ? dlg.m_dMotorConstant : 0.0;
    m.m_dResistance = bMotor ? dlg.m_dResistance : 0.0;
    m.m_dFrictionTorque = bMotor ? dlg.m_dFrictionTorque : 0.0;
    m.m_dVoltage = bMotor ? dlg.m_dVoltage : 0.0;
    m.m_dArmatureLength = bMotor ? dlg.m_dArmatureLength : 0.0;
  };
  RunMagnetInput(doc, steps);
}

// The straight command of a machine type with its dialog Dlg.
template <class Magnet, class Dlg>
void RunMachineLineInput(CQuelix2EDoc& doc) {
  MagnetInputSteps<Magnet, Dlg> steps;
  steps.fill = [](const Magnet& m, Dlg& dlg) {
    FillMachineValues(m, dlg);
    dlg.m_dStartX = m.m_dStartX;
    dlg.m_dStartY = m.m_dStartY;
    dlg.m_dEndX = m.m_dEndX;
    dlg.m_dEndY = m.m_dEndY;
  };
  steps.checksPass = [](const Dlg& dlg) {
    if (const char* e = MachineLineInputError(MachineEntryOf(dlg), dlg.m_dStartX, dlg.m_dStartY,
                                              dlg.m_dEndX, dlg.m_dEndY))
      return InputError(e);
    return true;
  };
  steps.fitPoints = FitStraightPointsOfDialog<Dlg>;
  steps.store = [](const Dlg& dlg, Magnet& m) {
    StoreMachineValues(dlg, m);
    m.m_dStartX = dlg.m_dStartX;
    m.m_dStartY = dlg.m_dStartY;
    m.m_dEndX = dlg.m_dEndX;
    m.m_dEndY = dlg.m_dEndY;
  };
  RunMagnetInput(doc, steps);
}
