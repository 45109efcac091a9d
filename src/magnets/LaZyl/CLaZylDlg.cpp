/*
 * Builds the two input dialogs of the cylinder, one for a circular and one for a straight
 * measuring path, and moves their values between controls and members. Both share the cylinder's
 * control ids and the deformation field and differ in the path fields.
 */
#include "magnets/LaZyl/CLaZylDlg.h"

using namespace lazyl_dlg;

namespace {

constexpr const char* kCaption = "Cylinder laterally multipolar";
// Matches the check for fewer than 4 poles in LaZylInput.cpp; change both together.
constexpr double kMinPoles = 4.0;

const CylinderControlIds kCylinderIds{kPoles, kInnerRadius, kOuterRadius, kHeight, kRemanence};

void ExchangeDeformation(CDataExchange* pDX, double& value) {
  DDX_Text(pDX, kDeformation, value);
  // 0 means no distortion, which also skips the shape preview after input.
  DDV_MinMaxDouble(pDX, value, 0.0, 1.0);
}

}  // namespace

CLaZylDlg::CLaZylDlg(void*)
    : CylinderInputDialog(IDD, kCaption, 175, 233, kCylinderIds,
                          {.nMeasRadius = kMeasRadius, .nMeasHeight = kMeasHeight}) {
  DeclareCircularPath();
  AddEdit(kDeformation, "Deformation:");
}

void CLaZylDlg::DoDataExchange(CDataExchange* pDX) {
  // The order of the exchanges decides which of several invalid entries is reported first.
  ExchangeHeight(pDX, m_dHeight);
  ExchangeMeasHeight(pDX, m_dMeasHeight);
  ExchangeCylinder(pDX, m_dPoles, kMinPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeMeasRadius(pDX, m_dMeasRadius);
  ExchangeDeformation(pDX, m_dDeformation);
}

CLaZylCsys0Dlg::CLaZylCsys0Dlg(void*)
    : CylinderInputDialog(IDD, kCaption, 183, 288, kCylinderIds,
                          {.nStartX = kStartX, .nStartY = kStartY, .nStartZ = kStartZ,
                           .nEndX = kEndX, .nEndY = kEndY, .nEndZ = kEndZ}) {
  DeclareStraightPath();
  AddEdit(kDeformation, "Deformation:");
}

void CLaZylCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeEnd(pDX, m_dEndX, m_dEndY, m_dEndZ);
  ExchangeHeight(pDX, m_dHeight);
  ExchangeCylinder(pDX, m_dPoles, kMinPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeStart(pDX, m_dStartX, m_dStartY, m_dStartZ);
  ExchangeDeformation(pDX, m_dDeformation);
}
