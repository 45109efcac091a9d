/*
 * Exchanges two division counts with their edit fields; each is range-checked right after its own
 * transfer, against limits taken from the option table.
 */
#include "document/CForceDiscretDlg.h"

CForceDiscretDlg::CForceDiscretDlg() : CDialog(IDD, "Force Discretization") {
  AddEdit(kDivR, "Divisions r (x):");
  AddEdit(kDivPhi, "Divisions phi (y):");
}

void CForceDiscretDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kDivR, m_nDivR);
  DDV_MinMaxUInt(pDX, m_nDivR, kMinDivisions, kMaxDivisions);
  DDX_Text(pDX, kDivPhi, m_nDivPhi);
  DDV_MinMaxUInt(pDX, m_nDivPhi, kMinDivisions, kMaxDivisions);
}
