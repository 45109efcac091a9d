// Printing to real print queues, on a print server of the test's own (support/PrintServer.h):
// from the command line (the program run as the user runs it) and through Qt's print dialog, as
// a user prints. A queue that refuses the job, a printer that does not exist and no default
// printer each say so, and nothing reaches a printer; the command line prints on the printer's
// own paper; each print starts at all pages in one copy; Print to File gives every PDF of a
// session one layout. Skipped where no print server (cupsd) is installed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
#include "support/PrintServer.h"
#include "support/PrintRuns.h"
#include "support/ProgramRuns.h"
#include "support/QtFileDialogs.h"
#include "support/ScopedLocale.h"
#include "support/ScriptedUi.h"
#include "support/WaitForEvents.h"

namespace {

using Paper = TestPrintServer::Paper;

// What a poppler tool says of a file (pdfinfo, or pdftotext -bbox for the words' places).
std::string PopplerOf(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(tool), args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// The paper of a PDF's first page, as pdfinfo names it ("612 x 792 pts (letter)").
std::string PaperOf(const std::string& pdf) {
  const std::string info = PopplerOf(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
  const std::size_t at = info.find("Page size:");
  if (at == std::string::npos) return "(no page size) " + info;
  const std::size_t from = info.find_first_not_of(' ', at + 10);
  return info.substr(from, info.find('\n', from) - from);
}

int PagesOf(const std::string& pdf) {
  const std::string info = PopplerOf(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

constexpr const char* kLetter = "612 x 792 pts (letter)";
// The reason an administrator gave for closing a queue (cupsreject -r).
const std::string kJammed =
    "Papierstau im Fach 2, Klappe \xC3\xB6"
    "ffnen";
constexpr const char* kA4 = "595 x 842 pts (A4)";

// ---- the command line ------------------------------------------------------------------------

// "-pt FILE PRINTER" and "-p FILE" (the default printer): a queue that refuses jobs (with the
// reason its administrator gave, where one was), a printer that does not exist and no default
// printer end with a status other than 0 and the reason on standard error, and no job reaches
// the server; a Letter queue gets Letter pages and an A4 queue A4, each its own paper, from
// either switch, each job named after the document, and nothing is said. The runs under one
// default printer run side by side (each start of the program pauses two seconds for its splash
// window, printing or not).
TEST(PrintQueueProgram, PrintsOnTheQueuesPaperOrSaysWhyNot) {
  TestPrintServer server;
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("Letter", Paper::Letter));
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  ASSERT_TRUE(server.AddQueue("Refusing", Paper::A4, false));
  ASSERT_TRUE(server.AddQueue("Jammed", Paper::A4, false, kJammed));
  const TempFolder home;
  const std::string path = home.File("rotor.qlx");
  std::filesystem::copy_file(SeedDocumentFolder() / "type1-circle.qlx", path);
  const QString doc = QString::fromStdString(path);
  const QString p = QStringLiteral("-p"), pt = QStringLiteral("-pt");

  struct Case {
    const char* label;
    std::string defaultPrinter;  // set before (none: empty)
    QStringList args;
    std::string reason;  // on standard error after "Failed to print document." (none: printed)
  };
  const Case cases[] = {
      {"-p, no default printer", "", {p, doc}, "No default printer is set."},
      {"-pt, a printer that does not exist",
       "",
       {pt, doc, QStringLiteral("Nowhere")},
       "The printer \"Nowhere\" does not exist."},
      {"-pt, a queue that refuses jobs",
       "",
       {pt, doc, QStringLiteral("Refusing")},
       "The printer \"Refusing\" does not accept jobs."},
      {"-pt, a queue closed with a reason",
       "",
       {pt, doc, QStringLiteral("Jammed")},
       "The printer \"Jammed\" does not accept jobs: " + kJammed},
      {"-pt, a Letter queue", "", {pt, doc, QStringLiteral("Letter")}, ""},
      {"-pt, an A4 queue", "", {pt, doc, QStringLiteral("A4")}, ""},
      {"-p, the default queue refuses jobs",
       "Refusing",
       {p, doc},
       "The printer \"Refusing\" does not accept jobs."},
      {"-p, a Letter queue the default", "Letter", {p, doc}, ""},
      {"-p, an A4 queue the default", "A4", {p, doc}, ""},
  };
  for (const std::string defaultPrinter : {"", "Refusing", "Letter", "A4"}) {
    if (!defaultPrinter.empty()) {
      ASSERT_TRUE(server.SetDefault(defaultPrinter));
    }
    std::vector<const Case*> runs;
    std::vector<QStringList> args;
    for (const Case& c : cases)
      if (c.defaultPrinter == defaultPrinter) {
        runs.push_back(&c);
        args.push_back(c.args);
      }
    const std::vector<Ended> ended = RunPrograms(home, args);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(runs[i]->label);
      const bool bRefused = !runs[i]->reason.empty();
      EXPECT_EQ(ended[i].nStatus, bRefused ? 1 : 0);
      EXPECT_EQ(ended[i].errors,
                bRefused ? "Failed to print document.\n" + runs[i]->reason + "\n" : std::string());
    }
  }
  // Two jobs reached each accepting queue, each on that queue's paper, each named after the
  // document.
  std::map<std::string, std::vector<std::string>> papers;
  for (const TestPrintServer::KeptJob& job : server.KeptJobs()) {
    papers[job.queue].push_back(PaperOf(job.file));
    EXPECT_EQ(job.title, "rotor.qlx");
  }
  using Papers = std::vector<std::string>;
  EXPECT_EQ(papers, (std::map<std::string, Papers>{{"A4", Papers{kA4, kA4}},
                                                   {"Letter", Papers{kLetter, kLetter}}}));
}

// "-pt" and "-p" where the print server cannot be asked: with no server running, and with one
// that takes the connection and never answers, each ends within the time limit of the question,
// far from a hang, with a status other than 0 and the reason in the user's terms, in place of a
// printer said not to exist or no default printer.
TEST(PrintQueueProgram, SaysWhenThePrintServerCannotBeAsked) {
  const TempFolder home;
  const PrintServerTimeLimit limit;
  {
    SCOPED_TRACE("no server");
    ExpectPrintsFail(home, "The print server cannot be reached.");
  }
  SilentPrintServer silent;
  ASSERT_TRUE(silent.Missing().empty()) << silent.Missing();
  SCOPED_TRACE("a server that does not answer");
  ExpectPrintsFail(home, kNoAnswerSaid);
}

// "-pt" and "-p" where the print server answers each program's first question and then no
// other (the printers Qt looks up, their descriptions, the job): each ends within the time limit,
// with status 1 and that the server does not answer, and no job reaches it; at the tests' print
// socket, there with no runtime folder for the relay's socket (XDG_RUNTIME_DIR names a folder
// that is not there: the relay's folder is made in the temporary folder), and reached by TCP at
// 127.0.0.1, and there by another name of this machine that the system resolves (127.1, as an
// alias from the hosts file would). (Before, -pt waited 60 s on each of Qt's questions and, held
// long enough, said that the printer does not exist; so it did without a runtime folder and by
// TCP after the relay came, which served only a server at a socket, from a folder in the runtime
// folder, and by an alias of this machine, which the relay took for another machine's name.)
TEST(PrintQueueProgram, SaysWhenThePrintServerStopsAnsweringAfterItsFirstAnswer) {
  const TempFolder home;
  const PrintServerTimeLimit limit;
  TestPrintServer atSocket({}, true), byTcp({}, true, TestPrintServer::At::Tcp);
  for (TestPrintServer* pServer : {&atSocket, &byTcp}) {
    if (!pServer->Missing().empty()) GTEST_SKIP() << pServer->Missing();
    ASSERT_TRUE(pServer->AddQueue("A4", Paper::A4));
    ASSERT_TRUE(pServer->SetDefault("A4"));
    pServer->HoldAfterFirst();
  }
  const QString noFolder = QString::fromStdString(home.File("gone/runtime"));
  const QString tcp = QString::fromStdString(byTcp.Address());
  QString alias = tcp;
  alias.replace(QStringLiteral("127.0.0.1:"), QStringLiteral("127.1:"));
  // (Without one, the toolkit makes a runtime folder of its own in the temporary folder: the
  // test's, which it removes.)
  RunSettings noRuntime;
  noRuntime.set << QStringLiteral("XDG_RUNTIME_DIR=") + noFolder
                << QStringLiteral("TMPDIR=") + QString::fromStdString(home.Path());
  ExpectPrintsFail(home, kNoAnswerSaid,
                   {{"at the print socket", {}},
                    {"without a runtime folder", noRuntime},
                    {"by TCP", {.set = {QStringLiteral("CUPS_SERVER=") + tcp}}},
                    {"by an alias", {.set = {QStringLiteral("CUPS_SERVER=") + alias}}}});
  EXPECT_EQ(atSocket.JobsTaken(), 0);
  EXPECT_EQ(byTcp.JobsTaken(), 0);
}

// "-pt" and "-p" (the default printer) print through a print server reached by TCP at
// 127.0.0.1 (CUPS_SERVER=127.0.0.1:PORT), which the relay reaches there: the server takes what
// libcups sends through the relay's socket (its Host field and the printers' addresses name
// localhost at the server's port), and each job reaches its queue on the queue's paper; and so
// "-pt" through it by another name of this machine (127.1:PORT).
TEST(PrintQueueProgram, PrintsThroughAServerReachedByTcp) {
  TestPrintServer server({}, false, TestPrintServer::At::Tcp);
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("Letter", Paper::Letter));
  ASSERT_TRUE(server.SetDefault("Letter"));
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  const TempFolder home;
  const std::string path = home.File("rotor.qlx");
  std::filesystem::copy_file(SeedDocumentFolder() / "type1-circle.qlx", path);
  const QString doc = QString::fromStdString(path);
  const QString tcp = QString::fromStdString(server.Address());
  QString alias = tcp;
  alias.replace(QStringLiteral("127.0.0.1:"), QStringLiteral("127.1:"));
  const auto at = [](const QString& address) {
    return RunSettings{.set = {QStringLiteral("CUPS_SERVER=") + address}};
  };
  std::vector<std::unique_ptr<QProcess>> runs;
  runs.push_back(StartProgram(home, {QStringLiteral("-pt"), doc, QStringLiteral("A4")}, at(tcp)));
  runs.push_back(StartProgram(home, {QStringLiteral("-p"), doc}, at(tcp)));
  // By another name of this machine (as an alias from the hosts file), which the relay serves.
  runs.push_back(StartProgram(home, {QStringLiteral("-pt"), doc, QStringLiteral("A4")}, at(alias)));
  for (const Ended& run : EndsOf(runs, 120000)) {
    EXPECT_EQ(run.nStatus, 0);
    EXPECT_EQ(run.errors, "");
  }
  std::map<std::string, std::vector<std::string>> papers;
  for (const TestPrintServer::KeptJob& job : server.KeptJobs())
    papers[job.queue].push_back(PaperOf(job.file));
  using Papers = std::vector<std::string>;
  EXPECT_EQ(papers,
            (std::map<std::string, Papers>{{"A4", Papers{kA4, kA4}}, {"Letter", Papers{kLetter}}}));
}

// The relay's folder (its socket's, in the user's runtime folder) of a run that printed: SIGTERM
// ends the run as it would and removes the folder; a folder that a SIGKILL left behind is
// removed at another run's next print, which leaves the folder of a run that lives alone (the
// folder kept is the one the live run's end removes). Each run waits on a server that takes
// its question and never answers, until it is ended. (Before, every folder stayed.)
TEST(PrintQueueProgram, LeavesNoRelayFolderBehind) {
  SilentPrintServer silent;
  ASSERT_TRUE(silent.Missing().empty()) << silent.Missing();
  const TempFolder home;
  const std::string path = home.File("rotor.qlx");
  std::filesystem::copy_file(SeedDocumentFolder() / "type1-circle.qlx", path);
  // Where the socket's path fits, whatever the temporary folder.
  const QTemporaryDir runtime(QStringLiteral("/tmp/quelix-runtime-XXXXXX"));
  ASSERT_TRUE(runtime.isValid());
  const RunSettings settings{.set = {QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path()}};
  const auto folders = [&] {
    std::set<std::string> relay;
    for (const std::string& name : FolderEntries(runtime.path().toStdString()))
      if (name.starts_with("quelix-print-")) relay.insert(name);
    return relay;
  };
  const auto print = [&] {
    return StartProgram(home,
                        {QStringLiteral("-pt"), QString::fromStdString(path), QStringLiteral("A4")},
                        settings);
  };
  // Two runs printing, each with a folder of its own; the second killed.
  const std::unique_ptr<QProcess> live = print(), killed = print();
  ASSERT_TRUE(WaitFor([&] { return folders().size() == 2; }));
  const std::set<std::string> before = folders();
  ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
  EXPECT_TRUE(killed->waitForFinished(kWaitLimitMs));
  EXPECT_EQ(folders(), before);
  // A third run's print removes one of the two; the one left goes with the live run's end.
  const std::unique_ptr<QProcess> third = print();
  std::set<std::string> kept;
  EXPECT_TRUE(WaitFor([&] {
    const std::set<std::string> now = folders();
    kept.clear();
    std::set_intersection(before.begin(), before.end(), now.begin(), now.end(),
                          std::inserter(kept, kept.end()));
    return now.size() == 2 && kept.size() == 1;
  })) << "the killed run's folder was not removed";
  for (QProcess* pRun : {live.get(), third.get()}) {
    ::kill(static_cast<pid_t>(pRun->processId()), SIGTERM);
    EXPECT_TRUE(pRun->waitForFinished(kWaitLimitMs));
    EXPECT_EQ(pRun->exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(pRun->exitCode(), SIGTERM);
    if (pRun == live.get() && !kept.empty()) {
      EXPECT_FALSE(folders().contains(*kept.begin())) << "the folder kept was not the live run's";
    }
  }
  EXPECT_TRUE(folders().empty()) << *folders().begin();
}

// The IPP operations (operation-id) whose answers the tests make the front pass on late, to a
// program's first request of each: the program's own question at the start of a print
// (CUPS-Get-Default), the toolkit's look at the queue (Get-Printer-Attributes) and the job's
// document's sending (Send-Document), one of each way the program meets the server's answers.
// (A print asks some 17 questions; each late answer makes it that much longer.)
const std::set<int> kLateOperations = {0x4001, 0x000B, 0x0006};
// How late: more than the tests' time limit, less than two.
constexpr std::chrono::milliseconds kLate{kTestPrintServerMs * 4 / 3};

// "-pt" on a print server that answers late, its answers to the program's own question, to the
// toolkit's look at the queue and to the job later than the time limit, while it answers other
// questions: it prints, with status 0, and says nothing. (Before, the relay took the
// server for one that stopped answering: "The print server does not answer.", status 1.)
TEST(PrintQueueProgram, PrintsWhereThePrintServerAnswersLate) {
  TestPrintServer server({}, true);
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  const TempFolder home;
  const PrintServerTimeLimit limit;
  server.DelayAnswers(kLate, kLateOperations);
  const std::vector<Ended> ended =
      RunPrograms(home, {{QStringLiteral("-pt"), RotorIn(home), QStringLiteral("A4")}});
  EXPECT_EQ(ended[0].nStatus, 0);
  EXPECT_EQ(ended[0].errors, "");
  EXPECT_EQ(server.KeptJobs().size(), 1u);
}

// "-pt" on a print server too slow for an action, a time limit of 1.5 s and a bound of 4 s: one
// that answers the short question at once and all else later than the bound (at the tests' print
// socket), and one that creates the job (IPP Create-Job) and never answers that while it answers
// all else at once (by TCP), the two runs side by side. Each ends within the bound, with status 1
// and that the server answers too slowly, never that the printer refused the job, and no
// document reaches the server (the second keeps the job it created, empty). (Before, the first
// waited for each of its some 17 late answers, -pt 258 s at 15 s an answer; the second waited the
// print system's 60 s for the answer and said "The printer "A4" refused the job: Success",
// libcups' text for no error.)
TEST(PrintQueueProgram, SaysWhenThePrintServerAnswersTooSlowly) {
  TestPrintServer late({}, true), creating({}, true, TestPrintServer::At::Tcp);
  for (TestPrintServer* pServer : {&late, &creating}) {
    if (!pServer->Missing().empty()) GTEST_SKIP() << pServer->Missing();
    ASSERT_TRUE(pServer->AddQueue("A4", Paper::A4));
  }
  constexpr int kCreateJob = 0x0005;
  late.DelayAnswersBut(kTooLate, {kCupsGetDefault});
  creating.DelayAnswers(std::chrono::minutes(10), {kCreateJob});
  const TempFolder home;
  const PrintServerTimeLimit limit;
  const PrintActionBound bound;
  const QStringList args = {QStringLiteral("-pt"), RotorIn(home), QStringLiteral("A4")};
  std::vector<std::unique_ptr<QProcess>> runs;
  const QString byTcp = QString::fromStdString(creating.Address());
  runs.push_back(StartProgram(home, args));
  runs.push_back(StartProgram(home, args, {.set = {QStringLiteral("CUPS_SERVER=") + byTcp}}));
  // The program's start (its splash window's two seconds among it), the bound and a margin: less
  // than two late answers.
  const std::vector<Ended> ended = EndsOf(runs, 25000);
  for (std::size_t i = 0; i < ended.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "every answer but the short question late"
                        : "the job's creation never answered");
    EXPECT_EQ(ended[i].nStatus, 1);
    EXPECT_EQ(ended[i].errors, "Failed to print document.\nThe print server answers too slowly.\n");
  }
  EXPECT_EQ(late.JobsTaken(), 0);
  EXPECT_EQ(creating.JobsTaken(), 1);
}

// What is said of a job a paused queue took: that it is paused, with `why` (": " and the reason
// its administrator gave, or "."), and that the job waits there.
std::string PausedSaid(const std::string& queue, const std::string& why) {
  return "The printer \"" + queue + "\" is paused" + why +
         "\nThe job waits in its queue until the printer is resumed.";
}

// "-pt" to a paused queue (cupsdisable), with the reason its administrator gave and without one,
// and "-p" where the default queue is paused: the queue takes each job and holds it, so each ends
// with status 0, its job on the server, and says on standard error that the printer is paused,
// why, and that the job waits there. (Before, status 0 and no word.)
TEST(PrintQueueProgram, SaysThatAQueueIsPaused) {
  TestPrintServer server;
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("Paused", Paper::A4));
  ASSERT_TRUE(server.AddQueue("Jammed", Paper::A4));
  ASSERT_TRUE(server.PauseQueue("Paused"));
  ASSERT_TRUE(server.PauseQueue("Jammed", kJammed));
  ASSERT_TRUE(server.SetDefault("Jammed"));
  const TempFolder home;
  const QString doc = RotorIn(home), pt = QStringLiteral("-pt");
  const std::vector<Ended> ended = RunPrograms(home, {{pt, doc, QStringLiteral("Paused")},
                                                      {pt, doc, QStringLiteral("Jammed")},
                                                      {QStringLiteral("-p"), doc}});
  const std::string said[] = {PausedSaid("Paused", "."), PausedSaid("Jammed", ": " + kJammed),
                              PausedSaid("Jammed", ": " + kJammed)};
  for (std::size_t i = 0; i < ended.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ended[i].nStatus, 0);
    EXPECT_EQ(ended[i].errors, said[i] + "\n");
  }
  EXPECT_EQ(server.JobsTaken(), 3);
}

