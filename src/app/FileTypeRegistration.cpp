#include "app/FileTypeRegistration.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/ToolIcons.h"
#include "platform/Exceptions.h"
#include "platform/FilePath.h"
#include "platform/FileRead.h"
#include "platform/FileReplacement.h"

namespace {

// The files of the registration, below the data folder.
const char* const kMimeFile = "/mime/packages/quelix2e.xml";
const char* const kDesktopFile = "/applications/quelix2e.desktop";
const char* const kAppIconFile = "/icons/hicolor/48x48/apps/quelix2e.png";
const char* const kTypeIconFile =
    "/icons/hicolor/48x48/mimetypes/application-x-quelix-document.png";

// Why nothing is registered where no data folder is known.
const char* const kNoDataFolder = "No data folder: neither HOME nor XDG_DATA_HOME is set.";

QString Under(const QString& root, const char* file) { return root + QString::fromLatin1(file); }

// Adds `line` to `why` on a line of its own.
void Note(CMessageText& why, const CMessageText& line) {
  if (!why.Empty()) why += "\n";
  why += line;
}

// Writes `content` unless the file already holds it, as a save writes a file, its folders made
// where missing. `changed` is set when it wrote; where it could not, `why` gains a line with the
// file or folder and the system's reason.
bool WriteIfChanged(const QString& path, const QByteArray& content, bool& changed,
                    CMessageText& why) {
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content) return true;
  existing.close();
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    Note(why, FileErrorText(FilePath(file.parent_path().string()), error.value()));
    return false;
  }
  try {
    ReplaceFileContent(FilePath(file.string()), content.constData(), content.size());
  } catch (const CFileException& e) {
    Note(why, CMessageText::Name(FilePath(file.string())) + ": " + e.m_reason);
    return false;
  }
  changed = true;
  return true;
}

// The application icon as a 48-pixel PNG; empty without a GUI application.
QByteArray IconPng() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return QByteArray();
  const QPixmap pixmap = ApplicationIcon().pixmap(48, 48);
  if (pixmap.isNull()) return QByteArray();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  pixmap.toImage().save(&buffer, "PNG");
  return png;
}

// Runs `tool` with `args` when it is installed, silently; nothing when it is not.
void RunIfInstalled(const char* tool, const QStringList& args) {
  const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  if (program.isEmpty()) return;
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(program, args);
  if (process.waitForStarted()) process.waitForFinished(30000);
}

// True when the cache `cache` is missing or older than `source`, a file it is made from: its
// tool has not run since (installed after the program's first start, or its cache removed).
bool Stale(const QString& cache, const QString& source) {
  const QFileInfo info(cache);
  return !info.exists() || info.lastModified() < QFileInfo(source).lastModified();
}

// The desktop's databases of MIME types, applications and icons, read anew: all of them when
// `changed`, otherwise those whose cache is stale.
void RefreshDesktopDatabases(const QString& root, bool changed) {
  const QString mime = root + QStringLiteral("/mime");
  if (changed || Stale(mime + QStringLiteral("/mime.cache"), Under(root, kMimeFile)))
    RunIfInstalled("update-mime-database", {mime});
  const QString applications = root + QStringLiteral("/applications");
  if (changed || Stale(applications + QStringLiteral("/mimeinfo.cache"), Under(root, kDesktopFile)))
    RunIfInstalled("update-desktop-database", {applications});
  const QString icons = root + QStringLiteral("/icons/hicolor");
  if (QFileInfo::exists(icons + QStringLiteral("/index.theme")) &&
      (changed || Stale(icons + QStringLiteral("/icon-theme.cache"), Under(root, kAppIconFile))))
    RunIfInstalled("gtk-update-icon-cache", {QStringLiteral("-q"), QStringLiteral("-t"), icons});
}

}  // namespace

std::string DesktopExecLine(const std::string& executable) {
  // The path is quoted only where it holds a character the format reserves, so that the
  // launchers that split the line at blanks alone (xdg-open's own, outside a desktop) start a
  // plain path. Inside double quotes ", `, $ and \ take a backslash; a literal percent sign is
  // doubled everywhere so it is not read as a field code.
  static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  const bool quote = executable.find_first_of(kReserved) != std::string::npos;
  std::string argument = quote ? "\"" : "";
  for (char c : executable) {
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) argument += '\\';
    if (c == '%') argument += '%';
    argument += c;
  }
  if (quote) argument += '"';
  argument += " %f";
  // The file's string values escape a backslash once more and take a line end or tab as an
  // escape, so that the value stays on its line.
  std::string escaped;
  for (char c : argument) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\n': escaped += "\\n"; break;
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string DesktopDataFolder() {
  if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME") && qEnvironmentVariableIsEmpty("HOME"))
    return std::string();
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

bool RegisterFileType(const std::string& dataFolder, const std::string& executable,
                      CMessageText* why) {
  if (dataFolder.empty()) {
    if (why != nullptr) *why = kNoDataFolder;
    return false;
  }
  const QString root = QString::fromStdString(dataFolder);
  // clang-format off
  const QByteArray mime =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" + QByteArray(kDocumentMimeType) + "\">\n"
      "    <comment>Quelix Document</comment>\n"
      "    <icon name=\"application-x-quelix-document\"/>\n"
      "    <glob pattern=\"*.qlx\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  const QByteArray desktop = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=VX-Quelix 3.3\n"
                             "Comment=Quelix Document\n"
                             "Exec=" + QByteArray::fromStdString(DesktopExecLine(executable)) + "\n"
                             "Icon=quelix2e\n"
                             "MimeType=" + QByteArray(kDocumentMimeType) + ";\n"
                             "Terminal=false\n"
                             "NoDisplay=false\n";
  // clang-format on
  bool changed = false;
  CMessageText failures;
  bool ok = WriteIfChanged(Under(root, kMimeFile), mime, changed, failures);
  ok = WriteIfChanged(Under(root, kDesktopFile), desktop, changed, failures) && ok;
  const QByteArray png = IconPng();
  if (!png.isEmpty()) {
    ok = WriteIfChanged(Under(root, kAppIconFile), png, changed, failures) && ok;
    ok = WriteIfChanged(Under(root, kTypeIconFile), png, changed, failures) && ok;
  }
  RefreshDesktopDatabases(root, changed);
  if (why != nullptr) *why = failures;
  return ok;
}

bool UnregisterFileType(const std::string& dataFolder, CMessageText* why) {
  if (dataFolder.empty()) {
    if (why != nullptr) *why = kNoDataFolder;
    return false;
  }
  const QString root = QString::fromStdString(dataFolder);
  bool removed = false;
  CMessageText failures;
  for (const char* file : {kMimeFile, kDesktopFile, kAppIconFile, kTypeIconFile}) {
    const std::string path = QFile::encodeName(Under(root, file)).toStdString();
    if (::unlink(path.c_str()) == 0) {
      removed = true;
    } else if (const int error = errno; error != ENOENT) {
      Note(failures, FileErrorText(FilePath(path), error));
    }
  }
  if (removed) RefreshDesktopDatabases(root, true);
  if (why != nullptr) *why = failures;
  return failures.Empty();
}
