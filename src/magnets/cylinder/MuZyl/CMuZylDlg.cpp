#include "magnets/cylinder/MuZyl/CMuZylDlg.h"

CMuZylDlg::CMuZylDlg()
    : CylinderCircleDialog({IDD, kCaption, 179, 182, kCylinder,
                            CirclePathIds(IDC_MEAS_RADIUS, IDC_MEAS_HEIGHT),
                            cylinder_limits::kMuZylPoles.circle}) {}
