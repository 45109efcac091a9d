// Input checks of the radially multipolar cylinder: the checks the input command runs, in
// their fixed order, on the values of its dialogs. Each returns the message of the first
// check that fails, or NULL when every check passes.
#pragma once

class CRadZylDlg;
class CRadZylCsys0Dlg;

const char* RadZylCircularInputError(const CRadZylDlg& dlg);
const char* RadZylStraightInputError(const CRadZylCsys0Dlg& dlg);
