#include "support/PrintServer.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <arpa/inet.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "print/HttpExchange.h"
#include "support/WaitForEvents.h"

namespace {

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

// A connection to the socket `path`; -1 where nothing takes it.
int ConnectTo(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(path);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Whether a server answers at the socket `path`.
bool Answers(const std::string& path) {
  const int fd = ConnectTo(path);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

// A socket listening by TCP at 127.0.0.1 on a port the system chose, which `pPort` takes, its
// queue of connections not yet taken `nQueue` long; -1 where none could be made.
int ListenByTcp(int* pPort, int nQueue = SOMAXCONN) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t nLength = sizeof address;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(fd, nQueue) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &nLength) == 0) {
    *pPort = ntohs(address.sin_port);
    return fd;
  }
  if (fd >= 0) ::close(fd);
  return -1;
}

// Whether a server takes connections by TCP at 127.0.0.1:`port`.
bool AnswersAt(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool bTaken =
      fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return bTaken;
}

// The process of the client at the connection `fd`: its credentials at a local socket; by TCP
// (on this machine) the process that holds the client's socket, which /proc/net/tcp lists at
// the client's port by its inode; 0 where none is found.
pid_t ClientOf(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid > 0) return peer.pid;
  sockaddr_in client{};
  socklen_t nLength = sizeof client;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&client), &nLength) != 0 ||
      client.sin_family != AF_INET)
    return 0;
  std::ifstream table("/proc/net/tcp");
  std::string line, inode;
  std::getline(table, line);  // the heading
  while (inode.empty() && std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, skip, node;
    fields >> slot >> local >> remote;
    for (int i = 0; i < 6; ++i) fields >> skip;  // state, queues, timer, retransmits, uid, timeout
    fields >> node;
    unsigned nAddress = 0, nPort = 0;  // the address as the system holds it, the port in hex
    if (std::sscanf(local.c_str(), "%X:%X", &nAddress, &nPort) == 2 &&
        nAddress == client.sin_addr.s_addr && nPort == ntohs(client.sin_port))
      inode = node;
  }
  const std::string socket = "socket:[" + inode + "]";
  std::error_code error;
  for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = process.path().filename();
    if (inode.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    for (const auto& open : std::filesystem::directory_iterator(process.path() / "fd", error))
      if (std::filesystem::read_symlink(open.path(), error) == socket) return std::stoi(name);
  }
  return 0;
}

bool WriteFile(const std::string& path, const std::string& text,
               QFile::Permissions permissions = {}) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), qint64(text.size())) != qint64(text.size()))
    return false;
  file.close();
  return permissions == QFile::Permissions() || file.setPermissions(permissions);
}

// The installed program `name` (cupsd and the queue commands lie in sbin, often off a user's
// PATH); empty where it is not installed.
QString Installed(const char* name) {
  QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
  if (path.isEmpty())
    path = QStandardPaths::findExecutable(QString::fromLatin1(name),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
  return path;
}

// The folder of the server's own helper programs (cups-exec runs every backend).
std::string ServerPrograms() {
  for (const char* folder : {"/usr/lib/cups", "/usr/libexec/cups", "/usr/local/lib/cups"})
    if (QFile::exists(QString::fromLatin1(folder) + QStringLiteral("/daemon/cups-exec")))
      return folder;
  return {};
}

// A PostScript printer's description offering A4 and Letter, `paper` its default, their names in
// German too ("DIN A4"), as printers' descriptions have them, which the print system gives a
// German session; it takes PDF as it comes (no filter), so that the job kept is the PDF the
// program sent. Its printable area leaves 18 pt at the sides and 36 pt at the top and bottom, or
// with `bWideMargins` 72 and 108.
std::string PrinterDescription(TestPrintServer::Paper paper, bool bWideMargins = false) {
  const std::string def = paper == TestPrintServer::Paper::A4 ? "A4" : "Letter";
  std::string ppd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TEST.PPD"
*Manufacturer: "Test"
*Product: "(Test PostScript)"
*ModelName: "Test PostScript"
*ShortNickName: "Test PostScript"
*NickName: "Test PostScript"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: @
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: @
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: @
*ImageableArea Letter/US Letter: "$"
*ImageableArea A4/A4: "%"
*DefaultPaperDimension: @
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*de.Translation PageSize/Papierformat: ""
*de.PageSize A4/DIN A4: ""
*de.PageSize Letter/US-Letter: ""
)ppd";
  for (std::size_t at = ppd.find('@'); at != std::string::npos; at = ppd.find('@', at))
    ppd.replace(at, 1, def);
  ppd.replace(ppd.find('$'), 1, bWideMargins ? "72 108 540 684" : "18 36 594 756");
  ppd.replace(ppd.find('%'), 1, bWideMargins ? "72 108 523 734" : "18 36 577 806");
  return ppd;
}

