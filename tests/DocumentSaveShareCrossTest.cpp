// A save through a share that passes no lock between the machines and whose server opens a path
// itself (sshfs to an SFTP server that refuses setstat, SftpShare.h), crossed by another save,
// by a colleague's link or by a full disk: it says saved only where the file holds its content,
// writes only into the document it opened, changes no old byte before the disk has taken the
// new ones, and never takes the document's name away while it puts its file in place. As root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/DocumentSaveSupport.h"
#include "support/ShareSave.h"

namespace {

const std::string kChangedWhileOpenedText =
    "Failed to save document.\nThe file was changed by another program while it was opened.";

// Two saves into one team document at once, each through a share of its own, written over the
// old content (the server refuses to cut the file; the document has a second name, so that the
// owner's save too is written into it): the test holds a team member's save at its first write
// into the file while the owner saves whole. Where the member's content is the longer, it goes
// over the owner's, and the file holds it whole; where it is the shorter, the file holds it
// followed by the end of the owner's: the member's save says that the file does not hold what
// it wrote and names its backup, which holds the old content, and the owner's Open names it.
// Never do both say saved where the file holds neither content whole.
TEST_F(ShareSaveTest, TwoSavesCrossedThroughTwoSharesNeverBothSaySavedOverAMixedFile) {
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = BytesWith(2000, 1.0);
  ASSERT_GT(old.size(), 65536u);
  const std::string share = folder.File("team");
  const std::string atMember = folder.File("member"), atOwner = folder.File("owner");
  ASSERT_EQ(MakeTeamFolder(share), "");
  ASSERT_EQ(MountAs(share, atMember, t.member), "");
  ASSERT_EQ(MountAs(share, atOwner, t.owner), "");
  struct Case {
    const char* label;
    std::uint32_t nMembers, nOwners;  // the points of each save's document
  };
  const Case cases[] = {{"the member's content the longer", 2200, 2100},
                        {"the member's content the shorter", 2050, 2100}};
  int nCase = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case in a folder of its own: sshfs keeps what it saw of a name for a while.
    const std::string name = std::to_string(++nCase), team = share + "/" + name;
    ASSERT_EQ(MakeTeamFolder(team), "");
    const std::string document = team + "/doc.qlx", backup = team + "/doc.backup.qlx";
    PutTeamDocument(document, std::string(old.begin(), old.end()));
    ASSERT_EQ(::link(document.c_str(), (team + "/second.qlx").c_str()), 0);
    const std::vector<unsigned char> owners = BytesWith(c.nOwners, 2.0);
    const std::vector<unsigned char> members = BytesWith(c.nMembers, 1.5);
    std::string ownerSaid;
    // The member's new content goes into a scratch file (the cut refused), then over the file.
    int nWrites = -1;
    const std::string memberSaid = SaveHeldWhere(
        doc, ui, atMember + "/" + name + "/doc.qlx", t.member, MembersGroups(), s_groups,
        [&](const char* what) {
          if (std::strcmp(what, "ftruncate") == 0) nWrites = 0;
          return nWrites >= 0 && std::strcmp(what, "write") == 0 && ++nWrites == 2;
        },
        [&] {
          BytesWith(c.nOwners, 2.0);
          ownerSaid = SaveAs(doc, ui, atOwner + "/" + name + "/doc.qlx", t.owner,
                             {t.ownerGroup, t.team}, {}, s_groups);
        });
    const std::vector<unsigned char> bytes = ReadBytes(document);
    EXPECT_EQ(ownerSaid, "saved") << s_share->Log();
    if (c.nMembers > c.nOwners) {
      EXPECT_EQ(memberSaid, "saved");
      EXPECT_EQ(bytes, members);
    } else {
      EXPECT_EQ(memberSaid, ::testing::PrintToString(std::vector<CString>{
                                kNotWrittenText + "\nThe previous content is kept in " + atMember +
                                "/" + name + "/doc.backup.qlx."}));
      EXPECT_EQ(ReadBytes(backup), old);
      EXPECT_EQ(OpenMessagesWithGroups(ui, document, s_groups, t.owner, {t.ownerGroup, t.team}),
                "Unexpected file format.\nThe previous content is kept in " + backup + ".\n");
    }
    EXPECT_FALSE(memberSaid == "saved" && ownerSaid == "saved" && bytes != members &&
                 bytes != owners);
  }
}

