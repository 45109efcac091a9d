#include "platform/PrintServerRelay.h"

#include <cups/cups.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <list>
#include <string_view>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/HttpExchange.h"
#include "platform/PrintServerLimit.h"

// Lives in the watching thread, where the relay's word arrives through its event loop.
struct PrintServerSilenceWatch::Receiver : QObject {
  explicit Receiver(std::function<void()> onSilent) : onSilent(std::move(onSilent)) {}
  std::function<void()> onSilent;
};

namespace {

using Clock = std::chrono::steady_clock;

// What is passed on at a time, and how much of one side's bytes is held at most while the
// other does not take them.
constexpr std::size_t kChunk = 65536;
constexpr std::size_t kMostHeld = 4 * kChunk;

// One client's connection and the server's connection it is passed on to.
struct Connection {
  int client = -1;
  int server = -1;            // -1: not taken by the server, or closed
  std::string toServer;       // the client's bytes the server has not taken yet
  std::string toClient;       // the server's bytes the client has not taken yet
  HttpExchange exchange;      // what went each way, as far as it went
  Clock::time_point moved;    // when bytes last moved on it
  bool bServerEnded = false;  // the server closed: the client is told once it has all
  bool bDropping = false;     // the client told of the end: its bytes are dropped until it closes
};

// Whether the server owes the client on `c` something: to take the connection, or bytes the
// client sent, or an answer (see HttpExchange), while the client has taken all it sent.
bool Waiting(const Connection& c) {
  return !c.bServerEnded && c.toClient.empty() &&
         (c.server < 0 || !c.toServer.empty() || c.exchange.AnswerAwaited());
}

class Relay {
 public:
  Relay() {
    // A folder of the program's own for the socket, in the user's runtime folder where the
    // socket's path fits (at most 107 bytes), else in /tmp.
    std::string base = "/tmp";
    const char* runtime = ::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && std::strlen(runtime) < 70) base = runtime;
    std::string folder = base + "/quelix-print-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) return;
    m_folder = folder;
    const std::string path = folder + "/cups.sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_listen < 0 || m_wake < 0 ||
        ::bind(m_listen, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listen, SOMAXCONN) != 0)
      return;
    m_path = path;
    m_thread = std::thread([this] { Run(); });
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
    if (m_listen >= 0) ::close(m_listen);
    if (m_wake >= 0) ::close(m_wake);
    if (!m_path.empty()) ::unlink(m_path.c_str());
    if (!m_folder.empty()) ::rmdir(m_folder.c_str());
  }

  // The relay's socket; empty where it could not be made.
  const std::string& Path() const { return m_path; }

  void Use(const std::string& server, int nLimitMs) {
    {
      const std::lock_guard lock(m_mutex);
      m_server = server;
      m_nLimitMs = nLimitMs;
    }
    Wake();
  }

  bool Silent() {
    const std::lock_guard lock(m_mutex);
    return m_bSilent;
  }
  void SetSilent(bool bSilent) {
    {
      const std::lock_guard lock(m_mutex);
      m_bSilent = bSilent;
    }
    Wake();
  }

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

  void Run();
  void Accept(std::list<Connection>& connections, const std::string& server, bool bSilent);
  void Pass(Connection& c, short clientEvents, short serverEvents);
  void FoundSilent();

  std::string m_folder, m_path;
  int m_listen = -1;
  int m_wake = -1;
  std::thread m_thread;
  std::mutex m_mutex;  // guards what follows
  std::string m_server;
  int m_nLimitMs = kPrintServerAnswerMs;
  bool m_bSilent = false;
  bool m_bStop = false;
  std::vector<PrintServerSilenceWatch::Receiver*> m_watches;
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

// Writes what `pending` holds to `fd` as far as it takes it, and tells `pExchange` (where
// given) what went; false where `fd` ended.
bool SendHeld(int fd, std::string& pending, HttpExchange* pExchange = nullptr) {
  while (!pending.empty()) {
    const ssize_t n = ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (pExchange != nullptr)
      pExchange->FromClient(std::string_view(pending).substr(0, static_cast<std::size_t>(n)));
    pending.erase(0, static_cast<std::size_t>(n));
  }
  return true;
}

// Reads what `fd` has into `into` (or drops it where `into` is null): the bytes read, 0 where
// `fd` ended, -1 where it has none now.
ssize_t ReadInto(int fd, std::string* into) {
  char buffer[kChunk];
  const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
  if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -1 : 0;
  if (into != nullptr) into->append(buffer, static_cast<std::size_t>(n));
  return n;
}