// The text that a job went whole to the server and was not confirmed.
std::string UnconfirmedJob(int nJob, const std::string& queue) {
  return "The print job " + std::to_string(nJob) + " for the printer \"" + queue +
         "\" was handed to the print server, which did not confirm it and may print it when it "
         "goes on.";
}

// "-pt" where the print server takes the whole document and stops answering before it confirms
// the job (the front holds all it sends the program from then on): the program ends within the
// time limits with the status of a job handed over unconfirmed (not 1), says so on standard
// error with the job's number and queue, never that the print failed, and the server prints
// the job once. (Before, "Failed to print document." and status 1, and the job printed.)
TEST(PrintQueueProgram, AJobTheServerTookIsNotCalledFailed) {
  TestPrintServer server({}, true);
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  const TempFolder home;
  const PrintServerTimeLimit limit;
  server.HoldAfterDocument();
  const std::vector<Ended> ended =
      RunPrograms(home, {{QStringLiteral("-pt"), RotorIn(home), QStringLiteral("A4")}}, 30000);
  EXPECT_EQ(ended[0].nStatus, kJobUnconfirmedStatus);
  EXPECT_EQ(ended[0].errors, UnconfirmedJob(1, "A4") + "\n");
  EXPECT_EQ(server.JobsTaken(), 1);
  EXPECT_EQ(server.KeptJobs().size(), 1u);
}

