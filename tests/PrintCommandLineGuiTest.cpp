// What "-p" and "-pt" say and end with where a print does not go as it should, run as a user runs
// them, on a print server of the test's own (support/PrintServer.h): the toolkit finding no
// printer is never taken for a printer that does not exist where the server does not answer; a
// server that goes away is said not to be reached, wherever the print meets its end; a job that
// cannot be spooled and a print without a private folder for the relay name the folder. Skipped
// where no print server (cupsd) is installed.
#include <gtest/gtest.h>

#include <QProcess>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/DocumentTestSupport.h"
#include "support/PrintRuns.h"
#include "support/PrintServer.h"
#include "support/ProgramRuns.h"
#include "support/WithoutProc.h"

namespace {

using Paper = TestPrintServer::Paper;

// "-pt" and "-p" where the print server answers each program's first question and then takes
// none of its connections: the toolkit finds no printer, and the server, asked again, does not
// answer either; each ends with status 1 and that the server cannot be reached, never that the
// printer does not exist or that no default printer is set. (Before, it said so, as it did behind
// a server on another machine, which is not relayed, that stopped after the first question.)
TEST(PrintQueueProgram, NeverSaysAPrinterIsMissingWhereTheServerDidNotAnswer) {
  TestPrintServer server({}, true);
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  ASSERT_TRUE(server.SetDefault("A4"));
  const TempFolder home;
  server.CloseAfterFirst();
  ExpectPrintsFail(home, "The print server cannot be reached.");
  EXPECT_EQ(server.JobsTaken(), 0);
}

// "-pt" and "-p" where the print server goes away (killed) once it answered the program's
// question: at the job's creation (Create-Job), while the toolkit sets the printer up (its third
// Get-Printer-Attributes), at the toolkit's look at the queue before the job (the eighth), and
// in the job's document (Send-Document), each run on a server of its own (one at the tests'
// print socket, the others by TCP), side by side. Each ends with status 1
// and that the server cannot be reached; no document reaches it (the job it created is left
// empty). (Before, "Failed to print document." alone while the printer was set up, "The printer
// "A4" refused the job: " and the system's words for no error ("Success") at the job's creation,
// or for a missing file before it, and, in the document, status 2 and that the job was handed
// to the server and may print.)
TEST(PrintQueueProgram, SaysWhenThePrintServerWentAway) {
  constexpr int kCreateJob = 0x0005, kSendDocument = 0x0006, kGetPrinterAttributes = 0x000B;
  const struct {
    const char* label;
    const char* option;
    int nOperation, nth;
    int nJobs;  // the jobs the server created
  } cases[] = {
      {"the job's creation", "-pt", kCreateJob, 0, 0},
      {"the printer's setup", "-pt", kGetPrinterAttributes, 2, 0},
      {"the printer's setup", "-p", kGetPrinterAttributes, 2, 0},
      {"the queue's look before the job", "-pt", kGetPrinterAttributes, 7, 0},
      {"the document", "-pt", kSendDocument, 0, 1},
  };
  const TempFolder home;
  const PrintServerTimeLimit limit;
  std::vector<std::unique_ptr<TestPrintServer>> servers;
  std::vector<std::unique_ptr<QProcess>> runs;
  for (const auto& c : cases) {
    const auto at = servers.empty() ? TestPrintServer::At::PrintSocket : TestPrintServer::At::Tcp;
    servers.push_back(std::make_unique<TestPrintServer>("", true, at));
    TestPrintServer& server = *servers.back();
    if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
    ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
    ASSERT_TRUE(server.SetDefault("A4"));
    server.GoneAt(c.nOperation, c.nth);
    QStringList args = {QString::fromLatin1(c.option), RotorIn(home)};
    if (args[0] == QStringLiteral("-pt")) args << QStringLiteral("A4");
    RunSettings settings;
    if (at == TestPrintServer::At::Tcp)
      settings.set << QStringLiteral("CUPS_SERVER=") + QString::fromStdString(server.Address());
    runs.push_back(StartProgram(home, args, settings));
  }
  const std::vector<Ended> ended = EndsOf(runs, 30000);
  for (std::size_t i = 0; i < ended.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].option) + ", gone at " + cases[i].label);
    EXPECT_EQ(ended[i].nStatus, 1);
    EXPECT_EQ(ended[i].errors, "Failed to print document.\nThe print server cannot be reached.\n");
    EXPECT_EQ(servers[i]->JobsTaken(), cases[i].nJobs);
  }
}

// "-pt" and "-p" where the temporary folder (TMPDIR) names a folder that does not exist, in which
// the print system makes the file the toolkit spools each job to: each ends with status 1 and
// names the folder, and no job reaches the server. (Before, "Failed to print document." alone,
// after the toolkit's "QPainter::begin(): Returned false".)
TEST(PrintQueueProgram, SaysWhereTheJobCannotBeSpooled) {
  TestPrintServer server;
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  ASSERT_TRUE(server.SetDefault("A4"));
  const TempFolder home;
  const std::string missing = home.File("missing");
  ExpectPrintsFail(
      home,
      "No temporary file for the print could be made in \"" + missing +
          "\" (TMPDIR): " + SystemReasonShown(ENOENT),
      {{"TMPDIR missing", {.set = {QStringLiteral("TMPDIR=") + QString::fromStdString(missing)}}}});
  EXPECT_EQ(server.JobsTaken(), 0);
}

// Where no place for the print's private folders counts (a private /tmp of another user's, the
// runtime folder missing, the temporary folder his /tmp), nothing would bound what the toolkit
// asks the print server: "-pt" and "-p" let it ask none, and end with status 1, saying that no
// private folder could be made and where the program looked; the server gets no job. (Before,
// each printed past the relay, unbounded: behind a server that stopped, 434 s.)
TEST(PrintQueueProgram, SaysWhereNoPrivateFolderCouldBeMade) {
  const TempFolder home;  // (before his /tmp, which keeps what /tmp holds then)
  std::string why;
  const std::optional<OtherUsersTmp> his = OtherUsersTmp::OfASystemUser(why);
  if (!his) GTEST_SKIP() << why;
  TestPrintServer server;
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  ASSERT_TRUE(server.SetDefault("A4"));
  const std::string gone = home.File("gone");
  RunSettings settings{.set = {QStringLiteral("XDG_RUNTIME_DIR=") + QString::fromStdString(gone),
                               QStringLiteral("TMPDIR=/tmp")},
                       .prepare = [&his] { return his->Cover(); }};
  ExpectPrintsFail(home,
                   "No private folder for the print could be made in \"" + gone + "\" or \"/tmp\".",
                   {{"under his /tmp", settings}});
  EXPECT_EQ(server.JobsTaken(), 0);
}

}  // namespace
