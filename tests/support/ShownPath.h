// A file path as the pages' rows, the printed footer and the File menu's recent list show it:
// whole where it fits, else shortened in the middle. How much of it fits depends on the folder
// the test runs in (a temporary folder of 100 characters, a deep checkout), so a test that
// finds its file's path shown says what fits where it is shown.
#pragma once

#include <functional>
#include <string>

// Whether `shown` is `path` as a place shows it that holds the texts for which `fits` holds:
// `path` whole where it fits; else a beginning of it, "..." (the one rule's, FilePathToFit of
// document/FilePathText.h) and an end of it that holds the file's name whole, which fits.
inline bool IsPathAsShown(const std::string& shown, const std::string& path,
                          const std::function<bool(const std::string&)>& fits) {
  if (fits(path)) return shown == path;
  if (!fits(shown)) return false;
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash);
  const std::string ellipsis = "...";
  for (std::size_t at = shown.find(ellipsis); at != std::string::npos;
       at = shown.find(ellipsis, at + 1)) {
    const std::string head = shown.substr(0, at);
    const std::string tail = shown.substr(at + ellipsis.size());
    if (head.size() + tail.size() < path.size() && path.starts_with(head) && path.ends_with(tail) &&
        tail.ends_with(name))
      return true;
  }
  return false;
}