// "-pt" and "-p" where the print server stops once it has answered the job's creation, before it
// has read a byte of the job's document, and goes on after the program ended (as a server
// stopped for 15 s does, which the program gives up after 6 s): each ends with the status of a
// job handed over unconfirmed and says so with the job's number and queue, never that the print
// failed; and the server prints each job when it goes on. (Before, status 1 and "Failed to print
// document.", and the job printed all the same: the relay held the document's last byte back, and
// the server, going on, took the document without it.)
TEST(PrintQueueProgram, AJobWhoseServerStoppedAfterItsCreationIsNotCalledFailed) {
  TestPrintServer server({}, true);
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  ASSERT_TRUE(server.SetDefault("A4"));
  const TempFolder home;
  const PrintServerTimeLimit limit;
  const std::vector<QStringList> runs = {
      {QStringLiteral("-pt"), RotorIn(home), QStringLiteral("A4")},
      {QStringLiteral("-p"), RotorIn(home)}};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(runs[i].front().toStdString());
    server.StopAfterJobCreated();
    const std::vector<Ended> ended = RunPrograms(home, {runs[i]}, 30000);
    EXPECT_EQ(ended[0].nStatus, kJobUnconfirmedStatus);
    EXPECT_EQ(ended[0].errors, UnconfirmedJob(static_cast<int>(i) + 1, "A4") + "\n");
    server.Resume();
    EXPECT_EQ(server.KeptJobs().size(), i + 1);
  }
}

