#include "print/PrintServerRelay.h"

#include <cups/cups.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "print/HttpExchange.h"
#include "print/PrintRelayFolder.h"
#include "print/PrintServerJudge.h"
#include "print/PrintServerLimit.h"
#include "print/PrintServerPlace.h"
#include "print/PrintServerProbe.h"
#include "print/PrintServerRoute.h"

// Lives in the watching thread, where the relay's word arrives through its event loop.
struct PrintServerSilenceWatch::Receiver : QObject {
  explicit Receiver(std::function<void(PrintServerState)> onStall) : onStall(std::move(onStall)) {}
  std::function<void(PrintServerState)> onStall;
};

namespace {

using Clock = std::chrono::steady_clock;
using Time = Clock::time_point;

// When anything last came from the print server, on any connection of the process (the relay's,
// the program's own questions'): the steady clock's count.
std::atomic<Clock::rep> g_heard{0};
// When the user's print action under way began: the steady clock's count; kNoAction where none
// runs.
constexpr Clock::rep kNoAction = Clock::duration::min().count();
std::atomic<Clock::rep> g_actionBegun{kNoAction};

// The limits the relay judges the server by: the time limit and the bound of the print action
// under way (PrintServerAnswerMs and PrintServerActionMs, read at its start) and libcups' own
// wait.
PrintServerJudge::Limits JudgeLimits(int nLimitMs, int nActionMs) {
  return {std::chrono::milliseconds(nLimitMs), std::chrono::milliseconds(kPrintSystemWaitMs),
          std::chrono::milliseconds(nActionMs)};
}

// What is passed on at a time, and how much of one side's bytes is held at most while the
// other does not take them.
constexpr std::size_t kChunk = 65536;
constexpr std::size_t kMostHeld = 4 * kChunk;
// How often the relay looks whether the server has taken every byte of a document but its last,
// which it holds back until then (no event tells it).
constexpr std::chrono::milliseconds kTakenLook{5};

// One client's connection and the server's connection it is passed on to.
struct Connection {
  int client = -1;
  int server = -1;              // -1: not taken by the server, or closed
  std::string toServer;         // the client's bytes the server has not taken yet
  std::string toClient;         // the server's bytes the client has not taken yet
  HttpExchange exchange;        // what went each way, as far as it went
  Time moved;                   // when bytes last moved on it
  bool bServerEnded = false;    // the server closed: the client is told once it has all
  bool bDropping = false;       // the client told of the end: its bytes are dropped until it closes
  bool bHolding = false;        // a document's last byte held back (BeforeDocumentEnds)
  bool bWhole = false;          // a document to print sent whole on it, unanswered
  std::uint64_t nDocument = 0;  // a document to print begun on it, unanswered: its number
};

// Whether the server has taken every byte sent on the connection `fd`: at a local socket, read
// them; by TCP, its machine acknowledged them. Where the system cannot say, taken.
bool AllTaken(int fd) {
  int nQueued = 0;
  return ::ioctl(fd, SIOCOUTQ, &nQueued) != 0 || nQueued == 0;
}

// Whether the server owes the client on `c` something: to take the connection, or bytes the
// client sent, or an answer (see HttpExchange), while the client has taken all it sent.
bool Waiting(const Connection& c) {
  return !c.bServerEnded && c.toClient.empty() &&
         (c.server < 0 || !c.toServer.empty() || c.exchange.AnswerAwaited());
}

// The server the relay passes connections on to: at a local socket, or on this machine by TCP
// at the address where the program's own question reached it (AskPrintServer; a name such as
// localhost has several, ::1 and 127.0.0.1, of which the server may listen at one); no server
// where neither is known yet.
struct RelayedServer {
  std::string socket;          // a local socket's path; empty: by TCP
  sockaddr_storage address{};  // by TCP: where the program's question reached the server
  socklen_t nAddressLength = 0;
};

// A connection of the relay's own to `server`, not blocking: made, or by TCP on its way (its
// end, or its refusal, comes as the connection's events); -1 where none could be begun, errno
// saying why (EAGAIN: the server's queue of connections is full).
int ConnectTo(const RelayedServer& server) {
  sockaddr_un local{};
  const sockaddr* pAddress = reinterpret_cast<const sockaddr*>(&server.address);
  socklen_t nLength = server.nAddressLength;
  if (!server.socket.empty()) {
    local.sun_family = AF_UNIX;
    std::strncpy(local.sun_path, server.socket.c_str(), sizeof local.sun_path - 1);
    pAddress = reinterpret_cast<const sockaddr*>(&local);
    nLength = sizeof local;
  } else if (nLength == 0) {
    errno = ECONNREFUSED;
    return -1;
  }
  const int fd = ConnectWithoutWaiting(pAddress, nLength);
  if (fd >= 0 && pAddress->sa_family != AF_UNIX) {
    // Each piece passed on at once, as libcups sends on its own connections.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  return fd;
}

class Relay {
 public:
  Relay() {
    if (m_folder.Listening() < 0) {
      m_refusal = m_folder.Failure();
      return;
    }
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wake < 0) {
      m_refusal = NotStarted(errno);
      return;
    }
    m_listen = m_folder.Listening();
    try {
      m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error& e) {
      m_refusal = NotStarted(e.code().value());
    }
  }

  ~Relay() {
    if (m_thread.joinable()) {
      {
        const std::lock_guard lock(m_mutex);
        m_bStop = true;
      }
      Wake();
      m_thread.join();
    }
    if (m_wake >= 0) ::close(m_wake);
  }

  // The relay's socket, where it runs.
  const std::string& Path() const { return m_folder.Socket(); }
  // Why it does not run; empty where it does.
  const CMessageText& Refusal() const { return m_refusal; }
  // Why it cut every exchange and refuses every connection, where its wait on them failed; empty
  // where it did not, or the program's question found the server answering since.
  CMessageText Failure() {
    const std::lock_guard lock(m_mutex);
    if (m_nFailure == 0) return {};
    return CMessageText("The program's relay to the print server failed: ") +
           CMessageText::ReasonOf(m_nFailure);
  }

  void Use(const RelayedServer& server, const PrintServerJudge::Limits& limits) {
    {
      const std::lock_guard lock(m_mutex);
      m_server = server;
      m_judge.SetLimits(limits);
    }
    Wake();
  }

  PrintServerState Stall() {
    const std::lock_guard lock(m_mutex);
    return m_judge.State();
  }
  // By TCP: where the program's question reached the server.
  void Reached(const sockaddr* pAddress, socklen_t nLength) {
    const std::lock_guard lock(m_mutex);
    if (!m_server.socket.empty() || nLength > sizeof m_server.address) return;
    std::memcpy(&m_server.address, pAddress, nLength);
    m_server.nAddressLength = nLength;
  }

  void Found(PrintServerState state) {
    {
      const std::lock_guard lock(m_mutex);
      m_judge.Found(state);
      if (state == PrintServerState::Answers) m_nFailure = 0;
      m_bAnswered = state == PrintServerState::Answers;
      m_bGone = false;
    }
    Wake();
  }
  // Whether the server went away since the program's question last found it answering.
  bool Gone() {
    const std::lock_guard lock(m_mutex);
    return m_bGone;
  }

  std::uint64_t Documents() {
    const std::lock_guard lock(m_mutex);
    return m_nDocuments;
  }
  std::optional<PrintServerJob> UnconfirmedAfter(std::uint64_t nMark) {
    const std::lock_guard lock(m_mutex);
    if (m_nDocuments <= nMark || m_bLastConfirmed || m_bLastLost) return std::nullopt;
    return m_lastJob;
  }

  // The action under way began or ended: its bound is judged anew.
  void Rejudge() { Wake(); }

  void Watch(PrintServerSilenceWatch::Receiver* pReceiver, bool bOn) {
    const std::lock_guard lock(m_mutex);
    if (bOn)
      m_watches.push_back(pReceiver);
    else
      m_watches.erase(std::remove(m_watches.begin(), m_watches.end(), pReceiver), m_watches.end());
  }

 private:
  void Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
  }
  static CMessageText NotStarted(int error) {
    return CMessageText("The program's relay to the print server could not start: ") +
           CMessageText::ReasonOf(error);
  }

