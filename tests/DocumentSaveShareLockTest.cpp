// A File Save through a share (sshfs to a plain SFTP server) meets no other program's lock on the
// team's folder; and two File Saves of one document at once, through two mounts, each having
// opened it, wait one for the other, whichever way each saves: the second finds the first's
// content at the name, keeps it and says so. As root (the team's users, FUSE, a server).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/DocumentSaveSupport.h"
#include "support/ShareSave.h"

namespace {

// Until a save is listed waiting for the placing lock of the file `name` seen holding `seen`, or
// `ended` can be read (the save that would wait has ended): whether it is. /proc/net/unix tells
// no one when a waiter comes, so it is read again each time `ended` stays quiet for a moment.
bool UntilPlacingWaited(const std::string& name, const std::vector<unsigned char>& seen,
                        int ended) {
  pollfd end{ended, POLLIN, 0};
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!PlacingLockWaitedFor(name, seen))
    if (::poll(&end, 1, 10) > 0 || std::chrono::steady_clock::now() > limit)
      return PlacingLockWaitedFor(name, seen);
  return true;
}

}  // namespace

// The owner's File Save of her team document through her mount, while another program holds
// flock()'s shared or exclusive lock on the team's folder there all the while: saved at once,
// owner, group and mode kept (before, it waited for that lock and then said that another program
// was using the file).
TEST_F(ShareSaveTest, AnotherProgramsLockOnTheTeamFolderStopsNoFileSave) {
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  const std::string share = folder.File("team"), owners = folder.File("owner");
  ASSERT_EQ(MakeTeamFolder(share), "");
  ASSERT_EQ(MountAs(share, owners, t.owner, kPlainServer), "");
  for (const int operation : {LOCK_SH, LOCK_EX}) {
    SCOPED_TRACE(operation == LOCK_SH ? "a shared lock" : "an exclusive lock");
    // Each case in a folder of its own: sshfs keeps what it saw of a name for a while.
    const std::string name = operation == LOCK_SH ? "shared" : "exclusive";
    const std::string team = share + "/" + name, document = team + "/doc.qlx";
    ASSERT_EQ(MakeTeamFolder(team), "");
    PutTeamDocument(document, std::string(old.begin(), old.end()));
    const std::string hers = owners + "/" + name + "/doc.qlx";
    CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(opened.OnOpenDocument(FilePath(hers)));
    const int held = ::open((owners + "/" + name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, operation | LOCK_NB), 0);
    EXPECT_EQ(FileSaveOfOpened(opened, ui, hers, t.owner, {t.ownerGroup, t.team}, "hers", s_groups),
              "saved");
    ::close(held);
    EXPECT_EQ(ReadBytes(document), SavedBytesOf(opened, "hers"));
    EXPECT_EQ(KeepingOf(document), (Keeping{t.owner, t.team, 0660}));
    EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"doc.qlx"});
  }
}

// The owner and a member each open the team document through a mount of their own and save it
// with File Save at once: the owner's save replaces the document, the member's (who cannot give
// a new file the owner's name) writes into it. The test holds the first save after its last
// comparison of the file with what it opened (the owner's at its rename, the member's at the cut
// of the document); the second waits for it (the system lists it waiting for the placing lock)
// and then finds the first's content at the name: it leaves it there and says so. Before, no lock
// passed between the mounts: with the owner first, both said saved and the member's work was
// gone; with the member first, the owner's save went through and the member's said that the file
// did not hold what it wrote.
TEST_F(ShareSaveTest, TwoFileSavesThroughTwoMountsAtOnceTheSecondKeepsTheFirsts) {
  SCOPED_TRACE(t.names);
  const std::string share = folder.File("team");
  const std::string owners = folder.File("owner"), members = folder.File("member");
  ASSERT_EQ(MakeTeamFolder(share), "");
  ASSERT_EQ(MountAs(share, owners, t.owner, kPlainServer), "");
  ASSERT_EQ(MountAs(share, members, t.member, kPlainServer), "");
  struct Case {
    const char* label;
    bool bOwnerFirst;
  };
  const Case cases[] = {{"the owner's save first", true}, {"the member's save first", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string name = c.bOwnerFirst ? "owner-first" : "member-first";
    const std::string team = share + "/" + name, document = team + "/doc.qlx";
    ASSERT_EQ(MakeTeamFolder(team), "");
    // A content of the case's own: the placing lock is named by the file's name and content.
    doc.m_pMagnet->m_strDescription = "the team's, " + name;
    const std::vector<unsigned char> old = SavedBytes();
    PutTeamDocument(document, std::string(old.begin(), old.end()));
    const std::string hers = owners + "/" + name + "/doc.qlx";
    const std::string his = members + "/" + name + "/doc.qlx";
    CQuelix2EDoc ownersDoc(CQuelix2EDoc::NoPersonalData{});
    CQuelix2EDoc membersDoc(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(ownersDoc.OnOpenDocument(FilePath(hers)));
    ASSERT_TRUE(membersDoc.OnOpenDocument(FilePath(his)));
    const auto ownersSave = [&](const FileChangeHook& hook) {
      return FileSaveOfOpened(ownersDoc, ui, hers, t.owner, {t.ownerGroup, t.team}, "hers",
                              s_groups, hook);
    };
    const auto membersSave = [&](const FileChangeHook& hook) {
      return FileSaveOfOpened(membersDoc, ui, his, t.member, MembersGroups(), "his", s_groups,
                              hook);
    };
    // The second save runs in a thread of its own, started while the first is held; it tells its
    // end on the pipe `ended`.
    std::string secondSaid;
    std::thread second;
    int ended[2];
    ASSERT_EQ(::pipe(ended), 0);
    bool bWaited = false;
    const std::string firstSaid = HeldWhere(
        c.bOwnerFirst ? std::function<std::string(const FileChangeHook&)>(ownersSave) : membersSave,
        [&](const char* what) {
          return std::strcmp(what, c.bOwnerFirst ? "renameat" : "ftruncate") == 0;
        },
        [&] {
          second = std::thread([&] {
            secondSaid = c.bOwnerFirst ? membersSave({}) : ownersSave({});
            ::close(ended[1]);
          });
          bWaited = UntilPlacingWaited("doc.qlx", old, ended[0]);
        });
    if (second.joinable()) second.join();
    ::close(ended[0]);
    EXPECT_TRUE(bWaited) << "the second save did not wait for the first";
    EXPECT_EQ(firstSaid, "saved");
    EXPECT_EQ(secondSaid, ::testing::PrintToString(std::vector<CString>{kNotAsSeenText}));
    EXPECT_EQ(ReadBytes(document),
              c.bOwnerFirst ? SavedBytesOf(ownersDoc, "hers") : SavedBytesOf(membersDoc, "his"));
    EXPECT_EQ(KeepingOf(document), (Keeping{t.owner, t.team, 0660}));
    EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"doc.qlx"});
  }
}
