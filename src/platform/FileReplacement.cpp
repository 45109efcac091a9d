#include "platform/FileReplacement.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/Exceptions.h"

namespace {

// The longest path and name the system takes, in bytes.
constexpr std::size_t kPathMax = PATH_MAX - 1;
constexpr std::size_t kNameMax = NAME_MAX;
// The links followed in the last name before the system's "Too many levels of symbolic links".
constexpr int kMaxLinks = 40;

// A refusal for want of permission (a read-only file, folder or file system).
bool IsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

[[noreturn]] void Throw(int error, CFileException::Cause cause = CFileException::generic) {
  throw SaveFailure(CMessageText::ReasonOf(error), cause);
}

// A name for a file beside `name` (its temporary file, its backup), made of it, a dot and six
// random letters, of at most `nRoom` bytes (and the 255 a name may take): the file's name cut
// for it, never inside a character, and random letters alone where not even the dot and six
// letters fit.
std::string SiblingName(const std::string& name, std::size_t nRoom) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::size_t nBytes = std::clamp<std::size_t>(nRoom, 1, kNameMax);
  std::string random;
  for (std::size_t i = 0; i < std::min<std::size_t>(nBytes, 6); ++i)
    random += kLetters[QRandomGenerator::global()->bounded(62)];
  if (nBytes < 7) return random;
  std::size_t n = std::min(name.size(), nBytes - 7);
  while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.substr(0, n) + "." + random;
}

// Copies the content of `from` into `to` from their starts, `to` cut to its end and flushed to
// the disk: empty on success, else the system's reason.
CMessageText CopyContent(int from, int to) {
  if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0)
    return CMessageText::ReasonOf(errno);
  std::vector<char> chunk(65536);
  off_t nCopied = 0;
  for (;;) {
    const ssize_t n = ::read(from, chunk.data(), chunk.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return CMessageText::ReasonOf(errno);
    }
    const CMessageText reason = WriteAll(to, chunk.data(), static_cast<std::size_t>(n));
    if (!reason.Empty()) return reason;
    nCopied += n;
  }
  if (::ftruncate(to, nCopied) != 0 || ::fsync(to) != 0) return CMessageText::ReasonOf(errno);
  return CMessageText();
}

}  // namespace

CMessageText WriteAll(int fd, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (n > 0) {
    const ssize_t written = ::write(fd, p, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      return CMessageText::ReasonOf(errno);
    }
    if (written == 0) return CMessageText::ReasonOf(EIO);
    p += written;
    n -= static_cast<std::size_t>(written);
  }
  return CMessageText();
}

CFileReplacement::CFileReplacement(const FilePath& target) {
  try {
    Open(target);
  } catch (...) {
    Discard();
    throw;
  }
}

CFileReplacement::~CFileReplacement() { Discard(); }

