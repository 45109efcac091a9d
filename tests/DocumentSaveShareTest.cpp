// A save where the file system refuses every change of a file's attributes, its size among them,
// as an SFTP server that refuses setstat does: written into the document, it changes no file but
// the one it opened, whatever another program does to the name meanwhile, and says what became
// of it. Through the tests' hook for any user, and on a real server of the test's own through
// sshfs (SftpShare), where a team member saves a colleague's document, as root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/FolderWay.h"
#include "support/DocumentSaveSupport.h"
#include "support/ShareSave.h"
#include "support/WithoutProc.h"

namespace {

namespace fs = std::filesystem;

// The calls of an SFTP server that refuses setstat, fsetstat and lsetstat: each change of a
// file's mode, owner, group, attributes or size.
const std::vector<std::string> kSetstat{"fchmod", "fchown", "fsetxattr", "ftruncate"};

const std::string kBackupUnreadableText =
    "Failed to save document.\nThe file system does not let the save make its backup of the "
    "previous content readable to the file's owner: the file is left as it was. Save it under "
    "another name.";
const std::string kCannotShortenText =
    "Failed to save document.\nThe file system does not let the save shorten the file, and the "
    "new content is shorter than the old: the file is left as it was. Save it under another name.";

// What another program does to a document's name while a save writes into it: nothing, its own
// version renamed over it (a colleague's save), or a second name of another file or a link to it
// renamed over it (anyone who may write the folder).
enum class Move { none, version, secondName, link };

// The name `name` in `folder` taken by `move`, of `other` (the other file): its bytes "the
// colleague's version" for a version, renamed from a name of its own beside it.
void MoveOver(Move move, const std::string& folder, const std::string& name,
              const std::string& other) {
  const std::string beside = folder + "/moved", path = folder + "/" + name;
  if (move == Move::none) return;
  if (move == Move::version) WriteText(beside, "the colleague's version");
  const int made = move == Move::secondName ? ::link(other.c_str(), beside.c_str())
                   : move == Move::link     ? ::symlink(other.c_str(), beside.c_str())
                                            : 0;
  ASSERT_EQ(made, 0);
  ASSERT_EQ(::rename(beside.c_str(), path.c_str()), 0);
}

// What the name holds after a save during which `move` took it: the colleague's version whole,
// the other file (`other`, "the user's thesis"), or a link to it.
void ExpectMoved(Move move, const std::string& path, const std::string& other) {
  EXPECT_EQ(ReadText(other), "the user's thesis");
  if (move == Move::version) {
    EXPECT_EQ(ReadText(path), "the colleague's version");
  }
  struct stat atName {};
  struct stat ofOther {};
  if (move == Move::secondName) {
    ASSERT_EQ(::lstat(path.c_str(), &atName), 0);
    ASSERT_EQ(::stat(other.c_str(), &ofOther), 0);
    EXPECT_EQ(atName.st_ino, ofOther.st_ino);
  }
  if (move == Move::link) {
    EXPECT_EQ(fs::read_symlink(path).string(), other);
  }
}

// Where every change of a file's attributes, its size too, is refused, a save written into the
// document (0660: its mode cannot be given to a new file, which takes the mask 022 as it is
// made) at whose first cut of the file (refused) or first flush to the disk (the backup's)
// another program takes the name: a colleague's version renamed over it stays there whole, and
// another file of the user's whose second name or link is renamed over it keeps its bytes; the
// save went into the file it opened, which the name no longer shows, so it says that the file
// does not hold what it wrote and names its backup, which holds the old content (before, it said
// saved, its content in a file that no name shows). There the file cannot be shortened through the
// save's descriptor. A content shorter than the old: in a folder that others may change (0777), the
// 0660 document is left as it was, the save says so, and nothing is left beside it, while a
// document whose mode a new file takes as it is made (0640) is replaced; in a folder that no one
// else may change (0755, on a way that no one else may change either), either is cut by its name
// and written, and keeps its file. For any user, through the tests' hook.
TEST_F(DocumentSaveTest, WhereTheSizeCannotChangeASaveChangesNoFileButTheOneItOpened) {
  const std::vector<unsigned char> saved = SavedBytes();
  const std::string longer(saved.size() + 100, 'x');
  const ScopedUmask mask(022);  // the modes of new files as they are made
  struct stat way {};
  const bool bClosedHere = FolderWay().To(folder.Path(), way);
  enum Way { refused, replaced, cutByName, moved };
  struct Case {
    const char* label;
    const char* at;  // the call before which the name is taken
    Move move;
    std::string old;    // the document's old content
    mode_t mode;        // the document's
    mode_t folderMode;  // its folder's
    Way way;
  };
  const Case cases[] = {
      {"a colleague's version at the cut", "ftruncate", Move::version, "old analysis", 0660, 0755,
       moved},
      {"a colleague's version at the flush", "fsync", Move::version, "old analysis", 0660, 0755,
       moved},
      {"a second name of another file at the cut", "ftruncate", Move::secondName, "old analysis",
       0660, 0755, moved},
      {"a second name of another file at the flush", "fsync", Move::secondName, "old analysis",
       0660, 0755, moved},
      {"a link to another file at the cut", "ftruncate", Move::link, "old analysis", 0660, 0755,
       moved},
      {"a link to another file at the flush", "fsync", Move::link, "old analysis", 0660, 0755,
       moved},
      {"a content shorter than the old, a folder others may change", "", Move::none, longer, 0660,
       0777, refused},
      {"a content shorter than the old, replaced there", "", Move::none, longer, 0640, 0777,
       replaced},
      {"a content shorter than the old, a folder closed to others", "", Move::none, longer, 0660,
       0755, cutByName},
      {"a content shorter than the old that a replacement would keep, there", "", Move::none,
       longer, 0640, 0755, cutByName},
  };
  std::string skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.way == cutByName && !bClosedHere) {
      skipped += std::string(" ") + c.label + ".";
      continue;
    }
    TempFolder here;
    ASSERT_EQ(::chmod(here.Path().c_str(), c.folderMode), 0);
    const std::string file = here.File("doc.qlx"), thesis = here.File("thesis.txt");
    WriteText(file, c.old);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    WriteText(thesis, "the user's thesis");
    ui.ClearMessages();
    BOOL bSaved = FALSE;
    {
      bool bMoved = false;
      ScopedChangeHook hook([&](const char* what) {
        if (!bMoved && std::strcmp(what, c.at) == 0) {
          bMoved = true;
          MoveOver(c.move, here.Path(), "doc.qlx", thesis);
        }
        const bool bRefused = std::find(kSetstat.begin(), kSetstat.end(), what) != kSetstat.end();
        return bRefused ? FileChange::refused : FileChange::make;
      });
      bSaved = doc.OnSaveDocument(FilePath(file));
      EXPECT_EQ(bMoved, c.move != Move::none);
    }
    ExpectMoved(c.move, file, thesis);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    if (c.move == Move::none) {
      EXPECT_EQ(after.st_mode & 07777, c.mode);
    }
    std::vector<std::string> entries{"doc.qlx", "thesis.txt"};
    if (c.way == refused) {
      EXPECT_FALSE(bSaved);
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kCannotShortenText});
      EXPECT_EQ(ReadText(file), c.old);
    } else if (c.way == moved) {
      const std::string backup = here.File("doc.backup.qlx");
      EXPECT_FALSE(bSaved);
      const CString kept = "\nThe previous content is kept in " + backup + ".";
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNotWrittenText + kept});
      EXPECT_EQ(ReadText(backup), c.old);
      entries.insert(entries.begin(), "doc.backup.qlx");
    } else {
      EXPECT_TRUE(bSaved);
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
    }
    if (c.way == replaced || c.way == cutByName) {
      EXPECT_EQ(ReadBytes(file), saved);
      EXPECT_EQ(after.st_ino != before.st_ino, c.way == replaced);
    }
    EXPECT_EQ(here.Entries(), entries);
  }
  if (!skipped.empty())
    GTEST_SKIP() << "the way to the temporary folder " << folder.Path()
                 << " may be changed by others:" << skipped;
}

