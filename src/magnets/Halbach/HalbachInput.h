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