  void Run();
  // Waits on the relay's connections as `fds` asks, up to `nTimeoutMs`: false where the wait
  // failed, every connection then closed (its client reads its end at once) and the failure
  // kept, so that every later connection is refused, until the program's question finds the
  // server answering again.
  bool Wait(std::vector<pollfd>& fds, int nTimeoutMs, std::list<Connection>& connections);
  // Judges the server by the exchanges that wait on it (PrintServerJudge.h): asks it whether it
  // still answers, and sets `bRefusing` where it is found silent or too slow (every exchange cut,
  // every connection refused). The time after which it is to judge again.
  Clock::duration Judge(std::list<Connection>& connections, const RelayedServer& server,
                        bool& bRefusing);
  void Accept(std::list<Connection>& connections, const RelayedServer& server, bool bRefusing);
  void Pass(Connection& c, short clientEvents, short serverEvents);
  // Notes where a document to print began to go to the server on `c`, or went whole, or its
  // answer came.
  void NoteDocument(Connection& c);
  // The server's side of `c` ended (`error` 0), or failed with `error`: where it went away
  // (WentAway), that is noted (NoteGone); the client is told of the end.
  void ServerEnded(Connection& c, int error);
  // The server went away (a server killed): where the program's question last found it
  // answering, that is kept until the question finds it answering again, and the watches are
  // told (once).
  void NoteGone();

