// Input checks of the laterally multipolar cylinder: the checks the input command runs, in
// their fixed order, on the values of its dialogs. Each returns the message of the first
// check that fails, or NULL when every check passes.
#pragma once

class CLaZylDlg;
class CLaZylCsys0Dlg;

const char* LaZylCircularInputError(const CLaZylDlg& dlg);
const char* LaZylStraightInputError(const CLaZylCsys0Dlg& dlg);

class CQuelix2EDoc;

// Input command of the type, Magnets menu 32775 "Cylinder laterally multipolar" (the input of its
// row in magnets/Registry.cpp): the dialog of the document's path type, filled from the document's
// magnet when it is of the type, the type's checks in their order, then the magnet created or
// refilled. On the straight path it hands over to OnCylinderLaterallyMultipolarStraight.
void OnCylinderLaterallyMultipolar(CQuelix2EDoc& doc);
void OnCylinderLaterallyMultipolarStraight(CQuelix2EDoc& doc);
