#include "app/FileTypeRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace {

bool WriteIfChanged(const QString& path, const QByteArray& content) {
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content) return true;
  existing.close();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(content);
  return file.commit();
}

}  // namespace

std::string DesktopExecLine(const std::string& executable) {
  // Inside double quotes the characters ", `, $ and \ are escaped with a backslash; a literal
  // percent sign is doubled so it is not read as a field code.
  std::string quoted = "\"";
  for (char c : executable) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += "\" %f";
  // The desktop-entry file itself escapes backslashes once more in string values.
  std::string escaped;
  for (char c : quoted) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool RegisterFileType(const std::string& dataFolder, const std::string& executable) {
  if (dataFolder.empty()) return false;
  const QString root = QString::fromStdString(dataFolder);
  const QByteArray mime =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" + QByteArray(kDocumentMimeType) + "\">\n"
      "    <comment>Quelix Document</comment>\n"
      "    <glob pattern=\"*.qlx\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  const QByteArray desktop = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=VX-Quelix 3.3\n"
                             "Comment=Quelix Document\n"
                             "Exec=" + QByteArray::fromStdString(DesktopExecLine(executable)) + "\n"
                             "MimeType=" + QByteArray(kDocumentMimeType) + ";\n"
                             "Terminal=false\n"
                             "NoDisplay=false\n";
  const bool bMime = WriteIfChanged(root + QStringLiteral("/mime/packages/quelix2e.xml"), mime);
  const bool bDesktop =
      WriteIfChanged(root + QStringLiteral("/applications/quelix2e.desktop"), desktop);
  return bMime && bDesktop;
}