  PrintRelayFolder m_folder;
  CMessageText m_refusal;
  int m_listen = -1;  // the folder's socket
  int m_wake = -1;
  std::thread m_thread;
  std::mutex m_mutex;  // guards what follows
  RelayedServer m_server;
  PrintServerJudge m_judge{JudgeLimits(kPrintServerAnswerMs, kPrintActionMs)};
  bool m_bStop = false;
  int m_nFailure = 0;  // why the wait on the connections failed (errno)
  std::vector<PrintServerSilenceWatch::Receiver*> m_watches;
  std::uint64_t m_nDocuments = 0;  // documents to print begun to the server
  PrintServerJob m_lastJob;        // the last one's job
  bool m_bLastConfirmed = false;   // its answer came
  bool m_bLastLost = false;        // a server that went away cut it off before it went whole
  bool m_bAnswered = false;        // the program's question last found the server answering
  bool m_bGone = false;            // ... and the relay found it gone since
  // The relay's thread's own: the question out to the server, where one is.
  std::unique_ptr<PrintServerProbe> m_pProbe;
};

// The client is told that its connection ended (it reads its end once it has every byte the
// server sent); what it writes after is dropped, so that it never writes into a closed one.
void EndForClient(Connection& c) {
  if (c.server >= 0) ::close(c.server);
  c.server = -1;
  c.toServer.clear();
  c.bServerEnded = true;
}

// The exchange on `c` cut: the server's bytes not passed on are dropped too.
void CutOff(Connection& c) {
  c.toClient.clear();
  EndForClient(c);
}

// Once the client has every byte the server sent before it ended, its connection's end.
void TellEnd(Connection& c) {
  if (c.client < 0 || !c.bServerEnded || !c.toClient.empty() || c.bDropping) return;
  ::shutdown(c.client, SHUT_WR);
  c.bDropping = true;
}

