// A save that fails or is cut off at any step leaves the old content, the new, or a backup that
// the document's Open names, and two saves at once leave one whole. Each through the document's
// save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/DocumentSaveSupport.h"

namespace {

namespace fs = std::filesystem;

// A save that a call changing a file fails (the system's error there, a full disk) says so and
// leaves the old content under every name, or no file where there was none, nothing beside it
// (but a file the system refused to remove); one whose call was made and then reported failed
// (a write the disk took, then an error) leaves the old content or the new: never an empty
// file, also where the file is cut for its new content. At every such call of a save of a new
// file, of a file replaced and of one written in place, each where the file system makes files
// without a name (the temporary file and the backup made so) and where it does not. A new
// file's name that another program takes while the save writes stays that program's file; a
// file removed as the save opens it stops the save, and no file is left.
TEST_F(DocumentSaveTest, ASaveFailedAtAnyStepLeavesTheOldContent) {
  using Content = std::optional<std::vector<unsigned char>>;  // none: no file
  const auto contentOf = [](const std::string& path) {
    return fs::exists(path) ? Content(ReadBytes(path)) : std::nullopt;
  };
  const Content saved = SavedBytes();
  const std::string oldText =
      "old analysis, a longer text than the saved document's " + std::string(400, 'x');
  // The number of names, and whether files without a name are made.
  const std::pair<int, bool> kinds[] = {{0, true},  {1, true},  {2, true},
                                        {0, false}, {1, false}, {2, false}};
  for (const auto& [nNames, bUnnamed] : kinds) {
    const Content old = nNames == 0
                            ? std::nullopt
                            : Content(std::vector<unsigned char>(oldText.begin(), oldText.end()));
    for (const FileChange change : {FileChange::failBefore, FileChange::failAfter}) {
      SCOPED_TRACE(std::to_string(nNames) + " names" +
                   (bUnnamed ? "" : ", no files without a name") +
                   (change == FileChange::failBefore ? ", the call refused"
                                                     : ", the call made, then failed"));
      for (int nCut = 1;; ++nCut) {
        TempFolder here;
        const std::string file = here.File("doc.qlx");
        std::vector<std::string> names;
        if (nNames > 0) {
          WriteText(file, oldText);
          names.push_back("doc.qlx");
        }
        if (nNames > 1) {
          ASSERT_EQ(::link(file.c_str(), here.File("second.qlx").c_str()), 0);
          names.push_back("second.qlx");
        }
        int nCalls = 0;
        std::string call;
        BOOL bSaved = FALSE;
        ui.ClearMessages();
        {
          ScopedChangeHook hook([&](const char* what) {
            if (!bUnnamed && std::strcmp(what, "tmpfile") == 0) return FileChange::unsupported;
            if (++nCalls != nCut) return FileChange::make;
            call = what;
            return change;
          });
          bSaved = doc.OnSaveDocument(FilePath(file));
        }
        if (call.empty()) {  // past the last call
          EXPECT_TRUE(bSaved);
          EXPECT_GT(nCut, 3);
          break;
        }
        SCOPED_TRACE("at call " + std::to_string(nCut) + ", " + call);
        const Content content = contentOf(file);
        if (nNames > 1) {
          EXPECT_EQ(contentOf(here.File("second.qlx")), content);
        }
        if (change == FileChange::failBefore) {
          EXPECT_EQ(content, bSaved ? saved : old);
          if (call != "unlinkat") {
            EXPECT_EQ(here.Entries(),
                      bSaved && nNames == 0 ? std::vector<std::string>{"doc.qlx"} : names);
          }
          if (!bSaved) {
            ASSERT_EQ(ui.MessageTexts().size(), 1u);
            EXPECT_EQ(ui.MessageTexts()[0].rfind("Failed to save document.\n", 0), 0u);
          }
        } else {
          EXPECT_TRUE(content == saved || content == old)
              << (content ? std::to_string(content->size()) + " bytes" : "no file");
        }
      }
    }
  }

  // A new file's name that another program takes just before the save names its file stays
  // that program's file: a file without a name given it by a link, one made under a temporary
  // name renamed with RENAME_NOREPLACE, where the file system lacks that (a second name is made
  // instead), and where it has no links either (the name is checked).
  const std::string file = folder.File("doc.qlx");
  for (const std::vector<const char*>& unsupported : {std::vector<const char*>{},
                                                      {"tmpfile"},
                                                      {"tmpfile", "renameat"},
                                                      {"tmpfile", "renameat", "linkat"}}) {
    SCOPED_TRACE(::testing::PrintToString(unsupported) + " unsupported");
    ASSERT_TRUE(folder.Entries().empty());
    ui.ClearMessages();
    {
      std::vector<const char*> lacking = unsupported;
      ScopedChangeHook hook([&](const char* what) {
        if ((std::strcmp(what, "renameat") == 0 || std::strcmp(what, "linkat") == 0) &&
            !fs::exists(file))
          WriteText(file, "appeared");
        const auto it = std::find_if(lacking.begin(), lacking.end(), [&](const char* call) {
          return std::strcmp(call, what) == 0;
        });
        if (it == lacking.end()) return FileChange::make;
        lacking.erase(it);  // once: the plain rename after them is made
        return FileChange::unsupported;
      });
      EXPECT_FALSE(doc.OnSaveDocument(FilePath(file)));
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{SaveRefusedText(EEXIST)});
    EXPECT_EQ(ReadText(file), "appeared");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"doc.qlx"});
    ASSERT_EQ(::unlink(file.c_str()), 0);
  }
  WriteText(file, "appeared");

  // A file that another program removes as the save opens it for writing (which would create
  // it anew): the save stops, and leaves no file it made.
  ui.ClearMessages();
  {
    ScopedChangeHook hook([&](const char* what) {
      if (std::strcmp(what, "open") == 0) ::unlink(file.c_str());
      return FileChange::make;
    });
    EXPECT_FALSE(doc.OnSaveDocument(FilePath(file)));
  }
  const CString changed =
      "Failed to save document.\nThe file was changed by another program while it was opened.";
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{changed});
  EXPECT_TRUE(folder.Entries().empty());
}

