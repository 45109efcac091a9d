// A save never waits long for another program's lock on the file: where one holds it (a user
// who may only read the document, under a read lock), the save stops within a few seconds with
// the document whole and says why; and a replacement of the file takes the lock that a save
// into the file takes, so that of two at once one is whole and the other told. Each through the
// document's save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/DocumentSaveSupport.h"

namespace {

// How long a test waits for a save that should end within kFileLockWait before it calls it
// held for good.
constexpr std::chrono::milliseconds kHeldForGood = 10 * kFileLockWait;

// Until `holds` says so for every file of `inodes`, or `pids`' processes end (then false): a
// bounded wait for the system to list the locks, which tells no one when it does.
bool UntilLocksListed(const std::vector<ino_t>& inodes, bool (*holds)(ino_t),
                      const std::vector<pid_t>& pids) {
  const auto listed = [&] {
    return std::all_of(inodes.begin(), inodes.end(), [&](ino_t ino) { return holds(ino); });
  };
  std::vector<pollfd> ends;
  for (const pid_t pid : pids)
    ends.push_back({static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)), POLLIN, 0});
  bool bListed = false;
  const auto limit = std::chrono::steady_clock::now() + kHeldForGood;
  while (!(bListed = listed()) && std::chrono::steady_clock::now() < limit)
    if (::poll(ends.data(), ends.size(), 10) > 0) break;
  for (const pollfd& end : ends) ::close(end.fd);
  return bListed || listed();
}

