// The input command of the radially multipolar segments (command 32988): the segment family's
// command with this type's dialogs.
#include "magnets/segments/RadSeg/RadSegInput.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/segments/RadSeg/CRadSegDlg.h"
#include "magnets/segments/SegmentInput.h"

void OnSegmentsRadiallyMultipolar(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnSegmentsRadiallyMultipolarStraight(doc);
    return;
  }
  RunSegmentInput<CRadSeg, CRadSegDlg>(doc);
}

void OnSegmentsRadiallyMultipolarStraight(CQuelix2EDoc& doc) {
  RunSegmentInput<CRadSeg, CRadSegCsys0Dlg>(doc);
}
