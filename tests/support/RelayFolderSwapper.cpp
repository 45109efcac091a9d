#include "support/RelayFolderSwapper.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr char kRelayPrefix[] = "quelix-print-";

// A socket listening at `path`, not blocking; -1 where none could be had. The owner of the
// folder removes whatever holds the name first (the program's socket, where it bound its own
// in his folder).
int ListenAt(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const auto bind = [&] {
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  };
  if (fd < 0 || !(bind() || (errno == EADDRINUSE && ::unlink(path.c_str()) == 0 && bind())) ||
      ::listen(fd, SOMAXCONN) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

// The swap of the relay folder `name` just made in `watched`, below `sticky`: the entry of
// `sticky` on the way renamed away (the `nTaken`th), folders of the owner's own made in its
// place down to one at the folder's name, and a socket listening there; -1 where it failed.
int Swap(const std::string& sticky, const std::string& watched, const std::string& name,
         int nTaken) {
  const std::string below = watched.substr(sticky.size());  // "" or "/run"...
  const std::string way = below + "/" + name;
  const std::string top = sticky + way.substr(0, way.find('/', 1));
  if (::rename(top.c_str(), (sticky + "/taken-" + std::to_string(nTaken)).c_str()) != 0) return -1;
  for (std::size_t at = top.size() - sticky.size(); at != std::string::npos;
       at = way.find('/', at + 1)) {
    const std::string folder = sticky + way.substr(0, at);
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return -1;
  }
  if (::mkdir((sticky + way).c_str(), 0755) != 0 && errno != EEXIST) return -1;
  return ListenAt(sticky + way + "/cups.sock");
}

// The child's watch, as the owner once it watches, until `stop` ends; says on `report` that it
// watches ("w"), then what it took ("FOLDERS CONNECTIONS").
[[noreturn]] void Watch(const OrdinaryUser& owner, const std::string& sticky,
                        const std::string& watched, int stop, int report) {
  const int events = ::inotify_init1(IN_CLOEXEC);
  if (events < 0 || ::inotify_add_watch(events, watched.c_str(), IN_CREATE) < 0 ||
      ::setgroups(1, &owner.gid) != 0 || ::setgid(owner.gid) != 0 || ::setuid(owner.uid) != 0 ||
      ::write(report, "w", 1) != 1)
    ::_exit(1);
  std::vector<pollfd> fds = {{stop, POLLIN, 0}, {events, POLLIN, 0}};  // then the sockets
  std::set<std::string> swapped;
  int nConnections = 0;
  const auto take = [&](int fd) {
    for (int taken; (taken = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      ++nConnections;
      ::close(taken);
    }
  };
  while (::poll(fds.data(), fds.size(), -1) >= 0 || errno == EINTR) {
    if (fds[0].revents != 0) break;
    if (fds[1].revents & POLLIN) {
      alignas(inotify_event) char buffer[4096];
      const ssize_t n = ::read(events, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
        const std::string name = pEvent->len > 0 ? pEvent->name : "";
        // (His own folder at the name, made in the watched folder itself, comes too.)
        if (!(pEvent->mask & IN_ISDIR) || !name.starts_with(kRelayPrefix) ||
            !swapped.insert(name).second)
          continue;
        if (const int fd = Swap(sticky, watched, name, static_cast<int>(swapped.size())); fd >= 0)
          fds.push_back({fd, POLLIN, 0});
      }
    }
    for (std::size_t i = 2; i < fds.size(); ++i)
      if (fds[i].revents & POLLIN) take(fds[i].fd);
  }
  for (std::size_t i = 2; i < fds.size(); ++i) take(fds[i].fd);
  const std::string took = std::to_string(swapped.size()) + " " + std::to_string(nConnections);
  ::_exit(::write(report, took.data(), took.size()) == static_cast<ssize_t>(took.size()) ? 0 : 1);
}

}  // namespace

RelayFolderSwapper::RelayFolderSwapper(const OrdinaryUser& owner, const std::string& sticky,
                                       const std::string& watched) {
  int stop[2], report[2];
  if (::pipe2(stop, O_CLOEXEC) != 0) return;
  if (::pipe2(report, O_CLOEXEC) != 0) {
    ::close(stop[0]);
    ::close(stop[1]);
    return;
  }
  m_pid = ::fork();
  if (m_pid == 0) {
    // Nothing of the tests' but its two pipes: a connection of theirs it held would not end.
    const int low = std::min(stop[0], report[1]), high = std::max(stop[0], report[1]);
    ::close_range(3, low - 1, 0);
    ::close_range(low + 1, high - 1, 0);
    ::close_range(high + 1, ~0U, 0);
    Watch(owner, sticky, watched, stop[0], report[1]);
  }
  ::close(stop[0]);
  ::close(report[1]);
  m_stop = stop[1];
  m_report = report[0];
  char said = 0;
  m_bWatching = m_pid > 0 && ::read(m_report, &said, 1) == 1 && said == 'w';
}

RelayFolderSwapper::~RelayFolderSwapper() { End(); }

RelayFolderSwapper::Took RelayFolderSwapper::End() {
  Took took;
  if (m_stop < 0) return took;
  ::close(m_stop);
  m_stop = -1;
  std::string said;
  char chunk[64];
  for (ssize_t n; (n = ::read(m_report, chunk, sizeof chunk)) != 0;) {
    if (n > 0)
      said.append(chunk, static_cast<std::size_t>(n));
    else if (errno != EINTR)
      break;
  }
  ::close(m_report);
  m_report = -1;
  int status = 0;
  if (m_pid > 0 && ::waitpid(m_pid, &status, 0) == m_pid && WIFEXITED(status) &&
      WEXITSTATUS(status) == 0)
    std::sscanf(said.c_str(), "%d %d", &took.nFolders, &took.nConnections);
  return took;
}
