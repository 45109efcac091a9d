#include "magnets/cylinder/LaZyl/CLaZylDlg.h"

using namespace lazyl_dlg;

namespace {

// Caption, ids, sizes (circle, line) and the numbers of poles.
constexpr CylinderTemplates kTemplates{
    "Cylinder laterally multipolar", {kPoles, kInnerRadius, kOuterRadius, kHeight, kRemanence},
    CirclePathIds(kMeasRadius, kMeasHeight),
    LinePathIds(kStartX, kStartY, kStartZ, kEndX, kEndY, kEndZ), 175, 233, 183, 288,
    cylinder_limits::kLaZylPoles};

}  // namespace

CLaZylDlg::CLaZylDlg(void*) : DeformedCylinderDialog(kTemplates.Circle(IDD), kDeformation) {}

CLaZylCsys0Dlg::CLaZylCsys0Dlg(void*)
    : DeformedCylinderDialog(kTemplates.Line(IDD), kDeformation) {}