// Writes what `pending` holds to `fd` (its first `nMost` bytes at most) as far as it takes it,
// and tells `pExchange` (where given) what went; false where `fd` ended.
bool SendHeld(int fd, std::string& pending, HttpExchange* pExchange = nullptr,
              std::size_t nMost = std::string::npos) {
  for (std::size_t nLeft = std::min(nMost, pending.size()); nLeft > 0;) {
    const ssize_t n = ::send(fd, pending.data(), nLeft, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (pExchange != nullptr)
      pExchange->FromClient(std::string_view(pending).substr(0, static_cast<std::size_t>(n)));
    pending.erase(0, static_cast<std::size_t>(n));
    nLeft -= static_cast<std::size_t>(n);
  }
  return true;
}

// Reads what `fd` has into `into` (or drops it where `into` is null): the bytes read, 0 where
// `fd` ended (errno then 0) or failed (errno saying why), -1 where it has none now.
ssize_t ReadInto(int fd, std::string* into) {
  char buffer[kChunk];
  const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
  if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -1 : 0;
  if (n == 0) errno = 0;
  if (into != nullptr) into->append(buffer, static_cast<std::size_t>(n));
  return n;
}

// Whether the server's side of `c`, ended (`error` 0) or failed with `error`, shows a server
// that went away (one killed): it refused the connection (by TCP, where that comes after the
// connection began), or it ended, or broke off, an exchange before its final answer, the request
// all sent or not. Not a server that ends a connection between exchanges, or after answering a
// request early (a refusal before its body came).
bool WentAway(const Connection& c, int error) {
  return error == ECONNREFUSED || c.exchange.RequestUnanswered();
}

void Relay::Accept(std::list<Connection>& connections, const RelayedServer& server,
                   bool bRefusing) {
  for (int fd; (fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
    Connection& c = connections.emplace_back();
    c.client = fd;
    if (bRefusing) {
      CutOff(c);
      continue;
    }
    if ((c.server = ConnectTo(server)) >= 0) continue;
    // A server whose queue of connections is full takes none now: as one that does not answer.
    if (errno == EAGAIN) {
      c.moved = Clock::now();
      continue;
    }
    NoteGone();  // no server there
    CutOff(c);
  }
}

void Relay::Pass(Connection& c, short clientEvents, short serverEvents) {
  const Time now = Clock::now();
  if (clientEvents & (POLLIN | POLLHUP | POLLERR)) {
    const bool bPassing = !c.bServerEnded;
    const ssize_t n = ReadInto(c.client, bPassing ? &c.toServer : nullptr);
    if (n == 0) {  // the client closed its connection
      ::close(c.client);
      c.client = -1;
      CutOff(c);
      return;
    }
    if (n > 0 && bPassing) c.moved = now;
  }
  if (c.server >= 0 && !c.toServer.empty()) {
    // The byte that ends a document to print goes only once the server has taken every byte
    // before it (a server cut off before may still print the document: PrintServerHandover).
    const std::size_t held = c.toServer.size();
    std::size_t nGoing = c.exchange.BeforeDocumentEnds(c.toServer);
    if (nGoing == 0 && AllTaken(c.server)) nGoing = held;
    const bool bOpen = SendHeld(c.server, c.toServer, &c.exchange, nGoing);
    const int error = errno;
    NoteDocument(c);
    if (!bOpen) return ServerEnded(c, error);
    if (c.toServer.size() < held) c.moved = now;
    c.bHolding = !c.toServer.empty() && c.exchange.BeforeDocumentEnds(c.toServer) == 0;
  }
  if (c.server >= 0 && (serverEvents & (POLLIN | POLLHUP | POLLERR))) {
    const std::size_t held = c.toClient.size();
    const ssize_t n = ReadInto(c.server, &c.toClient);
    const int error = errno;
    if (n >= 0) NotePrintServerHeard(now);
    if (n == 0) {
      ServerEnded(c, error);
    } else if (n > 0) {
      c.moved = now;
      c.exchange.FromServer(std::string_view(c.toClient).substr(held));
      NoteDocument(c);
    }
  }
  if (!c.toClient.empty()) {
    const std::size_t held = c.toClient.size();
    if (!SendHeld(c.client, c.toClient)) {
      ::close(c.client);
      c.client = -1;
      return CutOff(c);
    }
    if (c.toClient.size() < held) c.moved = now;
  }
  TellEnd(c);
}

void Relay::NoteDocument(Connection& c) {
  c.bWhole = c.exchange.DocumentUnanswered().has_value();
  const std::optional<HttpExchange::Job> job = c.exchange.DocumentBegun();
  if (job.has_value() == (c.nDocument != 0)) return;
  const std::lock_guard lock(m_mutex);
  if (job) {
    c.nDocument = ++m_nDocuments;
    m_lastJob = {job->nJob, job->queue};
    m_bLastConfirmed = m_bLastLost = false;
  } else {
    if (c.nDocument == m_nDocuments) m_bLastConfirmed = true;
    c.nDocument = 0;
  }
}

void Relay::ServerEnded(Connection& c, int error) {
  // What the server sent before its end is taken first (a sending that failed has not read it):
  // an answer that came before it, such as a refusal before the request was all sent, is passed
  // on, and shows no server gone.
  for (;;) {
    const std::size_t held = c.toClient.size();
    if (ReadInto(c.server, &c.toClient) <= 0) break;
    c.exchange.FromServer(std::string_view(c.toClient).substr(held));
  }
  NoteDocument(c);
  if (WentAway(c, error)) {
    NoteGone();
    // A document cut off before it went whole is lost: a server that went away reads nothing
    // that waited for it, and cannot print it. (One that went whole it may have taken.)
    const std::lock_guard lock(m_mutex);
    if (c.nDocument != 0 && c.nDocument == m_nDocuments && !c.bWhole) m_bLastLost = true;
  }
  c.exchange.ServerEnded();
  EndForClient(c);
}

void Relay::NoteGone() {
  const std::lock_guard lock(m_mutex);
  if (!m_bAnswered || m_bGone) return;
  m_bGone = true;
  for (PrintServerSilenceWatch::Receiver* pReceiver : m_watches)
    QMetaObject::invokeMethod(
        pReceiver, [pReceiver] { pReceiver->onStall(PrintServerState::Unreachable); },
        Qt::QueuedConnection);
}

Clock::duration Relay::Judge(std::list<Connection>& connections, const RelayedServer& server,
                             bool& bRefusing) {
  const Time now = Clock::now();
  // An exchange waits since bytes last moved on it; one for the answer to a whole document
  // apart (PrintServerJudge.h).
  std::vector<Time> waiting, documents;
  for (const Connection& c : connections)
    if (Waiting(c)) (c.bWhole ? documents : waiting).push_back(c.moved);
  PrintServerJudge::Verdict verdict;
  bool bAsking, bFailed;
  {
    const std::lock_guard lock(m_mutex);
    bFailed = m_nFailure != 0;
    const bool bAnswered = m_judge.State() == PrintServerState::Answers;
    m_judge.Heard(PrintServerLastHeard());
    m_judge.Action(PrintServerActionBegun());
    verdict = m_judge.Judge(now, waiting, documents);
    bAsking = m_judge.Asking();
    // Found silent or too slow here, on an exchange of any thread: the watches are told (once:
    // every connection is refused from now on). (A call queued for a receiver that ends before it
    // runs is dropped with it.)
    const PrintServerState found = verdict.server;
    if (bAnswered && found != PrintServerState::Answers)
      for (PrintServerSilenceWatch::Receiver* pReceiver : m_watches)
        QMetaObject::invokeMethod(
            pReceiver, [pReceiver, found] { pReceiver->onStall(found); }, Qt::QueuedConnection);
  }
  bRefusing = verdict.server != PrintServerState::Answers || bFailed;
  if (!bAsking) m_pProbe.reset();
  if (bRefusing) return Clock::duration::max();
  if (verdict.bAsk) m_pProbe = std::make_unique<PrintServerProbe>(ConnectTo(server));
  return verdict.next ? *verdict.next - now : Clock::duration::max();
}

void Relay::Run() {
  std::list<Connection> connections;
  for (;;) {
    RelayedServer server;
    {
      const std::lock_guard lock(m_mutex);
      if (m_bStop) break;
      server = m_server;
    }
    bool bRefusing;
    const Clock::duration wait = Judge(connections, server, bRefusing);
    for (auto it = connections.begin(); it != connections.end();) {
      if (bRefusing && !it->bServerEnded) CutOff(*it);
      TellEnd(*it);
      it = it->client < 0 ? connections.erase(it) : std::next(it);
    }
    std::vector<pollfd> fds{{m_wake, POLLIN, 0}, {m_listen, POLLIN, 0}};
    Clock::duration next = wait;
    for (const Connection& c : connections) {
      const short clientIn = c.toServer.size() < kMostHeld ? POLLIN : 0;
      fds.push_back(
          {c.client, static_cast<short>(clientIn | (c.toClient.empty() ? 0 : POLLOUT)), 0});
      const short serverIn = c.toClient.size() < kMostHeld ? POLLIN : 0;
      const bool bSending = !c.toServer.empty() && !c.bHolding;
      fds.push_back({c.server, static_cast<short>(serverIn | (bSending ? POLLOUT : 0)), 0});
      if (c.bHolding) next = std::min<Clock::duration>(next, kTakenLook);
    }
    const int probe = m_pProbe ? m_pProbe->Fd() : -1;
    fds.push_back({probe, static_cast<short>(m_pProbe ? m_pProbe->Events() : 0), 0});
    int nTimeoutMs = -1;
    if (next != Clock::duration::max())
      nTimeoutMs = static_cast<int>(
          std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(next).count()));
    if (!Wait(fds, nTimeoutMs, connections)) continue;
    if (fds[0].revents & POLLIN) {
      std::uint64_t count;
      [[maybe_unused]] const ssize_t n = ::read(m_wake, &count, sizeof count);
    }
    if (m_pProbe && m_pProbe->Heard(fds.back().revents)) NotePrintServerHeard(Clock::now());
    std::size_t i = 2;
    for (Connection& c : connections) {
      const short clientEvents = fds[i++].revents;
      const short serverEvents = fds[i++].revents;
      if (clientEvents != 0 || serverEvents != 0 || c.bHolding) Pass(c, clientEvents, serverEvents);
    }
    if (fds[1].revents & POLLIN) {
      // As the program last set it (it may have told the relay just before it connected).
      {
        const std::lock_guard lock(m_mutex);
        server = m_server;
        bRefusing = m_judge.State() != PrintServerState::Answers || m_nFailure != 0;
      }
      Accept(connections, server, bRefusing);
    }
  }
  for (Connection& c : connections) {
    if (c.client >= 0) ::close(c.client);
    if (c.server >= 0) ::close(c.server);
  }
}

bool Relay::Wait(std::vector<pollfd>& fds, int nTimeoutMs, std::list<Connection>& connections) {
  if (::poll(fds.data(), fds.size(), nTimeoutMs) >= 0) return true;
  if (errno == EINTR) {
    for (pollfd& fd : fds) fd.revents = 0;
    return true;
  }
  const int error = errno;
  {
    const std::lock_guard lock(m_mutex);
    m_nFailure = error;
  }
  const bool bAny = !connections.empty();
  for (Connection& c : connections) {
    if (c.client >= 0) ::close(c.client);
    if (c.server >= 0) ::close(c.server);
  }
  connections.clear();
  m_pProbe.reset();
  // Where even the wait on the relay's own two sockets fails, a moment before it tries again.
  if (!bAny) std::this_thread::sleep_for(kTakenLook);
  return false;
}

Relay& TheRelay() {
  static Relay relay;
  return relay;
}

// The server past the relay and its port, where this thread's calls go through it, or would
// (t_bRefused: they go to no server, as the relay does not run); and whether they go through it
// only until the program's own question says where the server is (its name is no name or
// address of this machine's that PlaceOfPrintServer knows).
thread_local std::string t_relayed;
thread_local int t_relayedPort = 0;
thread_local bool t_untilReached = false;
thread_local bool t_bRefused = false;

// Whether this thread's calls go through the relay.
bool Relayed() { return !t_relayed.empty() && !t_bRefused; }

}  // namespace

