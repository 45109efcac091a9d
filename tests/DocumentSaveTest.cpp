// A save keeps the file where and as it is: through links it writes the file the system opens
// for the path, under the system's own rules for shared folders, it keeps the file's owner,
// group, mode, access control list and attributes and its further names (hard links), it
// writes into the file itself where a replacement could not keep those, with the old content
// back where that write fails, a save cut off at any step leaves the old content, the new, or a
// backup that the document's Open names, two saves at once leave one whole, and it saves a
// document whose path is as long as the system takes. Each through the document's save.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "platform/FileReplacement.h"
#include "support/DocumentTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedUi.h"
#include "support/TestMagnet.h"

namespace {

namespace fs = std::filesystem;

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

  ScopedDataHome dataHome;
  TempFolder folder;
  CQuelix2EDoc doc;
  ScopedTestMagnets magnets;
  ScriptedUi ui;
};

// Every entry below `root` by its path from there, a link as "name -> target".
std::vector<std::string> TreeOf(const std::string& root) {
  std::vector<std::string> entries;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    std::string entry = e.path().lexically_relative(root).string();
    if (e.is_symlink()) entry += " -> " + fs::read_symlink(e.path()).string();
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A save through links writes the file the system opens for the path, wherever that is: a ".."
// after a link goes back from the folder the link leads to, a link's target is taken from the
// link's folder. The links stay as they were, a file of the same name elsewhere is not touched,
// and nothing else is left anywhere.
TEST_F(DocumentSaveTest, ThroughLinksTheSaveWritesTheFileTheSystemOpens) {
  struct Case {
    const char* label;
    std::vector<std::string> folders;                          // made first
    std::vector<std::pair<std::string, std::string>> links;   // name, target
    std::vector<std::string> files;    // made with the content "unrelated" ...
    std::string saved;                 // the path saved
    std::string written;               // ... but this one, which holds the save
  };
  const std::string kDeep = "real/deep";
  const Case cases[] = {
      {"a link in the folder, then a link up from the link's folder",
       {"real/deep/proj", "real/deep/data", "data"},
       {{"link", "real/deep/proj"}, {"real/deep/proj/doc.qlx", "../data/doc.qlx"}},
       {"data/doc.qlx", "real/deep/data/doc.qlx"},
       "link/doc.qlx",
       "real/deep/data/doc.qlx"},
      {"the same, the folder of a lexical reading missing and the file not yet there",
       {"real/deep/proj", "real/deep/data"},
       {{"link", "real/deep/proj"}, {"real/deep/proj/doc.qlx", "../data/doc.qlx"}},
       {},
       "link/doc.qlx",
       "real/deep/data/doc.qlx"},
      {"a \"..\" after a folder's link",
       {"real/deep/proj"},
       {{"link", "real/deep/proj"}},
       {"x.qlx", "real/deep/x.qlx"},
       "link/../x.qlx",
       "real/deep/x.qlx"},
      {"a link to an absolute link to a relative one",
       {"real/deep/data", "abs"},
       {{"doc.qlx", "@/abs/first.qlx"}, {"abs/first.qlx", "../real/deep/data/doc.qlx"}},
       {"real/deep/data/doc.qlx"},
       "doc.qlx",
       "real/deep/data/doc.qlx"},
  };
  const std::vector<unsigned char> saved = SavedBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ui.ClearMessages();
    TempFolder w;
    for (const std::string& f : c.folders) fs::create_directories(w.File(f));
    for (const auto& [name, target] : c.links) {
      const std::string to = target[0] == '@' ? w.Path() + target.substr(1) : target;
      ASSERT_EQ(::symlink(to.c_str(), w.File(name).c_str()), 0) << name;
    }
    for (const std::string& f : c.files) WriteText(w.File(f), "unrelated");
    const std::vector<std::string> before = TreeOf(w.Path());

    ASSERT_TRUE(doc.OnSaveDocument(FilePath(w.File(c.saved))));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(ReadBytes(w.File(c.written)), saved);
    for (const std::string& f : c.files) {
      if (f != c.written) {
        EXPECT_EQ(ReadText(w.File(f)), "unrelated") << f;
      }
    }
    // The same links, and no other entry but the file written.
    std::vector<std::string> want = before;
    if (std::find(want.begin(), want.end(), c.written) == want.end()) want.push_back(c.written);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(TreeOf(w.Path()), want);
    CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(back.OnOpenDocument(FilePath(w.File(c.saved))));
    EXPECT_EQ(back.m_pMagnet->m_strDescription, "saved");
  }

  // Links that lead to one another for ever are refused with the system's reason.
  ui.ClearMessages();
  ASSERT_EQ(::symlink("b.qlx", folder.File("a.qlx").c_str()), 0);
  ASSERT_EQ(::symlink("a.qlx", folder.File("b.qlx").c_str()), 0);
  EXPECT_FALSE(doc.OnSaveDocument(FilePath(folder.File("a.qlx"))));
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{SaveRefusedText(ELOOP)});
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.qlx", "b.qlx"}));
}

