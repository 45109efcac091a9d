// The program's command line: switches, the shell command they ask for, and file names made
// absolute, through links as the system takes them; a print from the command line, where
// nobody is there to answer a message box.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "support/DocumentTestSupport.h"
#include "support/PrintServer.h"
#include "support/ProgramRuns.h"
#include "support/WaitForEvents.h"

TEST(CommandLine, SwitchesAndTheirShellCommands) {
  const std::string cwd = QDir::currentPath().toStdString();
  struct Case {
    std::vector<std::string> args;
    CCommandLineInfo::ShellCommand command;
    bool bSplash;
    std::string file;
    std::string printer;
  };
  const Case cases[] = {
      {{}, CCommandLineInfo::FileNew, true, "", ""},
      {{"/abs/a.qlx"}, CCommandLineInfo::FileOpen, true, "/abs/a.qlx", ""},  // "/" is a path
      {{"rel/b.qlx"}, CCommandLineInfo::FileOpen, true, cwd + "/rel/b.qlx", ""},
      // A name whose bytes are no UTF-8 (Latin-1) keeps them.
      {{"./rel//Messung_\xE4\xF6\xFC.qlx"},
       CCommandLineInfo::FileOpen,
       true,
       cwd + "/rel/Messung_\xE4\xF6\xFC.qlx",
       ""},
      {{"../c.qlx"},
       CCommandLineInfo::FileOpen,
       true,
       QDir::cleanPath(QDir::currentPath() + QStringLiteral("/../c.qlx")).toStdString(),
       ""},
      {{"-p", "/d.qlx"}, CCommandLineInfo::FilePrint, false, "/d.qlx", ""},
      {{"/d.qlx", "-P"}, CCommandLineInfo::FilePrint, false, "/d.qlx", ""},
      {{"-pt", "/e.qlx", "Office"}, CCommandLineInfo::FilePrintTo, false, "/e.qlx", "Office"},
      {{"--register"}, CCommandLineInfo::AppRegister, false, "", ""},
      {{"-RegServer"}, CCommandLineInfo::AppRegister, false, "", ""},
      {{"-unregister"}, CCommandLineInfo::AppUnregister, false, "", ""},
      {{"-unregserver"}, CCommandLineInfo::AppUnregister, false, "", ""},
      {{"-Embedding"}, CCommandLineInfo::FileNew, false, "", ""},
      {{"-automation", "/f.qlx"}, CCommandLineInfo::FileOpen, false, "/f.qlx", ""},
      {{"-unknown", "/g.qlx"}, CCommandLineInfo::FileOpen, true, "/g.qlx", ""},
      {{"-p"}, CCommandLineInfo::FileNew, true, "", ""},  // nothing to print
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"Quelix2E"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CCommandLineInfo info = ParseCommandLine(args);
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_EQ(info.m_bShowSplash, c.bSplash);
    EXPECT_EQ(info.m_strFileName.Bytes(), c.file);
    EXPECT_EQ(info.m_strPrinterName, c.printer);
  }
}

// A name is the file the system (and so the shell) opens for it: a ".." after a link goes back
// from the folder the link leads to, and stays after a link that leads nowhere; after any other
// name, one that is missing too, it drops that name. A link named without a ".." after it stays
// as named.
TEST(CommandLine, NamesThroughLinksAreTheFilesTheSystemOpens) {
  const TempFolder w;
  std::filesystem::create_directories(w.File("real/deep/proj/sub"));
  ASSERT_EQ(::symlink("real/deep/proj", w.File("link").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", w.File("gone").c_str()), 0);
  const std::string real =
      std::filesystem::canonical(w.Path()).string();  // the current folder's own path
  struct Case {
    std::string arg;
    std::string file;  // below `real`
  };
  const Case cases[] = {
      {"link/../x.qlx", "/real/deep/x.qlx"},
      {"link/../../x.qlx", "/real/x.qlx"},
      {"./link//doc.qlx", "/link/doc.qlx"},
      {"link/sub/../x.qlx", "/link/x.qlx"},
      {"real/deep/proj/../x.qlx", "/real/deep/x.qlx"},
      {"missing/../x.qlx", "/x.qlx"},
      {"gone/../x.qlx", "/gone/../x.qlx"},
      {"gone/../../x.qlx", "/gone/../../x.qlx"},
      {real + "/link/..", "/real/deep"},
  };
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(w.Path())));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(ParseCommandLine({"Quelix2E", c.arg}).m_strFileName.Bytes(), real + c.file);
  }
  QDir::setCurrent(previous);
  EXPECT_EQ(ParseCommandLine({"Quelix2E", "/../x.qlx"}).m_strFileName.Bytes(), "/x.qlx");
}