PrintServerRelayed::PrintServerRelayed() {
  if (!t_relayed.empty()) return;
  RemoveEndedPrintFolders();
  cupsSetServer(nullptr);  // the server libcups names by default
  const std::string server = cupsServer();
  const PrintServerPlace place = PlaceOfPrintServer(server);
  t_relayed = server;
  t_relayedPort = ippPort();
  t_untilReached = place == PrintServerPlace::OtherMachine;
  m_bRelayed = true;
  if (!TheRelay().Refusal().Empty()) {
    // No relay, so no bound on what the toolkit asks: it asks no server. The program's own
    // questions, which keep the time limit themselves, still go to the server (PrintServerHost),
    // and where one finds it on another machine, which is not relayed, the calls go to it.
    t_bRefused = true;
    cupsSetServer(kNoPrintServer);
    return;
  }
  RelayedServer relayed;
  if (place == PrintServerPlace::LocalSocket) relayed.socket = server;
  TheRelay().Use(relayed, JudgeLimits(PrintServerAnswerMs(), PrintServerActionMs()));
  cupsSetServer(TheRelay().Path().c_str());
  // libcups names a server at a local socket "localhost" with no port to it (Host: localhost:0),
  // so the server names its printers at localhost with none, which means the IPP port; and
  // libcups takes a printer's description (its PPD) through the socket only where the printer
  // is named at localhost and ippPort(), else it connects to the host and port named, past the
  // relay. So while relayed, ippPort() is the IPP port, whatever port the server listens at.
  ippSetPort(IPP_PORT);
}

