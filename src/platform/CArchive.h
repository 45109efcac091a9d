// Binary archive of the document file: a plain sequence of little-endian values with no header.
//
// One archive either stores (appends to a byte buffer or a file) or loads (reads from a byte
// buffer or a whole file read into memory). Encodings:
//   integers  u8/u16/u32/i32 little-endian; int and unsigned are 4 bytes, short 2, char 1
//   reals     double as 8-byte IEEE 754, float as 4-byte IEEE 754, little-endian
//   string    length prefix, then the single-byte (cp1252) characters without terminator:
//               length < 255           one byte
//               255 .. 65533           0xFF, u16 length
//               65534 and more         0xFF, u16 0xFFFF, u32 length
//             A reader also accepts 0xFF, u16 0xFFFE announcing a string of 16-bit characters
//             (followed by a length prefix of the same form, counting characters); they are
//             converted to single bytes, '?' where cp1252 has no such character.
//   count     (of an array) u16 when below 0xFFFF, else u16 0xFFFF and a u32 count
//
// Loading never reads past the data: a read that would raises
// CArchiveException(CArchiveException::endOfFile). A string or array count larger than the
// bytes left is refused the same way BEFORE anything is allocated, so a garbled count never
// allocates more than the file could hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CArray.h"
#include "platform/Exceptions.h"
#include "platform/FilePath.h"
#include "platform/FileSeen.h"
#include "platform/Types.h"

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  // Over a byte buffer: storing appends to `buffer`; loading reads it from the start.
  // The buffer must outlive the archive.
  CArchive(std::vector<unsigned char>& buffer, Mode mode);

  // Over a file. Loading reads the whole file at once: CFileException "Failed to open
  // document." when it cannot be read or is no regular file (a FIFO, a device, a folder: they
  // are not read at all), CArchiveException (generic) when it holds more than nMaxLoadBytes
  // (refused before reading). Storing collects the bytes and writes them on Close()
  // (or Flush()) as CFileReplacement puts a file's new content in place (FileReplacement.h):
  // through a temporary file renamed over the target where that keeps the file as it is, else
  // into the file itself after a backup of its old content; the file stays where and as it is,
  // and a failed save leaves its old content. A target without write permission is refused.
  static constexpr std::uint64_t kNoLoadLimit = ~std::uint64_t{0};
  CArchive(const FilePath& filePath, Mode mode, std::uint64_t nMaxLoadBytes = kNoLoadLimit);

  // A storing file archive that was not closed writes nothing: an archive left by an
  // exception never replaces the target with partial content. Call Close() to write.
  ~CArchive();

  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }

  // Full path of the archive's file; empty for a buffer archive.
  const FilePath& GetFilePath() const { return m_filePath; }

  // A file archive: what the program saw of its file (FileSeen.h), the content a loading one
  // read, or the content a storing one put in place once flushed (before that, SeenBefore's).
  const FileSeen& Seen() const { return m_seen; }
  // Storing: the file as the program last read or saved it whole, so that the save puts its
  // content in place only where the file still holds that (ReplaceFileContent); none for a file
  // it never saw.
  void SeenBefore(const FileSeen& seen) { m_seen = seen; }

  // Loading: bytes not yet read. Storing: 0.
  std::uint64_t GetBytesLeft() const;
  // Loading: bytes read so far. Storing: bytes written so far.
  std::uint64_t GetPosition() const;

  // Storing to a file: writes the bytes collected so far to the file (replacing it as above).
  // Throws CFileException "Failed to save document." with the system's reason on a second
  // line ("No space left on device") when anything fails, the target untouched; the cause is
  // accessDenied when the file, its folder or the file system is read-only. Nothing to do for
  // buffer or loading archives.
  void Flush();
  // Flush() once; further calls do nothing.
  void Close();
  // Drops what was stored; a later Close() writes nothing.
  void Abort() { m_closed = true; }

  // Raw bytes.
  void Write(const void* data, std::size_t n);
  void Read(void* data, std::size_t n);  // throws endOfFile when fewer than n bytes are left

  // Typed values.
  void WriteU8(std::uint8_t v) { Write(&v, 1); }
  void WriteU16(std::uint16_t v);
  void WriteU32(std::uint32_t v);
  void WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }
  void WriteF64(double v);
  void WriteF32(float v);
  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::uint32_t ReadU32();
  std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }
  double ReadF64();
  float ReadF32();

  // Strings in the length-prefix encoding above.
  void WriteString(const CString& s);
  CString ReadString();

  // Element count of an array in the 16/32-bit count encoding above.
  void WriteCount(std::uint64_t n);
  std::uint64_t ReadCount();

  // Loading: throws CArchiveException(endOfFile) unless `n` items of `itemSize` bytes can
  // still be read. Use before allocating anything sized by a count read from the archive.
  void RequireBytes(std::uint64_t n, std::uint64_t itemSize = 1) const;

  // Operators: int/unsigned/long-free on purpose (long is 8 bytes here, 4 in the file);
  // use the 32-bit types for 4-byte values.
  // clang-format off
  CArchive& operator<<(std::uint8_t v) { WriteU8(v); return *this; }
  CArchive& operator<<(char v) { WriteU8(static_cast<std::uint8_t>(v)); return *this; }
  CArchive& operator<<(std::uint16_t v) { WriteU16(v); return *this; }
  CArchive& operator<<(std::int16_t v) { WriteU16(static_cast<std::uint16_t>(v)); return *this; }
  CArchive& operator<<(std::uint32_t v) { WriteU32(v); return *this; }
  CArchive& operator<<(std::int32_t v) { WriteI32(v); return *this; }
  CArchive& operator<<(double v) { WriteF64(v); return *this; }
  CArchive& operator<<(float v) { WriteF32(v); return *this; }
  CArchive& operator<<(const CString& s) { WriteString(s); return *this; }
  CArchive& operator<<(const char* s) { WriteString(CString(s)); return *this; }

  CArchive& operator>>(std::uint8_t& v) { v = ReadU8(); return *this; }
  CArchive& operator>>(char& v) { v = static_cast<char>(ReadU8()); return *this; }
  CArchive& operator>>(std::uint16_t& v) { v = ReadU16(); return *this; }
  CArchive& operator>>(std::int16_t& v) { v = static_cast<std::int16_t>(ReadU16()); return *this; }
  CArchive& operator>>(std::uint32_t& v) { v = ReadU32(); return *this; }
  CArchive& operator>>(std::int32_t& v) { v = ReadI32(); return *this; }
  CArchive& operator>>(double& v) { v = ReadF64(); return *this; }
  CArchive& operator>>(float& v) { v = ReadF32(); return *this; }
  CArchive& operator>>(CString& s) { s = ReadString(); return *this; }

  // clang-format on
 private:
  void ReadWholeFile(std::uint64_t nMaxBytes);

  Mode m_mode;
  FilePath m_filePath;
  std::vector<unsigned char> m_own;    // file archives: the file's bytes / the bytes to write
  FileSeen m_seen;                     // file archives: the file as read or put in place
  std::vector<unsigned char>* m_data;  // the bytes read or written (m_own or the caller's)
  std::size_t m_pos = 0;               // loading: next byte to read
  bool m_closed = false;
};

// Stores or loads a growable array of double: its count (WriteCount form), then the raw
// doubles. Loading replaces the array's content; a count larger than the bytes left raises
// CArchiveException(endOfFile) before the array is resized, and the array keeps its content.
void SerializeArray(CArchive& ar, CDoubleArray& a);
