#include "platform/FileReplacement.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"

namespace {

// The longest path and name the system takes, in bytes.
constexpr std::size_t kPathMax = PATH_MAX - 1;
constexpr std::size_t kNameMax = NAME_MAX;
// The links followed in the last name before the system's "Too many levels of symbolic links".
constexpr int kMaxLinks = 40;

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

FileChangeHook& Hook() {
  static FileChangeHook hook;
  return hook;
}

// Makes a call that changes a file (returning -1 with errno on failure), as the tests' hook has
// it go.
template <class Call>
auto Changing(const char* what, Call call) -> decltype(call()) {
  const FileChange change = Hook() ? Hook()(what) : FileChange::make;
  if (change == FileChange::failBefore) {
    errno = EIO;
    return -1;
  }
  const auto result = call();
  if (change == FileChange::failAfter && result >= 0) {
    errno = EIO;
    return -1;
  }
  return result;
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

// At most `n` bytes of `s`, never cut inside a character.
std::string Cut(const std::string& s, std::size_t n) {
  n = std::min(n, s.size());
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

// The bytes a name beside a file may take in `folderPath` (the path to it no longer than the
// system takes), at least one and at most the 255 a name may take.
std::size_t NameRoom(const FilePath& folderPath) {
  const std::string& bytes = folderPath.Bytes();
  const std::size_t nFolder = bytes.empty() ? 0 : bytes.size() + (bytes.back() == '/' ? 0 : 1);
  return std::clamp<std::size_t>(nFolder < kPathMax ? kPathMax - nFolder : 0, 1, kNameMax);
}

// A name for a temporary file beside `name`, made of it, a dot and six random letters, of at
// most `nBytes` bytes: the file's name cut for it, random letters alone where not even the dot
// and six letters fit.
std::string SiblingName(const std::string& name, std::size_t nBytes) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string random;
  for (std::size_t i = 0; i < std::min<std::size_t>(nBytes, 6); ++i)
    random += kLetters[QRandomGenerator::global()->bounded(62)];
  if (nBytes < 7) return random;
  return Cut(name, nBytes - 7) + "." + random;
}

// The backup's name beside `name`, of at most `nBytes` bytes: ".backup" before the name's
// extension ("doc.qlx": "doc.backup.qlx", "notes": "notes.backup"), the name cut for it; where
// even that does not fit, the name cut and a "~".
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

// The folder (open, O_PATH) and the name the system opens for `target`: the folder by the
// system's lookup, a link in the last name followed from the link's folder; and a path to that
// folder, the link's folder and its target's joined as written, which the system resolves
// alike. `folder` is closed and replaced as the links lead on.
void FindFolderAndName(const FilePath& target, int& folder, FilePath& folderPath,
                       std::string& name) {
  FilePath rest = target;  // still to be found, from `folder` (the current folder at first)
  for (int nLinks = 0;; ++nLinks) {
    const FilePath restFolder = rest.Folder();  // empty: the folder it is found from
    name = rest.Name().Bytes();
    const int fd =
        ::openat(folder < 0 ? AT_FDCWD : folder, restFolder.Empty() ? "." : restFolder.CStr(),
                 O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Throw(errno);
    if (folder >= 0) ::close(folder);
    folder = fd;
    if (!restFolder.Empty())
      folderPath = restFolder.Bytes().front() == '/' ? restFolder : folderPath.Joined(restFolder);
    if (name.empty() || name == "." || name == "..") Throw(EISDIR);
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
      return;
    if (nLinks == kMaxLinks) Throw(ELOOP);
    std::vector<char> link(kPathMax + 1);
    const ssize_t n = ::readlinkat(folder, name.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) > kPathMax) Throw(n < 0 ? errno : ENAMETOOLONG);
    rest = FilePath(std::string(link.data(), static_cast<std::size_t>(n)));
  }
}

// Flushes a folder's entries (a rename or a new name in it) to the disk, where it can.
void SyncFolder(int folder) {
  const Fd fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) ::fsync(fd.Get());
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

// The names of a file's extended attributes (an access control list is one of them); none
// where the file system has none; nullopt where they cannot be read.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
  for (;;) {
    const ssize_t n = ::flistxattr(fd, nullptr, 0);
    if (n < 0) {
      if (errno == ENOTSUP) return std::vector<std::string>();
      return std::nullopt;
    }
    std::string list(static_cast<std::size_t>(n), '\0');
    const ssize_t m = ::flistxattr(fd, list.data(), list.size());
    if (m < 0 && errno == ERANGE) continue;  // grown meanwhile
    if (m < 0) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < static_cast<std::size_t>(m);) {
      const std::size_t end = list.find('\0', i);
      names.push_back(list.substr(i, end - i));
      i = end + 1;
    }
    return names;
  }
}

