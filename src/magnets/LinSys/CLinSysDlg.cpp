/*
 * Defines two input dialogs for a multipolar block, one with start and end points of a path and
 * one with a measuring radius, a measuring height and a choice of magnetisation direction. The
 * constructors create the controls and DoDataExchange connects them with the members, linked by
 * control id, so the order of creation and the order of exchange are independent.
 */
#include "magnets/LinSys/CLinSysDlg.h"

namespace {

constexpr const char* kCaption = "Cuboid multipolar";
// A small positive limit instead of 0, so that zero and negative lengths are refused.
constexpr double kMinLength = 1e-6;  // mm
constexpr double kMax = 1e6;         // mm, and the bound of the remanence in T
constexpr double kMaxPoles = 256;

void ExchangeLength(CDataExchange* pDX, int id, double& value) {
  DDX_Text(pDX, id, value);
  DDV_MinMaxDouble(pDX, value, kMinLength, kMax);
}

}  // namespace

CLinSysDlg::CLinSysDlg() : CDialog(IDD, kCaption) {
  SetSizeDu(260, 300);
  AddEdit(IDC_POLES, "Number of poles:");
  AddEdit(IDC_LENGTH_X, "Length x-direction (mm):");
  AddEdit(IDC_LENGTH_Y, "Length y-direction (mm):");
  AddEdit(IDC_LENGTH_Z, "Length z-direction (mm):");
  AddEdit(IDC_START_X, "Location of start, x-comp. (mm):");
  AddEdit(IDC_START_Y, "Location of start, y-comp. (mm):");
  AddEdit(IDC_START_Z, "Location of start, z-comp. (mm):");
  AddEdit(IDC_END_X, "End location, x-comp. (mm):");
  AddEdit(IDC_END_Y, " End location, y-comp. (mm):");
  AddEdit(IDC_END_Z, "End location, z-comp. (mm):");
  AddEdit(IDC_REMANENCE, "Remanence (T):");
  AddCheck(IDC_BOW_SHAPED, "Bow shaped magnetization:");
  AddEdit(IDC_DEFORMATION, "Deformation:");
  AddStatic(" Soft magnetic plates:");
  AddCheck(IDC_PLATE_TOP, "Top:");
  AddCheck(IDC_PLATE_BOTTOM, "Bottom:");
  AddEdit(IDC_PLATE_DISTANCE, " Plate distance (mm):");
}

void CLinSysDlg::DoDataExchange(CDataExchange* pDX) {
  // Path coordinates have no range check, since a point may lie on either side of the origin.
  DDX_Text(pDX, IDC_END_X, m_dEndX);
  DDX_Text(pDX, IDC_END_Y, m_dEndY);
  DDX_Text(pDX, IDC_END_Z, m_dEndZ);
  ExchangeLength(pDX, IDC_LENGTH_X, m_dLengthX);
  ExchangeLength(pDX, IDC_LENGTH_Y, m_dLengthY);
  ExchangeLength(pDX, IDC_LENGTH_Z, m_dLengthZ);
  DDX_Text(pDX, IDC_POLES, m_dPoles);
  // The count is exchanged as a double and just its range is checked here, so a fraction such as
  // 2.5 passes this step.
  DDV_MinMaxDouble(pDX, m_dPoles, 1, kMaxPoles);
  DDX_Text(pDX, IDC_REMANENCE, m_dRemanence);
  // The range is symmetric because a negative remanence, which reverses the magnetisation, is
  // allowed.
  DDV_MinMaxDouble(pDX, m_dRemanence, -kMax, kMax);
  DDX_Text(pDX, IDC_START_X, m_dStartX);
  DDX_Text(pDX, IDC_START_Y, m_dStartY);
  DDX_Text(pDX, IDC_START_Z, m_dStartZ);
  DDX_Check(pDX, IDC_PLATE_TOP, m_bPlateTop);
  DDX_Check(pDX, IDC_PLATE_BOTTOM, m_bPlateBottom);
  DDX_Text(pDX, IDC_PLATE_DISTANCE, m_dPlateDistance);
  // Unlike the lengths, the distance may be 0. The range applies whether or not a plate is ticked.
  DDV_MinMaxDouble(pDX, m_dPlateDistance, 0, kMax);
  DDX_Text(pDX, IDC_DEFORMATION, m_dDeformation);
  DDV_MinMaxDouble(pDX, m_dDeformation, 0, 1);
  DDX_Check(pDX, IDC_BOW_SHAPED, m_bBowShaped);
}

