// No other user takes a print over: another user who owns a sticky folder on the way to the
// print relay's folder may rename anyone's entries there, and so put a folder and socket of his
// own at the relay's name the moment its folder appears (support/RelayFolderSwapper.h); the
// relay's folder is made only where no one but root and the user may change the way to it, so
// he gets none of a print's connections, and the print goes through. Skipped where no print
// server (cupsd) is installed, and where the tests do not run as root (who alone can act as
// another user here).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/PrintDialogInternals.h"
#include "support/AppGuiFixture.h"
#include "support/CylinderTestSupport.h"
#include "support/DialogGui.h"
#include "support/DocumentTestSupport.h"
#include "support/OrdinaryUser.h"
#include "support/PrintServer.h"
#include "support/ProgramRuns.h"
#include "support/QtFileDialogs.h"
#include "support/RelayFolderSwapper.h"
#include "support/ScriptedUi.h"
#include "support/WithoutProc.h"

namespace {

// File > Print on the queue "A4" in a run of this test program of its own, which the test below
// starts with the case's folders in QUELIX_PROBE_XDG_RUNTIME_DIR and QUELIX_PROBE_TMPDIR (empty:
// unset) and its print server in QUELIX_PROBE_CUPS_SERVER: a run makes the relay's folder at its
// first print, in the places its environment names then.
class PrintFolderProbe : public AppFileTest {
 protected:
  // The program started with a page to print shown, in the environment the probe was given.
  void StartWithThePages() {
    Start();
    PutListedRing(*m_pDoc);
    theApp.OnPageCommand(1);
    for (const std::string name : {"XDG_RUNTIME_DIR", "TMPDIR", "CUPS_SERVER"}) {
      const QByteArray value = qgetenv(("QUELIX_PROBE_" + name).c_str());
      if (value.isEmpty())
        ::unsetenv(name.c_str());
      else
        ::setenv(name.c_str(), value.constData(), 1);
    }
  }
};

// The environment of a probe of `test` with `runtime`, `tmp` and the tests' print server: that
// of this test program, which starts it.
QProcessEnvironment ProbeEnvironment(const char* test, const QString& runtime, const QString& tmp) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(test), QStringLiteral("1"));
  env.insert(QStringLiteral("QUELIX_PROBE_XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("QUELIX_PROBE_TMPDIR"), tmp);
  env.insert(QStringLiteral("QUELIX_PROBE_CUPS_SERVER"), qEnvironmentVariable("CUPS_SERVER"));
  // The probe runs whole, whichever shard of this program started it.
  env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  return env;
}

TEST_F(PrintFolderProbe, FilePrint) {
  if (qEnvironmentVariableIsEmpty("QUELIX_PRINT_FOLDER_PROBE"))
    GTEST_SKIP() << "run by PrintFolderTakeover";
  StartWithThePages();
  ScriptedUi ui;
  bool bShown = false;
  WhenDialogShows([&](QDialog& w) {
    bShown = true;
    ChoosePrinter(w, QStringLiteral("A4"));
    Press(w, Qt::Key_Return);
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
  EXPECT_TRUE(bShown);
  EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
}

// File > Print where no place for the print's private folders counts, in a run of this test
// program of its own that the test below starts under another user's /tmp: the message it says
// first (the text in QUELIX_NO_PRINT_FOLDER_PROBE), and its dialog's printers, Print to File alone,
// though the server has a queue.
TEST_F(PrintFolderProbe, FilePrintWhereNoPlaceCounts) {
  const QString said = qEnvironmentVariable("QUELIX_NO_PRINT_FOLDER_PROBE");
  if (said.isEmpty()) GTEST_SKIP() << "run by PrintFolderNowhere";
  StartWithThePages();
  ScriptedUi ui;
  int nPrinters = -1;
  WhenDialogShows([&](QDialog& w) {
    nPrinters = PrinterList(w)->count();
    Press(w, Qt::Key_Escape);
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{CString(said.toStdString().c_str())});
  EXPECT_EQ(nPrinters, 1);
}

// Where no place for the print's private folders counts (another user's private /tmp, no
// runtime folder, his /tmp the temporary folder), File > Print says that no private folder could
// be made, where the program looked, and that the print dialog offers Print to File alone, which
// it does: the toolkit asks the server nothing that no bound would hold. (Before, it asked the
// server past the relay, without a word and without a bound.) As root, who alone can give /tmp
// to another user.
TEST(PrintFolderNowhere, FilePrintSaysWhereItLookedAndOffersPrintToFile) {
  std::string why;
  const std::optional<OtherUsersTmp> his = OtherUsersTmp::OfASystemUser(why);
  if (!his) GTEST_SKIP() << why;
  TestPrintServer server;
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("A4", TestPrintServer::Paper::A4));
  QProcessEnvironment env =
      ProbeEnvironment("QUELIX_NO_PRINT_FOLDER_PROBE", QString(), QStringLiteral("/tmp"));
  env.insert(QStringLiteral("QUELIX_NO_PRINT_FOLDER_PROBE"),
             QStringLiteral("No private folder for the print could be made in \"/tmp\".\n"
                            "The print dialog offers Print to File alone."));
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.setChildProcessModifier([&his] {
    if (!his->Cover()) ::_exit(127);
  });
  probe.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=PrintFolderProbe.FilePrintWhereNoPlaceCounts")});
  ASSERT_TRUE(probe.waitForFinished(120000));
  const std::string out = probe.readAllStandardOutput().toStdString();
  EXPECT_EQ(probe.exitCode(), 0) << out << probe.readAllStandardError().toStdString();
  EXPECT_NE(out.find("[  PASSED  ] 1 test."), std::string::npos) << out;  // (not skipped)
  EXPECT_EQ(server.JobsTaken(), 0);
}

// Another user owns a sticky folder and takes the relay's folder over as it appears below it:
// with no runtime folder and his folder as the temporary folder (as after su without -), and
// with the user's own runtime folder in his folder (one level up, the socket's path to be read
// in /proc/net/unix); each under "-pt" and under File > Print, all four side by side. He gets
// no relay folder and no connection, and each print reaches its queue. (Before, the relay's
// folder was made in both, and he took the connections of every print.)
TEST(PrintFolderTakeover, NoOtherUserGetsAPrintsConnections) {
  if (::geteuid() != 0) GTEST_SKIP() << "acts as another user: runs as root";
  const std::vector<OrdinaryUser> users = SystemUsers();
  if (users.empty()) GTEST_SKIP() << "no user other than root (daemon, bin, sys, nobody)";
  TestPrintServer server;
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("A4", TestPrintServer::Paper::A4));
  const TempFolder home;
  const std::string doc = home.File("rotor.qlx");
  std::filesystem::copy_file(SeedDocumentFolder() / "type1-circle.qlx", doc);
  // His folders, where a socket's path fits whatever the temporary folder.
  const QTemporaryDir root(QStringLiteral("/tmp/quelix-takeover-XXXXXX"));
  ASSERT_TRUE(root.isValid());
  ASSERT_EQ(::chmod(root.path().toLocal8Bit().constData(), 0755), 0);
  struct Run {
    const char* label;
    bool bProbe;    // File > Print, else -pt
    bool bRuntime;  // the user's runtime folder in his folder, else his folder as TMPDIR
    std::string sticky = {}, runtime = {};
    std::unique_ptr<RelayFolderSwapper> pSwapper = {};
    std::unique_ptr<QProcess> pRun = {};
  };
  Run runs[] = {{"-pt, his folder the temporary folder", false, false},
                {"-pt, the runtime folder in his folder", false, true},
                {"File > Print, his folder the temporary folder", true, false},
                {"File > Print, the runtime folder in his folder", true, true}};
  for (std::size_t i = 0; i < std::size(runs); ++i) {
    Run& run = runs[i];
    run.sticky = root.path().toStdString() + "/his-" + std::to_string(i);
    ASSERT_EQ(::mkdir(run.sticky.c_str(), 0700), 0);
    ASSERT_EQ(::chown(run.sticky.c_str(), users[0].uid, users[0].gid), 0);
    ASSERT_EQ(::chmod(run.sticky.c_str(), 01777), 0);
    if (run.bRuntime) {
      run.runtime = run.sticky + "/run";
      ASSERT_EQ(::mkdir(run.runtime.c_str(), 0700), 0);
    }
    run.pSwapper = std::make_unique<RelayFolderSwapper>(users[0], run.sticky,
                                                        run.bRuntime ? run.runtime : run.sticky);
    ASSERT_TRUE(run.pSwapper->Watching()) << run.label;
  }
  for (Run& run : runs) {
    const QString runtime = QString::fromStdString(run.runtime),
                  tmp = run.bRuntime ? QString() : QString::fromStdString(run.sticky);
    if (!run.bProbe) {
      RunSettings settings;
      if (run.bRuntime)
        settings.set << QStringLiteral("XDG_RUNTIME_DIR=") + runtime;
      else
        settings = {.unset = {QStringLiteral("XDG_RUNTIME_DIR")},
                    .set = {QStringLiteral("TMPDIR=") + tmp}};
      run.pRun = StartProgram(
          home, {QStringLiteral("-pt"), QString::fromStdString(doc), QStringLiteral("A4")},
          settings);
      continue;
    }
    run.pRun = std::make_unique<QProcess>();
    run.pRun->setProcessEnvironment(ProbeEnvironment("QUELIX_PRINT_FOLDER_PROBE", runtime, tmp));
    run.pRun->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=PrintFolderProbe.*")});
  }
  std::vector<std::unique_ptr<QProcess>> children;
  for (Run& run : runs) children.push_back(std::move(run.pRun));
  const std::vector<Ended> ended = EndsOf(children, 120000);
  for (std::size_t i = 0; i < std::size(runs); ++i) {
    SCOPED_TRACE(runs[i].label);
    const RelayFolderSwapper::Took took = runs[i].pSwapper->End();
    EXPECT_EQ(took.nFolders, 0);
    EXPECT_EQ(took.nConnections, 0);
    EXPECT_EQ(ended[i].nStatus, 0);
    // (Past the toolkit's own word where it makes a runtime folder of its own.)
    std::string errors = ended[i].errors;
    if (errors.starts_with("QStandardPaths: ")) errors.erase(0, errors.find('\n') + 1);
    if (!runs[i].bProbe) {
      EXPECT_EQ(errors, "");
    } else if (ended[i].nStatus != 0) {
      ADD_FAILURE() << QString::fromLocal8Bit(children[i]->readAllStandardOutput()).toStdString()
                    << errors;
    }
  }
  EXPECT_EQ(server.KeptJobs().size(), std::size(runs));
}

}  // namespace
