#include "platform/FileAttributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// An access control list as the system stores it in the attribute "system.posix_acl_access":
// a version (2), then entries of a tag, permissions and an id, little-endian.
constexpr const char* kAclAttribute = "system.posix_acl_access";
enum AclTag : std::uint16_t {
  kUserObj = 1,
  kUser = 2,
  kGroupObj = 4,
  kGroup = 8,
  kMask = 16,
  kOther = 32
};
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t perm;
  std::uint32_t id;
};
constexpr std::uint32_t kAclVersion = 2;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

std::uint32_t Le(const std::string& bytes, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}
void PutLe(std::string& bytes, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The mode that a list of three entries says.
mode_t ModeOf(const std::vector<AclEntry>& acl) {
  mode_t mode = 0;
  for (const AclEntry& e : acl) {
    if (e.tag == kUserObj) mode |= static_cast<mode_t>(e.perm) << 6;
    if (e.tag == kGroupObj) mode |= static_cast<mode_t>(e.perm) << 3;
    if (e.tag == kOther) mode |= e.perm;
  }
  return mode;
}

// The attribute's bytes of a list.
std::string AclBytes(const std::vector<AclEntry>& acl) {
  std::string bytes;
  PutLe(bytes, kAclVersion, 4);
  for (const AclEntry& e : acl) {
    PutLe(bytes, e.tag, 2);
    PutLe(bytes, e.perm, 2);
    PutLe(bytes, e.id, 4);
  }
  return bytes;
}

// A file's access control list: its attribute, or the three entries of its mode where it has
// none.
std::vector<AclEntry> AclOf(int fd, mode_t mode) {
  const std::optional<std::string> bytes = AttributeValue(fd, kAclAttribute);
  std::vector<AclEntry> entries;
  if (bytes && bytes->size() >= 4 && (bytes->size() - 4) % 8 == 0 &&
      Le(*bytes, 0, 4) == kAclVersion) {
    for (std::size_t at = 4; at < bytes->size(); at += 8)
      entries.push_back({static_cast<std::uint16_t>(Le(*bytes, at, 2)),
                         static_cast<std::uint16_t>(Le(*bytes, at + 2, 2)), Le(*bytes, at + 4, 4)});
    return entries;
  }
  return {{kUserObj, static_cast<std::uint16_t>((mode >> 6) & 7), kNoId},
          {kGroupObj, static_cast<std::uint16_t>((mode >> 3) & 7), kNoId},
          {kOther, static_cast<std::uint16_t>(mode & 7), kNoId}};
}

// The list of a backup owned by `backupUid` and `backupGid` of the file `st` whose list is
// `file`: its owner reads and writes it, the file's owner reads it, and everyone else gets what
// the file grants them (to read and write; named users and groups as the file's mask leaves
// them), so that nobody reads it whom the file does not admit.
std::vector<AclEntry> BackupAcl(const std::vector<AclEntry>& file, const struct stat& st,
                                uid_t backupUid, gid_t backupGid) {
  std::uint16_t mask = 7;
  for (const AclEntry& e : file)
    if (e.tag == kMask) mask = e.perm;
  std::map<std::uint32_t, std::uint16_t> users, groups;
  std::uint16_t other = 0;
  for (const AclEntry& e : file) {
    const auto granted = static_cast<std::uint16_t>(e.perm & mask & 6);
    if (e.tag == kUser) users[e.id] = granted;
    if (e.tag == kGroupObj) groups[st.st_gid] |= granted;
    if (e.tag == kGroup) groups[e.id] |= granted;
    if (e.tag == kOther) other = e.perm & 6;
  }
  users[st.st_uid] = 4;
  users.erase(backupUid);
  const std::uint16_t ownGroup = groups.count(backupGid) != 0 ? groups[backupGid] : 0;
  groups.erase(backupGid);
  std::vector<AclEntry> entries{{kUserObj, 6, kNoId}};
  std::uint16_t groupClass = ownGroup;
  for (const auto& [uid, perm] : users) {
    entries.push_back({kUser, perm, uid});
    groupClass |= perm;
  }
  entries.push_back({kGroupObj, ownGroup, kNoId});
  for (const auto& [gid, perm] : groups) {
    entries.push_back({kGroup, perm, gid});
    groupClass |= perm;
  }
  if (entries.size() > 2) entries.push_back({kMask, groupClass, kNoId});
  entries.push_back({kOther, other, kNoId});
  return entries;
}

}  // namespace

bool CopyAttributes(int from, int to) {
  const std::optional<std::vector<std::string>> names = AttributeNames(from);
  const std::optional<std::vector<std::string>> present = AttributeNames(to);
  if (!names || !present) return false;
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

int GiveBackupAccess(int fd, int file, const struct stat& st) {
  if (Changing("fchown", [&] { return ::fchown(fd, st.st_uid, st.st_gid); }) != 0)
    Changing("fchown", [&] { return ::fchown(fd, static_cast<uid_t>(-1), st.st_gid); });
  struct stat own {};
  if (::fstat(fd, &own) != 0) return errno;
  const std::vector<AclEntry> acl = BackupAcl(AclOf(file, st.st_mode), st, own.st_uid, own.st_gid);
  // The whole list, also where the mode could say it all: it replaces the list the backup took
  // from its folder's default, whose entries a mode alone would open by its mask. Where the
  // file system keeps no lists, the mode; where it takes no mode either (FAT through FUSE), the
  // backup as made is kept only where it grants its group and everyone no more than wanted.
  const std::string bytes = AclBytes(acl);
  if (Changing("fsetxattr", [&] {
        return ::fsetxattr(fd, kAclAttribute, bytes.data(), bytes.size(), 0);
      }) != 0) {
    if (errno != ENOTSUP) return errno;
    const mode_t mode = ModeOf(acl);
    if (Changing("fchmod", [&] { return ::fchmod(fd, mode); }) != 0) {
      const int error = errno;
      if (::fstat(fd, &own) != 0 || (own.st_mode & 077 & ~mode) != 0) return error;
    }
  }
  if (const std::optional<std::vector<std::string>> names = AttributeNames(file)) {
    for (const std::string& name : *names) {
      if (name == kAclAttribute) continue;
      if (const std::optional<std::string> value = AttributeValue(file, name.c_str()))
        Changing("fsetxattr",
                 [&] { return ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0); });
    }
  }
  return 0;
}

bool MayWrite(int file, const struct stat& st, uid_t uid, gid_t gid) {
  if (uid == 0 || uid == st.st_uid) return true;
  const std::vector<AclEntry> acl = AclOf(file, st.st_mode);
  std::uint16_t mask = 7;
  for (const AclEntry& e : acl)
    if (e.tag == kMask) mask = e.perm;
  for (const AclEntry& e : acl) {
    const bool bWrites = (e.perm & 2) != 0;
    if (bWrites && ((e.tag == kUser && e.id == uid && (mask & 2) != 0) ||
                    (e.tag == kGroupObj && gid == st.st_gid && (mask & 2) != 0) ||
                    (e.tag == kGroup && e.id == gid && (mask & 2) != 0) || e.tag == kOther))
      return true;
  }
  return false;
}
