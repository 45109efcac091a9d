#include "print/PrintFolder.h"

#include <cups/cups.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>

#include "platform/FilePath.h"
#include "platform/FolderWay.h"
#include "print/PrintServerProbe.h"

namespace {

constexpr char kRelayPrefix[] = "quelix-print-";
constexpr char kSocketName[] = "cups.sock";
constexpr char kPdfPrefix[] = "quelix-pdf-";
constexpr char kFifoName[] = "pdf";
constexpr std::size_t kRandomLength = 6;  // mkdtemp's XXXXXX
// The longest path a local socket's address holds, its end of string not counted.
constexpr std::size_t kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 1;
// The longest place whose relay folder's socket path fits: place/quelix-print-XXXXXX/cups.sock
// (a FIFO's path there is shorter).
constexpr std::size_t kLongestPlace =
    kLongestSocketPath - (1 + sizeof kRelayPrefix - 1 + kRandomLength + 1 + sizeof kSocketName - 1);

// The names of a kind of folder and the kind of file its entry is.
struct KindNames {
  const char* prefix;
  const char* entry;
  mode_t type;
};
constexpr KindNames kKinds[] = {{kRelayPrefix, kSocketName, S_IFSOCK},
                                {kPdfPrefix, kFifoName, S_IFIFO}};

const KindNames& NamesOf(PrintFolder::Kind kind) {
  return kKinds[kind == PrintFolder::Kind::Relay ? 0 : 1];
}

// The kind whose folders are named `name` (its prefix and mkdtemp's six letters or digits);
// nullptr for a name of no kind.
const KindNames* KindNamed(const char* name) {
  for (const KindNames& kind : kKinds) {
    const std::size_t nPrefix = std::strlen(kind.prefix);
    if (std::strncmp(name, kind.prefix, nPrefix) != 0) continue;
    const char* random = name + nPrefix;
    if (std::strlen(random) != kRandomLength) return nullptr;
    for (const char* p = random; *p != '\0'; ++p)
      if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')))
        return nullptr;
    return &kind;
  }
  return nullptr;
}

// Whether `place` counts (see PrintFolderPlaces); the runtime folder only where it is the
// user's and no one else may write it.
bool Counts(const char* place, bool bRuntime) {
  struct stat s {};
  if (place == nullptr || place[0] != '/' || std::strlen(place) > kLongestPlace ||
      !FilePath(place).IsText() || !FolderWay().To(place, s))
    return false;
  return (s.st_uid == ::geteuid() && !OthersWrite(s)) || (!bRuntime && (s.st_mode & S_ISVTX));
}

// What SIGTERM's handler removes: the entry and the folder of each print folder of the process
// that lives. A slot is taken (1) while its paths are written, and armed (2) once they are;
// freed (0) before its folder's own end removes it.
struct TerminateSlot {
  std::atomic<int> nState{0};
  pid_t owner = 0;  // the process that made the folder: a child forked since removes nothing
  char entry[kLongestSocketPath + 1];
  char folder[kLongestSocketPath + 1];
};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");
TerminateSlot g_terminate[4];
std::mutex g_installMutex;
bool g_bInstalled = false;  // the handler is SIGTERM's

// SIGTERM's handler: removes the process's print folders and ends the process by SIGTERM,
// whose default action SA_RESETHAND put back on entry (the signal raised here is held until the
// handler returns). Only async-signal-safe calls.
extern "C" void RemoveFoldersAndEnd(int signo) {
  const pid_t self = ::getpid();
  for (TerminateSlot& slot : g_terminate)
    if (slot.nState.load() == 2 && slot.owner == self) {
      ::unlink(slot.entry);
      ::rmdir(slot.folder);
    }
  ::raise(signo);
}

// SIGTERM removes `folder` and its `entry` from now on, where it has its default action (a
// process that was started with it ignored goes on ignoring it): the slot taken, or -1.
int RemoveAtTerminate(const std::string& folder, const std::string& entry) {
  {
    const std::lock_guard lock(g_installMutex);
    if (!g_bInstalled) {
      struct sigaction before {};
      if (::sigaction(SIGTERM, nullptr, &before) != 0 || (before.sa_flags & SA_SIGINFO) != 0 ||
          before.sa_handler != SIG_DFL)
        return -1;
      struct sigaction action {};
      action.sa_handler = RemoveFoldersAndEnd;
      action.sa_flags = SA_RESETHAND;
      sigemptyset(&action.sa_mask);
      if (::sigaction(SIGTERM, &action, nullptr) != 0) return -1;
      g_bInstalled = true;
    }
  }
  if (entry.size() > kLongestSocketPath) return -1;
  for (int i = 0; i < static_cast<int>(std::size(g_terminate)); ++i) {
    TerminateSlot& slot = g_terminate[i];
    int nFree = 0;
    if (!slot.nState.compare_exchange_strong(nFree, 1)) continue;
    slot.owner = ::getpid();
    std::strcpy(slot.entry, entry.c_str());
    std::strcpy(slot.folder, folder.c_str());
    slot.nState.store(2);
    return i;
  }
  return -1;
}

// Whether a live run still serves the entry of the folder open at `folder`, whose path is
// `path`: a relay takes a connection at its socket (or cannot now, its queue full), and Print to
// File holds its FIFO open for reading; where the entry is gone, or refuses (a socket at which
// no one listens, a FIFO that no one reads), its run ended. An entry of another kind is left.
bool Served(int folder, const std::string& path, const KindNames& names) {
  struct stat s {};
  if (::fstatat(folder, names.entry, &s, AT_SYMLINK_NOFOLLOW) != 0) return errno != ENOENT;
  if ((s.st_mode & S_IFMT) != names.type) return true;
  if (S_ISFIFO(s.st_mode)) {
    // Opened for writing without waiting, a FIFO that no one reads refuses (ENXIO); one that is
    // read opens, and is closed at once, nothing written: its reader, which opened it without
    // waiting for a writer and holds a writing end of its own, reads on as before.
    const int fd = ::openat(folder, names.entry, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    return fd >= 0 || (errno != ENXIO && errno != ENOENT);
  }
  // Without waiting: a relay that hangs, its queue of connections full, says EAGAIN, served.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, (path + "/" + names.entry).c_str(), sizeof address.sun_path - 1);
  const int fd = ConnectWithoutWaiting(reinterpret_cast<const sockaddr*>(&address), sizeof address);
  if (fd >= 0) ::close(fd);
  return fd >= 0 || (errno != ECONNREFUSED && errno != ENOENT);
}

// The places a print folder may be made in, as the environment names them, in order, each once,
// whether it counts or not.
std::vector<std::string> PlacesNamed() {
  std::vector<std::string> places;
  for (const char* place : {static_cast<const char*>(std::getenv("XDG_RUNTIME_DIR")),
                            static_cast<const char*>(std::getenv("TMPDIR")), "/tmp"})
    if (place != nullptr && place[0] != '\0' &&
        std::find(places.begin(), places.end(), place) == places.end())
      places.push_back(place);
  return places;
}

}  // namespace

std::vector<std::string> PrintFolderPlaces() {
  std::vector<std::string> places;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); Counts(runtime, true))
    places.push_back(runtime);
  for (const char* place : {static_cast<const char*>(std::getenv("TMPDIR")), "/tmp"})
    if (Counts(place, false) && std::find(places.begin(), places.end(), place) == places.end())
      places.push_back(place);
  return places;
}

