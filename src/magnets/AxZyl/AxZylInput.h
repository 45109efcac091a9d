// Input checks of the axially multipolar cylinder: the geometric and logical checks the input
// command runs, in their fixed order, on the values of its dialogs. Each returns the message
// of the first check that fails, or NULL when every check passes.
#pragma once

class CAxZylDlg;
class CAxZylCsys0Dlg;

const char* AxZylCircularInputError(const CAxZylDlg& dlg);
const char* AxZylStraightInputError(const CAxZylCsys0Dlg& dlg);

// The straight path S..E (mm) meets the ring Ri..Ro between the planes z1 < z2: crosses or
// touches a face (also lying in a face plane over the ring) or a cylinder wall.
bool AxZylPathMeetsRing(double Ri, double Ro, double z1, double z2, const double start[3],
                        const double end[3]);