// A save written into the file that fails where even putting the old content back fails says
// where the old content is kept, in the backup: a cut of the file that the system made and then
// reported failed, and a write of the new content that failed, each followed by a failed write
// of the old content. For any user, through the tests' hook.
TEST_F(DocumentSaveTest, WhereTheOldContentCannotBePutBackTheMessageNamesTheBackup) {
  const std::vector<unsigned char> old = OldBytes();
  struct Case {
    const char* label;
    const char* call;  // after the cut, the first such call fails ...
    FileChange change;
  };
  const Case cases[] = {{"the cut made, then failed", "ftruncate", FileChange::failAfter},
                        {"the new content's write failed", "write", FileChange::failBefore}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder here;
    const std::string file = here.File("doc.qlx"), backup = here.File("doc.backup.qlx");
    WriteBytes(file, old);
    ASSERT_EQ(::link(file.c_str(), here.File("second.qlx").c_str()), 0);
    ui.ClearMessages();
    {
      // ... and the next write, which puts the old content back.
      int nFailed = 0;
      bool bCut = false;
      ScopedChangeHook hook([&](const char* what) {
        bCut = bCut || std::strcmp(what, "ftruncate") == 0;
        const char* failing = nFailed == 0 ? c.call : nFailed == 1 ? "write" : "";
        if (!bCut || std::strcmp(what, failing) != 0) return FileChange::make;
        return ++nFailed == 1 ? c.change : FileChange::failBefore;
      });
      EXPECT_FALSE(doc.OnSaveDocument(FilePath(file)));
      EXPECT_EQ(nFailed, 2);
    }
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<CString>{SaveRefusedText(EIO) + "\nThe previous content is kept in " +
                                   backup + "."});
    EXPECT_EQ(ReadBytes(backup), old);
    const std::vector<std::string> left{"doc.backup.qlx", "doc.qlx", "second.qlx"};
    EXPECT_EQ(here.Entries(), left);
  }
}

