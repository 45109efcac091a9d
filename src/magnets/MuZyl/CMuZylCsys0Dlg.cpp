/*
 * Sets up the straight-path dialog and exchanges its values with the controls. The base class
 * receives the six path ids first, because DeclareStraightPath runs only after it is constructed.
 */
#include "magnets/MuZyl/CMuZylCsys0Dlg.h"

CMuZylCsys0Dlg::CMuZylCsys0Dlg()
    : MuZylInputDialog(IDD, 182, 251,
                       {.nStartX = IDC_START_X, .nStartY = IDC_START_Y, .nStartZ = IDC_START_Z,
                        .nEndX = IDC_END_X, .nEndY = IDC_END_Y, .nEndZ = IDC_END_Z}) {
  DeclareStraightPath();
}

void CMuZylCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeEnd(pDX, m_dEndX, m_dEndY, m_dEndZ);
  ExchangeHeight(pDX, m_dHeight);
  ExchangeCylinder(pDX, m_dPoles, 4, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeStart(pDX, m_dStartX, m_dStartY, m_dStartZ);
}