// A team member's save of a colleague's team document, where the file system refuses to give a
// file another owner, group, access list or mode (as an SFTP server that refuses setstat): the
// backup takes the mode that lets the document's readers read it as it is made, and a save cut
// off once it changed the document leaves a backup that the owner reads and the document's Open
// names. So in a team folder whose group new files take (2775) for a 0660
// document; and for a 0664 one in a folder whose new files take the member's own group (0775),
// also where the owner is in that group (as on a server where every user's group is one): the
// group reads as everyone does. The member's own mask does not narrow that mode (077 would leave
// the owner out; the mode grants no one more than the document does). Where no mode lets the
// owner read the backup (a 0660 document there), the save leaves the document as it was and
// says so. Through the tests' hook (the file's size can be changed here), as root.
TEST_F(DocumentSaveTest, ABackupTheOwnerCannotReadIsNeverMade) {
  Team t;
  const std::string groupFile = folder.File("group");
  const std::string why = ReachTeamAsRootWithGroupFile(folder.Path(), t, groupFile,
                                                       "saves as a team member a colleague's file");
  if (!why.empty()) GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  const std::vector<std::string> refused{"fchmod", "fchown", "fsetxattr"};
  struct Case {
    const char* label;
    mode_t folderMode, mode, mask;  // the mask: the member's
    bool bMade;                     // else the save says the backup would be unreadable
  };
  const Case cases[] = {
      {"new files take the team's group", 02775, 0660, 022, true},
      {"new files take the team's group, the member's mask 077", 02775, 0660, 077, true},
      {"the member's group", 0775, 0660, 022, false},
      {"the member's group, a document everyone reads", 0775, 0664, 022, true},
      {"the member's group, a document everyone reads, the mask 077", 0775, 0664, 077, true},
  };
  int nCase = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ScopedUmask mask(c.mask);
    const std::string team = folder.File("team" + std::to_string(++nCase));
    ASSERT_EQ(::mkdir(team.c_str(), 0700), 0);
    ASSERT_EQ(::chown(team.c_str(), t.owner, t.team), 0);
    ASSERT_EQ(::chmod(team.c_str(), c.folderMode), 0);
    const std::string path = team + "/doc.qlx", backup = team + "/doc.backup.qlx";
    WriteBytes(path, old);
    ASSERT_EQ(::chown(path.c_str(), t.owner, t.team), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const FileChangeHook cutOff = [&](const char* what) {
      if (ReadBytes(path) != old) ::_exit(3);
      const bool bRefused = std::find(refused.begin(), refused.end(), what) != refused.end();
      return bRefused ? FileChange::refused : FileChange::make;
    };
    const std::string said =
        SaveAs(doc, ui, path, t.member, {t.memberGroup, t.team}, cutOff, groupFile);
    if (c.bMade) {
      EXPECT_EQ(said, "(the save did not end)");  // cut off
      ASSERT_NE(ReadBytes(path), old);
      EXPECT_EQ(OpenMessagesWithGroups(ui, path, groupFile, t.owner, {t.ownerGroup, t.team}),
                "Unexpected file format.\nThe previous content is kept in " + backup + ".\n");
      for (const std::vector<gid_t>& groups :
           {std::vector<gid_t>{t.ownerGroup, t.team}, {t.ownerGroup, t.team, t.memberGroup}})
        EXPECT_TRUE(AsUser(t.owner, groups, [&] { return ReadBytes(backup) == old; }))
            << groups.size() << " groups";
    } else {
      EXPECT_EQ(said, ::testing::PrintToString(std::vector<CString>{kBackupUnreadableText}));
      EXPECT_EQ(ReadBytes(path), old);
      EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"doc.qlx"});
    }
  }
}