// The messages of a team member who opens the document `path` in the program and saves it with
// File Save `nSaves` times, a word changed each time, in a child process that sees the user
// database's groups of `groupFile`, each save's calls going
// as `hook` has them go, while `meanwhile` runs in a thread of its own from the Open on until it
// is told to stop: "saved" for each save that went through without a word, else its message, one
// a line.
std::string SavesOfOpened(CQuelix2EDoc& doc, ScriptedUi& ui, const std::string& path, uid_t uid,
                          const std::vector<gid_t>& groups, const std::string& groupFile,
                          int nSaves, const FileChangeHook& hook,
                          const std::function<void(const std::atomic<bool>& bStop)>& meanwhile) {
  // clang-format off
  return TextWithGroupsAs(uid, groups, groupFile,
                [&] {
                  if (!doc.OnOpenDocument(FilePath(path))) return std::string("not opened");
                  doc.SetPathName(FilePath(path), FALSE);
                  SetFileChangeHookForTesting(hook);
                  std::atomic<bool> bStop{false};
                  std::thread other;
                  if (meanwhile) other = std::thread([&] { meanwhile(bStop); });
                  std::string said;
                  for (int n = 0; n < nSaves; ++n) {
                    doc.m_pMagnet->m_strDescription = "save " + std::to_string(n);
                    ui.ClearMessages();
                    const bool bSaved = doc.DoFileSave() != FALSE;
                    std::string line = bSaved && ui.MessageTexts().empty()
                                           ? std::string("saved")
                                           : ::testing::PrintToString(ui.MessageTexts());
                    // On a line of its own: gtest prints a text that is not ASCII (a system's
                    // reason in German) a second time on a line of its own.
                    std::replace(line.begin(), line.end(), '\n', ' ');
                    said += line + "\n";
                  }
                  bStop = true;
                  if (other.joinable()) other.join();
                  return said;
                })
      .value_or("(the saves did not end)");
  // clang-format on
}

