// The desktop registration of the document file type: the files written and the quoting of
// the program's path in the desktop entry.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include "app/FileTypeRegistration.h"

TEST(FileTypeRegistration, ExecLineQuotesAndEscapesThePath) {
  EXPECT_EQ(DesktopExecLine("/usr/bin/Quelix2E"), R"("/usr/bin/Quelix2E" %f)");
  // Blanks stay inside the quotes; ", `, $ and \ are escaped (and the escape itself once more
  // for the file's string syntax); a percent sign is doubled.
  EXPECT_EQ(DesktopExecLine("/opt/my apps/Q\"`$\\%x"), R"("/opt/my apps/Q\\"\\`\\$\\\\%%x" %f)");
}

TEST(FileTypeRegistration, WritesTheMimeTypeAndTheDesktopEntry) {
  QTemporaryDir dir;
  ASSERT_TRUE(RegisterFileType(dir.path().toStdString(), "/usr/bin/Quelix2E"));
  QFile mime(dir.path() + QStringLiteral("/mime/packages/quelix2e.xml"));
  ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
  const QByteArray mimeText = mime.readAll();
  EXPECT_TRUE(mimeText.contains("<glob pattern=\"*.qlx\"/>"));
  EXPECT_TRUE(mimeText.contains(kDocumentMimeType));
  QFile desktop(dir.path() + QStringLiteral("/applications/quelix2e.desktop"));
  ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
  const QByteArray entry = desktop.readAll();
  EXPECT_TRUE(entry.contains("Exec=\"/usr/bin/Quelix2E\" %f\n"));
  EXPECT_TRUE(entry.contains(QByteArray("MimeType=") + kDocumentMimeType + ";\n"));
  EXPECT_TRUE(entry.contains("Icon=quelix2e\n"));
  EXPECT_TRUE(mimeText.contains("<icon name=\"application-x-quelix-document\"/>"));
  for (const char* icon : {"/icons/hicolor/48x48/apps/quelix2e.png",
                           "/icons/hicolor/48x48/mimetypes/application-x-quelix-document.png"})
    EXPECT_FALSE(QImage(dir.path() + QString::fromLatin1(icon)).isNull()) << icon;
  // Registering again with the same program leaves the files as they are.
  EXPECT_TRUE(RegisterFileType(dir.path().toStdString(), "/usr/bin/Quelix2E"));
  EXPECT_FALSE(RegisterFileType(std::string(), "/usr/bin/Quelix2E"));
}

// Stand-ins for the desktop's database tools on PATH: each notes its name and arguments.
class FakeDesktopTools {
 public:
  FakeDesktopTools() {
    const char* path = std::getenv("PATH");
    m_oldPath = path ? path : "";
    for (const char* tool : {"update-mime-database", "update-desktop-database"}) {
      const QString file = m_bin.path() + QLatin1Char('/') + QString::fromLatin1(tool);
      QFile script(file);
      script.open(QIODevice::WriteOnly);
      script.write("#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"" + Log().toUtf8() + "\"\n");
      script.close();
      script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ::setenv("PATH", (m_bin.path().toStdString() + ":" + m_oldPath).c_str(), 1);
  }
  ~FakeDesktopTools() { ::setenv("PATH", m_oldPath.c_str(), 1); }
  QString Log() const { return m_bin.path() + QStringLiteral("/calls.log"); }
  QStringList Calls() const {
    QFile f(Log());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  void Clear() const { QFile::remove(Log()); }

 private:
  QTemporaryDir m_bin;
  std::string m_oldPath;
};

TEST(FileTypeRegistration, RefreshesTheDesktopDatabasesWhenSomethingChanged) {
  FakeDesktopTools tools;
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  ASSERT_TRUE(RegisterFileType(root, "/usr/bin/Quelix2E"));
  EXPECT_EQ(tools.Calls(), (QStringList{QStringLiteral("update-mime-database ") + dir.path() + QStringLiteral("/mime"),
                                        QStringLiteral("update-desktop-database ") + dir.path() +
                                            QStringLiteral("/applications")}));
  // Nothing changed: nothing to refresh.
  tools.Clear();
  ASSERT_TRUE(RegisterFileType(root, "/usr/bin/Quelix2E"));
  EXPECT_TRUE(tools.Calls().isEmpty());
  // Another program path changes the entry.
  ASSERT_TRUE(RegisterFileType(root, "/opt/Quelix2E"));
  EXPECT_EQ(tools.Calls().size(), 2);

  // Unregistering removes every file and refreshes again.
  tools.Clear();
  ASSERT_TRUE(UnregisterFileType(root));
  EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/mime/packages/quelix2e.xml")));
  EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/applications/quelix2e.desktop")));
  EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/icons/hicolor/48x48/apps/quelix2e.png")));
  EXPECT_EQ(tools.Calls().size(), 2);
}

TEST(FileTypeRegistration, SaysNothingWithoutTheTools) {
  const char* path = std::getenv("PATH");
  const std::string oldPath = path ? path : "";
  QTemporaryDir empty;
  ::setenv("PATH", empty.path().toStdString().c_str(), 1);
  QTemporaryDir dir;
  EXPECT_TRUE(RegisterFileType(dir.path().toStdString(), "/usr/bin/Quelix2E"));
  EXPECT_TRUE(UnregisterFileType(dir.path().toStdString()));
  ::setenv("PATH", oldPath.c_str(), 1);
}
