#include "magnets/cuboid/CubSeg/CCubSegDlg.h"

#include <string>

namespace {

constexpr double kMax = 1e6;

}  // namespace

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
  DDV_MinMaxDouble(pDX, m_dPoles, 1, 8);
  DDX_Text(pDX, IDC_LENGTH_Y, m_dLengthY);
  DDV_MinMaxDouble(pDX, m_dLengthY, -kMax, kMax);
  DDX_Text(pDX, IDC_LENGTH_Z, m_dLengthZ);
  DDV_MinMaxDouble(pDX, m_dLengthZ, -kMax, kMax);
  DDX_Text(pDX, IDC_REMANENCE, m_dRemanence);
  DDV_MinMaxDouble(pDX, m_dRemanence, -kMax, kMax);
}

void CubSegInputDialog::ExchangePlatesAndPoles(CDataExchange* pDX) {
  ExchangePlates(pDX);
  for (int i = 0; i < 16; ++i) DDX_Text(pDX, IDC_POLE_BOUNDS + i, m_dPoleBounds[i]);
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
  ExchangeMeasRadius(pDX, m_dMeasRadius, 1e-6);
  ExchangeMeasHeight(pDX, m_dMeasHeight);
  DDV_MinMaxDouble(pDX, m_dMeasHeight, -kMax, kMax);
  ExchangePlatesAndPoles(pDX);
}
