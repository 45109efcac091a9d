#include "platform/CArchive.h"

#include <bit>
#include <cstring>

#include "platform/Cp1252.h"
#include "platform/FileRead.h"
#include "platform/FileReplacement.h"

namespace {

// One UTF-16 code unit to a cp1252 byte; '?' where the code page has no such character.
char WideToCp1252(char16_t c) {
  const int b = UnicodeToCp1252(c);
  return b < 0 ? '?' : static_cast<char>(b);
}

[[noreturn]] void ThrowEndOfFile() { throw CArchiveException(CArchiveException::endOfFile); }

}  // namespace

CArchive::CArchive(std::vector<unsigned char>& buffer, Mode mode) : m_mode(mode), m_data(&buffer) {}

CArchive::CArchive(const FilePath& filePath, Mode mode, std::uint64_t nMaxLoadBytes)
    : m_mode(mode), m_filePath(filePath), m_data(&m_own) {
  if (mode == load) ReadWholeFile(nMaxLoadBytes);
}

void CArchive::ReadWholeFile(std::uint64_t nMaxBytes) {
  // Only a regular file is read (platform/FileRead.h). One that cannot be read says which and
  // why below the framework's line.
  const FileRead file = ::ReadWholeFile(m_filePath, nMaxBytes);
  switch (file.result) {
    case FileRead::read:
      m_own.assign(file.bytes.begin(), file.bytes.end());
      m_seen = file.seen;
      return;
    case FileRead::tooLarge:  // larger than any document
      throw CArchiveException(CArchiveException::generic);
    case FileRead::missing:
    case FileRead::failed: break;
  }
  throw CFileException(FailureText(kFailedToOpenDocument, file.reason), CFileException::generic,
                       file.reason);
}

CArchive::~CArchive() = default;

std::uint64_t CArchive::GetBytesLeft() const { return IsLoading() ? m_data->size() - m_pos : 0; }

std::uint64_t CArchive::GetPosition() const { return IsLoading() ? m_pos : m_data->size(); }

void CArchive::Flush() {
  if (IsLoading() || m_filePath.Empty()) return;
  // The bytes go to the file's descriptor directly, not through a device's buffer, whose error
  // (a full disk) would show only when it is flushed; an error leaves the old content.
  try {
    m_seen = ReplaceFileContent(m_filePath, m_own.data(), m_own.size(), m_seen);
  } catch (const CFileException& e) {
    throw SaveFailure(e.m_reason, e.m_cause);
  }
}

void CArchive::Close() {
  if (m_closed) return;
  m_closed = true;
  Flush();
}

void CArchive::Write(const void* data, std::size_t n) {
  if (IsLoading()) throw CArchiveException(CArchiveException::generic);
  const auto* p = static_cast<const unsigned char*>(data);
  m_data->insert(m_data->end(), p, p + n);
}

void CArchive::Read(void* data, std::size_t n) {
  if (IsStoring()) throw CArchiveException(CArchiveException::generic);
  if (n > m_data->size() - m_pos) ThrowEndOfFile();
  if (n > 0) std::memcpy(data, m_data->data() + m_pos, n);
  m_pos += n;
}

void CArchive::RequireBytes(std::uint64_t n, std::uint64_t itemSize) const {
  if (!IsLoading()) return;
  const std::uint64_t left = GetBytesLeft();
  if (itemSize != 0 && n > left / itemSize) ThrowEndOfFile();
}

void CArchive::WriteU16(std::uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  Write(b, 2);
}

void CArchive::WriteU32(std::uint32_t v) {
  unsigned char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
  Write(b, 4);
}

void CArchive::WriteF64(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  unsigned char b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(bits >> (8 * i));
  Write(b, 8);
}

void CArchive::WriteF32(float v) { WriteU32(std::bit_cast<std::uint32_t>(v)); }

std::uint8_t CArchive::ReadU8() {
  unsigned char b;
  Read(&b, 1);
  return b;
}

std::uint16_t CArchive::ReadU16() {
  unsigned char b[2];
  Read(b, 2);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t CArchive::ReadU32() {
  unsigned char b[4];
  Read(b, 4);
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[i]) << (8 * i);
  return v;
}

double CArchive::ReadF64() {
  unsigned char b[8];
  Read(b, 8);
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(b[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

float CArchive::ReadF32() { return std::bit_cast<float>(ReadU32()); }

void CArchive::WriteString(const CString& s) {
  const std::uint64_t n = s.size();
  if (n < 0xFF) {
    WriteU8(static_cast<std::uint8_t>(n));
  } else if (n < 0xFFFE) {
    WriteU8(0xFF);
    WriteU16(static_cast<std::uint16_t>(n));
  } else {
    // Strings of 4 GiB or more do not occur in a document; the format could not hold them.
    if (n >= 0xFFFFFFFFu) throw CArchiveException(CArchiveException::generic);
    WriteU8(0xFF);
    WriteU16(0xFFFF);
    WriteU32(static_cast<std::uint32_t>(n));
  }
  Write(s.data(), s.size());
}

CString CArchive::ReadString() {
  bool wide = false;
  std::uint64_t n = ReadU8();
  if (n == 0xFF) {
    n = ReadU16();
    if (n == 0xFFFE) {
      // A string of 16-bit characters; its length follows in the usual prefix form.
      wide = true;
      n = ReadU8();
      if (n == 0xFF) n = ReadU16();
    }
    if (n == 0xFFFF) {
      n = ReadU32();
      // 0xFFFFFFFF would announce a 64-bit length: far beyond any document.
      if (n == 0xFFFFFFFFu) ThrowEndOfFile();
    }
  }
  RequireBytes(n, wide ? 2 : 1);
  CString s;
  if (!wide) {
    s.resize(static_cast<std::size_t>(n));
    Read(s.data(), s.size());
  } else {
    s.reserve(static_cast<std::size_t>(n));
    for (std::uint64_t i = 0; i < n; ++i)
      s.push_back(WideToCp1252(static_cast<char16_t>(ReadU16())));
  }
  return s;
}

void CArchive::WriteCount(std::uint64_t n) {
  if (n < 0xFFFF) {
    WriteU16(static_cast<std::uint16_t>(n));
  } else {
    if (n >= 0xFFFFFFFFu) throw CArchiveException(CArchiveException::generic);
    WriteU16(0xFFFF);
    WriteU32(static_cast<std::uint32_t>(n));
  }
}

std::uint64_t CArchive::ReadCount() {
  std::uint64_t n = ReadU16();
  if (n != 0xFFFF) return n;
  n = ReadU32();
  // 0xFFFFFFFF would announce a 64-bit count: far beyond any document.
  if (n == 0xFFFFFFFFu) ThrowEndOfFile();
  return n;
}

void SerializeArray(CArchive& ar, CDoubleArray& a) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<std::uint64_t>(a.GetSize()));
    for (double v : a.Vector()) ar.WriteF64(v);
    return;
  }
  const std::uint64_t n = ar.ReadCount();
  ar.RequireBytes(n, sizeof(double));
  std::vector<double> values(static_cast<std::size_t>(n));
  for (double& v : values) v = ar.ReadF64();
  a.Vector() = std::move(values);
}
