// A save under the system's rules for shared folders, and one that keeps the file's access
// control list and attributes. Each through the document's save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/DocumentSaveSupport.h"

namespace {

namespace fs = std::filesystem;

// fs.protected_symlinks and fs.protected_regular set to 1 while it lives, their previous values
// put back at its end (also where the test fails); Set() says whether they could be set (root,
// where /proc/sys may be written). The setting is the machine's: the tests that run beside it
// in other processes pass under any value of it, as on systems that set it at boot.
class ProtectedSharedFolders {
 public:
  ProtectedSharedFolders() = default;
  ~ProtectedSharedFolders() {
    for (const auto& [file, value] : m_previous) Write(file, value);
  }
  ProtectedSharedFolders(const ProtectedSharedFolders&) = delete;
  ProtectedSharedFolders& operator=(const ProtectedSharedFolders&) = delete;
  bool Set() {
    for (const char* file : {"/proc/sys/fs/protected_symlinks", "/proc/sys/fs/protected_regular"}) {
      std::ifstream in(file);
      std::string value;
      if (!(in >> value)) return false;
      m_previous.emplace_back(file, value);
      if (!Write(file, "1")) return false;
    }
    return true;
  }

 private:
  static bool Write(const std::string& file, const std::string& value) {
    std::ofstream out(file);
    out << value << "\n";
    out.close();
    return !out.fail();
  }
  std::vector<std::pair<std::string, std::string>> m_previous;
};

// In a sticky folder open to all (/tmp) the system's protection holds, with fs.protected_symlinks
// and fs.protected_regular set: a save through another user's link (to the saver's private file,
// to root's file by root, dangling by root) and onto another user's file open to all changes
// nothing and says that the system refused it; a user's own link there, and a user's own file
// there, save.
TEST_F(DocumentSaveTest, InASharedStickyFolderTheSystemsProtectionHolds) {
  if (::geteuid() != 0)
    GTEST_SKIP()
        << "needs root: sets fs.protected_symlinks and fs.protected_regular, saves as other users";
  Team t;
  if (const std::string why = ReachTeam(folder.Path(), t); !why.empty()) GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  ProtectedSharedFolders protection;
  if (!protection.Set())
    GTEST_SKIP() << "/proc/sys/fs/protected_symlinks or protected_regular cannot be written";
  const std::vector<unsigned char> saved = SavedBytes();

  const std::string shared = folder.File("shared");  // as /tmp
  const std::string home = folder.File("home");      // the user's own
  const std::string rootOnly = folder.File("root");  // root's own
  for (const auto& [path, owner, mode] :
       {std::tuple{shared, uid_t{0}, 01777}, std::tuple{home, t.owner, 0700},
        std::tuple{rootOnly, uid_t{0}, 0755}}) {
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    ASSERT_EQ(::chown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
  }
  const auto fileOf = [&](const std::string& path, const std::string& text, uid_t uid, gid_t gid,
                          mode_t mode) {
    WriteText(path, text);
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  };
  fileOf(home + "/notes.qlx", "private notes", t.owner, t.ownerGroup, 0600);
  fileOf(home + "/mine.qlx", "the user's document", t.owner, t.ownerGroup, 0644);
  fileOf(rootOnly + "/secret.qlx", "root's file", 0, 0, 0644);
  fileOf(shared + "/theirs.qlx", "another user's file", t.member, t.memberGroup, 0666);
  const auto linkOf = [&](uid_t uid, const std::string& name, const std::string& to) {
    ASSERT_EQ(::symlink(to.c_str(), (shared + "/" + name).c_str()), 0);
    ASSERT_EQ(::lchown((shared + "/" + name).c_str(), uid, static_cast<gid_t>(-1)), 0);
  };
  linkOf(t.member, "report.qlx", home + "/notes.qlx");
  linkOf(t.member, "root.qlx", rootOnly + "/secret.qlx");
  linkOf(t.member, "dangling.qlx", rootOnly + "/new.qlx");
  linkOf(t.owner, "own-link.qlx", home + "/mine.qlx");
  const std::vector<std::string> sharedBefore = TreeOf(shared);

  struct Case {
    const char* label;
    bool bRoot;  // else the user saves
    const char* name;
  };
  const Case refused[] = {
      {"the user through another user's link to the user's private file", false, "report.qlx"},
      {"root through another user's link to a root-owned file", true, "root.qlx"},
      {"root through another user's dangling link", true, "dangling.qlx"},
      {"the user onto another user's file open to all", false, "theirs.qlx"},
      {"root onto another user's file open to all", true, "theirs.qlx"},
  };
  const std::vector<CString> refusal{SaveRefusedText(EACCES)};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.label);
    ui.ClearMessages();
    const FilePath path(shared + "/" + c.name);
    if (c.bRoot) {
      EXPECT_FALSE(doc.OnSaveDocument(path));
      EXPECT_EQ(ui.MessageTexts(), refusal);
    } else {
      EXPECT_TRUE(AsUser(t.owner, {t.ownerGroup}, [&] {
        return !doc.OnSaveDocument(path) && ui.MessageTexts() == refusal;
      }));
    }
    EXPECT_EQ(ReadText(home + "/notes.qlx"), "private notes");
    EXPECT_EQ(ReadText(rootOnly + "/secret.qlx"), "root's file");
    EXPECT_EQ(ReadText(shared + "/theirs.qlx"), "another user's file");
    EXPECT_EQ(KeepingOf(shared + "/theirs.qlx"), (Keeping{t.member, t.memberGroup, 0666}));
    EXPECT_EQ(TreeOf(shared), sharedBefore);
    EXPECT_EQ(TreeOf(rootOnly), std::vector<std::string>{"secret.qlx"});
    EXPECT_EQ(TreeOf(home), (std::vector<std::string>{"mine.qlx", "notes.qlx"}));
  }

