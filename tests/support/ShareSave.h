// The document save tests on a share of the test's own (SftpShare.h): a fixture whose server is
// started once for its tests, and a save held at one of its calls while the test acts.
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AccessList.h"
#include "support/DocumentSaveSupport.h"
#include "support/SftpShare.h"

// The team's server, started once for the tests of the fixture (its start takes a few tenths
// of a second), whose user database lists the team; each test mounts the folders it needs
// through sshfs, logged in as a member, and they are unmounted at its end. As root.
class ShareSaveTest : public DocumentSaveTest {
 protected:
  static void SetUpTestSuite() { StartServer(true); }
  // The server started, its SFTP refusing setstat where `bRefusesSetstat` (SftpShare.h).
  static void StartServer(bool bRefusesSetstat) {
    s_server = std::make_unique<TempFolder>();
    s_groups = s_server->File("group");
    s_whyNot = ReachTeamAsRootWithGroupFile(
        s_server->Path(), s_team, s_groups,
        "the share's server logs in other users; sshfs mounts by FUSE");
    if (!s_whyNot.empty()) return;
    s_share = std::make_unique<SftpShare>(s_server->File("server"), s_groups, bRefusesSetstat);
    s_whyNot = s_share->WhyNot();
  }
  static void TearDownTestSuite() {
    s_plainShare.reset();
    s_share.reset();
    s_server.reset();
  }
  void SetUp() override {
    if (!s_whyNot.empty()) GTEST_SKIP() << s_whyNot;
    ASSERT_EQ(ReachTeam(folder.Path(), t), "");
  }
  void TearDown() override {
    for (const std::string& at : m_mounted) {
      s_share->Unmount(at);
      if (s_plainShare) s_plainShare->Unmount(at);
    }
  }

  // A folder of the team at `path` (the owner's, the team's group, 2775), as a server keeps a
  // team's documents: empty, or why not.
  std::string MakeTeamFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 || ::chown(path.c_str(), t.owner, t.team) != 0 ||
        ::chmod(path.c_str(), 02775) != 0)
      return "cannot make " + path;
    return "";
  }
  // Such a folder mounted at the folder `at` (made) for the user `uid`: empty, or why not.
  std::string MountTeamFolder(const std::string& path, const std::string& at, uid_t uid) {
    if (const std::string why = MakeTeamFolder(path); !why.empty()) return why;
    return MountAs(path, at, uid);
  }
  // The folder `remote` of the server mounted at the folder `at` (made) for the user `uid`;
  // where `bPlainServer` (kPlainServer), of a plain server of the fixture's own (its SFTP takes
  // setstat), started at its first such mount.
  std::string MountAs(const std::string& remote, const std::string& at, uid_t uid,
                      bool bPlainServer = false) {
    const passwd* user = ::getpwuid(uid);
    if (::mkdir(at.c_str(), 0755) != 0 || user == nullptr) return "cannot make " + at;
    if (bPlainServer && !s_plainShare)
      s_plainShare = std::make_unique<SftpShare>(s_server->File("plain"), s_groups, false);
    SftpShare& share = bPlainServer ? *s_plainShare : *s_share;
    const std::string why = share.Mount(user->pw_name, remote, at);
    if (why.empty()) m_mounted.push_back(at);
    return why;
  }
  static constexpr bool kPlainServer = true;
  // The colleague's document `path` (the owner's, of the team's group, 0660) with `content`.
  void PutTeamDocument(const std::string& path, const std::string& content) {
    WriteText(path, content);
    ASSERT_EQ(::chown(path.c_str(), t.owner, t.team), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
  }
  // The colleague's document `path` (the owner's, of her own group, 0644) with `content`, which
  // only its access list lets the member write (a list the share does not show).
  void PutListedDocument(const std::string& path, const std::vector<unsigned char>& content) {
    WriteBytes(path, content);
    ASSERT_EQ(::chown(path.c_str(), t.owner, t.ownerGroup), 0);
    const std::string list = EncodeAcl({{kAclUserObj, 6, kAclNoId},
                                        {kAclUser, 6, t.member},
                                        {kAclGroupObj, 4, kAclNoId},
                                        {kAclMask, 6, kAclNoId},
                                        {kAclOther, 4, kAclNoId}});
    ASSERT_EQ(::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0), 0);
  }
  std::vector<gid_t> MembersGroups() const { return {t.memberGroup, t.team}; }

  // A small disk of the server's own (a tmpfs of 64 KiB in its mount namespace) at the folder
  // `disk` (made), holding a team folder "team" with the team documents `names` (PutTeamDocument,
  // `content`), and filled by a file of its own but for `nLeft` bytes: the team folder's path as
  // this process reaches it, or empty where the disk cannot be had.
  std::string ServersSmallDisk(const std::string& disk, const std::vector<std::string>& names,
                               const std::string& content, off_t nLeft) {
    if (::mkdir(disk.c_str(), 0755) != 0 || !s_share->InServersView([&] {
          return ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
        }))
      return "";
    const std::string team = s_share->ServerPath(disk + "/team");
    if (!MakeTeamFolder(team).empty()) return "";
    for (const std::string& name : names) PutTeamDocument(team + "/" + name, content);
    const int fd =
        ::open(s_share->ServerPath(disk + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::string block(4096, 'f');
    off_t nFilled = 0;
    for (ssize_t n; fd >= 0 && (n = ::write(fd, block.data(), block.size())) > 0;) nFilled += n;
    const bool bFilled = fd >= 0 && ::ftruncate(fd, std::max<off_t>(nFilled - nLeft, 0)) == 0;
    if (fd >= 0) ::close(fd);
    return bFilled ? team : "";
  }
  // That disk unmounted: whether it is.
  bool UnmountServersSmallDisk(const std::string& disk) {
    return s_share->InServersView([&] { return ::umount2(disk.c_str(), MNT_DETACH) == 0; });
  }

  static inline std::unique_ptr<TempFolder> s_server;
  static inline std::unique_ptr<SftpShare> s_share;
  static inline std::unique_ptr<SftpShare> s_plainShare;  // MountAs's plain server, once started
  static inline std::string s_whyNot, s_groups;
  static inline Team s_team;
  Team t;
  ScopedUmask m_mask{022};  // the saves' own: the backup takes its mode as sshfs makes it
  std::vector<std::string> m_mounted;
};

// The same with a plain server, whose SFTP takes setstat.
class PlainShareSaveTest : public ShareSaveTest {
 protected:
  static void SetUpTestSuite() { StartServer(false); }
};

// A save of `doc` into `path` in a child process as the user `uid` with `groups`, seeing the user
// database's groups of `groupFile`, held at its first call `call` until `move`, run here
// meanwhile, has done its work: what SaveAs gives.
std::string SaveHeldAt(CQuelix2EDoc& doc, ScriptedUi& ui, const std::string& path, uid_t uid,
                       const std::vector<gid_t>& groups, const std::string& groupFile,
                       const char* call, const std::function<void()>& move);
// The same, held at the first call for which `holdAt` (asked of each call in turn) says so.
std::string SaveHeldWhere(CQuelix2EDoc& doc, ScriptedUi& ui, const std::string& path, uid_t uid,
                          const std::vector<gid_t>& groups, const std::string& groupFile,
                          const std::function<bool(const char*)>& holdAt,
                          const std::function<void()>& move);
// The same for the save that `save` runs (SaveAs, FileSaveOfOpened: DocumentSaveSupport.h) with
// the hook it is given.
std::string HeldWhere(const std::function<std::string(const FileChangeHook&)>& save,
                      const std::function<bool(const char*)>& holdAt,
                      const std::function<void()>& move);
