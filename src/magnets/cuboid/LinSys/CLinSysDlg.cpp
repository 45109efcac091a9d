/*
 * Lays out the two input dialogs in dialog units and moves their values between controls and
 * members, with a range for each number. The shared base constructor adds the poles and lengths,
 * each dialog then adds its path and remanence, and DeclareBowAndPlates closes the list. The order
 * of these calls matters, because fields take the rows of the column template in the order they
 * are added, while boxes, titles and radio buttons get their own rectangles through Place. Checks
 * that compare several fields are left to the input command.
 */
#include "magnets/cuboid/LinSys/CLinSysDlg.h"

#include "magnets/common/DialogFields.h"
#include "magnets/cuboid/CuboidLimits.h"

namespace {

using namespace input_limits;
using cuboid_limits::kLinSysCircle;
using cuboid_limits::kLinSysPoles;

// Both templates: one column, rows 18 dialog units apart. The straight path's: the magnet's
// fields with the path's, the bow box, the deformation, the plates, OK and Cancel.
constexpr FieldColumn kColumn{5, 115, 60, 14};
constexpr int kPitch = 18;
// The eleven regular rows start at 7, 25 and so on to 7 + 10 * 18 = 187, for the poles, three
// lengths, six path coordinates and the remanence. The row at 221 is for the deformation and the
// one at 269 for the plate distance. A field added to the constructor needs a row here too, or the
// later fields move onto the wrong ones.
constexpr ColumnTemplate kLinePlaces{kColumn, AndRowAt(AndRowAt(EveryRow(7, kPitch, 11), 221), 269),
                                     ButtonAt(37, 296), ButtonAt(98, 296)};
constexpr DuRect kLineBow{5, 207, 120, 10};
constexpr PlatePlaces kLinePlates{{5, 243, 80, 8}, {5, 255, 40, 10}, {55, 255, 50, 10}};
// The circular path's: the magnet's fields with the path's, the direction of magnetisation, the
// bow box, the deformation, the plates, OK and Cancel.
constexpr ColumnTemplate kCirclePlaces{kColumn,
                                       AndRowAt(AndRowAt(EveryRow(7, kPitch, 7), 179), 227),
                                       ButtonAt(37, 254), ButtonAt(98, 254)};
// Stands below the last of the circle's seven regular rows, which starts at 7 + 6 * 18 = 115.
constexpr DuRect kDirectionTitle{5, 137, 100, 8};
constexpr DuRect kDirection[3] = {{5, 149, 25, 10}, {40, 149, 25, 10}, {75, 149, 25, 10}};
constexpr DuRect kCircleBow{5, 165, 120, 10};
constexpr PlatePlaces kCirclePlates{{5, 201, 80, 8}, {5, 213, 40, 10}, {55, 213, 50, 10}};

}  // namespace

LinSysInputDialog::LinSysInputDialog(unsigned nTemplate, int cxDu, int cyDu,
                                     const PathControlIds& pathIds, int nPlateTop, int nPlateBottom,
                                     const ColumnTemplate& places)
    : CuboidInputDialog(nTemplate, "Cuboid homogeneously multipolar", cxDu, cyDu, pathIds,
                        {nPlateTop, nPlateBottom, IDC_PLATE_DISTANCE}, places) {
  // Added before the derived constructors run, so these four take the first four rows in both
  // dialogs.
  AddField(IDC_POLES, "Number of poles:");
  AddField(IDC_LENGTH_X, "Length x-direction (mm):");
  AddField(IDC_LENGTH_Y, "Length y-direction (mm):");
  AddField(IDC_LENGTH_Z, "Length z-direction (mm):");
}

// Has to be called after the regular fields: the deformation takes the next free row, which both
// templates place just under the bow box, and the plate distance the last one.
void LinSysInputDialog::DeclareBowAndPlates(const DuRect& bow, const PlatePlaces& plates,
                                            const char* szTopLabel) {
  AddCheck(IDC_BOW_SHAPED, "Bow shaped magnetization:");
  Place(bow);
  AddField(IDC_DEFORMATION, "Deformation:");
  DeclarePlates(plates, szTopLabel);
}

