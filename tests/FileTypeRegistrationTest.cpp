// The desktop registration of the document file type: the files written and the quoting of
// the program's path in the desktop entry.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
  // Registering again with the same program leaves the files as they are.
  EXPECT_TRUE(RegisterFileType(dir.path().toStdString(), "/usr/bin/Quelix2E"));
  EXPECT_FALSE(RegisterFileType(std::string(), "/usr/bin/Quelix2E"));
}