// On the share, whose server follows a link at a name as it opens the path, a colleague's link
// to a file of the saver's (his thesis, 0600) that takes the document's name as the save opens
// it, the saver's machine still showing the document there, and gives the name back at once:
// the save, which would write into the document (the member cannot give a new file its owner),
// finds that the file it opened does not hold what the program opened, says so and writes
// nothing. Where the colleague swaps the link and the document at the name in a loop while the
// member saves thirty times, each save goes through or says why not, and the thesis is never
// written.
TEST_F(ShareSaveTest, ALinkSwappedInAtTheNameNeverMakesASaveWriteIntoAnotherFile) {
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  const std::string share = folder.File("team"), at = folder.File("share");
  ASSERT_EQ(MountTeamFolder(share, at, t.member), "");
  for (const bool bLoop : {false, true}) {
    SCOPED_TRACE(bLoop ? "swapped in a loop" : "swapped in as the save opens the file");
    const std::string name = bLoop ? "loop" : "once", team = share + "/" + name;
    ASSERT_EQ(MakeTeamFolder(team), "");
    const std::string document = team + "/doc.qlx", thesis = team + "/thesis.txt";
    const std::string link = team + "/link", aside = team + "/aside";
    PutTeamDocument(document, std::string(old.begin(), old.end()));
    WriteText(thesis, "the user's thesis");
    ASSERT_EQ(::chown(thesis.c_str(), t.member, t.memberGroup), 0);
    ASSERT_EQ(::chmod(thesis.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(thesis.c_str(), link.c_str()), 0);
    const auto swapIn = [&] {
      return ::rename(document.c_str(), aside.c_str()) == 0 &&
             ::rename(link.c_str(), document.c_str()) == 0;
    };
    const auto swapBack = [&] {
      return ::rename(document.c_str(), link.c_str()) == 0 &&
             ::rename(aside.c_str(), document.c_str()) == 0;
    };
    const std::string path = at + "/" + name + "/doc.qlx";
    if (!bLoop) {
      int nStep = 0;  // 1: swapped in at the open, 2: given back at the next call
      const std::string said =
          SavesOfOpened(doc, ui, path, t.member, MembersGroups(), s_groups, 1,
                        [&](const char* what) {
                          if ((nStep == 0 && std::strcmp(what, "open") == 0 && swapIn()) ||
                              (nStep == 1 && swapBack()))
                            ++nStep;
                          return FileChange::make;
                        },
                        {});
      // A save that stops right after the open makes no further call: the name given back here.
      struct stat st {};
      if (::lstat(document.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        ASSERT_TRUE(swapBack());
      }
      EXPECT_TRUE(said == ::testing::PrintToString(std::vector<CString>{kNotAsSeenText}) + "\n" ||
                  said == ::testing::PrintToString(std::vector<CString>{kChangedWhileOpenedText}) +
                              "\n")
          << said << s_share->Log();
      EXPECT_EQ(ReadBytes(document), old);
    } else {
      // The colleague's swaps, as a thread of the saver's process (which may rename in the team's
      // folder as the colleague does). A save that meets the name as a file it may not write
      // offers Save As, which is cancelled.
      ui.CancelUnansweredFileDialogs();
      const std::string said = SavesOfOpened(doc, ui, path, t.member, MembersGroups(), s_groups, 30,
                                             {}, [&](const std::atomic<bool>& bStop) {
                                               while (!bStop && swapIn() && swapBack()) {
                                               }
                                             });
      // Each save went through or said why not: thirty lines.
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 30) << said;
    }
    EXPECT_EQ(ReadText(thesis), "the user's thesis");
  }
}

// On the share, a team document that a colleague renames away as the member's save opens it
// (the member's machine still shows it at its name, and its server finds no file there): the
// save says that the file was changed while it was opened, not the server's bare "No such file
// or directory", and the document is as it was under its new name.
TEST_F(ShareSaveTest, ADocumentTakenAwayAsTheSaveOpensItIsSaidToHaveChanged) {
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  const std::string team = folder.File("team"), at = folder.File("share");
  ASSERT_EQ(MountTeamFolder(team, at, t.member), "");
  const std::string document = team + "/doc.qlx", aside = team + "/aside.qlx";
  PutTeamDocument(document, std::string(old.begin(), old.end()));
  bool bMoved = false;
  EXPECT_EQ(SaveAs(
                doc, ui, at + "/doc.qlx", t.member, MembersGroups(),
                [&](const char* what) {
                  if (!bMoved && std::strcmp(what, "open") == 0)
                    bMoved = ::rename(document.c_str(), aside.c_str()) == 0;
                  return FileChange::make;
                },
                s_groups),
            ::testing::PrintToString(std::vector<CString>{kChangedWhileOpenedText}))
      << s_share->Log();
  EXPECT_EQ(ReadBytes(aside), old);
  EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"aside.qlx"});
}

