/*
 * Holds one process-wide hook that decides how file-changing calls go, with the errno for
 * unsupported ones.
 */
#include "platform/FileChangeHook.h"

#include <cstring>
#include <utility>

namespace {

FileChangeHook& Hook() {
  static FileChangeHook hook;
  return hook;
}

}  // namespace

FileChangeHook SetFileChangeHookForTesting(FileChangeHook hook) {
  return std::exchange(Hook(), std::move(hook));
}

// Calling an empty std::function would throw std::bad_function_call, so an unset hook means make.
FileChange NextFileChange(const char* what) { return Hook() ? Hook()(what) : FileChange::make; }

int UnsupportedCallError(const char* what) {
  if (std::strcmp(what, "renameat") == 0) return EINVAL;
  if (std::strcmp(what, "linkat") == 0) return EPERM;
  if (std::strcmp(what, "tmpfile") == 0) return EOPNOTSUPP;
  return ENOSYS;
}