// A file with a second name (a hard link) is written in place: the save shows under both names,
// through a symbolic link too, the file keeps its mode and stays one file with two names, and
// no backup is left beside it.
TEST_F(DocumentSaveTest, AFileWithASecondNameShowsTheSaveUnderBoth) {
  const std::vector<unsigned char> saved = SavedBytes();
  for (const bool bThroughLink : {false, true}) {
    SCOPED_TRACE(bThroughLink ? "through a symbolic link" : "by its name");
    TempFolder here;
    const std::string file = here.File("doc.qlx");
    const std::string second = here.File("second.qlx");
    WriteText(file,
              "old analysis, a longer text than the saved document's " + std::string(400, 'x'));
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(::link(file.c_str(), second.c_str()), 0);
    if (bThroughLink) {
      ASSERT_EQ(::symlink("doc.qlx", here.File("link.qlx").c_str()), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    ui.ClearMessages();
    ASSERT_TRUE(doc.OnSaveDocument(FilePath(bThroughLink ? here.File("link.qlx") : file)));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(ReadBytes(file), saved);
    EXPECT_EQ(ReadBytes(second), saved);
    struct stat after {};
    ASSERT_EQ(::stat(second.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    const std::vector<std::string> want = bThroughLink
        ? std::vector<std::string>{"doc.qlx", "link.qlx", "second.qlx"}
        : std::vector<std::string>{"doc.qlx", "second.qlx"};
    EXPECT_EQ(here.Entries(), want);
  }
}

// A file that already has the name of the backup (a file of the user's, or the backup of a save
// cut off earlier, which may hold the only whole copy of the document) is never replaced: a save
// written in place stops before it changes anything and says which file is in the way.
TEST_F(DocumentSaveTest, AFileNamedAsTheBackupIsNeverReplaced) {
  TempFolder here;
  const std::string file = here.File("doc.qlx");
  const std::string backup = here.File("doc.backup.qlx");
  const std::string old = "old analysis " + std::string(300, 'o');
  WriteText(file, old);
  ASSERT_EQ(::link(file.c_str(), here.File("second.qlx").c_str()), 0);
  WriteText(backup, "the user's own notes");

  ui.ClearMessages();
  EXPECT_FALSE(doc.OnSaveDocument(FilePath(file)));
  ASSERT_EQ(ui.MessageTexts().size(), 1u);
  const std::string message(ui.MessageTexts()[0]);
  EXPECT_NE(message.find(backup + " already exists."), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(file), std::vector<unsigned char>(old.begin(), old.end()));
  EXPECT_EQ(ReadBytes(here.File("second.qlx")), ReadBytes(file));
  const std::string notes = "the user's own notes";
  EXPECT_EQ(ReadBytes(backup), std::vector<unsigned char>(notes.begin(), notes.end()));
  EXPECT_EQ(here.Entries(), (std::vector<std::string>{"doc.backup.qlx", "doc.qlx", "second.qlx"}));

  // Once it is out of the way, the save goes through and leaves no backup.
  ASSERT_EQ(::unlink(backup.c_str()), 0);
  ui.ClearMessages();
  EXPECT_TRUE(doc.OnSaveDocument(FilePath(file)));
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_EQ(ReadBytes(file), SavedBytes());
  EXPECT_EQ(here.Entries(), (std::vector<std::string>{"doc.qlx", "second.qlx"}));
}

// A write into the file itself that the system refuses (beyond the file-size limit, as on a
// full disk) says why and leaves the old content under both names, nothing beside it: where the
// new content is refused partway, the old is put back from the backup; where even the backup
// is refused, the file is not touched. The document stays modified.
TEST_F(DocumentSaveTest, ARefusedWriteIntoTheFileLeavesTheOldContent) {
  PutComputedMagnet(doc, 2, 2, 4);
  const std::string file = folder.File("doc.qlx");
  const std::string second = folder.File("second.qlx");
  ASSERT_TRUE(doc.OnSaveDocument(FilePath(file)));
  ASSERT_EQ(::link(file.c_str(), second.c_str()), 0);
  doc.SetPathName(FilePath(file), FALSE);
  const std::vector<unsigned char> old = ReadBytes(file);
  PutComputedMagnet(doc, 2, 4, 150);
  ASSERT_GT(SavedBytes().size(), 8 * old.size());
  struct Case {
    const char* label;
    rlim_t limit;
  };
  const Case cases[] = {{"the new content refused partway", 8 * old.size()},
                        {"the backup refused too", old.size() / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ui.ClearMessages();
    doc.SetModifiedFlag(TRUE);
    {
      ScopedFileSizeLimit limit(c.limit);
      doc.OnFileSave();
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{SaveRefusedText(EFBIG)});
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(ReadBytes(second), old);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"doc.qlx", "second.qlx"}));
  }
  // With room the save arrives under both names.
  ui.ClearMessages();
  doc.OnFileSave();
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_GT(ReadBytes(second).size(), 16384u);
  EXPECT_EQ(ReadBytes(second), ReadBytes(file));
}

// A document whose path is as long as the system takes (4,095 bytes), or nearly, saves: anew,
// over itself (the temporary file's name leaves the path no longer than the document's), and
// with a second name (the backup's name likewise); it opens again each time.
TEST_F(DocumentSaveTest, ADocumentOfTheLongestPathSaves) {
  const std::vector<unsigned char> saved = SavedBytes();
  for (const std::size_t nBytes : {std::size_t{4090}, std::size_t{4095}}) {
    SCOPED_TRACE(nBytes);
    TempFolder here;
    ASSERT_LT(here.Path().size() + 20, nBytes) << "TMPDIR too long for the case";
    const std::string path = PathOfLength(here.Path(), nBytes, "doc.qlx");
    ASSERT_EQ(path.size(), nBytes);
    const std::string folderOfPath = path.substr(0, path.rfind('/'));
    for (const char* step : {"anew", "over itself", "with a second name"}) {
      SCOPED_TRACE(step);
      if (std::strcmp(step, "with a second name") == 0) {
        ASSERT_EQ(::link(path.c_str(), (folderOfPath + "/2.qlx").c_str()), 0);
      }
      ui.ClearMessages();
      EXPECT_TRUE(doc.OnSaveDocument(FilePath(path)));
      EXPECT_TRUE(ui.MessageTexts().empty());
      EXPECT_EQ(ReadBytes(path), saved);
      CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
      EXPECT_TRUE(back.OnOpenDocument(FilePath(path)));
    }
    EXPECT_EQ(ReadBytes(folderOfPath + "/2.qlx"), saved);
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folderOfPath))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"2.qlx", "doc.qlx"}));
  }
}