// On the share, which refuses to cut a file, the owner's save of her 0644 document in her own
// folder, which an access list on the server (that the share does not show) hides from a team
// member, is written over the old content: its new content waits meanwhile in no file that the
// member may read (the replacement kept beside the document for a shorter content takes the
// document's mode as it is made, 0644, and no list), neither while the save is held at its first
// write into the document nor after the save is cut off (killed) there.
TEST_F(ShareSaveTest, TheNewContentNeverWaitsInAFileThatTheDocumentsListWouldHide) {
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> saved = SavedBytes();
  const std::string share = folder.File("own"), at = folder.File("share");
  ASSERT_EQ(::mkdir(share.c_str(), 0755), 0);
  ASSERT_EQ(::chown(share.c_str(), t.owner, t.ownerGroup), 0);
  ASSERT_EQ(MountAs(share, at, t.owner), "");
  for (const bool bCutOff : {false, true}) {
    SCOPED_TRACE(bCutOff ? "cut off" : "held");
    const std::string name = bCutOff ? "cut" : "held", here = share + "/" + name;
    ASSERT_EQ(::mkdir(here.c_str(), 0755), 0);
    ASSERT_EQ(::chown(here.c_str(), t.owner, t.ownerGroup), 0);
    const std::string document = here + "/doc.qlx";
    WriteText(document, "old analysis");
    ASSERT_EQ(::chown(document.c_str(), t.owner, t.ownerGroup), 0);
    ASSERT_EQ(::chmod(document.c_str(), 0644), 0);
    ASSERT_TRUE(OutputOf({"setfacl", "-m", "u:" + std::to_string(t.member) + ":---", document}));
    // The files beside the document that hold its new content and that the member may read.
    const auto readable = [&] {
      std::vector<std::string> found;
      for (const std::string& entry : FolderEntries(here)) {
        struct stat st {};
        const std::string path = here + "/" + entry;
        if (entry != "doc.qlx" && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_size > 0 && ModeLetsRead(st, t.member, {t.memberGroup, t.team}) &&
            ReadBytes(path) == saved)
          found.push_back(entry);
      }
      return found;
    };
    // The first write into the document comes after the file system refused to cut the
    // replacement and the document (two cuts), and after the write of the new content.
    int nCuts = 0, nWrites = 0;
    const auto atFirstWriteInto = [&](const char* what) {
      if (std::strcmp(what, "ftruncate") == 0) ++nCuts;
      return nCuts == 2 && std::strcmp(what, "write") == 0 && ++nWrites == 2;
    };
    const std::string path = at + "/" + name + "/doc.qlx";
    std::vector<std::string> found{"(never held)"};
    if (!bCutOff) {
      EXPECT_EQ(SaveHeldWhere(doc, ui, path, t.owner, {t.ownerGroup, t.team}, "", atFirstWriteInto,
                              [&] { found = readable(); }),
                "saved")
          << s_share->Log();
      EXPECT_EQ(ReadBytes(document), saved);
    } else {
      SaveAs(doc, ui, path, t.owner, {t.ownerGroup, t.team}, [&](const char* what) {
        if (atFirstWriteInto(what)) ::_exit(0);
        return FileChange::make;
      });
      EXPECT_EQ(ReadText(document), "old analysis");
      found = readable();
    }
    EXPECT_EQ(found, std::vector<std::string>{});
  }
}

