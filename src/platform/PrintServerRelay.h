// A relay of the program's own between the print system's calls of this process (libcups, Qt's
// print support among them) and the print server, which holds every exchange with the server to
// the print server's time limit (PrintServerAnswerMs, PrintQueue.h).
//
// Qt asks the server without a time limit: libcups waits 60 s for each answer and then goes on
// with the next request, and inside a call it opens connections of its own (a printer's
// description, its PPD, comes over a connection made for it alone), out of the program's reach.
// All of them go to the server libcups names for the thread (cupsServer()). So while a print
// action runs, that is a local socket of the program's (in a folder of its own, mode 0700), and
// a thread passes each connection on to the real server: an exchange the server leaves
// unanswered for the time limit (a request sent, an answer begun and not ended) is cut, the
// server is known silent, and from then on every connection is refused at once (its client
// reads the end of the connection), until the server answers the program's own question again
// (AskPrintServer, at the next print action). A connection the server does not take, where none
// runs, is refused at once as well. A connection cut is never closed under its client, which
// may still be writing: its end is shut for reading and what it writes is dropped.
//
// Only a server at a local socket is relayed: the system's own, which libcups names by default.
// A server on another machine checks the host name the client gives it, and libcups fetches the
// description of that server's printers from the printers' host directly; there only the
// program's own questions keep the time limit.
#pragma once

#include <functional>
#include <memory>
#include <string>

// While it lives, the print system's calls from this thread go through the relay (started at
// the first), whose server is the one libcups names for the thread by default, where that is a
// local socket; else they go to that server directly, as before. Its end gives the thread the
// default server again.
class PrintServerRelayed {
 public:
  PrintServerRelayed();
  ~PrintServerRelayed();
  PrintServerRelayed(const PrintServerRelayed&) = delete;
  PrintServerRelayed& operator=(const PrintServerRelayed&) = delete;

 private:
  bool m_bRelayed = false;
};

// The server this thread's calls reach past the relay: a local socket's path, else the host
// name as cupsServer() gives it (its port: ippPort()).
std::string PrintServerHost();

// Where this thread's calls go through the relay: whether the server did not answer, as the
// relay found it (an exchange cut) or the program's question did (NotePrintServerSilent), since
// the program last asked it; false where they do not go through the relay.
bool PrintServerFellSilent();

// The program's own question's answer to the relay of this thread's calls: a silent server's
// connections are refused at once from now on; one that answers is relayed again.
void NotePrintServerSilent(bool bSilent);

// While it lives, `onSilent` runs in this thread's event loop where the relay finds the server
// silent (once: the relay refuses every connection from then on).
class PrintServerSilenceWatch {
 public:
  explicit PrintServerSilenceWatch(std::function<void()> onSilent);
  ~PrintServerSilenceWatch();
  PrintServerSilenceWatch(const PrintServerSilenceWatch&) = delete;
  PrintServerSilenceWatch& operator=(const PrintServerSilenceWatch&) = delete;

  struct Receiver;

 private:
  std::unique_ptr<Receiver> m_pReceiver;
};