// Users and groups that every Debian system has: two users other than root (the document's
// owner and a team member), and a group neither has as its own (their team); a third user
// outside the team where there is one (else 0).
struct Team {
  uid_t owner = 0, member = 0, outsider = 0;
  gid_t ownerGroup = 0, memberGroup = 0, outsiderGroup = 0, team = 0;
  std::string names;  // for the messages
};

std::optional<Team> FindTeam() {
  struct User {
    uid_t uid;
    gid_t gid;
    std::string name;
  };
  std::vector<User> users;
  for (const char* name : {"daemon", "bin", "sys", "nobody"})
    if (const passwd* p = ::getpwnam(name); p != nullptr && p->pw_uid != 0)
      users.push_back({p->pw_uid, p->pw_gid, name});
  if (users.size() < 2) return std::nullopt;
  Team t;
  t.owner = users[0].uid, t.ownerGroup = users[0].gid;
  t.member = users[1].uid, t.memberGroup = users[1].gid;
  t.names = users[0].name + " and " + users[1].name;
  if (users.size() > 2) t.outsider = users[2].uid, t.outsiderGroup = users[2].gid;
  for (const char* name : {"users", "staff", "nogroup"}) {
    const group* g = ::getgrnam(name);
    if (g != nullptr && g->gr_gid != 0 && g->gr_gid != t.ownerGroup && g->gr_gid != t.memberGroup &&
        g->gr_gid != t.outsiderGroup) {
      t.team = g->gr_gid;
      t.names += std::string(" in the group ") + name;
      return t;
    }
  }
  return std::nullopt;
}