// A save cut off (killed) at any of its calls that change a file leaves the document's old
// content or its new, or the document's next Open says where the old content is kept, in a file
// the document's owner can read and that nobody reads whom the document does not admit: root's
// save of a user's document, with a second name, and a team member's save of a colleague's;
// where the test is not root, the owner's save of its document with a second name. Where the
// file system keeps access lists, the documents have one that keeps a third user out (by a
// named entry, and by a mask over it), or lie in a folder whose default list grants the third
// user read, which the files a save makes there inherit (the owner's saves, with a second name
// and with one). Where the file system makes files without a name, no cut leaves a temporary
// file but one just before the rename that puts it in place.
TEST_F(DocumentSaveTest, ASaveCutOffAtAnyStepLeavesTheOldContentFindable) {
  const bool bRoot = ::geteuid() == 0;
  Team t;
  // Where the test is not root, a third user it cannot become.
  if (const std::string why = TeamOrThisUser(folder.Path(), 54321, t); !why.empty())
    GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  const std::vector<unsigned char> saved = SavedBytes();

  const std::string outsider = std::to_string(t.outsider);
  const std::string probe = folder.File("probe");
  WriteText(probe, "");
  const bool bAcl = OutputOf({"setfacl", "-m", "u:" + outsider + ":---", probe}).has_value();
  ASSERT_EQ(::unlink(probe.c_str()), 0);
  const int unnamed = ::open(folder.Path().c_str(), O_TMPFILE | O_RDWR, 0600);
  const bool bUnnamed = unnamed >= 0;
  if (bUnnamed) ::close(unnamed);
  struct Case {
    const char* label;
    Keeping folderKeeping;
    Keeping file;
    std::string acl;  // set where the file system keeps access lists
    bool bSecondName;
    uid_t saver;                // who saves (0: root) ...
    std::vector<gid_t> groups;  // ... with these groups
    std::string folderAcl;      // the folder's default list, set once the document is there
  };
  std::vector<Case> cases;
  if (bRoot) {
    cases = {
        {"root saves a user's document",
         {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0640},
         "u:" + outsider + ":---,o::r",
         false,
         0,
         {0},
         ""},
        {"root saves a user's document with a second name",
         {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0640},
         "u:" + outsider + ":r,m::---",
         true,
         0,
         {0},
         ""},
        {"a team member saves a colleague's document",
         {t.owner, t.team, 0775},
         {t.owner, t.team, 0660},
         "u:" + outsider + ":---,o::r",
         false,
         t.member,
         {t.memberGroup, t.team},
         ""},
        {"the owner saves its document with a second name, the folder's default list granting "
         "the third user read",
         {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0640},
         "",
         true,
         t.owner,
         {t.ownerGroup},
         "d:u:" + outsider + ":r"},
        {"the owner saves its document, the folder's default list granting the third user read",
         {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0640},
         "",
         false,
         t.owner,
         {t.ownerGroup},
         "d:u:" + outsider + ":r"},
    };
  } else {
    cases = {
        {"the owner saves its document with a second name",
         {t.owner, t.ownerGroup, 0755},
         {t.owner, t.ownerGroup, 0640},
         "u:" + outsider + ":---,o::r",
         true,
         t.owner,
         {t.ownerGroup},
         ""},
    };
  }
  constexpr int kCut = 3;              // the child's exit status where it was cut off ...
  constexpr int kCutBeforeRename = 4;  // ... just before a rename
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    bool bBackupSeen = false;
    for (int nCut = 1;; ++nCut) {
      SCOPED_TRACE("cut off before call " + std::to_string(nCut));
      const std::string here =
          folder.File(std::to_string(nCut) + "-" + std::to_string(&c - cases.data()));
      ASSERT_EQ(::mkdir(here.c_str(), 0700), 0);
      ASSERT_EQ(::chown(here.c_str(), c.folderKeeping.uid, c.folderKeeping.gid), 0);
      ASSERT_EQ(::chmod(here.c_str(), c.folderKeeping.mode), 0);
      const std::string path = here + "/doc.qlx";
      WriteBytes(path, old);
      ASSERT_EQ(::chown(path.c_str(), c.file.uid, c.file.gid), 0);
      ASSERT_EQ(::chmod(path.c_str(), c.file.mode), 0);
      if (bAcl && !c.acl.empty()) {
        ASSERT_TRUE(OutputOf({"setfacl", "-m", c.acl, path}));
      }
      const Keeping keeping = KeepingOf(path);
      const std::string acl = bAcl ? AclText(path) : "";
      if (c.bSecondName) {
        ASSERT_EQ(::link(path.c_str(), (here + "/second.qlx").c_str()), 0);
      }
      if (bAcl && !c.folderAcl.empty()) {
        ASSERT_TRUE(OutputOf({"setfacl", "-m", c.folderAcl, here}));
      }
      const int status = RunAs(c.saver, c.groups, [&] {
        int nCalls = 0;
        SetFileChangeHookForTesting([&](const char* what) {
          if (++nCalls == nCut)
            ::_exit(std::strcmp(what, "renameat") == 0 ? kCutBeforeRename : kCut);
          return FileChange::make;
        });
        return doc.OnSaveDocument(FilePath(path)) != FALSE;
      });
      ASSERT_TRUE(status == 0 || status == kCut || status == kCutBeforeRename) << status;

      // The Open says where the old content is; the owner reads it there.
      const std::vector<unsigned char> bytes = ReadBytes(path);
      if (HoldsOldOrNewOrNamesItsBackup(ui, path, old, saved, here + "/doc.backup.qlx",
                                        {c.file.uid, {c.file.gid}, {}}))
        bBackupSeen = true;
      // Nothing the save left there is read by a user the document does not admit.
      const std::vector<std::string> entries = FolderEntries(here);
      EXPECT_TRUE(!bRoot || AsUser(t.outsider, {t.outsiderGroup}, [&] {
        return std::none_of(entries.begin(), entries.end(), [&](const std::string& name) {
          return ::access((here + "/" + name).c_str(), R_OK) == 0;
        });
      })) << ::testing::PrintToString(entries);
      for (const std::string& name : entries) {
        EXPECT_TRUE(!bUnnamed || status == kCutBeforeRename || name == "doc.qlx" ||
                    name == "second.qlx" || name.rfind("doc.backup.", 0) == 0)
            << name << " left";
      }
      if (status == 0) {
        EXPECT_EQ(bytes, saved);
        EXPECT_EQ(KeepingOf(path), keeping);
        EXPECT_EQ(bAcl ? AclText(path) : "", acl);
        const std::vector<std::string> names =
            c.bSecondName ? std::vector<std::string>{"doc.qlx", "second.qlx"}
                          : std::vector<std::string>{"doc.qlx"};
        EXPECT_EQ(FolderEntries(here), names);
        EXPECT_GT(nCut, 3);
        break;
      }
    }
    // Written in place, some cut leaves the file between its old content and its new.
    EXPECT_EQ(bBackupSeen, c.bSecondName || (c.saver != 0 && c.saver != t.owner));
  }
}