// On the share, a replacement of a file (the owner's save of his document, 0644, and an export
// over a file of his, each shorter than its old content in the team's folder, which others may
// change: the new file, which keeps its owner, group and mode as the share shows them, takes its
// place) puts its new file in the name's place at once: the server never sees the name taken
// away first, which FUSE does to a file held open as another is renamed over it (a hidden name,
// ".fuse_hidden...", then the rename), so that a colleague finds the document at its name all the
// while and a connection lost meanwhile leaves it there. The server's folder is watched while
// they run.
TEST_F(ShareSaveTest, AReplacementNeverTakesTheNameAwayFirst) {
  SCOPED_TRACE(t.names);
  const std::string team = folder.File("team"), at = folder.File("share");
  ASSERT_EQ(MountTeamFolder(team, at, t.owner), "");
  const std::vector<std::string> names{"doc.qlx", "export.txt"};
  // The number of each file, to tell that the save replaced it.
  const auto numberOf = [&](const std::string& name) {
    struct stat st {};
    return ::stat((team + "/" + name).c_str(), &st) == 0 ? st.st_ino : 0;
  };
  std::vector<ino_t> before;
  for (const std::string& name : names) {
    PutTeamDocument(team + "/" + name, std::string(SavedBytes().size() + 1000, 'x'));
    ASSERT_EQ(::chmod((team + "/" + name).c_str(), 0644), 0);
    before.push_back(numberOf(name));
  }
  const int changes = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ASSERT_GE(changes, 0);
  ASSERT_GE(::inotify_add_watch(changes, team.c_str(), IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE), 0);
  EXPECT_EQ(SaveAs(doc, ui, at + "/doc.qlx", t.owner, {t.ownerGroup, t.team}), "saved")
      << s_share->Log();
  const std::optional<std::string> exported = TextAs(t.owner, {t.ownerGroup, t.team}, [&] {
    ui.ClearMessages();
    ui.QueueFile(at + "/export.txt");
    doc.OnExportFields();
    return ::testing::PrintToString(ui.MessageTexts());
  });
  EXPECT_EQ(exported, ::testing::PrintToString(std::vector<CString>{}));
  // The server's renames are made before the client's return, their events queued.
  std::set<std::string> movedAway;
  char events[4096] __attribute__((aligned(__alignof__(inotify_event))));
  for (ssize_t n; (n = ::read(changes, events, sizeof events)) > 0;) {
    for (char* p = events; p < events + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      const std::string what = e->len > 0 ? e->name : "";
      if ((e->mask & IN_MOVED_FROM) != 0 && (what == "doc.qlx" || what == "export.txt"))
        movedAway.insert(what);
      p += sizeof(inotify_event) + e->len;
    }
  }
  ::close(changes);
  EXPECT_EQ(movedAway, std::set<std::string>{});
  // clang-format off
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_NE(numberOf(names[i]), before[i]) << names[i] << " not replaced";
  }
  // clang-format on
  EXPECT_EQ(ReadBytes(team + "/doc.qlx"), SavedBytes());
  EXPECT_EQ(SettledEntries(team), (std::vector<std::string>{"doc.qlx", "export.txt"}));
}

// On the share whose disk has room for the backup of a team member's save but not for its longer
// content, the save, written over the document (the server refuses to cut it), writes the part
// beyond the old length first, where the disk stops it: the disk is full, the old content stands
// untouched at the file's start, and the message names the backup (the server does not let the
// save cut away what the disk took), as the owner's Open does. The server's folder lies on a
// small disk of its own (a tmpfs in its mount namespace), filled before the save but for two
// pages.
TEST_F(ShareSaveTest, AFullDiskStopsASaveWrittenOverBeforeAnOldByteChanges) {
  SCOPED_TRACE(t.names);
  PutComputedMagnet(doc, 2, 2, 400);
  ASSERT_GT(SavedBytes().size(), 16384u);
  const std::string disk = folder.File("disk");
  const std::string onDisk = ServersSmallDisk(disk, {"doc.qlx"}, "old analysis", 8192);
  ASSERT_NE(onDisk, "");
  const std::string team = disk + "/team";
  const std::string at = folder.File("member"), atOwner = folder.File("owner");
  ASSERT_EQ(MountAs(team, at, t.member), "");
  ASSERT_EQ(MountAs(team, atOwner, t.owner), "");
  EXPECT_EQ(SaveAs(doc, ui, at + "/doc.qlx", t.member, MembersGroups(), {}, s_groups),
            ::testing::PrintToString(std::vector<CString>{SaveRefusedText(ENOSPC) +
                                                          "\nThe previous content is kept in " +
                                                          at + "/doc.backup.qlx."}))
      << s_share->Log();
  EXPECT_EQ(ReadText(onDisk + "/doc.qlx").substr(0, 12), "old analysis");
  EXPECT_EQ(ReadText(onDisk + "/doc.backup.qlx"), "old analysis");
  EXPECT_EQ(
      OpenMessagesWithGroups(ui, atOwner + "/doc.qlx", s_groups, t.owner, {t.ownerGroup, t.team}),
      "Unexpected file format.\nThe previous content is kept in " + atOwner + "/doc.backup.qlx.\n");
  for (const std::string& mounted : {at, atOwner}) s_share->Unmount(mounted);
  EXPECT_TRUE(UnmountServersSmallDisk(disk));
}

}  // namespace
