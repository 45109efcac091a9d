#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ContentWrite.h"
#include "platform/FileLock.h"

namespace {

FileRead Refused(const FilePath& path, FileRead::Result result, const CMessageText& why) {
  FileRead r;
  r.result = result;
  r.reason = CMessageText::Name(path) + ": " + why;
  return r;
}

FileRead RefusedFor(const FilePath& path, int error) {
  return Refused(path, error == ENOENT ? FileRead::missing : FileRead::failed,
                 CMessageText::ReasonOf(error));
}

}  // namespace

CMessageText FileErrorText(const FilePath& path, int error) {
  return CMessageText::Name(path) + ": " + CMessageText::ReasonOf(error);
}

FileRead ReadWholeFile(const FilePath& path, std::uint64_t nMaxBytes) {
  const int fd = ::open(path.CStr(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return RefusedFor(path, errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return RefusedFor(path, errno);
  if (S_ISDIR(st.st_mode)) return RefusedFor(path, EISDIR);
  if (!S_ISREG(st.st_mode)) return Refused(path, FileRead::failed, kNotARegularFile);
  // A save written into the file (FileReplacement.h) holds a write lock until the file is whole
  // again: read once it has ended, or as the file is where it takes longer than a save may wait.
  LockForReading(fd, FileLockWait());
  // Larger than the bound: refused before anything is read or allocated.
  if (static_cast<std::uint64_t>(st.st_size) > nMaxBytes)
    return Refused(path, FileRead::tooLarge, CMessageText::ReasonOf(EFBIG));
  FileRead r;
  r.bytes.reserve(static_cast<std::size_t>(st.st_size));
  // To its end as the file system holds it (a save compares the file with what was read).
  const UncachedReads uncached(fd);
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return RefusedFor(path, errno);
    }
    if (static_cast<std::uint64_t>(n) > nMaxBytes - r.bytes.size())
      return Refused(path, FileRead::tooLarge, CMessageText::ReasonOf(EFBIG));
    r.bytes.append(chunk, static_cast<std::size_t>(n));
  }
  r.result = FileRead::read;
  r.seen = SeenOf(DigestOf(r.bytes.data(), r.bytes.size()));
  return r;
}
