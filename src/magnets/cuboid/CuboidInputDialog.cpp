#include "magnets/cuboid/CuboidInputDialog.h"

CuboidInputDialog::CuboidInputDialog(unsigned nTemplate, const CString& caption, int cxDu,
                                     int cyDu, const PathControlIds& pathIds,
                                     const PlateControlIds& plateIds)
    : MagnetInputDialog(nTemplate, caption, cxDu, cyDu, pathIds), m_plateIds(plateIds) {}

void CuboidInputDialog::DeclarePlates(const char* szTopLabel) {
  AddStatic(" Soft magnetic plates:");
  AddCheck(m_plateIds.nTop, szTopLabel);
  AddCheck(m_plateIds.nBottom, "Bottom:");
  AddEdit(m_plateIds.nDistance, " Plate distance (mm):");
}

void CuboidInputDialog::ExchangePlates(CDataExchange* pDX) {
  DDX_Check(pDX, m_plateIds.nTop, m_bPlateTop);
  DDX_Check(pDX, m_plateIds.nBottom, m_bPlateBottom);
  DDX_Text(pDX, m_plateIds.nDistance, m_dPlateDistance);
  DDV_MinMaxDouble(pDX, m_dPlateDistance, input_limits::kLengthOrZero);
}
