// Input checks of the axially multipolar cylinder: the geometric and logical checks the input
// command runs, in their fixed order, on the values of its dialogs. Each returns the message
// of the first check that fails, or NULL when every check passes.
#pragma once

class CAxZylDlg;
class CAxZylCsys0Dlg;

const char* AxZylCircularInputError(const CAxZylDlg& dlg);
const char* AxZylStraightInputError(const CAxZylCsys0Dlg& dlg);
