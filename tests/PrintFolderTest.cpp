// The print's private folders (print/PrintFolder.h): the places where they may lie, by who may
// change the way to them; each kind made in the first place that serves, mode 0700 with its
// entry, and gone at its end and at SIGTERM; and a print's removal of the folders of ended runs,
// which takes nothing else.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/AccessList.h"
#include "print/PrintFolder.h"
#include "print/PrintRelayFolder.h"
#include "support/DocumentTestSupport.h"
#include "support/OrdinaryUser.h"
#include "support/PrintServer.h"
#include "support/WithoutProc.h"

namespace print_folder_test {

namespace fs = std::filesystem;

// A folder `mode` at `path`; false where it could not be made so.
bool MakeFolder(const std::string& path, mode_t mode) {
  return ::mkdir(path.c_str(), 0700) == 0 && ::chmod(path.c_str(), mode) == 0;
}

// A socket file at `path`, as a relay leaves one behind (bound, never unlinked).
bool LeaveSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool bBound =
      fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return bBound;
}

// A socket listening at `path` with room for `backlog` connections waiting, as a running relay
// of an earlier version serves; -1 where it could not be made.
int Listening(const std::string& path, int backlog) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(fd, backlog) == 0)
    return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Print to File's folder, its FIFO made as the program makes it.
PrintFolder PdfFolder() {
  return PrintFolder(PrintFolder::Kind::Pdf,
                     [](const std::string& fifo) { return ::mkfifo(fifo.c_str(), 0600) == 0; });
}

// The places PrintFolderPlaces names, one a line.
std::string PlacesNamed() {
  std::string text;
  for (const std::string& place : PrintFolderPlaces()) text += place + "\n";
  return text;
}

// `place` where `bNamed`, else nothing: a variable's value, set or unset.
std::optional<std::string> NamedIf(bool bNamed, const std::string& place) {
  return bNamed ? std::optional<std::string>(place) : std::nullopt;
}

// Folders to name as the places, in /tmp, so that a socket's path fits below them whatever the
// temporary folder; open to an ordinary user, who may be given one.
class PrintFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_root.isValid());
    ASSERT_EQ(::chmod(Root().c_str(), 0755), 0);
  }
  std::string Root() const { return m_root.path().toStdString(); }
  std::string Made(const std::string& name, mode_t mode) {
    const std::string path = Root() + "/" + name;
    EXPECT_TRUE(MakeFolder(path, mode)) << path;
    return path;
  }

 private:
  QTemporaryDir m_root{QStringLiteral("/tmp/quelix-places-XXXXXX")};
};

// Who owns a part of a case's way, as the user who asks for the places sees it.
enum class Who { User, Root, Other };

// A folder, link or file on a case's way.
struct Part {
  std::string path;  // in the case's folder
  Who who;
  mode_t mode;             // a folder's mode; S_IFLNK for a link, S_IFREG for a file
  std::string to = {};     // a link's target; "//" at its start stands for the case's folder
  unsigned nOtherAcl = 0;  // what an access list lets another user do (0: no list)
};

// Makes `parts` in `folder`, each owned by uids[who]; why not, where one could not be made so.
std::string MakeParts(const std::string& folder, const std::vector<Part>& parts,
                      const std::array<uid_t, 3>& uids) {
  for (const Part& part : parts) {
    const std::string path = folder + "/" + part.path;
    const uid_t uid = uids[static_cast<int>(part.who)];
    const gid_t group = static_cast<gid_t>(-1);
    bool bMade = false;
    if (part.mode == S_IFLNK) {
      const std::string to = part.to.starts_with("//") ? folder + part.to.substr(1) : part.to;
      bMade = ::symlink(to.c_str(), path.c_str()) == 0 && ::lchown(path.c_str(), uid, group) == 0;
    } else if (part.mode == S_IFREG) {
      bMade = std::ofstream(path).good() && ::chown(path.c_str(), uid, group) == 0;
    } else {
      bMade = ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), uid, group) == 0 &&
              ::chmod(path.c_str(), part.mode) == 0;
    }
    if (!bMade) return "cannot make " + path + " so: " + std::strerror(errno);
    if (part.nOtherAcl == 0) continue;
    // The list's mask shows in the mode's group bits, as setfacl leaves it.
    const std::string list = EncodeAcl(
        {{kAclUserObj, 7, kAclNoId},
         {kAclUser, static_cast<std::uint16_t>(part.nOtherAcl), uids[static_cast<int>(Who::Other)]},
         {kAclGroupObj, 0, kAclNoId},
         {kAclMask, static_cast<std::uint16_t>(part.nOtherAcl), kAclNoId},
         {kAclOther, 0, kAclNoId}});
    if (::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
      return "no access list on " + path + ": " + std::strerror(errno);
  }
  return "";
}