// In a user namespace that maps this user alone (a sandbox), where another user's or group's id
// is none the system can give a file ("Invalid argument" for a change of owner and an access
// list naming it), a save takes the way it takes where the file system refuses them: the user's
// document whose access list names another user saves, written into it, the list kept; as root,
// a team member's save of a colleague's team document (0660) leaves it as it was and says that
// the backup cannot be made readable to its readers (whose group the member cannot tell there),
// in a folder whose new files take the member's group and in one whose files take its own.
TEST_F(DocumentSaveTest, InASandboxAnIdThatCannotBeGivenIsARefusal) {
  const std::vector<unsigned char> saved = SavedBytes();
  const std::string file = folder.File("doc.qlx");
  WriteText(file, "old analysis");
  if (!OutputOf({"setfacl", "-m", "u:54321:r", file})) GTEST_SKIP() << "no access lists here";
  const std::string acl = AclText(file);
  const ScopedUmask mask(022);  // the backup's mode as it is made, where no mode is taken later
  // A save as the user `uid` with `groups` there: what SaveAs gives, or "no" and why not.
  const auto saveInSandbox = [&](const std::string& path, uid_t uid,
                                 const std::vector<gid_t>& groups) {
    const std::function<std::string()> save = [&] {
      if (const std::string why = EnterOwnUserNamespace(); !why.empty()) return "no " + why;
      ui.ClearMessages();
      const bool bSaved = doc.OnSaveDocument(FilePath(path)) != FALSE;
      if (bSaved && ui.MessageTexts().empty()) return std::string("saved");
      return ::testing::PrintToString(ui.MessageTexts());
    };
    return TextAs(uid, groups, save).value_or("(the save did not end)");
  };
  const std::string said = saveInSandbox(file, ::geteuid(), {::getegid()});
  if (said.rfind("no ", 0) == 0) GTEST_SKIP() << said.substr(3);
  EXPECT_EQ(said, "saved");
  EXPECT_EQ(ReadBytes(file), saved);
  EXPECT_EQ(AclText(file), acl);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"doc.qlx"});

  Team t;
  if (const std::string why =
          ReachTeamAsRoot(folder.Path(), t, false, "saves as a team member a colleague's file");
      !why.empty())
    GTEST_SKIP() << why;
  for (const mode_t folderMode : {0775, 02775}) {
    SCOPED_TRACE(folderMode == 0775 ? "the team's folder 0775" : "the team's folder 2775");
    const std::string team = folder.File(std::to_string(folderMode)), path = team + "/doc.qlx";
    ASSERT_EQ(::mkdir(team.c_str(), 0700), 0);
    ASSERT_EQ(::chown(team.c_str(), t.owner, t.team), 0);
    ASSERT_EQ(::chmod(team.c_str(), folderMode), 0);
    WriteText(path, "old analysis");
    ASSERT_EQ(::chown(path.c_str(), t.owner, t.team), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    EXPECT_EQ(saveInSandbox(path, t.member, {t.memberGroup, t.team}),
              ::testing::PrintToString(std::vector<CString>{kBackupUnreadableText}));
    EXPECT_EQ(ReadText(path), "old analysis");
    EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"doc.qlx"});
  }
}

// On the share, a team member's save of a colleague's team document (written into it: the
// member cannot give a new file the owner), held at its first cut of the file (refused there)
// and at its first flush to the disk (the backup's), while another program takes the name: the
// colleague's version renamed over it stays whole, and a file of the member's (his thesis, 0600)
// whose second name or link is renamed over it keeps its bytes; the save, which went into the
// file it opened, which the name no longer shows, says that the file does not hold what it wrote
// and names its backup, which holds the old content (before, it said saved).
TEST_F(ShareSaveTest, ASaveHeldWhileTheNameIsTakenChangesNoFileButTheOneItOpened) {
  SCOPED_TRACE(t.names);
  const std::string share = folder.File("team"), at = folder.File("share");
  ASSERT_EQ(MountTeamFolder(share, at, t.member), "");
  const Move moves[] = {Move::version, Move::secondName, Move::link};
  int nCase = 0;
  for (const char* call : {"ftruncate", "fsync"}) {
    for (const Move move : moves) {
      SCOPED_TRACE(std::string("held at ") + call + ", move " +
                   std::to_string(static_cast<int>(move)));
      // Each case in a folder of its own: sshfs keeps what it saw of a name for a while.
      const std::string name = std::to_string(++nCase), team = share + "/" + name;
      ASSERT_EQ(MakeTeamFolder(team), "");
      const std::string document = team + "/doc.qlx", thesis = team + "/thesis.txt";
      PutTeamDocument(document, "old analysis");
      WriteText(thesis, "the user's thesis");
      ASSERT_EQ(::chown(thesis.c_str(), t.member, t.memberGroup), 0);
      ASSERT_EQ(::chmod(thesis.c_str(), 0600), 0);
      // The colleague's version is his, of the team's group, as his save made it.
      const auto moveOver = [&] {
        MoveOver(move, team, "doc.qlx", thesis);
        if (move == Move::version) PutTeamDocument(document, ReadText(document));
      };
      const std::string path = at + "/" + name + "/doc.qlx";
      EXPECT_EQ(SaveHeldAt(doc, ui, path, t.member, MembersGroups(), s_groups, call, moveOver),
                ::testing::PrintToString(
                    std::vector<CString>{kNotWrittenText + "\nThe previous content is kept in " +
                                         at + "/" + name + "/doc.backup.qlx."}))
          << s_share->Log();
      ExpectMoved(move, document, thesis);
      EXPECT_EQ(ReadText(team + "/doc.backup.qlx"), "old analysis");
      EXPECT_EQ(SettledEntries(team),
                (std::vector<std::string>{"doc.backup.qlx", "doc.qlx", "thesis.txt"}));
    }
  }
}

