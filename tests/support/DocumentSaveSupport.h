// Helpers of the document save tests: a fixture with a document to save, the users and groups
// a save runs as (a child process runs as one of them: OrdinaryUser.h), a file's owner, group,
// mode, access list and attributes, the tests' hook on a save's calls, and the system's list of
// locks.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "platform/FileLock.h"
#include "platform/FileReplacement.h"
#include "support/DocumentTestSupport.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedUi.h"
#include "support/TestMagnet.h"

class DocumentSaveTest : public ::testing::Test {
 protected:
  DocumentSaveTest() : magnets(&doc) { PutComputedMagnet(doc, 2, 2, 4).m_strDescription = "saved"; }

  // The bytes the document saves as (a save writes the same bytes wherever it goes).
  std::vector<unsigned char> SavedBytes() {
    TempFolder elsewhere;
    const std::string path = elsewhere.File("reference.qlx");
    EXPECT_TRUE(doc.OnSaveDocument(FilePath(path)));
    return ReadBytes(path);
  }
  // The bytes of an earlier save (the document described "old"), which the tests take as a
  // file's old content; the document, described "saved", saves as SavedBytes.
  std::vector<unsigned char> OldBytes() {
    doc.m_pMagnet->m_strDescription = "old";
    std::vector<unsigned char> old = SavedBytes();
    doc.m_pMagnet->m_strDescription = "saved";
    return old;
  }
  // The document made a magnet of `nPoints` points (large ones save as documents over 64 KiB)
  // whose field is scaled by `remanence`, so that two such documents of one size differ all
  // through: the bytes it saves as.
  std::vector<unsigned char> BytesWith(std::uint32_t nPoints, double remanence) {
    TestMagnet& magnet = PutComputedMagnet(doc, 2, 2, nPoints);
    magnet.m_dRemanence = remanence;
    magnet.ResetResults();
    if (doc.m_nPathType != 0)
      magnet.ComputeCircular();
    else
      magnet.ComputeLinear();
    return SavedBytes();
  }

  ScopedDataHome dataHome;
  TempFolder folder;
  CQuelix2EDoc doc;
  ScopedTestMagnets magnets;
  ScriptedUi ui;
};

// What a save says where the file at the name no longer holds what the program opened or last
// saved, and where the file does not hold what the save wrote (a backup named on a line after).
inline const CString kNotAsSeenText =
    "Failed to save document.\nAnother program changed or replaced the file since it was opened "
    "or last saved: the file is left as it was. Save it under another name.";
inline const CString kNotWrittenText =
    "Failed to save document.\nThe file does not hold what the save wrote: another program or the "
    "file system changed or cut it at the same moment.";

// Every entry below `root` by its path from there, a link as "name -> target".
std::vector<std::string> TreeOf(const std::string& root);

// Users and groups that every Debian system has: two users other than root (the document's
// owner and a team member), and a group neither has as its own (their team); a third user
// outside the team where there is one (else 0).
struct Team {
  uid_t owner = 0, member = 0, outsider = 0;
  gid_t ownerGroup = 0, memberGroup = 0, outsiderGroup = 0, team = 0;
  std::string names;  // for the messages
};
std::optional<Team> FindTeam();

// Finds the team (FindTeam) and opens the test's folder to its users: empty, or why not.
std::string ReachTeam(const std::string& folder, Team& t);
// The same, and a third user outside the team.
std::string ReachTeamAndOutsider(const std::string& folder, Team& t);
// Where the tests run as root, ReachTeam, or ReachTeamAndOutsider where `bOutsider`; elsewhere
// why not: the test `needs` root.
std::string ReachTeamAsRoot(const std::string& folder, Team& t, bool bOutsider,
                            const std::string& needs);
// Where the tests run as root, ReachTeamAndOutsider; elsewhere this user alone (the document's
// owner), with `outsider` as the third user (of this user's group), whom it cannot become.
std::string TeamOrThisUser(const std::string& folder, uid_t outsider, Team& t);

// A group file as /etc/group, with the owner and the member of the team `t` listed in its group,
// at `path`: the user database of a team whose members log in (the tests' team is given to
// processes, not to the system's user database).
void WriteGroupFileWithTeam(const Team& t, const std::string& path);

