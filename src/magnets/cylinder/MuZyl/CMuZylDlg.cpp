/*
 * Sets up the circular-path counterpart of that dialog, again only by passing a description to its
 * base.
 */
#include "magnets/cylinder/MuZyl/CMuZylDlg.h"

// Seven rows hold the five cylinder values plus the measuring radius and height.
CMuZylDlg::CMuZylDlg()
    : CylinderCircleDialog({.nTemplate = IDD,
                            .szCaption = kCaption,
                            .cxDu = 179,
                            .cyDu = 182,
                            .ids = kCylinder,
                            .path = CirclePathIds(IDC_MEAS_RADIUS, IDC_MEAS_HEIGHT),
                            .poles = cylinder_limits::kMuZylPoles.circle,
                            .places = {kCylinderCircleColumn, EveryRow(7, kCylinderRowPitch, 7),
                                       ButtonAt(34, 160), ButtonAt(95, 160)}}) {}