// On the share, a team member's save of a colleague's team document (0660, the team's group)
// cut off (killed) at each of its calls that change a file leaves the document's old content or
// its new, or, where it holds neither, a backup that the document's Open names, in which the
// owner reads the old content; and any backup left is one the owner reads. The server refuses
// to give the member's backup another owner, group or mode: it takes the mode as it is made, in
// the team's folder, whose group new files take; and it refuses to cut the document, so that the
// new content is written over the old. The document is longer than the save's copy takes at
// once, so that a cut between two writes leaves it between its old content and its new: so for a
// new content a little longer than the old and for one of the same length whose values differ
// all through (where a new beginning over the old rest would read as a document).
TEST_F(ShareSaveTest, ASaveCutOffAtAnyStepLeavesTheOldContentWhereTheOwnerReadsIt) {
  SCOPED_TRACE(t.names);
  const std::string share = folder.File("team"), at = folder.File("share");
  ASSERT_EQ(MountTeamFolder(share, at, t.member), "");
  const std::vector<gid_t> ownersGroups{t.ownerGroup, t.team};
  for (const bool bSameLength : {false, true}) {
    SCOPED_TRACE(bSameLength ? "the same length" : "longer");
    PutComputedMagnet(doc, 2, 2, 2000);
    const std::vector<unsigned char> old = bSameLength ? BytesWith(2000, 1.5) : OldBytes();
    const std::vector<unsigned char> saved = bSameLength ? BytesWith(2000, 2.0) : SavedBytes();
    ASSERT_GT(old.size(), 65536u);
    ASSERT_EQ(old.size() == saved.size(), bSameLength);
    bool bBackupSeen = false;
    for (int nCut = 1;; ++nCut) {
      SCOPED_TRACE("cut off before call " + std::to_string(nCut));
      const std::string name = std::to_string(nCut) + (bSameLength ? "-same" : "");
      const std::string team = share + "/" + name;
      ASSERT_EQ(MakeTeamFolder(team), "");
      const std::string document = team + "/doc.qlx", backup = team + "/doc.backup.qlx";
      PutTeamDocument(document, std::string(old.begin(), old.end()));
      int nCalls = 0;
      const std::string said = SaveAs(
          doc, ui, at + "/" + name + "/doc.qlx", t.member, MembersGroups(),
          [&](const char*) {
            if (++nCalls == nCut) ::_exit(3);
            return FileChange::make;
          },
          s_groups);
      if (HoldsOldOrNewOrNamesItsBackup(ui, document, old, saved, backup,
                                        {t.owner, ownersGroups, s_groups}))
        bBackupSeen = true;
      EXPECT_TRUE(!fs::exists(backup) || AsUser(t.owner, ownersGroups, [&] {
        return ::access(backup.c_str(), R_OK) == 0;
      }));
      if (said != "(the save did not end)") {
        EXPECT_EQ(said, "saved") << s_share->Log();
        EXPECT_EQ(ReadBytes(document), saved);
        EXPECT_EQ(KeepingOf(document), (Keeping{t.owner, t.team, 0660}));
        EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"doc.qlx"});
        EXPECT_GT(nCut, 3);
        break;
      }
    }
    EXPECT_TRUE(bBackupSeen);
  }
}