  // The user's own link, a new file of the user's and then the same file again, save.
  for (const char* name : {"own-link.qlx", "own.qlx", "own.qlx"}) {
    SCOPED_TRACE(name);
    ui.ClearMessages();
    const FilePath path(shared + "/" + name);
    EXPECT_TRUE(AsUser(t.owner, {t.ownerGroup},
                       [&] { return doc.OnSaveDocument(path) && ui.MessageTexts().empty(); }));
  }
  EXPECT_EQ(ReadBytes(home + "/mine.qlx"), saved);
  EXPECT_EQ(ReadBytes(shared + "/own.qlx"), saved);
  EXPECT_EQ(KeepingOf(shared + "/own.qlx").uid, t.owner);
  std::vector<std::string> want = sharedBefore;
  want.push_back("own.qlx");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(TreeOf(shared), want);
}

// A save by the file's owner keeps its access control list and its attributes: a list that
// denies one user what the mode grants everyone, one that grants a colleague read and write of
// a private file (group::--- stays, the mask rw-), and a user.* attribute; for a file with one
// name (replaced) and with two (written in place).
TEST_F(DocumentSaveTest, AnAccessListAndAttributesStay) {
  const std::string probe = folder.File("probe");
  WriteText(probe, "");
  if (!OutputOf({"setfacl", "-m", "u:54321:---", probe}))
    GTEST_SKIP() << "needs setfacl (package acl) and access lists on the file system of "
                 << folder.Path();
  const bool bAttributes = ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
  ASSERT_EQ(::unlink(probe.c_str()), 0);
  const std::vector<unsigned char> saved = SavedBytes();
  struct Case {
    const char* label;
    mode_t mode;
    const char* acl;
    const char* entries;  // that the list shows
  };
  const Case cases[] = {
      {"a list that denies a user", 0644, "u:54321:---",
       "user:54321:---\ngroup::r--\nmask::r--\nother::r--\n"},
      {"a list that grants a colleague", 0600, "u:54322:rw",
       "user:54322:rw-\ngroup::---\nmask::rw-\nother::---\n"},
  };
  for (const Case& c : cases) {
    for (const bool bSecondName : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (bSecondName ? ", two names" : ", one name"));
      TempFolder here;
      const std::string file = here.File("doc.qlx");
      WriteText(file, "old analysis");
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
      ASSERT_TRUE(OutputOf({"setfacl", "-m", c.acl, file}));
      if (bAttributes) {
        ASSERT_EQ(::setxattr(file.c_str(), "user.quelix.note", "kept", 4, 0), 0);
      }
      std::vector<std::string> names{"doc.qlx"};
      if (bSecondName) {
        ASSERT_EQ(::link(file.c_str(), here.File("second.qlx").c_str()), 0);
        names.push_back("second.qlx");
      }
      const std::string before = AclText(file);
      ASSERT_NE(before.find(c.entries), std::string::npos) << before;

      ui.ClearMessages();
      EXPECT_TRUE(doc.OnSaveDocument(FilePath(file)));
      EXPECT_TRUE(ui.MessageTexts().empty());
      EXPECT_EQ(ReadBytes(file), saved);
      EXPECT_EQ(AclText(file), before);
      if (bAttributes) {
        EXPECT_EQ(AttributeOf(file, "user.quelix.note"), "kept");
      }
      EXPECT_EQ(here.Entries(), names);
    }
  }
  if (!bAttributes)
    GTEST_SKIP() << "the file system of " << folder.Path() << " keeps no user.* attributes";
}