// Where another program holds a read lock on the document (a user who may only read it), the
// save waits for it (the system lists the save waiting), then stops within seconds: nothing
// saved, the old content under every name, nothing beside it, and the message says that another
// program is using the file. Root runs a team member's save of a colleague's document (written
// into the file), the owner's save of a document with a second name and root's save of a user's
// document (replaced), all at once, the reader a third user; an ordinary user its own saves
// with two names and with one, the reader a process of its own. Each under a lock of fcntl()
// and under one of flock(), which the system keeps apart.
TEST_F(DocumentSaveTest, AnotherProgramsLockStopsTheSaveWithinSeconds) {
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "needs /proc/locks to see a save wait";
  const bool bRoot = ::geteuid() == 0;
  Team t;
  if (const std::string why = TeamOrThisUser(folder.Path(), ::geteuid(), t); !why.empty())
    GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  doc.m_pMagnet->m_strDescription = "old";
  const std::vector<unsigned char> old = SavedBytes();
  doc.m_pMagnet->m_strDescription = "saved";
  struct Case {
    const char* label;
    Keeping folderKeeping;
    Keeping file;  // readable by everyone
    bool bSecondName;
    uid_t saver;
    std::vector<gid_t> groups;
  };
  std::vector<Case> cases;
  if (bRoot) {
    cases = {
        {"a team member saves a colleague's document", {t.owner, t.team, 0775},
         {t.owner, t.team, 0664}, false, t.member, {t.memberGroup, t.team}},
        {"the owner saves a document with a second name", {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0644}, true, t.owner, {t.ownerGroup}},
        {"root saves a user's document", {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0644}, false, 0, {0}},
    };
  } else {
    cases = {
        {"a document with a second name", {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0644}, true, t.owner, {t.ownerGroup}},
        {"a document with one name", {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0644}, false, t.owner, {t.ownerGroup}},
    };
  }
  // The reader locks the first half of the documents by fcntl(), the second by flock().
  const std::size_t nByFcntl = cases.size();
  for (std::size_t i = 0; i < nByFcntl; ++i) cases.push_back(cases[i]);
  const auto labelOf = [&](std::size_t i) {
    return std::string(cases[i].label) + (i < nByFcntl ? ", fcntl()" : ", flock()");
  };
  std::vector<std::string> paths;
  std::vector<ino_t> inodes;
  for (const Case& c : cases) {
    const std::string here = folder.File(std::to_string(paths.size()));
    ASSERT_EQ(::mkdir(here.c_str(), 0700), 0);
    ASSERT_EQ(::chown(here.c_str(), c.folderKeeping.uid, c.folderKeeping.gid), 0);
    ASSERT_EQ(::chmod(here.c_str(), c.folderKeeping.mode), 0);
    paths.push_back(here + "/doc.qlx");
    WriteBytes(paths.back(), old);
    ASSERT_EQ(::chown(paths.back().c_str(), c.file.uid, c.file.gid), 0);
    ASSERT_EQ(::chmod(paths.back().c_str(), c.file.mode), 0);
    if (c.bSecondName) {
      ASSERT_EQ(::link(paths.back().c_str(), (here + "/second.qlx").c_str()), 0);
    }
    struct stat st {};
    ASSERT_EQ(::stat(paths.back().c_str(), &st), 0);
    inodes.push_back(st.st_ino);
  }

  // The reader opens each document for reading only and holds a read lock on it until the test
  // closes its pipe.
  int release[2];
  ASSERT_EQ(::pipe(release), 0);
  const pid_t reader = StartAs(t.outsider, {t.outsiderGroup}, [&] {
    ::close(release[1]);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const int fd = ::open(paths[i].c_str(), O_RDONLY);
      struct flock lock {};
      lock.l_type = F_RDLCK;
      lock.l_whence = SEEK_SET;
      if (fd < 0 || (i < nByFcntl ? ::fcntl(fd, F_SETLK, &lock) : ::flock(fd, LOCK_SH)) != 0)
        return false;
    }
    char c;
    return ::read(release[0], &c, 1) == 0;
  });
  ::close(release[0]);
  ASSERT_TRUE(UntilLocksListed(inodes, LockHeldOn, {reader})) << "the reader took no lock";

  const CString inUse = "Failed to save document.\nAnother program is using the file.";
  std::vector<pid_t> savers;
  for (std::size_t i = 0; i < cases.size(); ++i)
    savers.push_back(StartAs(cases[i].saver, cases[i].groups, [&, i] {
      ui.ClearMessages();
      return !doc.OnSaveDocument(FilePath(paths[i])) &&
             ui.MessageTexts() == std::vector<CString>{inUse};
    }));
  EXPECT_TRUE(UntilLocksListed(inodes, LockWaitsFor, savers))
      << "the saves did not wait for the reader's lock";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(labelOf(i));
    EXPECT_EQ(EndOf(savers[i], kHeldForGood), 0) << "held, saved or another message";
  }
  ::close(release[1]);
  EXPECT_EQ(EndOf(reader, kHeldForGood), 0);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(labelOf(i));
    EXPECT_EQ(ReadBytes(paths[i]), old);
    const std::string here = paths[i].substr(0, paths[i].rfind('/'));
    EXPECT_EQ(FolderEntries(here), cases[i].bSecondName
                                       ? (std::vector<std::string>{"doc.qlx", "second.qlx"})
                                       : std::vector<std::string>{"doc.qlx"});
    if (cases[i].bSecondName) {
      EXPECT_EQ(ReadBytes(here + "/second.qlx"), old);
    }
  }
}

// A save of `doc` into `file` in a child process, held at its first write of content (where
// `bAfterCut`, the first after it emptied the file for it); Held() waits for that.
class HeldSave {
 public:
  HeldSave(CQuelix2EDoc& doc, const std::string& file, bool bAfterCut) {
    if (::pipe(m_held) != 0 || ::pipe(m_go) != 0) return;
    m_pid = StartAs(::geteuid(), {::getegid()}, [&] {
      bool bCut = !bAfterCut;
      SetFileChangeHookForTesting([&](const char* what) {
        if (std::strcmp(what, "ftruncate") == 0) bCut = true;
        if (bCut && std::strcmp(what, "write") == 0 && m_held[1] >= 0) {
          char c = 'h';
          (void)!::write(m_held[1], &c, 1);
          (void)!::read(m_go[0], &c, 1);
          m_held[1] = -1;
        }
        return FileChange::make;
      });
      return doc.OnSaveDocument(FilePath(file)) != FALSE;
    });
    ::close(std::exchange(m_held[1], -1));
  }
  ~HeldSave() {
    for (int fd : {m_held[0], m_go[0], m_go[1]})
      if (fd >= 0) ::close(fd);
  }
  HeldSave(const HeldSave&) = delete;
  HeldSave& operator=(const HeldSave&) = delete;
  bool Held() {
    char c = 0;
    return m_pid > 0 && ::read(m_held[0], &c, 1) == 1;
  }
  // Lets the save go on once the process `other` waits for its lock on the file `ino` (the
  // system lists it waiting, else `notWaited`); both end with status 0 (else `otherFailed`).
  void GoOnceWaitedFor(pid_t other, ino_t ino, const char* notWaited, const char* otherFailed) {
    EXPECT_TRUE(UntilLocksListed({ino}, LockWaitsFor, {other})) << notWaited;
    (void)!::write(m_go[1], "g", 1);
    EXPECT_EQ(EndOf(m_pid, kHeldForGood), 0);
    EXPECT_EQ(EndOf(other, kHeldForGood), 0) << otherFailed;
  }

