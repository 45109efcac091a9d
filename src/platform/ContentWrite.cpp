#include "platform/ContentWrite.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <vector>

#include "platform/FileChangeHook.h"

namespace {

constexpr std::size_t kChunk = 65536;
// What a read of a whole file (ReadBack) asks for at a time. Through FUSE, where it reads
// directly, the kernel hands a read to the file system as all the requests it takes at once,
// which sshfs passes to its server side by side: a read of 64 KiB waited for the server's answer
// before the next was asked (through sshfs on the loopback, 20 MiB read in about half the time).
constexpr std::size_t kReadChunk = std::size_t{1} << 20;
// The first bytes of a file written over, made zeros while the rest is written (a page).
constexpr off_t kHead = 4096;

// Drops what this system's page cache holds of the open file `fd` (its pages written to the
// disk: a flushed file's pages), so that a read asks the file system. Nothing where the cache
// is the file itself (tmpfs).
void DropCache(int fd) { ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED); }

// Reads up to `n` bytes of `fd` at `at` into `data`: the count (0 at the end), or -1 and errno.
ssize_t ReadAt(int fd, char* data, std::size_t n, off_t at) {
  for (;;) {
    const ssize_t got = ::pread(fd, data, n, at);
    if (got >= 0 || errno != EINTR) return got;
  }
}

// Writes `n` bytes at `data` into `fd` at `at`, whole: empty, or the system's reason.
CMessageText WriteAllAt(int fd, const char* data, std::size_t n, off_t at) {
  while (n > 0) {
    const ssize_t written = Changing("write", [&] { return ::pwrite(fd, data, n, at); });
    if (written < 0) {
      if (errno == EINTR) continue;
      return WriteFailure(fd, errno, static_cast<off_t>(n));
    }
    if (written == 0) return CMessageText::ReasonOf(EIO);
    data += written;
    at += written;
    n -= static_cast<std::size_t>(written);
  }
  return CMessageText();
}

// Copies the `n` bytes at `at` of what `readAt` reads (as ReadAt: up to a count of bytes at a
// place) into `to` at the same place (all there is there, where it ends before), a chunk at a
// time: empty, or the system's reason. `read` takes the bytes copied.
template <class ReadAtFn>
CMessageText CopyRangeOf(const ReadAtFn& readAt, int to, off_t at, off_t n, ContentDigest* read) {
  std::vector<char> chunk(kChunk);
  for (const off_t end = at + n; at < end;) {
    const ssize_t got =
        readAt(chunk.data(), static_cast<std::size_t>(std::min<off_t>(kChunk, end - at)), at);
    if (got < 0) return CMessageText::ReasonOf(errno);
    if (got == 0) break;
    if (read != nullptr) read->Add(chunk.data(), static_cast<std::size_t>(got));
    if (const CMessageText reason = WriteAllAt(to, chunk.data(), static_cast<std::size_t>(got), at);
        !reason.Empty())
      return reason;
    at += got;
  }
  return CMessageText();
}

// The same from the file `from`.
CMessageText CopyRange(int from, int to, off_t at, off_t n, ContentDigest* read) {
  return CopyRangeOf(
      [from](char* data, std::size_t nMax, off_t place) { return ReadAt(from, data, nMax, place); },
      to, at, n, read);
}

// Flushes `fd`, to which `needed` bytes were written, to the disk: empty, or the reason.
CMessageText Flush(int fd, off_t needed) {
  if (Changing("fsync", [&] { return ::fsync(fd); }) != 0) return WriteFailure(fd, errno, needed);
  return CMessageText();
}

}  // namespace

CMessageText WriteAll(int fd, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (n > 0) {
    const ssize_t written = Changing("write", [&] { return ::write(fd, p, n); });
    if (written < 0) {
      if (errno == EINTR) continue;
      return WriteFailure(fd, errno, static_cast<off_t>(n));
    }
    if (written == 0) return CMessageText::ReasonOf(EIO);
    p += written;
    n -= static_cast<std::size_t>(written);
  }
  return CMessageText();
}

CMessageText WriteFailure(int fd, int error, off_t needed) {
  struct statvfs disk {};
  if ((error == EIO || error == EPERM) && needed > 0 && ::fstatvfs(fd, &disk) == 0 &&
      disk.f_bavail * disk.f_frsize < static_cast<unsigned long long>(needed))
    error = ENOSPC;
  return CMessageText::ReasonOf(error);
}