// Runs `work` in a child process as the user `uid` with the groups `groups` (its own first), or
// as this process is where `uid` is its own; its exit status: 0 where it returned true, 1 where
// false, 2 where it could not become the user, -1 where it did not exit (or any status `work`
// exits with itself).
int RunAs(uid_t uid, const std::vector<gid_t>& groups, const std::function<bool()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (uid != ::geteuid() && (::setgroups(groups.size(), groups.data()) != 0 ||
                               ::setgid(groups[0]) != 0 || ::setuid(uid) != 0))
      ::_exit(2);
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
// Whether `work` returned true there.
bool AsUser(uid_t uid, const std::vector<gid_t>& groups, const std::function<bool()>& work) {
  return RunAs(uid, groups, work) == 0;
}

// Finds the team (FindTeam) and opens the test's folder to its users: empty, or why not.
std::string ReachTeam(const std::string& folder, Team& t) {
  const std::optional<Team> found = FindTeam();
  if (!found) return "needs two users other than root and a third group (daemon, bin, users)";
  t = *found;
  if (::chmod(folder.c_str(), 0755) != 0) return "cannot open " + folder + " to the users";
  if (!AsUser(t.owner, {t.ownerGroup}, [&] { return ::access(folder.c_str(), X_OK) == 0; }))
    return "the temporary folder " + folder + " is out of the users' reach";
  return "";
}

// The owner, group and mode of a file.
struct Keeping {
  uid_t uid;
  gid_t gid;
  mode_t mode;
  bool operator==(const Keeping&) const = default;
};
Keeping KeepingOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return {st.st_uid, st.st_gid, st.st_mode & 07777};
}
void PrintTo(const Keeping& k, std::ostream* os) {
  *os << k.uid << ":" << k.gid << " " << std::oct << k.mode << std::dec;
}

