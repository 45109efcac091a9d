// File Save compares the file at the document's name with what the program opened or last saved,
// by its content read to its end from the file itself, on every way it saves: a colleague's
// save meanwhile is kept and the user told, whichever way her save would take; a file that holds
// the document's bytes is the document, whatever put it there; and what another machine added
// through a share is seen past the sizes sshfs keeps. As root (the team's users, FUSE, a server).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/DocumentSaveSupport.h"
#include "support/ShareSave.h"

namespace {

// Where the team keeps its document: the local disk, a share of a plain SFTP server through
// sshfs (each user through a mount of their own), FAT through FUSE (one user: the mount's).
enum class Place { local, share, fat };

// The owner's File Save (Ctrl+S) of her team document (0664, the team's group, in the team's
// 2775 folder, the mask 022), which she opened before, where a colleague saved it meanwhile: his
// content stays, she reads why, and nothing is left beside it (before, her save replaced it
// without a word, his work gone). On FAT, where every file is the mount's, another program's
// save. Where nobody saved it meanwhile, her save goes through.
TEST_F(ShareSaveTest, FileSaveAfterAColleaguesSaveKeepsHisVersionAndSaysSo) {
  if (const std::string why = WhyNoFuse(); !why.empty()) GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  doc.m_pMagnet->m_strDescription = "the colleague's";
  const std::vector<unsigned char> his = SavedBytes();
  doc.m_pMagnet->m_strDescription = "hers";
  const std::vector<unsigned char> hers = SavedBytes();
  const std::string image = folder.File("fat.img");
  ASSERT_TRUE(OutputOf({"mkfs.fat", "-C", image, "1024"}));
  struct Case {
    const char* label;
    Place place;
    bool bColleague;  // he saved it meanwhile
  };
  const Case cases[] = {
      {"on the local disk", Place::local, true},
      {"on the local disk, nobody meanwhile", Place::local, false},
      {"on a plain SFTP share", Place::share, true},
      {"on a plain SFTP share, nobody meanwhile", Place::share, false},
      {"on FAT", Place::fat, true},
      {"on FAT, nobody meanwhile", Place::fat, false},
  };
  int nCase = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string n = std::to_string(++nCase);
    // The team's folder as the server or the disk keeps it, and as the owner and the member
    // reach it.
    std::string team = folder.File("team" + n), owners = team, members = team;
    std::unique_ptr<FuseMount> fat;
    if (c.place == Place::fat) {
      ASSERT_EQ(::mkdir(team.c_str(), 0755), 0);
      fat = std::make_unique<FuseMount>(
          team, std::vector<std::string>{"fusefat", "-o", "rw+", image, team});
      ASSERT_TRUE(fat->Mounted());
    } else {
      ASSERT_EQ(MakeTeamFolder(team), "");
    }
    if (c.place == Place::share) {
      owners = folder.File("owner" + n), members = folder.File("member" + n);
      ASSERT_EQ(MountAs(team, owners, t.owner, kPlainServer), "");
      ASSERT_EQ(MountAs(team, members, t.member, kPlainServer), "");
    }
    const std::string document = team + "/doc.qlx";
    WriteBytes(document, old);
    if (c.place != Place::fat) {
      ASSERT_EQ(::chown(document.c_str(), t.owner, t.team), 0);
      ASSERT_EQ(::chmod(document.c_str(), 0664), 0);
    }
    CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(opened.OnOpenDocument(FilePath(owners + "/doc.qlx")));
    const bool bFat = c.place == Place::fat;
    if (c.bColleague) {
      doc.m_pMagnet->m_strDescription = "the colleague's";
      EXPECT_EQ(SaveAs(doc, ui, members + "/doc.qlx", bFat ? 0 : t.member,
                       bFat ? std::vector<gid_t>{0} : MembersGroups(), {}, s_groups),
                "saved");
      ASSERT_EQ(ReadBytes(document), his);
    }
    EXPECT_EQ(
        FileSaveOfOpened(opened, ui, owners + "/doc.qlx", bFat ? 0 : t.owner,
                         bFat ? std::vector<gid_t>{0} : std::vector<gid_t>{t.ownerGroup, t.team},
                         "hers", s_groups),
        c.bColleague ? ::testing::PrintToString(std::vector<CString>{kNotAsSeenText}) : "saved");
    EXPECT_EQ(ReadBytes(document), c.bColleague ? his : hers);
    EXPECT_EQ(SettledEntries(team, bFat ? image : ""), std::vector<std::string>{"doc.qlx"});
    if (bFat) {
      ASSERT_EQ(::unlink(document.c_str()), 0);
    }
  }
}