UncachedReads::UncachedReads(int fd) : m_fd(fd) {
  DropCache(fd);
  if (!OnFuse(fd)) return;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_DIRECT) == 0 && ::fcntl(fd, F_SETFL, flags | O_DIRECT) == 0)
    m_flags = flags;
}

UncachedReads::~UncachedReads() {
  if (m_flags >= 0) ::fcntl(m_fd, F_SETFL, m_flags);
}

CMessageText CopyContent(int from, int to, ContentDigest* read) {
  const UncachedReads uncached(from);
  ContentDigest copied;
  const CMessageText reason = CopyRange(from, to, 0, std::numeric_limits<off_t>::max(), &copied);
  if (!reason.Empty()) return reason;
  if (read != nullptr) *read = copied;
  return Flush(to, static_cast<off_t>(copied.nLength));
}

CMessageText CopyContent(const std::string& content, int to, ContentDigest* read) {
  const auto readAt = [&content](char* data, std::size_t nMax, off_t at) -> ssize_t {
    const auto from = static_cast<std::size_t>(at);
    const std::size_t n = from < content.size() ? std::min(nMax, content.size() - from) : 0;
    std::copy_n(content.data() + from, n, data);
    return static_cast<ssize_t>(n);
  };
  ContentDigest copied;
  const CMessageText reason =
      CopyRangeOf(readAt, to, 0, std::numeric_limits<off_t>::max(), &copied);
  if (!reason.Empty()) return reason;
  if (read != nullptr) *read = copied;
  return Flush(to, static_cast<off_t>(copied.nLength));
}

CMessageText WriteOverInOrder(int content, int file, off_t nOld, const std::string& mark) {
  const off_t nNew = ::lseek(content, 0, SEEK_END);
  if (nNew < 0) return CMessageText::ReasonOf(errno);
  if (nNew > nOld) {
    if (CMessageText reason = CopyRange(content, file, nOld, nNew - nOld, nullptr); !reason.Empty())
      return reason;
    if (CMessageText reason = Flush(file, nNew - nOld); !reason.Empty()) return reason;
  }
  const off_t nHead = std::min(nOld, kHead);
  std::vector<char> zeros(static_cast<std::size_t>(nHead));
  if (mark.size() <= zeros.size()) std::copy(mark.begin(), mark.end(), zeros.begin());
  if (nHead > 0) {
    if (CMessageText reason = WriteAllAt(file, zeros.data(), zeros.size(), 0); !reason.Empty())
      return reason;
    if (CMessageText reason = Flush(file, nHead); !reason.Empty()) return reason;
  }
  if (nNew < nOld) {
    if (Changing("ftruncate", [&] { return ::ftruncate(file, nNew); }) != 0)
      return CMessageText::ReasonOf(errno);
    if (CMessageText reason = Flush(file, 0); !reason.Empty()) return reason;
    nOld = nNew;
  }
  if (nOld > nHead) {
    if (CMessageText reason = CopyRange(content, file, nHead, nOld - nHead, nullptr);
        !reason.Empty())
      return reason;
    if (CMessageText reason = Flush(file, nOld - nHead); !reason.Empty()) return reason;
  }
  if (nHead > 0) {
    if (CMessageText reason = CopyRange(content, file, 0, nHead, nullptr); !reason.Empty())
      return reason;
    if (CMessageText reason = Flush(file, nHead); !reason.Empty()) return reason;
  }
  return CMessageText();
}

int ReadBack(int fd, ContentDigest& digest, std::optional<std::string>* kept) {
  const UncachedReads uncached(fd);
  digest = ContentDigest();
  if (kept != nullptr) kept->emplace();
  std::vector<char> chunk(kReadChunk);
  for (off_t at = 0;;) {
    const ssize_t got = ReadAt(fd, chunk.data(), chunk.size(), at);
    if (got < 0) return errno;
    if (got == 0) return 0;
    digest.Add(chunk.data(), static_cast<std::size_t>(got));
    if (kept != nullptr && kept->has_value() && digest.nLength > kKeptRead) kept->reset();
    if (kept != nullptr && kept->has_value())
      (*kept)->append(chunk.data(), static_cast<std::size_t>(got));
    at += got;
  }
}