// An attribute's value; nullopt where it is gone or cannot be read (errno says why).
std::optional<std::string> AttributeValue(int fd, const char* name) {
  for (;;) {
    const ssize_t n = ::fgetxattr(fd, name, nullptr, 0);
    if (n < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(n), '\0');
    const ssize_t m = ::fgetxattr(fd, name, value.data(), value.size());
    if (m < 0 && errno == ERANGE) continue;
    if (m < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(m));
    return value;
  }
}

// Gives `to` the extended attributes of `from`, exactly (those `from` lacks removed): whether
// every one could be given.
bool CopyAttributes(int from, int to) {
  const std::optional<std::vector<std::string>> names = AttributeNames(from);
  const std::optional<std::vector<std::string>> present = AttributeNames(to);
  if (!names || !present) return false;
  for (const std::string& name : *present) {
    if (std::find(names->begin(), names->end(), name) != names->end()) continue;
    if (Changing("fremovexattr", [&] { return ::fremovexattr(to, name.c_str()); }) != 0)
      return false;
  }
  for (const std::string& name : *names) {
    const std::optional<std::string> value = AttributeValue(from, name.c_str());
    if (!value) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return false;
    }
    if (Changing("fsetxattr", [&] {
          return ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0);
        }) != 0)
      return false;
  }
  return true;
}

// An access control list as the system stores it in the attribute "system.posix_acl_access":
// a version (2), then entries of a tag, permissions and an id, little-endian.
constexpr const char* kAclAttribute = "system.posix_acl_access";
enum AclTag : std::uint16_t {
  kUserObj = 1,
  kUser = 2,
  kGroupObj = 4,
  kGroup = 8,
  kMask = 16,
  kOther = 32
};
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t perm;
  std::uint32_t id;
};
constexpr std::uint32_t kAclVersion = 2;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