// On the share, a File Save by a team member whom only the access list of a colleague's document
// lets write it (her 0644 document of her own group in the team's folder; the share shows neither
// the list nor the document's attributes, so that no attribute names the backup) cut off (killed)
// at each of its calls that change a file leaves the document's old content or its new; else
// every Open of it names the backup, in which its reader reads the old content: the owner's on
// the server and through her mount, and the member's through his (before, the Opens through the
// share said only "Unexpected file format.", and took the old content followed by part of the
// new as the old document without a word). On a server that refuses setstat, a content longer
// than the old by more than the save writes at once (a shorter one is refused there before the
// document changes: ADocumentIsWrittenOverWhereItNeedNotBeShortened); on a plain one, a shorter
// content, which cuts the document (a longer one goes over it in the same steps as on the first
// server). The document is longer than the save writes at once too.
TEST_F(ShareSaveTest, AListedMembersFileSaveCutOffAtAnyStepLeavesABackupEveryOpenNames) {
  SCOPED_TRACE(t.names);
  const std::vector<gid_t> ownersGroups{t.ownerGroup, t.team};
  PutComputedMagnet(doc, 2, 2, 1100).m_strDescription = "the analysis as it was";
  const std::vector<unsigned char> old = SavedBytes();
  ASSERT_GT(old.size(), 65536u);
  struct Row {
    bool bPlain, bShorter;
  };
  for (const Row r : {Row{false, false}, Row{true, true}}) {
    const auto [bPlain, bShorter] = r;
    const std::string kind = std::string(bPlain ? "plain" : "refusing") + (bShorter ? "-" : "+");
    SCOPED_TRACE(std::string(bPlain ? "a plain server, " : "a server that refuses setstat, ") +
                 (bShorter ? "shorter" : "longer"));
    const std::string description = bShorter ? "shorter" : std::string(70000, 'y');
    const std::string share = folder.File(kind), owners = folder.File("owner-" + kind);
    const std::string members = folder.File("member-" + kind);
    ASSERT_EQ(MakeTeamFolder(share), "");
    ASSERT_EQ(MountAs(share, owners, t.owner, bPlain), "");
    ASSERT_EQ(MountAs(share, members, t.member, bPlain), "");
    doc.m_pMagnet->m_strDescription = description.c_str();
    const std::vector<unsigned char> saved = SavedBytes();
    bool bBackupSeen = false;
    for (int nCut = 1;; ++nCut) {
      SCOPED_TRACE("cut off before call " + std::to_string(nCut));
      // Each case in a folder of its own: sshfs keeps what it saw of a name for a while.
      const std::string name = std::to_string(nCut), document = share + "/" + name + "/doc.qlx";
      ASSERT_EQ(MakeTeamFolder(share + "/" + name), "");
      PutListedDocument(document, old);
      CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
      ASSERT_TRUE(opened.OnOpenDocument(FilePath(members + "/" + name + "/doc.qlx")));
      int nCalls = 0;
      const std::string said =
          FileSaveOfOpened(opened, ui, members + "/" + name + "/doc.qlx", t.member, MembersGroups(),
                           description, s_groups, [&](const char*) {
                             if (++nCalls == nCut) ::_exit(3);
                             return FileChange::make;
                           });
      const std::vector<unsigned char> bytes = ReadBytes(document);
      if (bytes != old && bytes != saved) {
        bBackupSeen = true;
        const DocumentReader owner{t.owner, ownersGroups, s_groups};
        const DocumentReader member{t.member, MembersGroups(), s_groups};
        for (const auto& [at, reader] :
             {std::pair{share, owner}, std::pair{owners, owner}, std::pair{members, member}}) {
          SCOPED_TRACE("opened in " + at);
          const std::string here = at + "/" + name;
          EXPECT_TRUE(HoldsOldOrNewOrNamesItsBackup(ui, here + "/doc.qlx", old, saved,
                                                    here + "/doc.backup.qlx", reader));
        }
      }
      if (said != "(the save did not end)") {
        EXPECT_EQ(said, "saved") << s_share->Log();
        EXPECT_EQ(ReadBytes(document), saved);
        EXPECT_EQ(SettledEntries(share + "/" + name), std::vector<std::string>{"doc.qlx"});
        EXPECT_GT(nCut, 3);
        break;
      }
    }
    EXPECT_TRUE(bBackupSeen);
  }
}

// On the share, files that a user outside the team puts at a backup's name beside a colleague's
// document in a team's folder open to all (3777), one before a listed member's File Save of it and
// one, the newest, after the save was cut off, are named by no Open of the document: neither on
// the server nor through the share, which cannot tell who may write the document; they hold no
// content that the document names as its old one. The Opens name the save's own backup, which
// took a name of its own. So where the save was cut off once it had written the part beyond the
// old length, and once it had written the document's first bytes.
TEST_F(ShareSaveTest, FilesPlantedAtABackupsNameBesideADocumentOnTheShareAreNotNamed) {
  if (t.outsider == 0) GTEST_SKIP() << "needs a third user other than root (sys, nobody)";
  SCOPED_TRACE(t.names);
  const std::vector<gid_t> ownersGroups{t.ownerGroup, t.team};
  PutComputedMagnet(doc, 2, 2, 1100).m_strDescription = "the analysis as it was";
  const std::vector<unsigned char> old = SavedBytes();
  const std::string share = folder.File("team"), owners = folder.File("owner");
  const std::string members = folder.File("member");
  ASSERT_EQ(MakeTeamFolder(share), "");
  ASSERT_EQ(MountAs(share, owners, t.owner), "");
  ASSERT_EQ(MountAs(share, members, t.member), "");
  const auto plant = [&](const std::string& path) {
    return AsUser(t.outsider, {t.outsiderGroup}, [&] {
      WriteText(path, "planted");
      return ReadText(path) == "planted";
    });
  };
  for (const bool bHead : {false, true}) {
    SCOPED_TRACE(bHead ? "its first bytes written" : "the part beyond the old length written");
    const std::string name = bHead ? "head" : "tail", here = share + "/" + name;
    ASSERT_EQ(MakeTeamFolder(here), "");
    ASSERT_EQ(::chmod(here.c_str(), 03777), 0);
    const std::string document = here + "/doc.qlx";
    PutListedDocument(document, old);
    ASSERT_TRUE(plant(here + "/doc.backup.qlx"));
    CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(opened.OnOpenDocument(FilePath(members + "/" + name + "/doc.qlx")));
    const std::vector<unsigned char> head(old.begin(), old.begin() + 64);
    EXPECT_EQ(FileSaveOfOpened(opened, ui, members + "/" + name + "/doc.qlx", t.member,
                               MembersGroups(), std::string(70000, 'y'), s_groups,
                               [&](const char*) {
                                 std::vector<unsigned char> now = ReadBytes(document);
                                 if (bHead) now.resize(head.size());
                                 if (now != (bHead ? head : old)) ::_exit(3);
                                 return FileChange::make;
                               }),
              "(the save did not end)");
    // The save's own backup: "doc.backup.XXXXXX.qlx".
    std::vector<std::string> entries = SettledEntries(here);
    std::erase(entries, "doc.qlx");
    std::erase(entries, "doc.backup.qlx");
    ASSERT_EQ(entries.size(), 1u) << ::testing::PrintToString(entries);
    const std::string own = entries[0];
    ASSERT_TRUE(plant(here + "/doc.backup.zzzzzz.qlx"));
    const DocumentReader owner{t.owner, ownersGroups, s_groups};
    const DocumentReader member{t.member, MembersGroups(), s_groups};
    for (const auto& [at, reader] :
         {std::pair{share, owner}, std::pair{owners, owner}, std::pair{members, member}}) {
      SCOPED_TRACE("opened in " + at);
      EXPECT_EQ(OpenMessagesWithGroups(ui, at + "/" + name + "/doc.qlx", s_groups, *reader.uid,
                                       reader.groups),
                "Unexpected file format.\nThe previous content is kept in " + at + "/" + name +
                    "/" + own + ".\n");
    }
  }
}