PrintFolder::PrintFolder(Kind kind, const std::function<bool(const std::string&)>& makeEntry)
    : m_looked(PlacesNamed()) {
  m_nError = EACCES;  // where no place counts
  for (const std::string& place : PrintFolderPlaces()) {
    // Another run that removes ended runs' folders may take one the moment it is made, before
    // it is locked: then a new one.
    Made made = Made::TryAgain;
    for (int nTry = 0; nTry < 3 && made == Made::TryAgain; ++nTry)
      made = MakeIn(place, kind, makeEntry);
    if (made == Made::Yes) {
      m_nError = 0;
      m_nSlot = RemoveAtTerminate(m_path, m_entry);
      return;
    }
    if (made == Made::TryAgain) m_nError = EAGAIN;
    m_nRefused = m_nError;
  }
}

CMessageText PrintFolder::Failure() const {
  if (!m_path.empty()) return {};
  CMessageText text("No private folder for the print could be made in ");
  for (std::size_t i = 0; i < m_looked.size(); ++i) {
    if (i > 0) text += i + 1 < m_looked.size() ? ", " : " or ";
    text += CMessageText("\"%1\"").Arg(CMessageText::Name(FilePath(m_looked[i])));
  }
  if (m_nRefused == 0) return text + ".";
  return text + ": " + CMessageText::ReasonOf(m_nRefused);
}