// A team member's File Save of a colleague's team document after another program put the same
// bytes back at its name by a copy and a rename (as rsync or an editor does, the copy with the
// document's owner, group and mode), on the local disk and on the server of a plain SFTP share
// that he reaches through sshfs: saved (before, "Another program changed or replaced the file").
// And in an overlay whose lower layer holds the document with a second name, which overlayfs
// copies up with a number of its own as the save opens it for writing: saved (before, "The file
// was changed by another program while it was opened."), the lower layer unchanged.
TEST_F(ShareSaveTest, AFileThatHoldsTheDocumentsBytesIsTheDocument) {
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  doc.m_pMagnet->m_strDescription = "the member's";
  const std::vector<unsigned char> his = SavedBytes();
  for (const Place place : {Place::local, Place::share}) {
    SCOPED_TRACE(place == Place::local ? "on the local disk" : "on a plain SFTP share");
    const std::string team = folder.File(place == Place::local ? "local" : "shared");
    ASSERT_EQ(MakeTeamFolder(team), "");
    std::string members = team;
    if (place == Place::share) {
      members = folder.File("member");
      ASSERT_EQ(MountAs(team, members, t.member, kPlainServer), "");
    }
    const std::string document = team + "/doc.qlx", copy = team + "/.doc.qlx.copy";
    PutTeamDocument(document, std::string(old.begin(), old.end()));
    CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(opened.OnOpenDocument(FilePath(members + "/doc.qlx")));
    PutTeamDocument(copy, std::string(old.begin(), old.end()));
    ASSERT_EQ(::rename(copy.c_str(), document.c_str()), 0);
    EXPECT_EQ(FileSaveOfOpened(opened, ui, members + "/doc.qlx", t.member, MembersGroups(),
                               "the member's", s_groups),
              "saved");
    EXPECT_EQ(ReadBytes(document), his);
    EXPECT_EQ(KeepingOf(document), (Keeping{t.owner, t.team, 0660}));
    EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"doc.qlx"});
  }

  SCOPED_TRACE("in an overlay");
  const std::string lower = folder.File("lower"), upper = folder.File("upper");
  const std::string work = folder.File("work"), merged = folder.File("merged");
  // The overlay's folder takes the upper layer's owner, group and mode: the team's folder too.
  for (const std::string& team : {lower, upper}) ASSERT_EQ(MakeTeamFolder(team), "");
  for (const std::string& made : {work, merged}) ASSERT_EQ(::mkdir(made.c_str(), 0755), 0);
  PutTeamDocument(lower + "/doc.qlx", std::string(old.begin(), old.end()));
  ASSERT_EQ(::link((lower + "/doc.qlx").c_str(), (lower + "/second.qlx").c_str()), 0);
  const std::string options = "lowerdir=" + lower + ",upperdir=" + upper + ",workdir=" + work;
  if (::mount("overlay", merged.c_str(), "overlay", 0, options.c_str()) != 0)
    GTEST_SKIP() << "needs overlayfs on " << folder.Path();
  CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
  EXPECT_TRUE(opened.OnOpenDocument(FilePath(merged + "/doc.qlx")));
  EXPECT_EQ(FileSaveOfOpened(opened, ui, merged + "/doc.qlx", t.member, MembersGroups(),
                             "the member's", s_groups),
            "saved");
  EXPECT_EQ(ReadBytes(merged + "/doc.qlx"), his);
  EXPECT_EQ(ReadBytes(merged + "/second.qlx"), old);
  EXPECT_EQ(ReadBytes(lower + "/doc.qlx"), old);
  EXPECT_EQ(FolderEntries(merged), (std::vector<std::string>{"doc.qlx", "second.qlx"}));
  EXPECT_EQ(::umount2(merged.c_str(), MNT_DETACH), 0);
}

// Through sshfs, which keeps a file's size for many seconds, 4 bytes that the owner appended to
// the team document through her own mount after a team member opened it through his: his File
// Save sees them and leaves the file as it is, saying why (before, his mount read the document
// only up to the size it kept, found it as he opened it and wrote over it); a document he opens
// after them is read whole, and his File Save of that goes through. On a plain server and on
// one that refuses setstat (where his save writes over the old content).
TEST_F(ShareSaveTest, BytesAppendedThroughAnotherMountAreSeen) {
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  doc.m_pMagnet->m_strDescription = "the member's";
  const std::vector<unsigned char> his = SavedBytes();
  std::vector<unsigned char> appended = old;
  for (const char c : std::string("TAIL")) appended.push_back(static_cast<unsigned char>(c));
  for (const bool bPlain : {true, false}) {
    SCOPED_TRACE(bPlain ? "a plain server" : "a server that refuses setstat");
    const std::string n = bPlain ? "plain" : "refusing", team = folder.File("team-" + n);
    const std::string owners = folder.File("owner-" + n), members = folder.File("member-" + n);
    ASSERT_EQ(MakeTeamFolder(team), "");
    ASSERT_EQ(MountAs(team, owners, t.owner, bPlain), "");
    ASSERT_EQ(MountAs(team, members, t.member, bPlain), "");
    const std::string document = team + "/doc.qlx";
    PutTeamDocument(document, std::string(old.begin(), old.end()));
    CQuelix2EDoc before(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(before.OnOpenDocument(FilePath(members + "/doc.qlx")));
    const int other = ::open((owners + "/doc.qlx").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_EQ(::write(other, "TAIL", 4), 4);
    ASSERT_EQ(::close(other), 0);
    ASSERT_EQ(ReadBytes(document), appended);
    EXPECT_EQ(FileSaveOfOpened(before, ui, members + "/doc.qlx", t.member, MembersGroups(),
                               "the member's", s_groups),
              ::testing::PrintToString(std::vector<CString>{kNotAsSeenText}))
        << s_share->Log();
    EXPECT_EQ(ReadBytes(document), appended);
    CQuelix2EDoc after(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(after.OnOpenDocument(FilePath(members + "/doc.qlx")));
    EXPECT_EQ(FileSaveOfOpened(after, ui, members + "/doc.qlx", t.member, MembersGroups(),
                               "the member's", s_groups),
              "saved");
    EXPECT_EQ(ReadBytes(document), his);
    EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"doc.qlx"});
  }
}

}  // namespace
