// What the cylinder types' input commands share: the checks of the ring's radii and of the
// circular path against its walls and faces, and the exchange of the cylinder's values between
// a magnet and its dialogs.
//
// Users: the cylinder types' input commands (magnets/<type>/<Type>Input.cpp).
#pragma once

#include <cstdint>

// Checks every cylinder's dialogs share, each returning the message of the first that fails
// or NULL. On the circular path (radii Ri, Ro, height h, path radius r at height z, mm): the
// inner radius below the outer, the path neither on the inner nor on the outer wall nor on a
// face of the ring.
const char* CylinderCircleInputError(double Ri, double Ro, double h, double r, double z);
// The inner radius below the outer.
const char* CylinderRadiiInputError(double Ri, double Ro);
// The cylinder's values its dialogs hold (height, outer radius, remanence, inner radius and
// the number of poles), from the magnet into a dialog ...
template <class Magnet, class Dlg>
void FillCylinderValues(const Magnet& m, Dlg& dlg) {
  dlg.m_dHeight = m.m_dHeight;
  dlg.m_dOuterRadius = m.m_dOuterRadius;
  dlg.m_dRemanence = m.m_dRemanence;
  dlg.m_dInnerRadius = m.m_dInnerRadius;
  dlg.m_dPoles = static_cast<double>(m.m_nPoles);
}

// ... and back, the entered number of poles truncated to a whole number.
template <class Dlg, class Magnet>
void StoreCylinderValues(const Dlg& dlg, Magnet& m) {
  m.m_dHeight = dlg.m_dHeight;
  m.m_dOuterRadius = dlg.m_dOuterRadius;
  m.m_dRemanence = dlg.m_dRemanence;
  m.m_dInnerRadius = dlg.m_dInnerRadius;
  m.m_nPoles = static_cast<std::int32_t>(dlg.m_dPoles);
}
