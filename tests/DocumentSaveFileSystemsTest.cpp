// A save and an export go through on file systems that take no mode or refuse a rename over a
// file: FAT through FUSE (no mode, no owner, no links, no RENAME_NOREPLACE), a view that refuses
// chmod, and one that refuses renames (as an SFTP server without POSIX renames refuses one
// over a file); each mounted by the test through FUSE, as root. A save keeps the file's owner,
// group and mode on views that take a change of owner or mode without making it, and goes
// through where a mode or an attribute on its own new files is refused, on an SFTP share whose
// server refuses every change of a file's attributes, and where /proc is not mounted. Where the
// file system keeps no user attributes, a team member's cut-off save is found by its owner.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/DocumentSaveSupport.h"
#include "support/SftpShare.h"
#include "support/WithoutProc.h"

namespace {

// On each file system: a save over an existing document, one of a new document and an export
// over an existing file go through without a message, each file holds what was written, and
// nothing is left beside them.
TEST_F(DocumentSaveTest, OnFileSystemsWithoutModesOrRenamesOverAFileASaveGoesThrough) {
  if (const std::string why = WhyNoFuse(); !why.empty()) GTEST_SKIP() << why;
  const std::vector<unsigned char> saved = SavedBytes();
  const CString exported = doc.ExportText(false);
  struct Case {
    const char* label;
    std::vector<std::string> mount;  // the program mounting the folder "under" at "at"
    std::string kept;                // where it keeps the files: the image or "under"
  };
  const std::string image = folder.File("fat.img"), under = folder.File("under");
  ASSERT_TRUE(OutputOf({"mkfs.fat", "-C", image, "1024"}));
  ASSERT_EQ(::mkdir(under.c_str(), 0755), 0);
  const std::string at = folder.File("at");
  const Case cases[] = {
      {"FAT through FUSE", {"fusefat", "-o", "rw+", image, at}, image},
      {"a view that refuses chmod", {"bindfs", "--chmod-deny", under, at}, under},
      {"a view that refuses renames", {"bindfs", "--rename-deny", under, at}, under},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(::mkdir(at.c_str(), 0755), 0);
    {
      FuseMount mount(at, c.mount);
      ASSERT_TRUE(mount.Mounted());
      const std::string document = at + "/doc.qlx", other = at + "/new.qlx";
      const std::string exportFile = at + "/export.txt";
      WriteText(document, "old analysis");
      WriteText(exportFile, "old export");
      ui.ClearMessages();
      EXPECT_TRUE(doc.OnSaveDocument(FilePath(document)));
      EXPECT_TRUE(doc.OnSaveDocument(FilePath(other)));
      ui.QueueFile(exportFile);
      doc.OnExportFields();
      EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
      EXPECT_EQ(ReadBytes(document), saved);
      EXPECT_EQ(ReadBytes(other), saved);
      EXPECT_EQ(ReadText(exportFile), exported);
      EXPECT_EQ(SettledEntries(at, c.kept),
                (std::vector<std::string>{"doc.qlx", "export.txt", "new.qlx"}));
      for (const std::string& name : FolderEntries(at))
        ASSERT_EQ(::unlink((at + "/" + name).c_str()), 0);
    }
    ASSERT_EQ(::rmdir(at.c_str()), 0);
  }
}

// On views that take a change of owner, group or mode without making it (some NAS shares), or
// refuse every change of an attribute, a save keeps the file's owner, group and mode, and the
// content arrives: root's save of a user's document where chown is ignored, the owner's save of
// her team document (0640) where chmod is ignored, and the owner's save into her document with
// a second name where the attributes are read-only (the backup's access list refused).
TEST_F(DocumentSaveTest, OnViewsThatIgnoreOwnersOrModesASaveKeepsThem) {
  if (const std::string why = WhyNoFuse(); !why.empty()) GTEST_SKIP() << why;
  Team t;
  if (const std::string why = ReachTeam(folder.Path(), t); !why.empty()) GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> saved = SavedBytes();
  struct Case {
    const char* label;
    std::vector<std::string> options;  // bindfs's
    Keeping file;
    bool bSecondName;
    std::optional<std::vector<gid_t>> ownersGroups;  // the owner saves with these; none: root
  };
  // clang-format off
  const Case cases[] = {
      {"a view that ignores chown", {"--chown-ignore", "--chgrp-ignore"},
       {t.owner, t.ownerGroup, 0644}, false, std::nullopt},
      {"a view that ignores chmod", {"--chmod-ignore"}, {t.owner, t.team, 0640}, false,
       std::vector<gid_t>{t.ownerGroup, t.team}},
      {"a view with read-only attributes", {"--xattr-ro"}, {t.owner, t.ownerGroup, 0640}, true,
       std::vector<gid_t>{t.ownerGroup}},
  };
  // clang-format on
  const std::string under = folder.File("under"), at = folder.File("at");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const std::string& path : {under, at}) ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    ASSERT_EQ(::chown(under.c_str(), t.owner, t.ownerGroup), 0);
    const std::string document = under + "/doc.qlx";
    WriteText(document, "old analysis");
    ASSERT_EQ(::chown(document.c_str(), c.file.uid, c.file.gid), 0);
    ASSERT_EQ(::chmod(document.c_str(), c.file.mode), 0);
    std::vector<std::string> names{"doc.qlx"};
    if (c.bSecondName) {
      ASSERT_EQ(::link(document.c_str(), (under + "/second.qlx").c_str()), 0);
      names.push_back("second.qlx");
    }
    {
      std::vector<std::string> mount{"bindfs"};
      mount.insert(mount.end(), c.options.begin(), c.options.end());
      mount.insert(mount.end(), {under, at});
      FuseMount view(at, mount);
      ASSERT_TRUE(view.Mounted());
      const FilePath path(at + "/doc.qlx");
      ui.ClearMessages();
      if (c.ownersGroups) {
        EXPECT_TRUE(AsUser(t.owner, *c.ownersGroups,
                           [&] { return doc.OnSaveDocument(path) && ui.MessageTexts().empty(); }));
      } else {
        EXPECT_TRUE(doc.OnSaveDocument(path));
        EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
      }
    }
    EXPECT_EQ(ReadBytes(document), saved);
    EXPECT_EQ(KeepingOf(document), c.file);
    EXPECT_EQ(SettledEntries(under), names);
    ASSERT_TRUE(OutputOf({"rm", "-r", under}));
    ASSERT_EQ(::rmdir(at.c_str()), 0);
  }
}