PrintFolder::Made PrintFolder::MakeIn(const std::string& place, Kind kind,
                                      const std::function<bool(const std::string&)>& makeEntry) {
  const KindNames& names = NamesOf(kind);
  std::string folder = place + "/" + names.prefix + std::string(kRandomLength, 'X');
  if (::mkdtemp(folder.data()) == nullptr) {
    m_nError = errno;
    return Made::NotHere;
  }
  // Locked while it is still at its name, the folder is the run's: no removal of ended runs'
  // folders takes it from then on. One that such a removal took meanwhile it leaves to that.
  const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // clang-format off
  struct stat locked {}, named {};
  // clang-format on
  if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0 || ::fstat(lock, &locked) != 0 ||
      ::lstat(folder.c_str(), &named) != 0 || named.st_dev != locked.st_dev ||
      named.st_ino != locked.st_ino) {
    if (lock >= 0) ::close(lock);
    return Made::TryAgain;
  }
  const std::string entry = folder + "/" + names.entry;
  if (!makeEntry(entry)) {
    m_nError = errno;
    ::unlink(entry.c_str());
    ::rmdir(folder.c_str());
    ::close(lock);
    return Made::NotHere;
  }
  m_path = folder;
  m_entry = entry;
  m_lock = lock;
  return Made::Yes;
}

PrintFolder::~PrintFolder() {
  if (m_nSlot >= 0) g_terminate[m_nSlot].nState.store(0);
  if (!m_entry.empty()) ::unlink(m_entry.c_str());
  if (!m_path.empty()) ::rmdir(m_path.c_str());
  if (m_lock >= 0) ::close(m_lock);
}

CMessageText PrintSpoolRefusal() {
  char name[1024] = {};
  const int fd = cupsTempFd(name, sizeof name);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(name);
    return {};
  }
  const int error = errno;
  // The folder of the file it tried to make.
  std::string folder(name);
  folder.resize(std::min(folder.size(), folder.rfind('/')));
  if (folder.empty()) folder = "/";
  return CMessageText(std::getenv("TMPDIR") != nullptr
                          ? "No temporary file for the print could be made in \"%1\" (TMPDIR): "
                          : "No temporary file for the print could be made in \"%1\": ")
             .Arg(CMessageText::Name(FilePath(folder))) +
         CMessageText::ReasonOf(error);
}

void RemoveEndedPrintFolders() {
  for (const std::string& place : PrintFolderPlaces()) {
    DIR* pPlace = ::opendir(place.c_str());
    if (pPlace == nullptr) continue;
    const int placeFd = ::dirfd(pPlace);
    while (const dirent* pEntry = ::readdir(pPlace)) {
      const KindNames* pNames = KindNamed(pEntry->d_name);
      if (pNames == nullptr) continue;
      const int folder =
          ::openat(placeFd, pEntry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (folder < 0) continue;
      struct stat s {};
      // Its lock taken: no run holds it, the run that made it ended; unless its entry is still
      // served, by a run of an earlier version, which held no lock.
      if (::fstat(folder, &s) == 0 && s.st_uid == ::geteuid() &&
          ::flock(folder, LOCK_EX | LOCK_NB) == 0 &&
          !Served(folder, place + "/" + pEntry->d_name, *pNames)) {
        ::unlinkat(folder, pNames->entry, 0);
        ::unlinkat(placeFd, pEntry->d_name, AT_REMOVEDIR);
      }
      ::close(folder);
    }
    ::closedir(pPlace);
  }
}
