// The input command of the axially lateral cylinder (command 33009): the circular or the
// straight dialog by the document's path type, the checks, the shape preview of a deformed
// magnetisation, then one update of the document.
#include "magnets/AlZyl/AlZylInput.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "document/PathChecks.h"
#include "magnets/AlZyl/CAlZyl.h"
#include "magnets/AlZyl/CAlZylDlg.h"
#include "magnets/common/CheckTexts.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/cylinder/CylinderInput.h"
#include "view2d/CMShapeDlg.h"

namespace {

// The pole and remanence checks both dialogs share.
const char* PolesAndRemanenceError(double p, double dRemanence) {
  // Runs before the minimum so that 3 poles get the even-number message, while 1 and 2 pass on to
  // the four-pole message. The margin of 0.1 absorbs small deviations: 4.1 gives 0.05 and passes.
  if (std::fabs(p / 2) - std::floor(p / 2) > 0.1 && p != 1) return CheckTexts::kEvenPolesOrOne;
  if (p < 4) return CheckTexts::kFourPoles;
  // Tests the magnitude only, so a negative remanence is accepted.
  if (std::fabs(dRemanence) < 1e-6) return CheckTexts::kRemanence;
  return nullptr;
}

// The checks, then, for a deformed magnetisation, the preview of its shape: declining it shows
// the input dialog again.
bool ChecksPass(const char* error, double dRemanence, double dDeformation, double dPoles) {
  // The error comes first, so the preview only opens on values that passed the checks. A
  // deformation of exactly 0 needs no preview.
  if (error != nullptr) return InputError(error);
  if (dDeformation == 0.0) return true;
  CMShapeDlg shape;
  shape.m_nMagnetType = CAlZyl::kTypeCode;
  shape.m_dRemanence = dRemanence;
  shape.m_dDeformation = dDeformation;
  // The cast cuts off the fraction that the pole check tolerates, so 4.1 becomes 4.
  shape.m_nPoles = static_cast<int>(dPoles);
  return shape.DoModal() == IDOK;
}

}  // namespace

// Ring and measuring circle are checked before poles and remanence, so with several wrong entries
// the geometry message is the one returned.
const char* AlZylCircularInputError(const CAlZylDlg& d) {
  if (const char* e = CylinderCircleInputError(d.m_dInnerRadius, d.m_dOuterRadius, d.m_dHeight,
                                               d.m_dMeasRadius, d.m_dMeasHeight))
    return e;
  return PolesAndRemanenceError(d.m_dPoles, d.m_dRemanence);
}

// Here the path is checked last, after radii, poles and remanence. The zero-length test precedes
// the crossing test, so a path without extent gets its own message. The ring is centred on z = 0:
// a height of 10 spans -5 to 5.
const char* AlZylStraightInputError(const CAlZylCsys0Dlg& d) {
  if (const char* e = CylinderRadiiInputError(d.m_dInnerRadius, d.m_dOuterRadius)) return e;
  if (const char* e = PolesAndRemanenceError(d.m_dPoles, d.m_dRemanence)) return e;
  const PathPoint start{d.m_dStartX, d.m_dStartY, d.m_dStartZ};
  const PathPoint end{d.m_dEndX, d.m_dEndY, d.m_dEndZ};
  if (const char* e = ZeroLengthPathError(start.x, start.y, start.z, end.x, end.y, end.z))
    return e;
  if (StraightPathMeetsRing(d.m_dInnerRadius, d.m_dOuterRadius, -d.m_dHeight / 2,
                            d.m_dHeight / 2, start, end))
    return CheckTexts::kCrossesMagnet;
  return nullptr;
}

// Path type 0 is handed to the straight variant; any other value uses the circular dialog. The
// steps are only set up here, and RunMagnetInput is given them together with the document.
void CQuelix2EDoc::OnCylinderAxiallyLateral() {
  if (m_nPathType == 0) {
    OnCylinderAxiallyLateralStraight();
    return;
  }
  MagnetInputSteps<CAlZyl, CAlZylDlg> steps;
  steps.fill = [](const CAlZyl& m, CAlZylDlg& dlg) {
    FillCylinderValues(m, dlg);
    CopyCircularPathValues(m, dlg);
    // The dialog and the magnet name this value differently, so it is paired by hand here and, in
    // the other direction, in store. Both lines must change together, or an edited value is lost.
    dlg.m_dDeformation = m.m_dDistortion;
  };
  steps.checksPass = [](const CAlZylDlg& dlg) {
    return ChecksPass(AlZylCircularInputError(dlg), dlg.m_dRemanence, dlg.m_dDeformation,
                      dlg.m_dPoles);
  };
  steps.fitPoints = FitPerPolePointsOfDialog<CAlZylDlg>;
  steps.store = [](const CAlZylDlg& dlg, CAlZyl& m) {
    StoreCylinderValues(dlg, m);
    CopyCircularPathValues(dlg, m);
    m.m_dDistortion = dlg.m_dDeformation;
  };
  RunMagnetInput(*this, steps);
}

void CQuelix2EDoc::OnCylinderAxiallyLateralStraight() {
  MagnetInputSteps<CAlZyl, CAlZylCsys0Dlg> steps;
  steps.fill = [](const CAlZyl& m, CAlZylCsys0Dlg& dlg) {
    FillCylinderValues(m, dlg);
    CopyStraightPathPoints(m, dlg);
    dlg.m_dDeformation = m.m_dDistortion;
  };
  steps.checksPass = [](const CAlZylCsys0Dlg& dlg) {
    return ChecksPass(AlZylStraightInputError(dlg), dlg.m_dRemanence, dlg.m_dDeformation,
                      dlg.m_dPoles);
  };
  // The straight path counts N as intervals of the whole path, not as points per pole, hence a
  // different fitting step from the circular dialog.
  steps.fitPoints = FitStraightPointsOfDialog<CAlZylCsys0Dlg>;
  steps.store = [](const CAlZylCsys0Dlg& dlg, CAlZyl& m) {
    StoreCylinderValues(dlg, m);
    CopyStraightPathPoints(dlg, m);
    m.m_dDistortion = dlg.m_dDeformation;
  };
  RunMagnetInput(*this, steps);
}