// ReachTeamAsRoot (the team alone), and the team's group file (WriteGroupFileWithTeam) at
// `groupFile`: empty, or why not.
std::string ReachTeamAsRootWithGroupFile(const std::string& folder, Team& t,
                                         const std::string& groupFile, const std::string& needs);

// The messages of an Open of `path` by the user `uid` with `groups`, one after another, in a
// mount namespace of its own whose user database has the groups of `groupFile` (over
// /etc/group).
std::string OpenMessagesWithGroups(ScriptedUi& ui, const std::string& path,
                                   const std::string& groupFile, uid_t uid,
                                   const std::vector<gid_t>& groups);

// The owner, group and mode of a file.
struct Keeping {
  uid_t uid;
  gid_t gid;
  mode_t mode;
  bool operator==(const Keeping&) const = default;
};
Keeping KeepingOf(const std::string& path);
void PrintTo(const Keeping& k, std::ostream* os);

// Whether the user `uid` with `groups` may read a file of the status `st` by its mode alone.
bool ModeLetsRead(const struct stat& st, uid_t uid, const std::vector<gid_t>& groups);

// The standard output of a program run with `args` (no shell), or nullopt where it cannot run
// or fails.
std::optional<std::string> OutputOf(const std::vector<std::string>& args);

// A file's access control list as getfacl shows it (every entry, ids as numbers).
std::string AclText(const std::string& path);

// An extended attribute's value, or "(none)".
std::string AttributeOf(const std::string& path, const char* name);

// The tests' hook on the save's calls that change a file while it lives.
class ScopedChangeHook {
 public:
  explicit ScopedChangeHook(FileChangeHook hook)
      : m_previous(SetFileChangeHookForTesting(std::move(hook))) {}
  ~ScopedChangeHook() { SetFileChangeHookForTesting(std::move(m_previous)); }
  ScopedChangeHook(const ScopedChangeHook&) = delete;
  ScopedChangeHook& operator=(const ScopedChangeHook&) = delete;

 private:
  FileChangeHook m_previous;
};

// The lock wait of saves and readings (FileLockWait) set to `wait` while it lives, also in the
// child processes a test starts meanwhile.
class ScopedFileLockWait {
 public:
  explicit ScopedFileLockWait(std::chrono::milliseconds wait)
      : m_previous(SetFileLockWaitForTesting(wait)) {}
  ~ScopedFileLockWait() { SetFileLockWaitForTesting(m_previous); }
  ScopedFileLockWait(const ScopedFileLockWait&) = delete;
  ScopedFileLockWait& operator=(const ScopedFileLockWait&) = delete;

 private:
  std::chrono::milliseconds m_previous;
};

// The file mode creation mask set to `mask` while it lives, also in the child processes a test
// starts meanwhile: a test that needs new files to take a mode as they are made (where the file
// system takes no later change) passes whatever mask its user has.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : m_previous(::umask(mask)) {}
  ~ScopedUmask() { ::umask(m_previous); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t m_previous;
};

// A file system mounted through FUSE at a folder while it lives, unmounted at its end.
class FuseMount {
 public:
  // Runs `mount` (a FUSE program that mounts and returns); Mounted() says whether it did.
  FuseMount(const std::string& at, const std::vector<std::string>& mount);
  ~FuseMount();
  FuseMount(const FuseMount&) = delete;
  FuseMount& operator=(const FuseMount&) = delete;
  bool Mounted() const { return m_bMounted; }

 private:
  std::string m_at;
  bool m_bMounted = false;
};

// Why FUSE file systems cannot be mounted here, or empty.
std::string WhyNoFuse();

// The entries of `folder` once FUSE has removed the names it hid. A FUSE file system keeps a file
// removed or renamed over while it is open under a hidden name (".fuse_hidden..."), and removes
// that name as it is told the file was closed, which the kernel tells it after close() has
// returned: a save's own closed files can show so for a moment after the save. Reads `folder`
// again each time `watched` changes (the folder, where the FUSE program removes the name in it,
// as an SFTP server or bindfs's own folder; the image a file system through FUSE is kept in),
// until no hidden name is left, or at most a minute, then gives what is there.
std::vector<std::string> SettledEntries(const std::string& folder, const std::string& watched = "");

