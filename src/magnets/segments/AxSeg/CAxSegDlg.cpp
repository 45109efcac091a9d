#include "magnets/segments/AxSeg/CAxSegDlg.h"

namespace axseg_dlg {

SegmentDialogIds Ids(bool bCircular) {
  // Pole by pole: start, end, N, S.
  constexpr int kPoles[kMaxSegmentPoles][4] = {
      {1252, 1240, 1268, 1269}, {1241, 1242, 1274, 1275}, {1261, 1258, 1276, 1277},
      {1259, 1260, 1278, 1279}, {1265, 1262, 1280, 1281}, {1263, 1264, 1282, 1283},
      {1273, 1270, 1285, 1286}, {1271, 1272, 1289, 1288}};
  return MakeSegmentDialogIds(
      {1228, 1229, 1230, 1231, 1232},
      bCircular ? CirclePathIds(1233, 1234) : LinePathIds(1294, 1295, 1296, 1297, 1298, 1299),
      kPoles);
}

}  // namespace axseg_dlg

AxSegInputDialog::AxSegInputDialog(unsigned nTemplate, const SegmentDialogIds& ids,
                                   bool bCircular)
    : SegmentInputDialog(nTemplate, "Segments axially multipolar", 395, bCircular ? 311 : 327,
                         ids, bCircular) {
  DeclareRingAndPath();
  BeginGroupBox("Soft magnetic plates:");
  AddCheck(axseg_dlg::kPlateTop, "Top:");
  AddCheck(axseg_dlg::kPlateBottom, "Bottom:");
  EndGroupBox();
  AddEdit(axseg_dlg::kPlateDistance, "Plate distance (mm):");
  DeclarePoles();
}

void AxSegInputDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeRing(pDX);
  ExchangePath(pDX);
  DDX_Check(pDX, axseg_dlg::kPlateTop, m_bPlateTop);
  DDX_Check(pDX, axseg_dlg::kPlateBottom, m_bPlateBottom);
  DDX_Text(pDX, axseg_dlg::kPlateDistance, m_dPlateDistance);
  DDV_MinMaxDouble(pDX, m_dPlateDistance, input_limits::kLengthOrZero);
  ExchangePoles(pDX);
}

CAxSegDlg::CAxSegDlg(void*) : AxSegInputDialog(IDD, axseg_dlg::Ids(true), true) {}

CAxSegCsys0Dlg::CAxSegCsys0Dlg(void*) : AxSegInputDialog(IDD, axseg_dlg::Ids(false), false) {}
