// CFileReplacement: a file's new content put in its place only when whole, the file kept where
// and as it is. Save and Print to File write their files so. Which way it takes, or why it leaves
// the file as it was, is the plan's alone (SavePlan.h): it tells the plan what it finds of the
// file, step by step, and carries out what the plan says. Here, how it does each step.
//
// The system opens the file as it would for any program: its own lookup of the path, with its
// rules for links and shared folders (another user's link or file in a sticky folder open to all
// is refused where fs.protected_symlinks and fs.protected_regular say so). The folder and the
// name it opened are found by the same steps (each folder of the path by the system's lookup, a
// link in the last name followed from the link's folder, so that a link stays a link), and the
// save goes on, by that name in that folder, only where that name is the file the system
// opened (or, opened for writing, another regular file the name shows then: overlayfs copies a
// file up so).
// A replacement is a temporary file beside the file, which takes the file's owner, group, mode
// and extended attributes (its access control list too) and which Commit() renames over the file.
// It takes the file's permission bits as it is made (a file system that takes no later mode, an
// SFTP server that refuses setstat, takes them so) where it then grants no one more than the
// file; else it is made private. What the new file has then is what counts: a file system may
// take a change of owner or mode without making it. It has no name until Commit() (O_TMPFILE)
// where the file system makes such files, so that a save cut off leaves none behind; elsewhere a
// unique one. A mode or an attribute that the file system refuses on the save's own new files is
// passed over as one it does not keep (RefusedOnOwnFile of FileAttributes.h).
// Written into the file, the file is read for its backup, cut and written only through the
// descriptor the save opened and checked. The backup (BackupPathOf) takes its own name beside
// the file only once whole; the file marks it as its backup (by an attribute; where its file
// system keeps none, by its first bytes as it is written over, never emptied: BackupMark.h),
// Commit() removes it once the new content is on the disk, and the old content is put back from
// it where the writing fails. A content written over the old goes into a file of the save's own
// first (WriteOverInOrder at Commit()).
// Through FUSE the file is closed before a new one is renamed over it, which FUSE would first
// give a hidden name while it is open, the name showing no file meanwhile.
// The reads. Each reads a file to its end from the file system itself (ReadBack of
// ContentWrite.h: through FUSE directly, since the kernel's size of a share's file may be
// seconds old). On a share the name may show another file than the save's descriptor (sshfs
// numbers files by path, and the server opens a path itself, following a link put there): a
// check of the file at the name opens the name anew. A read serves every check it can:
// 1. Where the program saw the file (File Save, FileSeen.h), before anything changes: the name,
//    opened anew, holds what it saw (CompareContent of SavePlan.h, under the file's lock).
// 2. Before the file is copied or written into (its backup; Reopen): where the file system keeps
//    no lasting numbers (FUSE, SMB), the file read through the descriptor and by the name anew
//    is one content, the name asked again after (IsTheFileAtName of NamedFile.h), so that the
//    descriptor is no file that a link at the name led the server to.
// 3. The backup's copy takes the bytes that 2 read through the descriptor (kept in memory up to
//    kKeptRead), once 2 found them the name's: the very bytes it needs, copied only after the
//    check (before it, a file that a link led to would be copied beside the file). A larger
//    file, and one that 2 does not read, is read through the descriptor for the copy. The
//    copy's digest is compared with what the program saw.
// 4. At Commit() of a File Save that replaces the file or writes over it, just before: the name,
//    opened anew, still holds what was seen; written over, the file the save holds as well, a
//    read that also gives the old content's length for the write over (5): the same file at the
//    same moment.
// 5. Written over without a File Save, at Commit(): the file the save holds, for the old
//    content's length (the longer of it and the backup's: a share's size may be seconds old).
// 6. What was written, before Commit() says it is in place: the new file or the replacement
//    through its descriptor before it takes the name (once more by its name where the
//    descriptor reads wrongly: fusefat gives zeros for a small file); the file written into by
//    its name after.
// 1, 2 and 4 are apart in time (a colleague's save may come between), and 1 comes before the way
// is known, 2 once the save holds the write lock: none serves for another. So through FUSE a
// File Save reads the old file twice where it replaces it, three times where it writes into it,
// five times where it writes over it (another write: none, twice, three times), and what it
// wrote once; elsewhere, where 2 reads nothing and 3 reads the descriptor, once less where it
// writes into or over the file. (Where the file system keeps no attribute for the backup's mark,
// as sshfs, a save into the file writes over it: SavePlan.h.)
// A save written into the file holds a write lock on it from before it writes to its end, for
// which a replacement, another save into the file, and a program that reads it under a lock
// wait; a replacement holds a shared lock, for which only a save into the file waits (a reader
// keeps the file he has open). A File Save holds the placing lock (PlacingLock of FileLock.h:
// the program's own, which no other program's lock on the folder or the file meets, and which
// two mounts of a share meet alike) from before it opens the file to its end, which another File
// Save of the same file meets. Nobody waits longer than
// FileLockWait() (a few seconds). A file is named beside another only where no file has that
// name (FileNames.h, NameWithoutReplacing).
// Either way a failed write (a full disk) leaves the old content; a save cut off (a kill, a power
// cut) leaves the old content, the new, or, written in place, the old content in the backup and
// a file that its Open does not take for a document.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ContentWrite.h"
#include "platform/FileChangeHook.h"
#include "platform/FileLock.h"
#include "platform/FilePath.h"
#include "platform/FileSeen.h"
#include "platform/MessageText.h"
#include "platform/SavePlan.h"

