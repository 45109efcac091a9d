#include "magnets/cylinder/MuZyl/CMuZylCsys0Dlg.h"

CMuZylCsys0Dlg::CMuZylCsys0Dlg()
    : CylinderStraightDialog(
          {IDD, kCaption, 182, 251, kCylinder,
           LinePathIds(IDC_START_X, IDC_START_Y, IDC_START_Z, IDC_END_X, IDC_END_Y, IDC_END_Z),
           cylinder_limits::kMuZylPoles.line}) {}
