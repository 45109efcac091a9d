/*
 * Sets up the circular and the straight input dialog, each handing its control ids to the family's
 * base and then declaring the ring and path fields before the poles.
 */
#include "magnets/segments/MSeg/CMSegDlg.h"

namespace mseg_dlg {

SegmentDialogIds Ids(bool bCircular) {
  // Pole 1: angles 1495, 1496; pole k = 2 .. 8: 1507 + 2k, 1508 + 2k. N of pole 1 is 1493, of
  // pole k = 2 .. 8 1493 + 2k; S the next id.
  int poles[kMaxSegmentPoles][4];
  // Pole 1 needs its own case: the pattern of the others would give it N 1495, its own start
  // angle, and start 1509, the N of pole 8. Pole 2 gets N 1497, S 1498 and angles 1511, 1512.
  for (int k = 1; k <= kMaxSegmentPoles; ++k) {
    const int north = k == 1 ? 1493 : 1493 + 2 * k;
    poles[k - 1][0] = k == 1 ? 1495 : 1507 + 2 * k;
    poles[k - 1][1] = k == 1 ? 1496 : 1508 + 2 * k;
    poles[k - 1][2] = north;
    poles[k - 1][3] = north + 1;
  }
  return MakeSegmentDialogIds(
      {1486, 1487, 1488, 1489, 1490},
      bCircular ? CirclePathIds(1491, 1492) : LinePathIds(1525, 1526, 1527, 1528, 1529, 1530),
      poles);
}

}  // namespace mseg_dlg

namespace {

constexpr const char* kMSegCaption = "Segments homogenously multipolar";

}  // namespace

CMSegDlg::CMSegDlg(void*)
    : SegmentInputDialog(IDD, kMSegCaption, 395, 311, mseg_dlg::Ids(true), true,
                         kSegmentCircleColumn) {
  DeclareRingAndPath();
  DeclarePoles();
}

CMSegCsys0Dlg::CMSegCsys0Dlg(void*)
    : SegmentInputDialog(IDD, kMSegCaption, 395, 327, mseg_dlg::Ids(false), false,
                         kSegmentLineColumn) {
  DeclareRingAndPath();
  DeclarePoles();
}
