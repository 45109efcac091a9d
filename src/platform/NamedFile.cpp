#include "platform/NamedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/ContentWrite.h"
#include "platform/FileSeen.h"

namespace {

// clang-format off
constexpr unsigned kAsked =
    STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_SIZE | STATX_INO;
// clang-format on

// The status of `path` in `folder` (with AT_EMPTY_PATH: of the open file `folder`), asked of the
// file system itself: a share's client asks its server.
bool AskedAnew(int folder, const char* path, int flags, struct statx& sx) {
  return ::statx(folder, path, flags | AT_STATX_FORCE_SYNC, kAsked, &sx) == 0 &&
         (sx.stx_mask & kAsked) == kAsked;
}

bool SameShown(const struct statx& a, const struct statx& b) {
  return a.stx_mode == b.stx_mode && a.stx_uid == b.stx_uid && a.stx_gid == b.stx_gid &&
         a.stx_size == b.stx_size && a.stx_ino == b.stx_ino && a.stx_dev_major == b.stx_dev_major &&
         a.stx_dev_minor == b.stx_dev_minor;
}

// The name's status and the open file's, asked anew, where they are one regular file.
bool ShownAlike(int fd, int folder, const std::string& name, struct statx& named) {
  struct statx open {};
  return AskedAnew(fd, "", AT_EMPTY_PATH, open) &&
         AskedAnew(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, named) && S_ISREG(named.stx_mode) &&
         SameShown(open, named);
}

}  // namespace

bool ShowsAsTheFileAtName(int fd, int folder, const std::string& name) {
  struct statx named {};
  return ShownAlike(fd, folder, name, named);
}

bool IsTheFileAtName(int fd, int folder, const std::string& name,
                     std::optional<std::string>* kept) {
  if (kept != nullptr) kept->reset();
  struct statx named {};
  if (!ShownAlike(fd, folder, name, named)) return false;
  if (KeepsLastingNumbers(fd)) return true;
  // The file system names files by their paths: what is open shows as the name shows, whichever
  // file the server opened. Its content, read through the descriptor to its end, must be the
  // name's, read anew; that reading makes the server tell the name again (sshfs asks it along
  // with the open), which must still show the same file.
  ContentDigest through, byName;
  std::optional<std::string> read;
  if (ReadBack(fd, through, kept != nullptr ? &read : nullptr) != 0) return false;
  const int reading =
      ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (reading < 0) return false;
  const bool bRead = ReadBack(reading, byName) == 0;
  ::close(reading);
  if (!bRead || !(through == byName) || !ShownAlike(fd, folder, name, named) ||
      named.stx_size != through.nLength)
    return false;
  if (kept != nullptr) *kept = std::move(read);
  return true;
}
