// Input command of the diametrical cylinder (Magnets menu 32771 "Cylinder diametrical"): the
// circular-path dialog CDiZylDlg or, on the straight path, CDiZylCsys0Dlg, with the type's
// checks in their fixed order; then the magnet is created or refilled (MagnetInput.h).
#include "magnets/cylinder/DiZyl/DiZylInput.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/DiZyl/CDiZylDlg.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/cylinder/CylinderInput.h"

namespace {

constexpr CylinderPoleRule kPoleRule = cylinder_limits::kDiZylPoles.rule;

// The fields both dialogs share, magnet to dialog and back (the two poles are fixed).
template <class From, class To>
void CopyDiZylValues(const From& from, To& to) {
  to.m_dHeight = from.m_dHeight;
  to.m_dOuterRadius = from.m_dOuterRadius;
  to.m_dRemanence = from.m_dRemanence;
  to.m_dInnerRadius = from.m_dInnerRadius;
}

// The steps both dialogs share: the values without the poles and the path's.
template <class Dlg>
MagnetInputSteps<CDiZyl, Dlg> DiZylInputSteps() {
  return PathInputSteps<CDiZyl, Dlg>(CopyDiZylValues<CDiZyl, Dlg>, CopyDiZylValues<Dlg, CDiZyl>);
}

}  // namespace

void OnCylinderDiametrical(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnCylinderDiametricalStraight(doc);
    return;
  }
  auto steps = DiZylInputSteps<CDiZylDlg>();
  steps.checksPass = [](const CDiZylDlg& dlg) {
    return CheckPasses(CylinderCircleDialogError(dlg, kPoleRule));
  };
  steps.fitPoints = [](CQuelix2EDoc& doc, const CDiZylDlg&, bool bCreated) {
    return FitQuarterTurnFieldValues(doc, bCreated);
  };
  const auto storeValues = steps.store;
  steps.store = [storeValues](const CDiZylDlg& dlg, CDiZyl& m) {
    storeValues(dlg, m);
    m.m_nPoles = 2;
  };
  RunMagnetInput(doc, steps);
}

void OnCylinderDiametricalStraight(CQuelix2EDoc& doc) {
  auto steps = DiZylInputSteps<CDiZylCsys0Dlg>();
  steps.checksPass = [&doc](const CDiZylCsys0Dlg& dlg) {
    return CheckPasses(CylinderLineDialogError(dlg, kPoleRule)) && CylinderLinePathPasses(doc, dlg);
  };
  RunMagnetInput(doc, steps);
}