constexpr const char* kKeepBackend = R"sh(#!/bin/sh
# Lists itself without arguments; else keeps the job (the file named, or what comes in) as
# job-<number>-<queue> in the server's jobs folder beside its programs, put there whole. (The
# folder is not in the device URI: a URI takes no letters beyond ASCII, which a temporary
# folder's path may hold.)
if [ $# -eq 0 ]; then echo 'direct keep "Unknown" "Keeps each job as a file"'; exit 0; fi
folder=$CUPS_SERVERBIN/../jobs
if [ -n "$6" ]; then cat -- "$6"; else cat; fi >"$folder/.job-$1" || exit 1
mv -- "$folder/.job-$1" "$folder/job-$1-$PRINTER"
)sh";

}  // namespace

// Serves the tests' print socket, or 127.0.0.1 on a free port, and passes each connection on to
// the server's own socket, reading both sides of each (HttpExchange), so that it can pass answers
// on late or hold a program's connections as it is told to.
class PrintServerFront {
 public:
  // At `socket`; by TCP where it is empty (Port()).
  PrintServerFront(const std::string& socket, std::string server) : m_server(std::move(server)) {
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    m_go = ::eventfd(0, EFD_CLOEXEC);
    if (socket.empty()) {
      m_fd = ListenByTcp(&m_nPort);
    } else {
      m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const sockaddr_un address = AddressOf(socket);
      if (m_fd >= 0 &&
          (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
           ::listen(m_fd, SOMAXCONN) != 0)) {
        ::close(m_fd);
        m_fd = -1;
      }
    }
    if (m_fd < 0 || m_stop < 0) return;
    m_socket = socket;
    m_bServes = true;
    m_serving = std::thread([this] { Serve(); });
  }
  ~PrintServerFront() {
    {
      const std::lock_guard lock(m_mutex);
      m_bEnding = true;
    }
    m_ending.notify_all();
    if (m_serving.joinable()) {
      const std::uint64_t one = 1;
      EXPECT_EQ(::write(m_stop, &one, sizeof one), ssize_t(sizeof one));
      m_serving.join();
    }
    // Every connection ends; the threads that pass them on with them.
    for (const int fd : m_open) ::shutdown(fd, SHUT_RDWR);
    for (std::thread& t : m_passing) t.join();
    for (const int fd : m_open) ::close(fd);
    if (m_fd >= 0) ::close(m_fd);
    if (m_stop >= 0) ::close(m_stop);
    if (m_go >= 0) ::close(m_go);
    if (!m_socket.empty()) ::unlink(m_socket.c_str());
    EXPECT_FALSE(m_bLeftWaiting) << "a program waited on a connection the print server's front "
                                    "held until the front let it go";
  }
  bool Serves() const { return m_bServes; }
  int Port() const { return m_nPort; }
  int Connections() const { return m_nTaken; }
  void HoldAfterFirst() {
    const std::lock_guard lock(m_mutex);
    m_bHolding = true;
    m_connected.clear();
  }
  void HoldAfterDocument() {
    const std::lock_guard lock(m_mutex);
    m_bHoldingAfterDocument = true;
  }
  void CloseAfterFirst() {
    const std::lock_guard lock(m_mutex);
    m_bClosing = true;
    m_connected.clear();
  }
  void GoneAt(int operation, int nth) {
    const std::lock_guard lock(m_mutex);
    m_goneAt = operation;
    m_nGoneAfter = nth;
  }
  // `stop` stops the server (TestPrintServer::Pause).
  void StopAfterJobCreated(std::function<void()> stop) {
    const std::lock_guard lock(m_mutex);
    m_stopAfterCreation = std::move(stop);
  }
  // The server stopped by StopAfterJobCreated goes on: so does what the front passes it.
  void ServerGoesOn() {
    {
      const std::lock_guard lock(m_mutex);
      m_bServerStopped = false;
    }
    m_ending.notify_all();
  }
  void DelayAnswers(std::chrono::milliseconds late, const std::set<int>& operations) {
    const std::lock_guard lock(m_mutex);
    m_late = late;
    m_delayed = operations;
    m_delayedFor.clear();
  }
  void DelayAnswersBut(std::chrono::milliseconds late, const std::set<int>& spared) {
    const std::lock_guard lock(m_mutex);
    m_lateAll = late;
    m_spared = spared;
  }

