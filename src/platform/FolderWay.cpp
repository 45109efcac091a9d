#include "platform/FolderWay.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// The links a way may pass, as many as the system follows in one path.
constexpr int kMostLinks = 40;

// The names of `path`'s parts, last first, without empty ones and ".".
std::vector<std::string> PartsLastFirst(const std::string& path) {
  std::vector<std::string> parts;
  for (std::size_t from = 0; from <= path.size();) {
    std::size_t to = path.find('/', from);
    if (to == std::string::npos) to = path.size();
    const std::string part = path.substr(from, to - from);
    if (!part.empty() && part != ".") parts.push_back(part);
    from = to + 1;
  }
  std::reverse(parts.begin(), parts.end());
  return parts;
}

}  // namespace

bool OthersWrite(const struct stat& s) { return (s.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

FolderWay::FolderWay() {
  struct stat s {};
  m_top = ::lstat("/", &s) == 0 ? s.st_uid : 0;
}

bool FolderWay::Keeps(uid_t uid) const { return uid == 0 || uid == ::geteuid() || uid == m_top; }

bool FolderWay::To(const std::string& path, struct stat& last) const {
  std::string way;  // the folders checked, none of them a link ("" for the root)
  if (::lstat("/", &last) != 0 || !Closed(last, "/")) return false;
  std::vector<std::string> rest = PartsLastFirst(path);
  int nLinks = 0;
  while (!rest.empty()) {
    const std::string part = rest.back();
    rest.pop_back();
    if (part == "..") {
      // No link on the way: the folder above is the one its path names without its last part.
      way.erase(std::min(way.size(), way.rfind('/')));
      if (::lstat(way.empty() ? "/" : way.c_str(), &last) != 0) return false;
      continue;
    }
    const std::string next = way + "/" + part;
    struct stat s {};
    if (::lstat(next.c_str(), &s) != 0 || !Keeps(s.st_uid)) return false;
    if (S_ISLNK(s.st_mode)) {
      char target[PATH_MAX];
      const ssize_t n = ::readlink(next.c_str(), target, sizeof target);
      if (++nLinks > kMostLinks || n <= 0 || static_cast<std::size_t>(n) == sizeof target)
        return false;
      const std::string to(target, static_cast<std::size_t>(n));
      if (to.front() == '/') way.clear();
      const std::vector<std::string> parts = PartsLastFirst(to);
      rest.insert(rest.end(), parts.begin(), parts.end());
      continue;
    }
    if (!S_ISDIR(s.st_mode) || !Closed(s, next)) return false;
    way = next;
    last = s;
  }
  return true;
}

bool FolderWay::Closed(const struct stat& s, const std::string& path) const {
  if (!Keeps(s.st_uid)) return false;
  if (!OthersWrite(s)) return true;
  return (s.st_mode & S_ISVTX) != 0 && (s.st_uid == 0 || s.st_uid == ::geteuid() || path == "/tmp");
}