// Where a print folder may lie: a runtime folder (XDG_RUNTIME_DIR) only where it is the user's
// and no one else may write it; a temporary folder (TMPDIR) also where it is sticky, root's or
// the user's; and either only where no one but root and the user may change the way to it:
// every folder above it root's or the user's, and sticky where others may write it, every link
// root's or the user's and the way it leads to the same. A sticky folder's owner may rename
// anyone's entries (the relay's folder, or the user's folder above it), so another user's
// counts for nothing, even one level up. An access list that lets another user write counts as
// write for others. /tmp comes after. As this user and, where the tests run as root, as an
// ordinary user (whose "root's" is another's), each case's folders owned as it says for that
// user.
TEST_F(PrintFolders, APlaceCountsWhereOnlyRootAndTheUserMayChangeTheWayToIt) {
  const std::string root = Root();
  const std::vector<OrdinaryUser> users = SystemUsers();
  struct Runner {
    const char* label;
    OrdinaryUser user;
    uid_t other;
  };
  std::vector<Runner> runners = {
      {"as this user", {::geteuid(), ::getegid()}, users.empty() ? 0 : users[0].uid}};
  if (::geteuid() == 0 && users.size() >= 2 && users[0].uid != users[1].uid)
    runners.push_back({"as an ordinary user", users[0], users[1].uid});
  // A socket's address holds 107 bytes, of which a folder's socket takes
  // "/quelix-print-XXXXXX/cups.sock" after the place; each case has a folder "cNN" of its own.
  const std::size_t nFits =
      107 - std::strlen("/quelix-print-XXXXXX/cups.sock") - (root.size() + std::strlen("/c00")) - 1;
  const std::string longest(nFits, 'l'), tooLong(nFits + 1, 'l');
  enum class Counts { Yes, No, ForRootAlone };
  using enum Who;
  using enum Counts;
  const struct {
    const char* label;
    std::vector<Part> parts;
    std::string place;  // in the case's folder
    bool bRuntime;      // named as the runtime folder, else as the temporary folder
    Counts counts;
    // clang-format off
  } cases[] = {
      {"the user's folder", {{"p", User, 0700}}, "p", false, Yes},
      {"the user's folder that others may read", {{"p", User, 0755}}, "p", false, Yes},
      {"the user's folder that its group may write", {{"p", User, 0770}}, "p", false, No},
      {"the user's folder that others may write", {{"p", User, 0777}}, "p", false, No},
      {"the user's sticky folder that others may write", {{"p", User, 01777}}, "p", false, Yes},
      {"root's sticky folder, as /tmp", {{"p", Root, 01777}}, "p", false, Yes},
      {"root's folder that no one else may write", {{"p", Root, 0755}}, "p", false, ForRootAlone},
      {"another user's sticky folder", {{"p", Other, 01777}}, "p", false, No},
      {"another user's folder", {{"p", Other, 0755}}, "p", false, No},
      {"the user's folder in root's sticky folder",
       {{"s", Root, 01777}, {"s/p", User, 0700}},
       "s/p",
       false,
       Yes},
      {"the user's folder in another user's sticky folder",
       {{"s", Other, 01777}, {"s/p", User, 0700}},
       "s/p",
       false,
       No},
      {"the user's folder two below another user's sticky folder",
       {{"s", Other, 01777}, {"s/t", User, 0755}, {"s/t/p", User, 0700}},
       "s/t/p",
       false,
       No},
      {"the user's folder in another user's folder",
       {{"s", Other, 0755}, {"s/p", User, 0700}},
       "s/p",
       false,
       No},
      {"the user's folder in one that others may write, not sticky",
       {{"s", User, 0777}, {"s/p", User, 0700}},
       "s/p",
       false,
       No},
      {"a way through ..", {{"s", User, 0700}, {"p", User, 0700}}, "s/../p", false, Yes},
      {"a link of the user's to the user's folder",
       {{"p", User, 0700}, {"l", User, S_IFLNK, "//p"}},
       "l",
       false,
       Yes},
      {"a link on the way, the user's folder below it",
       {{"s", User, 0755}, {"s/p", User, 0700}, {"l", User, S_IFLNK, "s"}},
       "l/p",
       false,
       Yes},
      {"a link of the user's into another user's sticky folder",
       {{"s", Other, 01777}, {"s/p", User, 0700}, {"l", User, S_IFLNK, "s/p"}},
       "l",
       false,
       No},
      {"another user's link in root's sticky folder",
       {{"s", Root, 01777}, {"p", User, 0700}, {"s/l", Other, S_IFLNK, "../p"}},
       "s/l",
       false,
       No},
      {"links that lead to each other",
       {{"a", User, S_IFLNK, "b"}, {"b", User, S_IFLNK, "a"}},
       "a",
       false,
       No},
      {"a folder that is not there", {}, "gone", false, No},
      {"a file", {{"f", User, S_IFREG}}, "f", false, No},
      {"the longest place a socket's path fits in", {{longest, User, 0700}}, longest, false, Yes},
      {"a place a byte longer", {{tooLong, User, 0700}}, tooLong, false, No},
      {"a place whose name is no UTF-8", {{"\xE4", User, 0700}}, "\xE4", false, No},
      {"an access list that lets another user write", {{"p", User, 0700, {}, 7}}, "p", false, No},
      {"an access list that lets another user read", {{"p", User, 0700, {}, 5}}, "p", false, Yes},
      {"a runtime folder of the user's", {{"r", User, 0700}}, "r", true, Yes},
      {"a sticky runtime folder of the user's that others may write",
       {{"r", User, 01777}},
       "r",
       true,
       No},
      {"a runtime folder of the user's in another user's sticky folder",
       {{"s", Other, 01777}, {"s/r", User, 0700}},
       "s/r",
       true,
       No},
  };
  // clang-format on
  std::vector<std::string> notMade;
  for (const Runner& runner : runners) {
    const std::array<uid_t, 3> uids = {runner.user.uid, 0, runner.other};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const auto& c = cases[i];
      SCOPED_TRACE(std::string(runner.label) + ": " + c.label);
      char name[8];
      std::snprintf(name, sizeof name, "c%02zu", i);
      const std::string folder = root + "/" + name;
      fs::remove_all(folder);
      ASSERT_TRUE(MakeFolder(folder, 0755));
      if (const std::string why = MakeParts(folder, c.parts, uids); !why.empty()) {
        // Root makes every case, where the file system keeps access lists.
        if (::geteuid() == 0 && !why.starts_with("no access list")) ADD_FAILURE() << why;
        notMade.push_back(std::string(runner.label) + ": " + c.label + " (" + why + ")");
        continue;
      }
      const std::string place = folder + "/" + c.place;
      const bool bCounts = c.counts == Yes || (c.counts == ForRootAlone && runner.user.uid == 0);
      const std::string expected = (bCounts ? place + "\n" : "") + "/tmp\n";
      const auto named = [&] {
        const ScopedVariable runtime("XDG_RUNTIME_DIR", NamedIf(c.bRuntime, place)),
            tmp("TMPDIR", NamedIf(!c.bRuntime, place));
        return PlacesNamed();
      };
      if (runner.user.uid == ::geteuid())
        EXPECT_EQ(named(), expected);
      else
        EXPECT_EQ(TextAs(runner.user.uid, {runner.user.gid}, named), expected);
      fs::remove_all(folder);
    }
  }
  // (An ordinary user cannot give a folder to root or another user.)
  if (!notMade.empty())
    std::printf("%zu cases not made here, the first: %s\n", notMade.size(), notMade[0].c_str());
}