 private:
  // A connection taken and the one to the server it is passed on to.
  struct Link {
    Link(int client, int server, pid_t pid) : client(client), server(server), pid(pid) {}
    const int client, server;
    const pid_t pid;                // the program (process) that connected
    HttpExchange exchange;          // what went each way (under the front's mutex) ...
    int nAnswered = kNoneAnswered;  // ... the operation of a request sent, until its answer comes
    bool bCreating = false;         // ... the answer to a job's creation passing on, the server
                                    // to be stopped at its end (StopAfterJobCreated)
  };
  static constexpr int kNoneAnswered = -2;
  static constexpr int kCreateJob = 0x0005;

  void Serve() {
    constexpr int kLetGoMs = TestPrintServer::kStoppedMs;
    for (;;) {
      // A held connection's client that gives up closes its end (what it sent stays unread).
      std::vector<pollfd> fds = {{m_stop, POLLIN, 0}, {m_fd, POLLIN, 0}};
      for (const int fd : m_held.Fds()) fds.push_back({fd, POLLRDHUP, 0});
      fds.push_back({m_go, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), m_held.MsLeft(kLetGoMs)) < 0 && errno != EINTR) return;
      if (fds[0].revents != 0) return;
      if (fds.back().revents != 0) {
        Go();
        continue;
      }
      for (std::size_t i = m_held.Fds().size(); i-- > 0;)
        if (fds[i + 2].revents != 0) m_held.Drop(i);  // (closed at the front's end)
      if (m_held.MsLeft(kLetGoMs) == 0) LetGo();
      if (fds[1].revents == 0) continue;
      const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      ++m_nTaken;
      const pid_t pid = ClientOf(client);
      {
        const std::lock_guard lock(m_mutex);
        if (m_bClosing && !m_connected.insert(pid).second) {
          ::close(client);
          continue;
        }
      }
      m_open.push_back(client);
      {
        const std::lock_guard lock(m_mutex);
        if (m_heldPrograms.contains(pid) || (m_bHolding && !m_connected.insert(pid).second)) {
          m_held.Take(client);
          continue;
        }
      }
      PassOn(client, pid);
    }
  }
  // Gone as a killed server is: nothing takes a connection from now on (its socket is left, as
  // a killed server leaves it: a connection there is refused), and every connection taken ends.
  // The server itself reads no end of what it got (ToServer): it never takes the request cut
  // off as ended, as a killed server never does.
  void Go() {
    ::close(m_fd);
    m_fd = -1;
    for (const auto& pLink : m_links) ::shutdown(pLink->client, SHUT_RDWR);
    for (const int fd : m_held.Fds()) ::shutdown(fd, SHUT_RDWR);
    m_held.Clear();
  }
  // Passes what `client` (of the program `pid`) and the server send each other on until either
  // ends.
  void PassOn(int client, pid_t pid) {
    const int server = ConnectTo(m_server);
    if (server < 0) return;  // (the server ended: the connection waits for the front's)
    m_open.push_back(server);
    Link& link = *m_links.emplace_back(std::make_unique<Link>(client, server, pid));
    m_passing.emplace_back([this, &link] { ToServer(link); });
    m_passing.emplace_back([this, &link] { ToClient(link); });
  }
  // Where a client has waited kStoppedMs on a connection held (its end not closed), it waits
  // without a time limit. The front holds nothing from then on and passes the held connections
  // on, so that such a program ends the test late instead of never; the test fails.
  void LetGo() {
    {
      const std::lock_guard lock(m_mutex);
      m_bHolding = m_bHoldingAfterDocument = false;
      m_heldPrograms.clear();
    }
    for (const int client : m_held.Fds()) {
      pollfd held{client, POLLRDHUP, 0};
      if (::poll(&held, 1, 0) == 1 && (held.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
        continue;
      m_bLeftWaiting = true;
      PassOn(client, ClientOf(client));
    }
    m_held.Clear();
  }
  // Feeds what the client sent to its link's exchange: whether it holds the request at which
  // the front goes (GoneAt), fed byte by byte then, so that each request's operation is seen as
  // it comes, however the requests fall into reads. (Under the mutex.)
  bool ReadFromClient(Link& link, std::string_view bytes) {
    if (!m_goneAt) {
      link.exchange.FromClient(bytes);
      return false;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const int nBefore = link.exchange.RequestOperation();  // -1 from a request's first line on
      link.exchange.FromClient(bytes.substr(i, 1));
      const int nOperation = link.exchange.RequestOperation();
      if (nBefore == -1 && nOperation == *m_goneAt && m_nGoneAfter-- == 0) return true;
    }
    return false;
  }
  // Passes what the client sends on to the server until it ends; from the end of a document to
  // print on, where the front holds after it, the program's connections are held. While the
  // server is stopped (StopAfterJobCreated), it reads nothing, as the server takes nothing then:
  // what the client sends waits in its connection until the server goes on.
  void ToServer(Link& link) {
    char buffer[65536];
    for (;;) {
      pollfd client{link.client, POLLIN, 0};
      if (::poll(&client, 1, -1) < 0 && errno != EINTR) break;
      {
        std::unique_lock lock(m_mutex);
        m_ending.wait(lock, [&] { return m_bEnding || !m_bServerStopped; });
        if (m_bEnding) break;
      }
      const ssize_t n = ::read(link.client, buffer, sizeof buffer);
      if (n <= 0) break;
      {
        const std::lock_guard lock(m_mutex);
        if (ReadFromClient(link, std::string_view(buffer, std::size_t(n)))) {
          m_goneAt.reset();
          m_bGone = true;
          const std::uint64_t one = 1;
          EXPECT_EQ(::write(m_go, &one, sizeof one), ssize_t(sizeof one));
          break;
        }
        if (link.exchange.RequestSent()) link.nAnswered = link.exchange.RequestOperation();
        if (m_bHoldingAfterDocument && link.exchange.DocumentUnanswered())
          m_heldPrograms.insert(link.pid);
      }
      if (!SendAll(link.server, buffer, n)) break;
    }
    if (!m_bGone) ::shutdown(link.server, SHUT_WR);
  }
  // Passes what the server sends on to the client until it ends: the answer to a request of an
  // operation delayed, that much later (the server takes the request itself at once: one that
  // waits for the rest of a request's body a second gives it up), and nothing while the
  // client's program is held. At the front's end, a delay ends at once.
  void ToClient(Link& link) {
    char buffer[65536];
    for (ssize_t n; (n = ::read(link.server, buffer, sizeof buffer)) > 0;) {
      {
        std::unique_lock lock(m_mutex);
        link.exchange.FromServer(std::string_view(buffer, std::size_t(n)));
        if (m_heldPrograms.contains(link.pid)) continue;
        const int nOperation = std::exchange(link.nAnswered, kNoneAnswered);
        // The server stops once it has sent the whole answer to a job's creation, from before
        // the client has it.
        if (m_stopAfterCreation && nOperation == kCreateJob) link.bCreating = true;
        if (link.bCreating && m_stopAfterCreation && !link.exchange.AnswerAwaited()) {
          link.bCreating = false;
          m_bServerStopped = true;
          std::exchange(m_stopAfterCreation, {})();
        }
        std::chrono::milliseconds late{0};
        if (nOperation != kNoneAnswered && m_delayed.contains(nOperation) &&
            m_delayedFor[link.pid].insert(nOperation).second)
          late = m_late;
        else if (nOperation != kNoneAnswered && !m_spared.contains(nOperation))
          late = m_lateAll;
        // The server's pace, as the test sets it.
        m_ending.wait_for(lock, late, [this] { return m_bEnding; });
      }
      if (!SendAll(link.client, buffer, n)) break;
    }
    ::shutdown(link.client, SHUT_WR);
  }
  static bool SendAll(int to, const char* buffer, ssize_t n) {
    for (ssize_t at = 0, m; at < n; at += m)
      if ((m = ::send(to, buffer + at, std::size_t(n - at), MSG_NOSIGNAL)) <= 0) return false;
    return true;
  }

  std::string m_socket, m_server;
  int m_fd = -1, m_stop = -1, m_go = -1, m_nPort = 0;
  bool m_bServes = false;
  std::atomic<int> m_nTaken = 0;  // the connections taken
  std::thread m_serving;
  std::vector<int> m_open;  // the connections taken and made (the serving thread's until it ends)
  std::vector<std::unique_ptr<Link>> m_links;  // (the serving thread's until it ends)
  std::vector<std::thread> m_passing;
  WaitingClients m_held;        // the connections held (the serving thread's)
  bool m_bLeftWaiting = false;  // a client waited on one when the front let them go
  std::mutex m_mutex;           // guards what follows and the links' exchanges
  bool m_bHolding = false;
  std::set<pid_t> m_connected;  // the processes that connected since HoldAfterFirst
  bool m_bHoldingAfterDocument = false;
  bool m_bClosing = false;  // the programs' connections after their first closed at once
  std::function<void()> m_stopAfterCreation;  // stops the server (StopAfterJobCreated)
  bool m_bServerStopped = false;              // ... which it did, and has not gone on since
  std::set<pid_t> m_heldPrograms;             // the processes whose connections are held
  std::chrono::milliseconds m_late{0};
  std::set<int> m_delayed;                      // the operations answered m_late late ...
  std::map<pid_t, std::set<int>> m_delayedFor;  // ... once for each program
  std::chrono::milliseconds m_lateAll{0};       // every answer so late ...
  std::set<int> m_spared;                       // ... but to these operations
  std::optional<int> m_goneAt;                  // the operation at which the front goes ...
  int m_nGoneAfter = 0;                         // ... at its request after this many
  std::atomic<bool> m_bGone = false;            // it went (GoneAt)
  bool m_bEnding = false;                       // the front ends: no answer is held back
  std::condition_variable m_ending;
};

TestPrintServer::TestPrintServer(const std::string& settings, bool bFront, At at)
    : m_folder(QString::fromStdString(::testing::TempDir()) +
               QStringLiteral("print-server-XXXXXX")) {
  const QString cupsd = Installed("cupsd");
  const std::string programs = ServerPrograms();
  const char* socket = std::getenv("CUPS_SERVER");
  if (cupsd.isEmpty() || programs.empty()) {
    m_missing = "no print server (cupsd of CUPS) is installed";
    return;
  }
  if (Installed("lpadmin").isEmpty() || Installed("cupsreject").isEmpty() ||
      Installed("cupsdisable").isEmpty()) {
    m_missing = "the print server's commands (lpadmin, cupsreject, cupsdisable) are not installed";
    return;
  }
  const bool bTcp = at == At::Tcp;
  if (socket == nullptr || socket[0] != '/' || (!bTcp && Answers(socket))) {
    m_missing = "the tests' print socket is not set, or served already";
    return;
  }
  if (!m_folder.isValid()) {
    m_missing = "no folder for the print server";
    return;
  }
  m_socket = socket;
  // Behind a front or reached by TCP, the server listens beside the tests' socket (a short path,
  // as a socket's is; one reached by TCP at a path of its own, the first of ".tcp", ".tcp1" to
  // ".tcp9" that no server serves, so that it may run beside a server at the tests' socket and
  // beside others reached by TCP), and by TCP at a free port where it is reached so without a
  // front (the port the system gave a socket of the test's, which the server takes the moment
  // it is free).
  m_own = bFront ? m_socket + ".server" : m_socket;
  for (int i = 0; bTcp && i < 10; ++i) {
    m_own = m_socket + ".tcp" + (i == 0 ? std::string() : std::to_string(i));
    if (!Answers(m_own)) break;
  }
  std::string listenByTcp;
  if (bTcp && !bFront) {
    const int fd = ListenByTcp(&m_nPort);
    if (fd >= 0) ::close(fd);
    listenByTcp = "Listen 127.0.0.1:" + std::to_string(m_nPort) + "\n";
  }
  m_base = m_folder.path().toStdString();
  for (const char* sub : {"/bin/backend", "/spool/temp", "/log", "/cache", "/state", "/jobs"})
    QDir().mkpath(QString::fromStdString(m_base + sub));
  // The server's helper programs, and beside them the backend that keeps the jobs: readable by
  // its owner alone, so that a server run by root runs it as root, not as the print user.
  QFile::link(QString::fromStdString(programs + "/daemon"),
              QString::fromStdString(m_base + "/bin/daemon"));
  WriteFile(m_base + "/bin/backend/keep", kKeepBackend,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Its administrators are the user's own group (the system's, lpadmin, may not exist).
  const group* pGroup = ::getgrgid(::getgid());
  const std::string b = m_base;
  WriteFile(b + "/cups-files.conf",
            "ServerRoot " + b + "\nStateDir " + b + "/state\nCacheDir " + b + "/cache\n" +
                "ServerBin " + b + "/bin\nRequestRoot " + b + "/spool\nTempDir " + b +
                "/spool/temp\n" + "AccessLog " + b + "/log/access_log\nErrorLog " + b +
                "/log/error_log\n" + "PageLog " + b + "/log/page_log\nPrintcap " + b +
                "/printcap\n" +
                (pGroup != nullptr ? "SystemGroup " + std::string(pGroup->gr_name) + "\n" : ""));
  // Anybody at the socket may do anything: the socket lies in the tests' own folder.
  WriteFile(b + "/cupsd.conf",
            "Listen " + m_own + "\n" + listenByTcp +
                "LogLevel warn\nBrowsing No\nWebInterface No\n"
                "DefaultAuthType None\n<Location />\nOrder Allow,Deny\nAllow all\n</Location>\n"
                "<Policy default>\n<Limit All>\nOrder Deny,Allow\n</Limit>\n</Policy>\n" +
                settings);
  m_pServer = new QProcess;
  QProcessEnvironment env;
  env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
  m_pServer->setProcessEnvironment(env);
  m_pServer->setProcessChannelMode(QProcess::ForwardedChannels);
  // The server ends with the test program, however that ends (a test killed, Ctrl+C).
  m_pServer->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  m_pServer->start(
      cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), QString::fromStdString(b + "/cupsd.conf"),
              QStringLiteral("-s"), QString::fromStdString(b + "/cups-files.conf")});
  const auto answers = [&] { return Answers(m_own) && (m_nPort == 0 || AnswersAt(m_nPort)); };
  const bool bAnswers =
      WaitFor([&] { return m_pServer->state() == QProcess::NotRunning || answers(); });
  if (!bAnswers || m_pServer->state() == QProcess::NotRunning) {
    m_missing = "the print server did not start: " + Tail();
    return;
  }
  if (!bFront) return;
  m_pFront = std::make_unique<PrintServerFront>(bTcp ? std::string() : m_socket, m_own);
  m_nPort = m_pFront->Port();
  if (!m_pFront->Serves()) m_missing = std::string("no front: ") + std::strerror(errno);
}

