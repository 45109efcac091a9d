/*
 * Declares the controls of the circular and the straight input dialog and moves their values to
 * and from the members. Both share the caption, the cylinder controls and the deformation field,
 * and differ in their path controls.
 */
#include "magnets/AlZyl/CAlZylDlg.h"

using namespace alzyl_dlg;

namespace {

constexpr const char* kCaption = "Cylinder axially lateral";
// Same lower limit as the pole check in the input command; change both together.
constexpr double kMinPoles = 4.0;

const CylinderControlIds kCylinderIds{kPoles, kInnerRadius, kOuterRadius, kHeight, kRemanence};

// MFC expects the range check directly after the exchange of the same control, so the two calls
// stay paired. Both 0 and 1 are accepted.
void ExchangeDeformation(CDataExchange* pDX, double& value) {
  DDX_Text(pDX, kDeformation, value);
  DDV_MinMaxDouble(pDX, value, 0.0, 1.0);
}

}  // namespace

CAlZylDlg::CAlZylDlg(void*)
    : CylinderInputDialog(IDD, kCaption, 175, 208, kCylinderIds,
                          {.nMeasRadius = kMeasRadius, .nMeasHeight = kMeasHeight}) {
  DeclareCircularPath();
  AddEdit(kDeformation, "Deformation:");
}

void CAlZylDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeHeight(pDX, m_dHeight);
  ExchangeMeasHeight(pDX, m_dMeasHeight);
  ExchangeCylinder(pDX, m_dPoles, kMinPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeMeasRadius(pDX, m_dMeasRadius);
  ExchangeDeformation(pDX, m_dDeformation);
}

CAlZylCsys0Dlg::CAlZylCsys0Dlg(void*)
    : CylinderInputDialog(IDD, kCaption, 183, 280, kCylinderIds,
                          {.nStartX = kStartX, .nStartY = kStartY, .nStartZ = kStartZ,
                           .nEndX = kEndX, .nEndY = kEndY, .nEndZ = kEndZ}) {
  DeclareStraightPath();
  AddEdit(kDeformation, "Deformation:");
}

void CAlZylCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeEnd(pDX, m_dEndX, m_dEndY, m_dEndZ);
  ExchangeHeight(pDX, m_dHeight);
  ExchangeCylinder(pDX, m_dPoles, kMinPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeStart(pDX, m_dStartX, m_dStartY, m_dStartZ);
  ExchangeDeformation(pDX, m_dDeformation);
}
