#include "support/SftpShare.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/DocumentSaveSupport.h"

namespace {

constexpr const char* kSshd = "/usr/sbin/sshd";
// The server's SFTP: its requests that change a file's attributes refused, by the file's name,
// its open handle and a link's name; its new files made with the mask 022, as a team's server
// mostly has, whatever the test's own.
constexpr const char* kRefusingSetstat = "internal-sftp -u 022 -P setstat,fsetstat,lsetstat";
// A plain one: the same mask, every request served.
constexpr const char* kPlain = "internal-sftp -u 022";
// The bound after which a server that has not started fails the test.
constexpr std::chrono::seconds kStartLimit{30};

// A path as a value in a configuration of ssh's: quoted, its "%" (which starts a token) doubled.
std::string ConfigPath(const std::string& path) {
  std::string quoted = "\"";
  for (const char c : path) quoted += c == '%' ? std::string("%%") : std::string(1, c);
  return quoted + "\"";
}

// A port of the loopback address that nothing listens on at the moment; 0 where none is found.
int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof address;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &n) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) ::close(fd);
  return port;
}

bool HasProgram(const char* program) {
  return OutputOf({"sh", "-c", std::string("command -v ") + program}).has_value();
}

}  // namespace

SftpShare::SftpShare(const std::string& work, const std::string& groups, bool bRefusesSetstat)
    : m_work(work), m_groups(groups), m_sftp(bRefusesSetstat ? kRefusingSetstat : kPlain) {
  if (::geteuid() != 0)
    m_whyNot = "needs root: the share's server logs in other users, and sshfs mounts through FUSE";
  else if (::access("/dev/fuse", R_OK | W_OK) != 0)
    m_whyNot = "needs /dev/fuse";
  else if (::access(kSshd, X_OK) != 0 || !HasProgram("ssh-keygen") || !HasProgram("sshfs"))
    m_whyNot = "needs sshd, ssh-keygen and sshfs (packages openssh-server, sshfs)";
  else if (::getpwnam("sshd") == nullptr)
    m_whyNot = "needs the user sshd, as whom the server begins a login (package openssh-server)";
  else
    m_whyNot = Start();
}

SftpShare::~SftpShare() {
  while (!m_mounted.empty()) Unmount(m_mounted.back());
  if (m_server > 0) {
    ::kill(m_server, SIGTERM);
    ::waitpid(m_server, nullptr, 0);
  }
  if (m_reader.joinable() && m_stop >= 0) {
    const std::uint64_t one = 1;
    (void)!::write(m_stop, &one, sizeof one);
    m_reader.join();
  }
  for (const int fd : {m_log, m_stop})
    if (fd >= 0) ::close(fd);
}

std::string SftpShare::Start() {
  if (::mkdir(m_work.c_str(), 0755) != 0 || ::chmod(m_work.c_str(), 0755) != 0)
    return "cannot make the server's folder " + m_work;
  const std::string hostKey = m_work + "/host_key", clientKey = m_work + "/client_key";
  for (const std::string& key : {hostKey, clientKey})
    if (!OutputOf({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "", "-f", key}))
      return "ssh-keygen could not make " + key;
  const std::string authorized = m_work + "/authorized_keys";
  WriteText(authorized, ReadText(clientKey + ".pub"));
  if (::chmod(authorized.c_str(), 0644) != 0) return "cannot open " + authorized + " to the users";
  // The server runs in a mount namespace of its own. It needs the folder /run/sshd, which the
  // system's service makes as it starts: where there is none, it has a /run of its own there, so
  // that the system is left as it is. That /run hides a folder in the system's.
  const bool bOwnRun = ::access("/run/sshd", F_OK) != 0;
  if (bOwnRun && (m_work.rfind("/run/", 0) == 0 || m_work.rfind("/var/run/", 0) == 0))
    return "the server needs a /run of its own (there is no /run/sshd), which would hide " + m_work;
  m_stop = ::eventfd(0, EFD_CLOEXEC);
  for (int nTry = 0; nTry < 3; ++nTry) {  // another program may take the free port first
    m_port = FreeLoopbackPort();
    const std::string config = m_work + "/sshd_config";
    WriteText(config, "ListenAddress 127.0.0.1\nPort " + std::to_string(m_port) + "\nHostKey " +
                          ConfigPath(hostKey) + "\nAuthorizedKeysFile " + ConfigPath(authorized) +
                          "\nStrictModes no\nUsePAM no\nPasswordAuthentication no\n"
                          "KbdInteractiveAuthentication no\nPidFile none\n"
                          "Subsystem sftp " +
                          m_sftp + "\nForceCommand " + m_sftp + "\n");
    int log[2];
    if (::pipe2(log, O_CLOEXEC) != 0) return "no pipe for the server's log";
    const std::vector<std::string> args{kSshd, "-D", "-e", "-f", config};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    m_server = ::fork();
    if (m_server == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(log[1], 2);
      if (::unshare(CLONE_NEWNS) != 0 ||
          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          (bOwnRun && (::mount("tmpfs", "/run", "tmpfs", 0, "mode=0755") != 0 ||
                       ::mkdir("/run/sshd", 0755) != 0)) ||
          (!m_groups.empty() &&
           ::mount(m_groups.c_str(), "/etc/group", nullptr, MS_BIND, nullptr) != 0)) {
        const char text[] = "no mount namespace of the server's own\n";
        (void)!::write(2, text, sizeof text - 1);
        ::_exit(126);
      }
      ::execv(kSshd, argv.data());
      ::_exit(127);
    }
    ::close(log[1]);
    m_log = log[0];
    if (m_server > 0 && Listening()) return "";
    if (m_server > 0) {
      ::kill(m_server, SIGTERM);
      ::waitpid(m_server, nullptr, 0);
    }
    m_server = -1;
    ::close(std::exchange(m_log, -1));
  }
  return "the server did not start:\n" + m_logged;
}

