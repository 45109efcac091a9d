#include "platform/FileNames.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// The longest path and name the system takes, in bytes.
constexpr std::size_t kPathMax = PATH_MAX - 1;
constexpr std::size_t kNameMax = NAME_MAX;
// The links followed in the last name before the system's "Too many levels of symbolic links".
constexpr int kMaxLinks = 40;

// At most `n` bytes of `s`, never cut inside a character.
std::string Cut(const std::string& s, std::size_t n) {
  n = std::min(n, s.size());
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

}  // namespace

int FindFolderAndName(const FilePath& target, int& folder, FilePath& folderPath,
                      std::string& name) {
  FilePath rest = target;  // still to be found, from `folder` (the current folder at first)
  for (int nLinks = 0;; ++nLinks) {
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
    if (n <= 0 || static_cast<std::size_t>(n) > kPathMax) return n < 0 ? errno : ENAMETOOLONG;
    rest = FilePath(std::string(link.data(), static_cast<std::size_t>(n)));
  }
}

std::size_t NameRoom(const FilePath& folderPath) {
  const std::string& bytes = folderPath.Bytes();
  const std::size_t nFolder = bytes.empty() ? 0 : bytes.size() + (bytes.back() == '/' ? 0 : 1);
  return std::clamp<std::size_t>(nFolder < kPathMax ? kPathMax - nFolder : 0, 1, kNameMax);
}

std::string SiblingName(const std::string& name, std::size_t nBytes) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string random;
  for (std::size_t i = 0; i < std::min<std::size_t>(nBytes, 6); ++i)
    random += kLetters[QRandomGenerator::global()->bounded(62)];
  if (nBytes < 7) return random;
  return Cut(name, nBytes - 7) + "." + random;
}

std::string BackupName(const std::string& name, std::size_t nBytes) {
  const std::size_t dot = name.rfind('.');
  const bool bExtension = dot != std::string::npos && dot > 0;
  const std::string tail = ".backup" + (bExtension ? name.substr(dot) : std::string());
  std::string backup;
  if (tail.size() < nBytes)
    backup = Cut(bExtension ? name.substr(0, dot) : name, nBytes - tail.size()) + tail;
  else
    backup = Cut(name, nBytes - 1) + "~";
  if (backup == name) backup.back() = '#';
  return backup;
}

void SyncFolder(int folder) {
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