// On the share, a team member's save of a colleague's team document shorter than its old
// content leaves it as it was and says so (the server does not let the save shorten it); a
// longer one goes over it; nothing is left beside it.
TEST_F(ShareSaveTest, ADocumentIsWrittenOverWhereItNeedNotBeShortened) {
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> saved = SavedBytes();
  const std::string team = folder.File("team"), at = folder.File("share");
  ASSERT_EQ(MountTeamFolder(team, at, t.member), "");
  const std::string document = team + "/doc.qlx";
  for (const std::string& old : {std::string(saved.size() + 100, 'x'), std::string("old")}) {
    SCOPED_TRACE(std::to_string(old.size()) + " bytes before");
    PutTeamDocument(document, old);
    const std::string said =
        SaveAs(doc, ui, at + "/doc.qlx", t.member, MembersGroups(), {}, s_groups);
    const bool bLonger = old.size() > saved.size();
    EXPECT_EQ(said, bLonger ? ::testing::PrintToString(std::vector<CString>{kCannotShortenText})
                            : "saved")
        << s_share->Log();
    EXPECT_EQ(ReadBytes(document),
              bLonger ? std::vector<unsigned char>(old.begin(), old.end()) : saved);
    EXPECT_EQ(KeepingOf(document), (Keeping{t.owner, t.team, 0660}));
    EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"doc.qlx"});
  }
}

// On the share, the owner's save of his own document with a content shorter than its old one:
// where the server's mask (022) leaves the document's mode to a new file (0644), the new file,
// made with that mode, replaces the document, which keeps its owner, group and mode; where it
// does not (0664), the save writes into the document, which the server does not let it shorten:
// the save says so and leaves the document as it was. Nothing is left beside it.
TEST_F(ShareSaveTest, TheOwnersSaveIsAReplacementWhereTheServersMaskKeepsTheMode) {
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> saved = SavedBytes();
  const std::string old(saved.size() + 100, 'x');
  const std::string share = folder.File("team"), at = folder.File("share");
  ASSERT_EQ(MountTeamFolder(share, at, t.owner), "");
  for (const mode_t mode : {0644, 0664}) {
    const bool bReplaced = mode == 0644;
    const std::string name = bReplaced ? "0644" : "0664", team = share + "/" + name;
    SCOPED_TRACE(name);
    // Each case in a folder of its own: sshfs keeps what it saw of a name for a while.
    ASSERT_EQ(MakeTeamFolder(team), "");
    const std::string document = team + "/doc.qlx";
    PutTeamDocument(document, old);
    ASSERT_EQ(::chmod(document.c_str(), mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(document.c_str(), &before), 0);
    const std::string refused = ::testing::PrintToString(std::vector<CString>{kCannotShortenText});
    EXPECT_EQ(SaveAs(doc, ui, at + "/" + name + "/doc.qlx", t.owner, {t.ownerGroup, t.team}),
              bReplaced ? "saved" : refused)
        << s_share->Log();
    struct stat after {};
    ASSERT_EQ(::stat(document.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino != before.st_ino, bReplaced);
    const std::vector<unsigned char> oldBytes(old.begin(), old.end());
    EXPECT_EQ(ReadBytes(document), bReplaced ? saved : oldBytes);
    EXPECT_EQ(KeepingOf(document), (Keeping{t.owner, t.team, mode}));
    EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"doc.qlx"});
  }
}

