// A save and an export go through on file systems that take no mode or refuse a rename over a
// file: FAT through FUSE (no mode, no owner, no links, no RENAME_NOREPLACE), a view that refuses
// chmod, and one that refuses renames (as an SFTP server without POSIX renames refuses one
// over a file). Each mounted by the test through FUSE, as root.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "support/DocumentSaveSupport.h"

namespace {

// A file system mounted through FUSE at a folder while it lives, unmounted at its end.
class FuseMount {
 public:
  // Runs `mount` (a FUSE program that mounts and returns); Mounted() says whether it did.
  FuseMount(const std::string& at, const std::vector<std::string>& mount) : m_at(at) {
    m_bMounted = OutputOf(mount).has_value();
  }
  ~FuseMount() {
    if (m_bMounted && ::umount2(m_at.c_str(), 0) != 0) ::umount2(m_at.c_str(), MNT_DETACH);
  }
  FuseMount(const FuseMount&) = delete;
  FuseMount& operator=(const FuseMount&) = delete;
  bool Mounted() const { return m_bMounted; }

 private:
  std::string m_at;
  bool m_bMounted = false;
};

// Why FUSE file systems cannot be mounted here, or empty.
std::string WhyNoFuse() {
  if (::geteuid() != 0) return "needs root to mount FUSE file systems";
  if (::access("/dev/fuse", R_OK | W_OK) != 0) return "needs /dev/fuse";
  for (const char* tool : {"fusefat", "bindfs", "mkfs.fat"})
    if (!OutputOf({"sh", "-c", std::string("command -v ") + tool}))
      return std::string("needs ") + tool + " (packages fusefat, bindfs, dosfstools)";
  return "";
}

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
  };
  const std::string image = folder.File("fat.img"), under = folder.File("under");
  ASSERT_TRUE(OutputOf({"mkfs.fat", "-C", image, "1024"}));
  ASSERT_EQ(::mkdir(under.c_str(), 0755), 0);
  const std::string at = folder.File("at");
  const Case cases[] = {
      {"FAT through FUSE", {"fusefat", "-o", "rw+", image, at}},
      {"a view that refuses chmod", {"bindfs", "--chmod-deny", under, at}},
      {"a view that refuses renames", {"bindfs", "--rename-deny", under, at}},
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
      EXPECT_EQ(FolderEntries(at),
                (std::vector<std::string>{"doc.qlx", "export.txt", "new.qlx"}));
      for (const std::string& name : FolderEntries(at))
        ASSERT_EQ(::unlink((at + "/" + name).c_str()), 0);
    }
    ASSERT_EQ(::rmdir(at.c_str()), 0);
  }
}

}  // namespace
