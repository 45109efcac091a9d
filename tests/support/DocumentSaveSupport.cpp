/*
 * Helpers for testing document saves as different users, file systems and lock states. Work that
 * needs another identity or another view of /etc/group runs in forked children, so that the test
 * process keeps its own user, mounts, hook and document; results come back as an exit status or as
 * text through a file descriptor. The team found first supplies the ids those children take on.
 * Mounting over /etc/group needs root, so it comes before the change of user. The remaining
 * helpers read what a save left behind: content, backup, mode, attributes and locks.
 */
#include "support/DocumentSaveSupport.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// The iterator gives entries in no set order, so they are sorted to let two trees be compared
// directly. Links to folders are listed but not entered.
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

// The first two users found become owner and member, the third the outsider. With daemon, bin and
// sys present, these are owner, member and outsider in that order; with only two present, the
// outsider's ids stay 0.
std::optional<Team> FindTeam() {
  struct User {
    uid_t uid;
    gid_t gid;
    std::string name;
  };
  std::vector<User> users;
  // getpwnam may reuse its result's storage at the next call, so the ids are copied out at once.
  for (const char* name : {"daemon", "bin", "sys", "nobody"})
    if (const passwd* p = ::getpwnam(name); p != nullptr && p->pw_uid != 0)
      users.push_back({p->pw_uid, p->pw_gid, name});
  if (users.size() < 2) return std::nullopt;
  Team t;
  t.owner = users[0].uid, t.ownerGroup = users[0].gid;
  t.member = users[1].uid, t.memberGroup = users[1].gid;
  t.names = users[0].name + " and " + users[1].name;
  if (users.size() > 2) t.outsider = users[2].uid, t.outsiderGroup = users[2].gid;
  // The team must differ from each user's own group, or a user would have its rights without being
  // given the group.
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

// `t` is filled before the folder is tried, so it may hold a team even where a reason is returned.
std::string ReachTeam(const std::string& folder, Team& t) {
  const std::optional<Team> found = FindTeam();
  if (!found) return "needs two users other than root and a third group (daemon, bin, users)";
  t = *found;
  if (::chmod(folder.c_str(), 0755) != 0) return "cannot open " + folder + " to the users";
  // The mode of `folder` alone does not settle it: a parent folder may still bar the way, so the
  // owner tries it in practice.
  if (!AsUser(t.owner, {t.ownerGroup}, [&] { return ::access(folder.c_str(), X_OK) == 0; }))
    return "the temporary folder " + folder + " is out of the users' reach";
  return "";
}

std::string ReachTeamAndOutsider(const std::string& folder, Team& t) {
  if (std::string why = ReachTeam(folder, t); !why.empty()) return why;
  // FindTeam takes no user with uid 0, so 0 can stand for "no outsider".
  return t.outsider == 0 ? "needs a third user other than root (sys, nobody)" : "";
}

std::string ReachTeamAsRoot(const std::string& folder, Team& t, bool bOutsider,
                            const std::string& needs) {
  if (::geteuid() != 0) return "needs root: " + needs;
  return bOutsider ? ReachTeamAndOutsider(folder, t) : ReachTeam(folder, t);
}

std::string TeamOrThisUser(const std::string& folder, uid_t outsider, Team& t) {
  if (::geteuid() == 0) return ReachTeamAndOutsider(folder, t);
  // The member and the team stay 0 here; a test that goes this way can use only the owner and the
  // outsider.
  t = Team();
  t.owner = ::geteuid(), t.ownerGroup = ::getegid();
  t.outsider = outsider, t.outsiderGroup = ::getegid();
  t.names = "this user";
  return "";
}

// Returns void because ASSERT_NE needs it: where a user has no entry, the test fails and no file
// is written.
void WriteGroupFileWithTeam(const Team& t, const std::string& path) {
  std::string members;
  for (const uid_t uid : {t.owner, t.member}) {
    const passwd* user = ::getpwuid(uid);
    ASSERT_NE(user, nullptr);
    members += (members.empty() ? "" : ",") + std::string(user->pw_name);
  }
  std::ifstream in("/etc/group");
  std::string text;
  for (std::string line; std::getline(in, line);) {
    // name:password:gid:members
    const std::size_t gidAt = line.find(':', line.find(':') + 1) + 1;
    const std::size_t gidEnd = line.find(':', gidAt);
    // With fewer than two colons in the line, npos + 1 wraps to 0, so `gidAt` is 0 and the line is
    // copied unchanged. For team 100, "users:x:100:" has `gidAt` 8 and `gidEnd` 11; 12 is the
    // line's size, so no comma is put in and it becomes "users:x:100:daemon,bin". A line that
    // already ends in a member gets the comma first.
    if (gidAt > 0 && gidEnd != std::string::npos &&
        line.substr(gidAt, gidEnd - gidAt) == std::to_string(t.team))
      line += (gidEnd + 1 == line.size() ? "" : ",") + members;
    text += line + "\n";
  }
  WriteText(path, text);
  EXPECT_EQ(::chmod(path.c_str(), 0644), 0);  // read by every user, whatever the test's mask
}

std::string ReachTeamAsRootWithGroupFile(const std::string& folder, Team& t,
                                         const std::string& groupFile, const std::string& needs) {
  std::string why = ReachTeamAsRoot(folder, t, false, needs);
  if (why.empty()) WriteGroupFileWithTeam(t, groupFile);
  return why;
}

namespace {

// Whether this process sees the user database's groups of `groupFile` (over /etc/group, in a mount
// namespace of its own), as root.
bool SeeGroupFile(const std::string& groupFile) {
  // The order matters: the namespace is split off first, then its mounts are made private, since a
  // shared mount would pass the bind on to the system's own /etc/group. It changes the calling
  // process for good, so it is called in forked children.
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount(groupFile.c_str(), "/etc/group", nullptr, MS_BIND, nullptr) == 0;
}

// What `run` returns (an exit status, 0 to 255 or -1), run in a child process that sees the user
// database's groups of `groupFile`, or here where none is given; 2 where the child cannot see
// them.
int StatusWithGroupFile(const std::string& groupFile, const std::function<int()>& run) {
  if (groupFile.empty()) return run();
  const pid_t pid = ::fork();
  // _exit skips the exit handlers and stdio buffers copied from the test process. The mask turns a
  // -1 from `run` into 255.
  if (pid == 0) ::_exit(SeeGroupFile(groupFile) ? run() & 0xff : 2);
  return ExitOf(pid);
}

}  // namespace

std::string OpenMessagesWithGroups(ScriptedUi& ui, const std::string& path,
                                   const std::string& groupFile, uid_t uid,
                                   const std::vector<gid_t>& groups) {
  return OutputOfChild([&](int out) {
           const pid_t pid = ::fork();
           if (pid == 0) {
             // Root's rights are needed up to the last step, so setuid comes last. `groups` must
             // not be empty: its first entry becomes the primary group.
             if (!SeeGroupFile(groupFile) || ::setgroups(groups.size(), groups.data()) != 0 ||
                 ::setgid(groups[0]) != 0 || ::setuid(uid) != 0)
               ::_exit(2);
             // The fork copied the messages gathered so far; without this they would be reported
             // as the Open's.
             ui.ClearMessages();
             CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
             back.OnOpenDocument(FilePath(path));
             std::string text;
             for (const CString& message : ui.MessageTexts()) text += message + "\n";
             ::_exit(::write(out, text.data(), text.size()) == static_cast<ssize_t>(text.size())
                         ? 0
                         : 1);
           }
           return pid;
         })
      .value_or("(the Open did not end)");
}

// Follows a link to its target. Where stat fails, the test is marked failed and zeros are
// returned. The mask drops the file type but keeps the set-id and sticky bits: 0100644 gives 0644.
Keeping KeepingOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return {st.st_uid, st.st_gid, st.st_mode & 07777};
}
void PrintTo(const Keeping& k, std::ostream* os) {
  *os << k.uid << ":" << k.gid << " " << std::oct << k.mode << std::dec;
}