// A save keeps the file's owner, group and mode whoever saves it, and the owner reads the save:
// root's save of a user's private document (the file replaced, given the owner back), a team
// member's save of a colleague's document in the team's folder (written in place: the member
// cannot give the file away) and the owner's save of a document that belongs to another of its
// groups. Root runs the others as users of the system in a child process; an ordinary user runs
// the last itself where it has a second group.
TEST_F(DocumentSaveTest, OwnerGroupAndModeStayWhoeverSaves) {
  const std::vector<unsigned char> saved = SavedBytes();
  const auto saveAs = [&](uid_t uid, const std::vector<gid_t>& groups, const std::string& path) {
    return AsUser(uid, groups, [&] { return doc.OnSaveDocument(FilePath(path)) != FALSE; });
  };
  const auto readsTheSave = [&](uid_t uid, gid_t gid, const std::string& path) {
    return AsUser(uid, {gid}, [&] { return ReadBytes(path) == saved; });
  };

  if (::geteuid() != 0) {
    std::vector<gid_t> groups(::getgroups(0, nullptr));
    groups.resize(
        static_cast<std::size_t>(::getgroups(static_cast<int>(groups.size()), groups.data())));
    const auto other =
        std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
    if (other == groups.end())
      GTEST_SKIP() << "needs root (to save as other users) or a second group of this user";
    const std::string path = folder.File("team.qlx");
    WriteText(path, "old");
    ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), *other), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EXPECT_TRUE(doc.OnSaveDocument(FilePath(path)));
    EXPECT_EQ(KeepingOf(path), (Keeping{::geteuid(), *other, 0640}));
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"team.qlx"});
    GTEST_SKIP() << "the other users' cases need root";
  }
  Team t;
  if (const std::string why = ReachTeam(folder.Path(), t); !why.empty()) GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);

  struct Case {
    const char* label;
    Keeping folderKeeping;  // of the document's folder
    Keeping file;           // of the document
    std::optional<std::pair<uid_t, std::vector<gid_t>>> saver;  // none: root
    std::pair<uid_t, gid_t> reader;
  };
  const Case cases[] = {
      {"root saves a user's private document", {t.owner, t.ownerGroup, 0755},
       {t.owner, t.ownerGroup, 0660}, std::nullopt, {t.owner, t.ownerGroup}},
      {"a team member saves a colleague's document in the team's folder", {t.owner, t.team, 0775},
       {t.owner, t.team, 0660}, std::make_pair(t.member, std::vector<gid_t>{t.memberGroup, t.team}),
       {t.owner, t.ownerGroup}},
      {"the owner saves a document of another of its groups", {t.owner, t.ownerGroup, 0755},
       {t.owner, t.team, 0640}, std::make_pair(t.owner, std::vector<gid_t>{t.ownerGroup, t.team}),
       {t.owner, t.ownerGroup}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string here = folder.File(std::to_string(++n));
    ASSERT_EQ(::mkdir(here.c_str(), 0700), 0);
    ASSERT_EQ(::chown(here.c_str(), c.folderKeeping.uid, c.folderKeeping.gid), 0);
    ASSERT_EQ(::chmod(here.c_str(), c.folderKeeping.mode), 0);
    const std::string path = here + "/doc.qlx";
    WriteText(path, "the old analysis");
    ASSERT_EQ(::chown(path.c_str(), c.file.uid, c.file.gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.file.mode), 0);

    EXPECT_TRUE(c.saver ? saveAs(c.saver->first, c.saver->second, path)
                        : doc.OnSaveDocument(FilePath(path)) != FALSE);
    EXPECT_EQ(KeepingOf(path), c.file);
    EXPECT_TRUE(readsTheSave(c.reader.first, c.reader.second, path));
    EXPECT_EQ(TreeOf(here), std::vector<std::string>{"doc.qlx"});
  }
}

// The standard output of a program run with `args` (no shell), or nullopt where it cannot run
// or fails.
std::optional<std::string> OutputOf(const std::vector<std::string>& args) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) != 0;) {
    if (n > 0)
      text.append(chunk, static_cast<std::size_t>(n));
    else if (errno != EINTR)
      break;
  }
  ::close(out[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return std::nullopt;
  return text;
}

// A file's access control list as getfacl shows it (every entry, ids as numbers).
std::string AclText(const std::string& path) {
  return OutputOf({"getfacl", "--omit-header", "--numeric", "--absolute-names", path})
      .value_or("(getfacl failed)");
}

// An extended attribute's value, or "(none)".
std::string AttributeOf(const std::string& path, const char* name) {
  char value[256];
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(n));
}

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

