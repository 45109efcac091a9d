// Input checks of the axially lateral cylinder, in their fixed order, on the values of its
// dialogs: the message of the first check that fails, or NULL when every check passes.
#pragma once

class CAlZylDlg;
class CAlZylCsys0Dlg;

const char* AlZylCircularInputError(const CAlZylDlg& dlg);
const char* AlZylStraightInputError(const CAlZylCsys0Dlg& dlg);

class CQuelix2EDoc;

// Input command of the type, Magnets menu 33009 "Cylinder axially lateral" (the input of its row
// in magnets/Registry.cpp): the dialog of the document's path type, filled from the document's
// magnet when it is of the type, the type's checks in their order, then the magnet created or
// refilled. On the straight path it hands over to OnCylinderAxiallyLateralStraight.
void OnCylinderAxiallyLateral(CQuelix2EDoc& doc);
void OnCylinderAxiallyLateralStraight(CQuelix2EDoc& doc);
