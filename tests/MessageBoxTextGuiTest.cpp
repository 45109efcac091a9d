// What the program's message boxes show on the screen, read from the boxes themselves: the
// system's reason for a refused save in the user's language and in its own letters, and a
// file's name in the question before a document is left.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QString>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "support/AppGuiFixture.h"
#include "support/DialogGui.h"
#include "support/FileSizeLimit.h"
#include "support/ForeignNames.h"
#include "support/QtFileDialogs.h"
#include "support/ScopedLocale.h"

namespace {

// Runs `command` with Qt's message boxes and returns the text of the one box it shows (UTF-8),
// answered with `button`.
std::string ShownText(const std::function<void()>& command, QMessageBox::StandardButton button) {
  RealMessageBoxes real;
  std::string text = "(no message box)";
  WhenDialogShows([&](QDialog& w) { text = AnswerMessageBox(w, button); });
  command();
  return text;
}

struct LocaleCase {
  const char* locale;
  std::string noSpace;   // ENOSPC as the box shows it
  std::string tooLarge;  // EFBIG
};
const LocaleCase kLocales[] = {
    {"C", "No space left on device", "File too large"},
    {"de_DE.UTF-8", "Auf dem Ger\xC3\xA4t ist kein Speicherplatz mehr verf\xC3\xBCgbar",
     "Die Datei ist zu gro\xC3\x9F"},
};

// A save refused for the file-size limit (as a full disk refuses it) says so in the user's
// language, in its own letters: in de_DE.UTF-8 "Die Datei ist zu groß", where the box read the
// reason's UTF-8 as code page 1252 ("Die Datei ist zu groÃŸ"). The question before New names
// the Japanese file as it is; it showed "Save changes to ?????.qlx?". A locale the system lacks
// is not checked (de_DE.UTF-8 is made with localedef where it is missing, as CI does).
TEST_F(AppFileTest, MessageBoxesShowReasonsAndNamesInTheirOwnLetters) {
  const std::string path = SaveSample(kJapaneseName.c_str());
  Start({"Quelix2E", "-Embedding", path});
  const qint64 nSize = QFile(QString::fromStdString(path)).size();
  for (const LocaleCase& c : kLocales) {
    SCOPED_TRACE(c.locale);
    const ScopedLocale locale(c.locale);
    if (!locale.IsSet()) continue;
    m_pDoc->SetModifiedFlag(TRUE);
    const std::string shown = ShownText(
        [&] {
          const ScopedFileSizeLimit limit(static_cast<rlim_t>(nSize / 2));
          theApp.Commands().Execute(ID_FILE_SAVE);
        },
        QMessageBox::Ok);
    EXPECT_EQ(shown, "Failed to save document.\n" + c.tooLarge);
  }
  EXPECT_EQ(ShownText([] { theApp.Commands().Execute(ID_FILE_NEW); }, QMessageBox::Cancel),
            "Save changes to " + kJapaneseName + "?");
  EXPECT_EQ(m_pDoc->GetPathName().Bytes(), path);  // cancelled: the document stays
}

// A save onto a disk that is full for real (a small tmpfs, filled): "Auf dem Gerät ist kein
// Speicherplatz mehr verfügbar" in de_DE.UTF-8, as the box shows it. Skipped where no file
// system can be mounted (not root, or a container that forbids it); the file-size limit above
// shows the same path of the reason.
TEST_F(AppFileTest, ASaveOntoAFullDiskSaysWhyInTheUsersLanguage) {
  const std::string disk = TempPath("disk");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(disk)));
  if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") != 0)
    GTEST_SKIP() << "no file system can be mounted here (" << std::strerror(errno) << ")";
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  const std::string path = disk + "/" + kJapaneseName;
  ASSERT_TRUE(
      QFile::copy(QString::fromStdString(SaveSample("sample.qlx")), QString::fromStdString(path)));
  Start({"Quelix2E", "-Embedding", path});
  // The rest of the disk filled.
  {
    struct statvfs st {};
    ASSERT_EQ(::statvfs(disk.c_str(), &st), 0);
    QFile filler(QString::fromStdString(disk + "/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    filler.write(QByteArray(static_cast<qsizetype>(st.f_bavail * st.f_frsize), 'x'));
  }
  for (const LocaleCase& c : kLocales) {
    SCOPED_TRACE(c.locale);
    const ScopedLocale locale(c.locale);
    if (!locale.IsSet()) continue;
    m_pDoc->m_pMagnet->m_strDescription = std::string(8192, 'x');  // more than a block left
    m_pDoc->SetModifiedFlag(TRUE);
    EXPECT_EQ(ShownText([] { theApp.Commands().Execute(ID_FILE_SAVE); }, QMessageBox::Ok),
              "Failed to save document.\n" + c.noSpace);
  }
  m_pDoc->SetModifiedFlag(FALSE);
}

}  // namespace