CLinSysCsys1Dlg::CLinSysCsys1Dlg() : CDialog(IDD, kCaption) {
  SetSizeDu(260, 290);
  AddEdit(IDC_POLES, "Number of poles:");
  AddEdit(IDC_LENGTH_X, "Length x-direction (mm):");
  AddEdit(IDC_LENGTH_Y, "Length y-direction (mm):");
  AddEdit(IDC_LENGTH_Z, "Length z-direction (mm):");
  AddEdit(IDC_REMANENCE, "Remanence (T):");
  AddEdit(IDC_MEAS_RADIUS, "Measuring radius (mm):");
  AddEdit(IDC_MEAS_HEIGHT, "Measuring height (mm):");
  AddStatic(" Direction of magnetization:");
  // The three buttons form one group, and the extra argument is given for the first alone.
  // DDX_Radio is passed that first id and counts from it, so x, y and z must stay in this order.
  AddRadio(IDC_DIRECTION_X, "x", true);
  AddRadio(IDC_DIRECTION_Y, "y");
  AddRadio(IDC_DIRECTION_Z, "z");
  AddCheck(IDC_BOW_SHAPED, "Bow shaped magnetization:");
  AddEdit(IDC_DEFORMATION, "Deformation:");
  AddStatic(" Soft magnetic plates:");
  AddCheck(IDC_PLATE_TOP, " Top:");
  AddCheck(IDC_PLATE_BOTTOM, "Bottom:");
  AddEdit(IDC_PLATE_DISTANCE, " Plate distance (mm):");
}

void CLinSysCsys1Dlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_PLATE_BOTTOM, m_bPlateBottom);
  DDX_Text(pDX, IDC_PLATE_DISTANCE, m_dPlateDistance);
  DDV_MinMaxDouble(pDX, m_dPlateDistance, 0, kMax);
  DDX_Check(pDX, IDC_PLATE_TOP, m_bPlateTop);
  // The height may be zero or negative and has no limits, while the radius must be at least
  // kMinLength.
  DDX_Text(pDX, IDC_MEAS_HEIGHT, m_dMeasHeight);
  DDX_Text(pDX, IDC_MEAS_RADIUS, m_dMeasRadius);
  DDV_MinMaxDouble(pDX, m_dMeasRadius, kMinLength, kMax);
  DDX_Text(pDX, IDC_POLES, m_dPoles);
  DDV_MinMaxDouble(pDX, m_dPoles, 1, kMaxPoles);
  DDX_Text(pDX, IDC_REMANENCE, m_dRemanence);
  DDV_MinMaxDouble(pDX, m_dRemanence, -kMax, kMax);
  ExchangeLength(pDX, IDC_LENGTH_X, m_dLengthX);
  ExchangeLength(pDX, IDC_LENGTH_Y, m_dLengthY);
  ExchangeLength(pDX, IDC_LENGTH_Z, m_dLengthZ);
  // Yields the position within the group: 0 for x, 1 for y, 2 for z.
  DDX_Radio(pDX, IDC_DIRECTION_X, m_nDirection);
  DDX_Text(pDX, IDC_DEFORMATION, m_dDeformation);
  DDV_MinMaxDouble(pDX, m_dDeformation, 0, 1);
  DDX_Check(pDX, IDC_BOW_SHAPED, m_bBowShaped);
}
