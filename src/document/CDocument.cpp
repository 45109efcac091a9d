#include "document/CDocument.h"

#include <algorithm>
#include <vector>

#include "document/CView.h"
#include "document/DocumentEnvironment.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

CDocument::~CDocument() {
  for (CView* pView : m_views) pView->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pView) {
  if (!pView || pView->m_pDocument == this) return;
  if (pView->m_pDocument) pView->m_pDocument->RemoveView(pView);
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_views.begin(), m_views.end(), pView);
  if (it == m_views.end()) return;
  m_views.erase(it);
  pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, long lHint, void* pHint) {
  // A copy: a view may detach itself while it updates.
  const std::vector<CView*> views = m_views;
  for (CView* pView : views)
    if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
}

void CDocument::SendInitialUpdate() {
  const std::vector<CView*> views = m_views;
  for (CView* pView : views) pView->OnInitialUpdate();
}

void CDocument::SetPathName(const FilePath& path, BOOL bAddToMRU) {
  m_strPathName = path;
  m_strTitle = path.Name();
  const DocumentEnvironment& env = GetDocumentEnvironment();
  if (bAddToMRU && env.addToRecentFileList) env.addToRecentFileList(path);
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_bModified = FALSE;
  m_strPathName.Clear();
  m_strTitle = FilePath(kDefaultTitle);
  Saw(FilePath(), FileSeen());
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const FilePath& path) {
  try {
    CArchive ar(path, CArchive::load);
    DeleteContents();
    Serialize(ar);
    Saw(path, ar.Seen());
  } catch (const CArchiveException&) {
    DeleteContents();
    AfxMessageBox(kUnexpectedFileFormat, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  } catch (const CException& e) {
    AfxMessageBox(e.Message(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  m_bModified = FALSE;
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const FilePath& path) {
  try {
    // The whole content is built in memory first; the file archive then puts it in place of
    // `path` only when whole (platform/FileReplacement.h), so an error leaves the old content.
    std::vector<unsigned char> bytes;
    {
      CArchive mem(bytes, CArchive::store);
      Serialize(mem);
    }
    CArchive ar(path, CArchive::store);
    if (m_bSavingSeenFile && path == m_seenPath) ar.SeenBefore(m_seen);
    if (!bytes.empty()) ar.Write(bytes.data(), bytes.size());
    ar.Close();
    Saw(path, ar.Seen());
  } catch (const CException& e) {
    const auto* pFile = dynamic_cast<const CFileException*>(&e);
    m_bSaveAccessDenied = pFile != nullptr && pFile->m_cause == CFileException::accessDenied;
    AfxMessageBox(e.Message(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  m_bModified = FALSE;
  return TRUE;
}

void CDocument::OnCloseDocument() { DeleteContents(); }

BOOL CDocument::SaveModified() {
  if (!IsModified() || !HasContentToSave()) return TRUE;
  const CMessageText text = CMessageText("Save changes to %1?").Arg(CMessageText::Name(m_strTitle));
  switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
  }
}

BOOL CDocument::DoSave(const FilePath& path, BOOL bReplace) {
  if (!CanSaveDocument()) return FALSE;
  FilePath target = path;
  if (target.Empty()) {
    const FilePath& suggested = m_strPathName.Empty() ? m_strTitle : m_strPathName;
    CFileDialog dlg(FALSE, kFileExtension, suggested, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    kFileFilter);
    dlg.StartInFolderOf(m_strPathName);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().Empty()) return FALSE;
    target = dlg.GetPathName();
  }
  // File Save into the document's own file puts its content in place only where the file holds
  // what the document last read or saved; a file the user chose in the dialog, and agreed to
  // replace, is not compared.
  m_bSavingSeenFile = !path.Empty();
  const BOOL bSaved = OnSaveDocument(target);
  m_bSavingSeenFile = false;
  if (!bSaved) return FALSE;
  if (bReplace) SetPathName(target);
  return TRUE;
}

BOOL CDocument::DoFileSave() {
  if (m_strPathName.Empty()) return DoSave(m_strPathName);
  m_bSaveAccessDenied = false;
  if (DoSave(m_strPathName)) return TRUE;
  // The file (its folder, its file system) cannot be written: after the message the user may
  // save under another name, as with Save As.
  if (!m_bSaveAccessDenied) return FALSE;
  return DoSave(FilePath());
}

BOOL CDocument::NewDocumentFile() {
  if (!SaveModified()) return FALSE;
  if (!OnNewDocument()) return FALSE;
  SendInitialUpdate();
  return TRUE;
}

BOOL CDocument::OpenDocumentFile(const FilePath& path) {
  if (!SaveModified()) return FALSE;
  if (!OnOpenDocument(path)) return FALSE;
  SetPathName(path);
  SendInitialUpdate();
  return TRUE;
}
