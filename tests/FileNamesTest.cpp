// The names a save gives the files beside a document: the room a folder's path leaves a name,
// the temporary file's name, the backup's, and which names are a backup's.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "platform/FileNames.h"

namespace {

TEST(FileNamesTest, TheRoomAFoldersPathLeavesAName) {
  struct Case {
    const char* label;
    std::string folder;
    std::size_t nRoom;
  };
  const Case cases[] = {
      {"the current folder", "", 255},
      {"a short path", "/tmp", 255},
      {"a path of 4,000 bytes", "/" + std::string(3999, 'a'), 4095 - 4001},
      {"the same with a slash at its end", "/" + std::string(3998, 'a') + "/", 4095 - 4000},
      {"a path that leaves no room", "/" + std::string(4093, 'a'), 1},
      {"a path longer than the system takes", "/" + std::string(5000, 'a'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(NameRoom(FilePath(c.folder)), c.nRoom);
  }
}

// The backup's name, cut to the room it has: the name's stem cut first, never inside a
// character; where not even ".backup" and the extension fit, the name cut and a "~".
TEST(FileNamesTest, TheBackupsName) {
  struct Case {
    std::string name;
    std::size_t nBytes;
    std::string backup;
  };
  const Case cases[] = {
      {"doc.qlx", 255, "doc.backup.qlx"},
      {"notes", 255, "notes.backup"},
      {".profile", 255, ".profile.backup"},  // a leading dot is no extension
      {"a.b.qlx", 255, "a.b.backup.qlx"},
      {"doc.qlx", 12, "d.backup.qlx"},
      {"doc.qlx", 11, "doc.qlx~"},
      {"doc.qlx", 4, "doc~"},
      {"doc.qlx", 1, "~"},
      {"\xc3\xa4\x62.qlx", 13, "\xc3\xa4.backup.qlx"},  // "äb.qlx"
      {"\xc3\xa4\x62.qlx", 12, ".backup.qlx"},          // "ä" not cut in two
      {"x~", 2, "x#"},                                  // never the name itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + ", " + std::to_string(c.nBytes) + " bytes");
    EXPECT_EQ(BackupName(c.name, c.nBytes), c.backup);
    EXPECT_TRUE(IsBackupNameOf(c.backup, c.name, c.nBytes));
  }
}

// A backup's name of its own and the temporary file's: six random letters or digits where
// they fit, within the room; every such backup's name is one, and names of one stem differ.
TEST(FileNamesTest, NamesWithRandomLetters) {
  struct Case {
    std::string name;
    std::size_t nBytes;
    std::string uniqueBackupStem, uniqueBackupEnd;  // around the six letters
    std::string siblingStem;                        // before them
  };
  const Case cases[] = {
      {"doc.qlx", 255, "doc.backup.", ".qlx", "doc.qlx."},
      {"doc.qlx", 19, "d.backup.", ".qlx", "doc.qlx."},
      {"doc.qlx", 18, "doc.qlx~", "", "doc.qlx."},
      {"doc.qlx", 10, "doc~", "", "doc."},
      {"doc.qlx", 7, "~", "", "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + ", " + std::to_string(c.nBytes) + " bytes");
    std::set<std::string> names;
    for (int n = 0; n < 3; ++n) {
      const std::string unique = UniqueBackupName(c.name, c.nBytes);
      ASSERT_EQ(unique.size(), c.uniqueBackupStem.size() + 6 + c.uniqueBackupEnd.size()) << unique;
      EXPECT_EQ(unique.substr(0, c.uniqueBackupStem.size()), c.uniqueBackupStem) << unique;
      EXPECT_EQ(unique.substr(unique.size() - c.uniqueBackupEnd.size()), c.uniqueBackupEnd);
      EXPECT_TRUE(IsBackupNameOf(unique, c.name, c.nBytes)) << unique;
      const std::string sibling = SiblingName(c.name, c.nBytes);
      ASSERT_EQ(sibling.size(), c.siblingStem.size() + 6) << sibling;
      EXPECT_EQ(sibling.substr(0, c.siblingStem.size()), c.siblingStem) << sibling;
      for (const std::string& random :
           {unique.substr(c.uniqueBackupStem.size(), 6), sibling.substr(c.siblingStem.size())})
        for (const char letter : random)
          EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(letter))) << random;
      names.insert(unique);
      names.insert(sibling);
    }
    EXPECT_EQ(names.size(), 6u);
    EXPECT_LE(UniqueBackupName(c.name, c.nBytes).size(), c.nBytes);
  }
  // Too little room for a dot and six letters: letters alone.
  const std::string letters = SiblingName("doc.qlx", 4);
  EXPECT_EQ(letters.size(), 4u);
}

TEST(FileNamesTest, WhichNamesAreABackups) {
  struct Case {
    const char* entry;
    std::size_t nBytes;  // beside "doc.qlx"
    bool bBackup;
  };
  const Case cases[] = {
      {"doc.backup.qlx", 255, true},
      {"doc.backup.k3JdQ2.qlx", 255, true},
      {"doc.backup.k3JdQ.qlx", 255, false},    // five letters
      {"doc.backup.k3JdQ27.qlx", 255, false},  // seven
      {"doc.backup.k3J-Q2.qlx", 255, false},   // not a letter
      {"doc.backup.k3JdQ2.txt", 255, false},   // another extension
      {"doc.qlx", 255, false},
      {"other.backup.qlx", 255, false},
      {"doc.backup.qlx", 12, false},  // the backup's name there is cut
      {"d.backup.qlx", 12, true},
      {"doc.qlx~k3JdQ2", 18, true},
      {"doc.qlx~k3JdQ2", 255, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + ", " + std::to_string(c.nBytes) + " bytes");
    EXPECT_EQ(IsBackupNameOf(c.entry, "doc.qlx", c.nBytes), c.bBackup);
  }
}

}  // namespace
