/*
 * Keeps a running digest of content fed in order and, separately, judges an open file's file
 * system by the type that fstatfs reports.
 */
#include "platform/FileSeen.h"

#include <sys/vfs.h>

namespace {

// The file system types (statfs's f_type) of FUSE and of SMB shares (smbfs, cifs, smb2).
constexpr long kFuse = 0x65735546;
constexpr long kSmbTypes[] = {0x517B, static_cast<long>(0xFF534D42), static_cast<long>(0xFE534D42)};

// A failed fstatfs gives 0, so both questions below then answer false.
long TypeOf(int fd) {
  struct statfs fs {};
  return ::fstatfs(fd, &fs) == 0 ? static_cast<long>(fs.f_type) : 0;
}

}  // namespace

void ContentDigest::Add(const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t hash = nHash;
  // Goes on from the stored hash, so "ab" then "c" gives the same digest as "abc" at once; the
  // product wraps modulo 2^64.
  for (std::size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 0x100000001b3u;
  nHash = hash;
  nLength += n;
}

ContentDigest DigestOf(const void* data, std::size_t n) {
  ContentDigest digest;
  digest.Add(data, n);
  return digest;
}

FileSeen SeenOf(const ContentDigest& content) {
  FileSeen seen;
  seen.bSeen = true;
  seen.content = content;
  return seen;
}

bool KeepsLastingNumbers(int fd) {
  const long type = TypeOf(fd);
  bool bLasting = type != 0 && type != kFuse;
  for (const long smb : kSmbTypes) bLasting = bLasting && type != smb;
  return bLasting;
}

bool OnFuse(int fd) { return TypeOf(fd) == kFuse; }
