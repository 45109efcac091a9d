// The input checks of the Halbach cylinder's two dialogs, in their fixed order: the message of
// the first that fails, or NULL. The warning about many poles is not a failure; it is shown by
// the command (HalbachManyPolesWarning).
#pragma once

class CHalbachDlg;
class CHalbachCsys0Dlg;

const char* HalbachCircularInputError(const CHalbachDlg& dlg);
const char* HalbachStraightInputError(const CHalbachCsys0Dlg& dlg);
// The warning shown before the segment check when more than 36 poles are entered, or NULL.
const char* HalbachManyPolesWarning(double dPoles, bool bStraight);

class CQuelix2EDoc;

// Input command of the type, Magnets menu 32984 "Halbach cylinder" (the input of its row in
// magnets/Registry.cpp): the dialog of the document's path type, filled from the document's magnet
// when it is of the type, the type's checks in their order, then the magnet created or refilled.
// On the straight path it hands over to OnHalbachCylinderStraight.
void OnHalbachCylinder(CQuelix2EDoc& doc);
void OnHalbachCylinderStraight(CQuelix2EDoc& doc);