CLinSysDlg::CLinSysDlg()
    : LinSysInputDialog(
          IDD, 185, 318,
          LinePathIds(IDC_START_X, IDC_START_Y, IDC_START_Z, IDC_END_X, IDC_END_Y, IDC_END_Z),
          IDC_PLATE_TOP, IDC_PLATE_BOTTOM, kLinePlaces) {
  // The path coordinates come before the remanence, which so lands on the eleventh row, directly
  // above the bow box.
  DeclareStraightPath(" End location, y-comp. (mm):");
  AddField(IDC_REMANENCE, "Remanence (T):");
  DeclareBowAndPlates(kLineBow, kLinePlates, "Top:");
}

void CLinSysDlg::DoDataExchange(CDataExchange* pDX) {
  using D = CLinSysDlg;
  using F = DialogField<D>;
  static constexpr F kFields[] = {F::Number(IDC_LENGTH_X, &D::m_dLengthX, kLength),
                                  F::Number(IDC_LENGTH_Y, &D::m_dLengthY, kLength),
                                  F::Number(IDC_LENGTH_Z, &D::m_dLengthZ, kLength),
                                  F::Count(IDC_POLES, &D::m_dPoles, kLinSysPoles),
                                  F::Number(IDC_REMANENCE, &D::m_dRemanence, kRemanence)};
  static constexpr F kBow[] = {F::Number(IDC_DEFORMATION, &D::m_dDeformation, kDeformation),
                               F::Flag(IDC_BOW_SHAPED, &D::m_bBowShaped)};
  // The calls run in the order in which the values are to be exchanged and checked: end point,
  // magnet, start point, plates, bow. This differs from the order on the screen.
  ExchangeEnd(pDX, *this);
  ExchangeFields(pDX, *this, kFields);
  ExchangeStart(pDX, *this);
  ExchangePlates(pDX);
  ExchangeFields(pDX, *this, kBow);
}

CLinSysCsys1Dlg::CLinSysCsys1Dlg()
    : LinSysInputDialog(IDD, 185, 276, CirclePathIds(IDC_MEAS_RADIUS, IDC_MEAS_HEIGHT),
                        IDC_PLATE_TOP, IDC_PLATE_BOTTOM, kCirclePlaces) {
  AddField(IDC_REMANENCE, "Remanence (T):");
  DeclareCirclePath();
  AddStatic(" Direction of magnetization:");
  Place(kDirectionTitle);
  // The exchange names only this button and counts from it, so x, y and z must stay in this order
  // to give 0, 1 and 2.
  AddRadio(IDC_DIRECTION_X, "x", true);
  Place(kDirection[0]);
  AddRadio(IDC_DIRECTION_Y, "y");
  Place(kDirection[1]);
  AddRadio(IDC_DIRECTION_Z, "z");
  Place(kDirection[2]);
  DeclareBowAndPlates(kCircleBow, kCirclePlates, " Top:");
}

void CLinSysCsys1Dlg::DoDataExchange(CDataExchange* pDX) {
  using D = CLinSysCsys1Dlg;
  using F = DialogField<D>;
  // One table covers the whole dialog, the plates included, so ExchangePlates is not called here.
  // The table's order is the order of exchange: plates first, bow last.
  static constexpr F kFields[] = {
      F::Flag(IDC_PLATE_BOTTOM, &D::m_bPlateBottom),
      F::Number(IDC_PLATE_DISTANCE, &D::m_dPlateDistance, kLengthOrZero),
      F::Flag(IDC_PLATE_TOP, &D::m_bPlateTop),
      F::Number(IDC_MEAS_HEIGHT, &D::m_dMeasHeight, kLinSysCircle.measHeight),
      F::Number(IDC_MEAS_RADIUS, &D::m_dMeasRadius, kLinSysCircle.measRadius),
      F::Count(IDC_POLES, &D::m_dPoles, kLinSysPoles),
      F::Number(IDC_REMANENCE, &D::m_dRemanence, kRemanence),
      F::Number(IDC_LENGTH_X, &D::m_dLengthX, kLength),
      F::Number(IDC_LENGTH_Y, &D::m_dLengthY, kLength),
      F::Number(IDC_LENGTH_Z, &D::m_dLengthZ, kLength),
      F::Choice(IDC_DIRECTION_X, &D::m_nDirection),
      F::Number(IDC_DEFORMATION, &D::m_dDeformation, kDeformation),
      F::Flag(IDC_BOW_SHAPED, &D::m_bBowShaped)};
  ExchangeFields(pDX, *this, kFields);
}
