/*
 * Builds the base shared by the cylinder's two dialogs and the circular-path dialog itself. The
 * base supplies title and cylinder control ids; a derived dialog adds its size and path ids, then
 * declares its path edits.
 */
#include "magnets/MuZyl/CMuZylDlg.h"

MuZylInputDialog::MuZylInputDialog(unsigned nTemplate, int cxDu, int cyDu,
                                   const PathControlIds& pathIds)
    : CylinderInputDialog(nTemplate, "Cylinder circumferentially multipolar", cxDu, cyDu,
                          {IDC_POLES, IDC_INNER_RADIUS, IDC_OUTER_RADIUS, IDC_HEIGHT,
                           IDC_REMANENCE},
                          pathIds) {}

// Path ids not named here keep their defaults.
CMuZylDlg::CMuZylDlg()
    : MuZylInputDialog(IDD, 179, 182,
                       {.nMeasRadius = IDC_MEAS_RADIUS, .nMeasHeight = IDC_MEAS_HEIGHT}) {
  DeclareCircularPath();
}

void CMuZylDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeHeight(pDX, m_dHeight);
  ExchangeMeasHeight(pDX, m_dMeasHeight);
  ExchangeCylinder(pDX, m_dPoles, 0, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeMeasRadius(pDX, m_dMeasRadius);
}
