// A relay of the program's own between the print system's calls of this process (libcups, Qt's
// print support among them) and the print server, which holds every exchange with the server to
// the print server's time limit (PrintServerAnswerMs, PrintServerLimit.h).
//
// The window it closes: the waits inside one call of Qt's. The program asks the server itself,
// within the time limit, before a print action (PrintQueue.h), but the server may stop answering
// a moment later, and Qt asks it without a time limit from then on: a printer chosen in its
// dialog, its Properties, the job. libcups waits 60 s for each answer and then goes on with the
// next request, and inside one call it opens connections of its own (a printer's description,
// its PPD, comes over a connection made for it alone), out of the program's reach: a server
// that stopped held the window a minute at each of Qt's questions, and a print several times
// that. Nothing short of standing between libcups and the server reaches those waits; a relay
// does, for every call, the toolkit's included, without knowing them.
//
// All those connections go to the server libcups names for the thread (cupsServer()). So while
// a print action runs, that is a local socket of the program's (in a folder of its own, mode
// 0700), and a thread passes each connection on to the real server, reading both sides
// (HttpExchange.h), and judges the server by the rule of PrintServerJudge.h. Where an exchange
// has waited the time limit for the server (a request sent, an answer begun and not ended) since
// anything last came from it, the relay asks the server a short question on a connection of its
// own (PrintServerProbe.h). Where nothing comes from the server within the time limit after
// that, on any connection, it is known silent: every exchange is cut, and from then on every
// connection is refused at once (its client reads the end of the connection), until the server
// answers the program's own question again (AskPrintServer, at the next print action). A server
// that answers, only late, is waited for and asked again at each further limit, so that one that
// stops meanwhile is found silent within two limits. But a user's print action waits on the
// server no longer than its bound in all (PrintServerActionMs, PrintServerAction below), but
// for the answer to a whole document the server took, which it waits a time limit for where
// that ends later; nor an exchange longer than libcups' own wait for an answer
// (kPrintSystemWaitMs): where an exchange still waits then, the server is known too slow, which
// the relay treats as silence, with a reason of its own. A connection the server does not take,
// where none runs, is refused at once. A connection cut is
// never closed under its client, which may still be writing: its end is shut for reading and
// what it writes is dropped. A server that goes away (killed) shows to the relay as one that
// refuses its connections, or ends or breaks off an exchange before its answer: that is kept
// (PrintServerGone), so that a call it makes fail is said to have met a server that cannot be
// reached, and the relay goes on relaying (a server started anew takes the next connection).
// Where the relay's own wait on its connections fails (no memory), it can hold none to the time
// limit: it closes them all, so that no client waits, and refuses every connection as for a
// silent server, with a reason of its own (PrintRelayRefusal).
//
// A document to print goes to the server whole only once the server has taken every byte of it
// before the last, which the relay holds back until then. That does not keep a server that stops
// from printing it: what was written to it waits in the sockets' buffers until it goes on and
// reads it, and the print server (CUPS) takes a document request whose connection ends early as
// ended there. So a print cut off once a document's request began to go to the server may still
// print (PrintServerHandover); one cut off before that cannot.
//
// What is per thread and what is the process's: the server a thread's calls go to is that
// thread's (libcups keeps cupsSetServer per thread), so PrintServerRelayed turns the calls of
// its own thread to the relay and no other's. The relay itself, its socket and thread, the
// server it passes connections on to, the mark that the server is silent or too slow and the
// action under way are the process's, one for all threads: a silence that one thread's exchange
// finds refuses the connections of every thread that is relayed, and the program's question in
// one thread relays them all again.
//
// Every server on this machine is relayed (PrintServerPlace.h): at a local socket, the system's
// own, which libcups names by default, or by TCP (localhost:631, say), which the relay reaches
// at the address where the program's own question reached it, while libcups is pointed at the
// relay's socket all the same (it names the server and the printers there localhost, which such
// a server takes). A server on another machine checks the host name the client gives it, and
// libcups fetches the description of that server's printers from the printers' host directly;
// there only the program's own questions keep the time limit. A server by a name that is none
// of this machine's known names or addresses (an alias, a name that resolves to one of its
// addresses) is relayed until the program's own question reaches it: relayed on where that was
// at one of this machine's addresses (IsThisMachinesAddress), not from then on where it was at
// another machine's (and relayed with no address, every connection refused, where the question
// reached it nowhere: the server cannot be reached, or does not answer).
//
// The relay's socket lies in a folder of the run's own, which the run removes at its end and at
// SIGTERM, and any run's next print where the run ended otherwise (PrintFolder.h). Where no
// such folder can be made (no place counts), or the relay cannot start, nothing would bound
// the toolkit's calls: they ask no server then, and the print says why (PrintRelayRefusal).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/MessageText.h"
#include "print/PrintServerJudge.h"