// Runs a save of `doc` into `path` as the user `uid` with `groups`, cut off (killed) at its first
// call that changes a file once the file no longer holds its old content: at its first write
// into the file, which it emptied after the backup took its name; where the file system keeps no
// attribute by which the file names its backup, once it wrote the part beyond the old length or
// its first bytes that name the backup. Whether it was cut off there. Where `groupFile` names a
// file, the save sees the user database's groups of it (over /etc/group, in a mount namespace of
// its own), as the team's machine lists its members.
bool CutOffOnceChanged(CQuelix2EDoc& doc, const std::string& path, uid_t uid,
                       const std::vector<gid_t>& groups, const std::string& groupFile = "");

// The backup that an Open of the damaged document `path` names as holding its previous content,
// its one message; empty (the test failed) where it names none.
std::string BackupNamedByOpen(ScriptedUi& ui, const std::string& path);

// Who meets a document after its save: who opens it (this process; or, where `groupFile` is
// given, the user `uid` with `groups`, seeing the user database's groups of `groupFile`) and who
// reads its backup (the user `uid` with `groups`; this process where no `uid` is given).
struct DocumentReader {
  std::optional<uid_t> uid;
  std::vector<gid_t> groups;
  std::string groupFile;
};
// The promise of a save that ended or was cut off at any step: the document `path` holds its old
// content `old` or its new one `saved`; else its Open says that it is not a document and names
// `backup`, which holds the old content for `reader`. Whether it held neither.
bool HoldsOldOrNewOrNamesItsBackup(ScriptedUi& ui, const std::string& path,
                                   const std::vector<unsigned char>& old,
                                   const std::vector<unsigned char>& saved,
                                   const std::string& backup, const DocumentReader& reader = {});

// TextAs (OrdinaryUser.h), in a child process that sees the user database's groups of
// `groupFile` (over /etc/group), or as TextAs where none is given.
std::optional<std::string> TextWithGroupsAs(uid_t uid, const std::vector<gid_t>& groups,
                                            const std::string& groupFile,
                                            const std::function<std::string()>& work);

// A save of `doc` into `path` in a child process as the user `uid` with `groups`, its calls that
// change a file going as `hook` has them go where one is given: "saved" where it went through
// without a message, else what it said. Where `groupFile` names a file, the save sees the user
// database's groups of it, as CutOffAfterEmptying's does.
std::string SaveAs(CQuelix2EDoc& doc, ScriptedUi& ui, const std::string& path, uid_t uid,
                   const std::vector<gid_t>& groups, const FileChangeHook& hook = {},
                   const std::string& groupFile = "");

// File Save of the document `opened` (opened from `path` before, where the program saw its
// content) in a child process as the user `uid` with `groups`, its description made `description`
// first, seeing the user database's groups of `groupFile` where one is given, its calls that
// change a file going as `hook` has them go where one is given: "saved" where it went through
// without a message, else what it said.
std::string FileSaveOfOpened(CQuelix2EDoc& opened, ScriptedUi& ui, const std::string& path,
                             uid_t uid, const std::vector<gid_t>& groups,
                             const std::string& description, const std::string& groupFile = "",
                             const FileChangeHook& hook = {});

// The bytes the document `opened` saves as, its description made `description` (what
// FileSaveOfOpened's save writes), saved in a folder of its own.
std::vector<unsigned char> SavedBytesOf(CQuelix2EDoc& opened, const std::string& description);

// Whether a lock request waits for the file `ino` (/proc/locks lists a waiter with "->").
bool LockWaitsFor(ino_t ino);
// Whether a lock on the file `ino` is held (/proc/locks lists it, not as a waiter).
bool LockHeldOn(ino_t ino);
// Whether a save waits for the placing lock of the file named `name` seen holding `seen`
// (PlacingLock of FileLock.h): /proc/net/unix lists a socket of the lock's name that does not
// listen, the waiter's connection to the holder.
bool PlacingLockWaitedFor(const std::string& name, const std::vector<unsigned char>& seen);
