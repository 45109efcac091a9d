/*
 * Sets up the straight-path input dialog of the circumferentially multipolar cylinder by handing
 * its base one description of template, control ids, pole limits and layout.
 */
#include "magnets/cylinder/MuZyl/CMuZylCsys0Dlg.h"

// The row count 11 is five cylinder values plus six end-point coordinates.
CMuZylCsys0Dlg::CMuZylCsys0Dlg()
    : CylinderStraightDialog({.nTemplate = IDD,
                              .szCaption = kCaption,
                              .cxDu = 182,
                              .cyDu = 251,
                              .ids = kCylinder,
                              .path = LinePathIds(IDC_START_X, IDC_START_Y, IDC_START_Z, IDC_END_X,
                                                  IDC_END_Y, IDC_END_Z),
                              .poles = cylinder_limits::kMuZylPoles.line,
                              .places = {kCylinderLineColumn, EveryRow(7, kCylinderRowPitch, 11),
                                         ButtonAt(35, 230), ButtonAt(97, 230)}}) {}
