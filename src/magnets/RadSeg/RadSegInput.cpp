// The input command of the radially multipolar segments (command 32988): the segment family's
// command with this type's dialogs.
#include "document/CQuelix2EDoc.h"
#include "magnets/RadSeg/CRadSeg.h"
#include "magnets/RadSeg/CRadSegDlg.h"
#include "magnets/segments/SegmentInput.h"

void CQuelix2EDoc::OnSegmentsRadiallyMultipolar() {
  if (m_nPathType == 0) {
    OnSegmentsRadiallyMultipolarStraight();
    return;
  }
  RunSegmentInput<CRadSeg, CRadSegDlg>(*this);
}

void CQuelix2EDoc::OnSegmentsRadiallyMultipolarStraight() {
  RunSegmentInput<CRadSeg, CRadSegCsys0Dlg>(*this);
}
