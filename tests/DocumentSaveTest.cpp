// A save keeps the file where and as it is: through links it writes the file the system opens
// for the path, it keeps the file's owner, group and mode whoever saves it and its further names
// (hard links), writing into the file itself where a replacement could not keep those, with the
// old content back where that write fails, and it saves a document whose path is as long as the
// system takes. Each through the document's save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/DocumentSaveSupport.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

// A save through links writes the file the system opens for the path, wherever that is: a ".."
// after a link goes back from the folder the link leads to, a link's target is taken from the
// link's folder. The links stay as they were, a file of the same name elsewhere is not touched,
// and nothing else is left anywhere.
TEST_F(DocumentSaveTest, ThroughLinksTheSaveWritesTheFileTheSystemOpens) {
  struct Case {
    const char* label;
    std::vector<std::string> folders;                        // made first
    std::vector<std::pair<std::string, std::string>> links;  // name, target
    std::vector<std::string> files;  // made with the content "unrelated" ...
    std::string saved;               // the path saved
    std::string written;             // ... but this one, which holds the save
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

// A save through a link that another program points elsewhere while the save opens the file
// writes the file the link led to when the save began and makes no file where it leads now:
// the link pointed at a missing file in another folder just before the save opens the file
// for writing (where root's open through the link would create it, and leave it).
TEST_F(DocumentSaveTest, ALinkPointedElsewhereDuringTheSaveLeavesNoNewFile) {
  const std::vector<unsigned char> saved = SavedBytes();
  const std::string link = folder.File("doc.qlx"), then = folder.File("a/doc.qlx");
  const std::string now = folder.File("b/doc.qlx");
  for (const char* name : {"a", "b"}) ASSERT_EQ(::mkdir(folder.File(name).c_str(), 0755), 0);
  WriteText(then, "old analysis");
  ASSERT_EQ(::symlink(then.c_str(), link.c_str()), 0);
  ui.ClearMessages();
  {
    bool bPointed = false;
    ScopedChangeHook hook([&](const char* what) {
      if (!bPointed && std::strcmp(what, "open") == 0) {
        bPointed = ::unlink(link.c_str()) == 0 && ::symlink(now.c_str(), link.c_str()) == 0;
      }
      return FileChange::make;
    });
    EXPECT_TRUE(doc.OnSaveDocument(FilePath(link)));
    ASSERT_TRUE(bPointed);
  }
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_EQ(ReadBytes(then), saved);
  EXPECT_EQ(TreeOf(folder.Path()),
            (std::vector<std::string>{"a", "a/doc.qlx", "b", "doc.qlx -> " + now}));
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
    const std::vector<std::string> want =
        bThroughLink ? std::vector<std::string>{"doc.qlx", "link.qlx", "second.qlx"}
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
    Keeping folderKeeping;                                      // of the document's folder
    Keeping file;                                               // of the document
    std::optional<std::pair<uid_t, std::vector<gid_t>>> saver;  // none: root
    std::pair<uid_t, gid_t> reader;
  };
  // clang-format off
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
  // clang-format on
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

}  // namespace
