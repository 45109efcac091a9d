// Input checks of the cuboid kit: the checks the input command runs, in their fixed order, on
// the values of its dialogs. Each returns the message of the first check that fails, or an
// empty text when every check passes.
#pragma once

#include "platform/Types.h"

class CCubKitDlg;
class CCubKitDlgCsys1;

CString CubKitStraightInputError(const CCubKitDlg& dlg);
CString CubKitCircularInputError(const CCubKitDlgCsys1& dlg);

class CQuelix2EDoc;

// Input command of the type, Magnets menu 33036 "Cuboid kit" (the input of its row in
// magnets/Registry.cpp): the dialog of the document's path type, filled from the document's magnet
// when it is of the type, the type's checks in their order, then the magnet created or refilled.
// On the circular path it hands over to OnCuboidKitCircular.
void OnCuboidKit(CQuelix2EDoc& doc);
void OnCuboidKitCircular(CQuelix2EDoc& doc);