std::string TestPrintServer::Address() const {
  return m_nPort == 0 ? m_socket : "127.0.0.1:" + std::to_string(m_nPort);
}

TestPrintServer::~TestPrintServer() {
  m_pFront.reset();
  if (m_pServer == nullptr) return;
  if (m_goOn.joinable()) Resume();
  m_pServer->terminate();
  if (!m_pServer->waitForFinished(kWaitLimitMs)) {
    ADD_FAILURE() << "the print server did not end";
    m_pServer->kill();
    m_pServer->waitForFinished(kWaitLimitMs);
  }
  EXPECT_FALSE(m_nPort == 0 ? Answers(m_socket) : AnswersAt(m_nPort));
  delete m_pServer;
}

void TestPrintServer::HoldAfterFirst() {
  ASSERT_NE(m_pFront, nullptr) << "the print server has no front";
  m_pFront->HoldAfterFirst();
}

void TestPrintServer::HoldAfterDocument() {
  ASSERT_NE(m_pFront, nullptr) << "the print server has no front";
  m_pFront->HoldAfterDocument();
}

void TestPrintServer::CloseAfterFirst() {
  ASSERT_NE(m_pFront, nullptr) << "the print server has no front";
  m_pFront->CloseAfterFirst();
}

void TestPrintServer::GoneAt(int operation, int nth) {
  ASSERT_NE(m_pFront, nullptr) << "the print server has no front";
  m_pFront->GoneAt(operation, nth);
}