// ---- a print with nobody at the screen -------------------------------------------------------

namespace {

namespace fs = std::filesystem;

// The program's own files below a home of RunPrograms.
struct OwnFiles {
  explicit OwnFiles(const TempFolder& home)
      : settings(home.File("data/Brenvato/VxQuelix/3.3")),
        personalData(settings + "/PDaten33.txt"),
        options(settings + "/Options33.txt"),
        profile(home.File("config/Local AppWizard-Generated Applications/Quelix2E.ini")) {
    fs::create_directories(settings);
    fs::create_directories(fs::path(profile).parent_path());
  }
  std::string settings, personalData, options, profile;
};

// A document to print, in `home`.
QString PrintableDocument(const TempFolder& home) {
  const std::string path = home.File("rotor.qlx");
  fs::copy_file(SeedDocumentFolder() / "type1-circle.qlx", path,
                fs::copy_options::overwrite_existing);
  return QString::fromStdString(path);
}

}  // namespace

// "-pt FILE PRINTER" where none of the program's own files can be read (a FIFO at the profile's
// and the options' names, a folder at the personal data's), and "-p FILE" of a file that is not
// there: the program ends by itself, no message box waiting for an answer nobody gives, each
// file it reads said once on standard error with its name and reason (the profile, which holds
// the recent-file list, is not read: a print leaves it alone), then why nothing was printed (no
// print server, no document), status 1. Each file stays as it was.
TEST(CommandLineRun, APrintSaysOnStandardErrorWhatItCouldNotRead) {
  const TempFolder home;
  const OwnFiles own(home);
  fs::create_directory(own.personalData);
  ASSERT_EQ(::mkfifo(own.options.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(own.profile.c_str(), 0600), 0);
  const QString doc = PrintableDocument(home);
  const std::string missing = home.File("missing.qlx");
  const std::vector<Ended> ended =
      RunPrograms(home,
                  {{QStringLiteral("-pt"), doc, QStringLiteral("A4")},
                   {QStringLiteral("-p"), QString::fromStdString(missing)}},
                  30000);
  ASSERT_EQ(ended.size(), 2u);
  const std::string unread = "Failed to read personal data.\n" + own.personalData + ": " +
                             SystemReasonShown(EISDIR) + "\n" + "Failed to read options.\n" +
                             own.options + ": Not a regular file\n";
  EXPECT_EQ(ended[0].nStatus, 1);
  EXPECT_EQ(ended[0].errors,
            unread + "Failed to print document.\nThe print server cannot be reached.\n");
  // The document is opened before the page view reads the options.
  EXPECT_EQ(ended[1].nStatus, 1);
  EXPECT_EQ(ended[1].errors, unread.substr(0, unread.find("Failed to read options.")) +
                                 "Failed to open document.\n" + missing + ": " +
                                 SystemReasonShown(ENOENT) + "\n");
  EXPECT_TRUE(fs::is_directory(own.personalData));
  EXPECT_TRUE(fs::is_fifo(own.options));
  EXPECT_TRUE(fs::is_fifo(own.profile));
}

// "-p FILE" and "-pt FILE PRINTER" leave the recent-file list as it was, though the document
// they open is not on it, and say nothing of it: the profile's bytes are those written before,
// and standard error says why nothing was printed alone (no print server). (Before, each run put
// the document first on the list, and where the profile could not be written, as with no HOME,
// said "Failed to save the recent file list." and its name.)
TEST(CommandLineRun, APrintLeavesTheRecentFileListAlone) {
  const TempFolder home;
  const OwnFiles own(home);
  const std::string listed = "[Recent%20File%20List]\nFile1=" + home.File("other.qlx") + "\n";
  WriteText(own.profile, listed);
  const QString doc = PrintableDocument(home);
  const std::vector<Ended> ended = RunPrograms(
      home, {{QStringLiteral("-p"), doc}, {QStringLiteral("-pt"), doc, QStringLiteral("A4")}},
      30000);
  for (const Ended& run : ended) {
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.errors, "Failed to print document.\nThe print server cannot be reached.\n");
  }
  EXPECT_EQ(ReadText(own.profile), listed);
}

