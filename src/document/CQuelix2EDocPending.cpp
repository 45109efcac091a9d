// Temporary bodies while the file format, exports and path checks are being written.
#include "document/CQuelix2EDoc.h"

void CQuelix2EDoc::OnPersonalData() {}
void CQuelix2EDoc::OnDescriptionOfAnalysis() {}
void CQuelix2EDoc::Serialize(CArchive&) {}
BOOL CQuelix2EDoc::OnOpenDocument(const CString& path) { return CDocument::OnOpenDocument(path); }
BOOL CQuelix2EDoc::OnSaveDocument(const CString& path) { return CDocument::OnSaveDocument(path); }
void CQuelix2EDoc::OnFileSave() {}
void CQuelix2EDoc::OnFileSaveAs() {}
CMagnet* CQuelix2EDoc::CreateMagnet(int) { return nullptr; }
std::uint32_t CQuelix2EDoc::LayoutPathPoints() const { return 0; }
CString CQuelix2EDoc::FormatFileDate(std::int64_t) { return CString(); }
void CQuelix2EDoc::OnExportFields() {}
void CQuelix2EDoc::OnExportAngles() {}
CString CQuelix2EDoc::ExportText(bool) const { return CString(); }
BOOL CQuelix2EDoc::PathCrossesCylinderWall(double, double, double, double, double, double, double,
                                           double, double, double) {
  return FALSE;
}
BOOL CQuelix2EDoc::PathTouchesWall(double, double, double, double, double, double) { return FALSE; }
BOOL CQuelix2EDoc::PathCrossesRingSegment(double, double, double, double, double, double, double,
                                          double, double, double, const double*, const double*) {
  return FALSE;
}
