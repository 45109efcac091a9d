/*
 * Maps the segment dialogs' fields to control ids and builds both dialogs from that map. Ids fills
 * the shared part, then either the circular or the straight path ids; each constructor passes the
 * result to SegmentInputDialog before it declares ring, path and poles.
 */
#include "magnets/MSeg/CMSegDlg.h"

namespace mseg_dlg {

SegmentDialogIds Ids(bool bCircular) {
  SegmentDialogIds ids{.nPoles = 1486, .nInnerRadius = 1487, .nOuterRadius = 1488,
                       .nHeight = 1489, .nRemanence = 1490};
  if (bCircular) {
    ids.nMeasRadius = 1491;
    ids.nMeasHeight = 1492;
  } else {
    ids.nStartX = 1525, ids.nStartY = 1526, ids.nStartZ = 1527;
    ids.nEndX = 1528, ids.nEndY = 1529, ids.nEndZ = 1530;
  }
  // Pole 1: angles 1495, 1496; pole k = 2 .. 8: 1507 + 2k, 1508 + 2k. N of pole 1 is 1493, of
  // pole k = 2 .. 8 1493 + 2k; S the next id.
  for (int k = 1; k <= kMaxSegmentPoles; ++k) {
    // The general formula would give pole 1 the id 1509, which is N of pole 8. Poles 2 to 8 take
    // 1511 to 1524, ending just below nStartX.
    ids.nPoleStart[k - 1] = k == 1 ? 1495 : 1507 + 2 * k;
    ids.nPoleEnd[k - 1] = k == 1 ? 1496 : 1508 + 2 * k;
    // For pole 1 the general formula would give 1495, its own start angle.
    ids.nNorth[k - 1] = k == 1 ? 1493 : 1493 + 2 * k;
    ids.nSouth[k - 1] = ids.nNorth[k - 1] + 1;
  }
  return ids;
}

}  // namespace mseg_dlg

namespace {

constexpr const char* kCaption = "Segments homogenously multipolar";

}  // namespace

CMSegDlg::CMSegDlg(void*) : SegmentInputDialog(IDD, kCaption, 395, 311, mseg_dlg::Ids(true), true) {
  DeclareRingAndPath();
  DeclarePoles();
}

CMSegCsys0Dlg::CMSegCsys0Dlg(void*)
    : SegmentInputDialog(IDD, kCaption, 395, 327, mseg_dlg::Ids(false), false) {
  DeclareRingAndPath();
  DeclarePoles();
}
