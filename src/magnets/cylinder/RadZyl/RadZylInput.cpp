// The input command of the radially multipolar cylinder (command 32985): the circular or the
// straight dialog by the document's path type, the checks, then one update of the document.
#include "magnets/cylinder/RadZyl/RadZylInput.h"

#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/cylinder/RadZyl/CRadZylDlg.h"
#include "magnets/cylinder/CylinderInput.h"

const char* RadZylCircularInputError(const CRadZylDlg& d) {
  return CylinderCircleDialogError(d, cylinder_limits::kRadZylPoles.rule);
}

const char* RadZylStraightInputError(const CRadZylCsys0Dlg& d) {
  return CylinderLineDialogPathError(d, cylinder_limits::kRadZylPoles.rule);
}

void OnCylinderRadiallyMultipolar(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnCylinderRadiallyMultipolarStraight(doc);
    return;
  }
  auto steps = CylinderInputSteps<CRadZyl, CRadZylDlg>();
  steps.checksPass = [](const CRadZylDlg& dlg) {
    return CheckPasses(RadZylCircularInputError(dlg));
  };
  RunMagnetInput(doc, steps);
}

void OnCylinderRadiallyMultipolarStraight(CQuelix2EDoc& doc) {
  auto steps = CylinderInputSteps<CRadZyl, CRadZylCsys0Dlg>();
  steps.checksPass = [](const CRadZylCsys0Dlg& dlg) {
    return CheckPasses(RadZylStraightInputError(dlg));
  };
  RunMagnetInput(doc, steps);
}
