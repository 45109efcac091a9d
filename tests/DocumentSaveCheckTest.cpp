// A save checks the file before and after it writes: it writes into a file only where it is as
// the document last read or saved it, and says saved only where the file holds what it wrote; a
// document that a save into it may have left with another's end behind its own is not opened
// without a word. For any user, through the tests' hook and the document's own commands.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/DocumentSaveSupport.h"

namespace {

const CString kNotKeptText =
    "Failed to save document.\nThe file system did not keep the whole new content: the file is "
    "left as it was.";
const CString kNewNotKeptText =
    "Failed to save document.\nThe file system did not keep the whole new content: no file was "
    "made.";

// The entries of `folder` but `name`: the save's own files beside the document.
std::vector<std::string> OthersIn(const std::string& folder, const std::string& name) {
  std::vector<std::string> others;
  for (const std::string& entry : FolderEntries(folder))
    if (entry != name) others.push_back(entry);
  return others;
}

// A save reads back what it wrote before it says saved. Where the file system keeps less of the
// temporary file than it took (a FAT stick through FUSE cut it at 4,096 bytes; here the test cuts
// it as the save flushes it), the save says so and the document keeps its old content, or, where
// there was none, no file is made; nothing is left beside. Where another program writes into the
// file as the save writes into it (its own bytes at the file's start where the save cut the file,
// its own end behind the save's where the file system refuses the cut and the new content goes
// over the old), the save says that the file does not hold what it wrote and names the backup,
// which holds the old content, and leaves the file as it is.
TEST_F(DocumentSaveTest, ASaveSaysSavedOnlyWhereTheFileHoldsWhatItWrote) {
  PutComputedMagnet(doc, 2, 2, 400);
  const std::vector<unsigned char> saved = SavedBytes();
  ASSERT_GT(saved.size(), 4096u);
  enum class Way { replaced, made, writtenInto, writtenOver };
  struct Case {
    const char* label;
    Way way;
  };
  const Case cases[] = {
      {"a replacement cut by the file system", Way::replaced},
      {"a new file cut by the file system", Way::made},
      {"written into, another program's bytes at its start", Way::writtenInto},
      {"written over, another program's end behind it", Way::writtenOver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder here;
    const std::string file = here.File("doc.qlx"), backup = here.File("doc.backup.qlx");
    std::vector<std::string> names{"doc.qlx"};
    if (c.way != Way::made) WriteText(file, "old analysis");
    if (c.way == Way::writtenInto || c.way == Way::writtenOver) {
      ASSERT_EQ(::link(file.c_str(), here.File("second.qlx").c_str()), 0);
      names.push_back("second.qlx");
    }
    ui.ClearMessages();
    {
      bool bCut = false, bDone = false;
      ScopedChangeHook hook([&](const char* what) {
        // The temporary file takes a name of its own, where the test finds it.
        if (std::strcmp(what, "tmpfile") == 0) return FileChange::unsupported;
        const bool bIntoFile = c.way == Way::writtenInto || c.way == Way::writtenOver;
        if (std::strcmp(what, "ftruncate") == 0) {
          bCut = true;
          if (c.way == Way::writtenOver) return FileChange::refused;
        }
        if (bDone || std::strcmp(what, "fsync") != 0 || (bIntoFile && !bCut))
          return FileChange::make;
        bDone = true;
        if (c.way == Way::replaced || c.way == Way::made) {
          const std::vector<std::string> temporary = OthersIn(here.Path(), "doc.qlx");
          EXPECT_EQ(temporary.size(), 1u);
          if (!temporary.empty()) {
            EXPECT_EQ(::truncate(here.File(temporary[0]).c_str(), 4096), 0);
          }
        } else {
          const int other = ::open(file.c_str(), O_WRONLY | (bCut ? O_APPEND : 0) | O_CLOEXEC);
          const std::string bytes =
              c.way == Way::writtenInto ? "the other's start" : "the other's end";
          EXPECT_EQ(::write(other, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
          ::close(other);
        }
        return FileChange::make;
      });
      EXPECT_FALSE(doc.OnSaveDocument(FilePath(file)));
      EXPECT_TRUE(bDone);
    }
    switch (c.way) {
      case Way::replaced:
        EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNotKeptText});
        EXPECT_EQ(ReadText(file), "old analysis");
        break;
      case Way::made:
        EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNewNotKeptText});
        names.clear();
        break;
      case Way::writtenInto:
      case Way::writtenOver:
        EXPECT_EQ(ui.MessageTexts(),
                  std::vector<CString>{kNotWrittenText + "\nThe previous content is kept in " +
                                       backup + "."});
        EXPECT_EQ(ReadText(backup), "old analysis");
        EXPECT_NE(ReadBytes(file), saved);
        names.insert(names.begin(), "doc.backup.qlx");
        break;
    }
    EXPECT_EQ(here.Entries(), names);
  }
}