bool SftpShare::Listening() {
  const auto end = std::chrono::steady_clock::now() + kStartLimit;
  std::string seen;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd ready{m_log, POLLIN, 0};
    if (left.count() <= 0) break;
    if (::poll(&ready, 1, static_cast<int>(left.count())) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    char chunk[4096];
    const ssize_t n = ::read(m_log, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    seen.append(chunk, static_cast<std::size_t>(n));
    if (seen.find("Server listening on") != std::string::npos) {
      m_logged = seen;
      // Read on to the server's end, so that it never waits on a full pipe.
      m_reader = std::thread([this] {
        for (;;) {
          pollfd fds[] = {{m_stop, POLLIN, 0}, {m_log, POLLIN, 0}};
          if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
          if (fds[0].revents != 0) return;
          if (fds[1].revents == 0) continue;
          char more[4096];
          const ssize_t m = ::read(m_log, more, sizeof more);
          if (m == 0 || (m < 0 && errno != EINTR)) return;
          const std::lock_guard<std::mutex> lock(m_mutex);
          if (m > 0) m_logged.append(more, static_cast<std::size_t>(m));
        }
      });
      return true;
    }
  }
  m_logged = seen;
  return false;
}

std::string SftpShare::Mount(const std::string& user, const std::string& remote,
                             const std::string& at) {
  if (!m_whyNot.empty()) return m_whyNot;
  // A configuration of each mount's own: sshfs reads it again where it connects anew.
  const std::string known = m_work + "/known_hosts",
                    config = m_work + "/ssh_config" + std::to_string(m_mounted.size());
  WriteText(known,
            "[127.0.0.1]:" + std::to_string(m_port) + " " + ReadText(m_work + "/host_key.pub"));
  WriteText(config, "Host share\n  HostName 127.0.0.1\n  Port " + std::to_string(m_port) +
                        "\n  User " + user + "\n  IdentityFile " +
                        ConfigPath(m_work + "/client_key") +
                        "\n  IdentitiesOnly yes\n  UserKnownHostsFile " + ConfigPath(known) +
                        "\n  GlobalKnownHostsFile /dev/null\n  StrictHostKeyChecking yes\n"
                        "  BatchMode yes\n");
  if (::chmod(config.c_str(), 0600) != 0 ||
      !OutputOf({"sshfs", "-F", config, "-o", "allow_other", "share:" + remote, at}))
    return "sshfs could not mount " + remote + " at " + at + "; the server's log:\n" + Log();
  m_mounted.push_back(at);
  return "";
}

void SftpShare::Unmount(const std::string& at) {
  const auto it = std::find(m_mounted.begin(), m_mounted.end(), at);
  if (it == m_mounted.end()) return;
  if (::umount2(at.c_str(), 0) != 0) ::umount2(at.c_str(), MNT_DETACH);
  m_mounted.erase(it);
}

bool SftpShare::InServersView(const std::function<bool()>& work) const {
  if (m_server <= 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int ns = ::open(("/proc/" + std::to_string(m_server) + "/ns/mnt").c_str(), O_RDONLY);
    ::_exit(ns >= 0 && ::setns(ns, CLONE_NEWNS) == 0 && work() ? 0 : 1);
  }
  return ExitOf(pid) == 0;
}

std::string SftpShare::ServerPath(const std::string& path) const {
  return "/proc/" + std::to_string(m_server) + "/root" + path;
}

std::string SftpShare::Log() const {
  const std::lock_guard<std::mutex> lock(m_mutex);
  return m_logged;
}