class CFileReplacement {
 public:
  // Refuses `target` with FileFailure (platform/Exceptions.h), whose message is the reason: a
  // folder or no regular file; with the cause accessDenied one without write permission in its
  // mode or for this user (or, where it is written in place, without read permission for its
  // backup), in a folder that cannot be written, or one the system refuses to open (another
  // user's link or file in a shared sticky folder); with the system's reason when its folder
  // cannot be found or the temporary file or the backup cannot be made (a full disk); "Another
  // program is using the file." where another program's lock on it outlasts FileLockWait(); the
  // plan's reason where the file is to be written into and the file system does not let its
  // backup be made readable to the file's owner, whom Open sends there after a save cut off
  // (OwnerReadsBackup of AccessList.h), and no replacement is at hand (SavePlan.h).
  // `seen`: the file as the program last read or saved it whole, where it did (FileSeen.h): the
  // file at the name must still hold that content, whichever way the save goes (SavePlan.h),
  // else it says that another program changed or replaced the file and leaves it as it was.
  explicit CFileReplacement(const FilePath& target, const FileSeen& seen = FileSeen());
  // Gives the new content up unless it was put in place (as Abandon, without a word).
  ~CFileReplacement();
  CFileReplacement(const CFileReplacement&) = delete;
  CFileReplacement& operator=(const CFileReplacement&) = delete;

  // Writes the next `n` bytes of the new content (WriteAll) into the file it goes to: the
  // temporary file, the file itself (then emptied) where it is written in place, or a scratch
  // file where the file system refuses to empty it. Empty, or the system's reason.
  CMessageText Write(const void* data, std::size_t n);

  // Flushes the new content to the disk and puts it in place by the plan's way (SavePlan.h), and
  // removes the backup. FileFailure with the system's reason when a step fails, or the plan's
  // where it refuses at Commit (the file at the name no longer holds what the program saw; a
  // content shorter than a file that cannot be shortened), or that another program is saving the
  // file where its placing lock outlasts FileLockWait(), the old content then in place (as
  // Abandon). Where the temporary file does not hold what was written, a reason that says the
  // file system did not keep it, the file as it was; where the file at the name, written into,
  // does not hold it (another program wrote into it, cut it or put another file at the name
  // meanwhile, or its file system did), a reason that says so, the file left as it is and its
  // backup kept.
  void Commit();
  // What the program sees now of the file whose new content Commit put in place.
  const FileSeen& Seen() const { return m_seen; }

  // Gives the new content up and throws FileFailure with `reason`: the temporary file removed,
  // or the old content put back from the backup, which is removed; only where even that fails is
  // the backup kept, and the message says where.
  [[noreturn]] void Abandon(const CMessageText& reason);

  // The path of the backup that a save written into `target` keeps beside the file while it
  // writes ("doc.qlx": "doc.backup.qlx", listed beside it by a "*.qlx" filter and opened as the
  // document it holds; "doc.backup.k3JdQ2.qlx" where another's file has that name), where a
  // regular file of such a name is there that a save made (owned by one who may write the file,
  // or marked by the file as its backup) or that holds the content the file's first bytes name
  // (BackupMark.h), the newest of them; else empty. A file that cannot be read after such a save
  // was cut off has its old content there. Where `nDocument` is given, the file holds a document
  // of that many bytes and more after it, as a save cut off as it writes the part beyond the old
  // length leaves it: a file that holds that document is taken too.
  static FilePath BackupPathOf(const FilePath& target, std::uint64_t nDocument = 0);

 private:
  // What the save has done that Discard() undoes.
  enum class Stage {
    Open,     // nothing but the save's own files made
    Marked,   // the backup whole, the file marked as having its old content there
    Changed,  // the file itself (to be) changed: its old content is put back from the backup
    Kept,     // the file itself written into and left as it is: its backup is kept and named
    Done,     // committed or given up: nothing left to undo
  };
  // The lock the save holds on the file.
  enum class Held { None, Shared, Write };