void Relay::Accept(std::list<Connection>& connections, const std::string& server, bool bSilent) {
  for (int fd; (fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
    Connection& c = connections.emplace_back();
    c.client = fd;
    if (bSilent) {
      CutOff(c);
      continue;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, server.c_str(), sizeof address.sun_path - 1);
    c.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (c.server >= 0 &&
        ::connect(c.server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
      continue;
    // A server whose queue of connections is full takes none now: as one that does not answer.
    if (c.server >= 0 && errno == EAGAIN) {
      ::close(c.server);
      c.server = -1;
      c.moved = Clock::now();
      continue;
    }
    CutOff(c);  // no server there
  }
}

void Relay::Pass(Connection& c, short clientEvents, short serverEvents) {
  const Clock::time_point now = Clock::now();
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
    const std::size_t held = c.toServer.size();
    if (!SendHeld(c.server, c.toServer, &c.exchange)) return EndForClient(c);
    if (c.toServer.size() < held) c.moved = now;
  }
  if (c.server >= 0 && (serverEvents & (POLLIN | POLLHUP | POLLERR))) {
    const std::size_t held = c.toClient.size();
    const ssize_t n = ReadInto(c.server, &c.toClient);
    if (n == 0) {
      c.exchange.ServerEnded();
      EndForClient(c);
    } else if (n > 0) {
      c.moved = now;
      c.exchange.FromServer(std::string_view(c.toClient).substr(held));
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

void Relay::FoundSilent() {
  const std::lock_guard lock(m_mutex);
  if (m_bSilent) return;
  m_bSilent = true;
  // (A call queued for a receiver that ends before it runs is dropped with it.)
  for (PrintServerSilenceWatch::Receiver* pReceiver : m_watches)
    QMetaObject::invokeMethod(
        pReceiver, [pReceiver] { pReceiver->onSilent(); }, Qt::QueuedConnection);
}

void Relay::Run() {
  std::list<Connection> connections;
  for (;;) {
    std::string server;
    int nLimitMs;
    bool bSilent;
    {
      const std::lock_guard lock(m_mutex);
      if (m_bStop) break;
      server = m_server;
      nLimitMs = m_nLimitMs;
      bSilent = m_bSilent;
    }
    // An exchange the server leaves unanswered for the time limit (while the client has taken
    // all it sent) is cut, and with the server known silent every connection after it.
    const auto limit = std::chrono::milliseconds(nLimitMs);
    for (Connection& c : connections)
      if (Waiting(c) && Clock::now() - c.moved >= limit) {
        CutOff(c);
        FoundSilent();
        bSilent = true;
      }
    for (auto it = connections.begin(); it != connections.end();) {
      if (bSilent && !it->bServerEnded) CutOff(*it);
      TellEnd(*it);
      it = it->client < 0 ? connections.erase(it) : std::next(it);
    }
    std::vector<pollfd> fds{{m_wake, POLLIN, 0}, {m_listen, POLLIN, 0}};
    auto timeout = std::chrono::milliseconds(-1);
    for (const Connection& c : connections) {
      const short clientIn = c.toServer.size() < kMostHeld ? POLLIN : 0;
      fds.push_back(
          {c.client, static_cast<short>(clientIn | (c.toClient.empty() ? 0 : POLLOUT)), 0});
      const short serverIn = c.toClient.size() < kMostHeld ? POLLIN : 0;
      fds.push_back(
          {c.server, static_cast<short>(serverIn | (c.toServer.empty() ? 0 : POLLOUT)), 0});
      if (Waiting(c)) {
        const auto left =
            std::max(std::chrono::milliseconds(0),
                     std::chrono::ceil<std::chrono::milliseconds>(c.moved + limit - Clock::now()));
        timeout = timeout.count() < 0 ? left : std::min(timeout, left);
      }
    }
    if (::poll(fds.data(), fds.size(), static_cast<int>(timeout.count())) < 0 && errno != EINTR)
      break;
    if (fds[0].revents & POLLIN) {
      std::uint64_t count;
      [[maybe_unused]] const ssize_t n = ::read(m_wake, &count, sizeof count);
    }
    std::size_t i = 2;
    for (Connection& c : connections) {
      const short clientEvents = fds[i++].revents;
      const short serverEvents = fds[i++].revents;
      if (clientEvents != 0 || serverEvents != 0) Pass(c, clientEvents, serverEvents);
    }
    if (fds[1].revents & POLLIN) {
      // As the program last set it (it may have told the relay just before it connected).
      {
        const std::lock_guard lock(m_mutex);
        server = m_server;
        bSilent = m_bSilent;
      }
      Accept(connections, server, bSilent);
    }
  }
  for (Connection& c : connections) {
    if (c.client >= 0) ::close(c.client);
    if (c.server >= 0) ::close(c.server);
  }
}

Relay& TheRelay() {
  static Relay relay;
  return relay;
}

// The server past the relay, where this thread's calls go through it.
thread_local std::string t_relayed;

}  // namespace

PrintServerRelayed::PrintServerRelayed() {
  if (!t_relayed.empty()) return;
  cupsSetServer(nullptr);  // the server libcups names by default
  const std::string server = cupsServer();
  if (!server.starts_with('/') || TheRelay().Path().empty()) return;
  TheRelay().Use(server, PrintServerAnswerMs());
  t_relayed = server;
  cupsSetServer(TheRelay().Path().c_str());
  m_bRelayed = true;
}

PrintServerRelayed::~PrintServerRelayed() {
  if (!m_bRelayed) return;
  t_relayed.clear();
  cupsSetServer(nullptr);
}

std::string PrintServerHost() { return t_relayed.empty() ? cupsServer() : t_relayed; }

bool PrintServerFellSilent() { return !t_relayed.empty() && TheRelay().Silent(); }

void NotePrintServerSilent(bool bSilent) {
  if (!t_relayed.empty()) TheRelay().SetSilent(bSilent);
}

PrintServerSilenceWatch::PrintServerSilenceWatch(std::function<void()> onSilent) {
  if (t_relayed.empty()) return;
  m_pReceiver = std::make_unique<Receiver>(std::move(onSilent));
  TheRelay().Watch(m_pReceiver.get(), true);
}

PrintServerSilenceWatch::~PrintServerSilenceWatch() {
  if (m_pReceiver) TheRelay().Watch(m_pReceiver.get(), false);
}