// In a user namespace that maps the user alone (a sandbox), the system shows root and every
// other user as one: the owner of the root folder, who may change every way anyway, counts as
// root there, but a sticky folder of his that others may write counts only as /tmp, since
// another user's would show alike. So /tmp and the user's folders in it count, and no sticky
// folder but /tmp, root's as another user's. As an ordinary user in a namespace of his own,
// where the tests run as root and the system gives him one.
TEST_F(PrintFolders, InAUserNamespaceNoStickyFolderButTmpCounts) {
  const std::vector<OrdinaryUser> users = SystemUsers();
  if (::geteuid() != 0 || users.size() < 2 || users[0].uid == users[1].uid)
    GTEST_SKIP() << "gives folders to two other users: runs as root";
  const std::string root = Root();
  using enum Who;
  const struct {
    const char* label;
    std::vector<Part> parts;
    std::string place;  // in the case's folder; "/tmp" itself
    bool bRuntime;
    bool bCounts;
  } cases[] = {
      {"/tmp", {}, "/tmp", false, true},
      {"the user's folder", {{"p", User, 0700}}, "p", false, true},
      {"the user's runtime folder", {{"r", User, 0700}}, "r", true, true},
      {"the user's folder in root's folder that no one else may write",
       {{"s", Root, 0755}, {"s/p", User, 0700}},
       "s/p",
       false,
       true},
      {"root's sticky folder", {{"p", Root, 01777}}, "p", false, false},
      {"another user's sticky folder", {{"p", Other, 01777}}, "p", false, false},
      {"the user's folder in another user's sticky folder",
       {{"s", Other, 01777}, {"s/p", User, 0700}},
       "s/p",
       false,
       false},
  };
  const std::array<uid_t, 3> uids = {users[0].uid, 0, users[1].uid};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.label);
    const std::string folder = root + "/n" + std::to_string(i);
    ASSERT_TRUE(MakeFolder(folder, 0755));
    ASSERT_EQ(MakeParts(folder, c.parts, uids), "");
    const std::string place = c.place.starts_with('/') ? c.place : folder + "/" + c.place;
    const std::optional<std::string> named = TextAs(users[0].uid, {users[0].gid}, [&] {
      if (const std::string why = EnterOwnUserNamespace(); !why.empty()) return "no: " + why;
      const ScopedVariable runtime("XDG_RUNTIME_DIR", NamedIf(c.bRuntime, place)),
          tmp("TMPDIR", NamedIf(!c.bRuntime, place));
      return PlacesNamed();
    });
    ASSERT_TRUE(named.has_value());
    if (named->starts_with("no: ")) GTEST_SKIP() << named->substr(4);
    EXPECT_EQ(*named, (c.bCounts && place != "/tmp" ? place + "\n" : "") + "/tmp\n");
  }
}

