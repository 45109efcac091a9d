#include "magnets/AxZyl/CAxZylDlg.h"

using namespace axzyl_dlg;

namespace {

constexpr const char* kCaption = "Cylinder axially multipolar";
constexpr double kMaxLength = 1e6;
constexpr double kMinLength = 1e-6;

}  // namespace

AxZylInputDialog::AxZylInputDialog(unsigned nTemplate, int cxDu, int cyDu)
    : CDialog(nTemplate, kCaption) {
  SetSizeDu(cxDu, cyDu);
  AddEdit(kPoles, "Number of poles:");
  AddEdit(kInnerRadius, "Inner radius (mm):");
  AddEdit(kOuterRadius, "Outer radius (mm):");
  AddEdit(kHeight, "Axial height (mm):");
  AddEdit(kRemanence, "Remanence (T):");
}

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

void AxZylInputDialog::ExchangeRing(CDataExchange* pDX, double& dPoles, double& dOuterRadius,
                                    double& dRemanence, double& dInnerRadius) {
  DDX_Text(pDX, kPoles, dPoles);
  DDV_MinMaxDouble(pDX, dPoles, 1.0, 256.0);
  DDX_Text(pDX, kOuterRadius, dOuterRadius);
  DDV_MinMaxDouble(pDX, dOuterRadius, kMinLength, kMaxLength);
  DDX_Text(pDX, kRemanence, dRemanence);
  DDV_MinMaxDouble(pDX, dRemanence, -kMaxLength, kMaxLength);
  DDX_Text(pDX, kInnerRadius, dInnerRadius);
  DDV_MinMaxDouble(pDX, dInnerRadius, 0.0, kMaxLength);
}

CAxZylDlg::CAxZylDlg(void*) : AxZylInputDialog(IDD, 178, 309) {
  AddEdit(kMeasRadius, "Measuring radius (mm):");
  AddEdit(kMeasHeight, "Measuring height (mm):");
  DeclareChoices();
}

void CAxZylDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kHeight, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, kMinLength, kMaxLength);
  DDX_Text(pDX, kMeasHeight, m_dMeasHeight);
  ExchangeRing(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  DDX_Text(pDX, kMeasRadius, m_dMeasRadius);
  DDV_MinMaxDouble(pDX, m_dMeasRadius, kMinLength, kMaxLength);
  DDX_Check(pDX, kPlateTop, m_bPlateTop);
  DDX_Check(pDX, kPlateBottom, m_bPlateBottom);
  DDX_Check(pDX, kBearingTop, m_bBearingTop);
  DDX_Check(pDX, kBearingBottom, m_bBearingBottom);
  DDX_Text(pDX, kPlateDistance, m_dPlateDistance);
  DDV_MinMaxDouble(pDX, m_dPlateDistance, 0.0, kMaxLength);
  DDX_Text(pDX, kMutualDistance, m_dMutualDistance);
  DDV_MinMaxDouble(pDX, m_dMutualDistance, 0.0, kMaxLength);
}

CAxZylCsys0Dlg::CAxZylCsys0Dlg(void*) : AxZylInputDialog(IDD, 177, 371) {
  AddEdit(kStartX, "Location of start, x-comp. (mm):");
  AddEdit(kStartY, "Location of start, y-comp. (mm):");
  AddEdit(kStartZ, "Location of start, z-comp. (mm):");
  AddEdit(kEndX, "End location, x-comp. (mm):");
  AddEdit(kEndY, "End location, y-comp. (mm):");
  AddEdit(kEndZ, "End location, z-comp. (mm):");
  DeclareChoices();
}

void CAxZylCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kPlateDistance, m_dPlateDistance);
  DDV_MinMaxDouble(pDX, m_dPlateDistance, 0.0, kMaxLength);
  DDX_Text(pDX, kHeight, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, kMinLength, kMaxLength);
  ExchangeRing(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  DDX_Check(pDX, kPlateBottom, m_bPlateBottom);
  DDX_Check(pDX, kPlateTop, m_bPlateTop);
  DDX_Text(pDX, kEndX, m_dEndX);
  DDX_Text(pDX, kEndY, m_dEndY);
  DDX_Text(pDX, kEndZ, m_dEndZ);
  DDX_Text(pDX, kStartX, m_dStartX);
  DDX_Text(pDX, kStartY, m_dStartY);
  DDX_Text(pDX, kStartZ, m_dStartZ);
  DDX_Check(pDX, kBearingTop, m_bBearingTop);
  DDX_Check(pDX, kBearingBottom, m_bBearingBottom);
  DDX_Text(pDX, kMutualDistance, m_dMutualDistance);
  DDV_MinMaxDouble(pDX, m_dMutualDistance, 0.0, kMaxLength);
}