void TestPrintServer::StopAfterJobCreated() {
  ASSERT_NE(m_pFront, nullptr) << "the print server has no front";
  m_pFront->StopAfterJobCreated([this] { Pause(); });
}

void TestPrintServer::DelayAnswers(std::chrono::milliseconds late,
                                   const std::set<int>& operations) {
  ASSERT_NE(m_pFront, nullptr) << "the print server has no front";
  m_pFront->DelayAnswers(late, operations);
}

int TestPrintServer::Connections() const {
  EXPECT_NE(m_pFront, nullptr) << "the print server has no front";
  return m_pFront ? m_pFront->Connections() : 0;
}

void TestPrintServer::DelayAnswersBut(std::chrono::milliseconds late, const std::set<int>& spared) {
  ASSERT_NE(m_pFront, nullptr) << "the print server has no front";
  m_pFront->DelayAnswersBut(late, spared);
}

void TestPrintServer::Pause() {
  ASSERT_FALSE(m_goOn.joinable()) << "the print server is paused already";
  ASSERT_NE(m_pServer, nullptr);
  const pid_t pid = static_cast<pid_t>(m_pServer->processId());
  ASSERT_EQ(::kill(pid, SIGSTOP), 0);
  m_bResumed = m_bWentOnAlone = false;
  m_goOn = std::thread([this, pid] {
    std::unique_lock lock(m_mutex);
    m_bWentOnAlone = !m_resumed.wait_for(lock, std::chrono::milliseconds(kStoppedMs),
                                         [this] { return m_bResumed; });
    ::kill(pid, SIGCONT);
  });
}