// ---- the print dialog ------------------------------------------------------------------------

// File > Print, printed where its dialog opens on the queue "A4", else cancelled: the printer it
// opened on.
std::string FilePrintWhereOnA4() {
  QString printer;
  WhenDialogShows([&](QDialog& w) {
    printer = PrinterList(w)->currentText();
    Press(w, printer == QStringLiteral("A4") ? Qt::Key_Return : Qt::Key_Escape);
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
  return printer.toStdString();
}

// The running program with a computed four-pole ring listed on five printed pages, and a print
// server of the test's own.
class PrintQueueTest : public AppFileTest {
 protected:
  void SetUp() override {
    AppFileTest::SetUp();
    m_server.emplace(ServerSettings(), Front());
    if (!m_server->Missing().empty()) GTEST_SKIP() << m_server->Missing();
    Start();
    PutListedRing(*m_pDoc);
    theApp.OnPageCommand(1);
  }

  // File > Print, `drive` doing in Qt's print dialog what the user does there before Enter; the
  // messages shown after.
  std::vector<CString> Print(std::function<void(QDialog&)> drive) {
    ScriptedUi ui;
    bool bShown = false;
    WhenDialogShows([&](QDialog& w) {
      bShown = true;
      drive(w);
      Press(w, Qt::Key_Return);
    });
    EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
    EXPECT_TRUE(bShown);
    return ui.MessageTexts();
  }

  // More lines of the server's configuration (cupsd.conf).
  virtual std::string ServerSettings() const { return {}; }
  // Whether a front of the test's own stands between program and server.
  virtual bool Front() const { return false; }

  std::optional<TestPrintServer> m_server;
};

// A field of the print dialog's options, which its Options button unfolds.
template <class Field>
Field* OptionOf(QDialog& w, const char* name) {
  auto* pField = w.findChild<Field*>(QString::fromLatin1(name));
  if (pField == nullptr) {
    ADD_FAILURE() << "no " << name << " in the print dialog";
    return nullptr;
  }
  if (!pField->isVisible())
    for (QPushButton* pButton : w.findChildren<QPushButton*>())
      if (pButton->text().contains(QStringLiteral("Options")) && pButton->isVisible())
        pButton->click();
  EXPECT_TRUE(pField->isVisible()) << name;
  return pField;
}

// A number typed into a field of the print dialog's options, over what it held.
void TypeInto(QDialog& w, const char* name, int n) {
  QSpinBox* pField = OptionOf<QSpinBox>(w, name);
  if (pField == nullptr) return;
  pField->setFocus();
  pField->selectAll();
  QTest::keyClicks(pField, QString::number(n));
  EXPECT_EQ(pField->value(), n) << name;
}

// Pages `from` to `to` in `copies` copies, as a user sets them in the print dialog's options.
void PagesAndCopies(QDialog& w, int from, int to, int copies) {
  if (QRadioButton* pRange = OptionOf<QRadioButton>(w, "printRange"))
    QTest::mouseClick(pRange, Qt::LeftButton);
  TypeInto(w, "to", to);
  TypeInto(w, "from", from);
  TypeInto(w, "copies", copies);
}

// Print to File (PDF) chosen in the print dialog where the print system has a printer: two
// prints in one session lay the page out alike, every word where it was, as without a printer.
// (Before, the first PDF of a session had its rows 12.2 pt apart, every later one 11.3 pt.)
TEST_F(PrintQueueTest, EveryPrintToPdfOfASessionHasOneLayout) {
  ASSERT_TRUE(m_server->AddQueue("Letter", Paper::Letter));
  ASSERT_TRUE(m_server->SetDefault("Letter"));
  std::vector<std::string> words;
  for (const char* name : {"first.pdf", "second.pdf", "third.pdf"}) {
    SCOPED_TRACE(name);
    const QString pdf = QString::fromStdString(TempPath(name));
    EXPECT_TRUE(Print([&](QDialog& w) { ChoosePrintToFile(w, pdf); }).empty());
    const std::string boxes =
        PopplerOf(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                                QStringLiteral("1"), pdf, QStringLiteral("-")});
    words.push_back(boxes.substr(std::min(boxes.size(), boxes.find("<doc>"))));  // not its date
    EXPECT_NE(words.back().find(">VX-QUELIX</word>"), std::string::npos) << boxes;
  }
  EXPECT_EQ(words[0], words[1]);
  EXPECT_EQ(words[0], words[2]);
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// In a German session every print to a PDF file is on the default queue's paper, or on the
// locale's where the print system has no queue: A4 each, the second and third too, whose print
// dialog opens on Print to File. The test queue's description names its papers in German ("DIN
// A4"), as printers' descriptions do. (Before, every PDF after the first was US Letter beside the
// A4 queue: the print dialog's page setup did not find the queue's "DIN A4" among its own papers,
// and took the first of them, Letter.)
TEST_F(PrintQueueTest, EveryPdfOfAGermanSessionIsOnTheDefaultPaper) {
  const ScopedLocale german("de_DE.UTF-8");
  if (!german.IsSet()) GTEST_SKIP() << "the system has no de_DE.UTF-8 locale";
  for (const bool bQueue : {false, true}) {
    SCOPED_TRACE(bQueue ? "an A4 queue the default" : "no queue");
    if (bQueue) {
      ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
      ASSERT_TRUE(m_server->SetDefault("A4"));
    }
    for (const char* name : {"first.pdf", "second.pdf", "third.pdf"}) {
      SCOPED_TRACE(name);
      const std::string pdf = TempPath((std::string(bQueue ? "queue-" : "none-") + name).c_str());
      EXPECT_TRUE(
          Print([&](QDialog& w) { ChoosePrintToFile(w, QString::fromStdString(pdf)); }).empty());
      EXPECT_EQ(PaperOf(pdf), kA4);
    }
  }
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// File > Print to a queue that refuses jobs says so in a message box, with the reason its
// administrator gave where one was, and nothing reaches it.
TEST_F(PrintQueueTest, APrintToAQueueThatRefusesJobsSaysSo) {
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  ASSERT_TRUE(m_server->AddQueue("Refusing", Paper::A4, false));
  ASSERT_TRUE(m_server->AddQueue("Jammed", Paper::A4, false, kJammed));
  const std::pair<QString, std::string> cases[] = {
      {QStringLiteral("Refusing"), "The printer \"Refusing\" does not accept jobs."},
      {QStringLiteral("Jammed"), "The printer \"Jammed\" does not accept jobs: " + kJammed}};
  for (const auto& [queue, reason] : cases) {
    SCOPED_TRACE(queue.toStdString());
    EXPECT_EQ(Print([&](QDialog& w) { ChoosePrinter(w, queue); }),
              std::vector<CString>{"Failed to print document.\n" + reason});
  }
  EXPECT_EQ(m_server->JobsTaken(), 0);
  EXPECT_TRUE(m_server->KeptJobs().empty());
}

// File > Print to a paused queue prints: the queue takes the job and holds it, which one message
// says, with the reason its administrator gave, never that the print failed. (Before, no word.)
TEST_F(PrintQueueTest, APrintToAPausedQueueSaysSo) {
  ASSERT_TRUE(m_server->AddQueue("Jammed", Paper::A4));
  ASSERT_TRUE(m_server->PauseQueue("Jammed", kJammed));
  EXPECT_EQ(Print([](QDialog& w) { ChoosePrinter(w, QStringLiteral("Jammed")); }),
            std::vector<CString>{PausedSaid("Jammed", ": " + kJammed)});
  EXPECT_EQ(m_server->JobsTaken(), 1);
}

// A server that takes one copy of a job at most.
class PrintQueueOneCopyTest : public PrintQueueTest {
 protected:
  std::string ServerSettings() const override { return "MaxCopies 1\n"; }
};

// A job the server refuses as it comes (here: two copies where it takes one) says so in a
// message box with the server's reason, and nothing reaches the printer.
TEST_F(PrintQueueOneCopyTest, AJobTheServerRefusesSaysWhy) {
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  const std::vector<CString> messages = Print([](QDialog& w) {
    ChoosePrinter(w, QStringLiteral("A4"));
    PagesAndCopies(w, 1, 5, 2);
  });
  ASSERT_EQ(messages.size(), 1u);
  const std::string text = messages.front();
  EXPECT_EQ(text.rfind("Failed to print document.\nThe printer \"A4\" refused the job: ", 0), 0u)
      << text;
  EXPECT_GT(text.size(), 60u) << text;  // the server's reason follows
  EXPECT_EQ(m_server->JobsTaken(), 0);
  EXPECT_TRUE(m_server->KeptJobs().empty());
}

// A print server behind a front of the test's own, which can answer late or hold the program.
class PrintQueueFrontTest : public PrintQueueTest {
 protected:
  bool Front() const override { return true; }
};

// The print dialog's Print on a print server that answers late, as "-pt" meets it above: it
// prints, and no message says that the server does not answer.
TEST_F(PrintQueueFrontTest, ThePrintDialogPrintsWhereTheServerAnswersLate) {
  const PrintServerTimeLimit limit;
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  ASSERT_TRUE(m_server->SetDefault("A4"));
  m_server->DelayAnswers(kLate, kLateOperations);
  ScriptedUi ui;
  EXPECT_EQ(FilePrintWhereOnA4(), "A4");
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_EQ(m_server->KeptJobs().size(), 1u);
}

// The print dialog's Print where the print server takes the whole document and stops answering
// before it confirms the job: one message says that the job was handed to the server, with its
// number and queue, neither that the print failed nor, besides, that the server does not
// answer; and the server prints the job once.
TEST_F(PrintQueueFrontTest, ThePrintDialogDoesNotCallAJobTheServerTookFailed) {
  const PrintServerTimeLimit limit;
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  ASSERT_TRUE(m_server->SetDefault("A4"));
  m_server->HoldAfterDocument();
  ScriptedUi ui;
  EXPECT_EQ(FilePrintWhereOnA4(), "A4");
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{UnconfirmedJob(1, "A4")});
  EXPECT_EQ(m_server->JobsTaken(), 1);
  EXPECT_EQ(m_server->KeptJobs().size(), 1u);
}

// The print dialog's Print where the print server stops once it has answered the job's creation,
// before it has read a byte of the job's document, and goes on once the window answers again:
// one message says that the job was handed to the server, never that the print failed; and the
// server prints the job when it goes on. (Before, "Failed to print document.", and the job
// printed all the same.)
TEST_F(PrintQueueFrontTest, ThePrintDialogDoesNotCallAJobCutOffAfterItsCreationFailed) {
  const PrintServerTimeLimit limit;
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  ASSERT_TRUE(m_server->SetDefault("A4"));
  m_server->StopAfterJobCreated();
  ScriptedUi ui;
  EXPECT_EQ(FilePrintWhereOnA4(), "A4");
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{UnconfirmedJob(1, "A4")});
  m_server->Resume();
  EXPECT_EQ(m_server->KeptJobs().size(), 1u);
}

// After a print of pages 2 to 3 in 2 copies, the next print starts at all pages in one copy, on
// the printer chosen before: the second job holds all five pages of the listing.
TEST_F(PrintQueueTest, EachPrintStartsAtAllPagesInOneCopy) {
  ASSERT_TRUE(m_server->AddQueue("Letter", Paper::Letter));
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  ASSERT_TRUE(m_server->SetDefault("Letter"));
  EXPECT_TRUE(Print([](QDialog& w) {
                ChoosePrinter(w, QStringLiteral("A4"));
                PagesAndCopies(w, 2, 3, 2);
              }).empty());
  bool bAllPages = false;
  int nCopies = 0;
  QString printer;
  EXPECT_TRUE(Print([&](QDialog& w) {
                if (auto* pAll = OptionOf<QRadioButton>(w, "printAll"))
                  bAllPages = pAll->isChecked();
                if (auto* pCopies = OptionOf<QSpinBox>(w, "copies")) nCopies = pCopies->value();
                printer = PrinterList(w)->currentText();
              }).empty());
  EXPECT_TRUE(bAllPages);
  EXPECT_EQ(nCopies, 1);
  EXPECT_EQ(printer, QStringLiteral("A4"));
  const std::vector<TestPrintServer::KeptJob> jobs = m_server->KeptJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(PagesOf(jobs[0].file), 2);
  EXPECT_EQ(PagesOf(jobs[1].file), 5);
  EXPECT_EQ(jobs[1].queue, "A4");
  // Each job is named after the document as the window's title names it ("Untitled - ...").
  const std::string window = theApp.GetMainFrame()->windowTitle().toStdString();
  for (const TestPrintServer::KeptJob& job : jobs) {
    EXPECT_FALSE(job.title.empty());
    EXPECT_EQ(window.rfind(job.title + " - ", 0), 0u) << job.title << " in " << window;
  }
}

// The print dialog's Print where the print server stopped answering while the dialog was open:
// on a queue, the dialog closes within the time limit of the question with a message, where Qt
// would wait on the server setting the printer up; Print to File prints the pages without it.
// Nothing reaches the server.
TEST_F(PrintQueueTest, ThePrintDialogAsksTheServerBeforeItPrints) {
  const PrintServerTimeLimit limit;
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  ASSERT_TRUE(m_server->SetDefault("A4"));
  EXPECT_EQ(Print([&](QDialog&) { m_server->Pause(); }),
            std::vector<CString>{"Failed to print document.\n" + kNoAnswerSaid});
  m_server->Resume();
  const QString pdf = QString::fromStdString(TempPath("stopped.pdf"));
  EXPECT_TRUE(Print([&](QDialog& w) {
                ChoosePrintToFile(w, pdf);
                m_server->Pause();
              }).empty());
  m_server->Resume();
  EXPECT_EQ(PagesOf(pdf.toStdString()), 5);
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// The print preview's Print and Page setup where the print server stopped answering since the
// preview opened: each opens its dialog within the time limit of the question, where Qt would
// wait on the server, after a message: Page setup with the papers of Print to File, Print with
// Print to File alone, which prints the pages. (The server stops before each click and goes on
// as its dialog shows: the program's wait.)
TEST_F(PrintQueueTest, ThePreviewsButtonsAskTheServerFirst) {
  const PrintServerTimeLimit limit;
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  ASSERT_TRUE(m_server->SetDefault("A4"));
  const QString pdf = QString::fromStdString(TempPath("preview.pdf"));
  ScriptedUi ui;
  QStringList printers;
  bool bSetup = false;
  WhenDialogShows([&](QDialog& preview) {
    const auto click = [&](const QString& text) {
      m_server->Pause();
      for (QToolButton* pButton : preview.findChildren<QToolButton*>())
        if (pButton->defaultAction() != nullptr && pButton->defaultAction()->text() == text)
          return QTest::mouseClick(pButton, Qt::LeftButton);
      ADD_FAILURE() << "no button " << text.toStdString() << " in the print preview";
    };
    WhenDialogShows([&](QDialog& w) {
      m_server->Resume();
      bSetup = qobject_cast<QPageSetupDialog*>(&w) != nullptr;
      w.reject();
    });
    click(QStringLiteral("Page setup"));
    WhenDialogShows([&](QDialog& w) {
      m_server->Resume();
      printers = PrintersListed(w);
      ChoosePrintToFile(w, pdf);
      Press(w, Qt::Key_Return);
    });
    click(QStringLiteral("Print"));
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT_PREVIEW));
  EXPECT_TRUE(bSetup);
  const std::string print = "\nThe print dialog offers Print to File alone.";
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<CString>{kNoAnswerSaid + kPageSetupOffersSaid, kNoAnswerSaid + print}));
  EXPECT_EQ(printers.size(), 1) << printers.join(QStringLiteral(", ")).toStdString();
  EXPECT_EQ(PagesOf(pdf.toStdString()), 5);
}

