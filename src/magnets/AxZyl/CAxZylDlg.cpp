/*
 * Builds the two input dialogs of the axially multipolar cylinder, one for a circular measuring
 * path and one for a straight one. Their common base hands the caption, the cylinder's control ids
 * and the path's control ids to the general cylinder dialog. Each constructor then declares its
 * path before the shared plate and bearing groups, and DoDataExchange moves the values between
 * controls and members.
 */
#include "magnets/AxZyl/CAxZylDlg.h"

using namespace axzyl_dlg;

namespace {

constexpr const char* kCaption = "Cylinder axially multipolar";
constexpr double kMaxLength = 1e6;
// Lower limit of the pole number, passed on by both dialogs; the pages divide by that number.
constexpr double kMinPoles = 1.0;

}  // namespace

AxZylInputDialog::AxZylInputDialog(unsigned nTemplate, int cxDu, int cyDu,
                                   const PathControlIds& pathIds)
    : CylinderInputDialog(nTemplate, kCaption, cxDu, cyDu,
                          {kPoles, kInnerRadius, kOuterRadius, kHeight, kRemanence}, pathIds) {}

// Not called by the base constructor: each dialog calls it itself, after its path.
void AxZylInputDialog::DeclareChoices() {
  BeginGroupBox("Soft magnetic plates:");
  AddCheck(kPlateTop, "Top:");
  AddCheck(kPlateBottom, "Bottom:");
  AddEdit(kPlateDistance, "Plate distance (mm):");
  EndGroupBox();
  BeginGroupBox("Magnetic bearing:");
  AddCheck(kBearingTop, "Top:");
  AddCheck(kBearingBottom, "Bottom:");
  AddEdit(kMutualDistance, "Mutual distance (mm):");
  EndGroupBox();
}

// The pointer argument is unnamed and ignored.
CAxZylDlg::CAxZylDlg(void*)
    : AxZylInputDialog(IDD, 178, 309, {.nMeasRadius = kMeasRadius, .nMeasHeight = kMeasHeight}) {
  DeclareCircularPath();
  DeclareChoices();
}

void CAxZylDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeHeight(pDX, m_dHeight);
  ExchangeMeasHeight(pDX, m_dMeasHeight);
  ExchangeCylinder(pDX, m_dPoles, kMinPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeMeasRadius(pDX, m_dMeasRadius);
  DDX_Check(pDX, kPlateTop, m_bPlateTop);
  DDX_Check(pDX, kPlateBottom, m_bPlateBottom);
  DDX_Check(pDX, kBearingTop, m_bBearingTop);
  DDX_Check(pDX, kBearingBottom, m_bBearingBottom);
  DDX_Text(pDX, kPlateDistance, m_dPlateDistance);
  // In MFC a range check applies to the control exchanged last, so it must directly follow its
  // DDX_Text. Zero is accepted.
  DDV_MinMaxDouble(pDX, m_dPlateDistance, 0.0, kMaxLength);
  DDX_Text(pDX, kMutualDistance, m_dMutualDistance);
  DDV_MinMaxDouble(pDX, m_dMutualDistance, 0.0, kMaxLength);
}

CAxZylCsys0Dlg::CAxZylCsys0Dlg(void*)
    : AxZylInputDialog(IDD, 177, 371,
                       {.nStartX = kStartX, .nStartY = kStartY, .nStartZ = kStartZ,
                        .nEndX = kEndX, .nEndY = kEndY, .nEndZ = kEndZ}) {
  DeclareStraightPath();
  DeclareChoices();
}

// The exchange order differs from the circular dialog's; it decides which out-of-range field is
// reported first.
void CAxZylCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kPlateDistance, m_dPlateDistance);
  DDV_MinMaxDouble(pDX, m_dPlateDistance, 0.0, kMaxLength);
  ExchangeHeight(pDX, m_dHeight);
  ExchangeCylinder(pDX, m_dPoles, kMinPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  DDX_Check(pDX, kPlateBottom, m_bPlateBottom);
  DDX_Check(pDX, kPlateTop, m_bPlateTop);
  ExchangeEnd(pDX, m_dEndX, m_dEndY, m_dEndZ);
  ExchangeStart(pDX, m_dStartX, m_dStartY, m_dStartZ);
  DDX_Check(pDX, kBearingTop, m_bBearingTop);
  DDX_Check(pDX, kBearingBottom, m_bBearingBottom);
  DDX_Text(pDX, kMutualDistance, m_dMutualDistance);
  DDV_MinMaxDouble(pDX, m_dMutualDistance, 0.0, kMaxLength);
}