void TestPrintServer::Resume() {
  ASSERT_TRUE(m_goOn.joinable()) << "the print server is not paused";
  {
    const std::lock_guard lock(m_mutex);
    m_bResumed = true;
  }
  m_resumed.notify_all();
  m_goOn.join();
  if (m_pFront) m_pFront->ServerGoesOn();
  EXPECT_FALSE(m_bWentOnAlone) << "a program waited on the stopped print server until it went on";
}

std::string TestPrintServer::Tail() const {
  QFile log(QString::fromStdString(m_base + "/log/error_log"));
  if (!log.open(QIODevice::ReadOnly)) return "(no log)";
  return log.readAll().right(2000).toStdString();
}

bool TestPrintServer::Run(const std::string& program, const std::vector<std::string>& args) const {
  QProcess p;
  // The commands read their texts (a queue's reason) in the locale's encoding, and the toolkit
  // hands them over in UTF-8 whatever the locale: in a Latin-1 locale the server got "Ã¶" for
  // "ö". They run in a UTF-8 locale.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  p.setProcessEnvironment(env);
  QStringList list{QStringLiteral("-h"), QString::fromStdString(m_own)};
  for (const std::string& a : args) list << QString::fromStdString(a);
  p.start(Installed(program.c_str()), list);
  if (!p.waitForFinished(kWaitLimitMs) || p.exitStatus() != QProcess::NormalExit ||
      p.exitCode() != 0) {
    ADD_FAILURE() << program << " failed: " << p.readAllStandardError().toStdString() << Tail();
    return false;
  }
  return true;
}

