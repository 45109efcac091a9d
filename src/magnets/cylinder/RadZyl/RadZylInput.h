// Input checks of the radially multipolar cylinder: the checks the input command runs, in
// their fixed order, on the values of its dialogs. Each returns the message of the first
// check that fails, or NULL when every check passes.
#pragma once

class CRadZylDlg;
class CRadZylCsys0Dlg;

const char* RadZylCircularInputError(const CRadZylDlg& dlg);
const char* RadZylStraightInputError(const CRadZylCsys0Dlg& dlg);

class CQuelix2EDoc;

// Input command of the type, Magnets menu 32985 "Cylinder radially multipolar" (the input of its
// row in magnets/Registry.cpp): the dialog of the document's path type, filled from the document's
// magnet when it is of the type, the type's checks in their order, then the magnet created or
// refilled. On the straight path it hands over to OnCylinderRadiallyMultipolarStraight.
void OnCylinderRadiallyMultipolar(CQuelix2EDoc& doc);
void OnCylinderRadiallyMultipolarStraight(CQuelix2EDoc& doc);
