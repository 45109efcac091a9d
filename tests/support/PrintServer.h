// A print server (CUPS) of the test's own: cupsd run by the user running the test, with its
// configuration, spool, logs and queues in a folder of the test's own, serving the tests' print
// socket (CUPS_SERVER, which the test entry point names and which nothing serves otherwise), so
// that the program prints to real queues and no job reaches the system's printers. A backend of
// its own keeps each job the queues send it as a file, the bytes the printer would get.
#pragma once

#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

class QProcess;
class PrintServerFront;

// What File > Print says first where no print server serves the tests' print socket (as in
// every test that starts none), before its dialog offers Print to File alone: at the first
// File > Print of the program's run that finds none.
inline constexpr const char* kNoPrintServerSaid =
    "The print server cannot be reached.\nThe print dialog offers Print to File alone.";

class TestPrintServer {
 public:
  // Where programs reach the server (or its front): at the tests' print socket (CUPS_SERVER), or
  // by TCP at 127.0.0.1 on a free port (CUPS_SERVER=Address() for the programs that use it),
  // beside a server at the tests' print socket or none.
  enum class At { PrintSocket, Tcp };
  // Starts the server, `settings` added to its configuration (lines of cupsd.conf), and waits
  // until it answers. Where it cannot run, Missing() says why (cupsd or the queue commands are
  // not installed, or it did not start). With `bFront`, a front of the test's own serves where
  // programs reach the server and passes each connection on to the server, which listens at a
  // socket of its own (which its commands and questions below use, as they do where it is
  // reached by TCP), so that the front can hold connections (HoldAfterFirst).
  explicit TestPrintServer(const std::string& settings = {}, bool bFront = false,
                           At at = At::PrintSocket);
  // Stops the server: the socket is served by nobody again.
  ~TestPrintServer();
  TestPrintServer(const TestPrintServer&) = delete;
  TestPrintServer& operator=(const TestPrintServer&) = delete;

  // Why no server runs; empty when one does.
  const std::string& Missing() const { return m_missing; }
  // Where programs reach it as CUPS_SERVER names it: the tests' print socket, or by TCP
  // "127.0.0.1:PORT".
  std::string Address() const;

  enum class Paper { A4, Letter };
  // A queue of a PostScript printer (its PPD offers A4 and Letter) whose paper is `paper`,
  // taking jobs or refusing them (cupsreject, with `reason` where one is given). False, with a
  // failure, where it was not made.
  bool AddQueue(const std::string& name, Paper paper, bool bAccepting = true,
                const std::string& reason = {});
  // An accepting A4 queue as AddQueue's whose printable area leaves wide margins: 72 pt at the
  // sides, 108 pt at the top and bottom (of A4: 451 x 626 pt of 595 x 842, where AddQueue's
  // leave 559 x 770).
  bool AddWideMarginQueue(const std::string& name);
  // The printer of the jobs that name none.
  bool SetDefault(const std::string& name);
  // Pauses the queue `name` (cupsdisable, with `reason` where one is given): it takes jobs and
  // holds them. False, with a failure, where it was not paused.
  bool PauseQueue(const std::string& name, const std::string& reason = {});

  // Stops the server (SIGSTOP), as a server stops answering: connections are still taken at its
  // socket, and none is answered until Resume. Where Resume has not come after kStoppedMs, the
  // server goes on all the same, so that a program that waits on it without a time limit ends
  // the test late instead of never; Resume then fails the test. So the time from Pause to Resume
  // is judged as the program's wait: a test pauses the server just before the action that meets
  // it and resumes it at the program's answer (a message, a dialog shown), so that its other work
  // (pages printed to a file, the next dialog drawn), however slow the machine, is not counted.
  void Pause();
  void Resume();
  static constexpr int kStoppedMs = 30000;