// Only the first class that fits counts, as in the kernel: with mode 0604, a member of the file's
// group is refused although others may read. Root's override and access lists are left out.
bool ModeLetsRead(const struct stat& st, uid_t uid, const std::vector<gid_t>& groups) {
  if (st.st_uid == uid) return (st.st_mode & S_IRUSR) != 0;
  if (std::find(groups.begin(), groups.end(), st.st_gid) != groups.end())
    return (st.st_mode & S_IRGRP) != 0;
  return (st.st_mode & S_IROTH) != 0;
}

std::optional<std::string> OutputOf(const std::vector<std::string>& args) {
  return OutputOfChild([&](int out) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(out, 1);
      // The program's error output is dropped, so that a tool expected to fail does not clutter
      // the test's log.
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      // The pointers lead into `args`, which stays alive until execvp replaces the process. `args`
      // needs at least the program's name.
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    return pid;
  });
}

std::string AclText(const std::string& path) {
  return OutputOf({"getfacl", "--omit-header", "--numeric", "--absolute-names", path})
      .value_or("(getfacl failed)");
}

// The value is taken by its length, so zero bytes in it are kept. One longer than the 256 byte
// buffer makes getxattr fail and reads as "(none)" too.
std::string AttributeOf(const std::string& path, const char* name) {
  char value[256];
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(n));
}