// A run that ended while the test served its events, as a GUI test does while a dialog is open,
// is said to have ended, with its status and what it wrote: the toolkit reaped it then. (Before,
// it was said not to have ended, status -1: a wait begun after the toolkit reaped a child says so
// at once, which failed the print tests that run the program beside a dialog now and then.)
TEST(CommandLineRun, ARunThatEndedWhileTheTestServedEventsHasEnded) {
  const TempFolder home;
  const std::string missing = home.File("missing.qlx");
  std::vector<std::unique_ptr<QProcess>> runs;
  runs.push_back(StartProgram(home, {QStringLiteral("-p"), QString::fromStdString(missing)}));
  ASSERT_TRUE(WaitFor([&] { return runs[0]->state() == QProcess::NotRunning; }));
  const std::vector<Ended> ended = EndsOf(runs, 30000);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].nStatus, 1);
  EXPECT_EQ(ended[0].errors,
            "Failed to open document.\n" + missing + ": " + SystemReasonShown(ENOENT) + "\n");
}

// A print by "-pt FILE A4" to the tests' print server with an A4 queue, from a home of its own.
// Skipped where no print server (cupsd) is installed.
class CommandLinePrint : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
    ASSERT_TRUE(server.AddQueue("A4", TestPrintServer::Paper::A4));
  }
  // The program's run, its environment changed as `settings` say.
  Ended PrintToA4(const RunSettings& settings = {}) {
    const std::vector<Ended> ended =
        RunPrograms(home, {{QStringLiteral("-pt"), PrintableDocument(home), QStringLiteral("A4")}},
                    30000, settings);
    EXPECT_EQ(ended.size(), 1u);
    return ended.empty() ? Ended{-1, ""} : ended[0];
  }
  // One job, and that on the A4 queue, reached the server.
  void ExpectOneJobOnA4() {
    const std::vector<TestPrintServer::KeptJob> jobs = server.KeptJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, "A4");
  }

  TestPrintServer server;
  const TempFolder home;
};

// The print goes on where the personal data cannot be read: the reason on standard error, the
// job on the queue, status 0.
TEST_F(CommandLinePrint, GoesOnWithoutThePersonalData) {
  const OwnFiles own(home);
  fs::create_directory(own.personalData);
  const Ended ended = PrintToA4();
  EXPECT_EQ(ended.nStatus, 0);
  EXPECT_EQ(ended.errors, "Failed to read personal data.\n" + own.personalData + ": " +
                              SystemReasonShown(EISDIR) + "\n");
  ExpectOneJobOnA4();
  EXPECT_TRUE(fs::is_directory(own.personalData));
}

// A print from a script or an ssh session, where no display is: "-pt FILE PRINTER" prints as it
// does on a desktop, the job on the queue, status 0, nothing on standard error.
TEST_F(CommandLinePrint, RunsWhereNoDisplayIs) {
  const Ended ended =
      PrintToA4({.unset = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                           QStringLiteral("QT_QPA_PLATFORM")}});
  EXPECT_EQ(ended.nStatus, 0);
  EXPECT_EQ(ended.errors, "");
  ExpectOneJobOnA4();
}

namespace {

// A display that no X server serves here: neither its socket nor its lock file is there (from :99
// on, above the numbers the tests' own virtual displays take, the lowest free ones).
QString AbsentDisplay() {
  for (int n = 99;; ++n)
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      return QStringLiteral(":%1").arg(n);
}

}  // namespace

// A print from cron or an ssh session whose environment names a display that is not there (an
// X display without a server, a Wayland display without a compositor): "-pt FILE PRINTER"
// prints as it does on a desktop, without a window, instead of failing to connect to it.
TEST_F(CommandLinePrint, RunsWhereTheNamedDisplayIsNotThere) {
  const QString display = AbsentDisplay();
  const RunSettings cases[] = {
      {.unset = {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("WAYLAND_DISPLAY")},
       .set = {QStringLiteral("DISPLAY=") + display}},
      {.unset = {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY")},
       .set = {QStringLiteral("WAYLAND_DISPLAY=absent-wayland")}},
  };
  std::size_t nJobs = 0;
  for (const RunSettings& c : cases) {
    SCOPED_TRACE(c.set.join(QLatin1Char(' ')).toStdString());
    const Ended ended = PrintToA4(c);
    EXPECT_EQ(ended.nStatus, 0);
    EXPECT_EQ(ended.errors, "");
    const std::vector<TestPrintServer::KeptJob> jobs = server.KeptJobs();
    ASSERT_EQ(jobs.size(), ++nJobs);
    EXPECT_EQ(jobs.back().queue, "A4");
  }
}