// On the share, the owner's save of her own document that she keeps beside what the share does
// not show: her 0640 document of the team's group in her own folder (without the set-group-ID
// bit: a new file takes her own group), under the masks 022 and 077, and under the mask 077 her
// 0644 document (a new file takes 0600), also with a second name, behind a link, with an access
// list that denies a user, or with a user attribute; a content longer and one shorter than the
// old. Each saves: the document holds the save under every name and keeps its owner, group, mode,
// list and attribute, it is the same file, and nothing is left beside it. In a team's folder that
// others may change, her 0644 document with a list keeps it too where the content is longer. The
// folders above hers are root's, closed to others.
TEST_F(ShareSaveTest, TheOwnersDocumentSavesKeepingWhatTheShareDoesNotShow) {
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> saved = SavedBytes();
  const std::string shorterOld(saved.size() + 100, 'x');
  const std::string share = folder.File("own"), at = folder.File("share");
  ASSERT_EQ(::mkdir(share.c_str(), 0755), 0);
  ASSERT_EQ(::chown(share.c_str(), t.owner, t.ownerGroup), 0);
  ASSERT_EQ(MountAs(share, at, t.owner), "");
  enum Extra { none, secondName, link, accessList, attribute };
  struct Case {
    const char* label;
    mode_t mode;
    bool bTeamGroup;  // the document's group the team's, else her own
    mode_t mask;      // hers as she saves
    Extra extra;
    bool bTeamFolder;  // in a team's folder (2775), else in her own (0755)
  };
  const Case cases[] = {
      {"her 0640 team document", 0640, true, 022, none, false},
      {"her 0640 team document, the mask 077", 0640, true, 077, none, false},
      {"her 0644 document, the mask 077", 0644, false, 077, none, false},
      {"... with a second name", 0644, false, 077, secondName, false},
      {"... behind a link", 0644, false, 077, link, false},
      {"... with an access list", 0644, false, 077, accessList, false},
      {"... with a user attribute", 0644, false, 077, attribute, false},
      {"her 0644 document with an access list in a team's folder", 0644, false, 022, accessList,
       true},
  };
  int nCase = 0;
  for (const Case& c : cases) {
    for (const bool bShorter : {false, true}) {
      if (c.bTeamFolder && bShorter) continue;  // replaced there (TheOwnersSaveIsAReplacement...)
      SCOPED_TRACE(std::string(c.label) + (bShorter ? ", a shorter content" : ", a longer one"));
      // Each case in a folder of its own: sshfs keeps what it saw of a name for a while.
      const std::string name = std::to_string(++nCase), here = share + "/" + name;
      if (c.bTeamFolder) {
        ASSERT_EQ(MakeTeamFolder(here), "");
      } else {
        ASSERT_EQ(::mkdir(here.c_str(), 0755), 0);
        ASSERT_EQ(::chown(here.c_str(), t.owner, t.ownerGroup), 0);
      }
      const std::string document = here + "/doc.qlx", second = here + "/second.qlx";
      WriteText(document, bShorter ? shorterOld : "old analysis");
      ASSERT_EQ(::chown(document.c_str(), t.owner, c.bTeamGroup ? t.team : t.ownerGroup), 0);
      ASSERT_EQ(::chmod(document.c_str(), c.mode), 0);
      std::vector<std::string> entries{"doc.qlx"};
      std::string saveAt = at + "/" + name + "/doc.qlx";
      if (c.extra == secondName) {
        ASSERT_EQ(::link(document.c_str(), second.c_str()), 0);
        entries.push_back("second.qlx");
      } else if (c.extra == link) {
        ASSERT_EQ(::symlink("doc.qlx", (here + "/link.qlx").c_str()), 0);
        ASSERT_EQ(::lchown((here + "/link.qlx").c_str(), t.owner, t.ownerGroup), 0);
        entries.push_back("link.qlx");
        saveAt = at + "/" + name + "/link.qlx";
      } else if (c.extra == accessList) {
        ASSERT_TRUE(
            OutputOf({"setfacl", "-m", "u:" + std::to_string(t.member) + ":---", document}));
      } else if (c.extra == attribute) {
        ASSERT_EQ(::setxattr(document.c_str(), "user.quelix.note", "kept", 4, 0), 0);
      }
      const std::string acl = AclText(document);
      struct stat before {};
      ASSERT_EQ(::stat(document.c_str(), &before), 0);
      const ScopedUmask mask(c.mask);
      EXPECT_EQ(SaveAs(doc, ui, saveAt, t.owner, {t.ownerGroup, t.team}), "saved")
          << s_share->Log();
      EXPECT_EQ(ReadBytes(document), saved);
      EXPECT_EQ(KeepingOf(document),
                (Keeping{t.owner, c.bTeamGroup ? t.team : t.ownerGroup, c.mode}));
      struct stat after {};
      ASSERT_EQ(::stat(document.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(AclText(document), acl);
      if (c.extra == secondName) {
        EXPECT_EQ(ReadBytes(second), saved);
      }
      if (c.extra == attribute) {
        EXPECT_EQ(AttributeOf(document, "user.quelix.note"), "kept");
      }
      std::sort(entries.begin(), entries.end());
      EXPECT_EQ(SettledEntries(here), entries);
    }
  }
}

// On the share, the owner's save of her 0640 team document in her own folder with a content
// shorter than the old (over 64 KiB, longer than the save's copy takes at once), which the save
// cuts by opening its name, cut off (killed) at each of its calls that change a file: the
// document holds its old content or its new, or a backup that her Open names, which holds the old
// content; nothing else is left beside it.
TEST_F(ShareSaveTest, TheOwnersSaveThatCutsByTheNameCutOffAtAnyStepLeavesTheOldContentFindable) {
  SCOPED_TRACE(t.names);
  PutComputedMagnet(doc, 2, 2, 2000);
  const std::vector<unsigned char> old = OldBytes();
  PutComputedMagnet(doc, 2, 2, 4).m_strDescription = "saved";
  const std::vector<unsigned char> saved = SavedBytes();
  ASSERT_GT(old.size(), 65536u);
  ASSERT_LT(saved.size(), old.size());
  const std::string share = folder.File("own"), at = folder.File("share");
  ASSERT_EQ(::mkdir(share.c_str(), 0755), 0);
  ASSERT_EQ(::chown(share.c_str(), t.owner, t.ownerGroup), 0);
  ASSERT_EQ(MountAs(share, at, t.owner), "");
  const std::vector<gid_t> ownersGroups{t.ownerGroup, t.team};
  bool bBackupSeen = false;
  for (int nCut = 1;; ++nCut) {
    SCOPED_TRACE("cut off before call " + std::to_string(nCut));
    // Each case in a folder of its own: sshfs keeps what it saw of a name for a while.
    const std::string name = std::to_string(nCut), here = share + "/" + name;
    ASSERT_EQ(::mkdir(here.c_str(), 0755), 0);
    ASSERT_EQ(::chown(here.c_str(), t.owner, t.ownerGroup), 0);
    const std::string document = here + "/doc.qlx", backup = here + "/doc.backup.qlx";
    WriteBytes(document, old);
    ASSERT_EQ(::chown(document.c_str(), t.owner, t.team), 0);
    ASSERT_EQ(::chmod(document.c_str(), 0640), 0);
    int nCalls = 0;
    const std::string said =
        SaveAs(doc, ui, at + "/" + name + "/doc.qlx", t.owner, ownersGroups, [&](const char*) {
          if (++nCalls == nCut) ::_exit(3);
          return FileChange::make;
        });
    if (HoldsOldOrNewOrNamesItsBackup(ui, document, old, saved, backup,
                                      {t.owner, ownersGroups, s_groups}))
      bBackupSeen = true;
    if (said != "(the save did not end)") {
      EXPECT_EQ(said, "saved") << s_share->Log();
      EXPECT_EQ(ReadBytes(document), saved);
      EXPECT_EQ(KeepingOf(document), (Keeping{t.owner, t.team, 0640}));
      EXPECT_EQ(SettledEntries(here), std::vector<std::string>{"doc.qlx"});
      EXPECT_GT(nCut, 3);
      break;
    }
  }
  EXPECT_TRUE(bBackupSeen);
}

// On the share, a guest owner outside the team (his document of the team's group in the team's
// folder, 2775, which an access list opens to him): a team member's save of it would leave a
// backup of the member's, of the team's group, that the guest cannot read, where Open would send
// him after a save cut off. The save leaves the document as it was and says so; nothing is left
// beside it. The guest's own save of it goes through (he reads his own backup).
TEST_F(ShareSaveTest, AGuestOwnerOutsideTheGroupIsNeverNamedABackupHeCannotRead) {
  if (t.outsider == 0) GTEST_SKIP() << "needs a third user other than root (sys, nobody)";
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> saved = SavedBytes();
  const std::string team = folder.File("team");
  ASSERT_EQ(MakeTeamFolder(team), "");
  if (!OutputOf({"setfacl", "-m", "u:" + std::to_string(t.outsider) + ":rwx", team}))
    GTEST_SKIP() << "needs setfacl (package acl) and access lists on the file system of " << team;
  const std::string document = team + "/doc.qlx";
  WriteText(document, "the guest's analysis");
  ASSERT_EQ(::chown(document.c_str(), t.outsider, t.team), 0);
  ASSERT_EQ(::chmod(document.c_str(), 0660), 0);
  const std::string membersShare = folder.File("member"), guestsShare = folder.File("guest");
  ASSERT_EQ(MountAs(team, membersShare, t.member), "");
  ASSERT_EQ(MountAs(team, guestsShare, t.outsider), "");
  EXPECT_EQ(SaveAs(doc, ui, membersShare + "/doc.qlx", t.member, MembersGroups(), {}, s_groups),
            ::testing::PrintToString(std::vector<CString>{kBackupUnreadableText}))
      << s_share->Log();
  EXPECT_EQ(ReadText(document), "the guest's analysis");
  EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"doc.qlx"});
  EXPECT_EQ(SaveAs(doc, ui, guestsShare + "/doc.qlx", t.outsider, {t.outsiderGroup}, {}, s_groups),
            "saved");
  EXPECT_EQ(ReadBytes(document), saved);
  EXPECT_EQ(KeepingOf(document), (Keeping{t.outsider, t.team, 0660}));
  EXPECT_EQ(SettledEntries(team), std::vector<std::string>{"doc.qlx"});
}

