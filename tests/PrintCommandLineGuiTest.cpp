// What "-p" and "-pt" say and end with where a print does not go as it should, run as a user runs
// them, on a print server of the test's own (support/PrintServer.h): a job whose document the
// server never took failed. Skipped where no print server (cupsd) is installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DocumentTestSupport.h"
#include "support/PrintRuns.h"
#include "support/PrintServer.h"
#include "support/ProgramRuns.h"

namespace {

using Paper = TestPrintServer::Paper;

// "-pt" where the print server answers the job's creation and then stops, before it has taken
// a byte of the job's document (the front reads nothing more from then on): the print failed,
// status 1, and the server does not answer, never that the job was handed over; the server
// keeps the job it created, which never gets its document. (Before, status 2 and "may print it
// when it goes on": the document went into the socket, unread.)
TEST(PrintQueueProgram, AJobWhoseDocumentTheServerDidNotTakeFailed) {
  TestPrintServer server({}, true);
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  const TempFolder home;
  const PrintServerTimeLimit limit;
  server.HoldAfterJobCreated();
  const std::vector<Ended> ended =
      RunPrograms(home, {{QStringLiteral("-pt"), RotorIn(home), QStringLiteral("A4")}}, 30000);
  EXPECT_EQ(ended[0].nStatus, 1);
  EXPECT_EQ(ended[0].errors, "Failed to print document.\nThe print server does not answer.\n");
  EXPECT_EQ(server.JobsTaken(), 1);
}

}  // namespace
