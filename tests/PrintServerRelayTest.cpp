// The relay of the print system's calls (print/PrintServerRelay.h), through libcups as Qt
// calls it, on a print server of the test's own at the tests' print socket that answers by a
// script: an exchange the server leaves unanswered, where it then answers nothing else either,
// ends within two time limits, wherever the answer stops, and every connection after it is
// refused at once until the server is found to answer again; a whole answer keeps its
// connection however long it then rests, and a late one from a server that answers is waited
// for; a server that does not take a document ends the call in time too, and the program lives
// on.
#include <cups/cups.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "print/HttpExchange.h"
#include "print/PrintServerRelay.h"
#include "print/PrintServerRoute.h"
#include "support/PrintServer.h"
#include "support/WaitForEvents.h"

namespace {

constexpr int kLimitMs = 500;

// A print server of the test's own at the tests' print socket. It takes every connection and,
// where `bReads`, reads each request on it (its head, "100 Continue" sent where the client asks
// for it, then as much body as its length says) and sends `answer`, `lateMs` after the request
// came, then reads the next; else it reads nothing. Where it `bStops`, it reads nothing more
// after its first answer, on any connection: a server that stopped. Where told
// (ReadFirstBodyFrom), it reads nothing of its first request's body before a moment, or (with
// `bHeadsOnly`) nothing of any body, the go-ahead given: a server that stopped then; and
// (OnEachRequest) it calls a function of the test's as each request is read.
class ScriptedServer {
 public:
  explicit ScriptedServer(std::string answer, bool bReads = true, bool bStops = false,
                          int lateMs = 0, bool bHeadsOnly = false)
      : m_answer(std::move(answer)),
        m_bReads(bReads),
        m_bStops(bStops),
        m_bHeadsOnly(bHeadsOnly),
        m_lateMs(lateMs) {
    const char* socket = std::getenv("CUPS_SERVER");
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket, sizeof address.sun_path - 1);
    ::unlink(socket);
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_fd, SOMAXCONN) != 0)
      ADD_FAILURE() << "no socket for the print server: " << std::strerror(errno);
    m_socket = socket;
    m_taking = std::thread([this] {
      for (int fd; (fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        const std::lock_guard lock(m_mutex);
        m_connections.push_back(fd);
        if (m_bReads) m_serving.emplace_back([this, fd] { Serve(fd); });
      }
    });
  }
  ~ScriptedServer() {
    ::shutdown(m_fd, SHUT_RDWR);
    m_taking.join();
    for (const int fd : m_connections) ::shutdown(fd, SHUT_RDWR);
    for (std::thread& t : m_serving) t.join();
    for (const int fd : m_connections) ::close(fd);
    ::close(m_fd);
    ::unlink(m_socket.c_str());
  }

  int Connections() {
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_connections.size());
  }
  void ReadFirstBodyFrom(std::chrono::steady_clock::time_point from) { m_firstBodyFrom = from; }
  void OnEachRequest(std::function<void()> read) { m_onRequest = std::move(read); }
  int Requests() const { return m_nRequests; }

 private:
  void Serve(int fd) {
    std::string in;
    const auto send = [fd](const std::string& text) {
      return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    };
    for (;;) {
      if (m_bStopped) return;
      std::size_t head;
      while ((head = in.find("\r\n\r\n")) == std::string::npos)
        if (!Read(fd, in)) return;
      const std::string fields = in.substr(0, head + 4);
      in.erase(0, head + 4);
      const std::size_t at = fields.find("Content-Length: ");
      const std::size_t length = at == std::string::npos ? 0 : std::stoul(fields.substr(at + 16));
      if (fields.find("Expect: 100-continue") != std::string::npos &&
          !send("HTTP/1.1 100 Continue\r\n\r\n"))
        return;
      if (m_bHeadsOnly) return;
      if (!m_bFirstBodyRead.exchange(true)) std::this_thread::sleep_until(m_firstBodyFrom);
      while (in.size() < length)
        if (!Read(fd, in)) return;
      in.erase(0, length);
      ++m_nRequests;
      if (m_onRequest) m_onRequest();
      std::this_thread::sleep_for(std::chrono::milliseconds(m_lateMs));  // the server's pace
      if (!send(m_answer)) return;
      m_bStopped = m_bStops;
    }
  }
  static bool Read(int fd, std::string& in) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    in.append(buffer, std::size_t(n));
    return true;
  }

  const std::string m_answer;
  const bool m_bReads, m_bStops, m_bHeadsOnly;
  const int m_lateMs;
  std::atomic<bool> m_bStopped = false;
  std::chrono::steady_clock::time_point m_firstBodyFrom;  // (the pace of a test that sets it)
  std::atomic<bool> m_bFirstBodyRead = false;
  std::function<void()> m_onRequest;
  std::string m_socket;
  int m_fd = -1;
  std::thread m_taking;
  std::mutex m_mutex;
  std::vector<int> m_connections;
  std::vector<std::thread> m_serving;
  std::atomic<int> m_nRequests = 0;
};

