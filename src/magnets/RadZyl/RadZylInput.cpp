// The input command of the radially multipolar cylinder (command 32985): the circular or the
// straight dialog by the document's path type, the checks, then one update of the document.
#include "magnets/RadZyl/RadZylInput.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "document/PathChecks.h"
#include "magnets/RadZyl/CRadZyl.h"
#include "magnets/RadZyl/CRadZylDlg.h"
#include "magnets/common/CheckTexts.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/cylinder/CylinderInput.h"

namespace {

// Poles: 1 or an even whole number (a fraction up to 0.1 above an even number is truncated).
bool BadPoleCount(double p) { return std::fabs(p / 2) - std::floor(p / 2) > 0.1 && p != 1; }

// A null text passes without calling InputError; otherwise InputError's own return value decides
// whether the input counts as passed.
bool ChecksPass(const char* error) { return error == nullptr || InputError(error); }

}  // namespace

// Geometry is judged before poles and remanence, so a message about those two appears only once
// the radii, height and measuring position are accepted.
const char* RadZylCircularInputError(const CRadZylDlg& d) {
  if (const char* e = CylinderCircleInputError(d.m_dInnerRadius, d.m_dOuterRadius, d.m_dHeight,
                                               d.m_dMeasRadius, d.m_dMeasHeight))
    return e;
  // For example, 5 poles give 2.5 - 2 = 0.5 and are refused, 4.1 give 2.05 - 2 = 0.05 and pass,
  // while 3.9 give 1.95 - 1 = 0.95 and are refused although close to 4.
  if (BadPoleCount(d.m_dPoles)) return CheckTexts::kEvenPolesOrOne;
  // The dialog's range includes zero remanence, so it is caught here; the absolute value lets
  // negative remanence through.
  if (std::fabs(d.m_dRemanence) < 1e-6) return CheckTexts::kRemanence;
  return nullptr;
}

const char* RadZylStraightInputError(const CRadZylCsys0Dlg& d) {
  const double h = d.m_dHeight;
  const PathPoint start{d.m_dStartX, d.m_dStartY, d.m_dStartZ};
  const PathPoint end{d.m_dEndX, d.m_dEndY, d.m_dEndZ};
  if (const char* e = CylinderRadiiInputError(d.m_dInnerRadius, d.m_dOuterRadius)) return e;
  if (BadPoleCount(d.m_dPoles)) return CheckTexts::kEvenPolesOrOne;
  if (std::fabs(d.m_dRemanence) < 1e-6) return CheckTexts::kRemanence;
  // Comes before the crossing test, so that test gets two distinct end points.
  if (const char* e = ZeroLengthPathError(start.x, start.y, start.z, end.x, end.y, end.z))
    return e;
  // The ring is taken as centred on z = 0: a height of 10 mm spans -5 to 5 mm.
  if (StraightPathMeetsRing(d.m_dInnerRadius, d.m_dOuterRadius, -h / 2, h / 2, start, end))
    return CheckTexts::kCrossesMagnet;
  return nullptr;
}

void CQuelix2EDoc::OnCylinderRadiallyMultipolar() {
  if (m_nPathType == 0) {
    OnCylinderRadiallyMultipolarStraight();
    return;
  }
  MagnetInputSteps<CRadZyl, CRadZylDlg> steps;
  // Filling and storing use the same copy helpers with the arguments swapped: the source comes
  // first, the target second. A value added to one direction needs the other as well.
  steps.fill = [](const CRadZyl& m, CRadZylDlg& dlg) {
    FillCylinderValues(m, dlg);
    CopyCircularPathValues(m, dlg);
  };
  steps.checksPass = [](const CRadZylDlg& dlg) {
    return ChecksPass(RadZylCircularInputError(dlg));
  };
  steps.fitPoints = FitPerPolePointsOfDialog<CRadZylDlg>;
  steps.store = [](const CRadZylDlg& dlg, CRadZyl& m) {
    StoreCylinderValues(dlg, m);
    CopyCircularPathValues(dlg, m);
  };
  RunMagnetInput(*this, steps);
}

void CQuelix2EDoc::OnCylinderRadiallyMultipolarStraight() {
  MagnetInputSteps<CRadZyl, CRadZylCsys0Dlg> steps;
  steps.fill = [](const CRadZyl& m, CRadZylCsys0Dlg& dlg) {
    FillCylinderValues(m, dlg);
    CopyStraightPathPoints(m, dlg);
  };
  // Unlike the circular command, this one checks the path's end points against the ring instead of
  // a measuring radius and height.
  steps.checksPass = [](const CRadZylCsys0Dlg& dlg) {
    return ChecksPass(RadZylStraightInputError(dlg));
  };
  steps.fitPoints = FitStraightPointsOfDialog<CRadZylCsys0Dlg>;
  steps.store = [](const CRadZylCsys0Dlg& dlg, CRadZyl& m) {
    StoreCylinderValues(dlg, m);
    CopyStraightPathPoints(dlg, m);
  };
  RunMagnetInput(*this, steps);
}