FuseMount::FuseMount(const std::string& at, const std::vector<std::string>& mount) : m_at(at) {
  m_bMounted = OutputOf(mount).has_value();
}

FuseMount::~FuseMount() {
  // A plain unmount fails while something still uses the mount; the lazy one then takes it out of
  // the tree at once and finishes when the last user is gone.
  if (m_bMounted && ::umount2(m_at.c_str(), 0) != 0) ::umount2(m_at.c_str(), MNT_DETACH);
}

std::string WhyNoFuse() {
  if (::geteuid() != 0) return "needs root to mount FUSE file systems";
  if (::access("/dev/fuse", R_OK | W_OK) != 0) return "needs /dev/fuse";
  // "command -v" is built into the shell, hence sh; it fails where the tool is not on the path.
  for (const char* tool : {"fusefat", "bindfs", "mkfs.fat"})
    if (!OutputOf({"sh", "-c", std::string("command -v ") + tool}))
      return std::string("needs ") + tool + " (packages fusefat, bindfs, dosfstools)";
  return "";
}

std::vector<std::string> SettledEntries(const std::string& folder, const std::string& watched) {
  const auto hidden = [](const std::string& name) { return name.rfind(".fuse_hidden", 0) == 0; };
  // The watch is set before the first reading, so that no change after it is missed.
  const int changes = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  const bool bWatching =
      changes >= 0 && ::inotify_add_watch(changes, (watched.empty() ? folder : watched).c_str(),
                                          IN_DELETE | IN_MOVED_FROM | IN_MODIFY) >= 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (;;) {
    const std::vector<std::string> names = FolderEntries(folder);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    // Without a working watch there is nothing to wait on, so the first reading is given as it is.
    // The remaining time is cut to whole milliseconds, so the last fraction counts as none left.
    if (!bWatching || left.count() <= 0 || std::none_of(names.begin(), names.end(), hidden)) {
      if (changes >= 0) ::close(changes);
      return names;
    }
    pollfd ready{changes, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) > 0) {
      char events[4096];
      // Empties the queue, so that a burst of changes costs one new reading. The loop ends because
      // the descriptor does not block: read fails once nothing is left.
      while (::read(changes, events, sizeof events) > 0) {
      }
    }
  }
}

