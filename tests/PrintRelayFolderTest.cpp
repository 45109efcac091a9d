// The print relay's folder (print/PrintRelayFolder.h): made in the user's runtime folder
// where that is the user's alone and a socket's path in it fits, else in the temporary folder,
// else in /tmp, mode 0700 with the relay's socket in it, and gone at its end; and a print's
// removal of the folders of ended runs, which takes nothing else.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "print/PrintRelayFolder.h"
#include "support/DocumentTestSupport.h"
#include "support/OrdinaryUser.h"
#include "support/PrintServer.h"

namespace relay_folder_test {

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

// Folders to name as the places, in /tmp, so that a socket's path fits below them whatever the
// temporary folder; open to an ordinary user, who may be given one.
class PrintRelayFolders : public ::testing::Test {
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

// Where the folder is made, for each kind of runtime and temporary folder the environment may
// name; it holds the relay's listening socket, no one but the user may enter it, and its end
// removes it. Root writes a folder whose mode says read-only all the same, and may write into
// another user's: the owner and mode decide, not whether a folder can be written.
TEST_F(PrintRelayFolders, TheFolderIsMadeInTheFirstPlaceThatServes) {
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
    std::string folder;
    {
      const PrintRelayFolder relay;
      ASSERT_GE(relay.Listening(), 0);
      const fs::path socket = relay.Socket();
      folder = socket.parent_path();
      EXPECT_EQ(socket.parent_path().parent_path(), c.place);
      EXPECT_TRUE(socket.parent_path().filename().string().starts_with("quelix-print-"));
      struct stat s {};
      ASSERT_EQ(::stat(folder.c_str(), &s), 0);
      EXPECT_EQ(s.st_mode & 07777, 0700u);
      EXPECT_EQ(s.st_uid, ::geteuid());
      ASSERT_EQ(::stat(socket.c_str(), &s), 0);
      EXPECT_TRUE(S_ISSOCK(s.st_mode));
    }
    EXPECT_FALSE(fs::exists(folder));
  }
}

// A print removes this user's relay folders whose runs ended (with the socket left in them), in
// every place the relay uses; it leaves a live run's folder, one whose socket a run of an
// earlier version still serves (it held no lock), another user's, and whatever has another name
// or kind: a link named as a relay folder is not followed, nor is its target removed.
TEST_F(PrintRelayFolders, APrintRemovesTheFoldersOfEndedRunsAlone) {
  const std::string runtime = Made("runtime", 0700), tmp = Made("tmp", 0700);
  const ScopedVariable runtimeNamed("XDG_RUNTIME_DIR", runtime), tmpNamed("TMPDIR", tmp);
  const auto ended = [](const std::string& folder) {
    EXPECT_TRUE(MakeFolder(folder, 0700) && LeaveSocket(folder + "/cups.sock")) << folder;
  };
  ended(runtime + "/quelix-print-Ab12Cd");
  ended(tmp + "/quelix-print-x9Y8z7");
  ended(Root() + "/quelix-print-Target");
  ended(runtime + "/quelix-print-Ab12C");
  ended(runtime + "/quelix-print-Ab12Cd7");
  ended(runtime + "/quelix-print-Ab-2Cd");
  fs::create_directory_symlink(Root() + "/quelix-print-Target", runtime + "/quelix-print-Li12nk");
  { std::ofstream(runtime + "/quelix-print-Fi12le") << "a file"; }
  std::vector<std::string> kept = {"quelix-print-Ab-2Cd", "quelix-print-Ab12C",
                                   "quelix-print-Ab12Cd7", "quelix-print-Fi12le",
                                   "quelix-print-Li12nk"};
  std::string why;
  const std::optional<OrdinaryUser> user = OrdinaryUserOf(Made("other", 0700), why);
  if (user && user->uid != ::geteuid()) {
    const std::string others = runtime + "/quelix-print-Ot12er";
    ended(others);
    ASSERT_EQ(::chown(others.c_str(), user->uid, user->gid), 0);
    kept.push_back("quelix-print-Ot12er");
  }
  const PrintRelayFolder live;
  kept.push_back(fs::path(live.Socket()).parent_path().filename());
  const std::string earlier = runtime + "/quelix-print-Ea12rl";
  ASSERT_TRUE(MakeFolder(earlier, 0700));
  const int served = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, (earlier + "/cups.sock").c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(served, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(served, 4), 0);
  kept.push_back("quelix-print-Ea12rl");
  std::sort(kept.begin(), kept.end());

  RemoveEndedRelayFolders();
  EXPECT_EQ(FolderEntries(runtime), kept);
  EXPECT_TRUE(FolderEntries(tmp).empty());
  EXPECT_TRUE(fs::exists(Root() + "/quelix-print-Target/cups.sock"));
  EXPECT_TRUE(fs::exists(live.Socket()));
  ::close(served);
}

}  // namespace relay_folder_test
