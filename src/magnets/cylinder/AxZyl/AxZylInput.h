// Input checks of the axially multipolar cylinder: the geometric and logical checks the input
// command runs, in their fixed order, on the values of its dialogs. Each returns the message
// of the first check that fails, or NULL when every check passes.
#pragma once

class CAxZylDlg;
class CAxZylCsys0Dlg;

const char* AxZylCircularInputError(const CAxZylDlg& dlg);
const char* AxZylStraightInputError(const CAxZylCsys0Dlg& dlg);

class CQuelix2EDoc;

// Input command of the type, Magnets menu 32772 "Cylinder axially multipolar" (the input of its
// row in magnets/Registry.cpp): the dialog of the document's path type, filled from the document's
// magnet when it is of the type, the type's checks in their order, then the magnet created or
// refilled. On the straight path it hands over to OnCylinderAxiallyMultipolarStraight.
void OnCylinderAxiallyMultipolar(CQuelix2EDoc& doc);
void OnCylinderAxiallyMultipolarStraight(CQuelix2EDoc& doc);