  // The file the new content goes to (Write).
  int Handle() const { return m_temp >= 0 ? m_temp : m_file; }
  // The steps of the constructor: the file opened, checked and told to the plan, then what the
  // plan says: a new file, a replacement, or the file itself backed up for its new content.
  void Open(const FilePath& target);
  // Carries out the plan's steps that learn of the file `st` (locked for them, its status
  // renewed) until the plan names the way, which it gives; FileFailure where the plan refuses.
  SaveStep Decide(struct stat& st);
  // The existing file checked and opened for writing (its status in `st`); -1 where there is
  // none.
  int OpenExisting(const FilePath& target, struct stat& st);
  // The file of the name opened for writing with `flags` besides, and for reading where it may
  // be read (m_bFileRead says whether): its descriptor, or -1 and errno.
  int OpenForWriting(int flags);
  // m_file, closed before a rename over it that the file system refused, opened again: still
  // the file the save opened (m_opened), or FileFailure.
  void Reopen();
  // FileFailure, nothing changed, where a link of another user's (not root's), of the `owners`
  // of the links followed at the name, leads to the file `st` (m_file) that he may not write,
  // unless the program saw the file (a File Save).
  void ConfirmLinksLeadToTheirOwnersReach(const std::vector<uid_t>& owners,
                                          const struct stat& st) const;
  // Before the save copies m_file or writes into it: FileFailure, nothing changed, unless it is
  // the file at the name (IsTheFileAtName of NamedFile.h), which gives `kept` the content it read
  // through m_file where it read it (for the backup's copy).
  void ConfirmTheFileAtName(std::optional<std::string>* kept = nullptr);
  // The file locked for its replacement: the shared lock where it can be read, else the write
  // lock; still the file of its name (its status in `st`).
  void LockForReplacing(struct stat& st);
  // m_file locked for writing into it (a shared lock given up first), still the file of its
  // name.
  void LockForWritingInto(struct stat& st);
  // The shared lock on m_shared or the write lock on m_file (a bounded wait), unless the write
  // lock is held; then the file's status in `st`, still the file of its name.
  void Lock(struct stat& st, bool bShared);
  // A new file beside the file, open for reading and writing, with `mode`: without a name where
  // the file system makes such files (`name` empty), else CreateSibling.
  int CreateTemporary(mode_t mode, std::string& name);
  // The unnamed temporary file named beside the file (m_tempName): 0, or the system's error.
  int NameTemporary();
  // A new file beside the file, its name in `name`, open for reading and writing, with `mode`.
  int CreateSibling(mode_t mode, std::string& name);
  // The temporary file that takes the place of the file `st`, given its owner, attributes and
  // mode; false (nothing left) where one of them cannot be given.
  bool CreateReplacement(const struct stat& st);
  // Closes the save's own file `fd` and removes its name `name` beside the file, if it has one.
  void Remove(int& fd, std::string& name);
  // The backup of the file `st`, whole, under its name, and the file marked as having its old
  // content there: false, the file unchanged, where the file system does not let the backup be
  // made readable to the file's owner (GiveBackupAccess of FileAttributes.h).
  bool BackUp(const struct stat& st);
  // The backup of the file `st` (m_file), whole, under its name; false where it cannot be made
  // readable to the file's owner. Its content is `read` where that holds the file's, read
  // through m_file just before, else it is read from m_file.
  bool MakeBackup(const struct stat& st, const std::optional<std::string>& read);
  // The file itself emptied through m_file for its new content: whether it is; false, the file
  // unchanged, where the file system refuses to change its size (RefusedOnOwnFile). A file that
  // marks its backup in its first bytes (m_mark) stays as it is: whether the file system lets
  // the save cut the backup.
  bool Truncate();
  // Whether the file system lets the save cut the file `fd` to `nLength` bytes (nothing, or a
  // length it has, which changes nothing); false where it refuses (RefusedOnOwnFile), FileFailure
  // with the system's reason where the cut fails otherwise.
  bool CanCut(int fd, off_t nLength = 0);
  // Whether no one but root and the user may change the way to the file's folder (FolderWay.h)
  // and rename the file `st` there (its owner may, where others may write the folder).
  bool FolderClosed(const struct stat& st) const;
  // The file `st` cut by opening its name (O_TRUNC): empty, the system's reason, or where the
  // name is another file by then, that the file was changed.
  CMessageText CutByName(const struct stat& st);
  // The scratch file that takes the new content where the file cannot be emptied (m_temp); the
  // replacement made for a content shorter than the old waits empty meanwhile (m_spare).
  void CreateScratch();
  // The scratch file's whole content copied into the replacement that waited, which takes its
  // place: empty, or the system's reason.
  CMessageText FillReplacement();
  // The old content put back into the file from the backup: whether it is.
  bool PutBack() noexcept;
  // The whole new content copied from `content` (taken over) into the file itself (a rename
  // refused).
  void WriteFrom(int content);
  // The whole new content copied from `content` over the file's old content (WriteOverInOrder,
  // its first bytes the backup's mark where m_mark holds one), which the file system does not let
  // the save cut, the file first cut by its name where it is shorter and the plan lets it; or,
  // where the file marks its backup so, which it may cut, cut through m_file once marked: empty,
  // the system's reason, or the plan's where it refuses the lengths (nothing written then).
  // Nothing is written where the plan has `content`, the replacement, renamed over the file
  // instead (empty then). `held`: the file's content, where it was read through m_file just
  // before (HoldsSeen).
  CMessageText WriteOver(int content, const std::optional<ContentDigest>& held = std::nullopt);
  // Whether the file `fd` that the new content went into (-1: the file of the name alone), of
  // the name `name` beside the file (empty: none), holds what was written, as its file system
  // holds it (ReadBack): 0, -1 where it does not, or the system's error.
  int ReadBackWritten(int fd, const std::string& name);
  // The file at the name, written into, read back: where it holds what was written, what the
  // program sees of it then in m_seen; else Abandon, the file as it is and its backup kept.
  void ReadBackWrittenInto();
  // The new content flushed to the disk (Handle()), and where it goes into a file of the save's
  // own that takes the file's place by `way` (NewFile, Replace), read back; else Abandon.
  void Flush(SaveStep way);
  // The save's own file put in place of the file (renamed over it) or, `bNew`, given the name;
  // where the file system refuses the rename over the file, the content written into it
  // (WriteFrom). Else Abandon.
  void Place(bool bNew);
  // The placing lock of the file and the content seen (PlacingLock, FileLock.h), held from before
  // the file is opened to the save's end, so that of two File Saves of one file at once,
  // whichever way each takes, the second opens and compares the first's content: empty,
  // or that another program is saving the file where its wait ran out; none taken where the
  // system makes no such lock.
  CMessageText LockForPlacing();
  // The content of the regular file of the name `name` beside the file, opened anew, read to its
  // end from the file itself (ReadBack): 0, -1 where the name shows no regular file (none, a
  // link), or the system's error.
  int ReadName(const std::string& name, ContentDigest& content) const;
  // Whether the file at the name, opened anew, holds the content the program saw (m_seen), read
  // to its end from the file itself (ReadBack), and, where `held` is given, the file the save
  // holds open to write into it as well, whose content it then takes. False where the name shows
  // no file or a link; FileFailure with the system's reason where it cannot be read.
  bool HoldsSeen(std::optional<ContentDigest>* held = nullptr);
  // Undoes what is not committed; the path of a backup kept (nothing could be put back), else
  // empty.
  FilePath Discard() noexcept;