PrintServerRelayed::~PrintServerRelayed() {
  if (!m_bRelayed) return;
  t_relayed.clear();
  t_bRefused = false;
  cupsSetServer(nullptr);
}

CMessageText PrintRelayRefusal() {
  if (t_bRefused) return TheRelay().Refusal();
  return Relayed() ? TheRelay().Failure() : CMessageText();
}

std::string PrintServerHost() { return t_relayed.empty() ? cupsServer() : t_relayed; }

int PrintServerPort() { return t_relayed.empty() ? ippPort() : t_relayedPort; }

PrintServerState PrintServerStall() {
  return Relayed() ? TheRelay().Stall() : PrintServerState::Answers;
}

PrintServerState PrintServerGone() {
  return Relayed() && TheRelay().Gone() ? PrintServerState::Unreachable : PrintServerState::Answers;
}

void NotePrintServerFound(PrintServerState state) {
  if (Relayed()) TheRelay().Found(state);
}

void BeginPrintServerAction() {
  g_actionBegun = Clock::now().time_since_epoch().count();
  if (Relayed()) TheRelay().Rejudge();
}

void EndPrintServerAction() {
  g_actionBegun = kNoAction;
  if (Relayed()) TheRelay().Rejudge();
}

std::optional<std::chrono::steady_clock::time_point> PrintServerActionBegun() {
  const Clock::rep begun = g_actionBegun.load();
  if (begun == kNoAction) return std::nullopt;
  return Time(Clock::duration(begun));
}

