#include "magnets/common/MagnetInputDialog.h"

MagnetInputDialog::MagnetInputDialog(unsigned nTemplate, const CString& caption, int cxDu, int cyDu,
                                     const PathControlIds& pathIds)
    : CDialog(nTemplate, caption), m_pathIds(pathIds) {
  SetSizeDu(cxDu, cyDu);
}

namespace {

void ExchangePathValue(CDataExchange* pDX, int id, double& dValue, const ValueRange& range) {
  if (id == 0) return;
  DDX_Text(pDX, id, dValue);
  DDV_MinMaxDouble(pDX, dValue, range);
}

}  // namespace

void MagnetInputDialog::AddPathEdit(int id, const char* szLabel) {
  if (id != 0) AddField(id, szLabel);
}

void MagnetInputDialog::PlaceFields(const FieldColumn& column, const RowTops& rows) {
  m_column = column;
  m_rows = rows;
  m_nextRow = 0;
}

void MagnetInputDialog::PlaceColumn(const ColumnTemplate& t) {
  PlaceFields(t.column, t.rows);
  PlaceStandardButtons(t.ok, t.cancel);
}

void MagnetInputDialog::AddField(int id, const CString& label) {
  AddEdit(id, label);
  if (m_nextRow >= m_rows.count) return;
  const int y = m_rows.top[static_cast<std::size_t>(m_nextRow++)];
  Place(m_column.Field(y), m_column.Label(y));
}

void MagnetInputDialog::DeclarePoleBand(const PoleBandColumn& c, int y,
                                        const PoleBandControls& pole) {
  constexpr int kButtonWidth = 20, kFieldHeight = 14, kEndBelow = 16;
  AddStatic(pole.title);
  Place({c.labelX, y, c.northX - c.labelX + 2 * kButtonWidth, 8});
  if (c.framed) {
    BeginGroupBox("");
    Place({c.labelX, y + 9, c.southX + kButtonWidth + 3 - c.labelX, 20});
  }
  AddRadio(pole.north, "N", /*groupStart=*/true);
  Place({c.northX, y + 14, kButtonWidth, 10});
  AddRadio(pole.south, "S");
  Place({c.southX, y + 14, kButtonWidth, 10});
  if (c.framed) EndGroupBox();
  AddEdit(pole.start, pole.startLabel);
  Place({c.fieldX, y, c.fieldWidth, kFieldHeight}, {c.textX, y, c.fieldX - c.textX - 2, 8});
  AddEdit(pole.end, pole.endLabel);
  Place({c.fieldX, y + kEndBelow, c.fieldWidth, kFieldHeight},
        {c.textX, y + kEndBelow, c.fieldX - c.textX - 2, 8});
}

void MagnetInputDialog::DeclareStraightPath(const char* szEndYLabel) {
  AddPathEdit(m_pathIds.nStartX, "Location of start, x-comp. (mm):");
  AddPathEdit(m_pathIds.nStartY, "Location of start, y-comp. (mm):");
  AddPathEdit(m_pathIds.nStartZ, "Location of start, z-comp. (mm):");
  AddPathEdit(m_pathIds.nEndX, "End location, x-comp. (mm):");
  AddPathEdit(m_pathIds.nEndY, szEndYLabel);
  AddPathEdit(m_pathIds.nEndZ, "End location, z-comp. (mm):");
}

void MagnetInputDialog::DeclareCirclePath(const char* szRadiusLabel, const char* szHeightLabel) {
  AddPathEdit(m_pathIds.nMeasRadius, szRadiusLabel);
  AddPathEdit(m_pathIds.nMeasHeight, szHeightLabel);
}

void MagnetInputDialog::ExchangeEnd(CDataExchange* pDX, StraightPathValues& v) const {
  using input_limits::kPathCoordinate;
  ExchangePathValue(pDX, m_pathIds.nEndX, v.m_dEndX, kPathCoordinate);
  ExchangePathValue(pDX, m_pathIds.nEndY, v.m_dEndY, kPathCoordinate);
  ExchangePathValue(pDX, m_pathIds.nEndZ, v.m_dEndZ, kPathCoordinate);
}

void MagnetInputDialog::ExchangeStart(CDataExchange* pDX, StraightPathValues& v) const {
  using input_limits::kPathCoordinate;
  ExchangePathValue(pDX, m_pathIds.nStartX, v.m_dStartX, kPathCoordinate);
  ExchangePathValue(pDX, m_pathIds.nStartY, v.m_dStartY, kPathCoordinate);
  ExchangePathValue(pDX, m_pathIds.nStartZ, v.m_dStartZ, kPathCoordinate);
}

void MagnetInputDialog::ExchangeMeasRadius(CDataExchange* pDX, double& dMeasRadius,
                                           const ValueRange& range) const {
  DDX_Text(pDX, m_pathIds.nMeasRadius, dMeasRadius);
  DDV_MinMaxDouble(pDX, dMeasRadius, range);
}

void MagnetInputDialog::ExchangeMeasHeight(CDataExchange* pDX, double& dMeasHeight,
                                           const ValueRange& range) const {
  ExchangePathValue(pDX, m_pathIds.nMeasHeight, dMeasHeight, range);
}