std::uint32_t Le(const std::string& bytes, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}
void PutLe(std::string& bytes, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A file's access control list: its attribute, or the three entries of its mode where it has
// none.
std::vector<AclEntry> AclOf(int fd, mode_t mode) {
  const std::optional<std::string> bytes = AttributeValue(fd, kAclAttribute);
  std::vector<AclEntry> entries;
  if (bytes && bytes->size() >= 4 && (bytes->size() - 4) % 8 == 0 &&
      Le(*bytes, 0, 4) == kAclVersion) {
    for (std::size_t at = 4; at < bytes->size(); at += 8)
      entries.push_back({static_cast<std::uint16_t>(Le(*bytes, at, 2)),
                         static_cast<std::uint16_t>(Le(*bytes, at + 2, 2)), Le(*bytes, at + 4, 4)});
    return entries;
  }
  return {{kUserObj, static_cast<std::uint16_t>((mode >> 6) & 7), kNoId},
          {kGroupObj, static_cast<std::uint16_t>((mode >> 3) & 7), kNoId},
          {kOther, static_cast<std::uint16_t>(mode & 7), kNoId}};
}

// The list of a backup owned by `backupUid` and `backupGid` of the file `st` whose list is
// `file`: its owner reads and writes it, the file's owner reads it, and everyone else gets what
// the file grants them (to read and write; named users and groups as the file's mask leaves
// them), so that nobody reads it whom the file does not admit.
std::vector<AclEntry> BackupAcl(const std::vector<AclEntry>& file, const struct stat& st,
                                uid_t backupUid, gid_t backupGid) {
  std::uint16_t mask = 7;
  for (const AclEntry& e : file)
    if (e.tag == kMask) mask = e.perm;
  std::map<std::uint32_t, std::uint16_t> users, groups;
  std::uint16_t other = 0;
  for (const AclEntry& e : file) {
    const auto granted = static_cast<std::uint16_t>(e.perm & mask & 6);
    if (e.tag == kUser) users[e.id] = granted;
    if (e.tag == kGroupObj) groups[st.st_gid] |= granted;
    if (e.tag == kGroup) groups[e.id] |= granted;
    if (e.tag == kOther) other = e.perm & 6;
  }
  users[st.st_uid] = 4;
  users.erase(backupUid);
  const std::uint16_t ownGroup = groups.count(backupGid) != 0 ? groups[backupGid] : 0;
  groups.erase(backupGid);
  std::vector<AclEntry> entries{{kUserObj, 6, kNoId}};
  std::uint16_t groupClass = ownGroup;
  for (const auto& [uid, perm] : users) {
    entries.push_back({kUser, perm, uid});
    groupClass |= perm;
  }
  entries.push_back({kGroupObj, ownGroup, kNoId});
  for (const auto& [gid, perm] : groups) {
    entries.push_back({kGroup, perm, gid});
    groupClass |= perm;
  }
  if (entries.size() > 2) entries.push_back({kMask, groupClass, kNoId});
  entries.push_back({kOther, other, kNoId});
  return entries;
}

// Makes the backup `fd` of the file `st` (open as `file`) as readable as the file and no more,
// and readable by the file's owner: the file's owner and group where the system allows it, else
// its group where it can, and an access control list (BackupAcl); its other attributes where
// they can be given. Where the file system keeps no list, the mode alone (the owner then reads
// it only where its group or everyone may). The system's reason where a step fails.
void ProtectBackup(int fd, int file, const struct stat& st) {
  if (Changing("fchown", [&] { return ::fchown(fd, st.st_uid, st.st_gid); }) != 0)
    Changing("fchown", [&] { return ::fchown(fd, static_cast<uid_t>(-1), st.st_gid); });
  struct stat own {};
  if (::fstat(fd, &own) != 0) Throw(errno);
  const std::vector<AclEntry> acl = BackupAcl(AclOf(file, st.st_mode), st, own.st_uid, own.st_gid);
  // The list first where it has more than the mode can say (it sets the mode too), so that the
  // backup is at no moment more readable than the file.
  bool bListed = false;
  if (acl.size() > 3) {
    std::string bytes;
    PutLe(bytes, kAclVersion, 4);
    for (const AclEntry& e : acl) {
      PutLe(bytes, e.tag, 2);
      PutLe(bytes, e.perm, 2);
      PutLe(bytes, e.id, 4);
    }
    bListed = Changing("fsetxattr", [&] {
                return ::fsetxattr(fd, kAclAttribute, bytes.data(), bytes.size(), 0);
              }) == 0;
    if (!bListed && errno != ENOTSUP) Throw(errno);
  }
  if (!bListed) {
    mode_t mode = 0;
    for (const AclEntry& e : acl) {
      if (e.tag == kUserObj) mode |= static_cast<mode_t>(e.perm) << 6;
      if (e.tag == kGroupObj) mode |= static_cast<mode_t>(e.perm) << 3;
      if (e.tag == kOther) mode |= e.perm;
    }
    if (Changing("fchmod", [&] { return ::fchmod(fd, mode); }) != 0) Throw(errno);
  }
  if (const std::optional<std::vector<std::string>> names = AttributeNames(file)) {
    for (const std::string& name : *names) {
      if (name == kAclAttribute) continue;
      if (const std::optional<std::string> value = AttributeValue(file, name.c_str()))
        Changing("fsetxattr",
                 [&] { return ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0); });
    }
  }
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

FileChangeHook SetFileChangeHookForTesting(FileChangeHook hook) {
  return std::exchange(Hook(), std::move(hook));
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
    FindFolderAndName(target, folder, folderPath, name);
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
  // The folder and the name, and the file the system itself opens for the path, with its rules
  // (fs.protected_symlinks refuses to follow another user's link in a sticky folder open to
  // all): both must be the same file, or the same absence of one.
  FindFolderAndName(target, m_folder, m_folderPath, m_name);
  const Fd found(::open(target.CStr(), O_PATH | O_CLOEXEC));
  if (found.Get() < 0 && errno != ENOENT) ThrowOpenError(errno);
  m_bNew = found.Get() < 0;
  struct stat st {};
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

  const std::size_t nRoom = NameRoom(m_folderPath);
  auto createSibling = [&](mode_t mode) {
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
  };

  if (m_bNew) {
    // A new file: the mode a new file gets (the user's mask applies), its owner the user's;
    // Commit() gives it the name only where no other file has taken it meanwhile.
    m_fd = createSibling(0666);
    m_writePath = m_folderPath.Joined(FilePath(m_sibling));
    return;
  }
  if (st.st_nlink == 1) {
    // Made private, then given the file's owner and group where the system allows it, its
    // extended attributes (its access control list) and its mode (a change of owner and an
    // access control list may clear the set-id bits, so the mode comes last).
    m_fd = createSibling(0600);
    struct stat own {};
    if (::fstat(m_fd, &own) != 0) Throw(errno);
    if (((own.st_uid == st.st_uid && own.st_gid == st.st_gid) ||
         Changing("fchown", [&] { return ::fchown(m_fd, st.st_uid, st.st_gid); }) == 0) &&
        CopyAttributes(file.Get(), m_fd)) {
      if (Changing("fchmod", [&] { return ::fchmod(m_fd, st.st_mode & 07777); }) != 0) Throw(errno);
      m_writePath = m_folderPath.Joined(FilePath(m_sibling));
      return;
    }
    ::close(m_fd);
    m_fd = -1;
    Changing("unlinkat", [&] { return ::unlinkat(m_folder, m_sibling.c_str(), 0); });
    m_sibling.clear();
  }

  // Written in place, under a lock that another save into the file waits for, from before its
  // backup to the end; once it has the lock, the name must still be the file.
  m_fd = file.Release();
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  int nLocked;
  do {
    nLocked = Changing("lock", [&] { return ::fcntl(m_fd, F_OFD_SETLKW, &lock); });
  } while (nLocked != 0 && errno == EINTR);
  if (nLocked != 0 && errno != ENOLCK && errno != EINVAL && errno != EOPNOTSUPP) Throw(errno);
  if (::fstat(m_fd, &st) != 0) Throw(errno);
  if (::fstatat(m_folder, m_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(st, there))
    throw SaveFailure(kChangedText);
  // The file is read for its backup; without read permission it cannot be saved as it is.
  const Fd reading(
      ::openat(m_folder, m_name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (reading.Get() < 0) ThrowOpenError(errno);
  struct stat readStat {};
  if (::fstat(reading.Get(), &readStat) != 0) Throw(errno);
  if (!SameFile(st, readStat)) throw SaveFailure(kChangedText);
  // The backup is made whole under a temporary name, then takes its own name beside the file,
  // where the file's Open finds it. A file that already has that name (the user's own, or the
  // backup of a save cut off earlier, which may hold the only whole copy) is never replaced:
  // the save stops, nothing changed, and says which file is in the way.
  m_backup = createSibling(0600);
  ProtectBackup(m_backup, reading.Get(), st);
  const CMessageText reason = CopyContent(reading.Get(), m_backup);
  if (!reason.Empty()) throw SaveFailure(reason);
  const std::string backupName = BackupName(m_name, nRoom);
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
  // From here a failure puts the old content back from the backup: said before the file is
  // emptied, so that a failed emptying is undone too.
  m_bInPlace = true;
  if (Changing("ftruncate", [&] { return ::ftruncate(m_fd, 0); }) != 0) Throw(errno);
  // The file itself, by the path it was named by.
  m_writePath = target;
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
