/*
 * Builds the two Halbach cylinder input dialogs, one with a measuring circle and one with a start
 * and end point, and exchanges their values. The base supplies the ring and segment controls, and
 * the derived classes add the path fields between them. The base also keeps the segment count edit
 * enabled only while the segmented box is ticked, both when the dialog opens and whenever the box
 * changes.
 */
#include "magnets/Halbach/CHalbachDlg.h"

using namespace halbach_dlg;

namespace {

// Also serves as the limit for the remanence, in both signs, and for the measuring height.
constexpr double kMaxLength = 100000.0;
constexpr double kMinLength = 1e-6;

}  // namespace

HalbachInputDialog::HalbachInputDialog(unsigned nTemplate, int cxDu, int cyDu)
    : CDialog(nTemplate, "Halbach Cylinder") {
  SetSizeDu(cxDu, cyDu);
}

void HalbachInputDialog::DeclareRing() {
  AddEdit(kPoles, "Number of poles:");
  AddEdit(kInnerRadius, "Inner radius (mm):");
  AddEdit(kOuterRadius, "Outer radius (mm):");
  AddEdit(kHeight, "Axial height (mm):");
  AddEdit(kRemanence, "Remanence (T):");
}

void HalbachInputDialog::DeclareSegments(const char* szCountLabel) {
  AddCheck(kSegmented, "segmented ?");
  AddEdit(kSegmentsPerPole, szCountLabel);
}

void HalbachInputDialog::ExchangeHeight(CDataExchange* pDX) {
  DDX_Text(pDX, kHeight, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, kMinLength, kMaxLength);
}

void HalbachInputDialog::ExchangeRing(CDataExchange* pDX) {
  DDX_Text(pDX, kPoles, m_dPoles);
  DDV_MinMaxDouble(pDX, m_dPoles, 2.0, 120.0);
  DDX_Text(pDX, kOuterRadius, m_dOuterRadius);
  DDV_MinMaxDouble(pDX, m_dOuterRadius, kMinLength, kMaxLength);
  DDX_Text(pDX, kRemanence, m_dRemanence);
  DDV_MinMaxDouble(pDX, m_dRemanence, -kMaxLength, kMaxLength);
  DDX_Text(pDX, kInnerRadius, m_dInnerRadius);
  // The lower limit of 1e-6 refuses an inner radius of zero. The two radii are not compared with
  // each other here.
  DDV_MinMaxDouble(pDX, m_dInnerRadius, kMinLength, kMaxLength);
}

// The count is exchanged whether or not the box is ticked, so a disabled edit still carries its
// value.
void HalbachInputDialog::ExchangeSegments(CDataExchange* pDX) {
  DDX_Text(pDX, kSegmentsPerPole, m_nSegmentsPerPole);
  DDX_Check(pDX, kSegmented, m_bSegmented);
}

BOOL HalbachInputDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  EnableSegmentCount();
  UpdateData(FALSE);
  return TRUE;
}

void HalbachInputDialog::OnControlChanged(int id) {
  CDialog::OnControlChanged(id);
  if (id != kSegmented) return;
  // The tick must reach m_bSegmented before the edit is switched. This runs the whole
  // DoDataExchange, so the other fields are read and range-checked as well.
  UpdateData(TRUE);
  EnableSegmentCount();
}

void HalbachInputDialog::EnableSegmentCount() {
  // Only the value 1 enables the edit; any other state of the box disables it.
  EnableDlgItem(kSegmentsPerPole, m_bSegmented == 1 ? TRUE : FALSE);
}

CHalbachDlg::CHalbachDlg() : HalbachInputDialog(IDD, 205, 225) {
  DeclareRing();
  AddEdit(kMeasRadius, "Measuring radius (mm):");
  AddEdit(kMeasHeight, "Measuring height (mm):");
  DeclareSegments("No. of segments per pole:");
}

void CHalbachDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kMeasHeight, m_dMeasHeight);
  DDV_MinMaxDouble(pDX, m_dMeasHeight, -kMaxLength, kMaxLength);
  ExchangeHeight(pDX);
  ExchangeRing(pDX);
  DDX_Text(pDX, kMeasRadius, m_dMeasRadius);
  DDV_MinMaxDouble(pDX, m_dMeasRadius, kMinLength, kMaxLength);
  ExchangeSegments(pDX);
}

CHalbachCsys0Dlg::CHalbachCsys0Dlg() : HalbachInputDialog(IDD, 214, 305) {
  DeclareRing();
  AddEdit(kStartX, "Location of start, x-comp. (mm):");
  AddEdit(kStartY, "Location of start, y-comp. (mm):");
  AddEdit(kStartZ, "Location of start, z-comp. (mm):");
  AddEdit(kEndX, "End location, x-comp. (mm):");
  AddEdit(kEndY, "End location, y-comp. (mm):");
  AddEdit(kEndZ, "End location, z-comp. (mm):");
  DeclareSegments("No. of segments per pole :");
}

void CHalbachCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kEndX, m_dEndX);
  DDX_Text(pDX, kEndY, m_dEndY);
  DDX_Text(pDX, kEndZ, m_dEndZ);
  ExchangeHeight(pDX);
  ExchangeRing(pDX);
  DDX_Text(pDX, kStartX, m_dStartX);
  DDX_Text(pDX, kStartY, m_dStartY);
  DDX_Text(pDX, kStartZ, m_dStartZ);
  ExchangeSegments(pDX);
}
