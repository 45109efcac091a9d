#include "platform/FileAttributes.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AccessList.h"
#include "platform/FileChangeHook.h"

namespace {

// The names of a file's extended attributes (an access control list is one of them); none
// where the file system has none; nullopt where they cannot be read.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
  for (;;) {
    const ssize_t n = ::flistxattr(fd, nullptr, 0);
    if (n < 0) {
      if (errno == ENOTSUP) return std::vector<std::string>();
      return std::nullopt;
    }
    std::string list(static_cast<std::size_t>(n), '\0');
    const ssize_t m = ::flistxattr(fd, list.data(), list.size());
    if (m < 0 && errno == ERANGE) continue;  // grown meanwhile
    if (m < 0) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < static_cast<std::size_t>(m);) {
      const std::size_t end = list.find('\0', i);
      names.push_back(list.substr(i, end - i));
      i = end + 1;
    }
    return names;
  }
}

// An attribute's value; nullopt where it is gone or cannot be read (errno says why).
std::optional<std::string> AttributeValue(int fd, const char* name) {
  for (;;) {
    const ssize_t n = ::fgetxattr(fd, name, nullptr, 0);
    if (n < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(n), '\0');
    const ssize_t m = ::fgetxattr(fd, name, value.data(), value.size());
    if (m < 0 && errno == ERANGE) continue;
    if (m < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(m));
    return value;
  }
}

constexpr const char* kAclAttribute = "system.posix_acl_access";
// The mark of a file written into (MarkBackup): the backup's name, its file's number and the
// time of its last change.
constexpr const char* kBackupMark = "user.quelix.backup";

std::string MarkOf(const std::string& name, const struct stat& backup) {
  return name + "/" + std::to_string(backup.st_ino) + "/" + std::to_string(backup.st_ctim.tv_sec) +
         "." + std::to_string(backup.st_ctim.tv_nsec);
}

// A file's access control list: its attribute, or the three entries of its mode where it has
// none.
Acl AclOf(int fd, mode_t mode) {
  const std::optional<std::string> bytes = AttributeValue(fd, kAclAttribute);
  std::optional<Acl> acl = bytes ? DecodeAcl(*bytes) : std::nullopt;
  return acl ? *acl : AclOfMode(mode);
}

// The text of a small file of the system's (in /proc), or empty where it cannot be read.
std::string SystemText(const char* path) {
  char text[4096] = {};
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  const ssize_t n = fd >= 0 ? ::read(fd, text, sizeof text - 1) : -1;
  if (fd >= 0) ::close(fd);
  return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
}

// Whether the group `gid` of a file is one this process cannot tell: the id the system shows for
// every group it does not map into this process's user namespace (the overflow group, where the
// namespace's map, which /proc shows, leaves it out; a sandbox that maps the user alone).
bool UnknownGroup(gid_t gid) {
  const std::string overflow = SystemText("/proc/sys/kernel/overflowgid");
  if (gid != (overflow.empty() ? 65534 : std::strtoul(overflow.c_str(), nullptr, 10))) return false;
  const std::string map = SystemText("/proc/self/gid_map");  // "inside outside count" lines
  if (map.empty()) return false;
  std::istringstream lines(map);
  for (unsigned long inside = 0, outside = 0, count = 0; lines >> inside >> outside >> count;)
    if (gid >= inside && gid - inside < count) return false;
  return true;
}

// The groups of the user `uid` as a login gives them: his own and those the user database lists
// him in; nullopt where it does not know him.
std::optional<std::vector<gid_t>> GroupsOfUser(uid_t uid) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* user = nullptr;
  while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &user) == ERANGE &&
         buffer.size() < (1u << 20))
    buffer.resize(2 * buffer.size());
  if (user == nullptr) return std::nullopt;
  std::vector<gid_t> groups;
  for (int n = 64, nTry = 0; nTry < 4; ++nTry) {
    groups.resize(static_cast<std::size_t>(n));
    const bool bAll = ::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &n) >= 0;
    groups.resize(bAll ? static_cast<std::size_t>(n) : 0);  // else n is the count it needs
    if (bAll) break;
  }
  return groups;
}

}  // namespace

bool RefusedOnOwnFile(int error) {
  return error == ENOSYS || error == ENOTSUP || error == EPERM || error == EACCES ||
         error == EINVAL;
}

