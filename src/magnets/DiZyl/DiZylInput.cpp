// Input command of the diametrical cylinder (Magnets menu 32771 "Cylinder diametrical"): the
// circular-path dialog CDiZylDlg or, on the straight path, CDiZylCsys0Dlg, with the type's
// checks in their fixed order; then the magnet is created or refilled (MagnetInput.h).
#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnets/DiZyl/CDiZyl.h"
#include "magnets/DiZyl/CDiZylDlg.h"
#include "magnets/common/CheckTexts.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/cylinder/CylinderInput.h"

namespace {

// The fields both dialogs share, magnet to dialog and back (the two poles are fixed).
template <class From, class To>
void CopyDiZylValues(const From& from, To& to) {
  to.m_dHeight = from.m_dHeight;
  to.m_dOuterRadius = from.m_dOuterRadius;
  to.m_dRemanence = from.m_dRemanence;
  to.m_dInnerRadius = from.m_dInnerRadius;
}

}  // namespace

void CQuelix2EDoc::OnCylinderDiametrical() {
  if (m_nPathType == 0) {
    OnCylinderDiametricalStraight();
    return;
  }
  MagnetInputSteps<CDiZyl, CDiZylDlg> steps;
  steps.fill = [](const CDiZyl& m, CDiZylDlg& dlg) {
    CopyDiZylValues(m, dlg);
    CopyCircularPathValues(m, dlg);
  };
  steps.checksPass = [](const CDiZylDlg& dlg) {
    if (const char* e = CylinderCircleInputError(dlg.m_dInnerRadius, dlg.m_dOuterRadius,
                                                 dlg.m_dHeight, dlg.m_dMeasRadius,
                                                 dlg.m_dMeasHeight))
      return InputError(e);
    if (std::fabs(dlg.m_dRemanence) < 1e-6) return InputError(CheckTexts::kRemanence);
    return true;
  };
  steps.fitPoints = [](CQuelix2EDoc& doc, const CDiZylDlg&, bool bCreated) {
    return FitQuarterTurnFieldValues(doc, bCreated);
  };
  steps.store = [](const CDiZylDlg& dlg, CDiZyl& m) {
    CopyDiZylValues(dlg, m);
    CopyCircularPathValues(dlg, m);
    m.m_nPoles = 2;
  };
  RunMagnetInput(*this, steps);
}

void CQuelix2EDoc::OnCylinderDiametricalStraight() {
  MagnetInputSteps<CDiZyl, CDiZylCsys0Dlg> steps;
  steps.fill = [](const CDiZyl& m, CDiZylCsys0Dlg& dlg) {
    CopyDiZylValues(m, dlg);
    CopyStraightPathPoints(m, dlg);
  };
  steps.checksPass = [this](const CDiZylCsys0Dlg& dlg) {
    const double ri = dlg.m_dInnerRadius, ro = dlg.m_dOuterRadius, h = dlg.m_dHeight;
    if (const char* e = CylinderRadiiInputError(ri, ro)) return InputError(e);
    if (std::fabs(dlg.m_dRemanence) < 1e-6) return InputError(CheckTexts::kRemanence);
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
  steps.fitPoints = FitStraightPointsOfDialog<CDiZylCsys0Dlg>;
  steps.store = [](const CDiZylCsys0Dlg& dlg, CDiZyl& m) {
    CopyDiZylValues(dlg, m);
    CopyStraightPathPoints(dlg, m);
  };
  RunMagnetInput(*this, steps);
}
