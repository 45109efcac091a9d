// What the print system (CUPS) says of its server, of a printer's queue and of a job sent to it.
// Qt's printer hands the job to the print system and keeps no word of its answer: a queue that
// refuses jobs, or one removed meanwhile, would leave the job lost without a trace. And Qt asks
// the print system without a time limit (its printer list, its print dialog, a printer's
// construction): a server that takes the connection and does not answer would hold the program
// for as long as it hangs. So the program asks the server itself first, with a time limit, and
// keeps Qt from asking one that does not answer (PrintServerOff); what Qt asks after that goes
// through the program's relay, which holds it to the same time limit (PrintServerRelay.h).
#pragma once

#include <string>

#include "platform/MessageText.h"
#include "print/PrintServerJudge.h"
#include "print/PrintServerLimit.h"
#include "print/PrintServerRelay.h"

// Asks the print server of this thread (CUPS_SERVER, the client's configuration or
// cupsSetServer; past the relay where its calls go through it) for its default printer: the
// connection and then the answer each waited for within the time limit, or longer where the
// server still answers a question on a connection of its own (PrintServerProbe.h; where the
// connection is not taken, the question is another connection), up to libcups' own wait
// (kPrintSystemWaitMs) and no longer than the bound of the user's action under way
// (PrintServerAction, PrintServerRelay.h): TooSlow then; Refuses where it answers with an
// HTTP error. The relay takes the answer: it refuses every connection to a server that does not
// answer, or too slowly, and relays again one that does. Why nothing can be printed through the
// server in `pReason` where given: PrintServerReason's, or what it answered where it refused
// ("The print server answers "400 Bad Request".", the status's words in the print system's
// language).
PrintServerState AskPrintServer(CMessageText* pReason = nullptr);

// Why nothing can be printed through a server in `state`: "The print server cannot be
// reached.", "The print server did not answer within 6 s." (nothing came from it for twice the
// time limit: it stopped, or answers later than that), "The print server answers too slowly.",
// or (where what it answered is not known) that it refuses the program's requests; empty when
// it answers.
CMessageText PrintServerReason(PrintServerState state);

// Whether Qt is kept from asking a server found so (PrintServerOff below): one that does not
// answer or too slowly (Qt's calls would hang), or refuses the program's question (Qt's would
// meet the refusal too); not one that cannot be reached (Qt's calls fail at once).
constexpr bool KeptFromQt(PrintServerState state) {
  return Stalled(state) || state == PrintServerState::Refuses;
}

// Why a print cannot go on through the print server: the one rule by which every print says
// what kept it from the server. Where the program's own question just found it so (`asked`, as
// AskPrintServer answered, with its `reason`): that reason, where Qt is kept from asking the
// server (KeptFromQt). Else where the relay found the server silent or too slow since the
// program last found it answering (PrintServerStall): PrintServerReason's. Else, where the
// server answers (or was not asked), and this thread's calls reach no server through the relay
// (it does not run, or failed): PrintRelayRefusal's. Empty otherwise (a server that cannot be
// reached leaves Qt's calls to fail at once).
CMessageText PrintServerHindrance(PrintServerState asked = PrintServerState::Answers,
                                  const CMessageText& reason = {});

// Why this thread's print system calls failed, or found no printer, where the program's own
// question found the server as `asked` (with its `reason`) before them: PrintServerHindrance's;
// else, where the server answered that question and the relay found it gone since
// (PrintServerGone: a server killed), that it cannot be reached. Empty otherwise. Not a reason
// to ask the server nothing: a server started anew answers again.
CMessageText PrintCallsHindrance(PrintServerState asked = PrintServerState::Answers,
                                 const CMessageText& reason = {});

// While it lives, the print system's calls from this thread, Qt's among them, go to no server
// and fail at once, as where none runs: Qt's printer and print dialog then offer Print to File
// alone. Its end gives them the server they had before.
class PrintServerOff {
 public:
  PrintServerOff();
  ~PrintServerOff();
  PrintServerOff(const PrintServerOff&) = delete;
  PrintServerOff& operator=(const PrintServerOff&) = delete;

 private:
  std::string m_server;  // the server before
};

// Why the queue of the printer `name` (as Qt names it: "queue" or "queue/instance") takes no
// job now: it does not exist, it does not accept jobs (with the reason its administrator gave,
// where one was: cupsreject -r), or the server cannot be reached or does not answer within the
// time limit, or too slowly (or did not, as the relay found it since the program asked it: a
// stall found here the relay keeps too), or refuses the question; empty when it takes jobs or the
// server answers no more than that it cannot say. Where it takes jobs and holds them (the printer
// paused: cupsdisable), that it does in `pPaused` where given, with the reason its administrator
// gave where one was (cupsdisable -r), and that the job waits there.
// Asking also makes the print system's last answer in this thread one about the queue, which
// JobRefusal reads after the job.
CMessageText QueueRefusal(const std::string& name, CMessageText* pPaused = nullptr);

// "The printer "`printer`" does not exist."
CMessageText NoSuchPrinterText(const std::string& printer);

// What to say of a job for the printer `name` whose document began to go to the print server,
// which did not confirm it (PrintServerHandover, PrintServerRelay.h): that it was handed to the
// server, its number and queue as far as they are known, and that it may print.
CMessageText UnconfirmedJobText(const PrintServerJob& job, const std::string& name);

// After Qt's printer has sent a job to the printer `name` from this thread (QueueRefusal asked
// before it): the print system's reason where it refused the job, or that the server does not
// answer where the relay cut the job's exchange, or cannot be reached where it went away
// (PrintCallsHindrance); empty where it took it.
CMessageText JobRefusal(const std::string& name);