void NotePrintServerHeard(std::chrono::steady_clock::time_point t) {
  const Clock::rep count = t.time_since_epoch().count();
  Clock::rep before = g_heard.load();
  while (before < count && !g_heard.compare_exchange_weak(before, count)) {
  }
}

std::chrono::steady_clock::time_point PrintServerLastHeard() {
  return Time(Clock::duration(g_heard.load()));
}

void NotePrintServerReached(const sockaddr* pAddress, socklen_t nLength) {
  if (t_relayed.empty()) return;
  if (t_untilReached && !IsThisMachinesAddress(pAddress)) {
    // Another machine: this thread's calls go to it as libcups names it, past the relay.
    cupsSetServer((t_relayed + ":" + std::to_string(t_relayedPort)).c_str());
    ippSetPort(t_relayedPort);
    t_relayed.clear();
    t_bRefused = false;
    return;
  }
  t_untilReached = false;
  if (!t_bRefused) TheRelay().Reached(pAddress, nLength);
}

PrintServerHandover::PrintServerHandover() : m_nMark(Relayed() ? TheRelay().Documents() : 0) {}

std::optional<PrintServerJob> PrintServerHandover::Unconfirmed() const {
  if (!Relayed()) return std::nullopt;
  return TheRelay().UnconfirmedAfter(m_nMark);
}

PrintServerSilenceWatch::PrintServerSilenceWatch(std::function<void(PrintServerState)> onStall) {
  if (!Relayed()) return;
  m_pReceiver = std::make_unique<Receiver>(std::move(onStall));
  TheRelay().Watch(m_pReceiver.get(), true);
}

PrintServerSilenceWatch::~PrintServerSilenceWatch() {
  if (m_pReceiver) TheRelay().Watch(m_pReceiver.get(), false);
}