// File Save writes into the document's file (here one with a second name) only where the file
// holds what the document read from it or last saved into it: where another program changed its
// content since (to one of the same length), the save says so and leaves it as it was, nothing
// beside it. Another file of the same content that another program put at its name (a copy
// renamed there, as rsync or an editor does, with a second name of its own) holds the document:
// it is saved (before, the save refused it). A file whose time alone changed (touched) is saved,
// and so is one saved twice over, and one changed since that the user chose in Save As (and
// agreed to replace): there is nothing the document saw of that file to compare.
TEST_F(DocumentSaveTest, FileSaveWritesIntoTheFileOnlyWhereItIsAsTheDocumentLeftIt) {
  const std::vector<unsigned char> old = OldBytes();
  std::vector<unsigned char> changed = old;
  changed.back() ^= 1;
  struct Case {
    const char* label;
    std::function<void(const std::string& file)> meanwhile;  // another program's work
    bool bSaveAs;  // saved with Save As onto the same file, which the user chose
    bool bSaved;
  };
  // Another file of `bytes` renamed over the name, which has a second name of its own.
  const auto replaceWith = [&](const std::string& file, const std::vector<unsigned char>& bytes) {
    const std::string other = file + ".other";
    WriteBytes(other, bytes);
    ASSERT_EQ(::link(other.c_str(), (file + ".second").c_str()), 0);
    ASSERT_EQ(::rename(other.c_str(), file.c_str()), 0);
  };
  const Case cases[] = {
      {"nothing changed", [](const std::string&) {}, false, true},
      {"its content changed", [&](const std::string& file) { WriteBytes(file, changed); }, false,
       false},
      {"another file of the same content at its name",
       [&](const std::string& file) { replaceWith(file, old); }, false, true},
      {"touched",
       [](const std::string& file) {
         ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), nullptr, 0), 0);
       },
       false, true},
      {"its content changed, saved with Save As",
       [&](const std::string& file) { WriteBytes(file, changed); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder here;
    const std::string file = here.File("doc.qlx");
    WriteBytes(file, old);
    ASSERT_EQ(::link(file.c_str(), here.File("second.qlx").c_str()), 0);
    CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(opened.OnOpenDocument(FilePath(file)));
    opened.SetPathName(FilePath(file), FALSE);
    c.meanwhile(file);
    const std::vector<unsigned char> before = ReadBytes(file);
    const std::vector<std::string> entries = here.Entries();
    opened.m_pMagnet->m_strDescription = "saved";
    ui.ClearMessages();
    if (c.bSaveAs) ui.QueueFile(file);
    EXPECT_EQ(c.bSaveAs ? opened.DoSave(FilePath()) : opened.DoFileSave(), c.bSaved ? TRUE : FALSE);
    if (c.bSaved) {
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
      // Saved again: the file is as the document left it.
      opened.m_pMagnet->m_strDescription = "again";
      EXPECT_TRUE(opened.DoFileSave());
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
      const std::string elsewhere = here.File("elsewhere.qlx");
      ASSERT_TRUE(opened.OnSaveDocument(FilePath(elsewhere)));
      EXPECT_EQ(ReadBytes(file), ReadBytes(elsewhere));
      ASSERT_EQ(::unlink(elsewhere.c_str()), 0);
    } else {
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNotAsSeenText});
      EXPECT_EQ(ReadBytes(file), before);
    }
    EXPECT_EQ(here.Entries(), entries);
  }
}

