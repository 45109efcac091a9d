#include "platform/FileChangeHook.h"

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

FileChange NextFileChange(const char* what) { return Hook() ? Hook()(what) : FileChange::make; }
