#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/FileAttributes.h"
#include "platform/FileNames.h"

namespace {

constexpr const char* kChangedText = "The file was changed by another program while it was opened.";

// A refusal for want of permission (a read-only file, folder or file system).
bool IsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

[[noreturn]] void Throw(int error, CFileException::Cause cause = CFileException::generic) {
  throw SaveFailure(CMessageText::ReasonOf(error), cause);
}
// The system's refusal, for want of permission or else.
[[noreturn]] void ThrowOpenError(int error) {
  Throw(error, IsRefusal(error) ? CFileException::accessDenied : CFileException::generic);
}

// A descriptor closed at the end of its scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return m_fd; }
  int Release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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
  if (Changing("ftruncate", [&] { return ::ftruncate(to, nCopied); }) != 0 ||
      Changing("fsync", [&] { return ::fsync(to); }) != 0)
    return CMessageText::ReasonOf(errno);
  return CMessageText();
}

}  // namespace

CMessageText WriteAll(int fd, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (n > 0) {
    const ssize_t written = Changing("write", [&] { return ::write(fd, p, n); });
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

CMessageText PreviousContentKeptText(const FilePath& backup) {
  return CMessageText("The previous content is kept in %1.").Arg(CMessageText::Name(backup));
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

FilePath CFileReplacement::BackupPathOf(const FilePath& target) {
  int folder = -1;
  FilePath folderPath;
  std::string name;
  FilePath backup;
  try {
    if (FindFolderAndName(target, folder, folderPath, name) != 0) throw std::exception();
    const std::string backupName = BackupName(name, NameRoom(folderPath));
    struct stat st {};
    if (::fstatat(folder, backupName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      backup = folderPath.Joined(FilePath(backupName));
  } catch (const std::exception&) {
  }
  if (folder >= 0) ::close(folder);
  return backup;
}

void CFileReplacement::Open(const FilePath& target) {
  if (const int error = FindFolderAndName(target, m_folder, m_folderPath, m_name); error != 0)
    Throw(error);
  struct stat st {};
  Fd file(OpenExisting(target, st));
  if (m_bNew) {
    // A new file: the mode a new file gets (the user's mask applies), its owner the user's;
    // Commit() gives it the name only where no other file has taken it meanwhile.
    m_fd = CreateSibling(0666);
    return;
  }
  if (st.st_nlink == 1 && CreateReplacement(file.Get(), st)) return;
  WriteInto(file.Release(), st);
}

int CFileReplacement::OpenExisting(const FilePath& target, struct stat& st) {
  // The file the system itself opens for the path, with its rules (fs.protected_symlinks
  // refuses to follow another user's link in a sticky folder open to all), and the name the
  // walk found: both must be the same file, or the same absence of one.
  const Fd found(::open(target.CStr(), O_PATH | O_CLOEXEC));
  if (found.Get() < 0 && errno != ENOENT) ThrowOpenError(errno);
  m_bNew = found.Get() < 0;
  if (!m_bNew) {
    if (::fstat(found.Get(), &st) != 0) Throw(errno);
    if (S_ISDIR(st.st_mode)) Throw(EISDIR);
    if (!S_ISREG(st.st_mode)) throw SaveFailure("Not a regular file");
  }
  struct stat there {};
  const bool bThere = ::fstatat(m_folder, m_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
  if (bThere == m_bNew || (bThere && !SameFile(st, there))) throw SaveFailure(kChangedText);

  // An existing file that gives no write permission stays as it is, whoever runs the program.
  if (!m_bNew && (st.st_mode & 0222) == 0) Throw(EACCES, CFileException::accessDenied);
  // The system opens an existing file for writing as a program creating it would, which
  // fs.protected_regular refuses for another user's file in a sticky folder open to all: not
  // cut, and never a FIFO's or a device's open (it was found a regular file).
  Fd file(m_bNew ? -1 : Changing("open", [&] {
    return ::open(target.CStr(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  }));
  if (!m_bNew) {
    if (file.Get() < 0) ThrowOpenError(errno);
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0) Throw(errno);
    if (!SameFile(st, opened)) {
      // The file went away meanwhile and the open made a new one, empty and the user's: it goes
      // again where the name the walk found is still that file.
      if (opened.st_size == 0 && opened.st_uid == ::geteuid() && opened.st_nlink == 1 &&
          ::fstatat(m_folder, m_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
          SameFile(opened, there))
        Changing("unlinkat", [&] { return ::unlinkat(m_folder, m_name.c_str(), 0); });
      throw SaveFailure(kChangedText);
    }
  }
  // A folder that cannot be written (or a read-only file system) refuses for want of permission.
  if (::faccessat(m_folder, ".", W_OK, 0) != 0 && IsRefusal(errno))
    Throw(errno, CFileException::accessDenied);
  return file.Release();
}

int CFileReplacement::CreateSibling(mode_t mode) {
  const std::size_t nRoom = NameRoom(m_folderPath);
  int fd = -1;
  for (int nTry = 0; nTry < 100 && fd < 0; ++nTry) {
    m_sibling = SiblingName(m_name, nRoom);
    fd = Changing("openat", [&] {
      return ::openat(m_folder, m_sibling.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    });
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    m_sibling.clear();
    Throw(error);
  }
  return fd;
}

bool CFileReplacement::CreateReplacement(int file, const struct stat& st) {
  // Made private, then given the file's owner and group where the system allows it, its
  // extended attributes (its access control list) and its mode (a change of owner and an
  // access control list may clear the set-id bits, so the mode comes last).
  m_fd = CreateSibling(0600);
  struct stat own {};
  if (::fstat(m_fd, &own) != 0) Throw(errno);
  if (((own.st_uid == st.st_uid && own.st_gid == st.st_gid) ||
       Changing("fchown", [&] { return ::fchown(m_fd, st.st_uid, st.st_gid); }) == 0) &&
      CopyAttributes(file, m_fd)) {
    if (Changing("fchmod", [&] { return ::fchmod(m_fd, st.st_mode & 07777); }) != 0) Throw(errno);
    return true;
  }
  ::close(m_fd);
  m_fd = -1;
  Changing("unlinkat", [&] { return ::unlinkat(m_folder, m_sibling.c_str(), 0); });
  m_sibling.clear();
  return false;
}

void CFileReplacement::WriteInto(int file, struct stat& st) {
  // Under a lock that another save into the file waits for, from before its backup to the end;
  // once it has the lock, the name must still be the file.
  m_fd = file;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  int nLocked;
  do {
    nLocked = Changing("lock", [&] { return ::fcntl(m_fd, F_OFD_SETLKW, &lock); });
  } while (nLocked != 0 && errno == EINTR);
  if (nLocked != 0 && errno != ENOLCK && errno != EINVAL && errno != EOPNOTSUPP) Throw(errno);
  if (::fstat(m_fd, &st) != 0) Throw(errno);
  struct stat there {};
  if (::fstatat(m_folder, m_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(st, there))
    throw SaveFailure(kChangedText);
  // The file is read for its backup; without read permission it cannot be saved as it is.
  const Fd reading(
      ::openat(m_folder, m_name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (reading.Get() < 0) ThrowOpenError(errno);
  struct stat readStat {};
  if (::fstat(reading.Get(), &readStat) != 0) Throw(errno);
  if (!SameFile(st, readStat)) throw SaveFailure(kChangedText);
  MakeBackup(reading.Get(), st);
  // From here a failure puts the old content back from the backup: said before the file is
  // emptied, so that a failed emptying is undone too.
  m_bInPlace = true;
  if (Changing("ftruncate", [&] { return ::ftruncate(m_fd, 0); }) != 0) Throw(errno);
}

void CFileReplacement::MakeBackup(int reading, const struct stat& st) {
  // The backup is made whole under a temporary name, then takes its own name beside the file,
  // where the file's Open finds it. A file that already has that name (the user's own, or the
  // backup of a save cut off earlier, which may hold the only whole copy) is never replaced:
  // the save stops, nothing changed, and says which file is in the way.
  m_backup = CreateSibling(0600);
  if (const int error = GiveBackupAccess(m_backup, reading, st); error != 0) Throw(error);
  const CMessageText reason = CopyContent(reading, m_backup);
  if (!reason.Empty()) throw SaveFailure(reason);
  const std::string backupName = BackupName(m_name, NameRoom(m_folderPath));
  int nRenamed = Changing("renameat", [&] {
    return ::renameat2(m_folder, m_sibling.c_str(), m_folder, backupName.c_str(), RENAME_NOREPLACE);
  });
  if (nRenamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // No such rename on this file system: a second name made without replacing, then the
    // temporary name removed.
    nRenamed = Changing("linkat", [&] {
      return ::linkat(m_folder, m_sibling.c_str(), m_folder, backupName.c_str(), 0);
    });
    if (nRenamed == 0) {
      const std::string temporary = std::exchange(m_sibling, backupName);
      Changing("unlinkat", [&] { return ::unlinkat(m_folder, temporary.c_str(), 0); });
    }
  }
  if (nRenamed != 0 && errno == EEXIST)
    throw SaveFailure(CMessageText::Name(m_folderPath.Joined(FilePath(backupName))) +
                      " already exists. The save keeps the document's previous content under that "
                      "name while it writes: move or remove that file, then save again.");
  if (nRenamed != 0) Throw(errno);
  m_sibling = backupName;
  SyncFolder(m_folder);
}

FilePath CFileReplacement::Discard() noexcept {
  FilePath kept;
  if (m_fd >= 0 && m_bInPlace && !m_bDone) {
    if (CopyContent(m_backup, m_fd).Empty())
      Changing("unlinkat", [&] { return ::unlinkat(m_folder, m_sibling.c_str(), 0); });
    else
      kept = m_folderPath.Joined(FilePath(m_sibling));
  } else if (!m_bDone && !m_sibling.empty()) {
    Changing("unlinkat", [&] { return ::unlinkat(m_folder, m_sibling.c_str(), 0); });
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
  if (!kept.Empty()) text += "\n" + PreviousContentKeptText(kept);
  throw SaveFailure(text);
}

void CFileReplacement::Commit() {
  if (Changing("fsync", [&] { return ::fsync(m_fd); }) != 0) Abandon(CMessageText::ReasonOf(errno));
  if (m_bInPlace) {
    m_bDone = true;
    Changing("unlinkat", [&] { return ::unlinkat(m_folder, m_sibling.c_str(), 0); });
  } else {
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) Abandon(CMessageText::ReasonOf(errno));
    // A new file takes no name that another file has taken since the save began.
    int nRenamed = Changing("renameat", [&] {
      return m_bNew ? ::renameat2(m_folder, m_sibling.c_str(), m_folder, m_name.c_str(),
                                  RENAME_NOREPLACE)
                    : ::renameat(m_folder, m_sibling.c_str(), m_folder, m_name.c_str());
    });
    if (nRenamed != 0 && m_bNew && (errno == EINVAL || errno == ENOSYS))  // no such rename there
      nRenamed = Changing("renameat", [&] {
        return ::renameat(m_folder, m_sibling.c_str(), m_folder, m_name.c_str());
      });
    if (nRenamed != 0) Abandon(CMessageText::ReasonOf(errno));
    m_bDone = true;
  }
  SyncFolder(m_folder);
  Discard();
}

void ReplaceFileContent(const FilePath& target, const void* data, std::size_t n) {
  CFileReplacement file(target);
  const CMessageText reason = WriteAll(file.Handle(), data, n);
  if (!reason.Empty()) file.Abandon(reason);
  file.Commit();
}