// While it lives, the print system's calls from this thread go through the process's relay
// (started at the first), whose server becomes the one libcups names for this thread by
// default, where that runs on this machine; else they go to that server directly, as before.
// Where the relay does not run, they go to no server and fail at once (PrintRelayRefusal says
// why), but where the program's own question finds the server on another machine.
// Its end gives this thread the default server again. At its start, the print folders of runs
// that ended (the relay's and Print to File's) are removed.
class PrintServerRelayed {
 public:
  PrintServerRelayed();
  ~PrintServerRelayed();
  PrintServerRelayed(const PrintServerRelayed&) = delete;
  PrintServerRelayed& operator=(const PrintServerRelayed&) = delete;

 private:
  bool m_bRelayed = false;
};

// Why this thread's calls go to no print server, where they would go through the relay: it does
// not run (no private folder for its socket could be made, the places looked in named:
// PrintFolder::Failure; or the system refused it a thread), or its wait on its connections
// failed since the program's question last found the server answering; empty otherwise.
CMessageText PrintRelayRefusal();

// Where this thread's calls go through the relay: Silent or TooSlow where the relay refuses
// every connection, as it found the server (an exchange of any thread cut) or the program's
// question did (NotePrintServerFound), since the program last found it answering; Answers where
// it relays, or where this thread's calls do not go through the relay.
PrintServerState PrintServerStall();

// Where this thread's calls go through the relay: Unreachable where the relay found the server
// gone since the program's question last found it answering: it took none of the relay's
// connections (nothing serves its socket or port), or ended or broke off one that waited for its
// answer (a server killed); the relay still relays it. Answers otherwise.
PrintServerState PrintServerGone();

// A user's print action: a command's start up to its dialog, a dialog's action that asks the
// print server (a printer chosen, Properties, Print), a button of the print preview, -p and -pt
// as a whole. From its start on, the exchanges with the server of every thread, the relay's and
// the program's own questions' (PrintQueue.h), wait on it no longer than the action's bound
// (PrintServerActionMs) in all: where one waits at its end, the server is too slow
// (PrintServerJudge.h), and the relay refuses every connection as it does a silent server's,
// until the program's own question finds the server answering again, at a later action.
// BeginPrintServerAction marks the start of one (and the end of one under way); the process
// has one at a time. EndPrintServerAction marks its end where the window waits for the user (a
// dialog shown): no bound counts until the next.
void BeginPrintServerAction();
void EndPrintServerAction();

// One action from its construction to its end.
class PrintServerAction {
 public:
  PrintServerAction() { BeginPrintServerAction(); }
  ~PrintServerAction() { EndPrintServerAction(); }
  PrintServerAction(const PrintServerAction&) = delete;
  PrintServerAction& operator=(const PrintServerAction&) = delete;
};

// A print job as the relay saw its document go to the server: its number (0 where the request
// named none: a Print-Job's number comes in its answer) and its queue (empty where the request
// named none).
struct PrintServerJob {
  int nJob = 0;
  std::string queue;
};

// From its construction on: whether a document to print (IPP Print-Job, Send-Document) began
// to go to the server through the relay (its request's operation attributes went), from the
// print system's calls of any thread of the process, and the server did not confirm it: its
// answer had not come when the exchange was cut (the server fell silent), when the client gave
// up on it (libcups' own wait), or when Unconfirmed is asked. A server that stopped after that
// may print it when it goes on, whole or cut off where the exchange was cut; one that stopped
// before gets no document for the job, and cannot; nor can one that went away (PrintServerGone)
// before the document went whole: that document is not counted unconfirmed.
class PrintServerHandover {
 public:
  PrintServerHandover();
  // The job of the last such document since the construction, where the server has not
  // confirmed it; none where it did, where no document began to go, or where this thread's
  // calls do not go through the relay.
  std::optional<PrintServerJob> Unconfirmed() const;

 private:
  std::uint64_t m_nMark;  // the documents sent before
};

// While it lives, `onStall` runs in this thread's event loop where the relay finds the server
// silent or too slow, on an exchange of any thread, with what it found (once: the relay refuses
// every connection from then on); and where it finds it gone (PrintServerGone), with
// Unreachable (once, until the program's question finds it answering again).
class PrintServerSilenceWatch {
 public:
  explicit PrintServerSilenceWatch(std::function<void(PrintServerState)> onStall);
  ~PrintServerSilenceWatch();
  PrintServerSilenceWatch(const PrintServerSilenceWatch&) = delete;
  PrintServerSilenceWatch& operator=(const PrintServerSilenceWatch&) = delete;

  struct Receiver;

 private:
  std::unique_ptr<Receiver> m_pReceiver;
};
