// The input command of the homogeneously multipolar segments (command 33029): the segment
// family's command with this type's dialogs.
#include "magnets/segments/MSeg/MSegInput.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/MSeg/CMSegDlg.h"
#include "magnets/segments/SegmentInput.h"

void OnSegmentsHomogenouslyMultipolar(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnSegmentsHomogenouslyMultipolarStraight(doc);
    return;
  }
  RunSegmentInput<CMSeg, CMSegDlg>(doc);
}

void OnSegmentsHomogenouslyMultipolarStraight(CQuelix2EDoc& doc) {
  RunSegmentInput<CMSeg, CMSegCsys0Dlg>(doc);
}