// A replacement made with the document's mode as it is made grants no one more than the
// document, so that whoever opens it before it takes the document's place reads no more than
// the document shows him: at each call of the save that changes a file, no file beside the
// document that a user may open further than the document (to read or to write) holds any
// content, and none has set-id bits when first seen (they come last). Root saves, with a file
// without a name and with one beside the document: its own document (0644), one of another
// group (its own group would read the new file), another user's, one whose access list closes
// its group (0640 by the list's mask), one in a folder whose default list admits another user,
// one in a team folder whose new files take the document's group (2775), one with set-id bits.
// Each document saved ends as it was but for its content. Users tried: one in root's group, one
// in the documents' group, the user the default list names and one in none of them.
TEST_F(DocumentSaveTest, ATemporaryFileNeverHoldsContentWithMoreAccessThanTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: tries the save's files as other users";
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  const gid_t team = 54330;
  const std::vector<std::pair<uid_t, std::vector<gid_t>>> users{
      {54321, {0}}, {54321, {team}}, {54323, {54323}}, {54324, {54324}}};
  if (!AsUser(54324, {54324}, [&] { return ::access(folder.Path().c_str(), X_OK) == 0; }))
    GTEST_SKIP() << "the temporary folder " << folder.Path() << " is out of other users' reach";
  const std::string probe = folder.File("probe");
  WriteText(probe, "");
  const bool bAcls = OutputOf({"setfacl", "-m", "u:54321:---", probe}).has_value();
  ASSERT_EQ(::unlink(probe.c_str()), 0);
  const std::vector<unsigned char> saved = SavedBytes();
  struct Case {
    const char* label;
    Keeping folderKeeping;
    const char* folderAcl;  // a default list, or empty
    Keeping file;
    const char* acl;  // the document's list, or empty
  };
  const Case cases[] = {
      {"root's document", {0, 0, 0755}, "", {0, 0, 0644}, ""},
      {"a document of another group", {0, 0, 0755}, "", {0, team, 0640}, ""},
      {"another user's document", {0, 0, 0755}, "", {54325, 54325, 0640}, ""},
      {"a list that closes the group", {0, 0, 0755}, "", {0, 0, 0640}, "g::-,u:54322:r"},
      {"a default list that admits a user", {0, 0, 0755}, "d:u:54323:rw", {0, 0, 0640}, ""},
      {"a team folder", {0, team, 02775}, "", {0, team, 0664}, ""},
      {"set-id bits", {0, 0, 0755}, "", {0, 0, 06750}, ""},
  };
  // What `user` may do with the file `path`: "r" and "w" where it may open it so.
  const auto access = [](const std::pair<uid_t, std::vector<gid_t>>& user,
                         const std::string& path) {
    const std::function<std::string()> tryOpen = [&] {
      std::string may;
      for (const int flags : {O_RDONLY, O_WRONLY}) {
        const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
        may += fd >= 0 ? (flags == O_RDONLY ? "r" : "w") : "";
        if (fd >= 0) ::close(fd);
      }
      return may;
    };
    return TextAs(user.first, user.second, tryOpen).value_or("?");
  };
  int n = 0;
  for (const Case& c : cases) {
    for (const bool bUnnamed : {true, false}) {
      SCOPED_TRACE(std::string(c.label) + (bUnnamed ? ", a file without a name" : ", named"));
      if ((*c.acl != '\0' || *c.folderAcl != '\0') && !bAcls) continue;
      const std::string here = folder.File(std::to_string(++n)), path = here + "/doc.qlx";
      ASSERT_EQ(::mkdir(here.c_str(), 0700), 0);
      ASSERT_EQ(::chown(here.c_str(), c.folderKeeping.uid, c.folderKeeping.gid), 0);
      ASSERT_EQ(::chmod(here.c_str(), c.folderKeeping.mode), 0);
      WriteText(path, "old analysis");
      ASSERT_EQ(::chown(path.c_str(), c.file.uid, c.file.gid), 0);
      ASSERT_EQ(::chmod(path.c_str(), c.file.mode), 0);
      for (const auto& [list, at] : {std::pair(c.acl, path), std::pair(c.folderAcl, here)}) {
        if (*list != '\0') {
          ASSERT_TRUE(OutputOf({"setfacl", "-m", list, at}));
        }
      }
      const std::string acl = AclText(path);
      std::vector<std::string> mayDocument;
      for (const auto& user : users) mayDocument.push_back(access(user, path));

      // The files beside the document by name, file number and time of last change, as tried.
      std::set<std::tuple<std::string, ino_t, long, long>> tried;
      std::set<std::pair<std::string, ino_t>> seen, open;  // open: to more than the document
      const auto look = [&] {
        for (const std::string& name : FolderEntries(here)) {
          struct stat st {};
          if (name == "doc.qlx" || ::lstat((here + "/" + name).c_str(), &st) != 0) continue;
          if (seen.insert({name, st.st_ino}).second && !bUnnamed) {
            EXPECT_EQ(st.st_mode & 06000, 0u) << name << " made with set-id bits";
          }
          if (tried.insert({name, st.st_ino, st.st_ctim.tv_sec, st.st_ctim.tv_nsec}).second) {
            for (std::size_t i = 0; i < users.size(); ++i) {
              const std::string may = access(users[i], here + "/" + name);
              if (!std::all_of(may.begin(), may.end(),
                               [&](char a) { return mayDocument[i].find(a) != std::string::npos; }))
                open.insert({name, st.st_ino});
            }
          }
          if (open.count({name, st.st_ino}) != 0) {
            EXPECT_EQ(st.st_size, 0) << name << " holds content, open to more than the document";
          }
        }
      };
      ui.ClearMessages();
      {
        ScopedChangeHook hook([&](const char* what) {
          look();
          return !bUnnamed && std::strcmp(what, "tmpfile") == 0 ? FileChange::unsupported
                                                                : FileChange::make;
        });
        EXPECT_TRUE(doc.OnSaveDocument(FilePath(path)));
      }
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
      EXPECT_EQ(ReadBytes(path), saved);
      EXPECT_EQ(KeepingOf(path), c.file);
      EXPECT_EQ(AclText(path), acl);
      EXPECT_EQ(FolderEntries(here), std::vector<std::string>{"doc.qlx"});
    }
  }
  if (!bAcls) GTEST_SKIP() << "no access lists on the file system of " << folder.Path();
}