// Where the file system refuses a mode or an attribute on the save's own new files with
// "Permission denied" (an SFTP server that refuses setstat; a view with read-only attributes),
// the save goes on as where it takes none: the temporary file's mode refused (the content
// written into the file, whose mode, 0660, the temporary file lacks: it takes the mask 022 as
// it is made), the backup's access list
// refused (written into a file with a second name), and both; and where every change of a
// file's attributes is refused, its size too, as such a server refuses them (the new content,
// longer than the old, written over it). The file keeps its mode, both names show the save,
// nothing is left beside them. There a write of the new content over the old that fails fails
// the save: before it was made, the file holds its old content again; once the file took it
// (the part beyond the old length, written first, which the file system refuses to cut away),
// the old content is still there, and the message names the backup, which holds it too. For any
// user, through the tests' hook.
TEST_F(DocumentSaveTest, AModeOrAttributeRefusedOnTheSavesOwnFilesIsPassedOver) {
  const std::vector<unsigned char> saved = SavedBytes();
  const std::vector<std::string> setstat{"fchmod", "fchown", "fsetxattr", "ftruncate"};
  struct Case {
    const char* label;
    std::vector<std::string> refused;  // the calls refused with EACCES
    bool bSecondName;
    FileChange write;  // how the write over the file goes (the second after the refused cut)
  };
  const Case cases[] = {
      {"the temporary file's mode", {"fchmod"}, false, FileChange::make},
      {"the backup's access list", {"fsetxattr"}, true, FileChange::make},
      {"every mode and attribute", {"fchmod", "fsetxattr"}, false, FileChange::make},
      {"every change of an attribute, the size too", setstat, false, FileChange::make},
      {"every change of an attribute, a write failing", setstat, false, FileChange::failBefore},
      {"every change of an attribute, a write failing once made", setstat, false,
       FileChange::failAfter},
  };
  const ScopedUmask mask(022);  // the backup's mode as it is made, where no mode is taken later
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder here;
    const std::string file = here.File("doc.qlx");
    WriteText(file, "old analysis");
    ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
    std::vector<std::string> names{"doc.qlx"};
    if (c.bSecondName) {
      ASSERT_EQ(::link(file.c_str(), here.File("second.qlx").c_str()), 0);
      names.push_back("second.qlx");
    }
    const Keeping keeping = KeepingOf(file);
    const std::vector<unsigned char> old = ReadBytes(file);
    ui.ClearMessages();
    const bool bFails = c.write != FileChange::make;
    {
      // The first write after the refused cut is the new content's, into a scratch file.
      int nWritesAfterCut = -1;
      ScopedChangeHook hook([&](const char* what) {
        if (std::find(c.refused.begin(), c.refused.end(), what) != c.refused.end()) {
          if (std::strcmp(what, "ftruncate") == 0 && nWritesAfterCut < 0) nWritesAfterCut = 0;
          return FileChange::refused;
        }
        if (nWritesAfterCut >= 0 && std::strcmp(what, "write") == 0 && ++nWritesAfterCut == 2)
          return c.write;
        return FileChange::make;
      });
      EXPECT_EQ(doc.OnSaveDocument(FilePath(file)) != FALSE, !bFails);
      EXPECT_TRUE(!bFails || nWritesAfterCut >= 2);
    }
    const std::string backup = here.File("doc.backup.qlx");
    const std::string kept =
        c.write == FileChange::failAfter ? "\nThe previous content is kept in " + backup + "." : "";
    std::vector<CString> messages;
    if (bFails) messages.push_back(SaveRefusedText(EIO) + kept);
    EXPECT_EQ(ui.MessageTexts(), messages);
    EXPECT_EQ(KeepingOf(file), keeping);
    std::vector<unsigned char> oldThenNewEnd = old;
    oldThenNewEnd.insert(oldThenNewEnd.end(), saved.begin() + old.size(), saved.end());
    for (const std::string& name : names)
      EXPECT_EQ(ReadBytes(here.File(name)), c.write == FileChange::failBefore  ? old
                                            : c.write == FileChange::failAfter ? oldThenNewEnd
                                                                               : saved)
          << name;
    if (c.write == FileChange::failAfter) {
      EXPECT_EQ(ReadBytes(backup), old);
      names.insert(names.begin(), "doc.backup.qlx");
    }
    EXPECT_EQ(here.Entries(), names);
  }
}

