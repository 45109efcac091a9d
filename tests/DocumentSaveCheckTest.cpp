// A save writes into a file only where it is as the document last read or saved it. For any user,
// through the document's own commands.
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

const CString kNotAsSeenText =
    "Failed to save document.\nAnother program changed or replaced the file since it was opened "
    "or last saved: the file is left as it was. Save it under another name.";

// File Save writes into the document's file (here one with a second name) only where the file
// holds what the document read from it or last saved into it, and is that file: where another
// program changed its content since (to one of the same length), or put at its name another
// file of the same content (with a second name of its own), the save says so and leaves it as it
// was, nothing beside it. A file whose time alone changed (touched) is saved, and so is one
// saved twice over, and one changed since that the user chose in Save As (and agreed to
// replace): there is nothing the document saw of that file to compare.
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
       [&](const std::string& file) { replaceWith(file, old); }, false, false},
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

}  // namespace
