// Input command of the circumferentially multipolar cylinder (Magnets menu 32773): the
// circular-path dialog CMuZylDlg or, on the straight path, CMuZylCsys0Dlg, with the type's
// checks in their fixed order; then the magnet is created or refilled (MagnetInput.h).
#include "magnets/cylinder/MuZyl/MuZylInput.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/MuZyl/CMuZylCsys0Dlg.h"
#include "magnets/cylinder/MuZyl/CMuZylDlg.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/cylinder/CylinderInput.h"

namespace {

constexpr CylinderPoleRule kPoleRule = cylinder_limits::kMuZylPoles.rule;

}  // namespace

void OnCylinderCircumferentiallyMultipolar(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnCylinderCircumferentiallyMultipolarStraight(doc);
    return;
  }
  auto steps = CylinderInputSteps<CMuZyl, CMuZylDlg>();
  steps.checksPass = [](const CMuZylDlg& dlg) {
    return CheckPasses(CylinderCircleDialogError(dlg, kPoleRule));
  };
  RunMagnetInput(doc, steps);
}

void OnCylinderCircumferentiallyMultipolarStraight(CQuelix2EDoc& doc) {
  auto steps = CylinderInputSteps<CMuZyl, CMuZylCsys0Dlg>();
  steps.checksPass = [&doc](const CMuZylCsys0Dlg& dlg) {
    return CheckPasses(CylinderLineDialogError(dlg, kPoleRule)) && CylinderLinePathPasses(doc, dlg);
  };
  RunMagnetInput(doc, steps);
}