bool CopyAttributes(int from, int to) {
  std::optional<std::vector<std::string>> names = AttributeNames(from);
  const std::optional<std::vector<std::string>> present = AttributeNames(to);
  if (!names || !present) return false;
  names->erase(std::remove(names->begin(), names->end(), kBackupMark), names->end());
  for (const std::string& name : *present) {
    if (std::find(names->begin(), names->end(), name) != names->end()) continue;
    if (Changing("fremovexattr", [&] { return ::fremovexattr(to, name.c_str()); }) != 0)
      return false;
  }
  for (const std::string& name : *names) {
    const std::optional<std::string> value = AttributeValue(from, name.c_str());
    if (!value) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return false;
    }
    if (Changing("fsetxattr", [&] {
          return ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0);
        }) != 0)
      return false;
  }
  return true;
}

bool HasAccessAttributes(int fd) {
  const std::optional<std::vector<std::string>> names = AttributeNames(fd);
  return !names || std::any_of(names->begin(), names->end(), [](const std::string& name) {
    return name.rfind("system.", 0) == 0 || name.rfind("security.", 0) == 0;
  });
}

int GiveBackupAccess(int fd, int file, const struct stat& st) {
  // An owner or a mode the backup has already is not given again: a file system may refuse a
  // change that a plain write passes (an SFTP server that refuses setstat), also one that
  // changes nothing.
  struct stat own {};
  if (::fstat(fd, &own) != 0) return errno;
  if ((own.st_uid != st.st_uid || own.st_gid != st.st_gid) &&
      Changing("fchown", [&] { return ::fchown(fd, st.st_uid, st.st_gid); }) != 0 &&
      own.st_gid != st.st_gid)
    Changing("fchown", [&] { return ::fchown(fd, static_cast<uid_t>(-1), st.st_gid); });
  if (::fstat(fd, &own) != 0) return errno;
  const Acl acl = BackupAcl(AclOf(file, st.st_mode), st.st_uid, st.st_gid, own.st_uid, own.st_gid);
  // The whole list, also where the mode could say it all: it replaces the list the backup took
  // from its folder's default, whose entries a mode alone would open by its mask. Where the
  // file system keeps or takes no list, the mode; where it takes no mode either (FAT through
  // FUSE), the backup as made is kept only where it grants its group and everyone no more than
  // wanted.
  const std::string bytes = EncodeAcl(acl);
  if (Changing("fsetxattr", [&] {
        return ::fsetxattr(fd, kAclAttribute, bytes.data(), bytes.size(), 0);
      }) != 0) {
    if (!RefusedOnOwnFile(errno)) return errno;
    const mode_t mode = BackupModeWithoutList(acl);
    if ((own.st_mode & 07777) != mode &&
        Changing("fchmod", [&] { return ::fchmod(fd, mode); }) != 0) {
      const int error = errno;
      if (::fstat(fd, &own) != 0 || (own.st_mode & 077 & ~mode) != 0) return error;
    }
    // What the file system made of it must still let the file's owner read it (a change of
    // owner, group and mode all refused: an SFTP server that refuses setstat).
    if (::fstat(fd, &own) != 0) return errno;
    if (!OwnerReadsBackup({own.st_uid, own.st_gid, own.st_mode}, st.st_uid, st.st_gid,
                          GroupsOfUser(st.st_uid), UnknownGroup(own.st_gid)))
      return -1;
  }
  if (const std::optional<std::vector<std::string>> names = AttributeNames(file)) {
    for (const std::string& name : *names) {
      if (name == kAclAttribute || name == kBackupMark) continue;
      if (const std::optional<std::string> value = AttributeValue(file, name.c_str()))
        Changing("fsetxattr",
                 [&] { return ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0); });
    }
  }
  return 0;
}

bool MarkBackup(int file, const std::string& name, const struct stat& backup) {
  const std::string mark = MarkOf(name, backup);
  return Changing("fsetxattr",
                  [&] { return ::fsetxattr(file, kBackupMark, mark.data(), mark.size(), 0); }) == 0;
}

void UnmarkBackup(int file) {
  Changing("fremovexattr", [&] { return ::fremovexattr(file, kBackupMark); });
}

bool IsMarkedBackup(int file, const std::string& name, const struct stat& backup) {
  return AttributeValue(file, kBackupMark) == MarkOf(name, backup);
}

mode_t BackupMode(int file, const struct stat& st, const struct stat& backup) {
  return BackupModeWithoutList(
      BackupAcl(AclOf(file, st.st_mode), st.st_uid, st.st_gid, backup.st_uid, backup.st_gid));
}

bool MayHaveWritten(int file, const struct stat& st, uid_t uid) {
  const Acl acl = file >= 0 ? AclOf(file, st.st_mode) : AclOfMode(st.st_mode);
  return MayWrite(acl, st.st_uid, st.st_gid, uid, GroupsOfUser(uid).value_or(std::vector<gid_t>()));
}
