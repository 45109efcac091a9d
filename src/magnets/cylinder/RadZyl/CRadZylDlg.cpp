#include "magnets/cylinder/RadZyl/CRadZylDlg.h"

using namespace radzyl_dlg;

namespace {

constexpr double kMinLength = 1e-6;  // mm
constexpr double kMaxValue = 1e6;
constexpr double kMaxPolesStraight = 1e6;

// Caption, ids, sizes (circle, line) and the least number of poles.
constexpr CylinderTemplates kTemplates{
    "Cylinder radially multipolar", {kPoles, kInnerRadius, kOuterRadius, kHeight, kRemanence},
    CirclePathIds(kMeasRadius, kMeasHeight),
    LinePathIds(kStartX, kStartY, kStartZ, kEndX, kEndY, kEndZ), 179, 182, 186, 257, 1.0};

constexpr CylinderTemplate StraightTemplate(unsigned nTemplate) {
  CylinderTemplate t = kTemplates.Line(nTemplate);
  t.dMaxPoles = kMaxPolesStraight;
  return t;
}

}  // namespace

CRadZylDlg::CRadZylDlg(void*) : CylinderCircleDialog(kTemplates.Circle(IDD)) {}

void CRadZylDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kHeight, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, -kMaxValue, kMaxValue);
  DDX_Text(pDX, kMeasHeight, m_dMeasHeight);
  DDV_MinMaxDouble(pDX, m_dMeasHeight, -kMaxValue, kMaxValue);
  ExchangeMeasRadius(pDX, m_dMeasRadius, kMinLength);
  ExchangeCylinder(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
}

CRadZylCsys0Dlg::CRadZylCsys0Dlg(void*) : CylinderStraightDialog(StraightTemplate(IDD)) {}
