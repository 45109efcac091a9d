// The input command of the homogeneously multipolar segments (command 33029): the segment
// family's command with this type's dialogs.
#include "document/CQuelix2EDoc.h"
#include "magnets/MSeg/CMSeg.h"
#include "magnets/MSeg/CMSegDlg.h"
#include "magnets/segments/SegmentInput.h"

void CQuelix2EDoc::OnSegmentsHomogenouslyMultipolar() {
  if (m_nPathType == 0) {
    OnSegmentsHomogenouslyMultipolarStraight();
    return;
  }
  RunSegmentInput<CMSeg, CMSegDlg>(*this);
}

void CQuelix2EDoc::OnSegmentsHomogenouslyMultipolarStraight() {
  RunSegmentInput<CMSeg, CMSegCsys0Dlg>(*this);
}
