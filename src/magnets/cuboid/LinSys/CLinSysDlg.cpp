#include "magnets/cuboid/LinSys/CLinSysDlg.h"

#include "magnets/common/DialogFields.h"
#include "magnets/cuboid/CuboidLimits.h"

namespace {

using namespace input_limits;
using cuboid_limits::kLinSysCircle;
using cuboid_limits::kLinSysPoles;

}  // namespace

LinSysInputDialog::LinSysInputDialog(unsigned nTemplate, int cxDu, int cyDu,
                                     const PathControlIds& pathIds, int nPlateTop,
                                     int nPlateBottom)
    : CuboidInputDialog(nTemplate, "Cuboid homogeneously multipolar", cxDu, cyDu, pathIds,
                        {nPlateTop, nPlateBottom, IDC_PLATE_DISTANCE}) {
  AddEdit(IDC_POLES, "Number of poles:");
  AddEdit(IDC_LENGTH_X, "Length x-direction (mm):");
  AddEdit(IDC_LENGTH_Y, "Length y-direction (mm):");
  AddEdit(IDC_LENGTH_Z, "Length z-direction (mm):");
}

void LinSysInputDialog::DeclareBowAndPlates(const char* szTopLabel) {
  AddCheck(IDC_BOW_SHAPED, "Bow shaped magnetization:");
  AddEdit(IDC_DEFORMATION, "Deformation:");
  DeclarePlates(szTopLabel);
}

CLinSysDlg::CLinSysDlg()
    : LinSysInputDialog(IDD, 260, 300,
                        LinePathIds(IDC_START_X, IDC_START_Y, IDC_START_Z, IDC_END_X, IDC_END_Y,
                                    IDC_END_Z),
                        IDC_PLATE_TOP, IDC_PLATE_BOTTOM) {
  DeclareStraightPath(" End location, y-comp. (mm):");
  AddEdit(IDC_REMANENCE, "Remanence (T):");
  DeclareBowAndPlates("Top:");
}

void CLinSysDlg::DoDataExchange(CDataExchange* pDX) {
  using D = CLinSysDlg;
  using F = DialogField<D>;
  static constexpr F kFields[] = {
      F::Number(IDC_LENGTH_X, &D::m_dLengthX, kLength),
      F::Number(IDC_LENGTH_Y, &D::m_dLengthY, kLength),
      F::Number(IDC_LENGTH_Z, &D::m_dLengthZ, kLength),
      F::Number(IDC_POLES, &D::m_dPoles, kLinSysPoles),
      F::Number(IDC_REMANENCE, &D::m_dRemanence, kRemanence)};
  static constexpr F kBow[] = {F::Number(IDC_DEFORMATION, &D::m_dDeformation, kDeformation),
                               F::Flag(IDC_BOW_SHAPED, &D::m_bBowShaped)};
  ExchangeEnd(pDX, *this);
  ExchangeFields(pDX, *this, kFields);
  ExchangeStart(pDX, *this);
  ExchangePlates(pDX);
  ExchangeFields(pDX, *this, kBow);
}

CLinSysCsys1Dlg::CLinSysCsys1Dlg()
    : LinSysInputDialog(IDD, 260, 290, CirclePathIds(IDC_MEAS_RADIUS, IDC_MEAS_HEIGHT),
                        IDC_PLATE_TOP, IDC_PLATE_BOTTOM) {
  AddEdit(IDC_REMANENCE, "Remanence (T):");
  DeclareCirclePath();
  AddStatic(" Direction of magnetization:");
  AddRadio(IDC_DIRECTION_X, "x", true);
  AddRadio(IDC_DIRECTION_Y, "y");
  AddRadio(IDC_DIRECTION_Z, "z");
  DeclareBowAndPlates(" Top:");
}

void CLinSysCsys1Dlg::DoDataExchange(CDataExchange* pDX) {
  using D = CLinSysCsys1Dlg;
  using F = DialogField<D>;
  static constexpr F kFields[] = {
      F::Flag(IDC_PLATE_BOTTOM, &D::m_bPlateBottom),
      F::Number(IDC_PLATE_DISTANCE, &D::m_dPlateDistance, kLengthOrZero),
      F::Flag(IDC_PLATE_TOP, &D::m_bPlateTop),
      F::Number(IDC_MEAS_HEIGHT, &D::m_dMeasHeight),
      F::Number(IDC_MEAS_RADIUS, &D::m_dMeasRadius, kLinSysCircle.measRadius),
      F::Number(IDC_POLES, &D::m_dPoles, kLinSysPoles),
      F::Number(IDC_REMANENCE, &D::m_dRemanence, kRemanence),
      F::Number(IDC_LENGTH_X, &D::m_dLengthX, kLength),
      F::Number(IDC_LENGTH_Y, &D::m_dLengthY, kLength),
      F::Number(IDC_LENGTH_Z, &D::m_dLengthZ, kLength),
      F::Choice(IDC_DIRECTION_X, &D::m_nDirection),
      F::Number(IDC_DEFORMATION, &D::m_dDeformation, kDeformation),
      F::Flag(IDC_BOW_SHAPED, &D::m_bBowShaped)};
  ExchangeFields(pDX, *this, kFields);
}
