/*
 * Moves the values of the two cylinder dialogs between their controls and members and holds each
 * number to a fixed range. Both dialogs share the ring exchange and differ in their path fields,
 * pole limit and height range. Fields are exchanged one after another, so the order of the calls
 * decides which out-of-range entry is reported first.
 */
#include "magnets/RadZyl/CRadZylDlg.h"

using namespace radzyl_dlg;

namespace {

constexpr const char* kCaption = "Cylinder radially multipolar";
constexpr double kMaxValue = 1e6;
// Keeps lengths that must not be zero above zero; the inner radius has its own lower limit of 0,
// so a solid cylinder can be entered.
constexpr double kMinLength = 1e-6;
constexpr double kMaxPolesCircular = 256;
constexpr double kMaxPolesStraight = 1e6;

const CylinderControlIds kCylinderIds{kPoles, kInnerRadius, kOuterRadius, kHeight, kRemanence};

void ExchangeRange(CDataExchange* pDX, int nId, double& value, double lo, double hi) {
  // The range check must directly follow its own text exchange: MFC reports a failed check against
  // the control exchanged last.
  DDX_Text(pDX, nId, value);
  DDV_MinMaxDouble(pDX, value, lo, hi);
}

// Poles, outer radius, remanence and inner radius, in this order.
void ExchangeRing(CDataExchange* pDX, double& poles, double maxPoles, double& outer,
                  double& remanence, double& inner) {
  ExchangeRange(pDX, kPoles, poles, 1.0, maxPoles);
  ExchangeRange(pDX, kOuterRadius, outer, kMinLength, kMaxValue);
  ExchangeRange(pDX, kRemanence, remanence, -kMaxValue, kMaxValue);
  ExchangeRange(pDX, kInnerRadius, inner, 0.0, kMaxValue);
}

}  // namespace

CRadZylDlg::CRadZylDlg(void*)
    : CylinderInputDialog(IDD, kCaption, 179, 182, kCylinderIds,
                          {.nMeasRadius = kMeasRadius, .nMeasHeight = kMeasHeight}) {
  DeclareCircularPath();
}

void CRadZylDlg::DoDataExchange(CDataExchange* pDX) {
  // Zero and negative heights pass here and are left to the circular input check.
  ExchangeRange(pDX, kHeight, m_dHeight, -kMaxValue, kMaxValue);
  ExchangeRange(pDX, kMeasHeight, m_dMeasHeight, -kMaxValue, kMaxValue);
  ExchangeRange(pDX, kMeasRadius, m_dMeasRadius, kMinLength, kMaxValue);
  ExchangeRing(pDX, m_dPoles, kMaxPolesCircular, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
}

CRadZylCsys0Dlg::CRadZylCsys0Dlg(void*)
    : CylinderInputDialog(IDD, kCaption, 186, 257, kCylinderIds,
                          {.nStartX = kStartX, .nStartY = kStartY, .nStartZ = kStartZ,
                           .nEndX = kEndX, .nEndY = kEndY, .nEndZ = kEndZ}) {
  DeclareStraightPath();
}

void CRadZylCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeEnd(pDX, m_dEndX, m_dEndY, m_dEndZ);
  ExchangeRange(pDX, kHeight, m_dHeight, kMinLength, kMaxValue);
  ExchangeRing(pDX, m_dPoles, kMaxPolesStraight, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeStart(pDX, m_dStartX, m_dStartY, m_dStartZ);
}