// Where the folders are made, for each kind of runtime and temporary folder the environment may
// name: the relay's holds its listening socket, Print to File's its FIFO, no one but the user
// may enter either, and each one's end removes it. Root writes a folder whose mode says
// read-only all the same, and may write into another user's: the owner and mode decide, not
// whether a folder can be written.
TEST_F(PrintFolders, TheFoldersAreMadeInTheFirstPlaceThatServes) {
  const std::string own = Made("own", 0700), open = Made("open", 0777),
                    readOnly = Made("read-only", 0500), shared = Made("shared", 01777),
                    other = Made("other", 0700), deep = Made(std::string(70, 'd'), 0700);
  std::string why;
  const std::optional<OrdinaryUser> user = OrdinaryUserOf(other, why);
  const bool bOtherUser = user && user->uid != ::geteuid();
  const std::string gone = Root() + "/gone/runtime";
  using Name = std::optional<std::string>;
  const struct {
    const char* label;
    Name runtime, tmp;
    std::string place;
  } cases[] = {
      {"a runtime folder of the user's", own, shared, own},
      {"no runtime folder named", {}, shared, shared},
      {"a runtime folder that is not there", gone, shared, shared},
      {"a runtime folder others may write", open, shared, shared},
      {"a read-only runtime folder", readOnly, shared, ::geteuid() == 0 ? readOnly : shared},
      {"another user's runtime folder", other, own, bOtherUser ? own : other},
      {"a runtime folder too deep for a socket", deep, shared, shared},
      {"a temporary folder others may write, not sticky", {}, open, "/tmp"},
      {"a temporary folder too deep for a socket", {}, deep, "/tmp"},
      {"no folder named", {}, {}, "/tmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime), tmp("TMPDIR", c.tmp);
    std::string relayFolder, pdfFolder;
    {
      const PrintRelayFolder relay;
      const PrintFolder pdf = PdfFolder();
      ASSERT_GE(relay.Listening(), 0);
      ASSERT_FALSE(pdf.Entry().empty()) << std::strerror(pdf.Error());
      relayFolder = fs::path(relay.Socket()).parent_path();
      pdfFolder = pdf.Path();
      for (const auto& [entry, type, prefix] :
           {std::tuple(fs::path(relay.Socket()), S_IFSOCK, "quelix-print-"),
            std::tuple(fs::path(pdf.Entry()), S_IFIFO, "quelix-pdf-")}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(entry.parent_path().parent_path(), c.place);
        EXPECT_TRUE(entry.parent_path().filename().string().starts_with(prefix));
        struct stat s {};
        ASSERT_EQ(::stat(entry.parent_path().c_str(), &s), 0);
        EXPECT_EQ(s.st_mode & 07777, 0700u);
        EXPECT_EQ(s.st_uid, ::geteuid());
        ASSERT_EQ(::lstat(entry.c_str(), &s), 0);
        EXPECT_EQ(s.st_mode & S_IFMT, type);
      }
    }
    EXPECT_FALSE(fs::exists(relayFolder));
    EXPECT_FALSE(fs::exists(pdfFolder));
  }
}

// Where no place serves, the failure says that no private folder could be made and names every
// place looked in, counting or not, and the system's reason where one that counts refused it: in
// a mount namespace of a child's own whose /tmp others may write (not sticky) and whose /run is
// the user's, read-only.
TEST_F(PrintFolders, TheFailureNamesEveryPlaceLookedIn) {
  const struct {
    const char* label;
    std::optional<std::string> runtime, tmp;
    std::string failure;
  } cases[] = {
      {"nothing named", {}, {}, "in \"/tmp\"."},
      {"none counts", "/run/gone", "/tmp/open", "in \"/run/gone\", \"/tmp/open\" or \"/tmp\"."},
      {"a read-only runtime folder",
       "/run",
       {},
       "in \"/run\" or \"/tmp\": " + SystemReasonShown(EROFS)},
  };
  std::string whyNot;
  const std::optional<std::string> said = TextWithoutProc(
      [&] {
        if (::mount("none", "/tmp", "tmpfs", 0, "mode=0777") != 0 ||
            !MakeFolder("/tmp/open", 0777) ||
            ::mount("none", "/run", "tmpfs", MS_RDONLY, "mode=0700") != 0)
          return std::string("no: ") + std::strerror(errno);
        std::string failures;
        for (const auto& c : cases) {
          const ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime), tmp("TMPDIR", c.tmp);
          failures += PdfFolder().Failure().Utf8() + "\n";
        }
        return failures;
      },
      whyNot);
  if (!whyNot.empty()) GTEST_SKIP() << whyNot;
  ASSERT_TRUE(said.has_value());
  ASSERT_FALSE(said->starts_with("no: ")) << *said;
  std::string failures;
  for (const auto& c : cases)
    failures += "No private folder for the print could be made " + c.failure + "\n";
  EXPECT_EQ(*said, failures);
}