bool CutOffOnceChanged(CQuelix2EDoc& doc, const std::string& path, uid_t uid,
                       const std::vector<gid_t>& groups, const std::string& groupFile) {
  // Read before any child starts, so the hook compares against the content from before the save.
  const std::vector<unsigned char> old = ReadBytes(path);
  return StatusWithGroupFile(groupFile, [&] {
           return RunAs(uid, groups, [&] {
             SetFileChangeHookForTesting([&](const char*) {
               // Status 3 marks the cut: the hook ends the process from inside the save, with no
               // cleanup run, and the status is handed outward through the children to the
               // comparison with 3.
               if (ReadBytes(path) != old) ::_exit(3);
               return FileChange::make;
             });
             return doc.OnSaveDocument(FilePath(path)) != FALSE;
           });
         }) == 3;
}

std::string BackupNamedByOpen(ScriptedUi& ui, const std::string& path) {
  ui.ClearMessages();
  CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
  EXPECT_FALSE(back.OnOpenDocument(FilePath(path)));
  const std::string lead = "Unexpected file format.\nThe previous content is kept in ";
  // Any number of messages other than one counts as an empty message, which fails the check below
  // and prints them all.
  const std::string message = ui.MessageTexts().size() == 1 ? ui.MessageTexts()[0] : "";
  EXPECT_EQ(message.rfind(lead, 0), 0u) << ::testing::PrintToString(ui.MessageTexts());
  if (message.rfind(lead, 0) != 0) return "";
  // The 1 taken off is the full stop that ends the message: "... is kept in /t/a.bak." gives
  // "/t/a.bak".
  return message.substr(lead.size(), message.size() - lead.size() - 1);
}

bool HoldsOldOrNewOrNamesItsBackup(ScriptedUi& ui, const std::string& path,
                                   const std::vector<unsigned char>& old,
                                   const std::vector<unsigned char>& saved,
                                   const std::string& backup, const DocumentReader& reader) {
  const std::vector<unsigned char> bytes = ReadBytes(path);
  // Either whole content keeps the promise, so no Open is tried and the backup is not looked at.
  if (bytes == old || bytes == saved) return false;
  if (reader.groupFile.empty()) {
    EXPECT_EQ(BackupNamedByOpen(ui, path), backup);
  } else {
    // A `reader` with a group file must also have a `uid` and at least one group. Each message
    // ends in a line break here, so the comparison also shows that there was just one.
    EXPECT_EQ(OpenMessagesWithGroups(ui, path, reader.groupFile, *reader.uid, reader.groups),
              "Unexpected file format.\nThe previous content is kept in " + backup + ".\n");
  }
  const auto holdsOld = [&] { return ReadBytes(backup) == old; };
  // The backup is read as the reader, since its owner and mode might shut that user out where this
  // process could read it.
  EXPECT_TRUE(reader.uid ? AsUser(*reader.uid, reader.groups, holdsOld) : holdsOld())
      << backup << " does not hold the old content";
  return true;
}

std::optional<std::string> TextWithGroupsAs(uid_t uid, const std::vector<gid_t>& groups,
                                            const std::string& groupFile,
                                            const std::function<std::string()>& work) {
  if (groupFile.empty()) return TextAs(uid, groups, work);
  // The child that sees the groups hands on what its own child, the work, gave.
  return OutputOfChild([&](int out) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Done before TextAs, whose child becomes the user and could no longer mount.
      if (!SeeGroupFile(groupFile)) ::_exit(2);
      const std::optional<std::string> said = TextAs(uid, groups, work);
      ::_exit(said && ::write(out, said->data(), said->size()) == static_cast<ssize_t>(said->size())
                  ? 0
                  : 1);
    }
    return pid;
  });
}