// A save written over a document's old content (the file system refuses to cut the file, as an
// SFTP server that refuses setstat does; the document has a second name) cut off (killed) at
// each of its calls leaves the old content or the new, or the document's next Open names the
// backup, which holds the old content: for a document longer than the save writes at once, and
// a new content of the same length whose values differ all through (where a new beginning over
// the old rest would read as a document) and a longer one (whose part beyond the old length the
// save writes first). And where the file system keeps no attribute by which the document names
// its backup (as through sshfs), so that it names it in its first bytes and is written over,
// never emptied, and where the file system lets the save cut the file: a shorter content, which
// cuts it once its first bytes name the backup. For any user, through the tests' hook.
TEST_F(DocumentSaveTest, ASaveWrittenOverCutOffAtAnyStepNeverLeavesAMixedDocument) {
  constexpr int kCut = 3;  // the child's exit status where it was cut off
  const std::vector<unsigned char> old = BytesWith(2000, 1.5);
  ASSERT_GT(old.size(), 65536u);
  struct Case {
    const char* label;
    std::uint32_t nNewPoints;
    bool bCuts;        // the file system lets the save cut the file
    bool bAttributes;  // ... and keeps the attribute that names the backup
  };
  const Case cases[] = {{"the same length", 2000, false, true},
                        {"longer", 2100, false, true},
                        {"shorter, no attribute, the file cut", 1000, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<unsigned char> saved = BytesWith(c.nNewPoints, 2.0);
    bool bBackupSeen = false;
    for (int nCut = 1;; ++nCut) {
      SCOPED_TRACE("cut off before call " + std::to_string(nCut));
      TempFolder here;
      const std::string file = here.File("doc.qlx"), backup = here.File("doc.backup.qlx");
      WriteBytes(file, old);
      ASSERT_EQ(::link(file.c_str(), here.File("second.qlx").c_str()), 0);
      const int status = RunAs(::geteuid(), {::getegid()}, [&] {
        int nCalls = 0;
        SetFileChangeHookForTesting([&](const char* what) {
          if (++nCalls == nCut) ::_exit(kCut);
          const bool bRefused = (!c.bCuts && std::strcmp(what, "ftruncate") == 0) ||
                                (!c.bAttributes && std::strcmp(what, "fsetxattr") == 0);
          return bRefused ? FileChange::refused : FileChange::make;
        });
        return doc.OnSaveDocument(FilePath(file)) != FALSE;
      });
      ASSERT_TRUE(status == 0 || status == kCut) << status;
      if (HoldsOldOrNewOrNamesItsBackup(ui, file, old, saved, backup)) bBackupSeen = true;
      if (status == 0) {
        EXPECT_EQ(ReadBytes(file), saved);
        EXPECT_EQ(ReadBytes(here.File("second.qlx")), saved);
        EXPECT_EQ(here.Entries(), (std::vector<std::string>{"doc.qlx", "second.qlx"}));
        break;
      }
    }
    EXPECT_TRUE(bBackupSeen);
  }
}

// Two saves into one file at once (written in place, the file having two names) leave one whole
// save: the test holds the first after it has emptied the file for its content; the second,
// which would leave the end of its longer content behind the first's, waits for the first
// (the system lists it waiting for the file's lock) and then writes its own.
TEST_F(DocumentSaveTest, TwoSavesIntoOneFileAtOnceLeaveOneWholeSave) {
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "needs /proc/locks to see a save wait";
  const std::vector<unsigned char> shortSave = SavedBytes();
  PutComputedMagnet(doc, 2, 4, 40);
  const std::vector<unsigned char> longSave = SavedBytes();
  ASSERT_GT(longSave.size(), shortSave.size());
  const std::string file = folder.File("doc.qlx");
  WriteText(file, "old analysis");
  ASSERT_EQ(::link(file.c_str(), folder.File("second.qlx").c_str()), 0);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);

  int firstHeld[2], firstGo[2], secondPassed[2];
  ASSERT_EQ(::pipe(firstHeld), 0);
  ASSERT_EQ(::pipe(firstGo), 0);
  ASSERT_EQ(::pipe(secondPassed), 0);
  const auto saveIn = [&](const std::function<void()>& prepare, const FileChangeHook& hook) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      prepare();
      SetFileChangeHookForTesting(hook);
      ::_exit(doc.OnSaveDocument(FilePath(file)) ? 0 : 1);
    }
    return pid;
  };
  // The first (the short document) stops at its first write of content, after the file was cut.
  bool bCut = false;
  const pid_t first = saveIn([&] { PutComputedMagnet(doc, 2, 2, 4); },
                             [&](const char* what) {
                               if (std::strcmp(what, "ftruncate") == 0) bCut = true;
                               if (bCut && std::strcmp(what, "write") == 0) {
                                 char c = 'h';
                                 (void)!::write(firstHeld[1], &c, 1);
                                 (void)!::read(firstGo[0], &c, 1);
                                 bCut = false;
                               }
                               return FileChange::make;
                             });
  ASSERT_GT(first, 0);
  ::close(firstHeld[1]);
  char c = 0;
  ASSERT_EQ(::read(firstHeld[0], &c, 1), 1);
  // The second (the long one) says when it goes on past the lock: at its next call.
  bool bLockAsked = false;
  const pid_t second = saveIn([] {},
                              [&](const char* what) {
                                if (bLockAsked) {
                                  char p = 'p';
                                  (void)!::write(secondPassed[1], &p, 1);
                                  bLockAsked = false;
                                }
                                if (std::strcmp(what, "lock") == 0) bLockAsked = true;
                                return FileChange::make;
                              });
  ASSERT_GT(second, 0);
  ::close(secondPassed[1]);
  // Until the system lists the second waiting, or the second goes on (or ends) without waiting.
  // /proc/locks tells no one when a waiter comes, so it is read again each time the pipe stays
  // quiet for a moment.
  bool bWent = false;
  for (pollfd quiet{secondPassed[0], POLLIN, 0}; !LockWaitsFor(st.st_ino);) {
    if (::poll(&quiet, 1, 10) > 0) {
      bWent = true;
      break;
    }
  }
  EXPECT_FALSE(bWent) << "the second save went on while the first wrote into the file";
  ASSERT_EQ(::write(firstGo[1], &c, 1), 1);
  for (const pid_t pid : {first, second}) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int fd : {firstHeld[0], firstGo[0], firstGo[1], secondPassed[0]}) ::close(fd);
  EXPECT_EQ(ReadBytes(file), longSave);
  EXPECT_EQ(ReadBytes(folder.File("second.qlx")), longSave);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"doc.qlx", "second.qlx"}));
}

}  // namespace