// Where /proc is not mounted (a chroot, a sandbox), a file without a name cannot be named: a save
// over a document, one over a document with a second name, one of a new document and an export
// over a file go through as where the file system makes no such files, and nothing is left
// beside them. In a mount namespace whose /proc is an empty folder.
TEST_F(DocumentSaveTest, WithoutProcEverySaveGoesThrough) {
  const std::vector<unsigned char> saved = SavedBytes();
  const CString exported = doc.ExportText(false);
  for (const char* name : {"one.qlx", "two.qlx", "export.txt"}) WriteText(folder.File(name), "old");
  ASSERT_EQ(::link(folder.File("two.qlx").c_str(), folder.File("second.qlx").c_str()), 0);
  std::string whyNot;
  const std::optional<std::string> said = TextWithoutProc(
      [&] {
        std::string text;
        ui.ClearMessages();
        for (const char* name : {"one.qlx", "two.qlx", "new.qlx"})
          if (!doc.OnSaveDocument(FilePath(folder.File(name))))
            text += std::string(name) + " not saved\n";
        ui.QueueFile(folder.File("export.txt"));
        doc.OnExportFields();
        for (const CString& message : ui.MessageTexts()) text += message + "\n";
        return text;
      },
      whyNot);
  if (!whyNot.empty()) GTEST_SKIP() << whyNot;
  ASSERT_TRUE(said.has_value());
  EXPECT_EQ(*said, "");
  for (const char* name : {"one.qlx", "two.qlx", "second.qlx", "new.qlx"})
    EXPECT_EQ(ReadBytes(folder.File(name)), saved) << name;
  EXPECT_EQ(ReadText(folder.File("export.txt")), exported);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"export.txt", "new.qlx", "one.qlx",
                                                        "second.qlx", "two.qlx"}));
}