// SIGTERM removes the process's folders of both kinds and then ends it as SIGTERM would; in a
// process forked from it (a child that has not run another program yet), SIGTERM removes none
// of them: they are its parent's.
TEST_F(PrintFolders, SigtermRemovesTheFoldersOfTheProcessThatMadeThem) {
  const std::string runtime = Made("runtime", 0700);
  const ScopedVariable runtimeNamed("XDG_RUNTIME_DIR", runtime);
  int report[2];
  ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const PrintRelayFolder relay;
    const PrintFolder pdf = PdfFolder();
    const pid_t forked = ::fork();
    if (forked == 0) {
      ::raise(SIGTERM);
      ::_exit(0);
    }
    int status = 0;
    const bool bForkedEnded = ::waitpid(forked, &status, 0) == forked && WIFSIGNALED(status) &&
                              WTERMSIG(status) == SIGTERM;
    const char said =
        !bForkedEnded                                   ? 'e'
        : relay.Socket().empty() || pdf.Entry().empty() ? 'm'
        : ::access(relay.Socket().c_str(), F_OK) != 0 || ::access(pdf.Entry().c_str(), F_OK) != 0
            ? 'r'
            : 'k';
    [[maybe_unused]] const ssize_t n = ::write(report[1], &said, 1);
    ::raise(SIGTERM);
    ::_exit(0);
  }
  ::close(report[1]);
  char said = 0;
  EXPECT_EQ(::read(report[0], &said, 1), 1);
  ::close(report[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(said, 'k') << "e: the forked process did not end by SIGTERM, m: no folders made, "
                          "r: the forked process's SIGTERM removed its parent's folders";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(FolderEntries(runtime).empty());
}

// A print removes this user's print folders whose runs ended, of either kind, with the socket or
// FIFO left in them, in every place they are made in; it leaves a live run's folder, one whose
// entry a run of an earlier version still serves (it held no lock: its relay takes connections,
// its Print to File reads its FIFO, which reads on as before), another user's, and whatever has
// another name or kind: a link named as a folder is not followed, nor is its target removed, and
// a folder whose entry is of another kind keeps it. A relay of an earlier version that takes no
// more connections (it hangs, its queue full) is served too, and the sweep does not wait on it.
TEST_F(PrintFolders, APrintRemovesTheFoldersOfEndedRunsAlone) {
  const std::string runtime = Made("runtime", 0700), tmp = Made("tmp", 0700);
  const ScopedVariable runtimeNamed("XDG_RUNTIME_DIR", runtime), tmpNamed("TMPDIR", tmp);
  const auto ended = [](const std::string& folder) {
    EXPECT_TRUE(MakeFolder(folder, 0700) && LeaveSocket(folder + "/cups.sock")) << folder;
  };
  const auto endedPdf = [](const std::string& folder) {
    EXPECT_TRUE(MakeFolder(folder, 0700) && ::mkfifo((folder + "/pdf").c_str(), 0600) == 0)
        << folder;
  };
  ended(runtime + "/quelix-print-Ab12Cd");
  ended(tmp + "/quelix-print-x9Y8z7");
  endedPdf(runtime + "/quelix-pdf-Pd12Ed");
  endedPdf(tmp + "/quelix-pdf-x9Y8z7");
  ended(Root() + "/quelix-print-Target");
  ended(runtime + "/quelix-print-Ab12C");
  ended(runtime + "/quelix-print-Ab12Cd7");
  ended(runtime + "/quelix-print-Ab-2Cd");
  endedPdf(runtime + "/quelix-pdf-Pd12E");
  fs::create_directory_symlink(Root() + "/quelix-print-Target", runtime + "/quelix-print-Li12nk");
  { std::ofstream(runtime + "/quelix-print-Fi12le") << "a file"; }
  ASSERT_TRUE(MakeFolder(runtime + "/quelix-pdf-Fi12le", 0700));
  { std::ofstream(runtime + "/quelix-pdf-Fi12le/pdf") << "a file"; }
  std::vector<std::string> kept = {
      "quelix-pdf-Fi12le",    "quelix-pdf-Pd12E",    "quelix-print-Ab-2Cd", "quelix-print-Ab12C",
      "quelix-print-Ab12Cd7", "quelix-print-Fi12le", "quelix-print-Li12nk"};
  std::string why;
  const std::optional<OrdinaryUser> user = OrdinaryUserOf(Made("other", 0700), why);
  if (user && user->uid != ::geteuid()) {
    const std::string others = runtime + "/quelix-print-Ot12er";
    ended(others);
    ASSERT_EQ(::chown(others.c_str(), user->uid, user->gid), 0);
    kept.push_back("quelix-print-Ot12er");
  }
  const PrintRelayFolder live;
  const PrintFolder livePdf = PdfFolder();
  kept.push_back(fs::path(live.Socket()).parent_path().filename());
  kept.push_back(fs::path(livePdf.Path()).filename());
  const std::string earlier = runtime + "/quelix-print-Ea12rl";
  ASSERT_TRUE(MakeFolder(earlier, 0700));
  const int served = Listening(earlier + "/cups.sock", 4);
  ASSERT_GE(served, 0);
  kept.push_back("quelix-print-Ea12rl");
  // One that accepts nothing more: a connection waits in its queue, which holds one.
  const std::string hung = runtime + "/quelix-print-Hu12ng";
  ASSERT_TRUE(MakeFolder(hung, 0700));
  const int stuck = Listening(hung + "/cups.sock", 0);
  ASSERT_GE(stuck, 0);
  const int waiting = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, (hung + "/cups.sock").c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::connect(waiting, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  kept.push_back("quelix-print-Hu12ng");
  // An earlier version's Print to File reads its FIFO, a writing end of its own open beside.
  const std::string reading = runtime + "/quelix-pdf-Rd12er/pdf";
  endedPdf(fs::path(reading).parent_path());
  const int reader = ::open(reading.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const int writer = ::open(reading.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_GE(writer, 0);
  kept.push_back("quelix-pdf-Rd12er");
  std::sort(kept.begin(), kept.end());

  // The sweep in a child of its own, which SIGALRM ends where the sweep waits on the hung relay.
  const pid_t sweep = ::fork();
  if (sweep == 0) {
    ::alarm(60);
    RemoveEndedPrintFolders();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(sweep, &status, 0), sweep);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the sweep waited on a relay";
  EXPECT_EQ(FolderEntries(runtime), kept);
  EXPECT_TRUE(FolderEntries(tmp).empty());
  EXPECT_TRUE(fs::exists(Root() + "/quelix-print-Target/cups.sock"));
  EXPECT_TRUE(fs::exists(live.Socket()));
  EXPECT_TRUE(fs::exists(livePdf.Entry()));
  EXPECT_EQ(FolderEntries(runtime + "/quelix-pdf-Fi12le"), std::vector<std::string>{"pdf"});
  // The earlier version's FIFO met no end and holds nothing, and what is written comes through.
  char byte = 0;
  errno = 0;
  EXPECT_EQ(::read(reader, &byte, 1), -1);
  EXPECT_EQ(errno, EAGAIN);
  EXPECT_EQ(::write(writer, "x", 1), 1);
  EXPECT_EQ(::read(reader, &byte, 1), 1);
  for (const int fd : {served, stuck, waiting, reader, writer}) ::close(fd);
}

}  // namespace print_folder_test
