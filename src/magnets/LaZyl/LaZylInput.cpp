// The input command of the radially multipolar cylinder (command 32775): the circular or the
// straight dialog by the document's path type, the checks, then one update of the document.
#include "magnets/LaZyl/LaZylInput.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "document/PathChecks.h"
#include "magnets/LaZyl/CLaZyl.h"
#include "magnets/LaZyl/CLaZylDlg.h"
#include "magnets/common/CheckTexts.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/cylinder/CylinderInput.h"
#include "platform/CDialog.h"
#include "view2d/CMShapeDlg.h"

namespace {

// Poles: 1 or an even whole number (a fraction up to 0.1 above an even number is truncated).
bool BadPoleCount(double p) { return std::fabs(p / 2) - std::floor(p / 2) > 0.1 && p != 1; }

// The checks, then, for a distorted magnetisation, the preview of its shape: declining it
// shows the input dialog again.
bool ChecksPass(const char* error, double dRemanence, double dDeformation, double dPoles) {
  // The preview is reached after the input checks have passed, so it is not opened with values
  // that were refused.
  if (error != nullptr) return InputError(error);
  // An undistorted pattern needs no confirmation.
  if (dDeformation == 0.0) return true;
  CMShapeDlg shape;
  shape.m_nMagnetType = CLaZyl::kTypeCode;
  shape.m_dRemanence = dRemanence;
  shape.m_dDeformation = dDeformation;
  // Cuts off the fraction that BadPoleCount lets through: 4.1 gives 2.05, which is 0.05 above a
  // whole number, and becomes 4 poles.
  shape.m_nPoles = static_cast<int>(dPoles);
  return shape.DoModal() == IDOK;
}

}  // namespace

const char* LaZylCircularInputError(const CLaZylDlg& d) {
  if (const char* e = CylinderCircleInputError(d.m_dInnerRadius, d.m_dOuterRadius, d.m_dHeight,
                                               d.m_dMeasRadius, d.m_dMeasHeight))
    return e;
  if (BadPoleCount(d.m_dPoles)) return CheckTexts::kEvenPolesOrOne;
  // Still needed after BadPoleCount, which accepts 1 and 2 as well as 0.
  if (d.m_dPoles < 4) return CheckTexts::kFourPoles;
  // The absolute value is tested because a negative remanence is valid input; just values near
  // zero are refused.
  if (std::fabs(d.m_dRemanence) < 1e-6) return CheckTexts::kRemanence;
  return nullptr;
}

const char* LaZylStraightInputError(const CLaZylCsys0Dlg& d) {
  const double h = d.m_dHeight;
  const PathPoint start{d.m_dStartX, d.m_dStartY, d.m_dStartZ};
  const PathPoint end{d.m_dEndX, d.m_dEndY, d.m_dEndZ};
  if (const char* e = CylinderRadiiInputError(d.m_dInnerRadius, d.m_dOuterRadius)) return e;
  if (BadPoleCount(d.m_dPoles)) return CheckTexts::kEvenPolesOrOne;
  if (d.m_dPoles < 4) return CheckTexts::kFourPoles;
  if (std::fabs(d.m_dRemanence) < 1e-6) return CheckTexts::kRemanence;
  if (const char* e = ZeroLengthPathError(start.x, start.y, start.z, end.x, end.y, end.z))
    return e;
  // The ring lies centred on z = 0, so its faces are at plus and minus half the height. The
  // preceding check has already turned away a path whose start and end coincide.
  if (StraightPathMeetsRing(d.m_dInnerRadius, d.m_dOuterRadius, -h / 2, h / 2, start, end))
    return CheckTexts::kCrossesMagnet;
  return nullptr;
}

void CQuelix2EDoc::OnCylinderLaterallyMultipolar() {
  // Path type 0 is the straight path; any other value continues with the circular dialog.
  if (m_nPathType == 0) {
    OnCylinderLaterallyMultipolarStraight();
    return;
  }
  MagnetInputSteps<CLaZyl, CLaZylDlg> steps;
  // The counterpart of store below: a value that is copied in one of them but not in the other
  // would be lost between dialog and magnet. The deformation is copied by hand because it is
  // called m_dDistortion in the magnet.
  steps.fill = [](const CLaZyl& m, CLaZylDlg& dlg) {
    FillCylinderValues(m, dlg);
    CopyCircularPathValues(m, dlg);
    dlg.m_dDeformation = m.m_dDistortion;
  };
  steps.checksPass = [](const CLaZylDlg& dlg) {
    return ChecksPass(LaZylCircularInputError(dlg), dlg.m_dRemanence, dlg.m_dDeformation,
                      dlg.m_dPoles);
  };
  // The circular path fits its point count per pole; the straight command below uses a different
  // routine.
  steps.fitPoints = FitPerPolePointsOfDialog<CLaZylDlg>;
  steps.store = [](const CLaZylDlg& dlg, CLaZyl& m) {
    StoreCylinderValues(dlg, m);
    CopyCircularPathValues(dlg, m);
    m.m_dDistortion = dlg.m_dDeformation;
  };
  RunMagnetInput(*this, steps);
}

void CQuelix2EDoc::OnCylinderLaterallyMultipolarStraight() {
  // The same four steps as for the circle, but with start and end points in place of measuring
  // radius and height.
  MagnetInputSteps<CLaZyl, CLaZylCsys0Dlg> steps;
  steps.fill = [](const CLaZyl& m, CLaZylCsys0Dlg& dlg) {
    FillCylinderValues(m, dlg);
    CopyStraightPathPoints(m, dlg);
    dlg.m_dDeformation = m.m_dDistortion;
  };
  steps.checksPass = [](const CLaZylCsys0Dlg& dlg) {
    return ChecksPass(LaZylStraightInputError(dlg), dlg.m_dRemanence, dlg.m_dDeformation,
                      dlg.m_dPoles);
  };
  steps.fitPoints = FitStraightPointsOfDialog<CLaZylCsys0Dlg>;
  steps.store = [](const CLaZylCsys0Dlg& dlg, CLaZyl& m) {
    StoreCylinderValues(dlg, m);
    CopyStraightPathPoints(dlg, m);
    m.m_dDistortion = dlg.m_dDeformation;
  };
  RunMagnetInput(*this, steps);
}
