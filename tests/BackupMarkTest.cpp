// The mark by which a file written over names its backup in its first bytes: the digest it
// names a content by is SHA-256 (which no one can match with another content), and only a file
// that begins with the mark is read as naming one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/BackupMark.h"
#include "support/DocumentTestSupport.h"

namespace {

// The digest as hexadecimal digits.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    hex += digits[static_cast<unsigned char>(c) >> 4];
    hex += digits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

// The published examples of SHA-256 (FIPS 180-2), the second fed in two parts.
TEST(BackupMarkTest, AContentIsNamedByItsSha256Digest) {
  ContentHash empty;
  EXPECT_EQ(Hex(empty.Digest()),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  ContentHash abc;
  abc.Add("ab", 2);
  abc.Add("c", 1);
  EXPECT_EQ(abc.Length(), 3u);
  EXPECT_EQ(Hex(abc.Digest()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// A file whose first bytes are a mark names that content, whatever follows; one of zeros (the
// head of a file written over where its backup is named by an attribute), a file shorter than a
// mark and an empty one name none. ContentOf reads a file's first bytes as a mark names them.
TEST(BackupMarkTest, OnlyAFileThatBeginsWithTheMarkNamesAContent) {
  TempFolder folder;
  const std::string path = folder.File("doc.qlx");
  const auto open = [&](const std::string& bytes) {
    WriteText(path, bytes);
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  };
  const std::string old = "the old content";
  const int oldFile = open(old);
  const std::optional<MarkedContent> content = ContentOf(oldFile, 1000);
  ::close(oldFile);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->nLength, old.size());
  const std::string mark = HeadMarkOf(*content);
  ASSERT_EQ(mark.size(), kHeadMarkBytes);

  struct Case {
    const char* label;
    std::string head;
    bool bMarked;
  };
  const Case cases[] = {
      {"the mark, then zeros and the rest", mark + std::string(4000, '\0') + "rest", true},
      {"the mark alone", mark, true},
      {"zeros", std::string(4096, '\0'), false},
      {"the mark less its last byte", mark.substr(0, kHeadMarkBytes - 1), false},
      {"nothing", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const int fd = open(c.head);
    ASSERT_GE(fd, 0);
    const std::optional<MarkedContent> named = MarkedIn(fd);
    EXPECT_EQ(named.has_value(), c.bMarked);
    if (named) EXPECT_EQ(*named, *content);
    // The first bytes alone, as many as the file has where it is shorter.
    EXPECT_EQ(ContentOf(fd, 5)->nLength, std::min<std::size_t>(5, c.head.size()));
    ::close(fd);
  }
}

}  // namespace
