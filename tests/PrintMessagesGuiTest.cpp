// What the print commands say where the print server cannot serve them, each message as it comes
// and with what the dialog shown then offers, on servers of the tests' own
// (support/PrintServer.h): one that takes no connection, one that refuses every request, one that
// goes away. Skipped where such a server cannot be set up.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <functional>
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
#include "support/PrintServer.h"
#include "support/ProgramRuns.h"
#include "support/QtFileDialogs.h"
#include "support/ScriptedUi.h"
#include "support/WaitForEvents.h"

namespace {

// File > Print, `drive` doing in its dialog what the user does there, the dialog closed: the
// milliseconds from the command until the dialog showed, -1 where none did.
qint64 MsUntilFilePrintDialog(const std::function<void(QDialog&)>& drive) {
  QElapsedTimer since;
  qint64 nShownMs = -1;
  WhenDialogShows([&](QDialog& w) {
    nShownMs = since.elapsed();
    drive(w);
  });
  since.start();
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
  return nShownMs;
}

// File > Print where the print server takes no connection (by TCP, its queue of connections
// full): the program's own question waits for the connection as the relay waits for an exchange
// (PrintServerJudge.h), and asks again at the time limit (another connection), so that the
// server is found silent two limits after the question began, as one that takes the connection
// and never answers; a message says so and the print dialog offers Print to File alone. (Before,
// the question took the server for silent at the first limit, by a rule of its own.)
TEST_F(AppFileTest, APrintServerThatTakesNoConnectionIsJudgedByTheSameRule) {
  const PrintServerTimeLimit limit;
  UnconnectablePrintServer server;
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  const ScopedVariable address("CUPS_SERVER", server.Address());
  Start();
  PutListedRing(*m_pDoc);
  theApp.OnPageCommand(1);
  ScriptedUi ui;
  QStringList printers;
  const qint64 nShownMs = MsUntilFilePrintDialog([&](QDialog& w) {
    printers = PrintersListed(w);
    w.reject();
  });
  EXPECT_GE(nShownMs, 2 * kTestPrintServerMs);
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<CString>{kNoAnswerSaid + "\nThe print dialog offers Print to File alone."});
  EXPECT_EQ(printers.size(), 1) << printers.join(QStringLiteral(", ")).toStdString();
}

// A print server that refuses every request with "400 Bad Request" (as cupsd refuses a request
// that names it by a name its ServerAlias lacks): File > Print says what it answered, and that
// its dialog offers Print to File alone, which it lists alone (the toolkit kept from asking it);
// "-pt" and "-p", side by side meanwhile, end with status 1 and say the same on standard error.
// (Before, "The print server cannot be reached.", though it answered; and the toolkit asked it.)
TEST_F(AppFileTest, APrintServerThatRefusesIsSaidToAnswerSo) {
  const RefusingPrintServer server("400 Bad Request");
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  // The print system's words for the status (translated where the locale's language has them).
  const std::string said =
      std::string("The print server answers \"400 ") + httpStatus(HTTP_STATUS_BAD_REQUEST) + "\".";
  const TempFolder home;
  const std::string path = home.File("rotor.qlx");
  std::filesystem::copy_file(SeedDocumentFolder() / "type1-circle.qlx", path);
  const QString doc = QString::fromStdString(path);
  std::vector<std::unique_ptr<QProcess>> runs;
  runs.push_back(StartProgram(home, {QStringLiteral("-pt"), doc, QStringLiteral("A4")}));
  runs.push_back(StartProgram(home, {QStringLiteral("-p"), doc}));
  Start();
  PutListedRing(*m_pDoc);
  theApp.OnPageCommand(1);
  ScriptedUi ui;
  QStringList printers;
  MsUntilFilePrintDialog([&](QDialog& w) {
    printers = PrintersListed(w);
    w.reject();
  });
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<CString>{said + "\nThe print dialog offers Print to File alone."});
  EXPECT_EQ(printers.size(), 1) << printers.join(QStringLiteral(", ")).toStdString();
  for (const Ended& run : EndsOf(runs, 30000)) {
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.errors, "Failed to print document.\n" + said + "\n");
  }
}

// File > Print where the print server goes away (killed) once it answered the program's
// question: while the toolkit lists its queues for the dialog (CUPS-Get-Printers), a message
// says, while the dialog is open, that the server cannot be reached and that the dialog offers
// Print to File alone, which it lists alone; at the job's creation (Create-Job), Print on the
// queue says that the print failed as the server cannot be reached. Each on a server of its own.
// (Before, the dialog offered Print to File alone without a word, a user's Print as usual making
// a PDF; and the print said "The printer "A4" refused the job: Success", the system's words for
// no error.)
TEST_F(AppFileTest, APrintServerThatWentAwayIsSaidNotToBeReached) {
  const PrintServerTimeLimit limit;
  constexpr int kCupsGetPrinters = 0x4002, kCreateJob = 0x0005;
  Start();
  PutListedRing(*m_pDoc);
  theApp.OnPageCommand(1);
  const std::string unreachable = "The print server cannot be reached.";
  for (const bool bAtTheJob : {false, true}) {
    SCOPED_TRACE(bAtTheJob ? "at the job's creation" : "while the dialog's queues are listed");
    TestPrintServer server({}, true);
    if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
    ASSERT_TRUE(server.AddQueue("A4", TestPrintServer::Paper::A4));
    ASSERT_TRUE(server.SetDefault("A4"));
    server.GoneAt(bAtTheJob ? kCreateJob : kCupsGetPrinters);
    ScriptedUi ui;
    std::vector<CString> atTheDialog;
    QStringList printers;
    QString printer;
    MsUntilFilePrintDialog([&](QDialog& w) {
      if (!bAtTheJob) EXPECT_TRUE(WaitFor([&] { return !ui.MessageTexts().empty(); }));
      atTheDialog = ui.MessageTexts();
      printers = PrintersListed(w);
      printer = PrinterList(w)->currentText();
      Press(w, bAtTheJob ? Qt::Key_Return : Qt::Key_Escape);
    });
    if (bAtTheJob) {
      EXPECT_TRUE(atTheDialog.empty());
      EXPECT_EQ(printer.toStdString(), "A4");
      EXPECT_EQ(ui.MessageTexts(),
                std::vector<CString>{"Failed to print document.\n" + unreachable});
    } else {
      const CString said = unreachable + "\nThe print dialog offers Print to File alone.";
      EXPECT_EQ(atTheDialog, std::vector<CString>{said});
      EXPECT_EQ(printers.size(), 1) << printers.join(QStringLiteral(", ")).toStdString();
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{said});
    }
    EXPECT_EQ(server.JobsTaken(), 0);
  }
}

}  // namespace
