// What the cylinder types' input commands share: the checks of the ring's radii, of the number
// of poles and the remanence, of the circular path against its walls and faces and of the
// straight path against the ring, and the exchange of the cylinder's values between a magnet
// and its dialogs.
//
// Users: the cylinder types' input commands (magnets/<type>/<Type>Input.cpp).
#pragma once

#include <cstdint>

#include "magnets/common/MagnetInput.h"
#include "magnets/cylinder/CylinderLimits.h"

class CQuelix2EDoc;

// Checks every cylinder's dialogs share, each returning the message of the first that fails
// or NULL. On the circular path (radii Ri, Ro, height h, path radius r at height z, mm): the
// inner radius below the outer, the path neither on the inner nor on the outer wall nor on a
// face of the ring.
const char* CylinderCircleInputError(double Ri, double Ro, double h, double r, double z);
// The inner radius below the outer.
const char* CylinderRadiiInputError(double Ri, double Ro);

// The checks of the number of poles p by `rule`, then the remanence br (at least 1e-6 T in
// magnitude), in this order.
const char* CylinderPolesInputError(double p, double br, CylinderPoleRule rule);

// The straight path from S to E (mm): of some length, and neither crossing nor touching the
// ring Ri..Ro of height h centred on z = 0.
const char* CylinderStraightPathInputError(double Ri, double Ro, double h, double sx, double sy,
                                           double sz, double ex, double ey, double ez);

// The same with the document's wall checks, which show their own messages: of some length
// (its message shown here), then clear of the upper and the lower end face (annuli Ri..Ro at
// z = +-h/2), the inner and the outer wall. False at the first that fails.
bool CylinderStraightPathPasses(CQuelix2EDoc& doc, double Ri, double Ro, double h, double sx,
                                double sy, double sz, double ex, double ey, double ez);

// A circular dialog's checks in their order: CylinderCircleInputError, then the poles and
// the remanence ...
template <class Dlg>
const char* CylinderCircleDialogError(const Dlg& d, CylinderPoleRule rule) {
  if (const char* e = CylinderCircleInputError(d.m_dInnerRadius, d.m_dOuterRadius, d.m_dHeight,
                                               d.m_dMeasRadius, d.m_dMeasHeight))
    return e;
  return CylinderPolesInputError(d.m_dPoles, d.m_dRemanence, rule);
}

// ... and a straight dialog's up to its path: the radii, the poles and the remanence.
template <class Dlg>
const char* CylinderLineDialogError(const Dlg& d, CylinderPoleRule rule) {
  if (const char* e = CylinderRadiiInputError(d.m_dInnerRadius, d.m_dOuterRadius)) return e;
  return CylinderPolesInputError(d.m_dPoles, d.m_dRemanence, rule);
}

// A straight dialog's checks up to the path, then its path against its ring
// (CylinderStraightPathInputError).
template <class Dlg>
const char* CylinderLineDialogPathError(const Dlg& d, CylinderPoleRule rule) {
  if (const char* e = CylinderLineDialogError(d, rule)) return e;
  return CylinderStraightPathInputError(d.m_dInnerRadius, d.m_dOuterRadius, d.m_dHeight,
                                        d.m_dStartX, d.m_dStartY, d.m_dStartZ, d.m_dEndX, d.m_dEndY,
                                        d.m_dEndZ);
}

// A straight dialog's path with the document's wall checks (CylinderStraightPathPasses).
template <class Dlg>
bool CylinderLinePathPasses(CQuelix2EDoc& doc, const Dlg& d) {
  return CylinderStraightPathPasses(doc, d.m_dInnerRadius, d.m_dOuterRadius, d.m_dHeight,
                                    d.m_dStartX, d.m_dStartY, d.m_dStartZ, d.m_dEndX, d.m_dEndY,
                                    d.m_dEndZ);
}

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

// The steps of a cylinder dialog without the checks: the cylinder's values and those of the
// dialog's path between the magnet and the dialog, the points per pole on the circle or along
// the straight path. The type adds its checks (and wraps fill and store for values of its
// own).
template <class Magnet, class Dlg>
MagnetInputSteps<Magnet, Dlg> CylinderInputSteps() {
  auto steps = PathInputSteps<Magnet, Dlg>(FillCylinderValues<Magnet, Dlg>,
                                           StoreCylinderValues<Dlg, Magnet>);
  if constexpr (CircularPathDialog<Dlg>) steps.fitPoints = FitPerPolePointsOfDialog<Dlg>;
  return steps;
}

// A deformed magnetisation (deformation not 0) of a type with `nPoles` poles, shown for
// confirmation: true when the user accepts it (or there is none to show).
bool DeformedShapeAccepted(double dRemanence, double dDeformation, double dPoles);

// The input command of a cylinder type whose dialogs end with the deformation (the magnet's
// distortion), with the dialog Dlg and its checks `error`: a failed check shows its message;
// then a deformed magnetisation is shown for confirmation, and declining it shows the dialog
// again.
template <class Magnet, class Dlg>
void RunDeformedCylinderInput(CQuelix2EDoc& doc, const char* (*error)(const Dlg&)) {
  auto steps = CylinderInputSteps<Magnet, Dlg>();
  steps.fill = [fill = steps.fill](const Magnet& m, Dlg& dlg) {
    fill(m, dlg);
    dlg.m_dDeformation = m.m_dDistortion;
  };
  steps.checksPass = [error](const Dlg& dlg) {
    return CheckPasses(error(dlg)) &&
           DeformedShapeAccepted(dlg.m_dRemanence, dlg.m_dDeformation, dlg.m_dPoles);
  };
  steps.store = [store = steps.store](const Dlg& dlg, Magnet& m) {
    store(dlg, m);
    m.m_dDistortion = dlg.m_dDeformation;
  };
  RunMagnetInput(doc, steps);
}