// File Save where the document's name is a link replaces or writes into the file the link leads
// to only where that file is the one the document opened or last saved: a link that another
// program put at the name since (a colleague's, to another file of the user's, her thesis) is
// refused, nothing changed, whichever way the save would go (here a replacement: the user's own
// file of one name); a document opened through a link of its own saves through it, also twice,
// the link kept. (Before, the save replaced the thesis with the document and said nothing.)
TEST_F(DocumentSaveTest, FileSaveThroughALinkChangesOnlyTheFileTheDocumentOpened) {
  const std::vector<unsigned char> old = OldBytes();
  struct Case {
    const char* label;
    bool bOpenedThroughLink;  // else the link is put at the name after the Open
    bool bSaved;
  };
  const Case cases[] = {
      {"a link put at the name since, to another file of the user's", false, false},
      {"opened through a link of its own", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder here;
    const std::string file = here.File("doc.qlx"), thesis = here.File("thesis.txt");
    const std::string version = here.File("v2.qlx");
    WriteText(thesis, "the user's thesis");
    WriteBytes(c.bOpenedThroughLink ? version : file, old);
    if (c.bOpenedThroughLink) {
      ASSERT_EQ(::symlink("v2.qlx", file.c_str()), 0);
    }
    CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(opened.OnOpenDocument(FilePath(file)));
    opened.SetPathName(FilePath(file), FALSE);
    if (!c.bOpenedThroughLink) {
      ASSERT_EQ(::symlink("thesis.txt", here.File("link").c_str()), 0);
      ASSERT_EQ(::rename(here.File("link").c_str(), file.c_str()), 0);
    }
    const std::vector<std::string> entries = here.Entries();
    ui.ClearMessages();
    for (const char* description : {"saved", "again"}) {
      opened.m_pMagnet->m_strDescription = description;
      EXPECT_EQ(opened.DoFileSave(), c.bSaved ? TRUE : FALSE);
      if (!c.bSaved) break;
    }
    EXPECT_EQ(ui.MessageTexts(),
              c.bSaved ? std::vector<CString>{} : std::vector<CString>{kNotAsSeenText});
    EXPECT_EQ(ReadText(thesis), "the user's thesis");
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    if (c.bSaved) {
      const std::string elsewhere = here.File("elsewhere.qlx");
      ASSERT_TRUE(opened.OnSaveDocument(FilePath(elsewhere)));
      EXPECT_EQ(ReadBytes(version), ReadBytes(elsewhere));
      ASSERT_EQ(::unlink(elsewhere.c_str()), 0);
    }
    EXPECT_EQ(here.Entries(), entries);
  }
}

// A document followed by bytes after its end (as a save written over the old content leaves it
// where it is cut off after the part beyond the old length, or two saves at once leave one's end
// behind the other's content) is not opened where the backup of a save into it lies beside it:
// the Open names the backup. Without such a backup it opens, as files with such bytes always did.
TEST_F(DocumentSaveTest, BytesAfterADocumentsEndBesideABackupAreNamedByTheOpen) {
  std::vector<unsigned char> bytes = SavedBytes();
  const std::string tail = "the end of another content";
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  for (const bool bBackup : {true, false}) {
    SCOPED_TRACE(bBackup ? "a backup beside" : "no backup beside");
    TempFolder here;
    const std::string file = here.File("doc.qlx"), backup = here.File("doc.backup.qlx");
    WriteBytes(file, bytes);
    if (bBackup) WriteBytes(backup, OldBytes());
    ui.ClearMessages();
    CQuelix2EDoc opened(CQuelix2EDoc::NoPersonalData{});
    EXPECT_EQ(opened.OnOpenDocument(FilePath(file)), bBackup ? FALSE : TRUE);
    EXPECT_EQ(ui.MessageTexts(),
              bBackup ? std::vector<CString>{"Unexpected file format.\nThe previous content is "
                                             "kept in " +
                                             backup + "."}
                      : std::vector<CString>{});
  }
}

}  // namespace
