#include "magnets/segments/RadSeg/CRadSegDlg.h"

namespace radseg_dlg {

SegmentDialogIds Ids(bool bCircular) {
  // Angles 1355 .. 1370 in the order start 1, end 1, start 2, ...; N of pole k 1375 + 2k, S the
  // next id.
  int poles[kMaxSegmentPoles][4];
  for (int k = 1; k <= kMaxSegmentPoles; ++k) {
    for (int i = 0; i < 2; ++i) {
      poles[k - 1][i] = 1353 + i + 2 * k;
      poles[k - 1][2 + i] = 1375 + i + 2 * k;
    }
  }
  return MakeSegmentDialogIds(
      {1348, 1349, 1350, 1351, 1352},
      bCircular ? CirclePathIds(1353, 1354) : LinePathIds(1371, 1372, 1373, 1374, 1375, 1376),
      poles);
}

}  // namespace radseg_dlg

namespace {

constexpr const char* kRadSegCaption = "Segments radially multipolar";

}  // namespace

// Labels, sizes and layout are those of the homogeneously multipolar segments' dialogs.
CRadSegDlg::CRadSegDlg(void*)
    : SegmentInputDialog(IDD, kRadSegCaption, 395, 311, radseg_dlg::Ids(true), true,
                         kSegmentCircleColumn) {
  DeclareRingAndPath();
  DeclarePoles();
}

CRadSegCsys0Dlg::CRadSegCsys0Dlg(void*)
    : SegmentInputDialog(IDD, kRadSegCaption, 395, 327, radseg_dlg::Ids(false), false,
                         kSegmentLineColumn) {
  DeclareRingAndPath();
  DeclarePoles();
}
