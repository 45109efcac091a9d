/*
 * Translates access lists between attribute bytes, mode bits and entry vectors, and decides from
 * them what a backup grants and who may write a file. The functions work on their arguments alone.
 * BackupAcl builds the list, BackupModeWithoutList reduces it to mode bits through ModeOfAcl, and
 * OwnerReadsBackup judges an owner, group and mode of that kind.
 */
#include "platform/AccessList.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>

namespace {

constexpr std::uint32_t kAclVersion = 2;

// Goes from the highest byte down, so 02 00 00 00 gives 2. The caller must make sure that `at + n`
// lies within `bytes`.
std::uint32_t Le(const std::string& bytes, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}
void PutLe(std::string& bytes, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::optional<Acl> DecodeAcl(const std::string& bytes) {
  // The size tests come first, so that Le stays inside the string: 28 bytes hold three entries, 4
  // bytes an empty list.
  if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || Le(bytes, 0, 4) != kAclVersion)
    return std::nullopt;
  Acl entries;
  for (std::size_t at = 4; at < bytes.size(); at += 8)
    entries.push_back({static_cast<std::uint16_t>(Le(bytes, at, 2)),
                       static_cast<std::uint16_t>(Le(bytes, at + 2, 2)), Le(bytes, at + 4, 4)});
  return entries;
}

std::string EncodeAcl(const Acl& acl) {
  std::string bytes;
  PutLe(bytes, kAclVersion, 4);
  for (const AclEntry& e : acl) {
    PutLe(bytes, e.tag, 2);
    PutLe(bytes, e.perm, 2);
    PutLe(bytes, e.id, 4);
  }
  return bytes;
}

Acl AclOfMode(mode_t mode) {
  return {{kAclUserObj, static_cast<std::uint16_t>((mode >> 6) & 7), kAclNoId},
          {kAclGroupObj, static_cast<std::uint16_t>((mode >> 3) & 7), kAclNoId},
          {kAclOther, static_cast<std::uint16_t>(mode & 7), kAclNoId}};
}

mode_t ModeOfAcl(const Acl& acl) {
  mode_t mode = 0;
  // Named entries and the mask are passed over, so the group's bits come out unmasked: permissions
  // 6, 4 and 0 give 0640.
  for (const AclEntry& e : acl) {
    if (e.tag == kAclUserObj) mode |= static_cast<mode_t>(e.perm) << 6;
    if (e.tag == kAclGroupObj) mode |= static_cast<mode_t>(e.perm) << 3;
    if (e.tag == kAclOther) mode |= e.perm;
  }
  return mode;
}

Acl BackupAcl(const Acl& file, uid_t fileUid, gid_t fileGid, uid_t backupUid, gid_t backupGid) {
  std::uint16_t mask = 7;
  for (const AclEntry& e : file)
    if (e.tag == kAclMask) mask = e.perm;
  std::map<std::uint32_t, std::uint16_t> users, groups;
  std::uint16_t other = 0;
  for (const AclEntry& e : file) {
    // Permissions 7 under a mask of 5 leave 7 & 5 & 6 = 4, reading alone.
    const auto granted = static_cast<std::uint16_t>(e.perm & mask & 6);
    if (e.tag == kAclUser) users[e.id] = granted;
    // The file's group may also be named in the list; both entries then share one key and their
    // rights add up.
    if (e.tag == kAclGroupObj) groups[fileGid] |= granted;
    if (e.tag == kAclGroup) groups[e.id] |= granted;
    if (e.tag == kAclOther) other = e.perm & 6;
  }
  // Replaces what a named entry gave the file's owner, so it must follow the loop. The erase comes
  // after it, as the backup's own owner is covered by the kAclUserObj entry.
  users[fileUid] = 4;
  users.erase(backupUid);
  // A group the file does not list gets 0 here, even where others may read.
  const std::uint16_t ownGroup = groups.count(backupGid) != 0 ? groups[backupGid] : 0;
  groups.erase(backupGid);
  Acl entries{{kAclUserObj, 6, kAclNoId}};
  std::uint16_t groupClass = ownGroup;
  for (const auto& [uid, perm] : users) {
    entries.push_back({kAclUser, perm, uid});
    groupClass |= perm;
  }
  entries.push_back({kAclGroupObj, ownGroup, kAclNoId});
  for (const auto& [gid, perm] : groups) {
    entries.push_back({kAclGroup, perm, gid});
    groupClass |= perm;
  }
  // The mask is the union of the group's and all named entries' rights, so it takes nothing from
  // any of them.
  if (entries.size() > 2) entries.push_back({kAclMask, groupClass, kAclNoId});
  entries.push_back({kAclOther, other, kAclNoId});
  return entries;
}

mode_t BackupModeWithoutList(const Acl& backup) {
  const mode_t mode = ModeOfAcl(backup);
  // 0604 becomes 0644.
  return (mode & S_IROTH) != 0 ? mode | S_IRGRP : mode;
}

bool OwnerReadsBackup(const OwnerGroupMode& backup, uid_t owner, gid_t fileGid,
                      const std::optional<std::vector<gid_t>>& ownerGroups, bool bGroupUnknown) {
  if (owner == 0) return true;
  if (backup.uid == owner) return (backup.mode & S_IRUSR) != 0;
  const bool bMember =
      !bGroupUnknown && (ownerGroups ? std::find(ownerGroups->begin(), ownerGroups->end(),
                                                 backup.gid) != ownerGroups->end()
                                     : backup.gid == fileGid);
  // A member is judged by the group's bits alone; the others' bits do not help him.
  if (bMember) return (backup.mode & S_IRGRP) != 0;
  return (backup.mode & (S_IRGRP | S_IROTH)) == (S_IRGRP | S_IROTH);
}

bool MayWrite(const Acl& file, uid_t fileUid, gid_t fileGid, uid_t uid,
              const std::vector<gid_t>& groups) {
  if (uid == 0 || uid == fileUid) return true;
  std::uint16_t mask = 7;
  for (const AclEntry& e : file)
    if (e.tag == kAclMask) mask = e.perm;
  // A named entry settles it, even where one of the user's groups would grant more.
  for (const AclEntry& e : file)
    if (e.tag == kAclUser && e.id == uid) return (e.perm & mask & 2) != 0;
  const auto member = [&](gid_t gid) {
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
  };
  bool bInGroup = false;
  for (const AclEntry& e : file) {
    if ((e.tag == kAclGroupObj && member(fileGid)) || (e.tag == kAclGroup && member(e.id))) {
      if ((e.perm & mask & 2) != 0) return true;
      bInGroup = true;
    }
  }
  // A matching group that does not write still bars the others' entry.
  if (bInGroup) return false;
  for (const AclEntry& e : file)
    if (e.tag == kAclOther) return (e.perm & 2) != 0;
  return false;
}
