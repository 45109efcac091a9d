// Test entry point shared by every test program: points HOME, the XDG folders and the tests'
// temporary folder at a fresh temporary folder so no test touches a real user's files, and
// creates a QApplication so Qt-backed platform services (fonts, painter, dialogs) work under the
// offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Registry.h"
#include "platform/CDialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "support/DialogWatch.h"
#include "support/RemovedAtEnd.h"

// The tests see Qt as it stands without a desktop, whatever the user's session sets: a
// desktop's name picks its platform theme (GNOME's keys and fonts, KDE's style), and the
// user's style, scaling, font resolution and input method would change the dialogs' sizes and
// what a key does. The programs the tests start inherit this; a test program started by a
// test keeps what that test set (a scale factor it runs at).
static void ClearDesktopSettings() {
  if (getenv("QUELIX_TEST_DESKTOP_CLEARED")) return;
  for (const char* name :
       {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
        "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID", "QT_QPA_PLATFORMTHEME",
        "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
        "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
        "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI", "QT_IM_MODULE",
        "QT_IM_MODULES", "XMODIFIERS"})
    unsetenv(name);
  setenv("QUELIX_TEST_DESKTOP_CLEARED", "1", 1);
}

int main(int argc, char** argv) {
  // Qt names files in UTF-8: a TMPDIR whose name is not (Latin-1 bytes, say) it cannot name,
  // and the tests, which compare the names the program shows, cannot run there. A TMPDIR that
  // cannot be written stops them too. Either is said once, before any test runs.
  const QByteArray tmp = qgetenv("TMPDIR");
  QTemporaryDir home;
  if (QFile::encodeName(QFile::decodeName(tmp)) != tmp || !home.isValid()) {
    std::fprintf(stderr,
                 "The tests cannot make their folder in the temporary folder %s%s\n"
                 "Run them with TMPDIR a folder that may be written, whose name is UTF-8.\n",
                 tmp.isEmpty() ? "/tmp" : tmp.constData(),
                 home.isValid() ? "" : (": " + home.errorString().toLocal8Bit()).constData());
    return 1;
  }
  const QByteArray root = home.path().toLocal8Bit();
  for (const char* sub : {"", "/.config", "/.local/share", "/.cache", "/.runtime"}) {
    QDir().mkpath(home.path() + QString::fromLatin1(sub));
  }
  QFile::setPermissions(home.path() + QStringLiteral("/.runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  setenv("HOME", root.constData(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/.config").constData(), 1);
  setenv("XDG_DATA_HOME", (root + "/.local/share").constData(), 1);
  setenv("XDG_CACHE_HOME", (root + "/.cache").constData(), 1);
  setenv("XDG_RUNTIME_DIR", (root + "/.runtime").constData(), 1);
  // The folder of ::testing::TempDir() too: test programs that run side by side (ctest -j, or
  // two checkouts on one machine) must never write the same file.
  setenv("TEST_TMPDIR", (root + "/").constData(), 1);
  setenv("QUELIX_BINARY_DIR", QUELIX_BUILD_DIR, 0);
  // No test reaches the system's printers, whatever queues, default printer or per-user default
  // it has: the print system (CUPS) is asked at a socket of the tests' own, which no server
  // serves unless a test starts its own there (support/PrintServer.h), its settings read from
  // a folder of the tests' own (no system-wide default printer), and no printer named by the
  // environment. Set before Qt loads its print support. A socket's path holds at most 107
  // bytes: beyond that (a long TMPDIR) its folder is made in /tmp.
  QDir().mkpath(home.path() + QStringLiteral("/cups"));
  std::optional<QTemporaryDir> shortFolder;
  QByteArray socketFolder = root + "/cups";
  if (socketFolder.size() > 90) {
    shortFolder.emplace(QStringLiteral("/tmp/quelix-cups-XXXXXX"));
    socketFolder = shortFolder->path().toLocal8Bit();
  }
  // Both folders go however the program ends (an interrupted run, a crash); as it exits
  // normally, they go at once.
  std::vector<std::string> folders = {root.toStdString()};
  if (shortFolder) folders.push_back(socketFolder.toStdString());
  if (!RemoveAtProcessEnd(folders))
    std::fprintf(stderr, "The tests' folders stay where the tests do not exit by themselves.\n");
  setenv("CUPS_SERVER", (socketFolder + "/cups.sock").constData(), 1);
  setenv("CUPS_SERVERROOT", (root + "/cups").constData(), 1);
  unsetenv("LPDEST");
  unsetenv("PRINTER");
  // Every exchange with the print server is held to its time limit (3 s for a user): on a busy
  // machine the tests' own server, started for a test, may take longer than that, which the
  // program would take for a server that stopped answering. The tests whose server answers
  // give it 60 s (their programs too); those that meet one that does not answer set their own
  // short limit (support/PrintServer.h, PrintServerTimeLimit). So with the bound of a user's
  // print action (30 s for a user), which the tests whose server answers take as ten minutes,
  // and those of the bound set short (PrintActionBound).
  setenv("QUELIX_PRINT_SERVER_MS", "60000", 1);
  setenv("QUELIX_PRINT_ACTION_MS", "600000", 1);
  ClearDesktopSettings();
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // Documents make their magnets and read each type from the type table, and the application
  // takes its commands from its command table, as in the program.
  InstallMagnetTypeTable();
  InstallApplicationCommands();
  // No test may ever wait on a real message box: unless a test scripts the answers itself,
  // a message box is written to stderr and answered with its first button.
  SetMessageBoxHandler([](const CMessageText& text, unsigned type) {
    std::fprintf(stderr, "[message box] %s\n", text.Utf8().c_str());
    switch (type & MB_TYPEMASK) {
      case MB_YESNO:
      case MB_YESNOCANCEL: return IDYES;
      case MB_ABORTRETRYIGNORE: return IDABORT;
      case MB_RETRYCANCEL: return IDRETRY;
      default: return IDOK;
    }
  });
  // Nor on a real modal dialog or file dialog: one that no script answers fails the test and
  // is cancelled at once. (A test that wants the real Qt dialog clears the runner itself.)
  SetDialogRunner([](CDialog& dlg) {
    ADD_FAILURE() << "unscripted dialog " << dlg.GetTemplateId() << " \"" << dlg.GetCaption()
                  << "\"";
    return IDCANCEL;
  });
  SetFileDialogRunner([](const FileDialogRequest& request) -> std::optional<FilePath> {
    ADD_FAILURE() << "unscripted file dialog " << request.filter;
    return std::nullopt;
  });
  // Nor on a Qt dialog that nothing of the test expects (a question Qt's own print dialog asks,
  // say): it fails the test and is closed at once (support/DialogWatch.h).
  WatchUnexpectedDialogs();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
