#include "magnets/RadSeg/CRadSegDlg.h"

namespace radseg_dlg {

SegmentDialogIds Ids(bool bCircular) {
  SegmentDialogIds ids{.nPoles = 1348, .nInnerRadius = 1349, .nOuterRadius = 1350,
                       .nHeight = 1351, .nRemanence = 1352};
  if (bCircular) {
    ids.nMeasRadius = 1353;
    ids.nMeasHeight = 1354;
  } else {
    ids.nStartX = 1371, ids.nStartY = 1372, ids.nStartZ = 1373;
    ids.nEndX = 1374, ids.nEndY = 1375, ids.nEndZ = 1376;
  }
  // Angles 1355 .. 1370 in the order start 1, end 1, start 2, ...; N of pole k 1375 + 2k, S the
  // next id.
  for (int k = 1; k <= kMaxSegmentPoles; ++k) {
    ids.nPoleStart[k - 1] = 1353 + 2 * k;
    ids.nPoleEnd[k - 1] = 1354 + 2 * k;
    ids.nNorth[k - 1] = 1375 + 2 * k;
    ids.nSouth[k - 1] = 1376 + 2 * k;
  }
  return ids;
}

}  // namespace radseg_dlg

namespace {

constexpr const char* kCaption = "Segments radially multipolar";

}  // namespace

// Labels, sizes and layout are those of the homogeneously multipolar segments' dialogs.
CRadSegDlg::CRadSegDlg(void*)
    : SegmentInputDialog(IDD, kCaption, 395, 311, radseg_dlg::Ids(true), true) {
  DeclareRingAndPath();
  DeclarePoles();
}

CRadSegCsys0Dlg::CRadSegCsys0Dlg(void*)
    : SegmentInputDialog(IDD, kCaption, 395, 327, radseg_dlg::Ids(false), false) {
  DeclareRingAndPath();
  DeclarePoles();
}