// An IPP answer with nothing but its status (successful-ok) and the end of its attributes.
const std::string kIppAnswer("\x02\x00\x00\x00\x00\x00\x00\x01\x03", 9);
const std::string kHead = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n";
const std::string kByLength = kHead + "Content-Length: 9\r\n\r\n";
const std::string kInChunks = kHead + "Transfer-Encoding: chunked\r\n\r\n";

// The file `document` printed on the queue A4 through the relay, as one IPP Print-Job: the
// server's answer, NULL where none came.
ipp_t* PrintJob(const std::string& document) {
  ipp_t* pRequest = ippNewRequest(IPP_OP_PRINT_JOB);
  ippAddString(pRequest, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               "ipp://localhost/printers/A4");
  return cupsDoFileRequest(CUPS_HTTP_DEFAULT, pRequest, "/printers/A4", document.c_str());
}

// Whether `ask` (a request through the relay, as the toolkit's calls make it) gets an answer, and
// in how many milliseconds.
std::pair<bool, qint64> Answered(const std::function<ipp_t*()>& ask) {
  QElapsedTimer since;
  since.start();
  ipp_t* pAnswer = ask();
  ippDelete(pAnswer);
  return {pAnswer != nullptr, since.elapsed()};
}

// The server's default printer asked so.
std::pair<bool, qint64> Ask() {
  return Answered(
      [] { return cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"); });
}

// However the server's answer stops, where the server then answers nothing else either (the
// relay's question whether it still answers included), the call ends within two time limits,
// the server is known silent (a watch told once), and the next connection is refused at once,
// never reaching the server, until the server is found to answer again. A whole answer, by its
// length or in chunks, keeps its connection for the next request however long it rests in
// between (the relay cuts no connection that waits for nothing); one that comes late by more
// than the limit, from a server that answers every request so, is waited for. And where no
// server runs, a call fails at once and the server is not taken for silent.
TEST(PrintServerRelay, HoldsEachExchangeToTheTimeLimit) {
  const PrintServerTimeLimit limit(kLimitMs);
  struct Case {
    const char* label;
    std::string answer;
    bool bWhole;
    int lateMs = 0;
  };
  const std::string kWhole = kByLength + kIppAnswer;
  const Case cases[] = {
      {"a whole answer by its length", kWhole, true},
      {"a whole answer in chunks",
       kInChunks + "4\r\n" + kIppAnswer.substr(0, 4) + "\r\n5\r\n" + kIppAnswer.substr(4) +
           "\r\n0\r\n\r\n",
       true},
      {"every answer late by one and a half limits", kWhole, true, kLimitMs * 3 / 2},
      {"no answer", "", false},
      {"an answer that stops in its head", kHead + "Content-Le", false},
      {"an answer that stops in its body", kByLength + kIppAnswer.substr(0, 4), false},
      {"an answer that stops between its chunks",
       kInChunks + "4\r\n" + kIppAnswer.substr(0, 4) + "\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedServer server(c.answer, true, !c.bWhole, c.lateMs);
    // As at a print action's start: this thread's calls relayed, from connections of their own,
    // and the server taken to answer, as the program's question finds it.
    const PrintServerRelayed relayed;
    NotePrintServerFound(PrintServerState::Answers);
    int nSaid = 0;
    const PrintServerSilenceWatch watch([&](PrintServerState found) {
      ++nSaid;
      EXPECT_EQ(found, PrintServerState::Silent);
    });
    const auto [bAnswered, ms] = Ask();
    EXPECT_EQ(bAnswered, c.bWhole);
    if (c.bWhole) {
      EXPECT_GE(ms, c.lateMs);
      ProcessEventsFor(2 * kLimitMs);  // resting longer than the limit
      EXPECT_TRUE(Ask().first);
      if (c.lateMs == 0) {  // (the relay asks a late server on connections of its own)
        EXPECT_EQ(server.Connections(), 1);
        EXPECT_EQ(server.Requests(), 2);
      }
      EXPECT_EQ(PrintServerStall(), PrintServerState::Answers);
      QCoreApplication::processEvents();
      EXPECT_EQ(nSaid, 0);
      continue;
    }
    EXPECT_LT(ms, 2 * kLimitMs + 3000);  // libcups would wait 60 s
    EXPECT_EQ(PrintServerStall(), PrintServerState::Silent);
    EXPECT_TRUE(WaitFor([&] { return nSaid == 1; })) << nSaid;
    // The call's connection, and the relay's question's.
    EXPECT_TRUE(WaitFor([&] { return server.Connections() >= 2; })) << server.Connections();
    // Refused at once: on the stopped server it would wait a time limit at least.
    const auto [bAnsweredAgain, msAgain] = Ask();
    EXPECT_FALSE(bAnsweredAgain);
    EXPECT_LT(msAgain, kLimitMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(nSaid, 1);
    // Relayed again: it waits on the stopped server.
    NotePrintServerFound(PrintServerState::Answers);
    EXPECT_GE(Ask().second, kLimitMs);
  }
  SCOPED_TRACE("no server");
  const PrintServerRelayed relayed;
  NotePrintServerFound(PrintServerState::Answers);
  const auto [bAnswered, ms] = Ask();
  EXPECT_FALSE(bAnswered);
  EXPECT_LT(ms, kLimitMs);
  EXPECT_EQ(PrintServerStall(), PrintServerState::Answers);
}

// Where the relay's own wait on its connections fails (here: the process may have fewer files open
// than it waits on), it closes them all, so that the call that waits on one ends, refuses every
// later connection at once and says why, until the program's question finds the server answering
// again, and then relays again. (Before, its thread ended there without a word: every later call
// waited on a socket that nothing served, as long as libcups waits for an answer.)
TEST(PrintServerRelay, SaysWhereItsWaitFailsAndHoldsNoCallWithoutIt) {
  const PrintServerTimeLimit limit(kLimitMs);
  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  ScriptedServer server("");  // reads each request, answers none
  const PrintServerRelayed relayed;
  NotePrintServerFound(PrintServerState::Answers);
  // The C library opens the catalogue of the system's reasons at their first use in the user's
  // language and never tries again where that open failed: opened here, before the limit below
  // could refuse it, so that the tests that run after this one in the program still read the
  // reasons in the user's language.
  (void)CMessageText::ReasonOf(EINVAL);
  // Once the request is in, fewer files than the relay's wait takes (its two sockets, the
  // call's two and the question's place).
  server.OnEachRequest([files] {
    rlimit few = files;
    few.rlim_cur = 4;
    ::setrlimit(RLIMIT_NOFILE, &few);
  });
  EXPECT_FALSE(Ask().first);
  server.OnEachRequest({});
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
  EXPECT_EQ(PrintRelayRefusal(), CMessageText("The program's relay to the print server failed: ") +
                                     CMessageText::ReasonOf(EINVAL));
  // Refused at once.
  const auto [bAnswered, ms] = Ask();
  EXPECT_FALSE(bAnswered);
  EXPECT_LT(ms, kLimitMs);
  // Relayed again: it waits on the server.
  NotePrintServerFound(PrintServerState::Answers);
  EXPECT_TRUE(PrintRelayRefusal().Empty());
  EXPECT_GE(Ask().second, kLimitMs);
}

// A document sent to a server that takes the connection and reads nothing: the call ends within
// the time limit (the relay drops what the client still writes after the cut, so that libcups
// never writes into a closed connection, which would end the program by SIGPIPE), and the job
// is handed over: what went into the connection waits there for a server that goes on.
TEST(PrintServerRelay, ADocumentTheServerDoesNotTakeEndsInTime) {
  const PrintServerTimeLimit limit(kLimitMs);
  const PrintServerRelayed relayed;
  NotePrintServerFound(PrintServerState::Answers);
  const std::string document = ::testing::TempDir() + "document.pdf";
  std::ofstream(document) << std::string(16 << 20, '%');
  const ScriptedServer server("", false);
  const PrintServerHandover handover;
  const auto [bAnswered, ms] = Answered([&] { return PrintJob(document); });
  EXPECT_FALSE(bAnswered);
  EXPECT_LT(ms, 2 * kLimitMs + 3000);
  EXPECT_EQ(PrintServerStall(), PrintServerState::Silent);
  EXPECT_NE(handover.Unconfirmed(), std::nullopt);
  std::remove(document.c_str());
}

// A document to print that went to a server which then stops answering, whether the server read
// it whole or read none of it (it waits in the connection for a server that goes on, which then
// takes it as ended where the connection ends), is known as handed over unconfirmed, with its
// queue (a Print-Job's number comes in its answer only); one the server answers is not. (Before,
// one the server read none of was taken for one it could not print.)
TEST(PrintServerRelay, KnowsADocumentTheServerTookAndDidNotConfirm) {
  const PrintServerTimeLimit limit(kLimitMs);
  const std::string document = ::testing::TempDir() + "small.pdf";
  std::ofstream(document) << std::string(4096, '%');
  const struct {
    const char* label;
    bool bAnswers, bReads;
  } cases[] = {{"answered", true, true},
               {"the server stopped once it had it", false, true},
               {"the server read none of it", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ScriptedServer server(c.bAnswers ? kByLength + kIppAnswer : "", true, !c.bAnswers, 0,
                                !c.bReads);
    const PrintServerRelayed relayed;
    NotePrintServerFound(PrintServerState::Answers);
    const PrintServerHandover handover;
    ipp_t* pAnswer = PrintJob(document);
    EXPECT_EQ(pAnswer != nullptr, c.bAnswers);
    ippDelete(pAnswer);
    const std::optional<PrintServerJob> job = handover.Unconfirmed();
    EXPECT_EQ(job.has_value(), !c.bAnswers);
    if (job) {
      EXPECT_EQ(job->nJob, 0);
      EXPECT_EQ(job->queue, "A4");
    }
  }
  std::remove(document.c_str());
}

// A document the server takes whole before the action's bound and confirms after it, within the
// time limit after it took it, is waited for as an exchange begun after the bound: the call gets
// the answer, and the server is not taken for too slow. (Before, the exchange was cut at the
// bound and the job, which the server printed, was handed over unconfirmed.)
TEST(PrintServerRelay, WaitsForTheAnswerToADocumentTakenBeforeTheBound) {
  const PrintServerTimeLimit limit(1000);
  const PrintActionBound bound(1500);
  const std::string document = ::testing::TempDir() + "taken.pdf";
  std::ofstream(document) << std::string(4096, '%');
  // Read from 1 s into the action, answered 0.75 s after: 0.25 s past the bound.
  ScriptedServer server(kByLength + kIppAnswer, true, false, 750);
  const PrintServerRelayed relayed;
  NotePrintServerFound(PrintServerState::Answers);
  const PrintServerAction action;
  server.ReadFirstBodyFrom(std::chrono::steady_clock::now() + std::chrono::milliseconds(1000));
  const PrintServerHandover handover;
  const auto [bAnswered, ms] = Answered([&] { return PrintJob(document); });
  EXPECT_TRUE(bAnswered);
  EXPECT_GE(ms, 1500);
  EXPECT_EQ(handover.Unconfirmed(), std::nullopt);
  EXPECT_EQ(PrintServerStall(), PrintServerState::Answers);
  std::remove(document.c_str());
}

// A print server of the test's own at the tests' print socket that goes away as a killed one
// does: it takes one connection, reads `nRead` bytes of it (with npos its first request, all
// of it, "100 Continue" sent where the client asks for it), sends `answer`, and ends the
// connection; where it `bGoes`, it takes none from then on (its socket left, as a killed
// server leaves it: a connection there is refused), else it goes on listening.
class GoingServer {
 public:
  GoingServer(std::size_t nRead, std::string answer, bool bGoes) {
    m_socket = std::getenv("CUPS_SERVER");
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, m_socket.c_str(), sizeof address.sun_path - 1);
    ::unlink(m_socket.c_str());
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_fd, SOMAXCONN) != 0)
      ADD_FAILURE() << "no socket for the print server: " << std::strerror(errno);
    m_serving = std::thread([this, nRead, answer = std::move(answer), bGoes] {
      const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) return;
      HttpExchange exchange;
      std::string in;
      bool bGoAhead = false;
      char buffer[4096];
      while (nRead == std::string::npos ? !exchange.AnswerAwaited() || !bGoAhead
                                        : in.size() < nRead) {
        const std::size_t nMost = std::min(sizeof buffer, nRead - std::min(nRead, in.size()));
        const ssize_t n = ::read(fd, buffer, nMost);
        if (n <= 0) break;
        in.append(buffer, std::size_t(n));
        exchange.FromClient(std::string_view(buffer, std::size_t(n)));
        const bool bAsks = in.find("Expect: 100-continue") < in.find("\r\n\r\n");
        if (!bGoAhead && in.find("\r\n\r\n") != std::string::npos) {
          const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
          if (bAsks) {
            EXPECT_EQ(::send(fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL),
                      ssize_t(kContinue.size()));
            exchange.FromServer(kContinue);
          }
          bGoAhead = true;
        }
      }
      EXPECT_EQ(::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL), ssize_t(answer.size()));
      if (bGoes) ::shutdown(m_fd, SHUT_RDWR);
      ::close(fd);
    });
  }
  ~GoingServer() {
    ::shutdown(m_fd, SHUT_RDWR);
    m_serving.join();
    ::close(m_fd);
    ::unlink(m_socket.c_str());
  }

 private:
  std::string m_socket;
  int m_fd = -1;
  std::thread m_serving;
};

