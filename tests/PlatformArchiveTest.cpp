// The document archive's byte encodings: integers, reals, length-prefixed strings, arrays
// with 16/32-bit counts, and archives over files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/FileReplacement.h"
#include "support/DocumentTestSupport.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The archive is never closed, and the return value is formed before ar's destructor runs, so the
// tests count on each write being in the buffer as soon as it returns.
template <class F>
Bytes Store(F write) {
  Bytes buffer;
  CArchive ar(buffer, CArchive::store);
  write(ar);
  return buffer;
}

// n must not exceed b.size(), or the end iterator runs past the data. Both callers first ASSERT
// the total size, which stops the test before a short buffer gets here.
Bytes Prefix(const Bytes& b, std::size_t n) {
  return Bytes(b.begin(), b.begin() + static_cast<long>(n));
}

}  // namespace

TEST(PlatformArchive, NumbersAreLittleEndian) {
  // The type of each operand picks the overload and so the width: 1.0 is a double and takes 8
  // bytes, 1.5f a float and takes 4. Together the six values take 4 + 4 + 2 + 1 + 8 + 4 = 23
  // bytes.
  const Bytes b = Store([](CArchive& ar) {
    ar << std::uint32_t{0x01020304} << std::int32_t{-2} << std::uint16_t{0xA1B2}
       << std::uint8_t{0x7F} << 1.0 << 1.5f;
  });
  const Bytes want = {0x04, 0x03, 0x02, 0x01,                          // u32
                      0xFE, 0xFF, 0xFF, 0xFF,                          // i32 -2
                      0xB2, 0xA1,                                      // u16
                      0x7F,                                            // u8
                      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // f64 1.0
                      0x00, 0x00, 0xC0, 0x3F};                         // f32 1.5
  EXPECT_EQ(b, want);

  Bytes copy = b;
  CArchive ar(copy, CArchive::load);
  std::uint32_t u = 0;
  std::int32_t i = 0;
  std::uint16_t w = 0;
  std::uint8_t c = 0;
  double d = 0;
  float f = 0;
  // The bytes carry no type tags, so the values must be read in the order and with the types they
  // were stored with; a wrong width would shift everything after it.
  ar >> u >> i >> w >> c >> d >> f;
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(w, 0xA1B2);
  EXPECT_EQ(c, 0x7F);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(ar.GetBytesLeft(), 0u);
  EXPECT_TRUE(ar.IsLoading());
  EXPECT_FALSE(ar.IsStoring());
}

TEST(PlatformArchive, StringPrefixesByLength) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  // A length up to 254 is one byte. From 255 on, 0xFF announces a 16-bit length, and 0xFFFF in
  // that place announces a 32-bit one. 65534 already needs the long form because 0xFFFE marks a
  // string of 16-bit characters, as the next test shows. 70000 is 0x00011170, stored as 70 11 01
  // 00.
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // Every byte value, the degree sign and NUL included, survives.
    CString s(c.length, '\0');
    // 7 is odd, so the pattern goes through all 256 byte values before it repeats. It starts at
    // 0xB0 and reaches NUL at i = 48: 336 + 176 = 512, whose low byte is 0.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>((i * 7 + 0xB0) & 0xFF);
    Bytes b = Store([&](CArchive& ar) { ar << s; });
    ASSERT_EQ(b.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Prefix(b, c.prefix.size()), c.prefix);

    CArchive ar(b, CArchive::load);
    CString back;
    ar >> back;
    EXPECT_EQ(back, s);
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
  }
}

