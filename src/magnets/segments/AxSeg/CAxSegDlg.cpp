/*
 * Builds both input dialogs from one base class, which declares the controls and exchanges their
 * values; the two derived classes only choose template number, id set and path kind. The path kind
 * then selects one of two layouts.
 */
#include "magnets/segments/AxSeg/CAxSegDlg.h"

namespace axseg_dlg {

// Ring and pole ids are the same in both templates; only the path's differ, two for the circle and
// six for the line's start and end points.
SegmentDialogIds Ids(bool bCircular) {
  // Pole by pole: start, end, N, S.
  // clang-format off
  constexpr int kPoles[kMaxSegmentPoles][4] = {
      {1252, 1240, 1268, 1269}, {1241, 1242, 1274, 1275}, {1261, 1258, 1276, 1277},
      {1259, 1260, 1278, 1279}, {1265, 1262, 1280, 1281}, {1263, 1264, 1282, 1283},
      {1273, 1270, 1285, 1286}, {1271, 1272, 1289, 1288}};
  // clang-format on
  return MakeSegmentDialogIds(
      {1228, 1229, 1230, 1231, 1232},
      bCircular ? CirclePathIds(1233, 1234) : LinePathIds(1294, 1295, 1296, 1297, 1298, 1299),
      kPoles);
}

}  // namespace axseg_dlg

namespace {

// The family's template with the plates in the left column, below the path: their label, their
// two boxes side by side, the distance; OK and Cancel below.
struct DialogTemplate {
  // The family's column extended by one row for the plate distance, plus the two buttons.
  ColumnTemplate column;
  DuRect title, top, bottom;
};
// Label, boxes and distance row sit at 155, 167 and 181 here and 80 units lower, at 235, 247 and
// 261, in the line template, whose longer path block comes first. A row added above has to move
// all of them.
constexpr DialogTemplate kCircleTemplate{
    {kSegmentCircleColumn.column, AndRowAt(kSegmentCircleColumn.rows, 181), ButtonAt(36, 215),
     ButtonAt(99, 215)},
    {15, 155, 80, 8},
    {15, 167, 40, 10},
    {60, 167, 50, 10}};
constexpr DialogTemplate kLineTemplate{
    {kSegmentLineColumn.column, AndRowAt(kSegmentLineColumn.rows, 261), ButtonAt(40, 296),
     ButtonAt(114, 296)},
    {15, 235, 80, 8},
    {15, 247, 40, 10},
    {60, 247, 50, 10}};

}  // namespace

AxSegInputDialog::AxSegInputDialog(unsigned nTemplate, const SegmentDialogIds& ids, bool bCircular)
    : SegmentInputDialog(nTemplate, "Segments axially multipolar", 395, bCircular ? 311 : 327, ids,
                         bCircular, (bCircular ? kCircleTemplate : kLineTemplate).column) {
  // The same choice as in the base class call above; the two must agree, or the plate controls
  // would not fit the column.
  const DialogTemplate& t = bCircular ? kCircleTemplate : kLineTemplate;
  DeclareRingAndPath();
  AddStatic("Soft magnetic plates:");
  Place(t.title);
  AddCheck(axseg_dlg::kPlateTop, "Top:");
  Place(t.top);
  AddCheck(axseg_dlg::kPlateBottom, "Bottom:");
  Place(t.bottom);
  // No Place follows, unlike the label and the boxes: the distance takes the row that AndRowAt
  // appended to the column.
  AddField(axseg_dlg::kPlateDistance, "Plate distance (mm):");
  DeclarePoles();
}

void AxSegInputDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeRing(pDX);
  ExchangePath(pDX);
  DDX_Check(pDX, axseg_dlg::kPlateTop, m_bPlateTop);
  DDX_Check(pDX, axseg_dlg::kPlateBottom, m_bPlateBottom);
  DDX_Text(pDX, axseg_dlg::kPlateDistance, m_dPlateDistance);
  // A DDV call has to come directly after the DDX call of its control, so that a failed check
  // returns the focus there. The range is checked even when no plate is ticked.
  DDV_MinMaxDouble(pDX, m_dPlateDistance, input_limits::kLengthOrZero);
  ExchangePoles(pDX);
}

// The parent argument is accepted but not used.
CAxSegDlg::CAxSegDlg(void*) : AxSegInputDialog(IDD, axseg_dlg::Ids(true), true) {}

CAxSegCsys0Dlg::CAxSegCsys0Dlg(void*) : AxSegInputDialog(IDD, axseg_dlg::Ids(false), false) {}