// A name of the backup's that another user holds beside a user's document in a sticky folder
// open to all (a file, a link to the user's private file, a FIFO, a folder) neither stops the
// user's save into the document (it has a second name) nor is named by its Open: the save goes
// through, the thing planted and the private file stay as they were, nothing else is left, and
// an Open of the document emptied afterwards names no previous content. A save cut off after
// it emptied the file keeps the old content in a backup of a name of its own, which the Open
// names and the user reads.
TEST_F(DocumentSaveTest, ABackupNameHeldByAnotherUserNeitherStopsTheSaveNorIsNamed) {
  Team t;
  if (const std::string why =
          ReachTeamAsRoot(folder.Path(), t, false, "plants and saves as other users");
      !why.empty())
    GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  const std::vector<unsigned char> saved = SavedBytes();
  const std::string home = folder.File("home");
  ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
  ASSERT_EQ(::chown(home.c_str(), t.owner, t.ownerGroup), 0);
  const std::string secret = home + "/private.qlx";
  WriteText(secret, "private notes");
  ASSERT_EQ(::chown(secret.c_str(), t.owner, t.ownerGroup), 0);
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const auto asOwner = [&](const std::function<bool()>& work) {
    return AsUser(t.owner, {t.ownerGroup}, work);
  };

  struct Case {
    const char* label;
    std::function<int(const std::string&)> plant;  // 0 where planted
    std::function<bool(const std::string&)> unchanged;
  };
  const Case cases[] = {
      {"a file",
       [](const std::string& at) {
         WriteText(at, "planted");
         return 0;
       },
       [](const std::string& at) { return ReadText(at) == "planted"; }},
      {"a link to the user's private file",
       [&](const std::string& at) { return ::symlink(secret.c_str(), at.c_str()); },
       [&](const std::string& at) { return fs::read_symlink(at) == secret; }},
      {"a FIFO", [](const std::string& at) { return ::mkfifo(at.c_str(), 0666); },
       [](const std::string& at) { return fs::is_fifo(fs::symlink_status(at)); }},
      {"a folder", [](const std::string& at) { return ::mkdir(at.c_str(), 0777); },
       [](const std::string& at) { return fs::is_empty(at); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string here = folder.File(std::to_string(&c - cases));
    ASSERT_EQ(::mkdir(here.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(here.c_str(), 01777), 0);
    const std::string path = here + "/doc.qlx", planted = here + "/doc.backup.qlx";
    WriteBytes(path, old);
    ASSERT_EQ(::chown(path.c_str(), t.owner, t.ownerGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_EQ(::link(path.c_str(), (here + "/second.qlx").c_str()), 0);
    ASSERT_TRUE(AsUser(t.member, {t.memberGroup}, [&] { return c.plant(planted) == 0; }));
    const std::vector<std::string> before = TreeOf(here);

    ui.ClearMessages();
    EXPECT_TRUE(
        asOwner([&] { return doc.OnSaveDocument(FilePath(path)) && ui.MessageTexts().empty(); }));
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_EQ(ReadBytes(here + "/second.qlx"), saved);
    EXPECT_TRUE(c.unchanged(planted));
    EXPECT_EQ(ReadText(secret), "private notes");
    EXPECT_EQ(TreeOf(here), before);

    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    ui.ClearMessages();
    CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
    EXPECT_FALSE(back.OnOpenDocument(FilePath(path)));
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Unexpected file format."});

    // Cut off at its first write into the file, which it has emptied after the backup took
    // its name. The old content goes back in by its owner: the system may refuse root's open
    // of another user's file in a sticky folder (fs.protected_regular).
    ASSERT_TRUE(asOwner([&] {
      WriteBytes(path, old);
      return ReadBytes(path) == old;
    }));
    EXPECT_TRUE(CutOffOnceChanged(doc, path, t.owner, {t.ownerGroup}));
    EXPECT_TRUE(ReadBytes(path).empty());
    const std::string backup = BackupNamedByOpen(ui, path);
    EXPECT_NE(backup, planted);
    EXPECT_EQ(backup.rfind(here + "/doc.backup.", 0), 0u) << backup;
    EXPECT_TRUE(asOwner([&] { return ReadBytes(backup) == old; }));
    EXPECT_TRUE(c.unchanged(planted));
  }
}

// In a team folder with the set-group-ID bit that is open to all (3777), a file that a user
// outside the team plants at the backup's name takes the team's group, but an Open of the
// team's document, damaged, does not name it. A team member's save into the document (the
// member cannot give a new file the owner) cut off after it emptied the file keeps the old
// content in a backup of a name of its own, which the Open names and the owner reads.
TEST_F(DocumentSaveTest, ABackupPlantedInATeamFolderOpenToAllIsNotNamed) {
  Team t;
  if (const std::string why =
          ReachTeamAsRoot(folder.Path(), t, true, "plants and saves as other users");
      !why.empty())
    GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  const std::string here = folder.File("team");
  ASSERT_EQ(::mkdir(here.c_str(), 0700), 0);
  ASSERT_EQ(::chown(here.c_str(), t.owner, t.team), 0);
  ASSERT_EQ(::chmod(here.c_str(), 03777), 0);
  const std::string path = here + "/doc.qlx", planted = here + "/doc.backup.qlx";
  ASSERT_TRUE(AsUser(t.owner, {t.ownerGroup, t.team}, [&] {
    WriteBytes(path, old);
    return ::chmod(path.c_str(), 0660) == 0;
  }));
  ASSERT_TRUE(AsUser(t.outsider, {t.outsiderGroup}, [&] {
    WriteText(planted, "planted");
    return true;
  }));
  ASSERT_EQ(KeepingOf(planted).gid, t.team);

  ASSERT_TRUE(
      AsUser(t.owner, {t.ownerGroup, t.team}, [&] { return ::truncate(path.c_str(), 0) == 0; }));
  ui.ClearMessages();
  CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
  EXPECT_FALSE(back.OnOpenDocument(FilePath(path)));
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Unexpected file format."});

  // The member's save, cut off at its first write into the file, which it emptied.
  ASSERT_TRUE(AsUser(t.owner, {t.ownerGroup, t.team}, [&] {
    WriteBytes(path, old);
    return ReadBytes(path) == old;
  }));
  EXPECT_TRUE(CutOffOnceChanged(doc, path, t.member, {t.memberGroup, t.team}));
  ASSERT_TRUE(ReadBytes(path).empty());
  const std::string backup = BackupNamedByOpen(ui, path);
  EXPECT_NE(backup, planted);
  EXPECT_EQ(KeepingOf(backup).uid, t.member);
  EXPECT_TRUE(AsUser(t.owner, {t.ownerGroup}, [&] { return ReadBytes(backup) == old; }));
  EXPECT_EQ(ReadText(planted), "planted");
}

// After a recovery as the Open's message says (the backup's content copied back into the
// document, the backup removed), a file another user makes at the backup's name in a shared
// folder open to all, on the backup's file number where the file system gives it again (the
// user makes it anew, moving the ones of lower numbers aside), is not named by the document's
// next Open: the document's mark names the backup as the save made it.
TEST_F(DocumentSaveTest, AfterARecoveryAnotherUsersFileAtTheBackupsNameIsNotNamed) {
  Team t;
  if (const std::string why =
          ReachTeamAsRoot(folder.Path(), t, true, "saves and makes files as other users");
      !why.empty())
    GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  const std::string here = folder.File("shared");
  ASSERT_EQ(::mkdir(here.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(here.c_str(), 01777), 0);
  const std::string path = here + "/doc.qlx", backup = here + "/doc.backup.qlx";
  WriteBytes(path, old);
  ASSERT_EQ(::chown(path.c_str(), t.owner, t.ownerGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(::link(path.c_str(), (here + "/second.qlx").c_str()), 0);
  ASSERT_TRUE(CutOffOnceChanged(doc, path, t.owner, {t.ownerGroup}));
  ASSERT_EQ(BackupNamedByOpen(ui, path), backup);
  struct stat made {};
  ASSERT_EQ(::stat(backup.c_str(), &made), 0);

  ASSERT_TRUE(AsUser(t.owner, {t.ownerGroup}, [&] {
    WriteBytes(path, ReadBytes(backup));
    return ReadBytes(path) == old && ::unlink(backup.c_str()) == 0;
  }));
  ASSERT_TRUE(AsUser(t.outsider, {t.outsiderGroup}, [&] {
    const std::string aside = here + "/aside";
    if (::mkdir(aside.c_str(), 0700) != 0) return false;
    // A file system that gives the lowest free number takes the lower ones first.
    for (int n = 0;; ++n) {
      WriteText(backup, "another user's file");
      struct stat st {};
      if (::stat(backup.c_str(), &st) != 0) return false;
      if (st.st_ino >= made.st_ino || n == 10000) return true;
      if (::rename(backup.c_str(), (aside + "/" + std::to_string(n)).c_str()) != 0) return false;
    }
  }));
  struct stat planted {};
  ASSERT_EQ(::stat(backup.c_str(), &planted), 0);
  SCOPED_TRACE(planted.st_ino == made.st_ino ? "on the backup's file number"
                                             : "on another file number");

  ASSERT_TRUE(AsUser(t.owner, {t.ownerGroup}, [&] { return ::truncate(path.c_str(), 0) == 0; }));
  ui.ClearMessages();
  CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
  EXPECT_FALSE(back.OnOpenDocument(FilePath(path)));
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Unexpected file format."});
}

}  // namespace