// On the share whose disk is full, a team member's save of a colleague's team document (written
// into it, its backup made first) and the owner's save of a document of his (a replacement) say
// that the disk is full; the documents keep their old content, and nothing is left beside them.
// The server's folder lies on a small disk of its own (a tmpfs in its mount namespace), filled
// before the saves.
TEST_F(ShareSaveTest, AFullDiskSaysSo) {
  SCOPED_TRACE(t.names);
  const std::string disk = folder.File("disk");
  const std::string onDisk = ServersSmallDisk(disk, {"doc.qlx", "own.qlx"}, "old analysis", 0);
  ASSERT_NE(onDisk, "");
  const std::string team = disk + "/team";
  ASSERT_EQ(::chmod((onDisk + "/own.qlx").c_str(), 0600), 0);  // as his saves make it
  const std::string membersShare = folder.File("member"), ownersShare = folder.File("owner");
  ASSERT_EQ(MountAs(team, membersShare, t.member), "");
  ASSERT_EQ(MountAs(team, ownersShare, t.owner), "");
  const std::string full = ::testing::PrintToString(std::vector<CString>{SaveRefusedText(ENOSPC)});
  EXPECT_EQ(SaveAs(doc, ui, membersShare + "/doc.qlx", t.member, MembersGroups(), {}, s_groups),
            full)
      << s_share->Log();
  EXPECT_EQ(SaveAs(doc, ui, ownersShare + "/own.qlx", t.owner, {t.ownerGroup, t.team}), full);
  for (const char* name : {"/doc.qlx", "/own.qlx"}) {
    EXPECT_EQ(ReadText(onDisk + name), "old analysis");
  }
  EXPECT_EQ(SettledEntries(onDisk), (std::vector<std::string>{"doc.qlx", "own.qlx"}));
  for (const std::string& at : {membersShare, ownersShare}) s_share->Unmount(at);
  EXPECT_TRUE(UnmountServersSmallDisk(disk));
}

}  // namespace
