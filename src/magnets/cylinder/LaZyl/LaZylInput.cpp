// The input command of the laterally multipolar cylinder (command 32775): the circular or the
// straight dialog by the document's path type, the checks, the shape preview of a distorted
// magnetisation, then one update of the document.
#include "magnets/cylinder/LaZyl/LaZylInput.h"

#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/LaZyl/CLaZylDlg.h"
#include "magnets/cylinder/CylinderInput.h"

const char* LaZylCircularInputError(const CLaZylDlg& d) {
  return CylinderCircleDialogError(d, cylinder_limits::kLaZylPoles.rule);
}

const char* LaZylStraightInputError(const CLaZylCsys0Dlg& d) {
  return CylinderLineDialogPathError(d, cylinder_limits::kLaZylPoles.rule);
}

void OnCylinderLaterallyMultipolar(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnCylinderLaterallyMultipolarStraight(doc);
    return;
  }
  RunDeformedCylinderInput<CLaZyl, CLaZylDlg>(doc, LaZylCircularInputError);
}

void OnCylinderLaterallyMultipolarStraight(CQuelix2EDoc& doc) {
  RunDeformedCylinderInput<CLaZyl, CLaZylCsys0Dlg>(doc, LaZylStraightInputError);
}
