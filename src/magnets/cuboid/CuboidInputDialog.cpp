/*
 * Builds the plate controls of a cuboid dialog and moves their values to and from the members,
 * both through the ids kept at construction.
 */
#include "magnets/cuboid/CuboidInputDialog.h"

CuboidInputDialog::CuboidInputDialog(unsigned nTemplate, const CString& caption, int cxDu, int cyDu,
                                     const PathControlIds& pathIds, const PlateControlIds& plateIds,
                                     const ColumnTemplate& places)
    : MagnetInputDialog(nTemplate, caption, cxDu, cyDu, pathIds), m_plateIds(plateIds) {
  // Runs before a derived constructor's body, so the column is known when DeclarePlates takes a
  // row from it.
  PlaceColumn(places);
}

void CuboidInputDialog::DeclarePlates(const PlatePlaces& places, const char* szTopLabel) {
  AddStatic(" Soft magnetic plates:");
  Place(places.title);
  AddCheck(m_plateIds.nTop, szTopLabel);
  Place(places.top);
  AddCheck(m_plateIds.nBottom, "Bottom:");
  Place(places.bottom);
  // No Place follows: this field stays in the column's row.
  AddField(m_plateIds.nDistance, " Plate distance (mm):");
}

void CuboidInputDialog::ExchangePlates(CDataExchange* pDX) {
  DDX_Check(pDX, m_plateIds.nTop, m_bPlateTop);
  DDX_Check(pDX, m_plateIds.nBottom, m_bPlateBottom);
  DDX_Text(pDX, m_plateIds.nDistance, m_dPlateDistance);
  // Must directly follow the distance's DDX_Text, whose control a failed check returns to; it
  // applies even with both boxes clear.
  DDV_MinMaxDouble(pDX, m_dPlateDistance, input_limits::kLengthOrZero);
}
