/*
 * Builds and parses the mark at a file's head, and computes the length and digest it carries.
 * HeadMarkOf and MarkedIn share one layout, and both forms of ContentOf feed a ContentHash, so
 * their results compare directly with a mark read back. Files are read with pread at explicit
 * offsets, which leaves the descriptor's position alone.
 */
#include "platform/BackupMark.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/ContentWrite.h"

namespace {

// Four zero bytes, then the tag; the length (8 bytes, little-endian) and the digest follow.
constexpr char kTag[] = "\0\0\0\0quelix.backup";
constexpr std::size_t kTagBytes = sizeof kTag;  // its closing zero too
constexpr std::size_t kDigestBytes = 32;
constexpr std::size_t kHashChunk = std::size_t{1} << 20;  // read at once, as ReadBack reads
// 18 bytes of tag, 8 of length and 32 of digest make 58; a changed tag has to change
// kHeadMarkBytes too.
static_assert(kTagBytes + 8 + kDigestBytes == kHeadMarkBytes);

}  // namespace

struct ContentHash::State {
  QCryptographicHash hash{QCryptographicHash::Sha256};
};

ContentHash::ContentHash() : m_state(std::make_unique<State>()) {}

// Defined here, where State is complete, because the unique_ptr's deleter needs that.
ContentHash::~ContentHash() = default;

void ContentHash::Add(const void* data, std::size_t n) {
  m_state->hash.addData(QByteArrayView(static_cast<const char*>(data), static_cast<qsizetype>(n)));
  m_nLength += n;
}

std::string ContentHash::Digest() const {
  const QByteArray digest = m_state->hash.result();
  return std::string(digest.constData(), static_cast<std::size_t>(digest.size()));
}

std::string HeadMarkOf(const MarkedContent& content) {
  std::string mark(kTag, kTagBytes);
  for (int i = 0; i < 8; ++i) mark.push_back(static_cast<char>(content.nLength >> (8 * i)));
  mark += content.digest;
  // A 32-byte digest fills the mark exactly; a shorter one is padded, so the size holds
  // regardless.
  mark.resize(kHeadMarkBytes, '\0');
  return mark;
}

std::optional<MarkedContent> MarkedIn(int fd) {
  const UncachedReads uncached(fd);
  char head[kHeadMarkBytes];
  std::size_t nGot = 0;
  while (nGot < sizeof head) {
    const ssize_t got = ::pread(fd, head + nGot, sizeof head - nGot, static_cast<off_t>(nGot));
    if (got < 0 && errno == EINTR) continue;
    // A file that ends before 58 bytes carries no mark; a read error gives the same answer.
    if (got <= 0) return std::nullopt;
    nGot += static_cast<std::size_t>(got);
  }
  // Compared by memcmp, since a string comparison would stop at the leading zeros.
  if (std::memcmp(head, kTag, kTagBytes) != 0) return std::nullopt;
  MarkedContent content;
  for (int i = 0; i < 8; ++i)
    content.nLength |= std::uint64_t{static_cast<unsigned char>(head[kTagBytes + i])} << (8 * i);
  content.digest.assign(head + kTagBytes + 8, kDigestBytes);
  return content;
}

MarkedContent ContentOf(const std::string& bytes) {
  ContentHash hash;
  hash.Add(bytes.data(), bytes.size());
  return {hash.Length(), hash.Digest()};
}

std::optional<MarkedContent> ContentOf(int fd, std::uint64_t nBytes) {
  const UncachedReads uncached(fd);
  ContentHash hash;
  std::vector<char> chunk(kHashChunk);
  for (std::uint64_t at = 0; at < nBytes;) {
    const auto nWanted = static_cast<std::size_t>(std::min<std::uint64_t>(kHashChunk, nBytes - at));
    const ssize_t got = ::pread(fd, chunk.data(), nWanted, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    // A file that ends early is no error: the result holds the shorter length, and so differs from
    // a mark naming all `nBytes`.
    if (got == 0) break;
    hash.Add(chunk.data(), static_cast<std::size_t>(got));
    at += static_cast<std::uint64_t>(got);
  }
  return MarkedContent{hash.Length(), hash.Digest()};
}
