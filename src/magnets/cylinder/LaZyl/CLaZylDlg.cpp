#include "magnets/cylinder/LaZyl/CLaZylDlg.h"

using namespace lazyl_dlg;

namespace {

// Caption, ids, sizes (circle, line) and the numbers of poles.
constexpr CylinderTemplates kTemplates{
    // clang-format off
    "Cylinder laterally multipolar", {kPoles, kInnerRadius, kOuterRadius, kHeight, kRemanence},
    CirclePathIds(kMeasRadius, kMeasHeight),
    LinePathIds(kStartX, kStartY, kStartZ, kEndX, kEndY, kEndZ), 175, 233, 183, 288,
    cylinder_limits::kLaZylPoles,
    // The fields, the deformation after a gap, OK and Cancel.
    // clang-format on
    {kCylinderCircleColumn, AndRowAt(EveryRow(7, kCylinderRowPitch, 7), 157), ButtonAt(32, 205),
     ButtonAt(93, 205)},
    {kCylinderLineColumn, AndRowAt(EveryRow(7, kCylinderRowPitch, 11), 237), ButtonAt(36, 266),
     ButtonAt(97, 266)}};

}  // namespace

CLaZylDlg::CLaZylDlg(void*) : DeformedCylinderDialog(kTemplates.Circle(IDD), kDeformation) {}

CLaZylCsys0Dlg::CLaZylCsys0Dlg(void*)
    : DeformedCylinderDialog(kTemplates.Line(IDD), kDeformation) {}
