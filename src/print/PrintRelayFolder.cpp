#include "print/PrintRelayFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kPrefix[] = "quelix-print-";
constexpr std::size_t kRandomLength = 6;  // mkdtemp's XXXXXX
constexpr char kSocketName[] = "cups.sock";
// The longest path a local socket's address holds, its end of string not counted.
constexpr std::size_t kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 1;
// The longest place whose folder's socket path fits: place/quelix-print-XXXXXX/cups.sock.
constexpr std::size_t kLongestPlace =
    kLongestSocketPath - (1 + sizeof kPrefix - 1 + kRandomLength + 1 + sizeof kSocketName - 1);

// Whether `place` may hold relay folders: an absolute path short enough, to a folder of this
// user's that no one else may write, or, where `bSticky` allows it, to a folder in which no one
// may remove or rename another's entries.
bool Usable(const char* place, bool bSticky) {
  struct stat s {};
  if (place == nullptr || place[0] != '/' || std::strlen(place) > kLongestPlace ||
      ::stat(place, &s) != 0 || !S_ISDIR(s.st_mode))
    return false;
  if (bSticky && (s.st_mode & S_ISVTX) != 0) return true;
  return s.st_uid == ::geteuid() && (s.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A relay folder's name: the prefix and mkdtemp's six letters or digits.
bool IsRelayFolderName(const char* name) {
  if (std::strncmp(name, kPrefix, sizeof kPrefix - 1) != 0) return false;
  const char* random = name + sizeof kPrefix - 1;
  if (std::strlen(random) != kRandomLength) return false;
  for (const char* p = random; *p != '\0'; ++p)
    if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')))
      return false;
  return true;
}

// What SIGTERM's handler removes: the folder of the run's relay, where one is made. Set before
// the handler may read it, cleared before the folder's own end removes it.
char g_terminateSocket[kLongestSocketPath + 1];
char g_terminateFolder[kLongestSocketPath + 1];
volatile sig_atomic_t g_bTerminateRemoves = 0;
const PrintRelayFolder* g_pTerminateOwner = nullptr;

// SIGTERM's handler: removes the relay's folder and ends the process by SIGTERM, whose default
// action SA_RESETHAND put back on entry (the signal raised here is held until the handler
// returns). Only async-signal-safe calls.
extern "C" void RemoveFolderAndEnd(int signo) {
  if (g_bTerminateRemoves) {
    ::unlink(g_terminateSocket);
    ::rmdir(g_terminateFolder);
  }
  ::raise(signo);
}

// SIGTERM removes `folder` from now on, where it has its default action (a process that was
// started with it ignored goes on ignoring it).
void RemoveAtTerminate(const PrintRelayFolder* pOwner, const std::string& folder,
                       const std::string& socket) {
  if (g_pTerminateOwner != nullptr) return;
  struct sigaction before {};
  if (::sigaction(SIGTERM, nullptr, &before) != 0 || (before.sa_flags & SA_SIGINFO) != 0 ||
      before.sa_handler != SIG_DFL)
    return;
  std::strcpy(g_terminateSocket, socket.c_str());
  std::strcpy(g_terminateFolder, folder.c_str());
  g_pTerminateOwner = pOwner;
  g_bTerminateRemoves = 1;
  struct sigaction action {};
  action.sa_handler = RemoveFolderAndEnd;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
}

// Whether a relay still serves the socket at `path`: it takes a connection there (or cannot
// now, its queue full), where an ended run's socket refuses one or is gone.
bool Served(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool bServed =
      fd >= 0 && (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
                  (errno != ECONNREFUSED && errno != ENOENT));
  if (fd >= 0) ::close(fd);
  return bServed;
}

}  // namespace

std::vector<std::string> PrintRelayPlaces() {
  std::vector<std::string> places;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); Usable(runtime, false))
    places.push_back(runtime);
  for (const char* place : {static_cast<const char*>(std::getenv("TMPDIR")), "/tmp"})
    if (Usable(place, true) && (places.empty() || places.back() != place)) places.push_back(place);
  return places;
}

PrintRelayFolder::PrintRelayFolder() {
  for (const std::string& place : PrintRelayPlaces()) {
    // Another run that removes ended runs' folders may take one the moment it is made, before
    // it is locked: then a new one.
    Made made = Made::TryAgain;
    for (int nTry = 0; nTry < 3 && made == Made::TryAgain; ++nTry) made = MakeIn(place);
    if (made == Made::Yes) {
      RemoveAtTerminate(this, m_folder, m_socket);
      return;
    }
  }
}

PrintRelayFolder::Made PrintRelayFolder::MakeIn(const std::string& place) {
  std::string folder = place + "/" + kPrefix + std::string(kRandomLength, 'X');
  if (::mkdtemp(folder.data()) == nullptr) return Made::NotHere;
  const std::string socket = folder + "/" + kSocketName;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // Locked, the folder is still there (a run that took it removed it): the socket binds in it.
  if (lock >= 0 && listening >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0 &&
      ::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(listening, SOMAXCONN) == 0) {
    m_folder = folder;
    m_socket = socket;
    m_lock = lock;
    m_listen = listening;
    return Made::Yes;
  }
  const int error = errno;
  if (listening >= 0) ::close(listening);
  ::unlink(socket.c_str());
  ::rmdir(folder.c_str());
  if (lock >= 0) ::close(lock);
  return error == ENOENT || error == EWOULDBLOCK ? Made::TryAgain : Made::NotHere;
}

PrintRelayFolder::~PrintRelayFolder() {
  if (g_pTerminateOwner == this) g_bTerminateRemoves = 0;
  if (m_listen >= 0) ::close(m_listen);
  if (!m_socket.empty()) ::unlink(m_socket.c_str());
  if (!m_folder.empty()) ::rmdir(m_folder.c_str());
  if (m_lock >= 0) ::close(m_lock);
}

void RemoveEndedRelayFolders() {
  for (const std::string& place : PrintRelayPlaces()) {
    DIR* pPlace = ::opendir(place.c_str());
    if (pPlace == nullptr) continue;
    const int placeFd = ::dirfd(pPlace);
    while (const dirent* pEntry = ::readdir(pPlace)) {
      if (!IsRelayFolderName(pEntry->d_name)) continue;
      const int folder =
          ::openat(placeFd, pEntry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (folder < 0) continue;
      struct stat s {};
      // Its lock taken: no run holds it, the run that made it ended; unless its socket is still
      // served, by a run of an earlier version, which held no lock.
      if (::fstat(folder, &s) == 0 && s.st_uid == ::geteuid() &&
          ::flock(folder, LOCK_EX | LOCK_NB) == 0 &&
          !Served(place + "/" + pEntry->d_name + "/" + kSocketName)) {
        ::unlinkat(folder, kSocketName, 0);
        ::unlinkat(placeFd, pEntry->d_name, AT_REMOVEDIR);
      }
      ::close(folder);
    }
    ::closedir(pPlace);
  }
}
