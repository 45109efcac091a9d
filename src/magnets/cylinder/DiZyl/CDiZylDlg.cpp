/*
 * Describes both input dialogs in one constant table, from which each constructor takes its own
 * template.
 */
#include "magnets/cylinder/DiZyl/CDiZylDlg.h"

namespace {

using Ids = DiZylControlIds;

// The row counts follow from the fields: four shared values and two for the circle make 6, the
// same four and six path coordinates make 10. A field added to a dialog needs its count raised
// too.
constexpr CylinderTemplates kTemplates{
    "Cylinder diametrical",
    {0, Ids::IDC_INNER_RADIUS, Ids::IDC_OUTER_RADIUS, Ids::IDC_HEIGHT, Ids::IDC_REMANENCE},
    CirclePathIds(CDiZylDlg::IDC_MEAS_RADIUS, CDiZylDlg::IDC_MEAS_HEIGHT),
    LinePathIds(CDiZylCsys0Dlg::IDC_START_X, CDiZylCsys0Dlg::IDC_START_Y,
                CDiZylCsys0Dlg::IDC_START_Z, CDiZylCsys0Dlg::IDC_END_X, CDiZylCsys0Dlg::IDC_END_Y,
                CDiZylCsys0Dlg::IDC_END_Z),
    172,
    169,
    186,
    246,
    cylinder_limits::kDiZylPoles,
    // Six fields, or ten, then OK and Cancel.
    {kCylinderCircleColumn, EveryRow(7, kCylinderRowPitch, 6), ButtonAt(31, 146),
     ButtonAt(91, 146)},
    {kCylinderLineColumn, EveryRow(7, kCylinderRowPitch, 10), ButtonAt(37, 224),
     ButtonAt(99, 224)}};

}  // namespace

CDiZylDlg::CDiZylDlg() : CylinderCircleDialog(kTemplates.Circle(IDD)) {}

CDiZylCsys0Dlg::CDiZylCsys0Dlg() : CylinderStraightDialog(kTemplates.Line(IDD)) {}