bool TestPrintServer::AddQueue(const std::string& name, Paper paper, bool bAccepting,
                               const std::string& reason) {
  const std::string ppd = m_base + "/" + name + ".ppd";
  if (!WriteFile(ppd, PrinterDescription(paper))) return false;
  if (!Run("lpadmin", {"-p", name, "-E", "-v", "keep:/jobs", "-P", ppd})) return false;
  if (bAccepting) return true;
  return reason.empty() ? Run("cupsreject", {name}) : Run("cupsreject", {"-r", reason, name});
}

bool TestPrintServer::AddWideMarginQueue(const std::string& name) {
  const std::string ppd = m_base + "/" + name + ".ppd";
  return WriteFile(ppd, PrinterDescription(Paper::A4, true)) &&
         Run("lpadmin", {"-p", name, "-E", "-v", "keep:/jobs", "-P", ppd});
}

bool TestPrintServer::SetDefault(const std::string& name) { return Run("lpadmin", {"-d", name}); }

bool TestPrintServer::PauseQueue(const std::string& name, const std::string& reason) {
  return reason.empty() ? Run("cupsdisable", {name}) : Run("cupsdisable", {"-r", reason, name});
}

namespace {

// The jobs of the server at the socket `server` (CUPS_WHICHJOBS_...), asked there whatever
// server the print system's calls of this thread go to (the program's relay, say); -1 where
// it was not asked.
int JobsOf(const std::string& server, cups_job_t** ppJobs, int nWhich) {
  *ppJobs = nullptr;
  http_t* pServer = httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC,
                                 HTTP_ENCRYPTION_IF_REQUESTED, 1, kWaitLimitMs, nullptr);
  if (pServer == nullptr) return -1;
  const int n = cupsGetJobs2(pServer, ppJobs, nullptr, 0, nWhich);
  httpClose(pServer);
  return n;
}

}  // namespace

int TestPrintServer::JobsTaken() const {
  cups_job_t* pJobs = nullptr;
  const int n = JobsOf(m_own, &pJobs, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(n, pJobs);
  return n;
}

std::vector<TestPrintServer::KeptJob> TestPrintServer::KeptJobs() const {
  const auto pending = [this] {
    cups_job_t* pJobs = nullptr;
    const int n = JobsOf(m_own, &pJobs, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(n, pJobs);
    return n;
  };
  EXPECT_TRUE(WaitFor([&] { return pending() == 0; })) << "jobs still pending: " << Tail();
  std::map<int, std::string> titles;
  cups_job_t* pJobs = nullptr;
  const int nJobs = JobsOf(m_own, &pJobs, CUPS_WHICHJOBS_ALL);
  for (int i = 0; i < nJobs; ++i) titles[pJobs[i].id] = pJobs[i].title ? pJobs[i].title : "";
  cupsFreeJobs(nJobs, pJobs);
  std::vector<std::pair<int, KeptJob>> jobs;
  const QDir folder(QString::fromStdString(m_base + "/jobs"));
  for (const QString& name : folder.entryList({QStringLiteral("job-*")})) {
    const QStringList parts = name.split(QLatin1Char('-'));  // job, number, queue
    const int nJob = parts.value(1).toInt();
    jobs.push_back({nJob,
                    {name.section(QLatin1Char('-'), 2).toStdString(),
                     m_base + "/jobs/" + name.toStdString(), titles[nJob]}});
  }
  std::sort(jobs.begin(), jobs.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<KeptJob> kept;
  for (const auto& job : jobs) kept.push_back(job.second);
  return kept;
}

void WaitingClients::Take(int fd) {
  m_fds.push_back(fd);
  m_since.push_back(std::chrono::steady_clock::now());
}

void WaitingClients::Drop(std::size_t i) {
  m_fds.erase(m_fds.begin() + std::ptrdiff_t(i));
  m_since.erase(m_since.begin() + std::ptrdiff_t(i));
}

void WaitingClients::Clear() {
  m_fds.clear();
  m_since.clear();
}

int WaitingClients::MsLeft(int ms) const {
  if (m_since.empty()) return -1;
  // The first taken has waited longest.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(
      m_since.front() + std::chrono::milliseconds(ms) - std::chrono::steady_clock::now());
  return std::max(0, static_cast<int>(left.count()));
}

SilentPrintServer::SilentPrintServer(std::string answer) : m_answer(std::move(answer)) {
  const char* socket = std::getenv("CUPS_SERVER");
  if (socket == nullptr || socket[0] != '/' || Answers(socket)) {
    m_missing = "the tests' print socket is not set, or served already";
    return;
  }
  m_socket = socket;
  m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket, sizeof address.sun_path - 1);
  ::unlink(socket);  // a socket file left behind by a server that ended
  // Connections wait in the queue of those not yet taken, each as long as the socket is open.
  if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_fd, SOMAXCONN) != 0 || ::fcntl(m_fd, F_SETFL, O_NONBLOCK) != 0) {
    m_missing = std::string("no socket to listen at: ") + std::strerror(errno);
    return;
  }
  m_stop = ::eventfd(0, EFD_CLOEXEC);
  if (m_stop < 0) {
    m_missing = std::string("no end for the server: ") + std::strerror(errno);
    return;
  }
  m_serving = std::thread([this] { Serve(); });
}