std::string SaveAs(CQuelix2EDoc& doc, ScriptedUi& ui, const std::string& path, uid_t uid,
                   const std::vector<gid_t>& groups, const FileChangeHook& hook,
                   const std::string& groupFile) {
  return TextWithGroupsAs(uid, groups, groupFile,
                          [&] {
                            // Set in the child only, so the test process keeps its own hook; with
                            // none given, the one inherited through the fork stays in force.
                            if (hook) SetFileChangeHookForTesting(hook);
                            ui.ClearMessages();
                            const bool bSaved = doc.OnSaveDocument(FilePath(path)) != FALSE;
                            // A save that succeeded but showed a message does not count as
                            // "saved": the message is returned instead.
                            if (bSaved && ui.MessageTexts().empty()) return std::string("saved");
                            return ::testing::PrintToString(ui.MessageTexts());
                          })
      .value_or("(the save did not end)");
}

std::string FileSaveOfOpened(CQuelix2EDoc& opened, ScriptedUi& ui, const std::string& path,
                             uid_t uid, const std::vector<gid_t>& groups,
                             const std::string& description, const std::string& groupFile,
                             const FileChangeHook& hook) {
  return TextWithGroupsAs(uid, groups, groupFile,
                          [&] {
                            if (hook) SetFileChangeHookForTesting(hook);
                            // DoFileSave is given no path, so the document's own is set first.
                            // This and the new description change the child's copy only; `opened`
                            // in the test process stays as it was.
                            opened.SetPathName(FilePath(path), FALSE);
                            opened.m_pMagnet->m_strDescription = description;
                            ui.ClearMessages();
                            const bool bSaved = opened.DoFileSave() != FALSE;
                            if (bSaved && ui.MessageTexts().empty()) return std::string("saved");
                            return ::testing::PrintToString(ui.MessageTexts());
                          })
      .value_or("(the save did not end)");
}

std::vector<unsigned char> SavedBytesOf(CQuelix2EDoc& opened, const std::string& description) {
  // Unlike in FileSaveOfOpened, this changes the caller's document, which keeps the new
  // description afterwards.
  opened.m_pMagnet->m_strDescription = description;
  TempFolder elsewhere;
  const std::string path = elsewhere.File("reference.qlx");
  EXPECT_TRUE(opened.OnSaveDocument(FilePath(path)));
  return ReadBytes(path);
}

bool LockWaitsFor(ino_t ino) {
  std::ifstream in("/proc/locks");
  // The inode is the last part of "major:minor:inode" and a space follows it. With both marks,
  // inode 56 is looked for as ":56 " and matches neither 156 nor 567.
  const std::string file = ":" + std::to_string(ino) + " ";
  for (std::string line; std::getline(in, line);)
    if (line.find("->") != std::string::npos && line.find(file) != std::string::npos) return true;
  return false;
}

bool PlacingLockWaitedFor(const std::string& name, const std::vector<unsigned char>& seen) {
  // /proc/net/unix shows the leading zero byte of an abstract socket's name as "@".
  const std::string lock = "@" + PlacingLockName(name, DigestOf(seen.data(), seen.size()));
  std::ifstream in("/proc/net/unix");
  // Num RefCount Protocol Flags Type St Inode Path; a listening socket's flags are 00010000.
  for (std::string line; std::getline(in, line);) {
    // A socket without a name has no eighth field, so reading `path` fails and the line is passed
    // over.
    std::istringstream fields(line);
    std::string num, refs, protocol, flags, type, state, inode, path;
    if (fields >> num >> refs >> protocol >> flags >> type >> state >> inode >> path &&
        path == lock && flags != "00010000")
      return true;
  }
  return false;
}

// The counterpart of LockWaitsFor: the same search by inode, but a waiter's line is passed over,
// so a request still waiting does not count as a held lock.
bool LockHeldOn(ino_t ino) {
  std::ifstream in("/proc/locks");
  const std::string file = ":" + std::to_string(ino) + " ";
  for (std::string line; std::getline(in, line);)
    if (line.find("->") == std::string::npos && line.find(file) != std::string::npos) return true;
  return false;
}
