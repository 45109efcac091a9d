// Input command of the circumferentially multipolar cylinder (Magnets menu 32773): the
// circular-path dialog CMuZylDlg or, on the straight path, CMuZylCsys0Dlg, with the type's
// checks in their fixed order; then the magnet is created or refilled (MagnetInput.h).
#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnets/MuZyl/CMuZyl.h"
#include "magnets/MuZyl/CMuZylCsys0Dlg.h"
#include "magnets/MuZyl/CMuZylDlg.h"
#include "magnets/common/CheckTexts.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/cylinder/CylinderInput.h"

namespace {

// The pole and remanence checks both dialogs share, in their order.
bool PolesAndRemanencePass(double p, double br) {
  if (std::fabs(p * 0.5) - std::floor(p * 0.5) > 0.1 && p != 1)
    return InputError(CheckTexts::kEvenPolesOrOne);
  if (p < 4) return InputError(CheckTexts::kFourPoles);
  if (std::fabs(br) < 1e-6) return InputError(CheckTexts::kRemanence);
  return true;
}

}  // namespace

void CQuelix2EDoc::OnCylinderCircumferentiallyMultipolar() {
  if (m_nPathType == 0) {
    OnCylinderCircumferentiallyMultipolarStraight();
    return;
  }
  MagnetInputSteps<CMuZyl, CMuZylDlg> steps;
  steps.fill = [](const CMuZyl& m, CMuZylDlg& dlg) {
    FillCylinderValues(m, dlg);
    CopyCircularPathValues(m, dlg);
  };
  steps.checksPass = [](const CMuZylDlg& dlg) {
    if (const char* e = CylinderCircleInputError(dlg.m_dInnerRadius, dlg.m_dOuterRadius,
                                                 dlg.m_dHeight, dlg.m_dMeasRadius,
                                                 dlg.m_dMeasHeight))
      return InputError(e);
    return PolesAndRemanencePass(dlg.m_dPoles, dlg.m_dRemanence);
  };
  steps.fitPoints = FitPerPolePointsOfDialog<CMuZylDlg>;
  steps.store = [](const CMuZylDlg& dlg, CMuZyl& m) {
    StoreCylinderValues(dlg, m);
    CopyCircularPathValues(dlg, m);
  };
  RunMagnetInput(*this, steps);
}

void CQuelix2EDoc::OnCylinderCircumferentiallyMultipolarStraight() {
  MagnetInputSteps<CMuZyl, CMuZylCsys0Dlg> steps;
  steps.fill = [](const CMuZyl& m, CMuZylCsys0Dlg& dlg) {
    FillCylinderValues(m, dlg);
    CopyStraightPathPoints(m, dlg);
  };
  steps.checksPass = [this](const CMuZylCsys0Dlg& dlg) {
    const double ri = dlg.m_dInnerRadius, ro = dlg.m_dOuterRadius, h = dlg.m_dHeight;
    if (const char* e = CylinderRadiiInputError(ri, ro)) return InputError(e);
    if (!PolesAndRemanencePass(dlg.m_dPoles, dlg.m_dRemanence)) return false;
    const double sx = dlg.m_dStartX, sy = dlg.m_dStartY, sz = dlg.m_dStartZ;
    const double ex = dlg.m_dEndX, ey = dlg.m_dEndY, ez = dlg.m_dEndZ;
    if (const char* e = ZeroLengthPathError(sx, sy, sz, ex, ey, ez)) return InputError(e);
    // The path must not cross or touch the magnet: its upper and lower end faces (annuli
    // Ri..Ro at z = +-h/2), then its inner and outer wall. Each check shows its own message.
    if (PathCrossesCylinderWall(ri, ro, h / 2, h / 2, sx, sy, sz, ex, ey, ez)) return false;
    if (PathCrossesCylinderWall(ri, ro, -h / 2, -h / 2, sx, sy, sz, ex, ey, ez)) return false;
    if (PathCrossesCylinderWall(ri, 0, -h / 2, h / 2, sx, sy, sz, ex, ey, ez)) return false;
    if (PathCrossesCylinderWall(ro, 0, -h / 2, h / 2, sx, sy, sz, ex, ey, ez)) return false;
    return true;
  };
  steps.fitPoints = FitStraightPointsOfDialog<CMuZylCsys0Dlg>;
  steps.store = [](const CMuZylCsys0Dlg& dlg, CMuZyl& m) {
    StoreCylinderValues(dlg, m);
    CopyStraightPathPoints(dlg, m);
  };
  RunMagnetInput(*this, steps);
}
