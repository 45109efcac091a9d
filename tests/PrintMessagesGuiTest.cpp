// What the print commands say where the print server cannot serve them, each message as it comes
// and with what the dialog shown then offers, on servers of the tests' own
// (support/PrintServer.h): one that takes no connection. Skipped where such a server cannot be
// set up.
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

#include <functional>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "support/AppGuiFixture.h"
#include "support/CylinderTestSupport.h"
#include "support/DialogGui.h"
#include "support/PrintServer.h"
#include "support/QtFileDialogs.h"
#include "support/ScriptedUi.h"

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

}  // namespace
