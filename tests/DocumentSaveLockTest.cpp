// A save written into the file never waits long for another program's lock on it: where one
// holds it (a user who may only read the document, under a read lock), the save stops within a
// few seconds with the document whole and says why; a replacement of the file waits for no
// reader, who keeps the file he has open; and a replacement takes a lock that a save into the
// file meets, so that of two at once one is whole and the other told. Each through the
// document's save; the lock waits in two threads at once each end with their reason.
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
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/DocumentSaveSupport.h"

namespace {

// How long a test waits for a save that should end within the lock wait before it calls it
// held for good.
constexpr std::chrono::milliseconds kHeldForGood = 10 * kFileLockWait;

// Until `listed` says so, or `pids`' processes end (then false): a bounded wait for the system to
// list a lock or its waiter, which tells no one when it does.
bool UntilListed(const std::function<bool()>& listed, const std::vector<pid_t>& pids) {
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

// Until `holds` has said so of each file of `inodes`, or `pids`' processes end (then false).
bool UntilLocksListed(const std::vector<ino_t>& inodes, bool (*holds)(ino_t),
                      const std::vector<pid_t>& pids) {
  std::set<ino_t> unseen(inodes.begin(), inodes.end());
  return UntilListed(
      [&] {
        std::erase_if(unseen, holds);
        return unseen.empty();
      },
      pids);
}

// How a reader holds the document: a read lock of fcntl(), a shared lock of flock(), or an
// exclusive one, which flock() gives a file open for reading only.
enum class ReadersLock { fcntlRead, flockShared, flockExclusive };
const char* NameOf(ReadersLock lock) {
  switch (lock) {
    case ReadersLock::fcntlRead: return "fcntl()'s read lock";
    case ReadersLock::flockShared: return "flock()'s shared lock";
    case ReadersLock::flockExclusive: return "flock()'s exclusive lock";
  }
  return "";
}

// Where another program holds a lock on the document that a user who may only read it can take,
// a save written into the file waits for it (the system lists the save waiting), then stops
// within the lock wait: nothing saved, the old content under every name, nothing beside it, and
// the message says that another program is using the file. A replacement of the file goes
// through at once, the file's owner, group and mode kept, and the reader still reads the old
// content from the file he has open. Root runs a team member's save of a colleague's document
// and the owner's save of a document with a second name (written into the file) and root's save
// of a user's document (replaced), all at once, the reader a third user; an ordinary user its
// own saves with two names and with one, the reader a process of its own. Each under each lock.
TEST_F(DocumentSaveTest, AReadersLockStopsOnlyASaveWrittenIntoTheFile) {
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "needs /proc/locks to see a save wait";
  const bool bRoot = ::geteuid() == 0;
  Team t;
  if (const std::string why = TeamOrThisUser(folder.Path(), ::geteuid(), t); !why.empty())
    GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  const std::vector<unsigned char> saved = SavedBytes();
  const ScopedFileLockWait shortWait(std::chrono::milliseconds(1000));
  struct Case {
    const char* label;
    Keeping folderKeeping;
    Keeping file;  // readable by everyone
    bool bSecondName;
    uid_t saver;
    std::vector<gid_t> groups;
    bool bWrittenInto;  // else replaced
    ReadersLock lock = ReadersLock::fcntlRead;
  };
  std::vector<Case> kinds;
  // clang-format off
  if (bRoot) {
    kinds = {
        {"a team member saves a colleague's document", {t.owner, t.team, 0775},
         {t.owner, t.team, 0664}, false, t.member, {t.memberGroup, t.team}, true},
        {"the owner saves a document with a second name", {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0644}, true, t.owner, {t.ownerGroup}, true},
        {"root saves a user's document", {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0644}, false, 0, {0}, false},
    };
  } else {
    kinds = {
        {"a document with a second name", {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0644}, true, t.owner, {t.ownerGroup}, true},
        {"a document with one name", {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0644}, false, t.owner, {t.ownerGroup}, false},
    };
  }
  // clang-format on
  std::vector<Case> cases;
  for (const ReadersLock lock :
       {ReadersLock::fcntlRead, ReadersLock::flockShared, ReadersLock::flockExclusive}) {
    for (Case c : kinds) {
      c.lock = lock;
      cases.push_back(c);
    }
  }
  const auto labelOf = [&](std::size_t i) {
    return std::string(cases[i].label) + ", " + NameOf(cases[i].lock);
  };
  std::vector<std::string> paths;
  std::vector<ino_t> inodes, waited;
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
    if (c.bWrittenInto) waited.push_back(st.st_ino);
  }

  // The reader opens each document for reading only and holds its lock on it until the test
  // closes its pipe; then it reads each again from the file it has open: the old content.
  int release[2];
  ASSERT_EQ(::pipe(release), 0);
  const pid_t reader = StartAs(t.outsider, {t.outsiderGroup}, [&] {
    ::close(release[1]);
    std::vector<int> fds;
    for (const Case& c : cases) {
      const int fd = ::open(paths[fds.size()].c_str(), O_RDONLY);
      struct flock lock {};
      lock.l_type = F_RDLCK;
      lock.l_whence = SEEK_SET;
      if (fd < 0 || (c.lock == ReadersLock::fcntlRead     ? ::fcntl(fd, F_SETLK, &lock)
                     : c.lock == ReadersLock::flockShared ? ::flock(fd, LOCK_SH)
                                                          : ::flock(fd, LOCK_EX)) != 0)
        return false;
      fds.push_back(fd);
    }
    char c;
    if (::read(release[0], &c, 1) != 0) return false;
    return std::all_of(fds.begin(), fds.end(), [&](int fd) {
      std::vector<unsigned char> bytes(old.size() + 1);
      return ::pread(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(old.size()) &&
             std::equal(old.begin(), old.end(), bytes.begin());
    });
  });
  ::close(release[0]);
  ASSERT_TRUE(UntilLocksListed(inodes, LockHeldOn, {reader})) << "the reader took no lock";

  const CString inUse = "Failed to save document.\nAnother program is using the file.";
  std::vector<pid_t> savers, waiting;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    savers.push_back(StartAs(cases[i].saver, cases[i].groups, [&, i] {
      ui.ClearMessages();
      const bool bSaved = doc.OnSaveDocument(FilePath(paths[i])) != FALSE;
      return cases[i].bWrittenInto ? !bSaved && ui.MessageTexts() == std::vector<CString>{inUse}
                                   : bSaved && ui.MessageTexts().empty();
    }));
    if (cases[i].bWrittenInto) waiting.push_back(savers.back());
  }
  EXPECT_TRUE(UntilLocksListed(waited, LockWaitsFor, waiting))
      << "the saves written into the file did not wait for the reader's lock";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(labelOf(i));
    EXPECT_EQ(EndOf(savers[i], kHeldForGood), 0)
        << "held, or saved or stopped against the rule, or another message";
  }
  ::close(release[1]);
  EXPECT_EQ(EndOf(reader, kHeldForGood), 0) << "the reader's files lost their old content";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(labelOf(i));
    const Case& c = cases[i];
    EXPECT_EQ(ReadBytes(paths[i]), c.bWrittenInto ? old : saved);
    EXPECT_EQ(KeepingOf(paths[i]), c.file);
    const std::string here = paths[i].substr(0, paths[i].rfind('/'));
    EXPECT_EQ(FolderEntries(here), c.bSecondName
                                       ? (std::vector<std::string>{"doc.qlx", "second.qlx"})
                                       : std::vector<std::string>{"doc.qlx"});
    if (c.bSecondName) {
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
// place where the mode cannot be given to a new file: 0666, which a new file made under the mask
// 022 lacks, and no later one taken) waits for the replacement's lock, the
// system lists it waiting, and once the replacement has put its file in place it finds the
// name no longer the file it opened and says so. The replacement's document stays whole.
TEST_F(DocumentSaveTest, AReplacementAndASaveIntoTheFileAtOnceLeaveOneWholeSave) {
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "needs /proc/locks to see a save wait";
  const std::vector<unsigned char> replaced = SavedBytes();
  const std::string file = folder.File("doc.qlx");
  WriteText(file, "old analysis");
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  const ScopedUmask mask(022);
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

// Two File Saves of one document at once, by two programs that opened it, each replacing the
// file (a document of one name): the test holds the first just before its rename, after its
// last comparison of the file with what it opened; the second waits for the first (the system
// lists it waiting for the placing lock) and then finds the first's content at the name: it
// leaves it there and says so (before the folder's lock, both said saved, and the first's work
// was gone).
TEST_F(DocumentSaveTest, OfTwoFileSavesAtOnceTheSecondKeepsTheFirstsAndSaysSo) {
  if (!std::ifstream("/proc/net/unix")) GTEST_SKIP() << "needs /proc/net/unix to see a save wait";
  const std::string file = folder.File("doc.qlx");
  WriteBytes(file, OldBytes());
  CQuelix2EDoc first(CQuelix2EDoc::NoPersonalData{}), second(CQuelix2EDoc::NoPersonalData{});
  for (CQuelix2EDoc* opened : {&first, &second}) {
    ASSERT_TRUE(opened->OnOpenDocument(FilePath(file)));
    opened->SetPathName(FilePath(file), FALSE);
  }
  int held[2], go[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t firstSave = StartAs(::geteuid(), {::getegid()}, [&] {
    SetFileChangeHookForTesting([&](const char* what) {
      if (std::strcmp(what, "renameat") == 0 && held[1] >= 0) {
        char c = 'h';
        (void)!::write(held[1], &c, 1);
        (void)!::read(go[0], &c, 1);
        held[1] = -1;
      }
      return FileChange::make;
    });
    first.m_pMagnet->m_strDescription = "the first";
    ui.ClearMessages();
    return first.DoFileSave() && ui.MessageTexts().empty();
  });
  ::close(held[1]);
  char c = 0;
  ASSERT_EQ(::read(held[0], &c, 1), 1);
  const pid_t secondSave = StartAs(::geteuid(), {::getegid()}, [&] {
    second.m_pMagnet->m_strDescription = "the second";
    ui.ClearMessages();
    return !second.DoFileSave() && ui.MessageTexts() == std::vector<CString>{kNotAsSeenText};
  });
  const auto waiting = [&] { return PlacingLockWaitedFor("doc.qlx", OldBytes()); };
  EXPECT_TRUE(UntilListed(waiting, {secondSave})) << "the second save did not wait for the first";
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  EXPECT_EQ(EndOf(firstSave, kHeldForGood), 0);
  EXPECT_EQ(EndOf(secondSave, kHeldForGood), 0) << "saved, or another message";
  for (const int fd : {held[0], go[0], go[1]}) ::close(fd);
  first.m_pMagnet->m_strDescription = "the first";
  const std::string elsewhere = folder.File("elsewhere.qlx");
  ASSERT_TRUE(first.OnSaveDocument(FilePath(elsewhere)));
  EXPECT_EQ(ReadBytes(file), ReadBytes(elsewhere));
  ASSERT_EQ(::unlink(elsewhere.c_str()), 0);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"doc.qlx"});
}

// Another program's lock on the document's folder (a backup job's, a script's: flock()'s shared or
// exclusive lock, held all the while) stops no File Save, whether it replaces the document (one
// name) or writes into it (two names): each puts its content in place without a word (before, a
// replacement waited for that lock and then said that another program was using the file).
TEST_F(DocumentSaveTest, AnotherProgramsLockOnTheFolderStopsNoFileSave) {
  const std::string file = folder.File("doc.qlx"), second = folder.File("second.qlx");
  for (const bool bTwoNames : {false, true}) {
    for (const int operation : {LOCK_SH, LOCK_EX}) {
      SCOPED_TRACE(std::string(bTwoNames ? "two names, " : "one name, ") +
                   (operation == LOCK_SH ? "a shared lock" : "an exclusive lock"));
      WriteBytes(file, OldBytes());
      if (bTwoNames) {
        ASSERT_EQ(::link(file.c_str(), second.c_str()), 0);
      }
      CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
      ASSERT_TRUE(opened.OnOpenDocument(FilePath(file)));
      const int held = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_EQ(::flock(held, operation | LOCK_NB), 0);
      EXPECT_EQ(FileSaveOfOpened(opened, ui, file, ::geteuid(), {::getegid()}, "beside a lock"),
                "saved");
      ::close(held);
      EXPECT_EQ(ReadBytes(file), SavedBytesOf(opened, "beside a lock"));
      for (const std::string& made : {file, second}) ::unlink(made.c_str());
      EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
    }
  }
}

// Two saves written into their files in two threads at once, each file held under a reader's
// lock: both lock waits end with their reason, and the process lives on. The second thread
// begins once the system lists the first waiting, so that the first's wait ends while the
// second's goes on. In a child process, whose end the test sees.
TEST_F(DocumentSaveTest, LockWaitsInTwoThreadsEachEndWithTheirReason) {
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "needs /proc/locks to see a save wait";
  const ScopedFileLockWait shortWait(std::chrono::milliseconds(500));
  std::vector<std::string> paths;
  std::vector<ino_t> inodes;
  for (const std::string name : {"a", "b"}) {
    paths.push_back(folder.File(name + ".qlx"));
    WriteText(paths.back(), "old analysis");
    ASSERT_EQ(::link(paths.back().c_str(), folder.File(name + "-second.qlx").c_str()), 0);
    struct stat st {};
    ASSERT_EQ(::stat(paths.back().c_str(), &st), 0);
    inodes.push_back(st.st_ino);
  }
  const pid_t child = StartAs(::geteuid(), {::getegid()}, [&] {
    // The reader's locks, each on an open file description of its own, which the saves' meet.
    for (const std::string& path : paths) {
      const int fd = ::open(path.c_str(), O_RDONLY);
      struct flock lock {};
      lock.l_type = F_RDLCK;
      lock.l_whence = SEEK_SET;
      if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0) return false;
    }
    std::string reasons[2];
    const auto save = [&](int i) {
      try {
        ReplaceFileContent(FilePath(paths[i]), "new", 3);
        reasons[i] = "saved";
      } catch (const CFileException& e) {
        reasons[i] = e.m_reason.Utf8();
      }
    };
    std::thread first(save, 0);
    const bool bWaiting = UntilLocksListed({inodes[0]}, LockWaitsFor, {});
    std::thread second(save, 1);
    first.join();
    second.join();
    const std::string inUse = "Another program is using the file.";
    return bWaiting && reasons[0] == inUse && reasons[1] == inUse;
  });
  EXPECT_EQ(EndOf(child, kHeldForGood), 0) << "a wait ended otherwise, or the process was killed";
  for (const std::string& path : paths) EXPECT_EQ(ReadText(path), "old analysis");
}

}  // namespace