// On an SFTP share whose server refuses every change of a file's attributes (setstat: its mode,
// owner, group, size; a plain write passes), as some are set up, a team member's save of a
// colleague's team document (0644 and 0640, the team's group) through the share, logged in as
// the colleague, goes through: the document holds the save and keeps its mode and group, and
// nothing is left beside it. A real sshd of the test's own and sshfs, as root.
TEST_F(DocumentSaveTest, OnAShareThatRefusesSetstatATeamDocumentKeepsItsModeAndGroup) {
  SftpShare share(folder.File("server"));
  if (!share.WhyNot().empty()) GTEST_SKIP() << share.WhyNot();
  Team t;
  if (const std::string why = ReachTeam(folder.Path(), t); !why.empty()) GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> saved = SavedBytes();
  const std::string remote = folder.File("team"), at = folder.File("share");
  ASSERT_EQ(::mkdir(remote.c_str(), 0700), 0);
  ASSERT_EQ(::chown(remote.c_str(), t.owner, t.team), 0);
  ASSERT_EQ(::chmod(remote.c_str(), 0775), 0);
  ASSERT_EQ(::mkdir(at.c_str(), 0755), 0);
  const passwd* owner = ::getpwuid(t.owner);
  ASSERT_NE(owner, nullptr);
  ASSERT_EQ(share.Mount(owner->pw_name, remote, at), "");
  const ScopedUmask mask(022);  // the save's own: the backup takes its mode as sshfs makes it
  for (const mode_t mode : {0644, 0640}) {
    SCOPED_TRACE("mode 0" + std::to_string(mode >> 6) + std::to_string((mode >> 3) & 7) +
                 std::to_string(mode & 7));
    const std::string document = remote + "/doc.qlx";
    WriteText(document, "old analysis");
    ASSERT_EQ(::chown(document.c_str(), t.owner, t.team), 0);
    ASSERT_EQ(::chmod(document.c_str(), mode), 0);
    EXPECT_EQ(SaveAs(doc, ui, at + "/doc.qlx", t.member, {t.memberGroup, t.team}), "saved")
        << share.Log();
    EXPECT_EQ(ReadBytes(document), saved);
    EXPECT_EQ(KeepingOf(document), (Keeping{t.owner, t.team, mode}));
    EXPECT_EQ(SettledEntries(remote), std::vector<std::string>{"doc.qlx"});
    ASSERT_EQ(::unlink(document.c_str()), 0);
  }
}

// On a file system that keeps no user attributes (ramfs; a view without them), where the
// document cannot name its backup by one, a team member's save into a colleague's team document
// (0660), cut off once it changed the document (which it writes over, never empties, there),
// leaves a backup of the member's that the owner's Open names: the member may write the
// document, as its group is the team's and the user database lists the member in the team. The
// owner reads it. As root.
TEST_F(DocumentSaveTest, WithoutUserAttributesATeamMembersBackupIsNamed) {
  Team t;
  const std::string groupFile = folder.File("group");
  const std::string why = ReachTeamAsRootWithGroupFile(folder.Path(), t, groupFile,
                                                       "mounts ramfs, saves as other users");
  if (!why.empty()) GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  const std::string under = folder.File("under"), at = folder.File("at");
  for (const std::string& path : {under, at}) ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
  std::string skipped;
  for (const bool bRamfs : {true, false}) {
    SCOPED_TRACE(bRamfs ? "ramfs" : "a view without user attributes (bindfs --xattr-none)");
    std::optional<FuseMount> view;
    if (bRamfs) {
      if (::mount("none", at.c_str(), "ramfs", 0, nullptr) != 0) {
        skipped += std::string(" ramfs cannot be mounted: ") + std::strerror(errno) + ".";
        continue;
      }
    } else {
      if (const std::string why = WhyNoFuse(); !why.empty()) {
        skipped += " No view: " + why + ".";
        continue;
      }
      view.emplace(at, std::vector<std::string>{"bindfs", "--xattr-none", under, at});
      ASSERT_TRUE(view->Mounted());
    }
    const std::string team = at + "/team", path = team + "/doc.qlx";
    ASSERT_EQ(::mkdir(team.c_str(), 0700), 0);
    ASSERT_EQ(::chown(team.c_str(), t.owner, t.team), 0);
    ASSERT_EQ(::chmod(team.c_str(), 0775), 0);
    WriteBytes(path, old);
    ASSERT_EQ(::chown(path.c_str(), t.owner, t.team), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    ASSERT_NE(::setxattr(path.c_str(), "user.probe", "1", 1, 0), 0) << "keeps user attributes";

    EXPECT_TRUE(CutOffOnceChanged(doc, path, t.member, {t.memberGroup, t.team}, groupFile));
    ASSERT_NE(ReadBytes(path), old);
    const std::string backup = team + "/doc.backup.qlx";
    EXPECT_EQ(OpenMessagesWithGroups(ui, path, groupFile, t.owner, {t.ownerGroup, t.team}),
              "Unexpected file format.\nThe previous content is kept in " + backup + ".\n");
    EXPECT_EQ(KeepingOf(backup).uid, t.member);
    EXPECT_TRUE(AsUser(t.owner, {t.ownerGroup, t.team}, [&] { return ReadBytes(backup) == old; }));

    ASSERT_TRUE(OutputOf({"rm", "-r", team}));
    if (bRamfs) {
      ASSERT_EQ(::umount2(at.c_str(), 0), 0);
    }
  }
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

}  // namespace
