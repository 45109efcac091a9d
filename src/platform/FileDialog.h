// Open and save file dialogs.
//
// CFileDialog asks for one file name through a replaceable runner: the program's default is a
// Qt file dialog, tests install a scripted runner (tests/support/ScriptedUi.h). Plain C++.
//
// The filter has the framework's form: pairs of a description and its patterns, each followed
// by "|", the list ended by a further "|" (or not): "Quelix Files (*.qlx)|*.qlx||",
// "ASCII-Textfile (*.txt)|*.txt|". Several patterns of one pair are separated by ";".
//
// Paths are FilePaths, their bytes as the system holds them. Qt's dialog holds paths as text,
// which shows a byte that is no UTF-8 as U+FFFD: it starts in the nearest folder it can show
// (ShownFolder) with the preset name as shown, and the proposal accepted unchanged stands for the
// preset folder and name by their bytes, a name kept as shown for its bytes in the folder chosen
// (a save asks whether to replace such a file itself, as Qt's dialog cannot see it).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FilePath.h"
#include "platform/Types.h"

// Flags (as the framework names them; only these have an effect).
inline constexpr unsigned OFN_READONLY = 0x00000001;
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;  // save: confirm replacing a file
inline constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x00001000;  // open: the file must exist

// What a file dialog is asked to show.
struct FileDialogRequest {
  bool bOpen = true;       // open dialog; false: save dialog
  std::string defaultExt;  // appended (with a dot) to a name typed without extension; no dot
  FilePath fileName;       // preset file name or path
  std::string filter;      // framework form, see above
  unsigned flags = 0;      // OFN_*
  std::string title;       // empty: the platform's "Open" / "Save As"
  FilePath folder;         // the folder it starts in; empty: the platform's own choice
};

// Shows the dialog; the chosen path, or nothing when cancelled.
using FileDialogRunner = std::function<std::optional<FilePath>(const FileDialogRequest&)>;

// Installs the runner for every later file dialog and returns the previous one; an empty
// runner restores the program's default (Qt).
FileDialogRunner SetFileDialogRunner(FileDialogRunner runner);

// The filter's (description, patterns) pairs: "Quelix Files (*.qlx)|*.qlx||" gives
// {{"Quelix Files (*.qlx)", "*.qlx"}}. A trailing description without patterns is dropped.
std::vector<std::pair<std::string, std::string>> ParseFileFilter(const std::string& filter);

// The folder of the file last chosen in a file dialog or printed to in this run of the
// program; empty before the first.
FilePath LastFileFolder();
// Notes that the file at `path` (an absolute path) was chosen or written: its folder becomes
// the one last used.
void NoteFileFolder(const FilePath& path);
// The folder a file dialog is for while the document at `documentPath` is shown: that
// document's folder, or the folder last used when the document has no path (empty when none has
// been). Qt's dialog starts in ShownFolder of it.
FilePath FileDialogFolder(const FilePath& documentPath);
// The folder itself where its path is text, else the nearest folder above it whose path is
// (empty for a relative path without one): the toolkit's dialogs and printer hold a path as text
// and cannot open a folder whose path holds a byte that is no UTF-8.
FilePath ShownFolder(FilePath folder);

class CFileDialog {
 public:
  CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr,
              const FilePath& fileName = FilePath(),
              unsigned dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
              const char* lpszFilter = nullptr);

  // Starts the dialog in FileDialogFolder(documentPath) (as far as Qt's dialog can show it).
  // Without it the dialog starts in the folder last used.
  void StartInFolderOf(const FilePath& documentPath) {
    m_request.folder = FileDialogFolder(documentPath);
  }

  // IDOK when a file was chosen (its folder is noted as the one last used), IDCANCEL otherwise.
  int DoModal();

  // After IDOK: the full path, the name with extension, the extension without dot, the name
  // without extension. Empty before.
  const FilePath& GetPathName() const { return m_path; }
  FilePath GetFileName() const { return m_path.Name(); }
  std::string GetFileExt() const;
  FilePath GetFileTitle() const;

  FileDialogRequest m_request;

 private:
  FilePath m_path;
};
