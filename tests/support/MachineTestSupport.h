// The two-dimensional machine the machine tests share: Rr 20, Rm 25, Rs 26 mm (inner rotor, the
// air gap outside the magnets) or, outer, Rr 30, Rm 25, Rs 24 mm; Br 1.2 T, recoil permeability
// 1.05, filling factor 0.8; measured at mid-gap or along the chord x = 25.3 mm, y = -2 .. 2 mm.
#pragma once

template <class Machine>
void SetMachineValues(Machine& m, bool bOuter = false) {
  m.m_dRemanence = 1.2;
  m.m_dPermeability = 1.05;
  m.m_dFillingFactor = 0.8;
  m.m_dRotorRadius = bOuter ? 30 : 20;
  m.m_dMagnetRadius = 25;
  m.m_dArmatureRadius = bOuter ? 24 : 26;
  m.m_dMeasRadius = bOuter ? 24.5 : 25.5;
  m.m_dStartX = 25.3;
  m.m_dStartY = -2;
  m.m_dEndX = 25.3;
  m.m_dEndY = 2;
}

// The motor data of the worked example: motor constant 100, 2 Ohm, 5 Nmm friction, 12 V,
// 50 mm axial length; the motor box on.
template <class Machine>
void SetMotorData(Machine& m) {
  m.m_bMotor = 1;
  m.m_dMotorConstant = 100;
  m.m_dResistance = 2;
  m.m_dFrictionTorque = 5;
  m.m_dVoltage = 12;
  m.m_dArmatureLength = 50;
}