// fs.protected_symlinks and fs.protected_regular set to 1 while it lives, their previous values
// put back at its end (also where the test fails); Set() says whether they could be set (root,
// where /proc/sys may be written).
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

// A save that a call changing a file fails (the system's error there, a full disk) says so and
// leaves the old content under every name, or no file where there was none, nothing beside it
// (but a file the system refused to remove); one whose call was made and then reported failed
// (a write the disk took, then an error) leaves the old content or the new: never an empty
// file, also where the file is cut for its new content. At every such call of a save of a new
// file, of a file replaced and of one written in place. A new file's name that another program
// takes while the save writes stays that program's file; a file removed as the save opens it
// stops the save, and no file is left.
TEST_F(DocumentSaveTest, ASaveFailedAtAnyStepLeavesTheOldContent) {
  using Content = std::optional<std::vector<unsigned char>>;  // none: no file
  const auto contentOf = [](const std::string& path) {
    return fs::exists(path) ? Content(ReadBytes(path)) : std::nullopt;
  };
  const Content saved = SavedBytes();
  const std::string oldText =
      "old analysis, a longer text than the saved document's " + std::string(400, 'x');
  for (const int nNames : {0, 1, 2}) {
    const Content old = nNames == 0
                            ? std::nullopt
                            : Content(std::vector<unsigned char>(oldText.begin(), oldText.end()));
    for (const FileChange change : {FileChange::failBefore, FileChange::failAfter}) {
      SCOPED_TRACE(std::to_string(nNames) + " names" +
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

  const std::string file = folder.File("doc.qlx");
  ui.ClearMessages();
  {
    ScopedChangeHook hook([&](const char* what) {
      if (std::strcmp(what, "renameat") == 0 && !fs::exists(file)) WriteText(file, "appeared");
      return FileChange::make;
    });
    EXPECT_FALSE(doc.OnSaveDocument(FilePath(file)));
  }
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{SaveRefusedText(EEXIST)});
  EXPECT_EQ(ReadText(file), "appeared");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"doc.qlx"});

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

// A save cut off (killed) at any of its calls that change a file leaves the document's old
// content or its new, or the document's next Open says where the old content is kept, in a file
// the document's owner can read and that nobody reads whom the document does not admit: root's
// save of a user's document, with a second name, and a team member's save of a colleague's;
// where the test is not root, the owner's save of its document with a second name. Where the
// file system keeps access lists, the documents have one that keeps a third user out (by a
// named entry, and by a mask over it).
TEST_F(DocumentSaveTest, ASaveCutOffAtAnyStepLeavesTheOldContentFindable) {
  const bool bRoot = ::geteuid() == 0;
  Team t;
  if (bRoot) {
    if (const std::string why = ReachTeam(folder.Path(), t); !why.empty()) GTEST_SKIP() << why;
    if (t.outsider == 0) GTEST_SKIP() << "needs a third user other than root (sys, nobody)";
  } else {
    t.owner = ::geteuid(), t.ownerGroup = ::getegid(), t.outsider = 54321;  // none to run as
    t.names = "this user";
  }
  SCOPED_TRACE(t.names);
  doc.m_pMagnet->m_strDescription = "old";
  const std::vector<unsigned char> old = SavedBytes();
  doc.m_pMagnet->m_strDescription = "saved";
  const std::vector<unsigned char> saved = SavedBytes();

  const std::string outsider = std::to_string(t.outsider);
  const std::string probe = folder.File("probe");
  WriteText(probe, "");
  const bool bAcl = OutputOf({"setfacl", "-m", "u:" + outsider + ":---", probe}).has_value();
  ASSERT_EQ(::unlink(probe.c_str()), 0);
  struct Case {
    const char* label;
    Keeping folderKeeping;
    Keeping file;
    std::string acl;  // set where the file system keeps access lists
    bool bSecondName;
    std::optional<std::pair<uid_t, std::vector<gid_t>>> saver;  // none: root
  };
  const std::vector<Case> cases = bRoot ? std::vector<Case>{
      {"root saves a user's document",
       {t.owner, t.ownerGroup, 0755},
       {t.owner, t.ownerGroup, 0640},
       "u:" + outsider + ":---,o::r",
       false,
       std::nullopt},
      {"root saves a user's document with a second name",
       {t.owner, t.ownerGroup, 0755},
       {t.owner, t.ownerGroup, 0640},
       "u:" + outsider + ":r,m::---",
       true,
       std::nullopt},
      {"a team member saves a colleague's document",
       {t.owner, t.team, 0775},
       {t.owner, t.team, 0660},
       "u:" + outsider + ":---,o::r",
       false,
       std::make_pair(t.member, std::vector<gid_t>{t.memberGroup, t.team})},
  } : std::vector<Case>{
      {"the owner saves its document with a second name",
       {t.owner, t.ownerGroup, 0755},
       {t.owner, t.ownerGroup, 0640},
       "u:" + outsider + ":---,o::r",
       true,
       std::make_pair(t.owner, std::vector<gid_t>{t.ownerGroup})},
  };
  constexpr int kCut = 3;  // the child's exit status where it was cut off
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
      if (bAcl) {
        ASSERT_TRUE(OutputOf({"setfacl", "-m", c.acl, path}));
      }
      const Keeping keeping = KeepingOf(path);
      const std::string acl = bAcl ? AclText(path) : "";
      if (c.bSecondName) {
        ASSERT_EQ(::link(path.c_str(), (here + "/second.qlx").c_str()), 0);
      }
      const uid_t uid = c.saver ? c.saver->first : 0;
      const std::vector<gid_t> groups = c.saver ? c.saver->second : std::vector<gid_t>{0};
      const int status = RunAs(uid, groups, [&] {
        int nCalls = 0;
        SetFileChangeHookForTesting([&](const char*) {
          if (++nCalls == nCut) ::_exit(kCut);
          return FileChange::make;
        });
        return doc.OnSaveDocument(FilePath(path)) != FALSE;
      });
      ASSERT_TRUE(status == 0 || status == kCut) << status;

      const std::vector<unsigned char> bytes = ReadBytes(path);
      if (bytes != old && bytes != saved) {
        // The Open says where the old content is; the owner reads it there.
        const std::string backup = here + "/doc.backup.qlx";
        ui.ClearMessages();
        CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
        EXPECT_FALSE(back.OnOpenDocument(FilePath(path)));
        EXPECT_EQ(ui.MessageTexts(),
                  std::vector<CString>{"Unexpected file format.\nThe previous content is kept in " +
                                       backup + "."});
        EXPECT_TRUE(AsUser(c.file.uid, {c.file.gid}, [&] { return ReadBytes(backup) == old; }));
        bBackupSeen = true;
      }
      // Nothing the save left there is read by a user the document does not admit.
      const std::vector<std::string> entries = FolderEntries(here);
      EXPECT_TRUE(!bRoot || AsUser(t.outsider, {t.outsiderGroup}, [&] {
        return std::none_of(entries.begin(), entries.end(), [&](const std::string& name) {
          return ::access((here + "/" + name).c_str(), R_OK) == 0;
        });
      })) << ::testing::PrintToString(entries);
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
    EXPECT_EQ(bBackupSeen, c.bSecondName || (c.saver && c.saver->first != t.owner));
  }
}

// Whether a lock request waits for the file `ino` (/proc/locks lists a waiter with "->").
bool LockWaitsFor(ino_t ino) {
  std::ifstream in("/proc/locks");
  const std::string file = ":" + std::to_string(ino) + " ";
  for (std::string line; std::getline(in, line);)
    if (line.find("->") != std::string::npos && line.find(file) != std::string::npos) return true;
  return false;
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
