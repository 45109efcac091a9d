/*
 * Builds both input dialogs of the radially multipolar cylinder from one constant table, from
 * which each constructor takes its circular or straight half by template id. Only the circular
 * dialog replaces the data exchange, to fix its own reading order and height limits.
 */
#include "magnets/cylinder/RadZyl/CRadZylDlg.h"

using namespace radzyl_dlg;

namespace {

using cylinder_limits::kRadZylCircle;

// Caption, ids, sizes (circle, line) and the numbers of poles.
constexpr CylinderTemplates kTemplates{"Cylinder radially multipolar",
                                       {kPoles, kInnerRadius, kOuterRadius, kHeight, kRemanence},
                                       CirclePathIds(kMeasRadius, kMeasHeight),
                                       LinePathIds(kStartX, kStartY, kStartZ, kEndX, kEndY, kEndZ),
                                       179,
                                       182,
                                       186,
                                       257,
                                       cylinder_limits::kRadZylPoles,
                                       {kCylinderCircleColumn, EveryRow(7, kCylinderRowPitch, 7),
                                        ButtonAt(34, 160), ButtonAt(95, 160)},
                                       {kCylinderLineColumn, EveryRow(7, kCylinderRowPitch, 11),
                                        ButtonAt(37, 234), ButtonAt(99, 234)}};

}  // namespace

// The parent pointer is accepted but ignored.
CRadZylDlg::CRadZylDlg(void*) : CylinderCircleDialog(kTemplates.Circle(IDD)) {}

// Order matters: a failed MFC range check throws and leaves later fields unread, so a bad height
// is reported before a bad pole count. Each check directly follows the read of its own field.
void CRadZylDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kHeight, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, cylinder_limits::kRadZylCircleHeight);
  DDX_Text(pDX, kMeasHeight, m_dMeasHeight);
  DDV_MinMaxDouble(pDX, m_dMeasHeight, kRadZylCircle.measHeight);
  ExchangeMeasRadius(pDX, m_dMeasRadius, kRadZylCircle.measRadius);
  ExchangeCylinder(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
}

CRadZylCsys0Dlg::CRadZylCsys0Dlg(void*) : CylinderStraightDialog(kTemplates.Line(IDD)) {}
