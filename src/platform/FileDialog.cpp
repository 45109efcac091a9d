#include "platform/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include <filesystem>
#include <system_error>

#include "platform/MessageBox.h"
#include "platform/ModalOwner.h"

namespace {

FileDialogRunner& InstalledFileDialogRunner() {
  static FileDialogRunner runner;
  return runner;
}

FilePath& LastFolder() {
  static FilePath folder;
  return folder;
}

// A path as the toolkit's text: a byte that is no UTF-8 becomes U+FFFD.
QString FromPath(const FilePath& path) {
  return QString::fromUtf8(path.Bytes().data(), static_cast<qsizetype>(path.Bytes().size()));
}

// The name as the toolkit's dialog gives back a name of the line: with the default extension
// where it has no dot.
FilePath WithDefaultExtension(const FilePath& name, const std::string& defaultExt) {
  if (defaultExt.empty() || name.Bytes().find('.') != std::string::npos) return name;
  return FilePath(name.Bytes() + "." + defaultExt);
}

// One showing of the toolkit's dialog, in `folder` with `name` in its name line, asking itself
// whether to replace a file chosen where `bConfirm` (a save that asks): the path chosen, as
// text, or nothing when cancelled.
std::optional<QString> ShowQtFileDialog(const FileDialogRequest& request, const FilePath& folder,
                                        const FilePath& name, bool bConfirm) {
  // It belongs to the program's lasting window, never to the active one (ModalOwner).
  QFileDialog dialog(ModalOwner());
  dialog.setAcceptMode(request.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(request.bOpen && (request.flags & OFN_FILEMUSTEXIST)
                         ? QFileDialog::ExistingFile
                         : QFileDialog::AnyFile);
  if (!request.title.empty()) dialog.setWindowTitle(QString::fromUtf8(request.title));
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromUtf8(request.defaultExt));
  if (!request.bOpen && !bConfirm) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const auto& [description, patterns] : ParseFileFilter(request.filter)) {
    // Qt reads the patterns from the parentheses at the end of the description; most
    // descriptions already show them ("Quelix Files (*.qlx)").
    QString pats = QString::fromUtf8(patterns);
    pats.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString desc = QString::fromUtf8(description);
    const QString shown = QStringLiteral("(") + pats + QStringLiteral(")");
    filters.append(desc.endsWith(shown) ? desc : desc + QLatin1Char(' ') + shown);
  }
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!folder.Empty()) dialog.setDirectory(FromPath(folder));
  if (!name.Empty()) dialog.selectFile(FromPath(name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

// The toolkit's dialog holds paths as text, which shows a byte that is no UTF-8 as U+FFFD: it
// starts in the nearest folder it can show (ShownFolder) with the preset name as shown, and what
// it gives back as shown stands for what it shows: the proposal accepted unchanged for the preset
// folder and name by their bytes (a document in a folder whose path is no UTF-8: its own folder,
// not the one above where the dialog started), a name kept as shown for that name's bytes in the
// folder chosen; a folder or name the user chooses is taken as chosen. Where the proposal stands
// for another file than the dialog shows, the dialog would ask whether to replace the file it
// shows (in the folder above) or none: a save asks here instead, with the dialog's question, for
// the file it writes, and on no shows the dialog again where the user was.
std::optional<FilePath> RunQtFileDialog(const FileDialogRequest& request) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;  // no GUI
  // A preset name with a folder (a document's path) starts in that folder.
  FilePath folder = request.folder, name = request.fileName;
  if (!name.Folder().Empty()) {
    folder = name.Folder();
    name = name.Name();
  }
  // A folder that is gone (a document's, moved or deleted since) would start the dialog in the
  // root folder: the home folder instead.
  std::error_code notThere;
  if (!folder.Empty() && !std::filesystem::is_directory(folder.Bytes(), notThere))
    folder = FilePath(QFile::encodeName(QDir::homePath()).toStdString());
  const FilePath nameShown(name.Shown());
  const bool bConfirm = !request.bOpen && (request.flags & OFN_OVERWRITEPROMPT);
  for (;;) {
    const FilePath folderShown = ShownFolder(folder);
    const bool bElsewhere = folderShown != folder || nameShown != name;
    const std::optional<QString> chosen =
        ShowQtFileDialog(request, folderShown, nameShown, bConfirm && !bElsewhere);
    if (!chosen) return std::nullopt;
    FilePath path = FilePath::OfText(*chosen);
    const FilePath returned = WithDefaultExtension(nameShown, request.defaultExt);
    if (!name.Empty() && path == folderShown.Joined(returned))
      path = folder.Joined(WithDefaultExtension(name, request.defaultExt));
    else if (!name.Empty() && !path.Folder().Empty() && path.Name() == returned)
      path = path.Folder().Joined(WithDefaultExtension(name, request.defaultExt));
    std::error_code error;
    if (!bConfirm || !bElsewhere || !std::filesystem::exists(path.Bytes(), error)) return path;
    const CMessageText question = CMessageText("%1 already exists.\nDo you want to replace it?")
                                      .Arg(CMessageText::Name(path.Name()));
    if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES)
      return path;
    folder = path.Folder();  // again where the user was
  }
}

}  // namespace

FilePath LastFileFolder() { return LastFolder(); }

void NoteFileFolder(const FilePath& path) {
  const FilePath folder = path.Folder();
  if (!folder.Empty()) LastFolder() = folder;
}

FilePath FileDialogFolder(const FilePath& documentPath) {
  const FilePath folder = documentPath.Folder();
  return folder.Empty() ? LastFileFolder() : folder;
}

FilePath ShownFolder(FilePath folder) {
  while (!folder.IsText()) folder = folder.Folder();
  return folder;
}

FileDialogRunner SetFileDialogRunner(FileDialogRunner runner) {
  FileDialogRunner previous = std::move(InstalledFileDialogRunner());
  InstalledFileDialogRunner() = std::move(runner);
  return previous;
}

std::vector<std::pair<std::string, std::string>> ParseFileFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < filter.size()) {
    const std::size_t bar = filter.find('|', start);
    if (bar == std::string::npos) {
      parts.push_back(filter.substr(start));
      break;
    }
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;  // the closing "||"
    pairs.emplace_back(parts[i], parts[i + 1]);
  }
  return pairs;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const FilePath& fileName,
                         unsigned dwFlags, const char* lpszFilter) {
  m_request.bOpen = bOpenFileDialog != FALSE;
  if (lpszDefExt) m_request.defaultExt = lpszDefExt;
  m_request.fileName = fileName;
  m_request.flags = dwFlags;
  if (lpszFilter) m_request.filter = lpszFilter;
  // A default extension is given without its dot; accept it with one too.
  if (!m_request.defaultExt.empty() && m_request.defaultExt.front() == '.')
    m_request.defaultExt.erase(0, 1);
}

int CFileDialog::DoModal() {
  m_path.Clear();
  if (m_request.folder.Empty()) m_request.folder = LastFileFolder();
  const FileDialogRunner runner = InstalledFileDialogRunner();
  const std::optional<FilePath> chosen = runner ? runner(m_request) : RunQtFileDialog(m_request);
  if (!chosen || chosen->Empty()) return IDCANCEL;
  m_path = *chosen;
  NoteFileFolder(m_path);
  return IDOK;
}

std::string CFileDialog::GetFileExt() const {
  const std::string name = GetFileName().Bytes();
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

FilePath CFileDialog::GetFileTitle() const {
  const std::string name = GetFileName().Bytes();
  const std::size_t dot = name.find_last_of('.');
  return FilePath(dot == std::string::npos ? name : name.substr(0, dot));
}
