#include "platform/FileReplacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "platform/BackupMark.h"
#include "platform/ContentWrite.h"
#include "platform/Exceptions.h"
#include "platform/FileAttributes.h"
#include "platform/FileLock.h"
#include "platform/FileNames.h"
#include "platform/FileRead.h"
#include "platform/FolderWay.h"
#include "platform/NamedFile.h"

namespace {

constexpr const char* kChangedText = "The file was changed by another program while it was opened.";
constexpr const char* kInUseText = "Another program is using the file.";
constexpr const char* kSavingText =
    "Another program is saving the file at this moment: the file is left as it was.";
constexpr const char* kNotAtNameText =
    "Another program put another file at the name as the save opened it: the file is left as it "
    "was. Save it under another name.";
constexpr const char* kForeignLinkText =
    "The name is another user's link to a file that he may not change himself: the file is left "
    "as it was. Save it under another name.";
constexpr const char* kNotWrittenText =
    "The file does not hold what the save wrote: another program or the file system changed or "
    "cut it at the same moment.";
constexpr const char* kNotKeptText =
    "The file system did not keep the whole new content: the file is left as it was.";
constexpr const char* kNewNotKeptText =
    "The file system did not keep the whole new content: no file was made.";

// A refusal for want of permission (a read-only file, folder or file system).
bool IsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// An error where a file system refuses a rename over a file whatever the permissions (an SFTP
// server without POSIX renames).
bool IsUnsupported(int error) { return error == EPERM || error == ENOSYS || error == EOPNOTSUPP; }

[[noreturn]] void Throw(int error, CFileException::Cause cause = CFileException::generic) {
  throw FileFailure(CMessageText::ReasonOf(error), cause);
}
// The system's refusal, for want of permission or else.
[[noreturn]] void ThrowOpenError(int error) {
  Throw(error, IsRefusal(error) ? CFileException::accessDenied : CFileException::generic);
}

// The walk to `target`'s folder and name (FindFolderAndName) failed with `error`. Where another
// program changes the name meanwhile (puts a link there or takes one away), the walk says so, or
// fails with what the file system says of the step it met: a second walk that ends otherwise
// tells that the name changed.
[[noreturn]] void ThrowWalkError(const FilePath& target, int error) {
  if (error == kNameChanged) throw FileFailure(kChangedText);
  int folder = -1;
  FilePath folderPath;
  std::string name;
  const int again = FindFolderAndName(target, folder, folderPath, name);
  if (folder >= 0) ::close(folder);
  if (again != error) throw FileFailure(kChangedText);
  Throw(error);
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

// The process's mask of new files' modes set aside while it lives, so that a file is made with
// the mode asked and no narrower: where the file system takes no later change of mode, that is
// the one way to give it. The mask is the whole process's: nothing else in the program makes a
// file meanwhile (a save runs on the window's thread, never beside a print or a computation).
class MaskSetAside {
 public:
  MaskSetAside() : m_mask(::umask(0)) {}
  ~MaskSetAside() { ::umask(m_mask); }
  MaskSetAside(const MaskSetAside&) = delete;
  MaskSetAside& operator=(const MaskSetAside&) = delete;

 private:
  mode_t m_mask;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

CMessageText PreviousContentKeptText(const FilePath& backup) {
  return CMessageText("The previous content is kept in %1.").Arg(CMessageText::Name(backup));
}

CFileReplacement::CFileReplacement(const FilePath& target, const FileSeen& seen) : m_seen(seen) {
  try {
    Open(target);
  } catch (const CFileException& e) {
    // A failure once the file was changed (its cut made, then reported failed) whose old
    // content cannot be put back says where that content is kept, as Abandon does.
    const FilePath kept = Discard();
    if (kept.Empty()) throw;
    throw FileFailure(e.m_reason + "\n" + PreviousContentKeptText(kept), e.m_cause);
  } catch (...) {
    Discard();
    throw;
  }
}

CFileReplacement::~CFileReplacement() { Discard(); }

CMessageText CFileReplacement::Write(const void* data, std::size_t n) {
  m_written.Add(data, n);
  return WriteAll(Handle(), data, n);
}

FilePath CFileReplacement::BackupPathOf(const FilePath& target, std::uint64_t nDocument) {
  int folder = -1;
  FilePath folderPath;
  std::string name;
  FilePath backup;
  if (FindFolderAndName(target, folder, folderPath, name) == 0) {
    // The newest regular file of a backup's name that a save made: owned by one who may write
    // the file (its owner, root, one its mode and access control list let write it, by the
    // groups the user database gives him), which nobody else can give a file, or marked by the
    // file as its backup (that file, as it was when the save made it), which only one who may
    // write the file can. A file of that name from anyone else holds nothing the file ever held,
    // whatever its group (in a folder with the set-group-ID bit every new file takes the
    // folder's group, and a file moved in keeps its own). Where the file system shows neither
    // an access control list nor the mark (sshfs: the server keeps a list that it does not
    // show), the file's own bytes tell, which only one who may write it can have written: the
    // content its first bytes name as its old one (BackupMark.h), or the document it begins
    // with; a file that holds exactly that content is taken, whoever made it, for it holds
    // nothing but what the file held.
    const Fd file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    const bool bFile = file.Get() >= 0 ? ::fstat(file.Get(), &st) == 0
                                       : ::fstatat(folder, name.c_str(), &st, 0) == 0;
    std::optional<MarkedContent> held;
    if (file.Get() >= 0 && nDocument > 0)
      held = ContentOf(file.Get(), nDocument);
    else if (file.Get() >= 0)
      held = MarkedIn(file.Get());
    const auto holds = [&](const char* entry, const struct stat& b) {
      if (!held || static_cast<std::uint64_t>(b.st_size) != held->nLength) return false;
      const Fd candidate(::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      return candidate.Get() >= 0 && ContentOf(candidate.Get(), held->nLength + 1) == held;
    };
    DIR* dir = nullptr;
    if (const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
      dir = ::fdopendir(fd);
      if (dir == nullptr) ::close(fd);
    }
    const std::size_t nRoom = NameRoom(folderPath);
    struct timespec newest {};
    while (bFile && dir != nullptr) {
      const dirent* entry = ::readdir(dir);
      if (entry == nullptr) break;
      struct stat b {};
      if (!IsBackupNameOf(entry->d_name, name, nRoom) ||
          ::fstatat(folder, entry->d_name, &b, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(b.st_mode) ||
          !(MayHaveWritten(file.Get(), st, b.st_uid) ||
            (file.Get() >= 0 && IsMarkedBackup(file.Get(), entry->d_name, b)) ||
            holds(entry->d_name, b)))
        continue;
      if (backup.Empty() || b.st_mtim.tv_sec > newest.tv_sec ||
          (b.st_mtim.tv_sec == newest.tv_sec && b.st_mtim.tv_nsec > newest.tv_nsec)) {
        backup = folderPath.Joined(FilePath(entry->d_name));
        newest = b.st_mtim;
      }
    }
    if (dir != nullptr) ::closedir(dir);
  }
  if (folder >= 0) ::close(folder);
  return backup;
}

void CFileReplacement::Open(const FilePath& target) {
  std::vector<uid_t> linkOwners;
  if (const int error =
          FindFolderAndName(target, m_folder, m_folderPath, m_name, nullptr, &linkOwners);
      error != 0)
    ThrowWalkError(target, error);
  // A File Save takes the placing lock, which another File Save of the file meets, before it
  // opens the file, and holds it to its end: the second of two at once opens and compares what
  // the first put in place.
  if (m_seen.bSeen)
    if (const CMessageText reason = LockForPlacing(); !reason.Empty()) throw FileFailure(reason);
  struct stat st {};
  m_file = OpenExisting(target, st);
  ConfirmLinksLeadToTheirOwnersReach(linkOwners, st);
  // A file the program saw must still hold what it saw, whichever way the save goes: also where
  // the name is a link, which another program may have put there (a colleague's, to a file of
  // the user's).
  if (m_seen.bSeen) m_plan.Seen();
  m_plan.File(m_file >= 0, st.st_nlink);
  const SaveStep way = Decide(st);
  if (way == SaveStep::NewFile) {
    // A new file: the mode a new file gets (the user's mask applies), its owner the user's;
    // Commit() gives it the name only where no other file has taken it meanwhile.
    m_temp = CreateTemporary(0666, m_tempName);
  } else if (way == SaveStep::WriteOver) {
    CreateScratch();
  } else if (way == SaveStep::WriteInto && m_temp >= 0) {
    Remove(m_temp, m_tempName);  // the replacement kept for a shorter content, not needed
  }
}

SaveStep CFileReplacement::Decide(struct stat& st) {
  for (;;) {
    switch (const SaveStep step = m_plan.Next()) {
      case SaveStep::CompareContent:
        // Under the lock that a save written into the file meets.
        LockForReplacing(st);
        m_plan.Content(HoldsSeen());
        break;
      case SaveStep::TryReplacement: {
        LockForReplacing(st);
        const bool bKeeps = CreateReplacement(st);
        m_plan.Replacement(bKeeps, bKeeps && !CanCut(m_temp));
        break;
      }
      case SaveStep::MakeBackup: {
        LockForWritingInto(st);
        const bool bOwnerReads = BackUp(st);
        m_plan.Backup(bOwnerReads, !m_mark.empty());
        break;
      }
      case SaveStep::TryCut: m_plan.Cut(!Truncate()); break;
      case SaveStep::Refuse: throw FileFailure(m_plan.Refusal());
      default: return step;
    }
  }
}

int CFileReplacement::OpenExisting(const FilePath& target, struct stat& st) {
  // The file the system itself opens for the path, with its rules (fs.protected_symlinks
  // refuses to follow another user's link in a sticky folder open to all), and the name the
  // walk found: both must be the same file, or the same absence of one.
  // A link at the name that another program takes away meanwhile makes sshfs's read of it a bad
  // message, and the file found gone by its fstat (sshfs asks the server by the name) is no
  // longer at the name: both, the name changed.
  const Fd found(::open(target.CStr(), O_PATH | O_CLOEXEC));
  if (found.Get() < 0 && errno == EBADMSG) throw FileFailure(kChangedText);
  if (found.Get() < 0 && errno != ENOENT) ThrowOpenError(errno);
  const bool bNew = found.Get() < 0;
  if (!bNew) {
    if (::fstat(found.Get(), &st) != 0 && errno == ENOENT) throw FileFailure(kChangedText);
    if (::fstat(found.Get(), &st) != 0) Throw(errno);
    if (S_ISDIR(st.st_mode)) Throw(EISDIR);
    if (!S_ISREG(st.st_mode)) throw FileFailure(kNotARegularFile);
  }
  struct stat there {};
  const bool bThere = ::fstatat(m_folder, m_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
  if (bThere == bNew || (bThere && !SameFile(st, there))) throw FileFailure(kChangedText);

  // An existing file that gives no write permission stays as it is, whoever runs the program.
  if (!bNew && (st.st_mode & 0222) == 0) Throw(EACCES, CFileException::accessDenied);
  // The system opens an existing file for writing as a program creating it would, which
  // fs.protected_regular refuses for another user's file in a sticky folder open to all: not
  // cut, and never a FIFO's or a device's open (it was found a regular file). By the name the
  // walk found in the folder it holds open, which is the file the system opened: a link on the
  // way that another program points elsewhere meanwhile has no say.
  Fd file(bNew ? -1 : OpenForWriting(O_CREAT));
  if (!bNew) {
    // Now a link, or no file at all.
    if (file.Get() < 0 && (errno == ELOOP || errno == ENOENT)) throw FileFailure(kChangedText);
    if (file.Get() < 0) ThrowOpenError(errno);
    struct stat opened {};
    const bool bKnown = ::fstat(file.Get(), &opened) == 0;
    const int error = errno;
    if (bKnown && !SameFile(st, opened)) {
      // The file went away meanwhile and the open made a new one, empty and the user's: it goes
      // again where the name the walk found is still that file.
      const bool bThereNow =
          ::fstatat(m_folder, m_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
          SameFile(opened, there);
      if (opened.st_size == 0 && opened.st_uid == ::geteuid() && opened.st_nlink == 1 && bThereNow)
        Changing("unlinkat", [&] { return ::unlinkat(m_folder, m_name.c_str(), 0); });
      // Another regular file took the name as it was opened, which the name still shows (overlayfs
      // copies a file of its lower layer up as it is opened for writing, a second name of it with
      // a number of its own): the save goes on with it, as with any file at the name then.
      if (!bThereNow || !S_ISREG(opened.st_mode)) throw FileFailure(kChangedText);
      if ((opened.st_mode & 0222) == 0) Throw(EACCES, CFileException::accessDenied);
      st = opened;
    }
    // Where the server opens the path itself, the name as it showed along with the open (sshfs
    // asks for it then): a link there, which the server followed, fails the open file as one
    // of another type (EIO) or shows as another file.
    if (!ShowsAsTheFileAtName(file.Get(), m_folder, m_name)) throw FileFailure(kChangedText);
    if (!bKnown) Throw(error);
  }
  // A folder that cannot be written (or a read-only file system) refuses for want of permission.
  if (::faccessat(m_folder, ".", W_OK, 0) != 0 && IsRefusal(errno))
    Throw(errno, CFileException::accessDenied);
  m_opened = st;
  return file.Release();
}

int CFileReplacement::OpenForWriting(int flags) {
  // For reading too where the file may be read: the backup of a save into the file is read, and
  // the new content read back, through the descriptor that writes it. On a share whose server
  // opens the path itself (SFTP), a second open by the name may meet another file.
  for (const int access : {O_RDWR, O_WRONLY}) {
    const int fd = Changing("open", [&] {
      return ::openat(m_folder, m_name.c_str(),
                      access | flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    });
    m_bFileRead = access == O_RDWR;
    if (fd >= 0 || errno != EACCES) return fd;
  }
  return -1;
}

void CFileReplacement::Reopen() {
  // Closed before a rename over it (Commit), which the file system then refused: the file of
  // the name, where it is still the one the save opened.
  Fd file(OpenForWriting(0));
  if (file.Get() < 0) ThrowOpenError(errno);
  struct stat now {};
  if (::fstat(file.Get(), &now) != 0) Throw(errno);
  if (!SameFile(m_opened, now)) throw FileFailure(kChangedText);
  m_file = file.Release();
  ConfirmTheFileAtName();
}

void CFileReplacement::ConfirmLinksLeadToTheirOwnersReach(const std::vector<uid_t>& owners,
                                                          const struct stat& st) const {
  // A link that another user put at the name (a colleague's, in a team's folder) leads a write
  // only to a file that he may change himself: else it would make the user's write change a file
  // of hers, or a third one's, that he could not. A File Save goes on where the file holds what
  // the program opened or last saved there.
  if (m_seen.bSeen) return;
  for (const uid_t owner : owners)
    if (m_file >= 0 && owner != 0 && owner != ::geteuid() && !MayHaveWritten(m_file, st, owner))
      throw FileFailure(kForeignLinkText);
}

void CFileReplacement::ConfirmTheFileAtName(std::optional<std::string>* kept) {
  // Through a share whose server opens the path itself, the descriptor may be a file that
  // another program's link at the name led the server to (a colleague's, to a private file of
  // the user's): nothing is copied from it or written into it unless it is the file at the name.
  // A File Save says what it says of a file that does not hold what the program saw.
  if (IsTheFileAtName(m_file, m_folder, m_name, kept)) return;
  if (!m_seen.bSeen) throw FileFailure(kNotAtNameText);
  m_plan.Content(false);
  throw FileFailure(m_plan.Refusal());
}

void CFileReplacement::LockForReplacing(struct stat& st) {
  // A replacement leaves a reader the file he has open, so it waits only for a save written
  // into the file: a shared record lock, which needs the file open for reading. A file that
  // cannot be read takes the write lock (as written into). Taken once (the comparison with what
  // the program saw takes it first).
  if (m_held != Held::None) {
    Lock(st, m_held == Held::Shared);
    return;
  }
  Fd reading(::openat(m_folder, m_name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat readStat {};
  if (reading.Get() < 0 || ::fstat(reading.Get(), &readStat) != 0) {
    Lock(st, false);
    return;
  }
  if (!SameFile(st, readStat)) throw FileFailure(kChangedText);
  m_shared = reading.Release();
  Lock(st, true);
}

void CFileReplacement::LockForWritingInto(struct stat& st) {
  // The shared lock held for a replacement would meet this one: given up first (the name is
  // checked again once the write lock is there).
  if (m_shared >= 0) ::close(std::exchange(m_shared, -1));
  Lock(st, false);
}

void CFileReplacement::Lock(struct stat& st, bool bShared) {
  // Taken before any new content is written and kept to the end, so that of two saves of one
  // file, one written into it, the second waits for the first; never for long: a program that
  // holds a lock on the file stops the save after FileLockWait(). The write lock, once held,
  // serves both. Once it has the lock, the name must still be the file.
  if (m_held != Held::Write) {
    if (Changing("lock", [&] {
          return bShared ? LockAgainstWriters(m_shared, FileLockWait())
                         : LockForWriting(m_file, FileLockWait());
        }) != 0) {
      if (errno == ETIMEDOUT) throw FileFailure(kInUseText);
      if (!NoSuchLocks(errno)) Throw(errno);
    }
    m_held = bShared ? Held::Shared : Held::Write;
  }
  if (::fstat(m_file, &st) != 0) Throw(errno);
  struct stat there {};
  if (::fstatat(m_folder, m_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(st, there))
    throw FileFailure(kChangedText);
}

int CFileReplacement::CreateTemporary(mode_t mode, std::string& name) {
  name.clear();
  const int fd = CreateUnnamed(m_folder, mode);
  if (fd >= 0) return fd;
  if (!NoUnnamedFiles(errno)) Throw(errno);
  return CreateSibling(mode, name);
}

int CFileReplacement::NameTemporary() {
  const std::size_t nRoom = NameRoom(m_folderPath);
  int error = EEXIST;
  for (int nTry = 0; nTry < 100 && error == EEXIST; ++nTry) {
    const std::string name = SiblingName(m_name, nRoom);
    error = NameUnnamed(m_temp, m_folder, name);
    if (error == 0) m_tempName = name;
  }
  return error;
}

int CFileReplacement::CreateSibling(mode_t mode, std::string& name) {
  const std::size_t nRoom = NameRoom(m_folderPath);
  int fd = -1;
  for (int nTry = 0; nTry < 100 && fd < 0; ++nTry) {
    name = SiblingName(m_name, nRoom);
    fd = Changing("openat", [&] {
      return ::openat(m_folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    });
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    name.clear();
    Throw(error);
  }
  return fd;
}

bool CFileReplacement::CreateReplacement(const struct stat& st) {
  // Made with the file's permission bits, never its set-id bits, which a file system that takes
  // no later change of mode (an SFTP server that refuses setstat) takes as the file is made,
  // under its mask; private where the file has an access control list or a label (its group's
  // bits may be a mask above the group's own entry) or denies its owner reading or writing. It
  // holds no content yet, but one who opens it by its name now keeps it open: a file with a name
  // is kept only where it grants no one more than the file, with the file's owner and group or
  // private, and with no access control list or label (a folder's default list); else it is
  // removed, empty, and made again private (a file without a name no one else opens). Then
  // given the file's owner and group where the system allows it, its extended attributes (its
  // access control list) and its mode (a change of owner and an access control list may clear
  // the set-id bits, so the mode comes last). A mode the file system refuses (FAT through FUSE,
  // a view that refuses chmod, an SFTP server that refuses setstat) is passed over. What the new
  // file has then is what counts: a file system may take a change of owner or mode without
  // making it (a view that ignores chown or chmod).
  const bool bFilesMode = (st.st_mode & 0600) == 0600 && !HasAccessAttributes(m_file);
  m_temp = CreateTemporary(bFilesMode ? st.st_mode & 0777 : 0600, m_tempName);
  struct stat own {};
  if (::fstat(m_temp, &own) != 0) Throw(errno);
  if (bFilesMode && !m_tempName.empty() &&
      (HasAccessAttributes(m_temp) ||
       ((own.st_mode & 077) != 0 && (own.st_uid != st.st_uid || own.st_gid != st.st_gid)))) {
    Remove(m_temp, m_tempName);
    m_temp = CreateTemporary(0600, m_tempName);
    if (::fstat(m_temp, &own) != 0) Throw(errno);
  }
  if (((own.st_uid == st.st_uid && own.st_gid == st.st_gid) ||
       Changing("fchown", [&] { return ::fchown(m_temp, st.st_uid, st.st_gid); }) == 0) &&
      CopyAttributes(m_file, m_temp)) {
    // A mode it has already (given as it was made or with the access control list) is not
    // given again.
    if (::fstat(m_temp, &own) != 0) Throw(errno);
    if ((own.st_mode & 07777) != (st.st_mode & 07777) &&
        Changing("fchmod", [&] { return ::fchmod(m_temp, st.st_mode & 07777); }) != 0 &&
        !RefusedOnOwnFile(errno))
      Throw(errno);
    if (::fstat(m_temp, &own) != 0) Throw(errno);
    if (own.st_uid == st.st_uid && own.st_gid == st.st_gid &&
        (own.st_mode & 07777) == (st.st_mode & 07777))
      return true;
  }
  Remove(m_temp, m_tempName);
  return false;
}

void CFileReplacement::Remove(int& fd, std::string& name) {
  // Closed before its name goes: FUSE keeps the name of an open file that is removed under a
  // hidden one until it is closed.
  ::close(std::exchange(fd, -1));
  if (!name.empty()) Changing("unlinkat", [&] { return ::unlinkat(m_folder, name.c_str(), 0); });
  name.clear();
}

bool CFileReplacement::BackUp(const struct stat& st) {
  // The file is read for its backup through the descriptor that writes it (OpenForWriting);
  // without read permission it cannot be saved as it is.
  if (!m_bFileRead) Throw(EACCES, CFileException::accessDenied);
  // Where the check reads the file through m_file, the backup takes the bytes it read.
  std::optional<std::string> read;
  ConfirmTheFileAtName(&read);
  if (!MakeBackup(st, read)) {
    Remove(m_backup, m_backupName);
    return false;
  }
  // The file names its backup (BackupPathOf): by an attribute, or where its file system keeps
  // none, by the first bytes it is written over with (BackupMark.h), which name the old content
  // as the check read it, or as the backup holds it.
  struct stat made {};
  if (::fstat(m_backup, &made) != 0 || !MarkBackup(m_file, m_backupName, made)) {
    if (const std::optional<MarkedContent> old =
            read ? ContentOf(*read) : ContentOf(m_backup, m_old.nLength))
      m_mark = HeadMarkOf(*old);
  }
  m_stage = Stage::Marked;
  return true;
}

bool CFileReplacement::Truncate() {
  // A file that marks its backup in its first bytes is not emptied: written over at Commit, its
  // head marked first. Whether the file system lets the save cut it is learnt from the backup,
  // the save's own file beside it, cut to its own length.
  if (!m_mark.empty()) return CanCut(m_backup, static_cast<off_t>(m_old.nLength));
  // From here a failure puts the old content back from the backup: said before the file is
  // emptied, so that a failed emptying is undone too. Through the descriptor the save opened
  // and checked, never by the name: on a share that shows no file numbers of its own (sshfs),
  // and where the server follows a link at the name, the name may be another's file by now,
  // whatever a check of it says.
  m_stage = Stage::Changed;
  if (CanCut(m_file)) return true;
  m_stage = Stage::Marked;  // the file as it was
  return false;
}

bool CFileReplacement::CanCut(int fd, off_t nLength) {
  if (Changing("ftruncate", [&] { return ::ftruncate(fd, nLength); }) == 0) return true;
  if (!RefusedOnOwnFile(errno)) Throw(errno);
  return false;
}

bool CFileReplacement::FolderClosed(const struct stat& st) const {
  // The folder's path as the save found it, from the current folder where it is relative; the
  // way must lead to the folder the save holds.
  std::string path = m_folderPath.CStr();
  if (path.empty() || path.front() != '/') {
    char current[PATH_MAX];
    if (::getcwd(current, sizeof current) == nullptr) return false;
    path = std::string(current) + "/" + path;
  }
  const FolderWay way;
  // clang-format off
  struct stat last {}, held {};
  // clang-format on
  if (!way.To(path, last) || ::fstat(m_folder, &held) != 0 || !SameFile(last, held)) return false;
  // Where others may write the folder (it is sticky then), the file's owner may rename it too.
  return !OthersWrite(last) || way.Keeps(st.st_uid);
}

CMessageText CFileReplacement::CutByName(const struct stat& st) {
  // The file system cuts a file as it opens it (O_TRUNC), by its name, where it refuses the cut
  // of an open one (an SFTP server that refuses setstat): in a folder that no one else may
  // change, the name is still the file the save opened.
  const Fd cut(Changing("open", [&] {
    return ::openat(m_folder, m_name.c_str(),
                    O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  }));
  struct stat opened {};
  if (cut.Get() < 0 || ::fstat(cut.Get(), &opened) != 0) return CMessageText::ReasonOf(errno);
  if (!SameFile(st, opened)) return CMessageText(kChangedText);
  return CMessageText();
}

void CFileReplacement::CreateScratch() {
  // The replacement took the mode the file shows, which may let more users read it than the
  // file does (an access list that the share keeps and does not show): it waits empty, and the
  // new content waits in memory where the system makes such a file, else beside the file in a
  // file of the user's alone.
  m_spare = std::exchange(m_temp, -1);
  m_spareName = std::exchange(m_tempName, std::string());
  m_temp = ::memfd_create("quelix-save", MFD_CLOEXEC);
  if (m_temp < 0) m_temp = CreateTemporary(0600, m_tempName);
}

CMessageText CFileReplacement::FillReplacement() {
  if (const CMessageText reason = CopyContent(m_temp, m_spare); !reason.Empty()) return reason;
  Remove(m_temp, m_tempName);
  m_temp = std::exchange(m_spare, -1);
  m_tempName = std::exchange(m_spareName, std::string());
  if (::lseek(m_temp, 0, SEEK_END) < 0) return CMessageText::ReasonOf(errno);
  return CMessageText();
}

bool CFileReplacement::MakeBackup(const struct stat& st, const std::optional<std::string>& read) {
  // The backup is made whole without a name (or under a temporary one), readable by nobody
  // whom the file does not admit before any content goes in, then takes its own name beside the
  // file, where the file's Open finds it.
  m_backup = CreateTemporary(0600, m_backupName);
  int access = GiveBackupAccess(m_backup, m_file, st);
  if (access < 0) {
    // The file system gave it neither the file's owner, group or access list nor a mode that
    // lets the file's owner read it (an SFTP server that refuses setstat): made again with the
    // mode its list says, for the owner and group it got, as it is created, which such a server
    // takes (its own mask applies, not the user's: that mode grants no one more than the file
    // does, and a mask of 077 would leave the owner out). Where that does not let him read it
    // either, the plan decides: the owner, whom the document's Open sends to the backup, could
    // not read it after a save cut off.
    struct stat first {};
    if (::fstat(m_backup, &first) != 0) Throw(errno);
    Remove(m_backup, m_backupName);
    {
      const MaskSetAside unmasked;
      m_backup = CreateTemporary(BackupMode(m_file, st, first), m_backupName);
    }
    access = GiveBackupAccess(m_backup, m_file, st);
    if (access < 0) return false;
  }
  if (access != 0) Throw(access);
  const CMessageText reason =
      read ? CopyContent(*read, m_backup, &m_old) : CopyContent(m_file, m_backup, &m_old);
  if (!reason.Empty()) throw FileFailure(reason);
  // Nothing is written into a file that no longer holds what the program last read or saved of
  // it: another program changed it, or put another file at its name (on a share whose server
  // follows a link at the name as it opens it, the save's descriptor may be another's file).
  if (m_seen.bSeen) {
    m_plan.Content(m_old == m_seen.content);
    if (m_plan.Next() == SaveStep::Refuse) throw FileFailure(m_plan.Refusal());
  }
  // A file that has that name is never replaced. Where it is the user's own (a file of that
  // name, or the backup of a save cut off earlier, which may hold the only whole copy), the
  // save stops, nothing changed, and says which file is in the way; where it is another's (in
  // a shared folder, a file, a link, a folder...), the backup takes a name of its own.
  const std::size_t nRoom = NameRoom(m_folderPath);
  const auto give = [&](const std::string& to) {
    return m_backupName.empty() ? NameUnnamed(m_backup, m_folder, to)
                                : NameWithoutReplacing(m_folder, m_backupName, to);
  };
  std::string name = BackupName(m_name, nRoom);
  int error = give(name);
  for (int nTry = 0; error == EEXIST && nTry < 100; ++nTry) {
    struct stat held {};
    if (nTry == 0 && ::fstatat(m_folder, name.c_str(), &held, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(held.st_mode) && held.st_uid == ::geteuid())
      throw FileFailure(CMessageText::Name(m_folderPath.Joined(FilePath(name))) +
                        " already exists. The save keeps the file's previous content under that "
                        "name while it writes: move or remove that file, then save again.");
    name = UniqueBackupName(m_name, nRoom);
    error = give(name);
  }
  if (error != 0) Throw(error);
  // Where the backup took its name as a second one, FUSE refuses to remove the first while the
  // backup is open (it would rename it to a hidden name): removed once it is closed.
  // clang-format off
  struct stat left {}, made {};
  // clang-format on
  if (!m_backupName.empty() &&
      ::fstatat(m_folder, m_backupName.c_str(), &left, AT_SYMLINK_NOFOLLOW) == 0 &&
      ::fstat(m_backup, &made) == 0 && SameFile(left, made))
    m_leftName = m_backupName;
  m_backupName = name;
  SyncFolder(m_folder);
  return true;
}

bool CFileReplacement::PutBack() noexcept {
  // The file cut to the old content's length first where it is longer: where the file system
  // refuses that (an SFTP server that refuses setstat), the file stays as the failed write left
  // it and so does the backup, for the file cannot be made as it was.
  struct stat old {};
  struct stat now {};
  if (::fstat(m_backup, &old) != 0 || ::fstat(m_file, &now) != 0 ||
      (now.st_size > old.st_size &&
       Changing("ftruncate", [&] { return ::ftruncate(m_file, old.st_size); }) != 0))
    return false;
  return CopyContent(m_backup, m_file).Empty();
}

FilePath CFileReplacement::Discard() noexcept {
  FilePath kept;
  const auto remove = [this](const std::string& name) {
    if (!name.empty()) Changing("unlinkat", [&] { return ::unlinkat(m_folder, name.c_str(), 0); });
  };
  const bool bDone = m_stage == Stage::Done;
  if (m_stage == Stage::Kept || (m_stage == Stage::Changed && m_file >= 0 && !PutBack()))
    kept = m_folderPath.Joined(FilePath(m_backupName));
  else if (!bDone && m_stage != Stage::Open && m_file >= 0)
    UnmarkBackup(m_file);
  // The files of the save's own closed before their names go (FUSE keeps the name of an open
  // file that is removed under a hidden one until it is closed); the file itself, which holds
  // the lock, after them.
  for (int* fd : {&m_temp, &m_spare, &m_backup, &m_file, &m_shared}) {
    if (fd == &m_file && !bDone) {
      if (kept.Empty()) remove(m_backupName);
      remove(m_tempName);
      remove(m_spareName);
    }
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  remove(m_leftName);
  m_placing.Release();
  if (m_folder >= 0) ::close(m_folder);
  m_folder = -1;
  m_tempName.clear();
  m_spareName.clear();
  m_backupName.clear();
  m_leftName.clear();
  m_stage = Stage::Done;
  return kept;
}

void CFileReplacement::Abandon(const CMessageText& reason) {
  const FilePath kept = Discard();
  CMessageText text = reason;
  if (!kept.Empty()) text += "\n" + PreviousContentKeptText(kept);
  throw FileFailure(text);
}

void CFileReplacement::Commit() {
  const SaveStep planned = m_plan.Next();
  if (planned != SaveStep::WriteOver) Flush(planned);
  // Whole now. The file at the name is compared again with what the program saw, just before the
  // new content takes its place, under the placing lock taken as the save began.
  m_plan.Committing();
  // Written over, the file the save holds is compared too, which gives the old length as well.
  std::optional<ContentDigest> held;
  if (m_plan.Next() == SaveStep::CompareContent)
    m_plan.Content(HoldsSeen(planned == SaveStep::WriteOver ? &held : nullptr));
  if (m_plan.Next() == SaveStep::Refuse) Abandon(CMessageText(m_plan.Refusal()));
  // The new content goes over the old where the plan has no other way for it.
  if (planned == SaveStep::WriteOver)
    if (const CMessageText reason = WriteOver(m_temp, held); !reason.Empty()) Abandon(reason);
  const SaveStep way = m_plan.Next();
  if (planned == SaveStep::WriteOver && way == SaveStep::Replace) Flush(way);
  if (way == SaveStep::NewFile || way == SaveStep::Replace) Place(way == SaveStep::NewFile);
  if (m_stage == Stage::Changed) ReadBackWrittenInto();
  const bool bMarked = m_stage != Stage::Open;
  m_stage = Stage::Done;
  if (bMarked) UnmarkBackup(m_file);
  for (int* fd : {&m_temp, &m_spare, &m_backup}) {  // closed before their names go, as in Discard
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  for (const std::string* name : {&m_backupName, &m_tempName, &m_spareName})
    if (!name->empty())
      Changing("unlinkat", [&] { return ::unlinkat(m_folder, name->c_str(), 0); });
  SyncFolder(m_folder);
  Discard();
}

void CFileReplacement::Flush(SaveStep way) {
  if (Changing("fsync", [&] { return ::fsync(Handle()); }) != 0)
    Abandon(WriteFailure(Handle(), errno, ::lseek(Handle(), 0, SEEK_CUR)));
  // A new file is read back before it takes a name: where the file system kept less than it
  // took, the file stays as it was.
  if (way != SaveStep::NewFile && way != SaveStep::Replace) return;
  if (const int error = ReadBackWritten(m_temp, m_tempName); error != 0)
    Abandon(error > 0 ? CMessageText::ReasonOf(error)
                      : CMessageText(way == SaveStep::NewFile ? kNewNotKeptText : kNotKeptText));
}

void CFileReplacement::Place(bool bNew) {
  // An unnamed file is named before its last descriptor is closed, which would end it: a new
  // file by its own name at once, a replacement beside the file for the rename over it.
  bool bNamed = false;
  if (m_tempName.empty()) {
    const int error = bNew ? NameUnnamed(m_temp, m_folder, m_name) : NameTemporary();
    if (error != 0) Abandon(CMessageText::ReasonOf(error));
    if (bNew) m_tempName = m_name;  // removed should the close fail
    bNamed = bNew;
  }
  // Kept open for a write into the file where the rename over it is refused.
  Fd content(bNew ? -1 : ::dup(m_temp));
  const off_t nWritten = ::lseek(m_temp, 0, SEEK_CUR);
  if (::close(std::exchange(m_temp, -1)) != 0) Abandon(WriteFailure(m_folder, errno, nWritten));
  // FUSE keeps a file that is open as another is renamed over it under a hidden name, which it
  // gives it first, so that for a while the name shows no file (and none where the connection
  // to a share is lost meanwhile): the save's own descriptors of it are closed before, and its
  // lock given up with them.
  if (!bNew && OnFuse(m_folder)) {
    for (int* fd : {&m_shared, &m_file}) {
      if (*fd >= 0) ::close(std::exchange(*fd, -1));
    }
    m_held = Held::None;
  }
  // A new file takes no name that another file has taken since the save began.
  int error = 0;
  if (bNew && !bNamed)
    error = NameWithoutReplacing(m_folder, m_tempName, m_name);
  else if (!bNew && Changing("renameat", [&] {
                      return ::renameat(m_folder, m_tempName.c_str(), m_folder, m_name.c_str());
                    }) != 0)
    error = errno;
  if (error != 0 && !bNew && IsUnsupported(error) && content.Get() >= 0) {
    WriteFrom(content.Release());
  } else if (error != 0) {
    Abandon(CMessageText::ReasonOf(error));
  } else {
    m_tempName.clear();
    m_seen = SeenOf(m_written);
  }
}

CMessageText CFileReplacement::LockForPlacing() {
  // Where the system makes no such socket, the save goes on without the lock, as through two
  // machines' mounts of a share, between which no lock passes.
  if (Changing("lock", [&] { return m_placing.Take(m_name, m_seen.content, FileLockWait()); }) ==
          0 ||
      errno != ETIMEDOUT)
    return CMessageText();
  return CMessageText(kSavingText);
}

int CFileReplacement::ReadName(const std::string& name, ContentDigest& content) const {
  // Opened anew: on a share another machine may have put another file at the name, which a
  // descriptor the save holds does not meet (sshfs holds the server's handle of the file it
  // opened). A name that a link took shows no regular file: FUSE gives EIO for a name whose file
  // changed its kind since it looked it up.
  struct stat there {};
  if (::fstatat(m_folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT || errno == EIO ? -1 : errno;
  if (!S_ISREG(there.st_mode)) return -1;
  const Fd named(::openat(m_folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (named.Get() < 0) return errno == ENOENT || errno == ELOOP ? -1 : errno;
  return ReadBack(named.Get(), content);
}

bool CFileReplacement::HoldsSeen(std::optional<ContentDigest>* held) {
  ContentDigest now;
  int error = ReadName(m_name, now);
  if (error < 0) return false;
  if (error == 0 && now == m_seen.content && held != nullptr) {
    error = ReadBack(m_file, now);
    if (error == 0) *held = now;
  }
  if (error != 0) ThrowOpenError(error);
  return now == m_seen.content;
}

int CFileReplacement::ReadBackWritten(int fd, const std::string& name) {
  ContentDigest there;
  if (fd >= 0) {
    if (const int error = ReadBack(fd, there); error != 0) return error;
    if (there == m_written) return 0;
  }
  // Once more through the name: a file system through FUSE may read a file wrongly through the
  // descriptor that wrote it (fusefat gives zeros for a small one).
  if (name.empty()) return -1;
  if (const int error = ReadName(name, there); error != 0) return error;
  return there == m_written ? 0 : -1;
}

void CFileReplacement::ReadBackWrittenInto() {
  // The file at the name must hold it: on a share another machine may have renamed another file
  // over the name meanwhile, and the save's descriptor then wrote a file that no name shows.
  const int error = ReadBackWritten(-1, m_name);
  if (error == 0) {
    m_seen = SeenOf(m_written);
    return;
  }
  // Another program wrote into the file or cut it meanwhile (another save through a share,
  // where no lock passes between the machines), or its file system did: the file is left as it
  // is, which may be the other's save, and its old content is kept in the backup.
  m_stage = Stage::Kept;
  Abandon(error > 0 ? CMessageText::ReasonOf(error) : CMessageText(kNotWrittenText));
}

void CFileReplacement::WriteFrom(int content) {
  // The file system refuses to rename a file over another (an SFTP server without POSIX
  // renames): the whole new content, from the temporary file, goes into the file itself, as
  // where a replacement could not keep the file as it is. The temporary file is closed before
  // it is removed (FUSE refuses to remove an open file where it refuses renames).
  Fd temporary(content);
  try {
    if (m_file < 0) Reopen();
    struct stat st {};
    m_plan.RenameRefused();
    const CMessageText reason = Decide(st) == SaveStep::WriteInto
                                    ? CopyContent(temporary.Get(), m_file)
                                    : WriteOver(temporary.Get());
    if (!reason.Empty()) throw FileFailure(reason);
  } catch (const CFileException& e) {
    ::close(temporary.Release());
    Abandon(e.m_reason);
  }
}

CMessageText CFileReplacement::WriteOver(int content, const std::optional<ContentDigest>& held) {
  // The old content's length as the backup holds it and as the file has it now, read to its end
  // (a share's size may be seconds old), unless it was just now: where the file holds a longer
  // content by then (another program's), it is not written over either.
  struct stat file {};
  ContentDigest now;
  const off_t nNew = ::lseek(content, 0, SEEK_END);
  if (nNew < 0 || ::fstat(m_file, &file) != 0) return CMessageText::ReasonOf(errno);
  if (held) {
    now = *held;
  } else if (const int error = ReadBack(m_file, now); error != 0) {
    return CMessageText::ReasonOf(error);
  }
  const off_t nOld = static_cast<off_t>(std::max(m_old.nLength, now.nLength));
  m_plan.Lengths(nOld, nNew);
  if (m_plan.Next() == SaveStep::CheckFolder) m_plan.Folder(FolderClosed(file));
  const SaveStep way = m_plan.Next();
  if (way == SaveStep::Refuse) return CMessageText(m_plan.Refusal());
  if (way == SaveStep::Replace) return FillReplacement();  // which Commit renames over the file
  // From here a failure puts the old content back, which needs no cut where the file has not
  // grown yet; else the backup stays, and the message names it.
  m_stage = Stage::Changed;
  if (way != SaveStep::CutByName) return WriteOverInOrder(content, m_file, nOld, m_mark);
  if (const CMessageText reason = CutByName(file); !reason.Empty()) return reason;
  return CopyContent(content, m_file);
}

FileSeen ReplaceFileContent(const FilePath& target, const void* data, std::size_t n,
                            const FileSeen& seen) {
  CFileReplacement file(target, seen);
  const CMessageText reason = file.Write(data, n);
  if (!reason.Empty()) file.Abandon(reason);
  file.Commit();
  return file.Seen();
}