// Print Setup while the print server does not answer says so and makes the printer print to a
// file (Qt finds no queue then); once the server answers again, File > Print opens on its default
// queue as at a first print, not on Print to File, which the user never chose, and prints there.
TEST_F(PrintQueueTest, PrintSetupWithoutAServerLeavesNoPrintToFileBehind) {
  const PrintServerTimeLimit limit;
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  ASSERT_TRUE(m_server->SetDefault("A4"));
  m_server->Pause();
  bool bSetup = false;
  WhenDialogShows([&](QDialog& w) {
    bSetup = qobject_cast<QPageSetupDialog*>(&w) != nullptr;
    w.reject();
  });
  {
    ScriptedUi ui;
    EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNoAnswerSaid + kPageSetupOffersSaid});
  }
  m_server->Resume();
  EXPECT_TRUE(bSetup);
  EXPECT_EQ(FilePrintWhereOnA4(), "A4");
  const std::vector<TestPrintServer::KeptJob> jobs = m_server->KeptJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(PaperOf(jobs[0].file), kA4);
}

// File > Print where no print server runs says so, at the first File > Print of the run alone
// and as no failure (nothing was printed; a desktop may have no server at all), and its dialog
// offers Print to File alone each time; once the server runs, the next File > Print opens on its
// default queue, not on Print to File, which the user took for want of a queue, and prints
// there. (Before, it opened on Print to File without a word, and stayed there after the server
// was back; and then each File > Print said "Failed to print document." first.)
TEST_F(AppFileTest, APrintServerGoneIsSaidAndItsQueueComesBack) {
  Start();
  PutListedRing(*m_pDoc);
  theApp.OnPageCommand(1);
  ScriptedUi ui;
  for (const char* name : {"no-server.pdf", "still-no-server.pdf"}) {
    SCOPED_TRACE(name);
    const QString pdf = QString::fromStdString(TempPath(name));
    QStringList printers;
    WhenDialogShows([&](QDialog& w) {
      printers = PrintersListed(w);
      ChoosePrintToFile(w, pdf);
      Press(w, Qt::Key_Return);
    });
    ui.ClearMessages();
    EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
    EXPECT_EQ(ui.MessageTexts(), name == std::string("no-server.pdf")
                                     ? std::vector<CString>{kNoPrintServerSaid}
                                     : std::vector<CString>());
    EXPECT_EQ(printers.size(), 1) << printers.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(PagesOf(pdf.toStdString()), 5);
  }

  TestPrintServer server;
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  ASSERT_TRUE(server.SetDefault("A4"));
  ui.ClearMessages();
  EXPECT_EQ(FilePrintWhereOnA4(), "A4");
  EXPECT_TRUE(ui.MessageTexts().empty());
  const std::vector<TestPrintServer::KeptJob> jobs = server.KeptJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].queue, "A4");
}