 private:
  int m_held[2] = {-1, -1}, m_go[2] = {-1, -1};
  pid_t m_pid = -1;
};

// An Open while another program saves into the document (written in place, the document having
// a second name) waits for that save and reads the whole new document: the test holds the save
// after it has emptied the file for its content; the Open, in a process of its own, waits (the
// system lists it waiting for the file's lock) and, once the save has ended, opens the saved
// document without a word. Without waiting it read the emptied file and named the save's backup.
TEST_F(DocumentSaveTest, AnOpenDuringASaveIntoTheFileReadsTheWholeSave) {
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "needs /proc/locks to see an open wait";
  const std::vector<unsigned char> saved = SavedBytes();
  const std::string file = folder.File("doc.qlx");
  WriteText(file, "old analysis");
  ASSERT_EQ(::link(file.c_str(), folder.File("second.qlx").c_str()), 0);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);

  HeldSave save(doc, file, true);
  ASSERT_TRUE(save.Held());
  const pid_t opener = StartAs(::geteuid(), {::getegid()}, [&] {
    ui.ClearMessages();
    CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
    return opened.OnOpenDocument(FilePath(file)) && ui.MessageTexts().empty();
  });
  save.GoOnceWaitedFor(opener, st.st_ino, "the open did not wait for the save",
                       "not opened, or a message");
  EXPECT_EQ(ReadBytes(file), saved);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"doc.qlx", "second.qlx"}));
}

// A replacement of the file and a save into it at once leave one whole save: the test holds the
// replacement (a document with one name) at its first write; the save into the file (written in
// place where the mode cannot be given to a new file) waits for the replacement's lock, the
// system lists it waiting, and once the replacement has put its file in place it finds the
// name no longer the file it opened and says so. The replacement's document stays whole.
TEST_F(DocumentSaveTest, AReplacementAndASaveIntoTheFileAtOnceLeaveOneWholeSave) {
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "needs /proc/locks to see a save wait";
  const std::vector<unsigned char> replaced = SavedBytes();
  const std::string file = folder.File("doc.qlx");
  WriteText(file, "old analysis");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);

  HeldSave first(doc, file, false);
  ASSERT_TRUE(first.Held());

  PutComputedMagnet(doc, 2, 4, 40);
  const CString changed =
      "Failed to save document.\nThe file was changed by another program while it was opened.";
  const pid_t second = StartAs(::geteuid(), {::getegid()}, [&] {
    SetFileChangeHookForTesting([](const char* what) {
      return std::strcmp(what, "fchmod") == 0 ? FileChange::unsupported : FileChange::make;
    });
    ui.ClearMessages();
    return !doc.OnSaveDocument(FilePath(file)) &&
           ui.MessageTexts() == std::vector<CString>{changed};
  });
  first.GoOnceWaitedFor(second, st.st_ino,
                        "the save into the file did not wait for the replacement",
                        "saved, or another message");
  EXPECT_EQ(ReadBytes(file), replaced);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"doc.qlx"});
}

}  // namespace
