// Input checks of the laterally multipolar cylinder: the checks the input command runs, in
// their fixed order, on the values of its dialogs. Each returns the message of the first
// check that fails, or NULL when every check passes.
#pragma once

class CLaZylDlg;
class CLaZylCsys0Dlg;

const char* LaZylCircularInputError(const CLaZylDlg& dlg);
const char* LaZylStraightInputError(const CLaZylCsys0Dlg& dlg);
