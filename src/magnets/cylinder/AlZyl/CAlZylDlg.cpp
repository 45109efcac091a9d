#include "magnets/cylinder/AlZyl/CAlZylDlg.h"

using namespace alzyl_dlg;

namespace {

// Caption, ids, sizes (circle, line) and the numbers of poles.
constexpr CylinderTemplates kTemplates{
    // clang-format off
    "Cylinder axially lateral", {kPoles, kInnerRadius, kOuterRadius, kHeight, kRemanence},
    CirclePathIds(kMeasRadius, kMeasHeight),
    LinePathIds(kStartX, kStartY, kStartZ, kEndX, kEndY, kEndZ), 175, 208, 183, 280,
    cylinder_limits::kAlZylPoles,
    // The fields, the deformation after a gap, OK and Cancel.
    // clang-format on
    {kCylinderCircleColumn, AndRowAt(EveryRow(7, kCylinderRowPitch, 7), 157), ButtonAt(32, 184),
     ButtonAt(93, 184)},
    {kCylinderLineColumn, AndRowAt(EveryRow(7, kCylinderRowPitch, 11), 233), ButtonAt(36, 258),
     ButtonAt(97, 258)}};

}  // namespace

CAlZylDlg::CAlZylDlg(void*) : DeformedCylinderDialog(kTemplates.Circle(IDD), kDeformation) {}

CAlZylCsys0Dlg::CAlZylCsys0Dlg(void*)
    : DeformedCylinderDialog(kTemplates.Line(IDD), kDeformation) {}
