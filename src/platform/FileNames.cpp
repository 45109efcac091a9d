#include "platform/FileNames.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

#include "platform/FileChangeHook.h"

namespace {

// The longest path and name the system takes, in bytes.
constexpr std::size_t kPathMax = PATH_MAX - 1;
constexpr std::size_t kNameMax = NAME_MAX;
// The links followed in the last name before the system's "Too many levels of symbolic links".
constexpr int kMaxLinks = 40;

// The letters of a name's random part, one of them in a pattern's place of one.
constexpr char kAnyLetter = '\x01';
constexpr std::size_t kRandomLetters = 6;

// `n` random letters and digits.
std::string RandomLetters(std::size_t n) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string random;
  for (std::size_t i = 0; i < n; ++i) random += kLetters[QRandomGenerator::global()->bounded(62)];
  return random;
}

// At most `n` bytes of `s`, never cut inside a character.
std::string Cut(const std::string& s, std::size_t n) {
  n = std::min(n, s.size());
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

// BackupName with `mark` after ".backup" and a dot, or after the "~".
std::string MarkedBackupName(const std::string& name, std::size_t nBytes, const std::string& mark) {
  const std::size_t dot = name.rfind('.');
  const bool bExtension = dot != std::string::npos && dot > 0;
  const std::string tail = ".backup" + (mark.empty() ? std::string() : "." + mark) +
                           (bExtension ? name.substr(dot) : std::string());
  std::string backup;
  if (tail.size() < nBytes)
    backup = Cut(bExtension ? name.substr(0, dot) : name, nBytes - tail.size()) + tail;
  else
    backup = Cut(name, nBytes - std::min(nBytes, 1 + mark.size())) + "~" + mark;
  if (backup == name) backup.back() = '#';
  return backup;
}

}  // namespace

int FindFolderAndName(const FilePath& target, int& folder, FilePath& folderPath, std::string& name,
                      int* pLinks, std::vector<uid_t>* pLinkOwners) {
  FilePath rest = target;  // still to be found, from `folder` (the current folder at first)
  for (int nLinks = 0;; ++nLinks) {
    if (pLinks != nullptr) *pLinks = nLinks;
    const FilePath restFolder = rest.Folder();  // empty: the folder it is found from
    name = rest.Name().Bytes();
    const int fd =
        ::openat(folder < 0 ? AT_FDCWD : folder, restFolder.Empty() ? "." : restFolder.CStr(),
                 O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    if (folder >= 0) ::close(folder);
    folder = fd;
    if (!restFolder.Empty())
      folderPath = restFolder.Bytes().front() == '/' ? restFolder : folderPath.Joined(restFolder);
    if (name.empty() || name == "." || name == "..") return EISDIR;
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
      return 0;
    if (nLinks == kMaxLinks) return ELOOP;
    std::vector<char> link(kPathMax + 1);
    const ssize_t n = ::readlinkat(folder, name.c_str(), link.data(), link.size());
    // A link that another program took away meanwhile: its read finds no link, or none at all
    // (through sshfs, whose view of the name may lag, the server's failure or a bad message).
    if (n < 0 && (errno == EINVAL || errno == ENOENT || errno == EPERM || errno == EBADMSG))
      return kNameChanged;
    if (n <= 0 || static_cast<std::size_t>(n) > kPathMax) return n < 0 ? errno : ENAMETOOLONG;
    if (pLinkOwners != nullptr) pLinkOwners->push_back(st.st_uid);
    rest = FilePath(std::string(link.data(), static_cast<std::size_t>(n)));
  }
}

std::size_t NameRoom(const FilePath& folderPath) {
  const std::string& bytes = folderPath.Bytes();
  const std::size_t nFolder = bytes.empty() ? 0 : bytes.size() + (bytes.back() == '/' ? 0 : 1);
  return std::clamp<std::size_t>(nFolder < kPathMax ? kPathMax - nFolder : 0, 1, kNameMax);
}

std::string SiblingName(const std::string& name, std::size_t nBytes) {
  const std::string random = RandomLetters(std::min(nBytes, kRandomLetters));
  if (nBytes < kRandomLetters + 1) return random;
  return Cut(name, nBytes - kRandomLetters - 1) + "." + random;
}

std::string BackupName(const std::string& name, std::size_t nBytes) {
  return MarkedBackupName(name, nBytes, std::string());
}

std::string UniqueBackupName(const std::string& name, std::size_t nBytes) {
  return MarkedBackupName(name, nBytes, RandomLetters(kRandomLetters));
}

bool IsBackupNameOf(const std::string& entry, const std::string& name, std::size_t nBytes) {
  if (entry == BackupName(name, nBytes)) return true;
  const std::string pattern =
      MarkedBackupName(name, nBytes, std::string(kRandomLetters, kAnyLetter));
  if (entry.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    const bool bAny = pattern[i] == kAnyLetter;
    if (bAny ? !std::isalnum(static_cast<unsigned char>(entry[i])) : entry[i] != pattern[i])
      return false;
  }
  return true;
}

int NameWithoutReplacing(int folder, const std::string& from, const std::string& to) {
  if (Changing("renameat", [&] {
        return ::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE);
      }) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (Changing("linkat", [&] { return ::linkat(folder, from.c_str(), folder, to.c_str(), 0); }) ==
      0) {
    Changing("unlinkat", [&] { return ::unlinkat(folder, from.c_str(), 0); });
    return 0;
  }
  if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // Neither (FAT through FUSE): no file has the name just before the rename gives it.
  struct stat st {};
  if (::fstatat(folder, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  if (Changing("renameat", [&] { return ::renameat(folder, from.c_str(), folder, to.c_str()); }) ==
      0)
    return 0;
  return errno;
}

std::string SelfLink(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

bool SelfLinkLeadsTo(int fd) {
  struct stat opened {};
  struct stat linked {};
  return ::fstat(fd, &opened) == 0 && ::stat(SelfLink(fd).c_str(), &linked) == 0 &&
         opened.st_dev == linked.st_dev && opened.st_ino == linked.st_ino;
}

int CreateUnnamed(int folder, mode_t mode) {
  const int fd = Changing(
      "tmpfile", [&] { return ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode); });
  if (fd < 0) return -1;
  // Named by the link the system keeps for its descriptor (NameUnnamed): where that link does
  // not lead to it, it could never be named, and it goes at once, as where none is made.
  if (SelfLinkLeadsTo(fd)) return fd;
  ::close(fd);
  errno = EOPNOTSUPP;
  return -1;
}

bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR; }

int NameUnnamed(int fd, int folder, const std::string& to) {
  // The file by the link the system keeps for the descriptor: linkat of the descriptor itself
  // (AT_EMPTY_PATH) needs a privilege.
  const std::string self = SelfLink(fd);
  if (Changing("linkat", [&] {
        return ::linkat(AT_FDCWD, self.c_str(), folder, to.c_str(), AT_SYMLINK_FOLLOW);
      }) == 0)
    return 0;
  return errno;
}

void SyncFolder(int folder) {
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
