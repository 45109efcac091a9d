// The tests' view of a save's calls that change a file (or lock it): each such call of the
// file replacement (FileReplacement.h) and of its attribute copies (FileAttributes.h) goes
// through Changing(), which asks the hook, when a test has set one, whether to make it.
#pragma once

#include <cerrno>
#include <functional>

// How such a call goes: made, failed with EIO before it is made, made and then reported failed
// with EIO, failed before it is made as on a file system that lacks the call (EINVAL for
// "renameat", whose flag RENAME_NOREPLACE such a system does not know; EPERM for "linkat";
// EOPNOTSUPP for "tmpfile", a file without a name; ENOSYS for any other call, as chmod on FAT
// through FUSE), or refused before it is made whatever the permissions (EACCES, as an SFTP
// server that refuses setstat refuses chmod).
enum class FileChange { make, failBefore, failAfter, unsupported, refused };
// Called before each such call with the call's name ("open", "openat", "tmpfile", "fchown",
// "fsetxattr", "write", "ftruncate", "fsync", "linkat", "renameat", "unlinkat", "lock", ...);
// none by default. Returns the previous hook.
using FileChangeHook = std::function<FileChange(const char* call)>;
FileChangeHook SetFileChangeHookForTesting(FileChangeHook hook);

// What the hook says of the call `what` (make where none is set).
FileChange NextFileChange(const char* what);
// The error of a file system that lacks the call `what` (FileChange::unsupported).
int UnsupportedCallError(const char* what);

// Makes a call that changes a file (returning -1 with errno on failure), as the tests' hook has
// it go.
template <class Call>
auto Changing(const char* what, Call call) -> decltype(call()) {
  const FileChange change = NextFileChange(what);
  if (change == FileChange::failBefore || change == FileChange::unsupported ||
      change == FileChange::refused) {
    errno = change == FileChange::failBefore ? EIO
            : change == FileChange::refused  ? EACCES
                                             : UnsupportedCallError(what);
    return -1;
  }
  const auto result = call();
  if (change == FileChange::failAfter && result >= 0) {
    errno = EIO;
    return -1;
  }
  return result;
}