// File > Print where the print server takes the connection and never answers (here after a
// print on one of its queues, where cupsd is installed): a message says so within the time limit
// of the question, and the print dialog follows at once, asking the server nothing (Qt would
// wait on it without end), with Print to File alone, which prints the pages, the window under it
// answering.
TEST_F(AppFileTest, APrintServerThatDoesNotAnswerLeavesPrintToFile) {
  const PrintServerTimeLimit limit;
  Start();
  PutListedRing(*m_pDoc);
  theApp.OnPageCommand(1);
  if (TestPrintServer server; server.Missing().empty()) {
    ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
    ScriptedUi ui;
    WhenDialogShows([](QDialog& w) {
      ChoosePrinter(w, QStringLiteral("A4"));
      Press(w, Qt::Key_Return);
    });
    EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(server.KeptJobs().size(), 1u);
  }
  SilentPrintServer silent;
  ASSERT_TRUE(silent.Missing().empty()) << silent.Missing();
  const QString pdf = QString::fromStdString(TempPath("no-server.pdf"));
  ScriptedUi ui;
  QStringList printers;
  WhenDialogShows([&](QDialog& w) {
    EXPECT_TRUE(Repaints(*theApp.GetMainFrame()));  // the window under the dialog answers
    printers = PrintersListed(w);
    ChoosePrintToFile(w, pdf);
    Press(w, Qt::Key_Return);
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
  const CString message = kNoAnswerSaid + "\nThe print dialog offers Print to File alone.";
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{message});
  EXPECT_EQ(printers.size(), 1) << printers.join(QStringLiteral(", ")).toStdString();
  EXPECT_EQ(PagesOf(pdf.toStdString()), 5);
  // The print preview, whose Print button opens the print dialog, after the same message.
  bool bPreview = false;
  WhenDialogShows([&](QDialog& w) {
    bPreview = qobject_cast<QPrintPreviewDialog*>(&w) != nullptr;
    w.reject();
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT_PREVIEW));
  EXPECT_TRUE(bPreview);
  EXPECT_EQ(ui.MessageTexts(), (std::vector<CString>{message, message}));
}

// File > Print through a print server reached by TCP at 127.0.0.1 (CUPS_SERVER=127.0.0.1:PORT):
// its dialog lists the server's queues and prints on the one chosen, on its paper; and where
// the server (behind a front) answers the program's first question and then no other, the
// dialog opens at the end of the time limit, not of libcups' waits, lists no queue, and a
// message says that the server does not answer and that the dialog offers Print to File alone,
// the window under it answering.
TEST_F(AppFileTest, FilePrintThroughAServerReachedByTcp) {
  Start();
  PutListedRing(*m_pDoc);
  theApp.OnPageCommand(1);
  {
    TestPrintServer server({}, false, TestPrintServer::At::Tcp);
    if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
    ASSERT_TRUE(server.AddQueue("Letter", Paper::Letter));
    ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
    ASSERT_TRUE(server.SetDefault("A4"));
    const ScopedVariable address("CUPS_SERVER", server.Address());
    ScriptedUi ui;
    EXPECT_EQ(FilePrintWhereOnA4(), "A4");
    EXPECT_TRUE(ui.MessageTexts().empty());
    const std::vector<TestPrintServer::KeptJob> jobs = server.KeptJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, "A4");
    EXPECT_EQ(PaperOf(jobs[0].file), kA4);
  }
  const PrintServerTimeLimit limit;
  TestPrintServer server({}, true, TestPrintServer::At::Tcp);
  ASSERT_TRUE(server.Missing().empty()) << server.Missing();
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  ASSERT_TRUE(server.SetDefault("A4"));
  const ScopedVariable address("CUPS_SERVER", server.Address());
  server.HoldAfterFirst();
  const QString pdf = QString::fromStdString(TempPath("held.pdf"));
  ScriptedUi ui;
  QStringList printers;
  QElapsedTimer since;
  qint64 nShownMs = -1;
  WhenDialogShows([&](QDialog& w) {
    nShownMs = since.elapsed();
    EXPECT_TRUE(Repaints(*theApp.GetMainFrame()));  // the window under the dialog answers
    printers = PrintersListed(w);
    ChoosePrintToFile(w, pdf);
    Press(w, Qt::Key_Return);
  });
  since.start();
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
  EXPECT_GE(nShownMs, 0);
  EXPECT_LT(nShownMs, 30000);  // libcups waits 60 s on each of the toolkit's questions
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<CString>{kNoAnswerSaid + "\nThe print dialog offers Print to File alone."});
  EXPECT_EQ(printers.size(), 1) << printers.join(QStringLiteral(", ")).toStdString();
  EXPECT_EQ(PagesOf(pdf.toStdString()), 5);
  EXPECT_EQ(server.JobsTaken(), 0);
}

// Print Setup where the print server never answers opens once the question's time limit is
// over (Qt would wait on the server), after a message that says so and that the page setup
// offers the papers of Print to File, as the preview's Page setup says. (Before, it opened on
// those papers without a word after the user had waited.)
TEST_F(AppFileTest, PrintSetupOpensWhereThePrintServerDoesNotAnswer) {
  const PrintServerTimeLimit limit;
  SilentPrintServer silent;
  ASSERT_TRUE(silent.Missing().empty()) << silent.Missing();
  Start();
  ScriptedUi ui;
  bool bSetup = false;
  WhenDialogShows([&](QDialog& w) {
    bSetup = qobject_cast<QPageSetupDialog*>(&w) != nullptr;
    w.reject();
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT_SETUP));
  EXPECT_TRUE(bSetup);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNoAnswerSaid + kPageSetupOffersSaid});
}

}  // namespace