// A print server that goes away (killed) in an exchange, after the program's question found it
// answering: where it ends the connection before its answer to a question, in its answer, or
// in a document to print, or where nothing serves its socket or its port (by TCP), the relay
// knows it gone, tells a watch once, and the call fails at once; a document it cut off before
// it went whole is not handed over, one that went whole is. A server that ends a connection
// after a whole answer, or after refusing a document before it went whole, is not gone; nor is
// one that nothing served when the program's question asked it (a desktop without one). Gone
// is kept until the program's question finds the server answering again.
TEST(PrintServerRelay, KnowsAServerThatWentAway) {
  const PrintServerTimeLimit limit(kLimitMs);
  const std::string small = ::testing::TempDir() + "gone-small.pdf";
  const std::string large = ::testing::TempDir() + "gone-large.pdf";
  std::ofstream(small) << std::string(4096, '%');
  std::ofstream(large) << std::string(16 << 20, '%');
  constexpr std::size_t kRequest = std::string::npos;
  const std::string kWhole = kByLength + kIppAnswer;
  const std::string kRefused =
      "HTTP/1.1 413 Request Entity Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  enum class Call { Ask, Small, Large };
  // clang-format off
  const struct {
    const char* label;
    Call call;
    std::size_t nRead;
    bool bGoes;  // the server goes away: else it ends that connection alone
    bool bAnswered, bHandedOver;
    std::string answer;
  } cases[] = {
      // label,                                     call,        read,     goes,  answered, handed
      //  answer                                                                          over,
      {"before its answer",                         Call::Ask,   kRequest, true,  false, false,
       ""},
      {"in its answer",                             Call::Ask,   kRequest, true,  false, false,
       kByLength + kIppAnswer.substr(0, 4)},
      {"in a document",                             Call::Large, 4096,     true,  false, false,
       ""},
      {"after a whole document",                    Call::Small, kRequest, true,  false, true,
       ""},
      {"the connection ended after a whole answer", Call::Ask,   kRequest, false, true,  false,
       kWhole},
      {"a document refused before it went whole",   Call::Large, 4096,     false, false, false,
       kRefused},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const GoingServer server(c.nRead, c.answer, c.bGoes);
    const PrintServerRelayed relayed;
    NotePrintServerFound(PrintServerState::Answers);
    int nSaid = 0;
    const PrintServerSilenceWatch watch([&](PrintServerState found) {
      ++nSaid;
      EXPECT_EQ(found, PrintServerState::Unreachable);
    });
    const PrintServerHandover handover;
    const auto [bAnswered, ms] = Answered([&] {
      return c.call == Call::Ask
                 ? cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/")
                 : PrintJob(c.call == Call::Small ? small : large);
    });
    EXPECT_EQ(bAnswered, c.bAnswered);
    EXPECT_LT(ms, kLimitMs);  // nothing waits on the server
    EXPECT_EQ(handover.Unconfirmed().has_value(), c.bHandedOver);
    EXPECT_EQ(PrintServerStall(), PrintServerState::Answers);
    if (!c.bGoes) {
      EXPECT_EQ(PrintServerGone(), PrintServerState::Answers);
      QCoreApplication::processEvents();
      EXPECT_EQ(nSaid, 0);
      continue;
    }
    EXPECT_EQ(PrintServerGone(), PrintServerState::Unreachable);
    EXPECT_TRUE(WaitFor([&] { return nSaid == 1; })) << nSaid;
    const auto [bAgain, msAgain] = Ask();  // refused at once
    EXPECT_FALSE(bAgain);
    EXPECT_LT(msAgain, kLimitMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(nSaid, 1);
    NotePrintServerFound(PrintServerState::Answers);
    EXPECT_EQ(PrintServerGone(), PrintServerState::Answers);
  }
  std::remove(small.c_str());
  std::remove(large.c_str());

  // Nothing at the socket, or at the port by TCP, where the program's question found a server.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in port{};
  port.sin_family = AF_INET;
  port.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t nLength = sizeof port;
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&port), sizeof port), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&port), &nLength), 0);
  ::close(fd);  // nothing serves the port from now on
  for (const bool bTcp : {false, true}) {
    SCOPED_TRACE(bTcp ? "nothing at the port" : "nothing at the socket");
    std::optional<ScopedVariable> tcp;
    if (bTcp) tcp.emplace("CUPS_SERVER", "127.0.0.1:" + std::to_string(ntohs(port.sin_port)));
    const PrintServerRelayed relayed;
    if (bTcp) NotePrintServerReached(reinterpret_cast<const sockaddr*>(&port), nLength);
    NotePrintServerFound(PrintServerState::Answers);
    EXPECT_FALSE(Ask().first);
    EXPECT_EQ(PrintServerGone(), PrintServerState::Unreachable);
    // Where the program's question found none, a desktop without a server, nothing is gone.
    NotePrintServerFound(PrintServerState::Unreachable);
    EXPECT_FALSE(Ask().first);
    EXPECT_EQ(PrintServerGone(), PrintServerState::Answers);
  }
}

}  // namespace
