// CDocument: the document half of the document/view machinery, in plain C++.
//
// Keeps the list of views, the modified mark, the path name and the title, and runs the
// New / Open / Save / Save As / close sequences: the save prompt "Save changes to %1?",
// the file-name prompt, the archive and the error messages.
// CQuelix2EDoc derives from it and overrides DeleteContents, OnNewDocument, OnOpenDocument,
// OnSaveDocument and Serialize.
#pragma once

#include <vector>

#include "platform/FilePath.h"
#include "platform/FileSeen.h"
#include "platform/Types.h"

class CArchive;
class CView;

class CDocument {
 public:
  CDocument() = default;
  // Detaches every view still attached (the views are not deleted).
  virtual ~CDocument();

  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  // Views. AddView detaches the view from a previous document first.
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  const std::vector<CView*>& GetViews() const { return m_views; }
  // Calls OnUpdate(pSender, lHint, pHint) of every view except pSender.
  void UpdateAllViews(CView* pSender, long lHint = 0, void* pHint = nullptr);
  // Calls OnInitialUpdate of every view.
  void SendInitialUpdate();

  // Modified mark: set by commands that change the analysis, cleared by New, Open and Save.
  void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified ? TRUE : FALSE; }
  BOOL IsModified() const { return m_bModified; }

  // Full path of the file the document was last opened from or saved to; empty for a new one.
  const FilePath& GetPathName() const { return m_strPathName; }
  // Sets the path and the title (the file name without folders). bAddToMRU: the path is
  // handed to the environment's recent-file list.
  virtual void SetPathName(const FilePath& path, BOOL bAddToMRU = TRUE);
  // The file's name, or kDefaultTitle for a document without a file.
  const FilePath& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const FilePath& title) { m_strTitle = title; }

  // Title of a document that has no file yet (the template's new-file name).
  static constexpr const char* kDefaultTitle = "Untitled";
  // The document files: their extension (no dot) and the file dialogs' filter.
  static constexpr const char* kFileExtension = "qlx";
  static constexpr const char* kFileFilter = "Quelix Files (*.qlx)|*.qlx||";

  // Clears the document's content; called before New, before Open and on close.
  virtual void DeleteContents() {}
  // File New: DeleteContents, then the mark cleared, no path, the default title.
  virtual BOOL OnNewDocument();
  // File Open of `path`: TRUE when the document now shows the file.
  virtual BOOL OnOpenDocument(const FilePath& path);
  // Writes the document to `path`: TRUE on success.
  virtual BOOL OnSaveDocument(const FilePath& path);
  // Close: DeleteContents.
  virtual void OnCloseDocument();
  // Stores or loads the document's content.
  virtual void Serialize(CArchive& ar) = 0;

  // Asks "Save changes to %1?" (Yes / No / Cancel) when the document is modified and has
  // something to save (HasContentToSave), and saves on Yes. FALSE when the user cancels or the save
  // fails: the caller must stop.
  virtual BOOL SaveModified();
  // Whether the document has anything to save; asked before the file-name prompt. A document
  // that refuses tells the user why. Default: TRUE.
  virtual BOOL CanSaveDocument() { return TRUE; }
  // Whether a save could write anything at all; a document without content is not offered
  // for saving. Default: TRUE.
  virtual BOOL HasContentToSave() const { return TRUE; }
  // Save with the file-name prompt when `path` is empty (or bReplace and the user chooses).
  // FALSE when cancelled or failed.
  BOOL DoSave(const FilePath& path, BOOL bReplace = TRUE);
  // File Save: the current path, or the prompt for a new document. When the file cannot be
  // written for want of permission (read-only file, folder or file system), the message is
  // followed by the file-name prompt of Save As. It goes on, whichever way it saves, only where
  // the file at the name holds what the document last read or saved (FileSeen.h).
  BOOL DoFileSave();
  // File New as the framework runs it: the save prompt, OnNewDocument, the views' initial
  // update. FALSE when the user cancelled or the document could not be cleared.
  BOOL NewDocumentFile();
  // File Open of `path` as the framework runs it: the save prompt, OnOpenDocument, the path
  // name (and recent-file entry), the views' initial update. FALSE when nothing changed.
  BOOL OpenDocumentFile(const FilePath& path);

 protected:
  // The file the document was last read from or saved to, and what it saw of it then: File Save
  // to that file puts its content in place only where the file still holds that (FileSeen.h).
  void Saw(const FilePath& path, const FileSeen& seen) {
    m_seenPath = path;
    m_seen = seen;
  }

  std::vector<CView*> m_views;
  BOOL m_bModified = FALSE;
  FilePath m_strPathName;
  FilePath m_strTitle{kDefaultTitle};
  // Set by OnSaveDocument when the file could not be written for want of permission.
  bool m_bSaveAccessDenied = false;

 private:
  FilePath m_seenPath;  // Saw()
  FileSeen m_seen;
  bool m_bSavingSeenFile = false;  // DoSave saves to the document's own file
};