  SavePlan m_plan;              // the way, from what the save learnt of the file
  Stage m_stage = Stage::Open;  // what Discard() undoes
  Held m_held = Held::None;
  int m_folder = -1;         // the folder of the file replaced, as the system found it
  PlacingLock m_placing;     // the placing lock, while held (LockForPlacing)
  FilePath m_folderPath;     // a path to that folder (empty: the current folder)
  std::string m_name;        // the file's name in it
  int m_file = -1;           // the existing file, open for writing
  bool m_bFileRead = false;  // ... and for reading
  struct stat m_opened {};   // ... as it was opened
  int m_shared = -1;         // the file open for reading, holding the replacement's shared lock
  int m_temp = -1;           // its replacement, the new file or a scratch file (written over it)
  std::string m_tempName;    // its name beside the file (empty while it has none)
  int m_spare = -1;          // the replacement, empty, while the new content waits in a scratch
  std::string m_spareName;   // its name beside the file
  int m_backup = -1;         // written in place: the backup, open
  std::string m_backupName;  // its name (none or temporary, then its own) beside the file
  std::string m_leftName;    // its temporary name, where it could not be removed while open
  FileSeen m_seen;           // the file as last seen before the save; once committed, after it
  ContentDigest m_old;       // written into the file: its old content, as the backup took it
  std::string m_mark;        // ... the mark of its backup in its first bytes, where the file
                             // system keeps no attribute for it (empty elsewhere)
  ContentDigest m_written;   // the new content written so far (Write)
};

// The message line that names where a file's previous content is kept.
CMessageText PreviousContentKeptText(const FilePath& backup);

// Puts the `n` bytes at `data` in the place of `target`'s content as Save writes a document
// (CFileReplacement, Write, Commit), where it was as `seen` (the program's last reading or save
// of it, if any): the whole new content, and what the program sees of the file then; or, where
// a step fails, the file as it was and FileFailure with the reason.
FileSeen ReplaceFileContent(const FilePath& target, const void* data, std::size_t n,
                            const FileSeen& seen = FileSeen());
