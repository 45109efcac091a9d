/*
 * Builds the two input dialogs of the segmented cuboid and moves their values between controls and
 * members. A shared base holds what both have in common, and each derived constructor adds its own
 * edits before calling DeclarePoles, so the plate and pole controls come last. Each DoDataExchange
 * likewise handles its own fields between ExchangeMagnet and ExchangePlatesAndPoles.
 */
#include "magnets/CubSeg/CCubSegDlg.h"

#include <string>

namespace {

constexpr double kMax = 1e6;

}  // namespace

CubSegInputDialog::CubSegInputDialog(unsigned nTemplate, int cxDu, int cyDu)
    : CDialog(nTemplate, "Segmented Cuboid multipolar") {
  SetSizeDu(cxDu, cyDu);
  AddEdit(IDC_POLES, "Number of poles:");
  AddEdit(IDC_LENGTH_Y, "Length y-direction (mm):");
  AddEdit(IDC_LENGTH_Z, "Length z-direction (mm):");
}

// Declares all eight pole rows, whatever number of poles is entered. The ids run in pairs: pole 3
// (i = 2) has polarity ids +4 and +5 and bound ids +4 and +5.
void CubSegInputDialog::DeclarePoles() {
  AddStatic(" Soft magnetic plates:");
  AddCheck(IDC_PLATE_TOP, "Top:");
  AddCheck(IDC_PLATE_BOTTOM, "Bottom:");
  AddEdit(IDC_PLATE_DISTANCE, " Plate distance (mm):");
  for (int i = 0; i < 8; ++i) {
    AddStatic(CString("Pole " + std::to_string(i + 1)));
    AddRadio(IDC_POLARITY + 2 * i, "N", true);
    AddRadio(IDC_POLARITY + 2 * i + 1, "S");
    AddEdit(IDC_POLE_BOUNDS + 2 * i, "Start (mm):");
    AddEdit(IDC_POLE_BOUNDS + 2 * i + 1, "End (mm):");
  }
}

// Exchanges the remanence too, although its edit is added by the derived constructors: a further
// dialog on this base must add IDC_REMANENCE itself.
void CubSegInputDialog::ExchangeMagnet(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_POLES, m_dPoles);
  DDV_MinMaxDouble(pDX, m_dPoles, 1, 8);
  DDX_Text(pDX, IDC_LENGTH_Y, m_dLengthY);
  DDV_MinMaxDouble(pDX, m_dLengthY, -kMax, kMax);
  DDX_Text(pDX, IDC_LENGTH_Z, m_dLengthZ);
  DDV_MinMaxDouble(pDX, m_dLengthZ, -kMax, kMax);
  DDX_Text(pDX, IDC_REMANENCE, m_dRemanence);
  DDV_MinMaxDouble(pDX, m_dRemanence, -kMax, kMax);
}

void CubSegInputDialog::ExchangePlatesAndPoles(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_PLATE_TOP, m_bPlateTop);
  DDX_Check(pDX, IDC_PLATE_BOTTOM, m_bPlateBottom);
  DDX_Text(pDX, IDC_PLATE_DISTANCE, m_dPlateDistance);
  DDV_MinMaxDouble(pDX, m_dPlateDistance, 0, kMax);
  for (int i = 0; i < 16; ++i) DDX_Text(pDX, IDC_POLE_BOUNDS + i, m_dPoleBounds[i]);
  // Each N/S pair is one radio group, addressed through its first button, so the member holds the
  // index within the pair: 0 for N, 1 for S.
  for (int i = 0; i < 8; ++i) DDX_Radio(pDX, IDC_POLARITY + 2 * i, m_nPolarity[i]);
}

CCubSegDlg::CCubSegDlg() : CubSegInputDialog(IDD, 395, 309) {
  AddEdit(IDC_START_X, "Location of start, x-comp. (mm):");
  AddEdit(IDC_START_Y, "Location of start, y-comp. (mm):");
  AddEdit(IDC_START_Z, "Location of start, z-comp. (mm):");
  AddEdit(IDC_END_X, "End location, x-comp. (mm):");
  AddEdit(IDC_END_Y, " End location, y-comp. (mm):");
  AddEdit(IDC_END_Z, "End location, z-comp. (mm):");
  AddEdit(IDC_REMANENCE, "Remanence (T):");
  DeclarePoles();
}

void CCubSegDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeMagnet(pDX);
  DDX_Text(pDX, IDC_END_X, m_dEndX);
  DDX_Text(pDX, IDC_END_Y, m_dEndY);
  DDX_Text(pDX, IDC_END_Z, m_dEndZ);
  DDX_Text(pDX, IDC_START_X, m_dStartX);
  DDX_Text(pDX, IDC_START_Y, m_dStartY);
  DDX_Text(pDX, IDC_START_Z, m_dStartZ);
  ExchangePlatesAndPoles(pDX);
}

CCubSegCsys1Dlg::CCubSegCsys1Dlg() : CubSegInputDialog(IDD, 385, 302) {
  AddEdit(IDC_REMANENCE, "Remanence (T):");
  AddEdit(IDC_MEAS_RADIUS, "Measureing radius (mm):");
  AddEdit(IDC_MEAS_HEIGHT, "Measureing height (mm):");
  DeclarePoles();
}

void CCubSegCsys1Dlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeMagnet(pDX);
  DDX_Text(pDX, IDC_MEAS_RADIUS, m_dMeasRadius);
  DDV_MinMaxDouble(pDX, m_dMeasRadius, 1e-6, kMax);
  DDX_Text(pDX, IDC_MEAS_HEIGHT, m_dMeasHeight);
  DDV_MinMaxDouble(pDX, m_dMeasHeight, -kMax, kMax);
  ExchangePlatesAndPoles(pDX);
}
