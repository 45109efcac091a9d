/*
 * Sets up the circular-path and straight-path input dialogs of the diametrical cylinder on top of
 * the shared cylinder dialog. Each constructor hands its path's control ids to the base and then
 * declares that path. DoDataExchange is a sequence of the base's exchange helpers, each filling
 * members of the dialog.
 */
#include "magnets/DiZyl/CDiZylDlg.h"

DiZylInputDialog::DiZylInputDialog(unsigned nTemplate, int cxDu, int cyDu,
                                   const PathControlIds& pathIds)
    : CylinderInputDialog(nTemplate, "Cylinder diametrical", cxDu, cyDu,
                          {0, IDC_INNER_RADIUS, IDC_OUTER_RADIUS, IDC_HEIGHT, IDC_REMANENCE},
                          pathIds) {}

CDiZylDlg::CDiZylDlg()
    : DiZylInputDialog(IDD, 172, 169,
                       {.nMeasRadius = IDC_MEAS_RADIUS, .nMeasHeight = IDC_MEAS_HEIGHT}) {
  DeclareCircularPath();
}

void CDiZylDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeHeight(pDX, m_dHeight);
  ExchangeMeasHeight(pDX, m_dMeasHeight);
  // The 0 in the place of the pole control's id matches the 0 that heads the id list in the base
  // constructor call.
  ExchangeCylinder(pDX, m_dNoPoles, 0, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeMeasRadius(pDX, m_dMeasRadius);
}

CDiZylCsys0Dlg::CDiZylCsys0Dlg()
    : DiZylInputDialog(IDD, 186, 246,
                       {.nStartX = IDC_START_X, .nStartY = IDC_START_Y, .nStartZ = IDC_START_Z,
                        .nEndX = IDC_END_X, .nEndY = IDC_END_Y, .nEndZ = IDC_END_Z}) {
  DeclareStraightPath();
}

void CDiZylCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeEnd(pDX, m_dEndX, m_dEndY, m_dEndZ);
  ExchangeHeight(pDX, m_dHeight);
  ExchangeCylinder(pDX, m_dNoPoles, 0, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeStart(pDX, m_dStartX, m_dStartY, m_dStartZ);
}