void CFileReplacement::Open(const FilePath& target) {
  // The folder and the name the system opens for `target`: the folder by the system's lookup,
  // a link in the last name followed from the link's folder. A path to that folder is kept as
  // the link's folder and its target's joined as written, which the system resolves alike.
  FilePath rest = target;  // still to be found, from m_folder (the current folder at first)
  for (int nLinks = 0;; ++nLinks) {
    const FilePath folder = rest.Folder();  // empty: the folder it is found from
    m_name = rest.Name().Bytes();
    const int fd = ::openat(m_folder < 0 ? AT_FDCWD : m_folder, folder.Empty() ? "." : folder.CStr(),
                            O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Throw(errno);
    if (m_folder >= 0) ::close(m_folder);
    m_folder = fd;
    if (!folder.Empty()) m_folderPath = folder.Bytes().front() == '/' ? folder : m_folderPath.Joined(folder);
    if (m_name.empty() || m_name == "." || m_name == "..") Throw(EISDIR);
    struct stat st {};
    if (::fstatat(m_folder, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) break;
    if (nLinks == kMaxLinks) Throw(ELOOP);
    std::vector<char> link(kPathMax + 1);
    const ssize_t n = ::readlinkat(m_folder, m_name.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) > kPathMax) Throw(n < 0 ? errno : ENAMETOOLONG);
    rest = FilePath(std::string(link.data(), static_cast<std::size_t>(n)));
  }

  // An existing file that gives no write permission stays as it is, whoever runs the program.
  struct stat st {};
  const bool bExisting = ::fstatat(m_folder, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (bExisting) {
    if (S_ISDIR(st.st_mode)) Throw(EISDIR);
    if (!S_ISREG(st.st_mode)) throw SaveFailure("Not a regular file");
    if ((st.st_mode & 0222) == 0) Throw(EACCES, CFileException::accessDenied);
    if (::faccessat(m_folder, m_name.c_str(), W_OK, 0) != 0) Throw(errno, CFileException::accessDenied);
  }
  // A folder that cannot be written (or a read-only file system) refuses for want of permission.
  if (::faccessat(m_folder, ".", W_OK, 0) != 0 && IsRefusal(errno)) Throw(errno, CFileException::accessDenied);

  // The temporary file's name leaves the path to it no longer than the system takes.
  const std::string& folderBytes = m_folderPath.Bytes();
  const std::size_t nFolder = folderBytes.empty() ? 0 : folderBytes.size() + (folderBytes.back() == '/' ? 0 : 1);
  const std::size_t nRoom = nFolder < kPathMax ? kPathMax - nFolder : 0;
  auto createSibling = [&](mode_t mode) {
    int fd = -1;
    for (int nTry = 0; nTry < 100 && fd < 0; ++nTry) {
      m_sibling = SiblingName(m_name, nRoom);
      fd = ::openat(m_folder, m_sibling.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
      const int error = errno;
      m_sibling.clear();
      Throw(error);
    }
    return fd;
  };

  if (!bExisting) {
    // A new file: the mode a new file gets (the user's mask applies), its owner the user's.
    m_fd = createSibling(0666);
    m_writePath = m_folderPath.Joined(FilePath(m_sibling));
    return;
  }
  if (st.st_nlink == 1) {
    // Made private, then given the file's owner and group where the system allows it, and its
    // mode (a change of owner clears the set-id bits, so the mode comes last).
    m_fd = createSibling(0600);
    struct stat own {};
    if (::fstat(m_fd, &own) != 0) Throw(errno);
    if ((own.st_uid == st.st_uid && own.st_gid == st.st_gid) || ::fchown(m_fd, st.st_uid, st.st_gid) == 0) {
      if (::fchmod(m_fd, st.st_mode & 07777) != 0) Throw(errno);
      m_writePath = m_folderPath.Joined(FilePath(m_sibling));
      return;
    }
    ::close(m_fd);
    m_fd = -1;
    ::unlinkat(m_folder, m_sibling.c_str(), 0);
    m_sibling.clear();
  }

  // Written in place. The file is read for its backup; without read permission it cannot be
  // saved as it is.
  m_fd = ::openat(m_folder, m_name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (m_fd < 0) Throw(errno, IsRefusal(errno) ? CFileException::accessDenied : CFileException::generic);
  if (::fstat(m_fd, &st) != 0) Throw(errno);
  // The backup is private unless it can take the file's owner and group, and then its mode:
  // it is read by those who may read the file.
  m_backup = createSibling(0600);
  if (::fchown(m_backup, st.st_uid, st.st_gid) == 0) ::fchmod(m_backup, st.st_mode & 0666);
  const CMessageText reason = CopyContent(m_fd, m_backup);
  if (!reason.Empty()) throw SaveFailure(reason);
  if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0) Throw(errno);
  m_bInPlace = true;
  // The file itself, by the path it was named by.
  m_writePath = target;
}

FilePath CFileReplacement::Discard() noexcept {
  FilePath kept;
  if (m_fd >= 0 && m_bInPlace && !m_bDone) {
    if (CopyContent(m_backup, m_fd).Empty())
      ::unlinkat(m_folder, m_sibling.c_str(), 0);
    else
      kept = m_folderPath.Joined(FilePath(m_sibling));
  } else if (!m_bDone && !m_sibling.empty()) {
    ::unlinkat(m_folder, m_sibling.c_str(), 0);
  }
  for (int* fd : {&m_fd, &m_backup, &m_folder}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  m_sibling.clear();
  m_bDone = true;
  return kept;
}

void CFileReplacement::Abandon(const CMessageText& reason) {
  const FilePath kept = Discard();
  CMessageText text = reason;
  if (!kept.Empty()) text += "\nThe previous content is kept in " + CMessageText::Name(kept) + ".";
  throw SaveFailure(text);
}

void CFileReplacement::Commit() {
  if (::fsync(m_fd) != 0) Abandon(CMessageText::ReasonOf(errno));
  if (m_bInPlace) {
    m_bDone = true;
    ::unlinkat(m_folder, m_sibling.c_str(), 0);
  } else {
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) Abandon(CMessageText::ReasonOf(errno));
    if (::renameat(m_folder, m_sibling.c_str(), m_folder, m_name.c_str()) != 0)
      Abandon(CMessageText::ReasonOf(errno));
    m_bDone = true;
  }
  Discard();
}
