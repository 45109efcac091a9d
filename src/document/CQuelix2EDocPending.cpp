// Temporary bodies while the file format, exports and path checks are being written.
#include "document/CQuelix2EDoc.h"

// Returns without a dialog or a message and leaves the document unchanged.
void CQuelix2EDoc::OnExportFields() {}
void CQuelix2EDoc::OnExportAngles() {}
// The text is empty for fields and angles alike; m_pMagnet is not read, so no magnet is needed.
CString CQuelix2EDoc::ExportText(bool) const { return CString(); }
// The answer is FALSE for any geometry, since the unnamed parameters are not read; the two checks
// below behave the same way.
BOOL CQuelix2EDoc::PathCrossesCylinderWall(double, double, double, double, double, double, double,
                                           double, double, double) {
  return FALSE;
}
BOOL CQuelix2EDoc::PathTouchesWall(double, double, double, double, double, double) { return FALSE; }
BOOL CQuelix2EDoc::PathCrossesRingSegment(double, double, double, double, double, double, double,
                                          double, double, double, const double*, const double*) {
  return FALSE;
}