TEST(PlatformArchive, ReadsStringsOf16BitCharacters) {
  struct Case {
    const char* name;
    Bytes bytes;
    CString want;
  };
  // Appends each character low byte first. The count inside the prefix is not computed here, so it
  // must match the list: 0x05 for five characters.
  auto wide = [](Bytes prefix, std::initializer_list<char16_t> chars) {
    for (char16_t c : chars) {
      prefix.push_back(static_cast<unsigned char>(c & 0xFF));
      prefix.push_back(static_cast<unsigned char>(c >> 8));
    }
    return prefix;
  };
  // After the marker FF FE FF the length starts afresh with the same scheme: 0xFF says that 16
  // bits follow, and 2C 01 is 0x012C = 300. The count is in characters, so 600 bytes follow.
  Bytes longPrefix = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};  // 300 characters
  std::vector<char16_t> many(300, u'x');
  Bytes longBytes = longPrefix;
  for (char16_t c : many) {
    longBytes.push_back(static_cast<unsigned char>(c));
    longBytes.push_back(0);
  }
  const Case cases[] = {
      // Latin-1 and the cp1252 extras convert to their single bytes; others become '?'.
      {"short", wide({0xFF, 0xFE, 0xFF, 0x05}, {u'A', 0x00B0, 0x20AC, 0x4E2D, u'z'}),
       CString("A\xB0\x80?z")},
      {"empty", {0xFF, 0xFE, 0xFF, 0x00}, CString()},
      {"16-bit length", longBytes, CString(300, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = c.bytes;
    b.push_back(0x42);  // what follows the string is still in place
    CArchive ar(b, CArchive::load);
    EXPECT_EQ(ar.ReadString(), c.want);
    EXPECT_EQ(ar.ReadU8(), 0x42);
  }
}

TEST(PlatformArchive, ArrayCountsUse16Or32Bits) {
  struct Case {
    long count;
    Bytes prefix;
  };
  // Arrays have no marker for wide characters, so unlike a string length 65534 still fits in 16
  // bits. Only 0xFFFF is taken as the sign for a 32-bit count, which is why 65535 itself needs six
  // bytes.
  const Case cases[] = {
      {0, {0x00, 0x00}},
      {3, {0x03, 0x00}},
      {65534, {0xFE, 0xFF}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    CDoubleArray a;
    a.SetSize(c.count);
    // Multiples of 0.5 this small are exact in a double, so the arrays can be compared with ==
    // after the round trip.
    for (long i = 0; i < c.count; ++i) a[i] = 0.5 * static_cast<double>(i) - 3.0;
    Bytes b = Store([&](CArchive& ar) { SerializeArray(ar, a); });
    ASSERT_EQ(b.size(), c.prefix.size() + 8 * static_cast<std::size_t>(c.count));
    EXPECT_EQ(Prefix(b, c.prefix.size()), c.prefix);

    CDoubleArray back;
    back.SetSize(5);  // loading replaces whatever the array held
    CArchive ar(b, CArchive::load);
    SerializeArray(ar, back);
    EXPECT_EQ(back, a);
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
  }
}

TEST(PlatformArchive, ReadingPastTheEndRaisesEndOfFile) {
  // The 16-bit read takes two of the three bytes, which leaves one where the 32-bit read needs
  // four.
  Bytes b = {0x01, 0x02, 0x03};
  CArchive ar(b, CArchive::load);
  EXPECT_EQ(ar.ReadU16(), 0x0201);
  try {
    ar.ReadU32();
    FAIL() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    EXPECT_STREQ(e.what(), "Unexpected file format.");
  }
}

TEST(PlatformArchive, WrongDirectionIsRefused) {
  Bytes b = {1, 2, 3, 4};
  CArchive loading(b, CArchive::load);
  EXPECT_THROW(loading << std::uint32_t{1}, CArchiveException);
  Bytes out;
  CArchive storing(out, CArchive::store);
  std::uint32_t v = 0;
  EXPECT_THROW(storing >> v, CArchiveException);
}

TEST(PlatformArchive, FileRoundTripAndPath) {
  QTemporaryDir dir;
  const std::string path = (dir.path() + QStringLiteral("/a.qlx")).toStdString();
  {
    CArchive ar(FilePath(path), CArchive::store);
    EXPECT_EQ(ar.GetFilePath().Bytes(), path);
    ar << std::uint32_t{33} << CString("Red");
    // Closing puts the content in place and reports errors; a store destroyed by an exception
    // before it leaves the target as it was.
    ar.Close();
  }
  {
    CArchive ar(FilePath(path), CArchive::load);
    // Four bytes for the integer, one for the string's length and three for "Red".
    EXPECT_EQ(ar.GetBytesLeft(), 8u);
    EXPECT_EQ(ar.ReadU32(), 33u);
    EXPECT_EQ(ar.ReadString(), "Red");
  }
  // No temporary file is left beside the target.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.qlx")});
}

TEST(PlatformArchive, FailedFileWriteReportsAndKeepsTheOldFile) {
  QTemporaryDir dir;
  const std::string path = (dir.path() + QStringLiteral("/missing/a.qlx")).toStdString();
  // The folder does not exist, yet opening for storing and writing must pass without an exception:
  // the failure shows at Close(), so code that skips Close() would not learn of it.
  CArchive ar(FilePath(path), CArchive::store);
  ar << std::uint32_t{1};
  EXPECT_THROW(ar.Close(), CFileException);

  // A store abandoned by an exception (never closed) leaves the existing file as it was.
  const std::string existing = (dir.path() + QStringLiteral("/b.qlx")).toStdString();
  { std::ofstream(existing, std::ios::binary) << "old"; }
  // ar2 lives inside the try block, so it is destroyed before the handler runs and the file is
  // read only after that.
  try {
    CArchive ar2(FilePath(existing), CArchive::store);
    ar2 << std::uint32_t{7};
    throw CArchiveException(CArchiveException::generic);
  } catch (const CArchiveException&) {
  }
  std::ifstream in(existing, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "old");
}

// The temporary file beside the target leaves room for its suffix within the 255 bytes a name
// may take, never cutting a character; through a link that leads nowhere yet, the file is made
// where it leads and the link stays. Each time the content arrives and nothing else is left.
TEST(PlatformArchive, FileWritesUnderTheLongestNamesAndThroughLinksLeadingNowhere) {
  struct Case {
    const char* label;
    std::string name;  // saved under this name
    std::string made;  // the file that holds the content (a link's target)
  };
  // One byte and 125 characters of two bytes make 251, and ".qlx" brings the name to 255. The
  // leading "x" puts each two-byte character at an odd offset, so a cut after an even number of
  // bytes would split one.
  std::string umlauts = "x";
  for (int i = 0; i < 125; ++i) umlauts += "\xC3\xBC";  // "ü"
  const Case cases[] = {
      {"255 bytes", std::string(251, 'a') + ".qlx", ""},
      {"255 bytes of two-byte characters", umlauts + ".qlx", ""},
      {"a link to a file not yet there", "link.qlx", "made.qlx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    if (!c.made.empty()) {
      // The link's target is a relative name, so it is resolved in the link's own folder, not in
      // the working directory.
      ASSERT_EQ(::symlink(c.made.c_str(), (folder + "/" + c.name).c_str()), 0);
    }
    CArchive ar(FilePath(folder + "/" + c.name), CArchive::store);
    ar << std::uint32_t{33};
    ASSERT_NO_THROW(ar.Close());
    // For the link case this opens the target by its own name, which shows that the content went
    // there.
    CArchive back(FilePath(folder + "/" + (c.made.empty() ? c.name : c.made)), CArchive::load);
    EXPECT_EQ(back.ReadU32(), 33u);
    QStringList want{QString::fromStdString(c.name)};
    if (!c.made.empty()) want.append(QString::fromStdString(c.made));
    want.sort();
    // Hidden entries are listed too, so a leftover temporary file whose name starts with a dot
    // would also be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), want);
    if (!c.made.empty()) {
      EXPECT_TRUE(QFileInfo(QString::fromStdString(folder + "/" + c.name)).isSymLink());
    }
  }
}

TEST(PlatformArchive, MissingFileCannotBeOpened) {
  // Loading opens the file in the constructor, so here the error comes at once and not at Close().
  EXPECT_THROW(CArchive(FilePath("/nonexistent/dir/x.qlx"), CArchive::load), CFileException);
}

// /dev/full fails every write with "No space left on device": the write reports it at once,
// for small and large amounts alike; on an ordinary file every byte arrives.
TEST(PlatformArchive, WriteAllReportsAFullDevice) {
  const std::vector<char> bytes(40000, 'x');
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  for (std::size_t n : {std::size_t{1184}, std::size_t{10528}, bytes.size()}) {
    SCOPED_TRACE(n);
    // WriteAll returns the reason for a failure as text, and an empty text for success, as the
    // ordinary file below shows.
    EXPECT_EQ(WriteAll(full, bytes.data(), n).Utf8(), SystemReasonShown(ENOSPC));
  }
  ::close(full);
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("f")).toStdString();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(WriteAll(fd, bytes.data(), bytes.size()).Empty());
  ::close(fd);
  // The size is read after the descriptor is closed; it shows that no part of the 40000 bytes was
  // dropped, but the content is not compared.
  EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), static_cast<qint64>(bytes.size()));
}
