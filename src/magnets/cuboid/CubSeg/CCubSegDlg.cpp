/*
 * Builds the two input dialogs of a bar cut into poles, one for the straight and one for the
 * circular path, and moves values between their controls and members. A shared base declares the
 * leading magnet fields and the plate and pole controls, while each dialog adds the remanence and
 * its path fields in its own order. Both exchanges run the same base steps before and after the
 * path's own values.
 */
#include "magnets/cuboid/CubSeg/CCubSegDlg.h"

#include <string>

#include "magnets/cuboid/CuboidLimits.h"

using namespace cuboid_limits;

namespace {

// Both templates: the magnet's and the path's fields in the left column, the plates below them,
// OK and Cancel below those; the poles' bands in the right column, from these tops down.
constexpr FieldColumn kColumn{5, 112, 60, 14};
// The ten regular rows match three magnet fields, six path coordinates and the remanence, so
// adding a field means changing this count and shifting what lies below.
constexpr ColumnTemplate kLinePlaces{kColumn, AndRowAt(EveryRow(7, 20, 10), 236), ButtonAt(30, 272),
                                     ButtonAt(95, 272)};
constexpr PlatePlaces kLinePlates{{5, 210, 80, 8}, {5, 222, 40, 10}, {55, 222, 50, 10}};
// Four path fields fewer at a pitch of 20 lift everything below by 80: the plates from 210 to 130,
// the separate row from 236 to 156, the buttons from 272 to 192.
constexpr ColumnTemplate kCirclePlaces{kColumn, AndRowAt(EveryRow(7, 20, 6), 156),
                                       ButtonAt(30, 192), ButtonAt(95, 192)};
constexpr PlatePlaces kCirclePlates{{5, 130, 80, 8}, {5, 142, 40, 10}, {55, 142, 50, 10}};
constexpr PoleBandColumn kPoleColumn{185, 192, 214, 241, 285, 74, false};
// The eighth pole starts at 7 + 7 * 36 = 259 and its pitch ends at 295, within both dialog heights
// (309 and 302).
constexpr int kFirstPoleTop = 7, kPolePitch = 36;

}  // namespace

CubSegInputDialog::CubSegInputDialog(unsigned nTemplate, int cxDu, int cyDu,
                                     const PathControlIds& pathIds, const ColumnTemplate& places)
    : CuboidInputDialog(nTemplate, "Segmented Cuboid multipolar", cxDu, cyDu, pathIds,
                        {IDC_PLATE_TOP, IDC_PLATE_BOTTOM, IDC_PLATE_DISTANCE}, places) {
  // The base constructor runs before either dialog's body, so these three fields come first in
  // both.
  AddField(IDC_POLES, "Number of poles:");
  AddField(IDC_LENGTH_Y, "Length y-direction (mm):");
  AddField(IDC_LENGTH_Z, "Length z-direction (mm):");
}

void CubSegInputDialog::DeclarePoles(const PlatePlaces& plates) {
  DeclarePlates(plates);
  // Control IDs run in pairs: pole 3 (i = 2) has its polarity buttons at offsets 4 and 5, and its
  // start and end at bounds offsets 4 and 5. The exchange relies on the same numbering.
  for (int i = 0; i < 8; ++i) {
    DeclarePoleBand(
        kPoleColumn, kFirstPoleTop + kPolePitch * i,
        {CString("Pole " + std::to_string(i + 1)), IDC_POLARITY + 2 * i, IDC_POLARITY + 2 * i + 1,
         IDC_POLE_BOUNDS + 2 * i, IDC_POLE_BOUNDS + 2 * i + 1, "Start (mm):", "End (mm):"});
  }
}

void CubSegInputDialog::ExchangeMagnet(CDataExchange* pDX) {
  DDX_TextInteger(pDX, IDC_POLES, m_dPoles);
  // By MFC convention a range check directly follows the transfer of its own control, since a
  // failure points the user to the control exchanged last.
  DDV_MinMaxDouble(pDX, m_dPoles, kCubSegPoles);
  DDX_Text(pDX, IDC_LENGTH_Y, m_dLengthY);
  DDV_MinMaxDouble(pDX, m_dLengthY, kCubSegSection);
  DDX_Text(pDX, IDC_LENGTH_Z, m_dLengthZ);
  DDV_MinMaxDouble(pDX, m_dLengthZ, kCubSegSection);
  DDX_Text(pDX, IDC_REMANENCE, m_dRemanence);
  DDV_MinMaxDouble(pDX, m_dRemanence, input_limits::kRemanence);
}

void CubSegInputDialog::ExchangePlatesAndPoles(CDataExchange* pDX) {
  ExchangePlates(pDX);
  // The poles' starts and ends are kept within +-1e6 mm like every other body's size.
  for (int i = 0; i < 16; ++i) {
    // Even entries are starts and odd ones ends; all sixteen are checked whatever the number of
    // poles, so an unused pole must be in range too.
    DDX_Text(pDX, IDC_POLE_BOUNDS + i, m_dPoleBounds[i]);
    DDV_MinMaxDouble(pDX, m_dPoleBounds[i], kCubSegPoleBound);
  }
  // Only the first button of each pair is named; the member holds the chosen button's index, not
  // the +1 or -1 of the magnet's table.
  for (int i = 0; i < 8; ++i) DDX_Radio(pDX, IDC_POLARITY + 2 * i, m_nPolarity[i]);
}

CCubSegDlg::CCubSegDlg()
    : CubSegInputDialog(
          IDD, 395, 309,
          LinePathIds(IDC_START_X, IDC_START_Y, IDC_START_Z, IDC_END_X, IDC_END_Y, IDC_END_Z),
          kLinePlaces) {
  DeclareStraightPath(" End location, y-comp. (mm):");
  AddField(IDC_REMANENCE, "Remanence (T):");
  DeclarePoles(kLinePlates);
}

void CCubSegDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeMagnet(pDX);
  ExchangeEnd(pDX, *this);
  ExchangeStart(pDX, *this);
  ExchangePlatesAndPoles(pDX);
}

CCubSegCsys1Dlg::CCubSegCsys1Dlg()
    : CubSegInputDialog(IDD, 385, 302, CirclePathIds(IDC_MEAS_RADIUS, IDC_MEAS_HEIGHT),
                        kCirclePlaces) {
  AddField(IDC_REMANENCE, "Remanence (T):");
  DeclareCirclePath("Measureing radius (mm):", "Measureing height (mm):");
  DeclarePoles(kCirclePlates);
}

void CCubSegCsys1Dlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeMagnet(pDX);
  ExchangeMeasRadius(pDX, m_dMeasRadius, kCubSegCircle.measRadius);
  ExchangeMeasHeight(pDX, m_dMeasHeight, kCubSegCircle.measHeight);
  ExchangePlatesAndPoles(pDX);
}
