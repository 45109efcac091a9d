// Input checks of the axially lateral cylinder, in their fixed order, on the values of its
// dialogs: the message of the first check that fails, or NULL when every check passes.
#pragma once

class CAlZylDlg;
class CAlZylCsys0Dlg;

const char* AlZylCircularInputError(const CAlZylDlg& dlg);
const char* AlZylStraightInputError(const CAlZylCsys0Dlg& dlg);