SilentPrintServer::~SilentPrintServer() {
  if (m_serving.joinable()) {
    const std::uint64_t one = 1;
    EXPECT_EQ(::write(m_stop, &one, sizeof one), ssize_t(sizeof one));
    m_serving.join();
  }
  HangUp();
  if (m_stop >= 0) ::close(m_stop);
  EXPECT_FALSE(m_bLeftWaiting) << "a program waited on the print server that does not answer "
                                  "until the server hung up";
}

namespace {

// Reads what the client of the connection `fd` has sent: whether it still waits (it has not
// closed its end).
bool StillWaits(int fd) {
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
  }
  return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

}  // namespace

void SilentPrintServer::Serve() {
  for (;;) {
    std::vector<pollfd> fds = {{m_stop, POLLIN, 0}, {m_fd, POLLIN, 0}};
    for (const int fd : m_taken.Fds()) fds.push_back({fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), m_taken.MsLeft(kHangUpMs)) < 0 && errno != EINTR) return;
    if (fds[0].revents != 0) return;
    if (m_taken.MsLeft(kHangUpMs) == 0) {
      m_bLeftWaiting = true;
      HangUp();
      return;
    }
    // A client that gave up, or has its answer, has closed its end; what one that waits sends
    // is dropped, and where the server answers, a connection is answered at its first bytes.
    for (std::size_t i = m_taken.Fds().size(); i-- > 0;) {
      const int fd = m_taken.Fds()[i];
      if (fds[i + 2].revents == 0) continue;
      if (!StillWaits(fd)) {
        ::close(fd);
        m_taken.Drop(i);
        m_answered.erase(fd);
      } else if (!m_answer.empty() && m_answered.insert(fd).second) {
        [[maybe_unused]] const ssize_t n =
            ::send(fd, m_answer.data(), m_answer.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
      }
    }
    if (fds[1].revents != 0)
      for (int fd; (fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
        m_taken.Take(fd);
  }
}

void SilentPrintServer::HangUp() {
  if (m_fd < 0) return;
  // Each connection, taken or not yet: a client that gave up has closed its end (its data ends),
  // one that waits has not.
  for (int fd; (fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
    m_taken.Take(fd);
  for (const int fd : m_taken.Fds()) {
    if (StillWaits(fd)) m_bLeftWaiting = true;
    ::close(fd);
  }
  m_taken.Clear();
  ::close(m_fd);
  m_fd = -1;
  ::unlink(m_socket.c_str());
}

UnconnectablePrintServer::UnconnectablePrintServer() : m_fd(ListenByTcp(&m_nPort, 0)) {
  if (m_fd < 0) {
    m_missing = std::string("no socket to listen at: ") + std::strerror(errno);
    return;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(m_nPort));
  // Connections of its own until one is not made at once: the queue is full from then on.
  for (int i = 0; i < 16; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) break;
    m_queued.push_back(fd);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) continue;
    if (errno == EINPROGRESS) return;
    break;
  }
  m_missing = std::string("its queue of connections did not fill: ") + std::strerror(errno);
}

UnconnectablePrintServer::~UnconnectablePrintServer() {
  for (const int fd : m_queued) ::close(fd);
  if (m_fd >= 0) ::close(m_fd);
}

std::string UnconnectablePrintServer::Address() const {
  return "127.0.0.1:" + std::to_string(m_nPort);
}

ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value)
    : m_name(name) {
  if (const char* before = ::getenv(name)) m_before = before;
  if (value)
    ::setenv(name, value->c_str(), 1);
  else
    ::unsetenv(name);
}

ScopedVariable::~ScopedVariable() {
  if (m_before)
    ::setenv(m_name.c_str(), m_before->c_str(), 1);
  else
    ::unsetenv(m_name.c_str());
}
