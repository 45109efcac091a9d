// The input command of the axially lateral cylinder (command 33009): the circular or the
// straight dialog by the document's path type, the checks, the shape preview of a deformed
// magnetisation, then one update of the document.
#include "magnets/cylinder/AlZyl/AlZylInput.h"

#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AlZyl/CAlZylDlg.h"
#include "magnets/cylinder/CylinderInput.h"

const char* AlZylCircularInputError(const CAlZylDlg& d) {
  return CylinderCircleDialogError(d, cylinder_limits::kAlZylPoles.rule);
}

const char* AlZylStraightInputError(const CAlZylCsys0Dlg& d) {
  return CylinderLineDialogPathError(d, cylinder_limits::kAlZylPoles.rule);
}

void OnCylinderAxiallyLateral(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnCylinderAxiallyLateralStraight(doc);
    return;
  }
  RunDeformedCylinderInput<CAlZyl, CAlZylDlg>(doc, AlZylCircularInputError);
}

void OnCylinderAxiallyLateralStraight(CQuelix2EDoc& doc) {
  RunDeformedCylinderInput<CAlZyl, CAlZylCsys0Dlg>(doc, AlZylStraightInputError);
}