  // From now on the front (bFront) passes on the first connection of each program (process)
  // that has not connected since, and holds every later one: taken, never answered and never
  // passed on, until the server ends. A server that answers a program's first question and
  // then no other; nothing a held connection sends reaches it. (By TCP the front finds the
  // program by the client's socket in /proc.) Where a client has waited on a held connection
  // for kStoppedMs, the front passes them on and holds none from then on, so that a program
  // that waits without a time limit ends the test late instead of never; the test then fails.
  // The time counts from each connection, as the silent server's (WaitingClients).
  void HoldAfterFirst();
  // From now on, once a program has sent a document to print whole (IPP Print-Job or
  // Send-Document, passed on to the server, which takes it), the front passes nothing the server
  // sends on to that program, the answer to that document's sending included, and holds its
  // new connections as HoldAfterFirst does, until the program ends: to the program, a server
  // that stopped once it had the document; the server itself prints it.
  void HoldAfterDocument();
  // From now on the front passes on the first connection of each program (process) that has not
  // connected since, and closes every later one at once: a server that answers a program's
  // first question and then takes none of its connections (one that went away).
  void CloseAfterFirst();
  // From now on, once a program sends a request of the IPP operation `operation` (operation-id)
  // after `nth` others of it (of any program), the front goes as a killed server goes: that
  // request goes no further, every program's connection ends, and every later one is refused
  // (its socket or port is left, taking none). The server itself gets no end of the request
  // (a killed one never reads it), and stays for the test's questions (JobsTaken).
  void GoneAt(int operation, int nth = 0);
  // Once the server has sent the whole answer to the next creation of a job (IPP Create-Job),
  // it is stopped (Pause) before the program has that answer, and the front passes nothing on to
  // it until Resume: what a program sends meanwhile waits in its connections, as it does at a
  // stopped server's socket, and the server reads it when it goes on.
  void StopAfterJobCreated();
  // From now on the front passes the server's answer to each program's first request of each
  // of the IPP operations `operations` (operation-id; -1: a request that is none, a printer's
  // description fetched) on to the program `late` after it came.
  void DelayAnswers(std::chrono::milliseconds late, const std::set<int>& operations);
  // From now on the front passes every answer of the server on to every program `late` after it
  // came, but those to the requests of the IPP operations `spared`, which it passes on at once:
  // a server that answers a short question (CUPS-Get-Default: the program's own question, the
  // relay's whether it still answers) at once and all else late. (At the front's end the answers
  // held back go on at once, the test's end not delayed.)
  void DelayAnswersBut(std::chrono::milliseconds late, const std::set<int>& spared);
  // The connections the front has taken from programs so far.
  int Connections() const;

  // The number of jobs the server has ever taken, refused jobs not among them.
  int JobsTaken() const;
  // A job the backend kept: the queue it was sent to and the file holding its bytes.
  struct KeptJob {
    std::string queue;
    std::string file;
    std::string title;  // the job's name, as lpstat and a desktop's print queue show it
  };
  // Waits until the server has handed every job taken to the backend and returns the jobs the
  // backend kept, in the order of the jobs; a failure where it does not come to that.
  std::vector<KeptJob> KeptJobs() const;

 private:
  bool Run(const std::string& program, const std::vector<std::string>& args) const;
  std::string Tail() const;  // the end of the server's error log

  std::string m_missing;
  QTemporaryDir m_folder;
  std::string m_base;    // the server's folder
  std::string m_socket;  // the tests' print socket, served by the server or its front
  std::string m_own;     // where the server listens
  int m_nPort = 0;       // by TCP: the port of the server or its front
  std::unique_ptr<PrintServerFront> m_pFront;
  QProcess* m_pServer = nullptr;
  // While paused: the thread that lets the server go on after kStoppedMs at the latest.
  std::thread m_goOn;
  std::mutex m_mutex;
  std::condition_variable m_resumed;
  bool m_bResumed = false;
  bool m_bWentOnAlone = false;  // kStoppedMs passed before Resume
};

// The connections a server leaves unanswered, each timed from when it was taken: how long its
// client has waited is its program's own wait, whatever else the test does meanwhile (programs
// started, pages printed to a file), however slow the machine.
class WaitingClients {
 public:
  void Take(int fd);         // a connection taken now
  void Drop(std::size_t i);  // the i-th of Fds(), whose client gave up (it is not closed here)
  void Clear();
  const std::vector<int>& Fds() const { return m_fds; }
  // The milliseconds until the client that has waited longest has waited `ms`: 0 once one has,
  // -1 (no limit) while none waits; poll's time limit.
  int MsLeft(int ms) const;

 private:
  std::vector<int> m_fds;
  std::vector<std::chrono::steady_clock::time_point> m_since;  // when each was taken
};

// A print server that hangs: it takes every connection at the tests' print socket and never
// answers. Where a client has waited on a connection for kHangUpMs, it hangs up all the same
// (its socket closed), so that a program that waits on it without a time limit ends the test
// late instead of never, and the test fails, as where a client still waits at its end. The time
// counts from each connection, the program's own wait: however slow the machine, the test's
// other work is not counted.
class SilentPrintServer {
 public:
  SilentPrintServer() : SilentPrintServer(std::string()) {}
  ~SilentPrintServer();
  SilentPrintServer(const SilentPrintServer&) = delete;
  SilentPrintServer& operator=(const SilentPrintServer&) = delete;

  static constexpr int kHangUpMs = 30000;

  // Why it does not listen; empty when it does.
  const std::string& Missing() const { return m_missing; }

