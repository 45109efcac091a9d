#include "magnets/cuboid/CubSeg/CCubSegDlg.h"

#include <string>

#include "magnets/cuboid/CuboidLimits.h"

using namespace cuboid_limits;

CubSegInputDialog::CubSegInputDialog(unsigned nTemplate, int cxDu, int cyDu,
                                     const PathControlIds& pathIds)
    : CuboidInputDialog(nTemplate, "Segmented Cuboid multipolar", cxDu, cyDu, pathIds,
                        {IDC_PLATE_TOP, IDC_PLATE_BOTTOM, IDC_PLATE_DISTANCE}) {
  AddEdit(IDC_POLES, "Number of poles:");
  AddEdit(IDC_LENGTH_Y, "Length y-direction (mm):");
  AddEdit(IDC_LENGTH_Z, "Length z-direction (mm):");
}

void CubSegInputDialog::DeclarePoles() {
  DeclarePlates();
  for (int i = 0; i < 8; ++i) {
    AddStatic(CString("Pole " + std::to_string(i + 1)));
    AddRadio(IDC_POLARITY + 2 * i, "N", true);
    AddRadio(IDC_POLARITY + 2 * i + 1, "S");
    AddEdit(IDC_POLE_BOUNDS + 2 * i, "Start (mm):");
    AddEdit(IDC_POLE_BOUNDS + 2 * i + 1, "End (mm):");
  }
}

void CubSegInputDialog::ExchangeMagnet(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_POLES, m_dPoles);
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
    DDX_Text(pDX, IDC_POLE_BOUNDS + i, m_dPoleBounds[i]);
    DDV_MinMaxDouble(pDX, m_dPoleBounds[i], kCubSegPoleBound);
  }
  for (int i = 0; i < 8; ++i) DDX_Radio(pDX, IDC_POLARITY + 2 * i, m_nPolarity[i]);
}

CCubSegDlg::CCubSegDlg()
    : CubSegInputDialog(IDD, 395, 309,
                        LinePathIds(IDC_START_X, IDC_START_Y, IDC_START_Z, IDC_END_X, IDC_END_Y,
                                    IDC_END_Z)) {
  DeclareStraightPath(" End location, y-comp. (mm):");
  AddEdit(IDC_REMANENCE, "Remanence (T):");
  DeclarePoles();
}

void CCubSegDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeMagnet(pDX);
  ExchangeEnd(pDX, *this);
  ExchangeStart(pDX, *this);
  ExchangePlatesAndPoles(pDX);
}

CCubSegCsys1Dlg::CCubSegCsys1Dlg()
    : CubSegInputDialog(IDD, 385, 302, CirclePathIds(IDC_MEAS_RADIUS, IDC_MEAS_HEIGHT)) {
  AddEdit(IDC_REMANENCE, "Remanence (T):");
  DeclareCirclePath("Measureing radius (mm):", "Measureing height (mm):");
  DeclarePoles();
}

void CCubSegCsys1Dlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeMagnet(pDX);
  ExchangeMeasRadius(pDX, m_dMeasRadius, kCubSegCircle.measRadius);
  ExchangeMeasHeight(pDX, m_dMeasHeight);
  DDV_MinMaxDouble(pDX, m_dMeasHeight, kCubSegCircle.measHeight);
  ExchangePlatesAndPoles(pDX);
}
