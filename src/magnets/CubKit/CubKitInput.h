// Input checks of the cuboid kit: the checks the input command runs, in their fixed order, on
// the values of its dialogs. Each returns the message of the first check that fails, or an
// empty text when every check passes.
#pragma once

#include "platform/Types.h"

class CCubKitDlg;
class CCubKitDlgCsys1;

CString CubKitStraightInputError(const CCubKitDlg& dlg);
CString CubKitCircularInputError(const CCubKitDlgCsys1& dlg);