 protected:
  // With `answer`, it answers each request at once so (RefusingPrintServer).
  explicit SilentPrintServer(std::string answer);

 private:
  void Serve();   // takes each connection and times its client's wait, until the end or HangUp
  void HangUp();  // closes its socket and every connection; notes a client that still waits

  std::string m_missing;
  std::string m_answer;         // the whole answer to each request; empty: none
  bool m_bLeftWaiting = false;  // a client waited when it hung up, or at its end
  std::string m_socket;
  int m_fd = -1;
  int m_stop = -1;  // written at its end
  std::thread m_serving;
  WaitingClients m_taken;    // the connections taken and open (the serving thread's until it ends)
  std::set<int> m_answered;  // those of them answered (m_answer)
};

// A print server that takes no connection: it listens by TCP at 127.0.0.1 (CUPS_SERVER=Address()),
// its queue of connections not yet taken full, so that the system neither makes a connection to
// it nor refuses one (it drops the request), as it does for a server too busy to take them.
class UnconnectablePrintServer {
 public:
  UnconnectablePrintServer();
  ~UnconnectablePrintServer();
  UnconnectablePrintServer(const UnconnectablePrintServer&) = delete;
  UnconnectablePrintServer& operator=(const UnconnectablePrintServer&) = delete;

  // Why it does not listen so; empty when it does.
  const std::string& Missing() const { return m_missing; }
  std::string Address() const;

 private:
  std::string m_missing;
  int m_nPort = 0;
  int m_fd = -1;
  std::vector<int> m_queued;  // the connections of its own that fill the queue
};

// A print server that refuses every request: at the tests' print socket, it answers each at once
// with the HTTP status `status` and ends the connection, as cupsd answers "400 Bad Request" to a
// request that names it by a name that is none of its own (its ServerAlias lacks it).
class RefusingPrintServer : public SilentPrintServer {
 public:
  explicit RefusingPrintServer(const std::string& status)
      : SilentPrintServer("HTTP/1.1 " + status +
                          "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n") {}
};

// The print server's time limit in tests that meet a server that does not answer: far below the
// user's 3 s, far above what the tests' own server takes to answer on a loaded machine.
inline constexpr int kTestPrintServerMs = 1500;

// What the program says of a print server from which nothing came for twice the tests' time
// limit (a question, and the question after it: kTestPrintServerMs each).
inline const std::string kNoAnswerSaid = "The print server did not answer within 3 s.";
// The line that follows such a message where the page setup then offers the papers of Print to
// File alone (Print Setup, the preview's Page setup).
inline const std::string kPageSetupOffersSaid =
    "\nThe page setup offers the papers of Print to File.";
// The same over the print dialog's Properties page, made without the printer's description.
inline const std::string kPropertiesOfferSaid =
    "\nThe printer's properties offer the papers of Print to File, not the printer's own.";

// The environment variable `name` set to `value`, or unset where none is given, while it lives,
// for this process and the programs it starts; its value before comes back at its end.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string m_name;
  std::optional<std::string> m_before;
};

// The print server's time limit `ms` milliseconds while it lives, for this process's print
// actions and for the programs it starts (QUELIX_PRINT_SERVER_MS), in place of the generous one
// the test entry point gives the tests whose server answers (support/TestMain.cpp): a test waits
// on a server that does not answer no longer than that.
class PrintServerTimeLimit {
 public:
  explicit PrintServerTimeLimit(int ms = kTestPrintServerMs)
      : m_limit("QUELIX_PRINT_SERVER_MS", std::to_string(ms)) {}

 private:
  ScopedVariable m_limit;
};

// The bound of a user's print action in tests of the bound: a few time limits
// (kTestPrintServerMs), so that the server is asked whether it still answers before it.
inline constexpr int kTestPrintActionMs = 4000;

// A server too slow for a user's action (TestPrintServer::DelayAnswersBut): its answers to the
// short question (CUPS-Get-Default, the operation-id below: the program's own question at an
// action's start, the relay's whether it still answers) come at once, all others kTooLate late,
// far past an action's bound in the tests, as the 15 s a user met.
inline constexpr int kCupsGetDefault = 0x4001;
inline constexpr std::chrono::milliseconds kTooLate{15000};

// The bound of a user's print action `ms` milliseconds while it lives, for this process's print
// actions and for the programs it starts (QUELIX_PRINT_ACTION_MS), in place of the generous one
// the test entry point gives (support/TestMain.cpp).
class PrintActionBound {
 public:
  explicit PrintActionBound(int ms = kTestPrintActionMs)
      : m_bound("QUELIX_PRINT_ACTION_MS", std::to_string(ms)) {}

 private:
  ScopedVariable m_bound;
};
